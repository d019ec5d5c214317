#include "engine/base/LogOnce.h"

#include <atomic>
#include <cstdio>

namespace cocos2d {

namespace {

// Distinct lines remembered at most; later new lines are still written, only
// no longer remembered, so a flood of different lines cannot grow the set.
constexpr size_t kMaxRememberedLines = 4096;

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
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_lines.count(line) != 0) return false;
        if (_lines.size() < kMaxRememberedLines) _lines.insert(line);
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    return true;
}

bool logOnce(const std::string& line) {
    LogOnceRecord* record = recordInUse().load(std::memory_order_acquire);
    return (record != nullptr ? *record : programRecord()).write(line);
}

void setLogOnceRecord(LogOnceRecord* record) { recordInUse().store(record, std::memory_order_release); }

}  // namespace cocos2d
