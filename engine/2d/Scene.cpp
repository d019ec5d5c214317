/*
 * Builds the root node in two steps: the constructor sets the anchor, then init() reads the window
 * size once, so the Director must know it before create().
 */
#include "engine/2d/Scene.h"

#include <new>

#include "engine/base/Director.h"

namespace cocos2d {

Scene::Scene() {
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Scene* Scene::create() {
    Scene* scene = new (std::nothrow) Scene();
    if (scene != nullptr && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool Scene::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace cocos2d
