// The engine's own pseudo-random generators: the game generator's
// arithmetic and 15-bit results, seedable, but each with a state of its own
// so that neither the game's sequence nor the C library's moves with the
// audio set-up.
#pragma once

#include "platform/RandomGenerator.h"

#include <cstdint>

namespace TAVO::Sd {

class Random {
public:
    static constexpr int kMax = platform::crt::kRandMax;

    explicit Random(uint32_t seed = 1) : generator_(seed) {}
    void Seed(uint32_t seed) { generator_.seed(seed); }
    int Next();          // 0..32767
    float NextUnit();    // 0 <= x < 1
    int NextBelow(int n);  // 0..n-1 (0 for n <= 0)

    // The generator of random picks, waits, offsets and LFOs (update thread).
    static Random& Engine();
    // The generator of the velvet-noise impulse layout.
    static Random& VelvetNoise();

private:
    platform::crt::RandomGenerator generator_;
};

}  // namespace TAVO::Sd
