/*
 * Measures time as clock ticks since the last successful Initialize, which must come before the
 * other calls.
 */
#include "sound/engine/Timer.h"

#include "platform/SteadyClock.h"

#include <atomic>

namespace TAVO::Sd {
namespace {

std::atomic<int64_t> gStart{0};
std::atomic<int64_t> gFrequency{0};

}  // namespace

int Timer::Initialize() {
    const int64_t frequency = platform::thread::Clock::frequency();
    if (frequency <= 0) {
        return -1;
    }
    gFrequency.store(frequency);
    gStart.store(platform::thread::Clock::ticks());
    return 0;
}

int64_t Timer::GetTicks() {
    return platform::thread::Clock::ticks() - gStart.load();
}

int64_t Timer::GetFrequency() {
    return gFrequency.load();
}

// Rounded down, and 0 until Initialize has succeeded. At 10000000 ticks a second, 25000005 ticks
// give 2 * 1000000 + 5000005 * 1000000 / 10000000 = 2500000.
int64_t Timer::GetMicroseconds() {
    const int64_t frequency = gFrequency.load();
    if (frequency <= 0) {
        return 0;
    }
    const int64_t ticks = GetTicks();
    // Split to keep the product inside 64 bits.
    return ticks / frequency * 1000000 + ticks % frequency * 1000000 / frequency;
}

}  // namespace TAVO::Sd
