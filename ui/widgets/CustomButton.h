// The button of every menu: a widget made of a normal picture and optional
// pressed, disabled and focus-highlight pictures, shown by its pressed,
// disabled and focused flags. Touches drive pressed and disabled; the focus
// states of the input manager drive pressed and focused for the pad.
#pragma once

#include "engine/base/Types.h"
#include "engine/ui/Widget.h"

namespace nsMenu {

// The translucent yellow of a pressed menu row or icon button.
extern const cocos2d::Color4B pressedHighlightColor;

class CustomButton : public cocos2d::ui::Widget {
public:
    // pressed and disabled may be null; null when normal is null.
    static CustomButton* create(cocos2d::Node* normal, cocos2d::Node* pressed, cocos2d::Node* disabled);
    // Registers "CustomButton" with the engine's object factory; called once
    // at program start.
    static void registerType();

    bool init() override;
    bool init(cocos2d::Node* normal, cocos2d::Node* pressed, cocos2d::Node* disabled);

    // Replaces the focus highlight (the old one leaves the button).
    void setFocusHighlight(cocos2d::Node* node);
    // Shows the pictures that fit the flags.
    void updateVisual();

    // Only the first finger (touch id 0) presses a button.
    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;

    cocos2d::Node* normalNode = nullptr;
    cocos2d::Node* pressedNode = nullptr;
    cocos2d::Node* disabledNode = nullptr;
    cocos2d::Node* focusHighlight = nullptr;
    bool disabled = false;
    bool pressed = false;
    bool focused = false;
    // Hide the normal picture while another flag's picture stands for it.
    bool hideNormal = false;

protected:
    CustomButton();

    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
};

}  // namespace nsMenu
