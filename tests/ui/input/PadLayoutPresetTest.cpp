/*
 * Checks the lookups that pick an on-screen pad layout for a map and the button, icon and key
 * event shown in it. A map number leads to a layout number or to a special grid, and the layout
 * number then selects a preset with its masks and a list of buttons. Numbers out of range give a
 * fallback or an empty result, so callers may pass them unchecked. Key events are looked up in the
 * player's four face button assignments.
 */
#include "ui/input/PadLayoutPreset.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PadLayoutPreset, MapsChooseTheirLayoutOrSpecialGrid) {
    // Both special grids go with layout 0, so a caller has to ask for the grid as well to tell
    // them from a map that has neither, such as 435.
    const struct {
        int map;
        int layout;
        PadSpecialGrid grid;
    } cases[] = {
        {7, 2, PadSpecialGrid::None},       {216, 3, PadSpecialGrid::None},
        {217, 3, PadSpecialGrid::None},     {643, 3, PadSpecialGrid::None},
        {231, 4, PadSpecialGrid::None},     {235, 5, PadSpecialGrid::None},
        {280, 6, PadSpecialGrid::None},     {377, 7, PadSpecialGrid::None},
        {434, 1, PadSpecialGrid::None},     {4, 0, PadSpecialGrid::TenButtons},
        {620, 0, PadSpecialGrid::FiveButtons}, {0, 0, PadSpecialGrid::None},
        {-1, 0, PadSpecialGrid::None},      {435, 0, PadSpecialGrid::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(padLayoutForMap(c.map), c.layout) << c.map;
        EXPECT_EQ(padSpecialGridForMap(c.map), c.grid) << c.map;
    }
}

TEST(PadLayoutPreset, PresetsAndButtonsReadInRangeOnly) {
    // Outside 0..7 the preset of layout 0 stands in.
    EXPECT_EQ(&padLayoutPreset(-1), &padLayoutPresets[0]);
    EXPECT_EQ(&padLayoutPreset(8), &padLayoutPresets[0]);
    EXPECT_EQ(&padLayoutPreset(6), &padLayoutPresets[6]);
    const PadLayoutPreset& none = padLayoutPreset(0);
    const int32_t waits[6] = {0x80, 0x08, 0x40, 0x01, 0x20, 0x10};
    // Layout 0 has no buttons but still carries a wait mask for each of the six slots.
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(none.waitMask(n), waits[n]) << n;
        EXPECT_EQ(none.buttonMask(n), 0) << n;
    }
    const PadLayoutPreset& six = padLayoutPreset(6);
    EXPECT_EQ(six.buttonMask(5), 0x80);  // the return button
    EXPECT_EQ(six.waitMask(5), 0x10);
    // Slot 5 of this preset is not zero in either mask, so a 0 for slot 6 comes from the range
    // check and not from a neighbouring entry.
    for (int bad : {-1, 6, 100}) {
        EXPECT_EQ(six.buttonMask(bad), 0) << bad;
        EXPECT_EQ(six.waitMask(bad), 0) << bad;
    }
    EXPECT_TRUE(padLayoutButtons(0).empty());
    EXPECT_TRUE(padLayoutButtons(8).empty());
    EXPECT_TRUE(padLayoutButtons(-3).empty());
    // Comparing the addresses shows that layouts 5 and 1 share one button table, so an edit to it
    // changes both.
    EXPECT_EQ(padLayoutButtons(5).data(), padLayoutButtons(1).data());
    EXPECT_EQ(padLayoutButtons(6).back().slot, kPadReturnSlot);
    EXPECT_EQ(padSlotCorner(kPadReturnSlot).x, 0.0f);
    EXPECT_EQ(padIconX(7), padIconX(0));
}

TEST(PadLayoutPreset, KeyEventsFollowTheFaceButtonAssignment) {
    const int32_t standard[4] = {0x80, 0x08, 0x01, 0x40};
    const int32_t japanese[4] = {0x08, 0x80, 0x01, 0x40};
    // The position of a function's mask in the array picks the key event: positions 0 to 3 stand
    // for 5, 6, 9 and 10. Here Decide (0x80) is at position 1 and gives 6, and Cancel (0x08) is at
    // position 2 and gives 9.
    const int32_t rotated[4] = {0x40, 0x80, 0x08, 0x01};
    // Edited so that no button carries Decide, Cancel or X.
    const int32_t edited[4] = {0x01, 0x01, 0x01, 0x01};
    const struct {
        const char* name;
        const int32_t* assignments;
        int decide, cancel, y, x;
    } cases[] = {
        {"standard", standard, 5, 6, 9, 10},
        {"japanese", japanese, 6, 5, 9, 10},
        {"rotated", rotated, 6, 9, 10, 5},
        // A function no button carries is shown on button A.
        {"edited", edited, 5, 5, 5, 5},
        {"none", nullptr, 5, 5, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(padKeyEventForFunction(5, c.assignments), c.decide);
        EXPECT_EQ(padKeyEventForFunction(6, c.assignments), c.cancel);
        EXPECT_EQ(padKeyEventForFunction(9, c.assignments), c.y);
        EXPECT_EQ(padKeyEventForFunction(10, c.assignments), c.x);
        // Numbers other than the four face button functions come back unchanged, even with no
        // assignments.
        for (int other : {0, 4, 7, 8, 11}) EXPECT_EQ(padKeyEventForFunction(other, c.assignments), other);
    }
    const struct {
        int keyEvent;
        int icon;
    } icons[] = {{5, 0}, {6, 4}, {9, 3}, {10, 2}, {7, 1}, {8, 1}, {0, 1}};
    // The four face button events have icons of their own; the others tried here share icon 1.
    for (const auto& c : icons) EXPECT_EQ(padIconForKeyEvent(c.keyEvent), c.icon) << c.keyEvent;
}

}  // namespace
