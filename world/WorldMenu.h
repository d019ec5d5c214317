// The world's three menu buttons: the map button (top left), and the two
// right buttons. Each press ORs its bit into buttonWord, which the world
// scene reads and clears every frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/2d/Layer.h"

namespace cocos2d {
class MenuItemSprite;
}

class WorldMenu : public cocos2d::Layer {
public:
    // Bits the buttons OR into buttonWord.
    static constexpr int kMapButtonBit = 0x40;
    static constexpr int kTopRightBit = 0x01;
    static constexpr int kBottomRightBit = 0x04;
    // Places createButton knows.
    enum Place { kTopLeft = 0, kTopRight = 1, kBottomLeft = 2, kBottomRight = 3 };

    // Null when the layer cannot be built.
    static WorldMenu* create();
    bool init() override;
    // Shows the two right buttons, and the map button when mapButtonShown.
    void setButtonsVisible(bool mapButtonShown);
    // Hides every button (the classic interface).
    void hideAllButtons();
    cocos2d::MenuItemSprite* createButton(const std::string& text, int place, std::function<void()> pressed);

    cocos2d::MenuItemSprite* mapButton = nullptr;
    cocos2d::MenuItemSprite* topRightButton = nullptr;
    cocos2d::MenuItemSprite* bottomRightButton = nullptr;
    int buttonWord = 0;
};
