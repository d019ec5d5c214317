// The name entry (scene id 11, pushed over the field) for one name slot. For
// now it shows the slot's name and leaves it as it is: decide or cancel
// reports to the scene flow, which pops back to the field.
#pragma once

#include "engine/Layer.h"

namespace cocos2d {
class Scene;
}

class NameInputScene : public cocos2d::Layer {
public:
    // A new scene holding the entry for slot; the scene comes back without
    // the layer when the layer cannot be built.
    static cocos2d::Scene* createScene(int slot);
    static NameInputScene* create(int slot);

    bool init(int slot);

    int slot = 0;
};
