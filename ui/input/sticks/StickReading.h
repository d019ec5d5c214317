// What the on-screen stick makes of the touch handler's drag vector: the
// direction bits, whether the finger left the dead zone, and where the knob
// sits relative to the centre of the stick base.
#pragma once

#include <cstdint>

#include "engine/base/Types.h"

struct StickReading {
    // Drag vectors shorter than this give nothing and hide the stick.
    static constexpr float kDeadZone = 0.25f;
    // Below this length an eight-way push also gives Cancel (when the
    // options allow it).
    static constexpr float kShortPush = 0.75f;
    // The knob moves this many points per unit of drag vector.
    static constexpr float kKnobTravel = 37.0f;

    uint32_t bits = 0;
    bool leftDeadZone = false;
    cocos2d::Vec2 knobOffset;
};

// Four directions: the larger component decides; the knob moves along that
// axis only, and stays centred inside the dead zone.
StickReading readFourWay(const cocos2d::Vec2& drag);

// Eight directions by stick sector; with moveMode 0 a push shorter than
// kShortPush adds Cancel. The knob follows the vector whatever its length.
StickReading readEightWay(const cocos2d::Vec2& drag, int moveMode);
