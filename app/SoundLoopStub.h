// Stands in for the per-frame sound driver on the persistent service node
// until the game-side sound code provides its own: an updated node that
// does nothing.
#pragma once

#include "engine/Node.h"

class SoundLoopStub : public cocos2d::Node {
public:
    static SoundLoopStub* create();
    bool init() override;
    void update(float dt) override;
};
