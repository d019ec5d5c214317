// A layer that lasts one frame: its first update reports 0 to the scene flow.
#pragma once

#include "engine/2d/Layer.h"

namespace cocos2d {
class Scene;
}

class DelayScene : public cocos2d::Layer {
public:
    static DelayScene* create();
    // A new scene holding a new DelayScene; null when either cannot be made.
    static cocos2d::Scene* createScene();

    bool init() override;
    void update(float dt) override;
};
