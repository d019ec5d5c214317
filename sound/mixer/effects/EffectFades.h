// Small helpers shared by the effects that keep their parameters in fades:
// parameter ranges and keeping a gain finite (advancing the fades comes
// with AdvanceFades.h).
#pragma once

#include "sound/mixer/effects/AdvanceFades.h"

#include <cmath>

namespace TAVO::Sd::Driver {

// The accepted range and the default of a clamped parameter.
struct ParamRange {
    float lowest;
    float highest;
    float byDefault;
};

// The largest output or feedback gain an effect applies (+60 dB): beyond it
// a full-scale block could overflow to infinity.
constexpr float kLargestEffectGain = 1000.0f;

// A gain limited to +-kLargestEffectGain; NaN becomes 0.
inline float LimitGain(float gain) {
    if (!(gain == gain)) {
        return 0.0f;
    }
    return std::fmax(-kLargestEffectGain, std::fmin(kLargestEffectGain, gain));
}

}  // namespace TAVO::Sd::Driver
