/*
 * Advances the shared state by compare-and-swap; a failed exchange reloads old, so the step is
 * recomputed from the current state.
 */
#include "platform/RandomGenerator.h"

namespace platform::crt {

int RandomGenerator::next() {
    uint32_t old = state_.load(std::memory_order_relaxed);
    uint32_t next = step(old);
    while (!state_.compare_exchange_weak(old, next, std::memory_order_relaxed)) {
        next = step(old);
    }
    return static_cast<int>((next >> 16) & 0x7FFFu);
}

}  // namespace platform::crt
