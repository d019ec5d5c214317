/*
 * Records menu requests as call counts and last-seen arguments, without drawing, and creates a
 * menu whose look follows the options.
 */
#include "battle/BattleMenu.h"

#include "core/OptionData.h"

void BattleMenu::init(Character*, cocos2d::Layer*) { ++initCalls; }

void BattleMenu::update(const cocos2d::Vec2* stagePosition, float) {
    ++updateCalls;
    // A null position still counts as an update but keeps the last recorded one.
    if (stagePosition != nullptr) lastStagePosition = *stagePosition;
}

void BattleMenu::redraw(bool full) {
    ++redrawCalls;
    lastRedrawFull = full;
}

void BattleMenu::showMessage(int kind, int line) {
    lastMessageKind = kind;
    lastMessageLine = line;
}

void BattleMenu::setMessageName(int kind, int line) {
    lastNameKind = kind;
    lastNameLine = line;
}

std::unique_ptr<BattleMenu> createBattleMenu(const OptionData& options) {
    auto menu = std::make_unique<BattleMenu>();
    // A classicUi of 0 or 2 gives the standard look.
    menu->classicLook = options.classicUi == 1;
    // Only the standard look has a speed toggle.
    menu->speedToggle = !menu->classicLook;
    return menu;
}
