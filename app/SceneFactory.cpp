#include "app/SceneFactory.h"

#include "app/DelayScene.h"
#include "app/SceneGroups.h"
#include "app/PlaceholderScene.h"
#include "app/SceneFlow.h"
#include "engine/Scene.h"

// A new scene with layer as its child; null when the layer is null.
cocos2d::Scene* sceneWithLayer(cocos2d::Node* layer) {
    if (layer == nullptr) return nullptr;
    cocos2d::Scene* scene = cocos2d::Scene::create();
    if (scene == nullptr) return nullptr;
    scene->addChild(layer);
    return scene;
}

cocos2d::Scene* buildGameScene(int id, int argument) {
    switch (id) {
    case kSceneDelayWorld:
    case kSceneDelayField:
    case kSceneDelaySpecialEvent:
        return DelayScene::createScene();
    default:
        if (id < kSceneNotice || id > kSceneIdLast) return nullptr;
        for (auto build : {buildFrontEndScene, buildTitleGroupScene, buildExtrasScene}) {
            if (cocos2d::Scene* scene = build(id, argument)) return scene;
        }
        // Scenes whose own layers are not part of the program yet stand in
        // as placeholders with their ids.
        return sceneWithLayer(PlaceholderScene::create(id, argument));
    }
}
