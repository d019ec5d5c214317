#include "sound/engine/Log.h"

#include "engine/base/LogText.h"
#include "sound/engine/AudioHost.h"
#include "sound/engine/LogRepeatLimit.h"

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace TAVO::Sd {
namespace {

// Guards the sink and the repeat limit.
std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Sink gSink = nullptr;
void* gSinkUser = nullptr;
std::atomic<AudioHost*> gHost{nullptr};
std::atomic<Log::Clock> gClock{nullptr};
// Constant-initialised, so that a line written while the program exits
// still finds it.
constinit LogRepeatLimit gRepeats;
static_assert(LogRepeatLimit::kExampleSize == Log::kLineSize, "a left-out line is kept as long as a line");

using LineText = char[Log::kLineSize];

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

int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t now() {
    const Log::Clock clock = gClock.load();
    return clock != nullptr ? clock() : steadyMs();
}

// "[vona]<tag><text>\n". The text may hold names read from banks: escaped
// for the terminal, and cut so that the line with its newline still fits.
void formatLine(int level, const char* text, LineText& line) {
    const int written = std::snprintf(line, sizeof line, "[vona]%s", levelTag(level));
    const size_t prefix = written > 0 ? static_cast<size_t>(written) : 0;
    const size_t room = Log::kLineSize - 2 - prefix;  // the newline and the terminator
    const std::string escaped = cocos2d::escapeLogText(text, room);
    const size_t length = prefix + escaped.size();
    escaped.copy(line + prefix, escaped.size());
    line[length] = '\n';
    line[length + 1] = '\0';
}

// Room for the words of a count line and its numbers, however large.
constexpr size_t kCountWordsSize = 128;

const char* plural(int64_t n, const char* one, const char* more) { return n == 1 ? one : more; }

// "N more like this left out: <the last>", or for the causes past the
// table "N more lines of M other faults left out, the first of the most
// severe: <it>" ("of more than M" when they were more than it tells
// apart). The text holds the words and the whole example; the line cuts
// the example, never the numbers.
void formatCount(const LogRepeatLimit::Count& count, LineText& line) {
    char text[kCountWordsSize + LogRepeatLimit::kExampleSize] = {};
    const auto lines = static_cast<long long>(count.lines);
    if (count.others) {
        std::snprintf(text, sizeof text, "%lld more %s of %s%d other %s left out, the first of the most severe: %s",
                      lines, plural(count.lines, "line", "lines"), count.moreCauses ? "more than " : "", count.causes,
                      plural(count.moreCauses ? 2 : count.causes, "fault", "faults"), count.example);
    } else {
        std::snprintf(text, sizeof text, "%lld more like this left out: %s", lines, count.example);
    }
    formatLine(count.level, text, line);
}

// The caller holds sinkMutex.
void writeToSink(const char* line) {
    if (gSink != nullptr) {
        gSink(line, gSinkUser);
    } else {
        std::fputs(line, stderr);
    }
}

// Counts owed, as lines for the host once the lock is let go.
using HostLines = std::vector<std::pair<int, std::string>>;

// Writes the counts owed to the sink and forgets every cause; the caller
// holds sinkMutex.
void flushCounts(HostLines& forHost) {
    gRepeats.Flush([&forHost](const LogRepeatLimit::Count& count) {
        LineText line = {};
        formatCount(count, line);
        writeToSink(line);
        forHost.emplace_back(count.level, line);
    });
}

void printAll(const HostLines& lines) {
    for (const auto& [level, line] : lines) {
        Log::Print(level, line.c_str());
    }
}

// Writes the counts owed and forgets every cause, then makes the change
// (a new sink or clock) before another line can come; the host gets the
// counts once the lock is let go.
template <typename Change>
void flushThen(Change&& change) {
    HostLines counts;
    {
        std::lock_guard<std::mutex> lock(sinkMutex());
        flushCounts(counts);
        change();
    }
    printAll(counts);
}

}  // namespace

void Log::SetSink(Sink sink, void* user) {
    flushThen([sink, user] {
        gSink = sink;
        gSinkUser = user;
    });
}

void Log::SetHost(AudioHost* host) {
    Flush();
    gHost.store(host);
}

void Log::SetClock(Clock clock) {
    flushThen([clock] { gClock.store(clock); });
}

void Log::Write(int level, const char* format, ...) {
    LineText text = {};
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // Engine reports (start-up, dumps asked for) are written whole; a fault
    // that repeats is counted past its first lines, and is only formatted
    // when it is written.
    const bool limited = level != kLogInfo;
    const uint64_t cause = limited ? LogRepeatLimit::CauseOf(level, text) : 0;
    const int64_t time = limited ? now() : 0;
    LogRepeatLimit::Verdict verdict;
    verdict.written = true;
    LineText line = {};
    LineText countLines[LogRepeatLimit::kCountsBeforeALine] = {};
    {
        std::lock_guard<std::mutex> lock(sinkMutex());
        if (limited) {
            verdict = gRepeats.Admit(cause, level, text, time);
        }
        for (int k = 0; k < verdict.counts; ++k) {
            formatCount(verdict.due[k], countLines[k]);
            writeToSink(countLines[k]);
        }
        if (verdict.written) {
            formatLine(level, text, line);
            writeToSink(line);
        }
    }
    for (int k = 0; k < verdict.counts; ++k) {
        Print(verdict.due[k].level, countLines[k]);
    }
    if (verdict.written) {
        Print(level, line);
    }
}

void Log::Flush() {
    flushThen([] {});
}

void Log::Print(int level, const char* text) {
    AudioHost* host = gHost.load();
    if (host == nullptr) {
        return;
    }
    const size_t length = std::strlen(text);
    if (length > 0 && text[length - 1] == '\n') {
        host->Log(level, text);
        return;
    }
    LineText line = {};
    std::snprintf(line, sizeof line, "%s\n", text);
    host->Log(level, line);
}

}  // namespace TAVO::Sd
