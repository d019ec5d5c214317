// The turn of an event picture in degrees from a view angle word: the word
// counts 1,024 units a turn from a half turn, and its units times 64 over
// 65,535 are the fraction of a full circle. The division is a real one, so
// that the fraction is kept.
#pragma once

#include <cstdint>

#include "event/engine/SpecialEventAddresses.h"

namespace specialevent {

inline float viewAngleDegrees(uint32_t angleWord) {
    constexpr uint32_t kTurnMask = 0x3FF;
    constexpr uint32_t kUnitScale = 64;
    constexpr float kScaleUnits = 65535.0f;
    constexpr float kFullCircle = 360.0f;
    const uint32_t units = (angleWord - static_cast<uint32_t>(kHalfTurn)) & kTurnMask;
    return static_cast<float>(units * kUnitScale) / kScaleUnits * kFullCircle;
}

}  // namespace specialevent
