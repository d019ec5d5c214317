/*
 * Makes the field's menu button and turns pad presses and touches into one yes or no per poll. A
 * touch arrives through the menu item's callback, which only sets a flag; pollOpen later reads and
 * clears that flag and joins it with the pad's state. The same poll shows or hides the button, so
 * it has to be called regularly, also while the menu is not allowed.
 */
#include "field/FieldMenu.h"

#include "core/MsgData.h"
#include "core/files/UiTextureCache.h"
#include "core/state/GameWork.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Create.h"
#include "engine/base/Director.h"
#include "shell/DesignResolution.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "ui/widgets/UiText.h"

namespace {

constexpr float kButtonWidth = 64.0f;
constexpr float kButtonHeight = 32.0f;
constexpr uint8_t kButtonOpacity = 128;
// The frame picture's place on the "menu_win" sheet.
constexpr float kFrameSheetX = 190.0f;
// The label: message slot 35, line 174.
constexpr int kLabelSlot = 35;
constexpr int kLabelLine = 174;
constexpr float kLabelFontSize = 12.0f;
// On screens wider than 16:9 the button moves inwards by this many times the
// wide margin.
constexpr float kWideInset = 1.25f;

}  // namespace

cocos2d::Sprite* createMenuButtonSprite(const cocos2d::Color3B& colour) {
    cocos2d::Sprite* backing = cocos2d::Sprite::create();
    if (backing == nullptr) return nullptr;
    // No picture is set on this sprite, so the rectangle alone gives it its size and the colour
    // fills it.
    backing->setTextureRect(cocos2d::Rect(0, 0, kButtonWidth, kButtonHeight));
    backing->setColor(colour);
    backing->setOpacity(kButtonOpacity);
    cocos2d::Sprite* frame = cocos2d::Sprite::createWithTexture(
        getUiTexture("menu_win"), cocos2d::Rect(kFrameSheetX, 0, kButtonWidth, kButtonHeight));
    if (frame != nullptr) {
        frame->setPosition(cocos2d::Vec2(kButtonWidth / 2, kButtonHeight / 2));
        backing->addChild(frame);
    }
    return backing;
}

FieldMenu* FieldMenu::create() { return cocos2d::createWithInit<FieldMenu>(); }

bool FieldMenu::init() {
    if (!cocos2d::Layer::init()) return false;
    touched = 0;
    const std::string text = msgData != nullptr ? msgData->getLine(kLabelSlot, kLabelLine) : std::string();
    // The black sprite is the normal look and the white one the pressed look. The callback leaves
    // the opening of the menu to the next pollOpen.
    button = cocos2d::MenuItemSprite::create(createMenuButtonSprite(cocos2d::Color3B::BLACK),
                                             createMenuButtonSprite(cocos2d::Color3B::WHITE),
                                             [this](cocos2d::Ref*) { touched = 1; });
    if (button == nullptr) return false;
    addTextLabel(text, cocos2d::Vec2(kButtonWidth / 2, kButtonHeight / 2), cocos2d::Vec2(0.5f, 0.5f), button,
                 kLabelFontSize, true);
    cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Size visible = director->getVisibleSize();
    const cocos2d::Vec2 origin = director->getVisibleOrigin();
    // The position is the button's centre, hence the half sizes. With a visible width of 640,
    // origin 0 and a wide margin of 40, x is 640 - 32 - 50 = 558.
    button->setPosition(cocos2d::Vec2(visible.width + origin.x - kButtonWidth / 2 - kWideInset * wideVisibleRect.origin.x,
                                      visible.height + origin.y - kButtonHeight / 2));
    button->setVisible(false);
    cocos2d::Menu* menu = cocos2d::Menu::create(button, nullptr);
    if (menu == nullptr) return false;
    // A new Menu sits at the screen's centre; at zero the button's position counts from this
    // layer's corner.
    menu->setPosition(cocos2d::Vec2::ZERO);
    addChild(menu, 0);
    return true;
}

bool FieldMenu::pollOpen(bool allowed) {
    const bool wasTouched = touched != 0;
    // Cleared before the early return below, so a touch made while the menu is barred cannot open
    // it later.
    touched = 0;
    const bool classic = gameWork != nullptr && gameWork->optionData.classicUi != 0;
    if (button != nullptr) button->setVisible(allowed && !classic);
    if (!allowed) return false;
    return (currentVirtualController().getPressed() & PadButton::kY) != 0 || wasTouched;
}
