/*
 * Follows one tracked finger relative to a moving anchor and reports taps and extra fingers as
 * Decide. Touch callbacks change the vector and flags at once, but a tap only marks tapState;
 * update then switches Decide on and, one call later, off. Only a began that brings touchCount to
 * 1 picks a new finger to track.
 */
#include "ui/input/sticks/TouchDragState.h"

#include "ui/input/PadButton.h"

void TouchDragState::reset() {
    touching = false;
    startPosition = cocos2d::Vec2();
    anchorPosition = cocos2d::Vec2();
    dragVector = cocos2d::Vec2();
    moved = false;
    tapState = 0;
    buttons = 0;
    touchCount = 0;
    trackedTouchId = -1;
}

bool TouchDragState::touchBegan(int id, const cocos2d::Vec2& location) {
    touchCount += 1;
    if (touchCount == 1) {
        trackedTouchId = id;
    }
    if (id == trackedTouchId) {
        touching = true;
        startPosition = location;
        anchorPosition = location;
        dragVector = cocos2d::Vec2();
        moved = false;
    } else {
        moved = true;
        buttons |= PadButton::kDecide;
    }
    return true;
}

void TouchDragState::touchMoved(int id, const cocos2d::Vec2& location) {
    if (id != trackedTouchId) {
        return;
    }
    cocos2d::Vec2 d = location - anchorPosition;
    const float length = d.length();
    // A finger 100 points right of its anchor is cut to 64, so the vector is (1, 0) and the anchor
    // moves 36 points after it. At 8 points the vector is 0.125 and the touch can still be a tap.
    if (length >= kTapSlop) {
        if (length > kDragRadius) {
            d = d * (kDragRadius / length);
        }
        anchorPosition = location - d;
        moved = true;
    }
    dragVector = d / kDragRadius;
}

void TouchDragState::lift() {
    // A reset while fingers were down must not leave the count below zero,
    // or the next single touch would count as a second finger.
    if (touchCount > 0) {
        touchCount -= 1;
    }
}

void TouchDragState::touchEnded(int id) {
    lift();
    if (id == trackedTouchId) {
        if (!moved) {
            tapState = 1;
        }
        touching = false;
        dragVector = cocos2d::Vec2();
    } else {
        buttons &= ~PadButton::kDecide;
    }
}

void TouchDragState::touchCancelled(int id) {
    lift();
    // Unlike touchEnded, this records no tap, even if the finger never moved.
    if (id == trackedTouchId) {
        touching = false;
        dragVector = cocos2d::Vec2();
    } else {
        buttons &= ~PadButton::kDecide;
    }
}

void TouchDragState::update() {
    if (tapState == 1) {
        buttons |= PadButton::kDecide;
        tapState = 2;
    } else if (tapState == 2) {
        buttons &= ~PadButton::kDecide;
        tapState = 0;
    }
}
