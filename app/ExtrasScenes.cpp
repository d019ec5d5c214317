/*
 * Picks the layer for an extras scene id and wraps it in a new scene; a layer that could not be
 * made gives null.
 */
#include "app/CloudSaveLoadScene.h"
#include "app/GalleryScene.h"
#include "app/LicenseScene.h"
#include "app/OpeManualScene.h"
#include "app/SceneGroups.h"
#include "engine/2d/Scene.h"
#include "shell/SceneFactory.h"
#include "shell/SceneFlow.h"

cocos2d::Scene* buildExtrasScene(int id, int) {
    switch (id) {
    case kSceneGallery: return sceneWithLayer(GalleryScene::create());
    case kSceneLicense: return sceneWithLayer(LicenseScene::create());
    case kSceneManual: return sceneWithLayer(OpeManualScene::create());
    // Already a complete scene, so it is not wrapped.
    case kSceneCloudSave: return CloudSaveLoadScene::createScene();
    default: return nullptr;
    }
}
