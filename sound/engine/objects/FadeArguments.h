// The checks that sounds and musics share when a fade is asked of them:
// the configuration curve of an index, fade times that are not numbers,
// and the ranges of their arguments.
#pragma once

#include "sound/engine/EngineConfig.h"
#include "sound/engine/formats/ConfigFile.h"

#include <cmath>

namespace TAVO::Sd::Driver::fadeargs {

constexpr float kMinPitch = 0.001953125f;  // 2^-9
constexpr float kMaxPitch = 2.0f;

// A configuration curve by index; a null view when the index names none.
inline ConfigFile::Curve configCurve(int index) {
    return GetConfigFile().GetCurveChunk().Get(index);
}

// A fade time that is not a number counts as no fade.
inline float fadeSeconds(float time) {
    return std::isfinite(time) ? time : 0.0f;
}

inline bool within(float value, float low, float high) {
    return value >= low && value <= high;  // false for NaN
}

}  // namespace TAVO::Sd::Driver::fadeargs
