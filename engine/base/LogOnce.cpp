/*
 * Prints a line to stderr only when the record in use has not met it before; an atomic pointer
 * picks the record and a mutex guards its contents.
 */
#include "engine/base/LogOnce.h"

#include "engine/base/LogText.h"

#include <atomic>
#include <cstdio>

namespace cocos2d {

namespace {

LogOnceRecord& programRecord() {
    static LogOnceRecord record;
    return record;
}

std::atomic<LogOnceRecord*>& recordInUse() {
    static std::atomic<LogOnceRecord*> record{nullptr};
    return record;
}

}  // namespace

bool LogOnceRecord::write(const std::string& line) {
    bool noteFull = false;
    {
        // Lookup and insert share one lock, so two threads with the same line cannot both write
        // it; printing waits until the lock is released.
        std::lock_guard<std::mutex> lock(_mutex);
        if (_lines.count(line) != 0) return false;
        // With 4096 lines held, the next new one brings the note and is itself not written.
        if (_lines.size() >= kMaxLines) {
            if (_fullNoted) return false;
            _fullNoted = true;
            noteFull = true;
        } else {
            _lines.insert(line);
        }
    }
    if (noteFull) {
        std::fprintf(stderr, "log: %zu distinct lines written; new lines are not written from here on\n", kMaxLines);
        return false;
    }
    std::fprintf(stderr, "%s\n", escapeLogText(line).c_str());
    return true;
}

bool logOnce(const std::string& line) {
    LogOnceRecord* record = recordInUse().load(std::memory_order_acquire);
    return (record != nullptr ? *record : programRecord()).write(line);
}

void setLogOnceRecord(LogOnceRecord* record) { recordInUse().store(record, std::memory_order_release); }

}  // namespace cocos2d
