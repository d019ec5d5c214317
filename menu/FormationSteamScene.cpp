/*
 * Supplies the classic page and the extra character frames to the party-order scene; the base
 * class's init calls both hooks, frames first, and handles the page's result.
 */
#include "menu/FormationSteamScene.h"

#include <new>

#include "engine/base/Create.h"
#include "menu/pages/classic/ClassicMenuNodeFormation.h"
#include "ui/widgets/MenuSpriteFrames.h"

FormationSteamScene* FormationSteamScene::create() { return cocos2d::createWithInit<FormationSteamScene>(); }

nsMenu::MenuNodeFormation* FormationSteamScene::createPage() {
    return new (std::nothrow) nsMenu::ClassicMenuNodeFormation();
}

void FormationSteamScene::registerFrames() {
    FormationScene::registerFrames();
    registerCharaFrames();
}
