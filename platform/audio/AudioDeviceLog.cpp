/*
 * Formats a printf-style message into a stack buffer and hands it, on the calling thread, to one
 * process-wide sink held in an atomic pointer.
 */
#include "platform/audio/AudioDeviceLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace platform::audio {
namespace {

std::atomic<AudioDeviceLog::Sink>& sinkSlot() {
    static std::atomic<AudioDeviceLog::Sink> sink{nullptr};
    return sink;
}

}  // namespace

void AudioDeviceLog::setSink(Sink sink) {
    sinkSlot().store(sink, std::memory_order_release);
}

void AudioDeviceLog::write(int level, const char* format, ...) {
    const Sink sink = sinkSlot().load(std::memory_order_acquire);
    if (sink == nullptr) {
        return;
    }
    char text[240];
    va_list args;
    va_start(args, format);
    // Text beyond 239 characters is cut off to leave room for the terminator.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    sink(level, text);
}

}  // namespace platform::audio
