/*
 * Puts three labelled buttons at the corners of the visible area and turns presses into bits of
 * buttonWord. Each button's callback only sets its own bit, so presses add up there until the word
 * is reset elsewhere. The visibility methods use the button pointers unchecked, so init must have
 * succeeded before they are called.
 */
#include "world/WorldMenu.h"

#include "core/MsgData.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Create.h"
#include "engine/base/Director.h"
#include "field/FieldMenu.h"
#include "ui/widgets/UiText.h"

namespace {

// Button labels: message file "menu" (slot 35).
constexpr int kLabelSlot = 35;
constexpr int kMapLabelLine = 175;
constexpr int kTopRightLabelLine = 174;
constexpr int kBottomRightLabelLine = 176;
constexpr float kLabelFontSize = 12.0f;
// Half the 64 x 32 button: its centre sits this far in from the edges.
constexpr float kHalfWidth = 32.0f;
constexpr float kHalfHeight = 16.0f;

// Without message data the label is empty, and the button is still built.
std::string labelText(int line) { return msgData != nullptr ? msgData->getLine(kLabelSlot, line) : std::string(); }

}  // namespace

WorldMenu* WorldMenu::create() { return cocos2d::createWithInit<WorldMenu>(); }

cocos2d::MenuItemSprite* WorldMenu::createButton(const std::string& text, int place, std::function<void()> pressed) {
    // The callback is captured by value, so it stays valid after this call returns.
    cocos2d::MenuItemSprite* item = cocos2d::MenuItemSprite::create(
        createMenuButtonSprite(cocos2d::Color3B::BLACK), createMenuButtonSprite(cocos2d::Color3B::WHITE),
        [pressed](cocos2d::Ref*) { pressed(); });
    if (item == nullptr) return nullptr;
    addTextLabel(text, cocos2d::Vec2(kHalfWidth, kHalfHeight), cocos2d::Vec2(0.5f, 0.5f), item, kLabelFontSize, true);
    cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Size size = director->getVisibleSize();
    const cocos2d::Vec2 origin = director->getVisibleOrigin();
    const float left = origin.x + kHalfWidth;
    // With origin.x 0 and a visible width of 568, the right-hand centre is 568 - 32 = 536, so the
    // button ends flush with the edge.
    const float right = origin.x + size.width - kHalfWidth;
    const float top = origin.y + size.height - kHalfHeight;
    switch (place) {
    case kTopLeft: item->setPosition(cocos2d::Vec2(left, top)); break;
    case kTopRight: item->setPosition(cocos2d::Vec2(right, top)); break;
    case kBottomLeft: item->setPosition(cocos2d::Vec2(left, kHalfHeight)); break;
    case kBottomRight: item->setPosition(cocos2d::Vec2(right, kHalfHeight)); break;
    default: break;
    }
    return item;
}

bool WorldMenu::init() {
    if (!cocos2d::Layer::init()) return false;
    mapButton = createButton(labelText(kMapLabelLine), kTopLeft, [this] { buttonWord |= kMapButtonBit; });
    topRightButton = createButton(labelText(kTopRightLabelLine), kTopRight, [this] { buttonWord |= kTopRightBit; });
    bottomRightButton =
        createButton(labelText(kBottomRightLabelLine), kBottomRight, [this] { buttonWord |= kBottomRightBit; });
    // Checked before the menu is made: its argument list ends at the first null, so a missing
    // button would cut off those after it.
    if (mapButton == nullptr || topRightButton == nullptr || bottomRightButton == nullptr) return false;
    cocos2d::Menu* menu = cocos2d::Menu::create(mapButton, topRightButton, bottomRightButton, nullptr);
    if (menu == nullptr) return false;
    // A cocos2d menu starts at the screen centre; at zero, the corner positions given to the
    // buttons hold as they are.
    menu->setPosition(cocos2d::Vec2::ZERO);
    addChild(menu, 0);
    return true;
}

// Only the map button is optional; the other two are shown on every call, which also undoes
// hideAllButtons for them.
void WorldMenu::setButtonsVisible(bool mapButtonShown) {
    mapButton->setVisible(mapButtonShown);
    topRightButton->setVisible(true);
    bottomRightButton->setVisible(true);
}

void WorldMenu::hideAllButtons() {
    mapButton->setVisible(false);
    topRightButton->setVisible(false);
    bottomRightButton->setVisible(false);
}
