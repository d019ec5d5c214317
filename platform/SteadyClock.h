// High-resolution steady clock in nanosecond ticks; tests may replace the
// tick source with a fake clock.
#pragma once

#include <cstdint>

namespace platform::thread {

class Clock {
public:
    using TickSource = int64_t (*)();

    static int64_t frequency();  // ticks per second: 1,000,000,000
    static int64_t ticks();
    // Replaces the tick source (null restores the steady clock).
    static void setTickSource(TickSource source);
};

}  // namespace platform::thread
