// The buttons the settings screens are built of: window buttons (a tiled
// window picture, the yellow pressed look and the focus cursor), the
// transparent buttons of touch areas and the left and right arrows.
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace cocos2d {
class Label;
class Node;
}

namespace nsMenu {

class CustomButton;

// The tag of the caption label a settings button carries.
inline constexpr int kConfigCaptionTag = 1234;

// A button of size showing the sprite frame tiled (end pieces of 36
// texels), yellow while pressed, with the focus cursor when focusCursor is
// set. Anchored at its top-left corner. Null on failure.
CustomButton* createConfigWindowButton(const std::string& frame, const cocos2d::Size& size, bool focusCursor);
// An invisible button of size anchored at its top-left corner.
CustomButton* createConfigTransparentButton(const cocos2d::Size& size);
// The left (right = false) or right arrow of a value: "menu/upArrow" turned
// on its side, at 0.6 of its size, anchored at its middle.
CustomButton* createConfigArrowButton(bool right);
// A shadow label of fontSize added to parent; null when it cannot be made.
cocos2d::Label* addConfigLabel(cocos2d::Node* parent, const cocos2d::Vec2& position, const std::string& text,
                               const cocos2d::Vec2& anchor, float fontSize);

}  // namespace nsMenu
