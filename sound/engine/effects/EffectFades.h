// Small helpers shared by the effects that keep their parameters in fades:
// advancing a set of fades and keeping a gain finite.
#pragma once

#include "sound/engine/objects/DynamicValue.h"

#include <cmath>
#include <initializer_list>

namespace TAVO::Sd::Driver {

// Advances every running fade of the list; true when any was running.
inline bool AdvanceFades(std::initializer_list<DynamicValue<2>*> fades, float elapsedSeconds) {
    bool moved = false;
    for (DynamicValue<2>* fade : fades) {
        if (fade->active != 0) {
            fade->Advance(elapsedSeconds);
            moved = true;
        }
    }
    return moved;
}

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
