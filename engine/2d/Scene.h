#pragma once

#include "engine/2d/Node.h"

namespace cocos2d {

// The root of what is shown: content size = win size, anchor ignored for
// positioning.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene();
};

}  // namespace cocos2d
