// The layer of the exclamation mark shown over the leader. It draws nothing
// itself (the object sprites draw the icon) and only takes its place in the
// field's per-frame order: field map, pad, this layer, message window, field
// scene, battle.
#pragma once

#include <cstdint>

#include "engine/Layer.h"

class EventIconMark : public cocos2d::Layer {
public:
    static EventIconMark* create();
    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    uint8_t entered = 0;  // between onEnter and onExit
};
