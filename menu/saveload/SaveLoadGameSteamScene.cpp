/*
 * Makes the host that carries the classic page; a failed allocation yields null, which the host's
 * init turns into false.
 */
#include "menu/saveload/SaveLoadGameSteamScene.h"

#include <new>

#include "engine/base/Create.h"
#include "menu/saveload/MenuNodeSaveLoadSteam.h"

SaveLoadGameSteamScene* SaveLoadGameSteamScene::create(int type) {
    return cocos2d::createWithInit<SaveLoadGameSteamScene>(type);
}

nsMenu::SaveLoadPage* SaveLoadGameSteamScene::newPage() { return new (std::nothrow) nsMenu::MenuNodeSaveLoadSteam(); }
