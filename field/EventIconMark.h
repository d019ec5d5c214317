// The layer of the exclamation mark shown over the leader. It draws nothing
// itself (the object sprites draw the icon) and only takes its place in the
// field's per-frame order: field map, pad, this layer, message window, field
// scene, battle.
#pragma once

#include <cstdint>

#include "engine/2d/Layer.h"

class EventIconMark : public cocos2d::Layer {
public:
    static EventIconMark* create();
    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    uint8_t entered = 0;  // between onEnter and onExit
};

// Draws frame n of the exclamation-mark strip (18 x 18 frames side by side)
// centred at (x, 224 - y), x and y pixels of the 224-pixel console picture
// with y downwards, visited at once into the target being drawn. Nothing
// when the icon picture is not loaded.
void drawEventIconMark(int x, int y, int frame);
