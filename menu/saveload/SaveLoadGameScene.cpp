/*
 * Builds a scene around one of two hosts, standard or classic, as usesStandardSavePage decides
 * from the scene type and the interface option.
 */
#include "menu/saveload/SaveLoadGameScene.h"

#include <new>

#include "core/state/GameWork.h"
#include "engine/base/Create.h"
#include "menu/saveload/MenuNodeSaveLoad.h"
#include "menu/saveload/SaveLoadGameSteamScene.h"
#include "menu/saveload/SaveLoadSceneRules.h"
#include "shell/SceneFactory.h"

cocos2d::Scene* SaveLoadGameScene::createScene(int type) {
    // Without gameWork there is no option to read, and the interface counts as classic (1).
    const int classicUi = gameWork != nullptr ? gameWork->optionData.classicUi : 1;
    cocos2d::Layer* host = nullptr;
    if (nsMenu::usesStandardSavePage(type, classicUi)) host = create(type);
    else host = SaveLoadGameSteamScene::create(type);
    return sceneWithLayer(host);
}

SaveLoadGameScene* SaveLoadGameScene::create(int type) { return cocos2d::createWithInit<SaveLoadGameScene>(type); }

nsMenu::SaveLoadPage* SaveLoadGameScene::newPage() { return new (std::nothrow) nsMenu::MenuNodeSaveLoad(); }
