// The checks that sounds and musics share when a fade is asked of them:
// the configuration curve of an index, fade times that are not numbers,
// the ranges of their arguments, and the rate limit of their fades.
#pragma once

#include "sound/engine/EngineConfig.h"
#include "sound/engine/formats/ConfigFile.h"
#include "sound/engine/objects/DynamicValue.h"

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

// The fade towards target over time seconds (curve 0); -1 and nothing
// changes for a target outside low..high.
template <int N>
int fadeTowards(DynamicValue<N>& fade, float target, float low, float high, float time) {
    if (!within(target, low, high)) {
        return -1;
    }
    return fade.SetTarget(target, fadeSeconds(time), 0, false);
}

// The macro volume towards target over time seconds on the plain curve;
// -1 for a target that is not a number.
template <int N>
int fadeMacroVolume(CurvedDynamicValue<N>& fade, float target, float time) {
    if (!std::isfinite(target)) {
        return -1;
    }
    return fade.SetTarget(target, fadeSeconds(time), ConfigFile::Curve(), false);
}

// The three panning fades towards their values over time seconds; -1 and
// nothing changes when any value lies outside -1..1.
template <int N>
int fadePanning(DynamicValue<N>& pan, DynamicValue<N>& frpan, DynamicValue<N>& udpan, float panTarget,
                float frpanTarget, float udpanTarget, float time) {
    if (!within(panTarget, -1.0f, 1.0f) || !within(frpanTarget, -1.0f, 1.0f) || !within(udpanTarget, -1.0f, 1.0f)) {
        return -1;
    }
    time = fadeSeconds(time);
    pan.SetTarget(panTarget, time, 0, false);
    frpan.SetTarget(frpanTarget, time, 0, false);
    udpan.SetTarget(udpanTarget, time, 0, false);
    return 0;
}

// The most a rate-limited fade moves in a second, up or down.
constexpr float kLimitedRate = 5.0f;

template <int N>
void limitRate(DynamicValue<N>& fade, bool on) {
    fade.rateMode = on ? 1 : 0;
    fade.upRate = kLimitedRate;
    fade.downRate = kLimitedRate;
}

}  // namespace TAVO::Sd::Driver::fadeargs
