/*
 * Maps icon numbers to atlas frame names and places the matching sprite in a parent.
 */
#include "ui/widgets/ItemIcon.h"

#include <iterator>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"

// From 22 on, a dimmed form stands 21 places after its icon: icon 1 is at 22 and icon 12 at 33.
// Icons 13 to 20 have none.
const char* const itemIconFrameNames[34] = {
    "menu/ITEM_ICON_00",  "menu/ITEM_ICON_01",  "menu/ITEM_ICON_02",  "menu/ITEM_ICON_03",  "menu/ITEM_ICON_04",
    "menu/ITEM_ICON_05",  "menu/ITEM_ICON_06",  "menu/ITEM_ICON_07",  "menu/ITEM_ICON_08",  "menu/ITEM_ICON_09",
    "menu/ITEM_ICON_10",  "menu/ITEM_ICON_11",  "menu/ITEM_ICON_12",  "menu/ITEM_ICON_13",  "menu/ITEM_ICON_14",
    "menu/ITEM_ICON_15",  "menu/ITEM_ICON_16",  "menu/ITEM_ICON_17",  "menu/ITEM_ICON_18",  "menu/ITEM_ICON_19",
    "menu/ITEM_ICON_20",  "menu/ITEM_ICON_00",  "menu/ITEM_ICON_01D", "menu/ITEM_ICON_02D", "menu/ITEM_ICON_03D",
    "menu/ITEM_ICON_04D", "menu/ITEM_ICON_05D", "menu/ITEM_ICON_06D", "menu/ITEM_ICON_07D", "menu/ITEM_ICON_08D",
    "menu/ITEM_ICON_09D", "menu/ITEM_ICON_10D", "menu/ITEM_ICON_11D", "menu/ITEM_ICON_12D",
};

void addItemIcon(cocos2d::Node* parent, const cocos2d::Vec2& position, int icon) {
    // The upper bound follows the table's size, so with 34 entries 33 is the last number accepted.
    if (parent == nullptr || icon < 1 || icon >= static_cast<int>(std::size(itemIconFrameNames))) return;
    cocos2d::SpriteFrame* frame = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(itemIconFrameNames[icon]);
    if (frame == nullptr) return;
    cocos2d::Sprite* sprite = cocos2d::Sprite::createWithSpriteFrame(frame);
    if (sprite == nullptr) return;
    // With the y axis pointing up, this anchor makes the icon extend right and down from position.
    sprite->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
    sprite->setPosition(position);
    parent->addChild(sprite);
}
