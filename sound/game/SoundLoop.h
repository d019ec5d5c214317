// The per-frame driver of the sound port and the sound controller: a node
// kept on the persistent service node, so it runs in every scene.
#pragma once

#include "engine/2d/Node.h"

class SoundLoop : public cocos2d::Node {
public:
    static SoundLoop* create();
    // Schedules the per-frame update.
    bool init() override;
    // Copies the map number, steps the channel fades and pitch ramps, then
    // updates the controller; dt is not used.
    void update(float dt) override;
};
