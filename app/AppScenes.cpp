/*
 * Enters the shell's scenes in the scene table, with one builder shared by a whole group of ids.
 * The builder is handed the id again when a scene is wanted and picks the layer from it.
 */
#include "app/AppScenes.h"

#include <initializer_list>

#include "app/DelayScene.h"
#include "app/SceneGroups.h"
#include "app/UnloadablePlaceNotice.h"
#include "shell/SceneFactory.h"

namespace {

cocos2d::Scene* buildDelayScene(int, int) { return DelayScene::createScene(); }

// Each id listed for a switch-based builder needs its own case there; without one the builder
// returns null for it.
void registerGroup(GameSceneBuilder builder, std::initializer_list<int> ids) {
    for (int id : ids) registerSceneBuilder(id, builder);
}

}  // namespace

void registerAppScenes() {
    registerGroup(buildFrontEndScene, {kSceneNotice, kSceneLogo, kSceneResolution, kSceneModeSelect,
                                       kSceneGraphicModeSelect, kSceneUiModeSelect, kSceneMovie, kSceneDemoMovie,
                                       kSceneEndingMovie});
    registerGroup(buildTitleGroupScene, {kSceneTitle, kSceneEraSelect});
    registerGroup(buildExtrasScene, {kSceneLicense, kSceneCloudSave, kSceneManual, kSceneGallery});
    registerGroup(buildDelayScene, {kSceneDelayWorld, kSceneDelayField, kSceneDelaySpecialEvent});
    // The way back from a place whose data is missing, over the field's and
    // the world's scenes.
    registerSceneOverlay(kSceneField, createUnloadablePlaceNotice);
    registerSceneOverlay(kSceneWorld, createUnloadablePlaceNotice);
}
