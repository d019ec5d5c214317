#include "sound/engine/Log.h"

#include "sound/engine/AudioHost.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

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
    int length = std::snprintf(line, sizeof line, "[vona]%s%s", levelTag(level), text);
    if (length < 0) {
        length = 0;
    }
    if (length > kLineSize - 2) {
        length = kLineSize - 2;  // room for the newline and the terminator
    }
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
