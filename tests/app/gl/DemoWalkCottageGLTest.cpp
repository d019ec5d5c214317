// The third stop of the demo game (tools/demodata/README.md), Wick Cottage:
// Aunt Hesk, a tile north of where the leader starts, says her two lines
// and asks a question; the answer the player picks changes what she says
// next, and she can be asked again.
#include <gtest/gtest.h>

#include <string>

#include "app/AppDelegate.h"
#include "core/state/GameWork.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "field/FieldScene.h"
#include "field/context/FieldContext.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneShot.h"
#include "tools/demodata/field/DemoCottage.h"
#include "ui/input/PadButton.h"
#include "ui/message/MsgWindow.h"

namespace {

using apptest::idle;
using apptest::tap;

constexpr int kCottageWalkLimit = 900;
constexpr int kDecideTries = 30;
constexpr int kChoiceFrames = 240;  // the question reveals at 30 characters a second
constexpr int kKeeperOperand = 2 * 3;

FieldContext* cottageField() {
    auto* scene = apptest::runningLayer<FieldScene>();
    return scene != nullptr ? scene->fieldContext.get() : nullptr;
}

bool windowShows(const MsgWindow& window, const std::string& text) {
    for (const std::string& line : window.lines) {
        if (line == text) return true;
    }
    return false;
}

// Taps decide (which shows a revealing line whole, then closes it) until
// the field's message request names `line` and the window holds its text;
// false when it does not come.
bool decideToLine(apptest::PadWalk& walk, FieldContext& field, int line, const std::string& text) {
    for (int tries = 0; tries < kDecideTries; ++tries) {
        if (gameWork->playData.msgRequestState != 0 && gameWork->playData.msgRequestLine == line &&
            field.msgWindow != nullptr && windowShows(*field.msgWindow, text)) {
            return true;
        }
        if (!walk.run({tap(PadButton::kDecide), idle(4)})) return false;
    }
    return false;
}

TEST(DemoWalkCottageGLTest, AuntHesksAnswerDependsOnTheChoice) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCottage(walk, kCottageWalkLimit)) << walk.failure();
        FieldContext* field = cottageField();
        ASSERT_NE(field, nullptr);

        // Down once from no choice picks the first (yes), twice the second.
        struct Answer {
            const char* what;
            int downs;
            int line;
            const char* says;
        };
        const Answer answers[] = {
            {"no", 2, demofield::kKeeperNoLine, demofield::kKeeperSighs},
            {"yes", 1, demofield::kKeeperYesLine, demofield::kKeeperThanks},
        };
        for (const Answer& a : answers) {
            SCOPED_TRACE(a.what);
            ASSERT_TRUE(walk.run({tap(PadButton::kUp), idle(4)})) << walk.failure();
            ASSERT_TRUE(decideToLine(walk, *field, demofield::kKeeperLine, demofield::kKeeperSays));
            EXPECT_EQ(gameWork->playData.msgRequestSpeaker, kKeeperOperand);
            ASSERT_TRUE(decideToLine(walk, *field, demofield::kKeeperSecondLine, demofield::kKeeperSaysNext));
            ASSERT_TRUE(decideToLine(walk, *field, demofield::kKeeperQuestionLine, demofield::kKeeperAsks));
            // The choices come once the question is shown in full.
            for (int frame = 0; frame < kChoiceFrames && field->msgWindow->revealState != kMsgChoosing; ++frame) {
                ASSERT_TRUE(walk.run({idle(1)})) << walk.failure();
            }
            ASSERT_EQ(field->msgWindow->revealState, kMsgChoosing);
            EXPECT_TRUE(windowShows(*field->msgWindow, demofield::kKeeperYes));
            EXPECT_TRUE(windowShows(*field->msgWindow, demofield::kKeeperNo));
            apptest::sceneShot("cottage-question", "MERIDIAN_SHOTS");
            for (int i = 0; i < a.downs; ++i) ASSERT_TRUE(walk.run({tap(PadButton::kDown)})) << walk.failure();
            ASSERT_TRUE(walk.run({tap(PadButton::kDecide)})) << walk.failure();
            ASSERT_TRUE(decideToLine(walk, *field, a.line, a.says));
            for (int tries = 0; tries < kDecideTries && gameWork->playData.msgRequestState != 0; ++tries) {
                ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(4)})) << walk.failure();
            }
            ASSERT_TRUE(walk.run({idle(20)})) << walk.failure();
            EXPECT_EQ(gameWork->playData.msgRequestState, 0);
            EXPECT_EQ(field->msgWindow->opened, 0);
        }
    });
}

}  // namespace
