/*
 * Turns a scene id of the extras group into a newly built scene, wrapping the layer for three of
 * them, and returns null for an id outside the group.
 */
#include "app/SceneGroups.h"
#include "app/extras/CloudSaveLoadScene.h"
#include "app/extras/GalleryScene.h"
#include "app/intro/LicenseScene.h"
#include "app/intro/OpeManualScene.h"
#include "engine/2d/Scene.h"
#include "shell/SceneFactory.h"
#include "shell/SceneFlow.h"

cocos2d::Scene* buildExtrasScene(int id, int) {
    switch (id) {
    case kSceneGallery: return sceneWithLayer(GalleryScene::create());
    case kSceneLicense: return sceneWithLayer(LicenseScene::create());
    case kSceneManual: return sceneWithLayer(OpeManualScene::create());
    case kSceneCloudSave: return CloudSaveLoadScene::createScene();
    default: return nullptr;
    }
}
