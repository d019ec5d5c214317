#include "menu/settings/keys/ConfigCapture.h"

#include <gtest/gtest.h>

#include "menu/settings/ConfigResolutionRules.h"
#include "tests/ui/FakeInputPorts.h"

namespace {

using nsMenu::ConfigCapture;

constexpr int32_t kAssignments[4] = {0x80, 0x08, 0x40, 0x01};

TEST(ConfigCaptureTest, PadCaptureTakesAFaceButtonOnlyWithoutKeysInvolved) {
    struct Step {
        int heldKey;        // -1 none
        uint32_t released;
        int topFocus;
        int capturedIndex;  // -1 when nothing is taken
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"a face button on a row", {{-1, 0x40, 2, 2}}},
        {"the first assignment holding it", {{-1, 0x80, 0, 0}}},
        {"a key held now", {{'X', 0x80, 0, -1}}},
        {"a key held the frame before", {{'X', 0, 0, -1}, {-1, 0x80, 0, -1}, {-1, 0x80, 0, 0}}},
        {"a mouse button counts as a key", {{0x01, 0x80, 0, -1}}},
        {"an unbindable key does not", {{0x70, 0x80, 1, 0}}},
        {"not a face button", {{-1, 0x800, 0, -1}}},
        // A button released on OK is dropped and leaves nothing behind: the
        // next release on a row counts.
        {"the focus on a widget below the rows", {{-1, 0x80, 4, -1}, {-1, 0x40, 1, 2}}},
    };
    for (const auto& c : cases) {
        ConfigCapture capture;
        capture.padCaptureActive = true;
        std::vector<int> taken;
        capture.onCapture = [&capture, &taken]() { taken.push_back(capture.capturedKey); };
        std::vector<int> expected;
        for (const Step& s : c.steps) {
            uint8_t keys[256] = {};
            if (s.heldKey >= 0) keys[s.heldKey] = 0x80;
            capture.poll(keys, s.released, kAssignments, s.topFocus);
            // Only a key seen stays captured (it marks the next frame); a
            // face button never does, whether it was taken or dropped.
            const bool keySeen = s.heldKey >= 0 && (s.heldKey == nsMenu::kMouseLeftKeyCode ||
                                                    s.heldKey == nsMenu::kMouseRightKeyCode ||
                                                    nsMenu::isBindableKey(s.heldKey));
            EXPECT_EQ(capture.capturedKey, keySeen ? s.heldKey : -1) << c.name;
            if (s.capturedIndex >= 0) {
                expected.push_back(s.capturedIndex);
                EXPECT_EQ(capture.capturedFocusId, s.topFocus) << c.name;
            }
        }
        EXPECT_EQ(taken, expected) << c.name;
    }
}

TEST(ConfigCaptureTest, NoCaptureProgressesWhileTheWindowIsInactive) {
    uitest::FakeKeyboard keyboard;
    keyboard.active = false;
    ConfigCapture capture;
    capture.padCaptureActive = true;
    int calls = 0;
    capture.onCapture = [&calls]() { ++calls; };
    capture.pollFrom(keyboard, true, 0x80, kAssignments, 0);
    EXPECT_EQ(calls, 0);
    // The standard screen polls whatever the window.
    capture.pollFrom(keyboard, false, 0x80, kAssignments, 0);
    EXPECT_EQ(calls, 1);
    keyboard.active = true;
    capture.pollFrom(keyboard, true, 0x80, kAssignments, 0);
    EXPECT_EQ(calls, 2);
    // The key capture hands the key state to the keyboard page's poll.
    capture.padCaptureActive = false;
    capture.keyCaptureActive = true;
    keyboard.press('Q');
    int seen = -1;
    capture.keyCapturePoll = [&seen](const uint8_t keys[256]) { seen = keys['Q']; };
    capture.pollFrom(keyboard, true, 0, kAssignments, 0);
    EXPECT_EQ(seen, 0x80);
}

TEST(ConfigCaptureTest, BindableKeysAreExactlyTheListedSet) {
    int count = 0;
    for (int code = 0; code < 256; ++code) count += nsMenu::isBindableKey(code) ? 1 : 0;
    // 4 singles, 4 arrows, Delete, 10 digits, 26 letters, 16 keypad keys, 6
    // modifiers, 7 + 5 punctuation keys and the ISO key.
    EXPECT_EQ(count, 4 + 4 + 1 + 10 + 26 + 16 + 6 + 7 + 5 + 1);
    for (int code : {0x08, 0x0D, 0x1B, 0x20, 0x25, 0x28, 0x2E, 0x30, 0x5A, 0x6F, 0xA5, 0xC0, 0xDF, 0xE2}) {
        EXPECT_TRUE(nsMenu::isBindableKey(code)) << code;
    }
    for (int code : {0x01, 0x02, 0x10, 0x11, 0x12, 0x70, 0x29, 0x2F, 0xC1, 0xE1, 0xFF}) {
        EXPECT_FALSE(nsMenu::isBindableKey(code)) << code;
    }
}

TEST(ConfigResolutionRulesTest, BorderlessAllowsFittingSizesAndTheSizeAtEntry) {
    const std::vector<ResolutionEntry> fitting = {{3, {}}, {5, {}}};
    const struct {
        int id;
        bool borderless;
        bool allowed;
    } cases[] = {{5, true, true}, {9, true, false}, {7, true, true}, {9, false, true}};
    for (const auto& c : cases) EXPECT_EQ(nsMenu::resolutionAllowed(c.id, c.borderless, 7, fitting), c.allowed) << c.id;
}

TEST(ConfigResolutionRulesTest, TheFocusFollowsADragToTheNearestWhollyVisibleRow) {
    // Rows 0-9, rows 4-6 wholly visible: rows above stick out above (+),
    // rows below stick out below (-).
    auto view = [](int n) { return n < 4 ? 20.0f : (n > 6 ? -20.0f : 0.0f); };
    EXPECT_EQ(nsMenu::followScrolledFocus(1, 10, view), 4);
    EXPECT_EQ(nsMenu::followScrolledFocus(9, 10, view), 6);
    EXPECT_EQ(nsMenu::followScrolledFocus(5, 10, view), 5);
    // No row is visible: the walk stops at the end of the list.
    EXPECT_EQ(nsMenu::followScrolledFocus(2, 10, [](int) { return 5.0f; }), 9);
    EXPECT_EQ(nsMenu::followScrolledFocus(2, 10, [](int) { return -5.0f; }), 0);
}

}  // namespace
