// The two large arrows at the screen's left and right edges that page
// between sub-pages, each with the sign of its L or R (the pad's glyph, or
// the bound key's cap for a keyboard player). They bob toward the centre
// every 1.5 s; on a window whose side margins cannot hold them beside the
// design area they fade to faint after a few seconds.
#pragma once

#include <array>
#include <functional>

#include "engine/2d/Node.h"

namespace cocos2d {
class Sprite;
}

namespace nsMenu {

class CustomButton;

class ArrowNavigator : public cocos2d::Node {
public:
    enum Direction : int { Left = 0, Right = 1 };

    // onArrow, when not empty, is called with the arrow tapped. Null when
    // the arrow pictures are missing.
    static ArrowNavigator* create(const std::function<void(Direction)>& onArrow);
    using cocos2d::Node::init;
    bool init(const std::function<void(Direction)>& onArrow);

    // The bob of arrow i around base: wait 1 s, jump 10 points toward the
    // centre, glide back in 0.5 s, for ever.
    static void runBob(cocos2d::Node* node, int i, const cocos2d::Vec2& base);

    std::function<void(Direction)> onArrow;
    std::array<cocos2d::Sprite*, 2> arrowSprites{};
    std::array<CustomButton*, 2> buttons{};
};

}  // namespace nsMenu
