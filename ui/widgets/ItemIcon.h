#pragma once

// Item icons of the menu atlas by icon number.

#include "engine/base/Types.h"

namespace cocos2d {
class Node;
}

// Frame names by icon number: 1-20 the icons, 21 the 1 x 1 texel blank,
// 22-33 the dimmed forms of icons 1-12; 0 is never drawn.
extern const char* const itemIconFrameNames[34];

// A sprite of icon's frame, anchored at its top-left corner at position, added
// to parent. Numbers below 1 or above 33, and frames not registered, add
// nothing.
void addItemIcon(cocos2d::Node* parent, const cocos2d::Vec2& position, int icon);
