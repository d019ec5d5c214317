/*
 * Computes sine and cosine from short polynomials in the square of the angle, which are accurate
 * only near zero. Both functions therefore first bring the angle within half a turn of zero with
 * reduce, then fold it to within a quarter turn. Nothing is kept between calls.
 */
#include "sound/mixer/effects/FastTrig.h"

#include <cmath>

namespace TAVO::Sd::Driver {
namespace {

constexpr float kInverseTwoPi = 0.15915494f;
constexpr float kHalfPi = 1.5707964f;
// Beyond this the turn count no longer fits an int; fmod reduces instead.
constexpr float kLargestDirectTurns = 1.0e9f;

// Brings x into [-pi, pi].
float reduce(float x) {
    const float turns = x * kInverseTwoPi;
    if (!(std::fabs(turns) < kLargestDirectTurns)) {
        if (!std::isfinite(x)) {
            return x;
        }
        float r = std::fmod(x, kTwoPi);
        if (r > kPi) {
            r -= kTwoPi;
        } else if (r < -kPi) {
            r += kTwoPi;
        }
        return r;
    }
    // The cast truncates toward zero, so the signed half rounds to the nearest turn: x = 4 gives
    // 0.637 + 0.5, k = 1 and a result of about -2.283.
    const int k = static_cast<int>(turns + (x >= 0.0f ? 0.5f : -0.5f));
    return x - static_cast<float>(k) * kTwoPi;
}

}  // namespace

float FastSin(float x) {
    x = reduce(x);
    if (x > kHalfPi) {
        x = kPi - x;
    } else if (x < -kHalfPi) {
        x = -kPi - x;
    }
    const float s = x * x;
    return x * (1.0f +
                s * (-0.16666667f +
                     s * (0.008333331f + s * (-0.00019840874f + s * (2.7525562e-6f - 2.3889859e-8f * s)))));
}

float FastCos(float x) {
    x = reduce(x);
    float sign = 1.0f;
    // Unlike the sine, the cosine changes sign in this fold: 2 becomes 1.1416, and the result is
    // negated to about -0.416.
    if (x > kHalfPi) {
        x = kPi - x;
        sign = -1.0f;
    } else if (x < -kHalfPi) {
        x = -kPi - x;
        sign = -1.0f;
    }
    const float s = x * x;
    return sign *
           (1.0f + s * (-0.5f + s * (0.041666638f + s * (-0.0013888378f + s * (2.4760495e-5f - 2.6051615e-7f * s)))));
}

}  // namespace TAVO::Sd::Driver
