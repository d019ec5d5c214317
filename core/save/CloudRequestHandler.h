#pragma once

#include <functional>

#include "engine/2d/Node.h"

class CloudSave;

// Waits for the pending request of a cloud back end: polls its status every
// frame and, once it is no longer pending, calls the completion callback,
// stops polling and removes itself from its parent on the next frame.
class CloudRequestHandler : public cocos2d::Node {
public:
    // The back end is not owned. Null when the node cannot be made.
    static CloudRequestHandler* create(CloudSave* backEnd, std::function<void()> onDone);

    void update(float dt) override;

private:
    using cocos2d::Node::init;
    bool init(CloudSave* backEnd, std::function<void()> onDone);

    CloudSave* backEnd_ = nullptr;
    std::function<void()> onDone_;
};
