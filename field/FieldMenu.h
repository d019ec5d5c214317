// The field's translucent menu button (top right) and the button sprite the
// world map builds the same way.
#pragma once

#include <cstdint>

#include "engine/2d/Layer.h"
#include "engine/base/Types.h"

namespace cocos2d {
class MenuItemSprite;
class Sprite;
}  // namespace cocos2d

class FieldMenu : public cocos2d::Layer {
public:
    // Null when the layer cannot be made.
    static FieldMenu* create();
    bool init() override;

    // Shows the button while the menu is allowed (never with the classic
    // interface) and says whether the menu is wanted now: the menu button
    // newly pressed, or the button touched since the last poll. A touch
    // while the menu is not allowed is dropped.
    bool pollOpen(bool allowed);

    cocos2d::MenuItemSprite* button = nullptr;
    uint8_t touched = 0;
};

// The 64 x 32 button backing tinted with colour at half opacity, with the
// "menu_win" frame picture centred on it.
cocos2d::Sprite* createMenuButtonSprite(const cocos2d::Color3B& colour);
