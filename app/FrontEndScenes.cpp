#include "app/MovieName.h"
#include "app/PlaceholderScene.h"
#include "app/SceneFlow.h"
#include "app/SceneGroups.h"
#include "engine/Scene.h"

cocos2d::Scene* buildFrontEndScene(int id, int argument) {
    if (id != kSceneEndingMovie) return nullptr;
    setMovieName("008.dat");
    cocos2d::Node* layer = PlaceholderScene::create(id, argument);
    if (layer == nullptr) return nullptr;
    cocos2d::Scene* scene = cocos2d::Scene::create();
    if (scene != nullptr) scene->addChild(layer);
    return scene;
}
