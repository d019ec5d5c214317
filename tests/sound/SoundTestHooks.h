// Allocation hooks and a log capture shared by the sound engine tests.
#pragma once

#include "sound/engine/Log.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace soundtest {

// Counts live blocks and can refuse allocations after a budget.
struct Hooks {
    static inline std::atomic<int> live{0};
    static inline std::atomic<long> budget{-1};  // allocations left; -1 = no limit
    static inline std::atomic<size_t> lastSize{0};
    static inline std::atomic<long> calls{0};  // every allocation asked for

    static void* Malloc(size_t size) {
        calls.fetch_add(1);
        long left = budget.load();
        while (left >= 0) {
            if (left == 0) {
                return nullptr;
            }
            if (budget.compare_exchange_weak(left, left - 1)) {
                break;
            }
        }
        lastSize.store(size);
        void* block = std::malloc(size);
        if (block != nullptr) {
            live.fetch_add(1);
        }
        return block;
    }
    static void Free(void* block) {
        if (block != nullptr) {
            live.fetch_sub(1);
        }
        std::free(block);
    }
    static void Reset() {
        budget.store(-1);
    }
};

// Collects every engine log line while alive.
class LogCapture {
public:
    LogCapture() { TAVO::Sd::Log::SetSink(&LogCapture::Sink, this); }
    ~LogCapture() { TAVO::Sd::Log::SetSink(nullptr, nullptr); }
    std::vector<std::string> Lines() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    bool Contains(const std::string& text) {
        for (const std::string& line : Lines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    static void Sink(const char* line, void* user) {
        auto* self = static_cast<LogCapture*>(user);
        std::lock_guard<std::mutex> lock(self->mutex_);
        self->lines_.emplace_back(line);
    }
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace soundtest
