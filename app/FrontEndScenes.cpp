#include "app/ChildProtectionScene.h"
#include "app/DemoMovieScene.h"
#include "app/GraphicModeSelectScene.h"
#include "app/ModeSelectScene.h"
#include "app/MovieName.h"
#include "app/PlayMovieScene.h"
#include "app/ResolutionScene.h"
#include "app/SceneFlow.h"
#include "app/SceneGroups.h"
#include "app/TavoLogoScene.h"
#include "app/UiModeSelectScene.h"
#include "engine/Scene.h"

namespace {

cocos2d::Scene* sceneWith(cocos2d::Node* layer) {
    if (layer == nullptr) return nullptr;
    cocos2d::Scene* scene = cocos2d::Scene::create();
    if (scene != nullptr) scene->addChild(layer);
    return scene;
}

}  // namespace

cocos2d::Scene* buildFrontEndScene(int id, int) {
    switch (id) {
    case kSceneNotice: return sceneWith(ChildProtectionScene::create());
    case kSceneLogo: return sceneWith(TavoLogoScene::create());
    case kSceneResolution: return sceneWith(ResolutionScene::create());
    case kSceneModeSelect: return createModeSelectScene();
    case kSceneGraphicModeSelect: return sceneWith(GraphicModeSelectScene::create());
    case kSceneUiModeSelect: return sceneWith(UiModeSelectScene::create());
    case kSceneDemoMovie: return sceneWith(DemoMovieScene::create());
    case kSceneMovie: return sceneWith(PlayMovieScene::create());
    case kSceneEndingMovie:
        setMovieName("008.dat");
        return sceneWith(PlayMovieScene::create());
    default: return nullptr;
    }
}
