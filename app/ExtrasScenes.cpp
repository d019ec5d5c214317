#include "app/CloudSaveLoadScene.h"
#include "app/GalleryScene.h"
#include "app/LicenseScene.h"
#include "app/OpeManualScene.h"
#include "app/SceneFlow.h"
#include "app/SceneGroups.h"
#include "engine/Scene.h"

namespace {

// A new scene with layer as its child; null when the layer is null.
cocos2d::Scene* sceneWith(cocos2d::Node* layer) {
    if (layer == nullptr) return nullptr;
    cocos2d::Scene* scene = cocos2d::Scene::create();
    if (scene != nullptr) scene->addChild(layer);
    return scene;
}

}  // namespace

cocos2d::Scene* buildExtrasScene(int id, int) {
    switch (id) {
    case kSceneGallery: return sceneWith(GalleryScene::create());
    case kSceneLicense: return sceneWith(LicenseScene::create());
    case kSceneManual: return sceneWith(OpeManualScene::create());
    case kSceneCloudSave: return CloudSaveLoadScene::createScene();
    default: return nullptr;
    }
}
