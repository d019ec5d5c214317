// The battle message line: the logic thread records the finished text and
// its element; the main thread puts it on the label with the element icon.
#include <cmath>

#include "battle/menu/BattleMenu.h"
#include "battle/menu/BattleMenuText.h"
#include "core/files/UiTextureCache.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "shell/DesignResolution.h"

namespace {

constexpr const char* kIconName = "icon";
constexpr float kIconCell = 16.0f;  // element icons: 16 x 16 cells in a row at y 16 of "atricon"
const cocos2d::Vec2 kIconPosition(-12.0f, 6.0f);  // in the label's coordinates
constexpr float kIconTextX = 64.0f;   // the line's x with an icon before it
constexpr float kPlainTextX = 48.0f;  // and without
// Wide screens centre the plain line: 156 and 345 place it as the
// 480-point layout does.
constexpr float kWideCentreShift = 156.0f;
constexpr float kWideLineHalf = 345.0f;

}  // namespace

void BattleMenu::showMessage(int kind, int line) {
    std::string text = expandMessageTags(battleMessageText(kind, line));
    pendingElement_ = static_cast<int>(cutElementTags(text));
    pendingText_ = std::move(text);
    messagePending_ = true;
}

void BattleMenu::applyPendingMessage() {
    if (!messagePending_ || messageLabel == nullptr) return;
    messagePending_ = false;
    messageLabel->setString(pendingText_);
    if (messageLabel->getChildByName(kIconName) != nullptr) messageLabel->removeChildByName(kIconName, true);
    float x = contentOffsetX + kPlainTextX;
    if (pendingElement_ >= 0) {
        cocos2d::Texture2D* icons = getUiTexture("atricon");
        cocos2d::Sprite* icon = icons != nullptr
                                    ? cocos2d::Sprite::createWithTexture(
                                          icons, cocos2d::Rect(kIconCell * static_cast<float>(pendingElement_), kIconCell,
                                                               kIconCell, kIconCell))
                                    : cocos2d::Sprite::create();
        icon->setPosition(kIconPosition);
        messageLabel->addChild(icon, 0, kIconName);
        x = contentOffsetX + kIconTextX;
    } else if (isWideScreen != 0) {
        const float visibleWidth = cocos2d::Director::getInstance()->getVisibleSize().width;
        x = std::trunc(std::trunc(kWideCentreShift - contentOffsetX + visibleWidth * 0.5f - kWideLineHalf) + contentOffsetX);
    }
    messageLabel->setPositionX(x);
}
