// Engine log lines: "[vona]", a level tag and the text (bytes that are not
// printable text escaped, see escapeLogText), at most 256 bytes with the
// newline. Each goes to the debug sink (stderr unless replaced) and
// to the host object's log operation when a host is set.
// A warning or error that keeps coming back (a damaged bank's fault met on
// every pass) is written a few times and then counted (LogRepeatLimit):
// "[vona][!warn!]1520 more like this left out: voice overflow" comes before
// the cause's next written line, and at the latest when the log is flushed;
// more causes at once than the count follows, or than the lines of a
// window may hold, share a count, "... more lines of 12 other faults left
// out, the first of the most severe: ...". However many causes come, in
// whatever order, the lines of any window of time stay bounded, and a
// fault the log has not shown yet is written within a window of its first
// coming (an error ahead of warnings).
#pragma once

#include <cstdint>

namespace TAVO::Sd {

class AudioHost;

enum LogLevel { kLogInfo = 0, kLogWarn = 1, kLogError = 2 };

class Log {
public:
    using Sink = void (*)(const char* line, void* user);
    // Milliseconds of a clock that never goes back.
    using Clock = int64_t (*)();
    static constexpr int kLineSize = 256;

    // Replaces the debug sink (null restores stderr). The counts still owed
    // are written to the sink being replaced, and every cause starts afresh.
    static void SetSink(Sink sink, void* user);
    // The engine starting (its host, or null when it has none) and stopping
    // (null): the counts still owed are written, and every cause starts
    // afresh, before the host is replaced.
    static void SetHost(AudioHost* host);
    // The clock that times the windows of repeated lines; null restores the
    // steady clock. The counts still owed are written, and every cause and
    // window starts afresh on it.
    static void SetClock(Clock clock);

    // Formats "[vona]<tag><text>\n" and writes it, unless it repeats a
    // warning or error written too often of late.
    static void Write(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Writes the counts of lines left out, and forgets every cause.
    static void Flush();
    // Hands a finished line to the host object, when one is set; it gets the
    // line with one newline at its end whether text has one or not.
    static void Print(int level, const char* text);
};

#define VONA_LOG_INFO(...) ::TAVO::Sd::Log::Write(::TAVO::Sd::kLogInfo, __VA_ARGS__)
#define VONA_LOG_WARN(...) ::TAVO::Sd::Log::Write(::TAVO::Sd::kLogWarn, __VA_ARGS__)
#define VONA_LOG_ERROR(...) ::TAVO::Sd::Log::Write(::TAVO::Sd::kLogError, __VA_ARGS__)

}  // namespace TAVO::Sd
