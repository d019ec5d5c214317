/*
 * Supplies the shared two-choice page with its message references and stores the chosen index
 * unchanged as the battle mode.
 */
#include "app/modeselect/BattleModeSelectScene.h"

#include "core/state/GameWork.h"
#include "engine/base/Create.h"

const TwoChoiceModePage::Texts BattleModeSelectScene::kTexts = {{65, 48}, {{{65, 49}, {65, 50}}}, {{{65, 51}, {65, 52}}}};

BattleModeSelectScene* BattleModeSelectScene::create() { return cocos2d::createWithInit<BattleModeSelectScene>(); }

bool BattleModeSelectScene::init() { return initPage(kTexts); }

void BattleModeSelectScene::storeChoice(int choice) {
    // Without a game-work object the choice is dropped silently.
    if (gameWork == nullptr) return;
    gameWork->optionData.battleMode = choice;
}
