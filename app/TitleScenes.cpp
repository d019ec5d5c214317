#include "app/AgeSelectScene.h"
#include "app/SceneFlow.h"
#include "app/SceneGroups.h"
#include "app/TitleScene.h"
#include "engine/Scene.h"

namespace {

cocos2d::Scene* sceneHolding(cocos2d::Node* layer) {
    if (layer == nullptr) return nullptr;
    cocos2d::Scene* scene = cocos2d::Scene::create();
    if (scene != nullptr) scene->addChild(layer);
    return scene;
}

}  // namespace

cocos2d::Scene* buildTitleGroupScene(int id, int) {
    switch (id) {
    case kSceneTitle: return sceneHolding(TitleScene::create());
    case kSceneEraSelect: return sceneHolding(AgeSelectScene::create());
    default: return nullptr;
    }
}
