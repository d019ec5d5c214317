/*
 * Supplies the classic interface's frames and pages to MenuHost, which handles the page changes
 * and results. The frames are registered once during the host's init, before the first top page is
 * created. Each command number then maps to a classic page, with the shared helpers used for party
 * order, settings and saving.
 */
#include "menu/MenuSteamScene.h"

#include <new>

#include "engine/base/Create.h"
#include "menu/MenuCommandPages.h"
#include "menu/pages/TopPageCommands.h"
#include "menu/pages/classic/ClassicMenuNodeEquip.h"
#include "menu/pages/classic/ClassicMenuNodeItem.h"
#include "menu/pages/classic/ClassicMenuNodeTech.h"
#include "menu/pages/classic/ClassicMenuNodeTop.h"
#include "menu/saveload/MenuNodeSaveLoadSteam.h"
#include "ui/widgets/MenuSpriteFrames.h"

MenuSteamScene* MenuSteamScene::create() { return cocos2d::createWithInit<MenuSteamScene>(); }

void MenuSteamScene::registerFrames() {
    // The base call keeps the common menu frames; the character frames are an addition, not a
    // replacement.
    MenuHost::registerFrames();
    registerCharaFrames();
}

nsMenu::MenuNodeBase* MenuSteamScene::createTopPage(int cursor) { return nsMenu::ClassicMenuNodeTop::create(cursor); }

nsMenu::MenuNodeBase* MenuSteamScene::createCommandPage(int command) {
    switch (command) {
    case nsMenu::kCommandEquipment: return nsMenu::ClassicMenuNodeEquip::create();
    case nsMenu::kCommandItems: return nsMenu::ClassicMenuNodeItem::create();
    case nsMenu::kCommandTechs: return nsMenu::ClassicMenuNodeTech::create();
    // Passing true selects the classic page class inside the shared helper.
    case nsMenu::kCommandPartyOrder: return nsMenu::createMenuPartyOrderPage(true);
    case nsMenu::kCommandSettings: return nsMenu::createMenuSettingsPage(true);
    case nsMenu::kCommandSaveAndQuit:
        return nsMenu::setUpMenuSavePage(new (std::nothrow) nsMenu::MenuNodeSaveLoadSteam(), nsMenu::kModeSaveAndQuit);
    case nsMenu::kCommandSave:
        return nsMenu::setUpMenuSavePage(new (std::nothrow) nsMenu::MenuNodeSaveLoadSteam(), nsMenu::kModeSlotSave);
    // MenuHost takes null as a sign to leave the top page in place.
    default: return nullptr;  // a command without a page of its own
    }
}
