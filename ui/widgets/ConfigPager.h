// The pager of the settings sheets: a row of dots, the current one white.
#pragma once

#include "ui/menu/Pager.h"

namespace nsMenu {

class ConfigPager : public Pager {
public:
    // Builds count dots centred under the design area, the swipe control
    // and the arrows on host. False when the node cannot be initialised or
    // the dot picture is missing.
    using cocos2d::Node::init;
    bool init(cocos2d::Node* host, int count);

    // Shows the dot of index white and the others black; every other dot is
    // tappable. current is left as changePage set it.
    void setCurrent(int index) override;
};

}  // namespace nsMenu
