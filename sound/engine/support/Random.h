// The engine's own pseudo-random generators: 15-bit outputs, seedable, kept
// apart from the C library so nothing else shifts their sequences.
#pragma once

#include <atomic>
#include <cstdint>

namespace TAVO::Sd {

class Random {
public:
    static constexpr int kMax = 0x7FFF;

    explicit Random(uint32_t seed = 1) : state_(seed) {}
    void Seed(uint32_t seed) { state_.store(seed, std::memory_order_relaxed); }
    int Next();          // 0..32767
    float NextUnit();    // 0 <= x < 1
    int NextBelow(int n);  // 0..n-1 (0 for n <= 0)

    // The generator of random picks, waits, offsets and LFOs (update thread).
    static Random& Engine();
    // The generator of the velvet-noise impulse layout.
    static Random& VelvetNoise();

private:
    std::atomic<uint32_t> state_;
};

}  // namespace TAVO::Sd
