// The process-wide touch handler: tracks the first finger (or the mouse) as
// a drag vector for the on-screen sticks, and turns a tap or a second finger
// into Decide. The persistent service node keeps it as a child so that it is
// updated every frame, before the game controller.
#pragma once

#include <cstdint>

#include "engine/2d/Layer.h"
#include "ui/input/sticks/TouchDragState.h"

class PersistentTouchHandler : public cocos2d::Layer {
public:
    static PersistentTouchHandler* create();
    // The shared instance, created and retained on first use.
    static PersistentTouchHandler* getInstance();

    // Registers a touch listener (touches are not swallowed) and schedules
    // the per-frame update.
    bool init() override;
    // Forgets the touch in progress and every count.
    void reset();
    // A finished tap gives Decide for exactly one frame.
    void update(float dt) override;

    // The touch listener's callbacks.
    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchMoved(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchEnded(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchCancelled(cocos2d::Touch* touch, cocos2d::Event* event) override;

    const TouchDragState& drag() const { return drag_; }
    bool isTouching() const { return drag_.touching; }
    const cocos2d::Vec2& getStartPosition() const { return drag_.startPosition; }
    const cocos2d::Vec2& getDragVector() const { return drag_.dragVector; }
    // Only Decide.
    uint32_t getButtons() const { return drag_.buttons; }

private:
    TouchDragState drag_;
};
