// The bell's question in Cinder Ford ends the game on yes, so its safe
// answer is where a stray decide lands, in both looks: no is the first
// choice (drawn above yes), the classic look's cursor starts on it and the
// standard look's first move reaches it. A player who keeps pressing decide
// to read on past the keeper's words never rings the bell: in the classic
// look those presses answer no, in the standard look they do nothing until
// a choice is picked. Read at a player's pace, yes still rings it.
#include <gtest/gtest.h>

#include <string>

#include "app/AppDelegate.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "shell/SceneFlow.h"
#include "sound/game/SoundPort.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/DemoWalkFordRoute.h"
#include "tests/app/gl/FieldMessageSteps.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneLabels.h"
#include "tools/demodata/DemoEnding.h"
#include "tools/demodata/field/DemoFieldLines.h"
#include "tools/demodata/field/DemoFord.h"
#include "ui/input/PadButton.h"
#include "ui/message/MsgWindow.h"

namespace demobellquestion {

using apptest::idle;
using apptest::tap;

constexpr int kBellSceneLimit = 900;
// A reader in a hurry: decide every third of a second for four seconds,
// from the talk's first press on, past the question's words to its choices.
constexpr int kPagingPresses = 12;
constexpr int kPagingFrames = 20;
// Three seconds over the choice, as a player takes.
constexpr int kChoiceFrames = 180;
constexpr int kBellChannel = 1;  // the sound port's effect channel the bell plays on
constexpr int kEndingBits = 0x3F;

bool bellRang() { return soundPort()->soundPortState.channelNumber[kBellChannel] == demoford::kBellEffect; }

bool endingStarted() {
    return (gameWork->commonData.commonBlock[demoending::kEndingWordEntry] & kEndingBits) == demoending::kEndingNumber;
}

const MsgWindow* fieldWindow() {
    const FieldContext* field = apptest::cottageField();
    return field != nullptr ? field->msgWindow : nullptr;
}

bool choosing() {
    const MsgWindow* window = fieldWindow();
    return window != nullptr && window->revealState == kMsgChoosing;
}

// The text of choice `index` of the question on show ("" when none): the
// choices are the lines just before the window's current line.
std::string choiceText(int index) {
    const MsgWindow* window = fieldWindow();
    if (window == nullptr || index < 0 || index >= window->choiceCount) return "";
    const size_t line = static_cast<size_t>(window->currentLine - window->choiceCount + index);
    return line < window->lines.size() ? window->lines[line] : "";
}

// The choice the cursor stands on ("" when none is highlighted).
std::string choiceUnderCursor() {
    const MsgWindow* window = fieldWindow();
    return window != nullptr ? choiceText(window->choiceCursor) : "";
}

// The y of the label in sight that reads `text` (-1 when none does).
float labelY(const std::string& text) {
    for (const apptest::PlacedLabel& p : apptest::placedLabels()) {
        if (p.text == text) return p.label.getMidY();
    }
    return -1.0f;
}

// What a hurried reader's presses did.
struct Paging {
    bool choicesShown = false;
    std::string cursorWhenShown;  // the choice highlighted when they came
    bool noTaken = false;         // the keeper said she waits
    bool rang = false;
};

// From the tile east of the keeper: turns to her, then decide again and
// again as a reader who wants the words over with; watches every frame.
bool talkAndPageOn(apptest::PadWalk& walk, Paging& seen) {
    if (!apptest::walkFieldTo(walk, demoford::kKeeperColumn + 1, demoford::kKeeperRow) ||
        !walk.run({tap(PadButton::kLeft), idle(4)})) {
        return false;
    }
    for (int press = 0; press < kPagingPresses; ++press) {
        if (!walk.run({tap(PadButton::kDecide)})) return false;
        for (int frame = 0; frame < kPagingFrames; ++frame) {
            if (choosing() && !seen.choicesShown) {
                seen.choicesShown = true;
                seen.cursorWhenShown = choiceUnderCursor();
                EXPECT_EQ(choiceText(0), demofield::kBellNo) << "no is not the first choice";
                EXPECT_GT(labelY(demofield::kBellNo), labelY(demofield::kBellYes)) << "no is not drawn above yes";
            }
            seen.noTaken = seen.noTaken || apptest::cottageWindowShows(demofield::kBellNotYet);
            seen.rang = seen.rang || bellRang();
            if (!walk.run({idle(1)})) return false;
        }
    }
    return true;
}

class DemoBellQuestionGLTest : public testing::TestWithParam<bool> {};

TEST_P(DemoBellQuestionGLTest, AStrayDecideNeverRingsTheBellAndYesStillDoes) {
    const bool classic = GetParam();
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCinderFord(walk, kBellSceneLimit)) << walk.failure();
        gameWork->optionData.classicUi = classic ? 1 : 0;

        Paging seen;
        ASSERT_TRUE(talkAndPageOn(walk, seen)) << walk.failure();
        EXPECT_TRUE(seen.choicesShown) << "the question's choices never showed";
        EXPECT_FALSE(seen.rang) << "a decide pressed to read on rang the bell";
        EXPECT_FALSE(endingStarted()) << "a decide pressed to read on ended the game";
        EXPECT_EQ(currentSceneId, kSceneField);
        if (classic) {
            // The cursor starts on the first choice: no.
            EXPECT_EQ(seen.cursorWhenShown, demofield::kBellNo);
            EXPECT_TRUE(seen.noTaken) << "the presses on the choices did not answer no";
        } else {
            // Nothing is highlighted, so decide picks nothing; the first
            // move (down, as much as up) lands on no.
            EXPECT_EQ(seen.cursorWhenShown, "");
            EXPECT_FALSE(seen.noTaken);
            ASSERT_TRUE(choosing()) << "the question did not wait for a choice";
            EXPECT_EQ(choiceUnderCursor(), "");
            ASSERT_TRUE(walk.run({idle(kChoiceFrames), tap(PadButton::kDown)})) << walk.failure();
            EXPECT_EQ(choiceUnderCursor(), demofield::kBellNo);
            ASSERT_TRUE(walk.run({tap(PadButton::kDecide)})) << walk.failure();
            ASSERT_TRUE(apptest::awaitMessageDrawn(walk, demofield::kBellNotYet)) << walk.failure();
        }
        ASSERT_TRUE(apptest::decideUntilClosed(walk)) << walk.failure();
        EXPECT_FALSE(bellRang());

        // Asked again and answered at a player's pace: down to yes rings it.
        ASSERT_TRUE(apptest::askBellKeeper(walk)) << walk.failure();
        ASSERT_TRUE(walk.run({idle(kChoiceFrames), tap(PadButton::kUp), tap(PadButton::kDown)})) << walk.failure();
        EXPECT_EQ(choiceUnderCursor(), demofield::kBellYes);
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide)})) << walk.failure();
        EXPECT_TRUE(apptest::idleUntil(walk, bellRang, kChoiceFrames)) << "yes did not ring the bell";
    });
}

INSTANTIATE_TEST_SUITE_P(BothLooks, DemoBellQuestionGLTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Classic" : "Standard");
                         });

}  // namespace demobellquestion
