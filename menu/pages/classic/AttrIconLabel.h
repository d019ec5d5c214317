// Description lines with element icons for the classic tech page: the
// UTF-16 form of the item pages' tag replacement, and a label whose text is
// built up letter by letter so that each icon lands where its tag stood.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace cocos2d {
class Label;
}

namespace nsItemList {

// (position in UTF-16 code units, element 0-3), ascending by position.
using AttrIconList = std::vector<std::pair<size_t, int>>;

// The text with every "<ICON_FIRE>", "<ICON_WATER>", "<ICON_SHADOW>" and
// "<ICON_LIGHT>" tag replaced by two ideographic spaces, tag by tag in that
// order, each from the start of the text until it no longer occurs; icons
// gets where each tag's spaces stand in the final text.
std::u16string replaceAttrIconTagsUtf16(const std::u16string& text, AttrIconList& icons);

// Sets the label to text (UTF-8) with its tags replaced, and puts the
// element icons on the label (removing its old children): each icon's
// lower-left corner at the width the text had before the icon's spaces.
// Text that is not valid UTF-8 is shown unchanged, without icons.
void setLabelTextWithAttrIcons(cocos2d::Label* label, const std::string& text);

}  // namespace nsItemList
