// When the lines of one share of the engine's log were written within the
// last window (kWindowMs), so that the share never holds more than its
// bound (kBound) in any span of a window: a ring of their times, the oldest
// forgotten once a window old. Fixed size and allocation-free. Not
// thread-safe: the log guards it.
#pragma once

#include <cstdint>

namespace TAVO::Sd {

template <int kBound, int64_t kWindowMs>
class LogWindowLines {
public:
    // Lines that may still be written at nowMs when the share allows
    // `limit` (at most kBound): limit, less the lines written within a
    // window before nowMs.
    int Room(int64_t nowMs, int limit) {
        while (count_ > 0 && nowMs - times_[oldest_] >= kWindowMs) {
            oldest_ = (oldest_ + 1) % kBound;
            --count_;
        }
        return limit - count_;
    }

    // Records lines written at nowMs, which Room allowed. Past the bound,
    // the oldest times give way.
    void Written(int64_t nowMs, int lines) {
        for (int k = 0; k < lines; ++k) {
            if (count_ == kBound) {
                oldest_ = (oldest_ + 1) % kBound;
                --count_;
            }
            times_[(oldest_ + count_) % kBound] = nowMs;
            ++count_;
        }
    }

    void Clear() {
        oldest_ = 0;
        count_ = 0;
    }

private:
    int64_t times_[kBound] = {};
    int oldest_ = 0;
    int count_ = 0;
};

}  // namespace TAVO::Sd
