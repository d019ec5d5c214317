// The fixed status header of the equipment pages: name, level, captions of
// the seven status rows, HP, MP, experience and the item icons of attack and
// defence, as a table of text and icon entries.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace cocos2d {
class Node;
}

namespace nsMenu {

struct EquipLabelSpec {
    enum Kind { kText = 0, kIcon = 1 };
    int kind = kText;
    cocos2d::Vec2 position;
    std::string text;
    cocos2d::Vec2 anchor;
    int icon = 0;

    // A 12-point shadow label of text, or item icon 'icon', on node.
    void addTo(cocos2d::Node* node) const;
};

// The 35 entries of character c's header.
std::vector<EquipLabelSpec> equipStatusLabels(int c);
void addEquipStatusLabels(cocos2d::Node* node, int c);

}  // namespace nsMenu
