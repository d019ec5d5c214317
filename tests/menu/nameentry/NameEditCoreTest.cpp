#include "menu/nameentry/NameEditCore.h"

#include <gtest/gtest.h>

#include "tests/menu/NameEntryFixture.h"

namespace {

using namespace nsNameEntry;

using nameentrytest::kPair;

bool exemptLongName(const std::string& text) { return text == "LONGNAME"; }

TEST(NameEditCoreTest, FieldChangesMergeAtTheCursor) {
    const struct { std::string text; int cursor; std::string field; std::string out; int outCursor; } cases[] = {
        {"ABCD", 2, "ABCDX", "ABXCD", 3},          // typed in the middle
        {"ABC", 1, "ABCXY", "AXYBC", 3},           // two characters in one frame
        {"ABCD", 2, "ABC", "ACD", 1},              // backspace removes before the cursor
        {"ABCD", 0, "ABC", "ABCD", 0},             // nothing before the cursor
        {"ABCD", 4, "ABC", "ABC", 3},
        {"ABCDE", 2, "ABCDEX", "ABXCD", 3},        // a sixth unit: cut to five
        {"ABCDE", 5, "ABCDEX", "ABCDE", 5},        // the cursor stays within five
        {"LONGNAM", 7, "LONGNAME", "LONGNAME", 8},  // a default name stays whole
        {"AB" + kPair, 4, "AB", "AB", 2},          // a pair goes whole
        {"AB", 1, "AB" + kPair, "A" + kPair + "B", 3},
        {"ABCD", 3, "ABCD" + kPair, "ABC" + kPair, 5},     // six units: the D goes
        {"ABC", 2, "ABC" + kPair + kPair, "AB" + kPair, 4},  // five units would split the second pair
        {"ABCD", 9, "ABCDX", "ABCDX", 5},          // a cursor past the end counts as the end
    };
    for (const auto& c : cases) {
        const NameEditChange change = applyFieldChange(c.text, c.cursor, c.field, exemptLongName);
        EXPECT_EQ(change.text, c.out) << c.text << " + " << c.field;
        EXPECT_EQ(change.cursor, c.outCursor) << c.text << " + " << c.field;
    }
}

// One frame of a key script: the keys down and the hidden field's string.
struct Frame {
    NameEditKeys keys;
    std::string field;
    bool close;
    bool applied;
    std::string text;
    int cursor;
};

void runFrames(NameEditState state, const std::vector<Frame>& frames, const char* what) {
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        const NameEditStep step = stepNameEdit(state, f.field, f.keys, exemptLongName);
        EXPECT_EQ(step.close, f.close) << what << " frame " << i;
        EXPECT_EQ(step.applied, f.applied) << what << " frame " << i;
        EXPECT_EQ(state.text, f.text) << what << " frame " << i;
        EXPECT_EQ(state.cursor, f.cursor) << what << " frame " << i;
    }
}

TEST(NameEditCoreTest, EnterReleaseAppliesAPendingChangeBeforeItCloses) {
    const NameEditKeys up{};
    const NameEditKeys enter{true, false, false};
    runFrames({"AB", 2}, {{enter, "AB", false, false, "AB", 2}, {up, "AB", true, false, "AB", 2}}, "plain");
    runFrames({"AB", 2},
              {{enter, "ABC", false, false, "AB", 2},  // held: nothing applied
               {up, "ABC", false, true, "ABC", 3},     // released with a change: applied, still open
               {enter, "ABC", false, false, "ABC", 3},
               {up, "ABC", true, false, "ABC", 3}},
              "pending");
    runFrames({"AB", 2}, {{up, "ABX", false, true, "ABX", 3}, {up, "ABX", false, false, "ABX", 3}}, "no enter");
}

TEST(NameEditCoreTest, LeftAndRightMoveOnReleaseWithinTheText) {
    const NameEditKeys up{};
    const NameEditKeys left{false, true, false};
    const NameEditKeys right{false, false, true};
    runFrames({"AB", 1},
              {{left, "AB", false, false, "AB", 1},
               {up, "AB", false, false, "AB", 0},
               {left, "AB", false, false, "AB", 0},
               {up, "AB", false, false, "AB", 0},  // at 0: stays
               {right, "AB", false, false, "AB", 0},
               {up, "AB", false, false, "AB", 1},
               {right, "AB", false, false, "AB", 1},
               {up, "AB", false, false, "AB", 2},
               {right, "AB", false, false, "AB", 2},
               {up, "AB", false, false, "AB", 2}},  // at the end: stays
              "ends");
    runFrames({"A" + kPair, 3},
              {{left, "A" + kPair, false, false, "A" + kPair, 3}, {up, "A" + kPair, false, false, "A" + kPair, 1}},
              "pair");
}

}  // namespace
