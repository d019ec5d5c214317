// The first finger (or the mouse) as a drag vector, and a tap or a second
// finger as Decide: the bookkeeping of the persistent touch handler.
#pragma once

#include <cstdint>

#include "engine/base/Types.h"

class TouchDragState {
public:
    // A finger within this many points of its anchor has not moved.
    static constexpr float kTapSlop = 16.0f;
    // The drag vector reaches length 1 at this distance; the anchor follows
    // a finger that goes farther.
    static constexpr float kDragRadius = 64.0f;

    TouchDragState() { reset(); }

    // Forgets every touch.
    void reset();

    // Touch callbacks, locations in screen points. A began is always
    // accepted.
    bool touchBegan(int id, const cocos2d::Vec2& location);
    void touchMoved(int id, const cocos2d::Vec2& location);
    void touchEnded(int id);
    void touchCancelled(int id);

    // Once a frame: a finished tap turns Decide on for exactly one frame.
    void update();

    bool touching = false;
    cocos2d::Vec2 startPosition;
    cocos2d::Vec2 anchorPosition;
    cocos2d::Vec2 dragVector;  // (finger - anchor) / kDragRadius, at most 1 long
    // Set once the tracked touch went kTapSlop or more from its anchor, or a
    // second finger touched: such a touch is no tap.
    bool moved = false;
    // 0 idle, 1 a tap ended and waits for the next update, 2 Decide is on.
    int tapState = 0;
    uint32_t buttons = 0;  // only Decide
    int touchCount = 0;
    int trackedTouchId = -1;

private:
    void lift();
};
