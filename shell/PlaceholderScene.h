// The scene of an id the scene table has no builder for: a plain backdrop
// tinted by the scene id. Decide reports 0 and cancel -1 to the scene flow,
// so the flow can be walked through.
#pragma once

#include "engine/2d/Layer.h"

class PlaceholderScene : public cocos2d::Layer {
public:
    static PlaceholderScene* create(int sceneId, int argument);

    using cocos2d::Layer::init;
    bool init(int sceneId, int argument);
    void update(float dt) override;

    int getSceneId() const { return sceneId_; }
    int getArgument() const { return argument_; }

private:
    int sceneId_ = 0;
    int argument_ = 0;
};
