/*
 * Turns the widget's press-state callbacks into flags and shows the child pictures that match
 * them. The callbacks write pressed and disabled, and updateVisual alone turns flags into
 * visibility. Nothing here writes focused, so code that sets it, or hideNormal, must call
 * updateVisual afterwards for the change to show.
 */
#include "ui/widgets/CustomButton.h"

#include <new>

#include "engine/base/ObjectFactory.h"
#include "engine/events/Touch.h"

namespace nsMenu {

const cocos2d::Color4B pressedHighlightColor(254, 248, 58, 76);

CustomButton::CustomButton() = default;

CustomButton* CustomButton::create(cocos2d::Node* normal, cocos2d::Node* pressed, cocos2d::Node* disabled) {
    if (normal == nullptr) return nullptr;
    auto* button = new (std::nothrow) CustomButton();
    if (button != nullptr && button->init(normal, pressed, disabled)) {
        button->autorelease();
        return button;
    }
    // Reached when allocation or init failed; deleting null does nothing.
    delete button;
    return nullptr;
}

void CustomButton::registerType() {
    cocos2d::ObjectFactory::getInstance()->registerType(
        cocos2d::ObjectFactory::TypeInfo("CustomButton", []() -> cocos2d::Ref* {
            auto* button = new (std::nothrow) CustomButton();
            if (button != nullptr && button->init()) {
                button->autorelease();
                return button;
            }
            delete button;
            return nullptr;
        }));
}

bool CustomButton::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    // Lets the size given to setContentSize stand instead of one the widget works out from its
    // content.
    ignoreContentAdaptWithSize(false);
    return true;
}

bool CustomButton::init(cocos2d::Node* normal, cocos2d::Node* pressed, cocos2d::Node* disabled) {
    if (!init() || normal == nullptr) return false;
    normalNode = normal;
    pressedNode = pressed;
    disabledNode = disabled;
    addChild(normal);
    // The normal picture alone sets the button's size; larger pressed or disabled pictures do not
    // widen it.
    setContentSize(normal->getContentSize());
    if (pressed != nullptr) {
        pressed->setVisible(false);
        addChild(pressed);
    }
    if (disabled != nullptr) {
        disabled->setVisible(false);
        addChild(disabled);
    }
    return true;
}

void CustomButton::setFocusHighlight(cocos2d::Node* node) {
    // Without this return, setting the current highlight again would remove it, which may free it,
    // and then add it back.
    if (node == focusHighlight) return;
    if (focusHighlight != nullptr) removeChild(focusHighlight, true);
    focusHighlight = node;
    if (node != nullptr) addChild(node);
    updateVisual();
}

void CustomButton::updateVisual() {
    // Disabled wins over pressed, because the change to disabled leaves the pressed flag as it
    // was.
    if (pressedNode != nullptr) pressedNode->setVisible(pressed && !disabled);
    if (focusHighlight != nullptr) focusHighlight->setVisible(focused);
    if (disabledNode != nullptr) disabledNode->setVisible(disabled);
    // A button made by the object factory starts without pictures.
    if (normalNode == nullptr) return;
    if (!hideNormal) {
        normalNode->setVisible(true);
        return;
    }
    const bool noFlag = !disabled && !pressed && !focused;
    // One raised flag without a picture is enough to keep the normal one: pressed and focused with
    // a pressed picture but no highlight shows normal and pressed together, while pressed alone
    // hides normal.
    const bool flagWithoutPicture = (disabled && disabledNode == nullptr) || (pressed && pressedNode == nullptr) ||
                                    (focused && focusHighlight == nullptr);
    normalNode->setVisible(noFlag || flagWithoutPicture);
}

bool CustomButton::onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) {
    if (touch == nullptr || touch->getID() != 0) return false;
    return Widget::onTouchBegan(touch, event);
}

void CustomButton::onPressStateChangedToNormal() {
    pressed = false;
    // Cleared as well, so a button leaving the disabled state drops its disabled picture.
    disabled = false;
    updateVisual();
}

void CustomButton::onPressStateChangedToPressed() {
    pressed = true;
    disabled = false;
    updateVisual();
}

void CustomButton::onPressStateChangedToDisabled() {
    disabled = true;
    updateVisual();
}

}  // namespace nsMenu
