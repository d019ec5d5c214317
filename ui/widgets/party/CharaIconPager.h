// The pager of the party members: a row of character icons.
#pragma once

#include <vector>

#include "ui/menu/Pager.h"

namespace nsMenu {

class CharaIconPager : public Pager {
public:
    // Builds one icon per character of characterIds (set before), and with
    // two or more the swipe control and the arrows on host. False when the
    // node cannot be initialised, characterIds is not set or an icon picture
    // is missing.
    using cocos2d::Node::init;
    bool init(cocos2d::Node* host);

    // The page's list of character numbers; not owned.
    const std::vector<int>* characterIds = nullptr;
};

}  // namespace nsMenu
