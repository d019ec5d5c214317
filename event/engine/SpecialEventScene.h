// The host of one special event (scene 21): it owns the event object, a
// render texture standing for the console screen and the node that scales
// that texture onto the screen. Every frame it runs as many 1/60 s logic
// steps as the elapsed time holds, hands the event the player's buttons,
// and has the event draw its frame into the texture.
#pragma once

#include <memory>

#include "engine/2d/Layer.h"

namespace cocos2d {
class Node;
class RenderTexture;
class Scene;
}  // namespace cocos2d

class SpecialEventImpl;

class SpecialEventScene : public cocos2d::Layer {
public:
    static SpecialEventScene* create();
    bool init() override;
    void update(float dt) override;

    ~SpecialEventScene() override;

    std::unique_ptr<SpecialEventImpl> event;
    cocos2d::RenderTexture* renderTexture = nullptr;
    cocos2d::Node* container = nullptr;
    float timeAccumulator = 0.0f;
    bool touched = false;
    bool wide = false;
    int type = 0;           // the event type read at creation
    bool reported = false;  // an event that could not run has reported its result
};

// Adds the special-event scenes to the scene table.
void registerEventScenes();
