/*
 * Gives the base pager four icons in one row, 68 apart: icon 3 stands at x = 126 + 204 = 330.
 */
#include "ui/widgets/ShopIconPager.h"

namespace nsMenu {

std::vector<std::string> ShopIconPager::iconFrameNames() const {
    return {"menu/ITEM_ICON_16", "menu/ITEM_ICON_13", "menu/ITEM_ICON_14", "menu/ITEM_ICON_15"};
}

cocos2d::Vec2 ShopIconPager::iconPosition(int i) const {
    return cocos2d::Vec2(126.0f + 68.0f * static_cast<float>(i), -288.0f);
}

}  // namespace nsMenu
