// The C runtime's random sequence: 15-bit results from a 32-bit linear
// congruential state, safe to share between threads.
#pragma once

#include <atomic>
#include <cstdint>

namespace platform::crt {

inline constexpr int kRandMax = 32767;

class RandomGenerator {
public:
    explicit RandomGenerator(uint32_t seed = 1) : state_(seed) {}

    void seed(uint32_t seed) { state_.store(seed, std::memory_order_relaxed); }
    // Advances the state (state * 214013 + 2531011, mod 2^32) and returns
    // bits 16..30 of the new state: 0..32767. Concurrent callers each get
    // their own step of the one sequence.
    int next();

    static constexpr uint32_t step(uint32_t state) { return state * 214013u + 2531011u; }

private:
    std::atomic<uint32_t> state_;
};

}  // namespace platform::crt
