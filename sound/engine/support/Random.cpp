/*
 * Each draw advances its generator's state, so all users of one shared generator affect each
 * other's sequence; both shared ones start from seed 1.
 */
#include "sound/engine/support/Random.h"

namespace TAVO::Sd {

int Random::Next() {
    return generator_.next();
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
