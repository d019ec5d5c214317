#include "ui/widgets/KeyCap.h"

#include <gtest/gtest.h>

#include "core/state/GameWork.h"
#include "ui/input/PadButton.h"

namespace {

// The functions of the eleven binding slots, in the settings record's
// order; a bit no key carries has no slot.
TEST(KeyCapTest, EveryKeyedFunctionHasItsBindingSlot) {
    struct Case {
        uint32_t button;
        int slot;
    };
    const Case cases[] = {
        {PadButton::kDecide, 0}, {PadButton::kCancel, 1}, {PadButton::kY, 2},     {PadButton::kX, 3},
        {PadButton::kL, 4},      {PadButton::kR, 5},      {PadButton::kStart, 6}, {PadButton::kUp, 7},
        {PadButton::kLeft, 8},   {PadButton::kRight, 9},  {PadButton::kDown, 10}, {PadButton::kL2, -1},
        {0, -1},                 {PadButton::kDecide | PadButton::kCancel, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(keyBindingSlotOfButton(c.button), c.slot) << std::hex << c.button;
}

TEST(KeyCapTest, WithoutAGameOrAKeyNoNameIsShown) {
    GameWork* saved = gameWork;
    gameWork = nullptr;
    EXPECT_EQ(boundKeyName(PadButton::kDecide), "");
    gameWork = saved;
    EXPECT_EQ(boundKeyName(PadButton::kL2), "");
}

}  // namespace
