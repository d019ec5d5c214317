#include "sound/engine/Log.h"

#include "engine/base/LogText.h"
#include "sound/engine/AudioHost.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace TAVO::Sd {
namespace {

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Sink gSink = nullptr;
void* gSinkUser = nullptr;
std::atomic<AudioHost*> gHost{nullptr};

const char* levelTag(int level) {
    switch (level) {
    case kLogWarn:
        return "[!warn!]";
    case kLogError:
        return "[!!error!!]";
    default:
        return "[info]";
    }
}

}  // namespace

void Log::SetSink(Sink sink, void* user) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    gSink = sink;
    gSinkUser = user;
}

void Log::SetHost(AudioHost* host) {
    gHost.store(host);
}

void Log::Write(int level, const char* format, ...) {
    char line[kLineSize] = {};
    char text[kLineSize] = {};
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // The text may hold names read from banks: escaped for the terminal, and
    // cut so that the line with its newline still fits.
    const int written = std::snprintf(line, sizeof line, "[vona]%s", levelTag(level));
    const size_t prefix = written > 0 ? static_cast<size_t>(written) : 0;
    const size_t room = kLineSize - 2 - prefix;  // the newline and the terminator
    const std::string escaped = cocos2d::escapeLogText(text, room);
    const size_t length = prefix + escaped.size();
    escaped.copy(line + prefix, escaped.size());
    line[length] = '\n';
    line[length + 1] = '\0';
    {
        std::lock_guard<std::mutex> lock(sinkMutex());
        if (gSink != nullptr) {
            gSink(line, gSinkUser);
        } else {
            std::fputs(line, stderr);
        }
    }
    Print(level, line);
}

void Log::Print(int level, const char* text) {
    AudioHost* host = gHost.load();
    if (host == nullptr) {
        return;
    }
    char line[kLineSize] = {};
    std::snprintf(line, sizeof line, "%s\n", text);
    host->Log(level, line);
}

}  // namespace TAVO::Sd
