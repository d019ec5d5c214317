// Engine log lines: "[vona]", a level tag and the text (bytes that are not
// printable text escaped, see escapeLogText), at most 256 bytes with the
// newline. Each goes to the debug sink (stderr unless replaced) and
// to the host object's log operation when a host is set.
#pragma once

namespace TAVO::Sd {

class AudioHost;

enum LogLevel { kLogInfo = 0, kLogWarn = 1, kLogError = 2 };

class Log {
public:
    using Sink = void (*)(const char* line, void* user);
    static constexpr int kLineSize = 256;

    // Replaces the debug sink (null restores stderr).
    static void SetSink(Sink sink, void* user);
    static void SetHost(AudioHost* host);

    // Formats "[vona]<tag><text>\n" and writes it.
    static void Write(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Hands a finished line to the host object, when one is set.
    static void Print(int level, const char* text);
};

#define VONA_LOG_INFO(...) ::TAVO::Sd::Log::Write(::TAVO::Sd::kLogInfo, __VA_ARGS__)
#define VONA_LOG_WARN(...) ::TAVO::Sd::Log::Write(::TAVO::Sd::kLogWarn, __VA_ARGS__)
#define VONA_LOG_ERROR(...) ::TAVO::Sd::Log::Write(::TAVO::Sd::kLogError, __VA_ARGS__)

}  // namespace TAVO::Sd
