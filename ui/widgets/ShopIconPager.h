// The pager of the shop's goods categories: four category icons, wider apart.
#pragma once

#include "ui/widgets/ItemIconPager.h"

namespace nsMenu {

class ShopIconPager : public ItemIconPager {
public:
    std::vector<std::string> iconFrameNames() const override;
    cocos2d::Vec2 iconPosition(int i) const override;
};

}  // namespace nsMenu
