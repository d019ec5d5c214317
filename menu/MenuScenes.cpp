#include "menu/MenuScenes.h"

#include "menu/MenuScene.h"
#include "menu/SaveLoadGameScene.h"
#include "menu/SaveLoadSceneRules.h"
#include "shell/SceneFactory.h"
#include "shell/SceneFlow.h"

namespace {

cocos2d::Scene* buildSaveLoadScene(int id, int argument) {
    return SaveLoadGameScene::createScene(nsMenu::saveLoadSceneTypeOf(id, argument));
}

cocos2d::Scene* buildMenuScene(int, int) { return MenuScene::createScene(); }

}  // namespace

void registerMenuScenes() {
    for (int id : {kSceneLoadFromTitle, kSceneResumeFromTitle, kSceneSave}) registerSceneBuilder(id, buildSaveLoadScene);
    registerSceneBuilder(kSceneMenu, buildMenuScene);
}
