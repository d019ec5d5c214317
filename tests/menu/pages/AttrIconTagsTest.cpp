/*
 * Checks the step that swaps attribute tags in a line for blank room and reports where each icon
 * is to be drawn. One call returns both the new text and a list of offset and icon number, and the
 * two must agree, since a later replacement can shift an earlier offset. Offsets count bytes of
 * the new text, and the list runs from left to right.
 */
#include "menu/pages/AttrIconTags.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using nsItemList::replaceAttrIconTags;
using Icons = std::vector<std::pair<size_t, int>>;

// Two ideographic spaces of three bytes each, so a tag leaves 6 bytes: a tag after room and a
// slash lands at 7.
const std::string kRoom = "\xE3\x80\x80\xE3\x80\x80";

TEST(AttrIconTagsTest, TagsBecomeIdeographicSpacesWithTheirOffsets) {
    const struct {
        const char* name;
        std::string line, text;
        Icons icons;
    } cases[] = {
        {"no tag", "Iron edge", "Iron edge", {}},
        {"one tag", "Res <ICON_FIRE>+", "Res " + kRoom + "+", {{4, 0}}},
        {"two different", "<ICON_LIGHT>/<ICON_WATER>", kRoom + "/" + kRoom, {{0, 3}, {7, 1}}},
        {"same tag twice", "a<ICON_SHADOW>b<ICON_SHADOW>", "a" + kRoom + "b" + kRoom, {{1, 2}, {8, 2}}},
        // Fire is replaced first, at 13; water at 0 then shortens the line
        // and the fire icon moves with its spaces to 7.
        {"earlier later tag", "<ICON_WATER>x<ICON_FIRE>", kRoom + "x" + kRoom, {{0, 1}, {7, 0}}},
        {"three, out of table order", "<ICON_LIGHT><ICON_SHADOW>\xE7\x82\x8E<ICON_FIRE>",
         kRoom + kRoom + "\xE7\x82\x8E" + kRoom, {{0, 3}, {6, 2}, {15, 0}}},
        {"unknown and broken tags stay", "<ICON_EARTH><ICON_FIRE", "<ICON_EARTH><ICON_FIRE", {}},
        {"multibyte text", "\xE7\x82\x8E<ICON_FIRE>", "\xE7\x82\x8E" + kRoom, {{3, 0}}},
    };
    for (const auto& c : cases) {
        const auto out = replaceAttrIconTags(c.line);
        EXPECT_EQ(out.text, c.text) << c.name;
        EXPECT_EQ(out.icons, c.icons) << c.name;
        // Whatever the expected numbers say, each offset must point at its own spaces; a stale one
        // would fail here.
        for (const auto& icon : out.icons) EXPECT_EQ(out.text.compare(icon.first, kRoom.size(), kRoom), 0) << c.name;
    }
}

}  // namespace
