/*
 * Builds a scene around a layer whose update passes control straight on to the scene flow.
 */
#include "app/DelayScene.h"

#include "engine/2d/Scene.h"
#include "engine/base/Create.h"
#include "shell/SceneFlow.h"

DelayScene* DelayScene::create() { return cocos2d::createWithInit<DelayScene>(); }

cocos2d::Scene* DelayScene::createScene() {
    DelayScene* layer = create();
    if (layer == nullptr) return nullptr;
    cocos2d::Scene* scene = cocos2d::Scene::create();
    if (scene == nullptr) return nullptr;
    scene->addChild(layer);
    return scene;
}

bool DelayScene::init() {
    if (!cocos2d::Layer::init()) return false;
    // Without this the engine would not call update, and the flow would not move on.
    scheduleUpdate();
    return true;
}

void DelayScene::update(float) { SceneFlow::advance(0); }
