// The pager of the item categories: a row of category icons.
#pragma once

#include <string>
#include <vector>

#include "ui/menu/Pager.h"

namespace nsMenu {

class ItemIconPager : public Pager {
public:
    // Sets the hosts; unless empty, builds the icons, the swipe control and
    // the arrows. False when the node cannot be initialised or an icon
    // picture is missing.
    using cocos2d::Node::init;
    bool init(cocos2d::Node* host, bool empty);

    // The icons' frame names, in sub-page order.
    virtual std::vector<std::string> iconFrameNames() const;
    // The top-left corner of icon i in the pager.
    virtual cocos2d::Vec2 iconPosition(int i) const;
};

}  // namespace nsMenu
