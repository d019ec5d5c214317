/*
 * Checks how the key binding window picks its button glyphs and how a session turns menu events
 * into changed key bindings. The session works on a ConfigData and a ConfigCapture that the test
 * also holds, so the test plays the screen: it sends events, puts a key into the capture record
 * and has the session apply it. onInput answers with a step, while applying a captured key,
 * resetting and saving are separate calls. Bindings change in memory first and reach the disk
 * through saveOnClose.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/FileAccess.h"
#include "core/state/ConfigData.h"
#include "engine/platform/FileUtils.h"
#include "menu/settings/keys/ConfigCapture.h"
#include "menu/settings/keys/KeyBindingRows.h"
#include "menu/settings/keys/KeyBindingSession.h"
#include "tests/support/ScratchFolder.h"
#include "ui/widgets/KeyNames.h"

namespace {

using nsMenu::KeyBindingStep;
using nsMenu::nsInput::EventType;

// Pad assignments of the buttons A, B, Y, X as PadButton bits.
constexpr int kDecideBit = 0x80;
constexpr int kCancelBit = 0x08;
constexpr int kFaceYBit = 0x01;
constexpr int kFaceXBit = 0x40;

std::vector<std::string> letterNames() {
    std::vector<std::string> names(63);
    for (int c = 'A'; c <= 'Z'; ++c) names[static_cast<size_t>(c - 28)] = std::string(1, static_cast<char>(c));
    names[8] = "Space";
    return names;
}

ConfigData defaultConfig() {
    ConfigData config;
    config.setKeyboardBindings(makeDefaultKeyBindings());
    return config;
}

TEST(KeyBindingRowsTest, FaceRowsShowTheButtonThatCarriesTheirFunction) {
    ConfigData config;
    const struct {
        int assignments[4];  // buttons A, B, Y, X
        const char* glyphs[4];  // rows decide, cancel, Y, X
    } cases[] = {
        {{kDecideBit, kCancelBit, kFaceYBit, kFaceXBit}, {"menu/BtnA", "menu/BtnB", "menu/BtnY", "menu/BtnX"}},
        {{kCancelBit, kDecideBit, kFaceYBit, kFaceXBit}, {"menu/BtnB", "menu/BtnA", "menu/BtnY", "menu/BtnX"}},
        // Decide, cancel and Y rotated among three buttons.
        {{kFaceYBit, kDecideBit, kCancelBit, kFaceXBit}, {"menu/BtnB", "menu/BtnY", "menu/BtnA", "menu/BtnX"}},
        // A function no button carries falls back to A.
        {{0, 0, 0, 0}, {"menu/BtnA", "menu/BtnA", "menu/BtnA", "menu/BtnA"}},
    };
    for (const auto& c : cases) {
        // All four assignments are overwritten for each case, so the shared config carries nothing
        // over from the case before.
        for (int i = 0; i < 4; ++i) config.padAssignments[i] = c.assignments[i];
        for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(nsMenu::keyBindingGlyph(config, slot), c.glyphs[slot]) << slot;
    }
    // The last case left every face assignment at 0, so this glyph does not depend on them.
    EXPECT_EQ(nsMenu::keyBindingGlyph(config, 5), "menu/BtnR");
    EXPECT_EQ(nsMenu::keyBindingRow(4).captionLine, nsMenu::keyBindingRow(5).captionLine);
    EXPECT_STREQ(nsMenu::mouseLegendFrames(false).primary, "menu/MouseLeft");
    EXPECT_STREQ(nsMenu::mouseLegendFrames(true).primary, "menu/MouseRight");
    EXPECT_STREQ(nsMenu::mouseLegendFrames(true).secondary, "menu/MouseLeft");
}

TEST(KeyBindingSessionTest, ADecideOnARowCapturesAndTheKeyIsBoundBySwap) {
    ConfigData config = defaultConfig();
    nsMenu::ConfigCapture capture;
    const auto names = letterNames();
    nsMenu::KeyBindingSession session(config, capture, names);
    EXPECT_EQ(session.shownNames()[0], "X");
    EXPECT_EQ(session.shownNames()[6], "Space");

    EXPECT_EQ(session.onInput(EventType::FocusMoved, 3), KeyBindingStep::CursorSound);
    EXPECT_EQ(session.onInput(EventType::Cancel, 3), KeyBindingStep::None);
    EXPECT_EQ(session.onInput(EventType::Decide, 1), KeyBindingStep::StartCapture);
    EXPECT_TRUE(capture.keyCaptureActive);
    // The row is kept in the capture record, which is how applyCapturedKey later knows which
    // binding to change.
    EXPECT_EQ(capture.capturedFocusId, 1);
    // While the capture runs the window ignores its own input.
    EXPECT_EQ(session.onInput(EventType::Decide, nsMenu::kKeyBindingOkFocus), KeyBindingStep::None);
    EXPECT_EQ(session.onInput(EventType::FocusMoved, 2), KeyBindingStep::None);

    // The decide key X bound to cancel: the old cancel key C moves to decide.
    capture.capturedKey = 'X';
    // The return value is the row that was being captured, and the captured key is consumed, so a
    // second call could not bind it again.
    EXPECT_EQ(session.applyCapturedKey(), 1);
    EXPECT_EQ(capture.capturedKey, -1);
    EXPECT_EQ(config.keyBindings[1], 'X');
    EXPECT_EQ(config.keyBindings[0], 'C');
    EXPECT_EQ(session.shownNames()[0], "C");
    EXPECT_EQ(session.shownNames()[1], "X");

    // A cancelled capture changes nothing.
    capture.keyCaptureActive = false;
    // The flag has to be down before this Decide, because input is ignored while a capture runs.
    // No key is put in the record this time, so row 4 is returned with its binding untouched.
    session.onInput(EventType::Decide, 4);
    capture.keyCaptureActive = false;
    EXPECT_EQ(session.applyCapturedKey(), 4);
    EXPECT_EQ(config.keyBindings[4], 'G');
}

TEST(KeyBindingSessionTest, ResetChangesTheKeysAndOnlyOkWritesThem) {
    testsupport::ScratchFolder folder;
    folder.useAsSearchPath();
    ConfigData config = defaultConfig();
    nsMenu::ConfigCapture capture;
    const auto names = letterNames();
    nsMenu::KeyBindingSession session(config, capture, names);
    EXPECT_EQ(session.onInput(EventType::Decide, nsMenu::kKeyBindingResetFocus), KeyBindingStep::Reset);
    EXPECT_EQ(session.onInput(EventType::Decide, nsMenu::kKeyBindingOkFocus), KeyBindingStep::Close);

    config.keyBindings[7] = 'Q';
    config.keyBindings[8] = -1;  // an empty slot, shown without a name
    // Built after the direct edits to config, so its names start from the edited bindings.
    nsMenu::KeyBindingSession reopened(config, capture, names);
    EXPECT_EQ(reopened.shownNames()[8], "");
    reopened.resetKeys();
    EXPECT_EQ(std::vector<int>(config.keyBindings, config.keyBindings + 11), makeDefaultKeyBindings());
    EXPECT_EQ(reopened.shownNames()[7], "W");
    // Neither the Close step above nor resetKeys has created the file.
    EXPECT_FALSE(existsInWritablePath(getCommonFileName()));

    // Differs from the default W, so finding Q in the file proves that it came from this save.
    config.keyBindings[7] = 'Q';
    EXPECT_EQ(reopened.saveOnClose(), 0);
    ConfigData onDisk;
    ASSERT_EQ(onDisk.load(), ConfigData::kLoaded);
    EXPECT_EQ(onDisk.keyBindings[7], 'Q');

    // A failed write is reported; the bindings stay in memory.
    folder.write("blocker", std::string("a file, not a folder"));
    // The writable path now runs through a regular file, so nothing can be created under it.
    cocos2d::FileUtils::getInstance()->setWritablePathForTest(folder.path() + "blocker/");
    EXPECT_NE(reopened.saveOnClose(), 0);
    // FileUtils is a shared instance, so the path is put back for whatever runs next.
    cocos2d::FileUtils::getInstance()->setWritablePathForTest(folder.path());
    EXPECT_EQ(config.keyBindings[7], 'Q');
}

}  // namespace
