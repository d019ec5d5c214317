// The mixer's sample rate as the effects design with it: the standard rate
// while no mixer runs (effects built before the mixer starts, or alone).
#pragma once

#include "sound/mixer/Core.h"

namespace TAVO::Sd::Driver {

inline float EffectSampleRate() {
    constexpr int kStandardSampleRate = 48000;
    const int rate = Core::GetSampleRate();
    return static_cast<float>(rate > 0 ? rate : kStandardSampleRate);
}

}  // namespace TAVO::Sd::Driver
