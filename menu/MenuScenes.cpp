#include "menu/MenuScenes.h"

#include "menu/FormationScene.h"
#include "menu/MenuScene.h"
#include "menu/nameentry/NameInputScene.h"
#include "menu/saveload/SaveLoadGameScene.h"
#include "menu/saveload/SaveLoadSceneRules.h"
#include "menu/shop/ShopScene.h"
#include "shell/SceneFactory.h"
#include "shell/SceneFlow.h"

namespace {

cocos2d::Scene* buildSaveLoadScene(int id, int argument) {
    return SaveLoadGameScene::createScene(nsMenu::saveLoadSceneTypeOf(id, argument));
}

cocos2d::Scene* buildMenuScene(int, int) { return MenuScene::createScene(); }

cocos2d::Scene* buildFormationScene(int, int) { return FormationScene::createScene(); }

// The shop gets the shop number as its argument.
cocos2d::Scene* buildShopScene(int, int shopNumber) { return ShopScene::createScene(shopNumber); }

// The name entry gets the name slot as its argument. Without its layer (a
// slot that names nothing) there is no scene: the field stays, instead of an
// empty screen that never reports.
cocos2d::Scene* buildNameEntryScene(int, int slot) { return sceneWithLayer(NameInputScene::create(slot)); }

}  // namespace

void registerMenuScenes() {
    for (int id : {kSceneLoadFromTitle, kSceneResumeFromTitle, kSceneSave}) registerSceneBuilder(id, buildSaveLoadScene);
    registerSceneBuilder(kSceneMenu, buildMenuScene);
    registerSceneBuilder(kSceneFormation, buildFormationScene);
    registerSceneBuilder(kSceneNameEntry, buildNameEntryScene);
    registerSceneBuilder(kSceneShop, buildShopScene);
}
