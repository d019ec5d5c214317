#include "battle/ClassicBattleMenu.h"

#include "core/GameWork.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "ui/UiText.h"

namespace {

constexpr float kClassicMessageFontSize = 16.0f;
constexpr int kClassicMessageZ = 1;

}  // namespace

void ClassicBattleMenu::init(Character* battleCharacter, cocos2d::Layer* layer) {
    BattleMenu::init(battleCharacter, layer);
    // Fast mode carries from the last battle through the byte.
    fastMode = gameWork != nullptr && gameWork->battleData.fastMode != 0 ? 1 : 0;
    escapeRequested = 0;
}

void ClassicBattleMenu::buildNodes(cocos2d::Layer* layer) {
    // The classic window's pictures come with its own drawing; the message
    // line is all the menu object itself drives.
    layer_ = layer;
    messageLabel = createLabel("", kClassicMessageFontSize);
    messageLabel->setAnchorPoint(cocos2d::Vec2(0.0f, 0.5f));
    messageLabel->setVisible(false);
    layer->addChild(messageLabel, kClassicMessageZ);
}

void ClassicBattleMenu::onBattleEnd() {
    battleOver = 1;
    fastMode = 0;  // BattleData's byte keeps its value for the next battle
}

void ClassicBattleMenu::update(const cocos2d::Vec2*, float) {
    if (!logicParked() || gameWork == nullptr) return;
    followWindowMode(gameWork->battleData.work.commandWindowMode);
    refreshStatusNumbers();
    applyPendingMessage();
}

void ClassicBattleMenu::pollEscapeInput() { escapeRequested = static_cast<uint8_t>(polledEscapeRequest(escapeRequested)); }
