/*
 * Picks the menu host for the current interface and supplies the standard host's pages. MenuHost
 * calls createTopPage when it starts and on each return from a command page, and createCommandPage
 * when a command is chosen. Both hand back a finished page or null, and MenuHost attaches the
 * callbacks.
 */
#include "menu/MenuScene.h"

#include <new>

#include "core/state/GameWork.h"
#include "engine/base/Create.h"
#include "menu/MenuCommandPages.h"
#include "menu/MenuSteamScene.h"
#include "menu/pages/TopPageCommands.h"
#include "menu/pages/standard/MenuNodeEquip.h"
#include "menu/pages/standard/MenuNodeItem.h"
#include "menu/pages/standard/MenuNodeTech.h"
#include "menu/pages/standard/MenuNodeTop.h"
#include "menu/saveload/MenuNodeSaveLoad.h"
#include "shell/SceneFactory.h"

cocos2d::Scene* MenuScene::createScene() {
    // With no game record the option cannot be read, so the classic host is used.
    const bool classic = gameWork == nullptr || gameWork->optionData.classicUi != 0;
    // The two hosts are sibling classes, so the cast gives both branches the common type Layer*.
    cocos2d::Layer* host = classic ? static_cast<cocos2d::Layer*>(MenuSteamScene::create()) : create();
    return sceneWithLayer(host);
}

MenuScene* MenuScene::create() { return cocos2d::createWithInit<MenuScene>(); }

nsMenu::MenuNodeBase* MenuScene::createTopPage(int cursor) { return nsMenu::MenuNodeTop::create(cursor); }

nsMenu::MenuNodeBase* MenuScene::createCommandPage(int command) {
    switch (command) {
    case nsMenu::kCommandEquipment: return nsMenu::MenuNodeEquip::create();
    case nsMenu::kCommandItems: return nsMenu::MenuNodeItem::create();
    case nsMenu::kCommandTechs: return nsMenu::MenuNodeTech::create();
    // The standard settings page comes with the settings menu; until then
    // the classic one serves both interfaces.
    case nsMenu::kCommandPartyOrder: return nsMenu::createMenuPartyOrderPage(false);
    case nsMenu::kCommandSettings: return nsMenu::createMenuSettingsPage(false);
    case nsMenu::kCommandSaveAndQuit:
        // The allocation may give null; setUpMenuSavePage checks for that and returns null in
        // turn.
        return nsMenu::setUpMenuSavePage(new (std::nothrow) nsMenu::MenuNodeSaveLoad(), nsMenu::kModeSaveAndQuit);
    case nsMenu::kCommandSave:
        // The same page class serves both save commands, and only the mode differs.
        return nsMenu::setUpMenuSavePage(new (std::nothrow) nsMenu::MenuNodeSaveLoad(), nsMenu::kModeSlotSave);
    default: return nullptr;
    }
}
