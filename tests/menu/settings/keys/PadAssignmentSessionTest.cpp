#include "menu/settings/keys/PadAssignmentSession.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/state/ConfigData.h"
#include "menu/settings/keys/ConfigCapture.h"

namespace {

using nsMenu::PadAssignmentSession;
using nsMenu::PadAssignmentStep;
using nsMenu::nsInput::EventType;

// Function bits of the face buttons.
constexpr int kPadDecideBit = 0x80;
constexpr int kPadCancelBit = 0x08;
constexpr int kPadFaceYBit = 0x01;
constexpr int kPadFaceXBit = 0x40;
// Face-button slots.
constexpr int kPadSlotA = 0;
constexpr int kPadSlotB = 1;
constexpr int kPadSlotY = 2;

struct PadSessionFixture {
    ConfigData config;
    nsMenu::ConfigCapture capture;
    PadAssignmentSession session{config, capture};

    PadSessionFixture() {
        const int defaults[4] = {kPadDecideBit, kPadCancelBit, kPadFaceYBit, kPadFaceXBit};
        for (int i = 0; i < 4; ++i) config.padAssignments[i] = defaults[i];
        config.setKeyboardBindings(makeDefaultKeyBindings());
        config.setMouseBindings({2, 1});  // swapped by the player before the window opened
    }
    std::vector<int> assignments() const { return {config.padAssignments, config.padAssignments + 4}; }
    std::vector<int> keys() const { return {config.keyBindings, config.keyBindings + 11}; }
    // A face button released while row focusRow has the focus.
    void release(int slot, int focusRow) {
        capture.capturedKey = slot;
        capture.capturedFocusId = focusRow;
        session.swapCaptured();
    }
};

TEST(PadAssignmentSessionTest, AReleasedButtonTakesTheFocusedFunctionBySwap) {
    const struct {
        int slot;      // released button, -1 none
        int row;       // focused row
        std::vector<int> after;
    } cases[] = {
        // B released on Decide: B decides, A takes B's cancel.
        {kPadSlotB, 0, {kPadCancelBit, kPadDecideBit, kPadFaceYBit, kPadFaceXBit}},
        // The button that already has the function: nothing changes.
        {kPadSlotA, 0, {kPadDecideBit, kPadCancelBit, kPadFaceYBit, kPadFaceXBit}},
        // Y released on the X row: Y and X exchange.
        {kPadSlotY, 3, {kPadDecideBit, kPadCancelBit, kPadFaceXBit, kPadFaceYBit}},
        // No button captured this frame.
        {-1, 1, {kPadDecideBit, kPadCancelBit, kPadFaceYBit, kPadFaceXBit}},
    };
    for (const auto& c : cases) {
        PadSessionFixture f;
        f.release(c.slot, c.row);
        EXPECT_EQ(f.assignments(), c.after) << "slot " << c.slot << " row " << c.row;
        EXPECT_EQ(f.capture.capturedKey, -1);
    }
}

TEST(PadAssignmentSessionTest, RowsShowTheButtonHoldingTheirFunction) {
    PadSessionFixture f;
    f.release(kPadSlotB, 0);
    EXPECT_EQ(nsMenu::padRowGlyph(f.config, 0), "menu/BtnB");
    EXPECT_EQ(nsMenu::padRowGlyph(f.config, 1), "menu/BtnA");
    EXPECT_EQ(nsMenu::padRowGlyph(f.config, 2), "menu/BtnY");
    // A function that no button holds is looked up as button A.
    f.config.padAssignments[1] = 0;
    EXPECT_EQ(nsMenu::padRowGlyph(f.config, 0), "menu/BtnA");
    EXPECT_EQ(nsMenu::padSlotHolding(f.config, kPadDecideBit), kPadSlotA);
}

// Face keys and mouse buttons are off while a row waits for a button, back
// while OK has the focus, and at the close the kept keys and the default
// mouse buttons return, whatever the mouse was before.
TEST(PadAssignmentSessionTest, KeysAndMouseAreSuspendedWhileARowHasTheFocus) {
    PadSessionFixture f;
    const std::vector<int> before = f.keys();
    f.session.open();
    EXPECT_TRUE(f.capture.padCaptureActive);
    std::vector<int> suspended = before;
    for (int i = 0; i < 4; ++i) suspended[static_cast<size_t>(i)] = -1;
    EXPECT_EQ(f.keys(), suspended);
    EXPECT_EQ(f.config.mouseBindings[0], 0);
    EXPECT_EQ(f.config.mouseBindings[1], 0);

    EXPECT_EQ(f.session.onInput(EventType::FocusMoved, nsMenu::kPadAssignmentOkFocus, 4), PadAssignmentStep::Sound);
    EXPECT_EQ(f.keys(), before);
    EXPECT_EQ(f.config.mouseBindings[0], 1);
    EXPECT_EQ(f.config.mouseBindings[1], 2);
    EXPECT_EQ(f.session.onInput(EventType::FocusMoved, 3, 3), PadAssignmentStep::Sound);
    EXPECT_EQ(f.keys(), suspended);

    f.session.restoreInput();
    EXPECT_EQ(f.keys(), before);
    EXPECT_EQ(f.config.mouseBindings[0], 1);
    EXPECT_EQ(f.config.mouseBindings[1], 2);
}

TEST(PadAssignmentSessionTest, OnlyOkLeavesAndADecideOnTheFocusedRowIsSilent) {
    const struct {
        EventType type;
        int id;
        int focus;
        PadAssignmentStep step;
    } cases[] = {
        {EventType::Decide, 0, 0, PadAssignmentStep::None},   // the capture on release does the work
        {EventType::Decide, 2, 0, PadAssignmentStep::Sound},  // a touch on another row
        {EventType::Decide, 4, 4, PadAssignmentStep::Close},
        {EventType::Cancel, 0, 0, PadAssignmentStep::None},
    };
    for (const auto& c : cases) {
        PadSessionFixture f;
        f.session.open();
        EXPECT_EQ(f.session.onInput(c.type, c.id, c.focus), c.step) << "id " << c.id;
        EXPECT_EQ(f.capture.padCaptureActive, c.step != PadAssignmentStep::Close);
    }
}

// OK decided twice before the delayed closing runs (a key and a click in one
// frame) closes the window once; the window's other input stays live.
TEST(PadAssignmentSessionTest, ASecondOkBeforeTheClosingAsksForNothing) {
    PadSessionFixture f;
    f.session.open();
    EXPECT_EQ(f.session.onInput(EventType::Decide, 4, 4), PadAssignmentStep::Close);
    EXPECT_EQ(f.session.onInput(EventType::Decide, 4, 4), PadAssignmentStep::None);
    EXPECT_EQ(f.session.onInput(EventType::FocusMoved, 3, 3), PadAssignmentStep::Sound);
}

}  // namespace
