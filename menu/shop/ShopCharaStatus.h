// One party member's cell in the shop's party strip: attack and defence,
// compared with what they would be with the focused item, and a mark when
// the member already wears it. Standard: a frame with the portrait, dimmed
// when the member cannot equip the item. Classic: the character figure,
// walking while it can use the item, with an up or down arrow.
#pragma once

#include <cstdint>

#include "engine/2d/Node.h"

namespace cocos2d {
class Label;
class Sprite;
namespace ui {
class Layout;
}
}  // namespace cocos2d

namespace nsMenu {
class CharaAnime;
class ParameterLabel;
}  // namespace nsMenu

namespace nsShop {

// The figure's poses: 1 walks (the member can use the item), 3 stands.
inline constexpr int kShopPoseWalk = 1;
inline constexpr int kShopPoseStill = 3;

class CharaStatus : public cocos2d::Node {
public:
    // character -1 is an empty place. Null on failure.
    static CharaStatus* create(int character, bool classic);
    bool initCell(int character, bool classic);

    // Both numbers take the member's current attack and defence as their
    // reference and show them in white.
    void showCurrentValues();
    // The item's effect on the member (see the strip).
    void previewItem(int32_t itemId, bool equipped);
    // No preview: white numbers, no arrows or mark, standing figure.
    void clearPreview();
    void setPose(int pose);

    bool classic = false;
    int character = -1;
    int pose = kShopPoseStill;
    nsMenu::ParameterLabel* attackLabel = nullptr;
    nsMenu::ParameterLabel* defenceLabel = nullptr;
    cocos2d::Label* equippedMark = nullptr;
    cocos2d::ui::Layout* dimOverlay = nullptr;
    nsMenu::CharaAnime* figure = nullptr;
    cocos2d::Sprite* upArrow = nullptr;
    cocos2d::Sprite* downArrow = nullptr;

private:
    void buildStandard();
    void buildClassic();
};

}  // namespace nsShop
