/*
 * Gives the scene table one builder function for each of three scenes, so a scene's layer is
 * created only when its builder runs. The two int arguments are part of the builder signature and
 * are ignored by all three.
 */
#include "event/ending/EndingScenes.h"

#include "event/ending/SaveEndingResultScene.h"
#include "event/ending/SceneSpecialEventOpStaffRoll.h"
#include "event/ending/StaffRollScene.h"
#include "shell/SceneFactory.h"
#include "shell/SceneFlow.h"

namespace {

cocos2d::Scene* buildOpeningCredits(int, int) { return sceneWithLayer(SceneSpecialEventOpStaffRoll::create()); }
cocos2d::Scene* buildStaffRoll(int, int) { return sceneWithLayer(StaffRollScene::create()); }
cocos2d::Scene* buildClearResultSave(int, int) { return sceneWithLayer(SaveEndingResultScene::create()); }

}  // namespace

void registerEndingScenes() {
    registerSceneBuilder(kSceneOpeningCredits, buildOpeningCredits);
    registerSceneBuilder(kSceneStaffRoll, buildStaffRoll);
    registerSceneBuilder(kSceneClearResultSave, buildClearResultSave);
}
