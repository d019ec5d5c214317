#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/state/ConfigData.h"
#include "menu/settings/keys/ConfigCapture.h"
#include "menu/settings/keys/KeyCaptureHookup.h"
#include "menu/settings/keys/KeyCapturePoll.h"
#include "ui/widgets/KeyNames.h"

namespace {

using nsMenu::KeyCaptureOutcome;

// A names list whose line n reads "Ln", 63 lines as the window needs.
std::vector<std::string> numberedNames() {
    std::vector<std::string> names;
    for (int i = 0; i < 63; ++i) names.push_back("L" + std::to_string(i));
    return names;
}

TEST(KeyNamesTest, CodesPickTheirLineOfTheNamesFile) {
    const auto names = numberedNames();
    const struct {
        int code;
        const char* shown;
    } cases[] = {
        {0x1B, "L1"},  {0x08, "L2"},  {0x0D, "L3"},  {0x2E, "L4"},  {0xA0, "L5"},  {0xA1, "L5"},
        {0xA3, "L6"},  {0xA4, "L7"},  {0x20, "L8"},  {0x30, "L9"},  {0x39, "L18"}, {0x60, "L9"},
        {0x69, "L18"}, {0xBD, "L19"}, {0x6D, "L19"}, {0xDE, "L20"}, {0xC0, "L22"}, {0xDB, "L23"},
        {0xBB, "L24"}, {0xBA, "L25"}, {0xDD, "L26"}, {0xBC, "L27"}, {0xBE, "L28"}, {0x6E, "L28"},
        {0xBF, "L29"}, {0x6F, "L29"}, {0x6A, "L30"}, {0x6B, "L31"}, {0x25, "L33"}, {0x28, "L36"},
        {0x41, "L37"}, {0x5A, "L62"}, {0xDC, "\\"},  {0xE2, "\\"},  {0x6C, ""},    {0xDF, ""},
        {0x10, ""},    {0x01, ""},    {255, ""},     {-1, ""},      {0x70, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(nsMenu::keyNameFor(c.code, names), c.shown) << std::hex << c.code;
    // A short file leaves the later lines empty instead of reading past it.
    const std::vector<std::string> shortList = {"none", "Esc"};
    EXPECT_EQ(nsMenu::keyNameFor(0x1B, shortList), "Esc");
    EXPECT_EQ(nsMenu::keyNameFor(0x41, shortList), "");
    EXPECT_EQ(nsMenu::keyNameFor(0xDC, {}), "\\");
}

TEST(KeyNamesTest, TheFileSplitsAtLineFeedsWithCarriageReturnsDropped) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"\n", {""}},
        {"a\r\r\n", {"a\r"}},
        {"x\ry\n", {"x\ry"}},
    };
    for (const auto& c : cases) EXPECT_EQ(nsMenu::splitKeyNameLines(c.text), c.lines) << c.text;
}

// Runs a capture over a sequence of frames, each a set of keys held and a
// released word; returns the outcome of the last frame polled.
struct CaptureRun {
    int capturedKey = -1;
    KeyCaptureOutcome frame(std::initializer_list<int> held, uint32_t released = 0) {
        uint8_t keys[256] = {};
        for (int code : held) keys[code] = 0x80;
        return nsMenu::pollKeyCapture(keys, released, capturedKey);
    }
};

TEST(KeyCaptureTest, AKeyBindsWhenReleasedAndMouseOrPadCancelEndsTheCapture) {
    {  // S held, then A joins: A is the lower code, so S binds at once.
        CaptureRun run;
        EXPECT_EQ(run.frame({'S'}), KeyCaptureOutcome::Waiting);
        EXPECT_EQ(run.frame({'S', 'A'}), KeyCaptureOutcome::Commit);
        EXPECT_EQ(run.capturedKey, 'S');
    }
    for (int key : {0x1B, 0x0D, 0xA1}) {  // Escape, Enter and right Shift bind like any key
        CaptureRun run;
        EXPECT_EQ(run.frame({key}), KeyCaptureOutcome::Waiting);
        EXPECT_EQ(run.frame({}), KeyCaptureOutcome::Commit);
        EXPECT_EQ(run.capturedKey, key);
    }
    {  // Left mouse: pressing waits, releasing cancels.
        CaptureRun run;
        EXPECT_EQ(run.frame({0x01}), KeyCaptureOutcome::Waiting);
        EXPECT_EQ(run.capturedKey, 0x01);
        EXPECT_EQ(run.frame({}), KeyCaptureOutcome::Cancel);
        EXPECT_EQ(run.capturedKey, -1);
    }
    {  // A key found while the mouse button goes up takes over.
        CaptureRun run;
        run.frame({0x02});
        EXPECT_EQ(run.frame({'K'}), KeyCaptureOutcome::Waiting);
        EXPECT_EQ(run.frame({}), KeyCaptureOutcome::Commit);
        EXPECT_EQ(run.capturedKey, 'K');
    }
    {  // Middle mouse and the generic Shift are not seen at all.
        CaptureRun run;
        EXPECT_EQ(run.frame({0x04, 0x10}), KeyCaptureOutcome::Waiting);
        EXPECT_EQ(run.frame({}), KeyCaptureOutcome::Waiting);
        EXPECT_EQ(run.capturedKey, -1);
    }
    {  // Pad Cancel ends the capture only while no key is down.
        CaptureRun run;
        EXPECT_EQ(run.frame({'Z'}, nsMenu::kKeyCaptureCancelBit), KeyCaptureOutcome::Waiting);
        EXPECT_EQ(run.frame({}, nsMenu::kKeyCaptureCancelBit), KeyCaptureOutcome::Commit);
        EXPECT_EQ(run.capturedKey, 'Z');
        CaptureRun idle;
        EXPECT_EQ(idle.frame({}, nsMenu::kKeyCaptureCancelBit), KeyCaptureOutcome::Cancel);
    }
}

TEST(KeyCaptureTest, BindingTheDecideKeyToCancelSwapsTheTwo) {
    ConfigData config;
    config.setKeyboardBindings(makeDefaultKeyBindings());
    const int decideKey = config.keyBindings[0];
    const int cancelKey = config.keyBindings[1];
    EXPECT_EQ(config.setKeyBinding(1, decideKey), 0);
    EXPECT_EQ(config.keyBindings[1], decideKey);
    EXPECT_EQ(config.keyBindings[0], cancelKey);
}

}  // namespace

namespace {

// The poll installed on a screen's capture record, driven through the
// record's own per-frame entry as the screens drive it.
TEST(KeyCaptureHookupTest, TheScreenPollCommitsLaterAndCancelsAtOnce) {
    nsMenu::ConfigCapture capture;
    uint32_t released = 0;
    int commits = 0;
    int ends = 0;
    nsMenu::installKeyCapturePoll(capture, {[&released]() { return released; }, [&commits]() { ++commits; },
                                            [&ends]() { ++ends; }});
    capture.keyCaptureActive = true;
    const int32_t assignments[nsMenu::kConfigPadAssignmentCount] = {};
    uint8_t keys[256] = {};
    keys['Q'] = 0x80;
    capture.poll(keys, 0, assignments, 0);
    keys['Q'] = 0;
    capture.poll(keys, 0, assignments, 0);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(capture.capturedKey, 'Q');

    capture.capturedKey = -1;
    released = nsMenu::kKeyCaptureCancelBit;
    capture.poll(keys, 0, assignments, 0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(capture.capturedKey, -1);
}

}  // namespace
