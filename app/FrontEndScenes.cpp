/*
 * Maps each front-end scene id to its layer, wrapped in a new scene, or to null for an id of
 * another group. The scene argument is ignored.
 */
#include "app/SceneGroups.h"
#include "app/intro/ChildProtectionScene.h"
#include "app/intro/DemoMovieScene.h"
#include "app/intro/PlayMovieScene.h"
#include "app/intro/ResolutionScene.h"
#include "app/intro/TavoLogoScene.h"
#include "app/modeselect/GraphicModeSelectScene.h"
#include "app/modeselect/ModeSelectScene.h"
#include "app/modeselect/UiModeSelectScene.h"
#include "engine/2d/Scene.h"
#include "shell/MovieName.h"
#include "shell/SceneFactory.h"
#include "shell/SceneFlow.h"

cocos2d::Scene* buildFrontEndScene(int id, int) {
    switch (id) {
    case kSceneNotice: return sceneWithLayer(ChildProtectionScene::create());
    case kSceneLogo: return sceneWithLayer(TavoLogoScene::create());
    case kSceneResolution: return sceneWithLayer(ResolutionScene::create());
    case kSceneModeSelect: return createModeSelectScene();
    case kSceneGraphicModeSelect: return sceneWithLayer(GraphicModeSelectScene::create());
    case kSceneUiModeSelect: return sceneWithLayer(UiModeSelectScene::create());
    case kSceneDemoMovie: return sceneWithLayer(DemoMovieScene::create());
    case kSceneMovie: return sceneWithLayer(PlayMovieScene::create());
    case kSceneEndingMovie:
        // Both movie ids build the same layer and differ only in the global movie name. It is set
        // before the layer is created; kSceneMovie leaves the name as the last caller set it.
        setMovieName("008.dat");
        return sceneWithLayer(PlayMovieScene::create());
    default: return nullptr;
    }
}
