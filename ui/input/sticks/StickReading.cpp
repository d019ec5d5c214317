/*
 * Reads a drag vector into direction bits and a knob offset without keeping state between calls;
 * only the four-way reader flattens the vector onto one axis.
 */
#include "ui/input/sticks/StickReading.h"

#include <cmath>

#include "ui/input/PadButton.h"
#include "ui/input/sticks/StickDirection.h"

StickReading readFourWay(const cocos2d::Vec2& drag) {
    StickReading out;
    cocos2d::Vec2 v = drag;
    if (v.length() >= StickReading::kDeadZone) {
        out.leftDeadZone = true;
        // Equal components count as horizontal. A drag of (0.3, -0.6) gives Down and a knob offset
        // of (0, -22.2).
        if (std::fabs(v.x) >= std::fabs(v.y)) {
            out.bits |= v.x < 0.0f ? PadButton::kLeft : PadButton::kRight;
            v.y = 0.0f;
        } else {
            out.bits |= v.y < 0.0f ? PadButton::kDown : PadButton::kUp;
            v.x = 0.0f;
        }
    } else {
        v = cocos2d::Vec2();
    }
    out.knobOffset = v * StickReading::kKnobTravel;
    return out;
}

StickReading readEightWay(const cocos2d::Vec2& drag, int moveMode) {
    StickReading out;
    const float length = drag.length();
    if (length >= StickReading::kDeadZone) {
        out.leftDeadZone = true;
        // With moveMode 0 a push of 0.5 reports Cancel together with its direction, one of 0.75
        // the direction alone.
        if (moveMode == 0 && length < StickReading::kShortPush) {
            out.bits |= PadButton::kCancel;
        }
        out.bits |= stickAngleToDirection(drag.x, drag.y);
    }
    out.knobOffset = drag * StickReading::kKnobTravel;
    return out;
}
