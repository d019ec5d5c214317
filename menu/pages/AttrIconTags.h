#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace cocos2d {
class Sprite;
}

// Element icons inside equipment detail lines: each "<ICON_FIRE>",
// "<ICON_WATER>", "<ICON_SHADOW>" or "<ICON_LIGHT>" tag is replaced by two
// ideographic spaces that the icon is drawn over.
namespace nsItemList {

struct AttrIconText {
    std::string text;
    // (byte offset of the icon's two spaces in text, element 0-3),
    // ascending by offset, then element.
    std::vector<std::pair<size_t, int>> icons;
};

// Replaces the tags tag by tag in table order (fire, water, shadow, light),
// each from the start of the line until it no longer occurs. Offsets are
// those of the final text, also when a later tag sat earlier in the line.
AttrIconText replaceAttrIconTags(const std::string& line);

// The icon sprite of element 0-3: the Japanese cut for language 0, the other
// languages' cut otherwise; null for another element or a missing frame.
cocos2d::Sprite* createAttrIconSprite(int element);

}  // namespace nsItemList
