#include "engine/base/LogOnce.h"

#include <cstdio>
#include <mutex>
#include <unordered_set>

namespace cocos2d {

namespace {

// Distinct lines remembered at most; later new lines are still written, only
// no longer remembered, so a flood of different lines cannot grow the set.
constexpr size_t kMaxRememberedLines = 4096;

std::mutex& logOnceMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unordered_set<std::string>& writtenLines() {
    static std::unordered_set<std::string> lines;
    return lines;
}

}  // namespace

bool logOnce(const std::string& line) {
    {
        std::lock_guard<std::mutex> lock(logOnceMutex());
        std::unordered_set<std::string>& lines = writtenLines();
        if (lines.count(line) != 0) return false;
        if (lines.size() < kMaxRememberedLines) lines.insert(line);
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    return true;
}

void resetLogOnceForTest() {
    std::lock_guard<std::mutex> lock(logOnceMutex());
    writtenLines().clear();
}

}  // namespace cocos2d
