#include "sound/engine/support/Random.h"

namespace TAVO::Sd {

int Random::Next() {
    uint32_t state = state_.load(std::memory_order_relaxed);
    state = state * 1103515245U + 12345U;
    state_.store(state, std::memory_order_relaxed);
    return static_cast<int>((state >> 16) & kMax);
}

float Random::NextUnit() {
    return static_cast<float>(Next()) / static_cast<float>(kMax + 1);
}

int Random::NextBelow(int n) {
    return n <= 0 ? 0 : Next() % n;
}

Random& Random::Engine() {
    static Random generator;
    return generator;
}

Random& Random::VelvetNoise() {
    static Random generator;
    return generator;
}

}  // namespace TAVO::Sd
