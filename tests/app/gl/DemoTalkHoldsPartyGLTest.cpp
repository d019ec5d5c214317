// Every talk of the demo (Aunt Hesk, the chest, Dov's word on joining, the
// bell's keeper and the ferryman) holds the party still while its windows
// show: a player who keeps a move key down through each window sees Pell
// stay where he stood, with the window's text drawn, and once the talk has
// ended the same key walks him again (the ferryman's talk ends in his race,
// which starts with Pell where he stood).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "app/AppDelegate.h"
#include "core/state/GameWork.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoCottageRoute.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/DemoWalkFordRoute.h"
#include "tests/app/gl/FieldMapPixels.h"
#include "tests/app/gl/FieldMessageSteps.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneLabels.h"
#include "tools/demodata/field/DemoCottage.h"
#include "tools/demodata/field/DemoFieldLines.h"
#include "tools/demodata/field/DemoFord.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "ui/input/PadButton.h"

namespace {

using apptest::hold;
using apptest::idle;
using apptest::tap;

constexpr int kTalkSceneLimit = 900;
// How long a player keeps the key down against a window: a second and a
// half, long enough to cross a tile several times over.
constexpr int kHeldFrames = 90;
// After the talk: the key held a moment walks Pell at least a few pixels.
constexpr int kWalkFrames = 30;
constexpr int kWalkedPixels = 4;
// Frames for the field to leave for the race once the last line is closed.
constexpr int kRaceStartLimit = 600;
// The ferryman's steering line as the window shows it to a keyboard player:
// its button tags name the default keys.
constexpr const char* kSteeringWithKeys = "[A] and [D] steer the boat.\\[C] pulls hard: three bursts a race.";

// `text` (each of its lines) is drawn in the window; `held` kept down for a
// second and a half leaves Pell where he stood and the window up, its text
// still drawn.
void holdAgainstWindow(apptest::PadWalk& walk, const std::string& text, uint32_t held) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(apptest::awaitMessageDrawn(walk, text)) << "the window does not show it";
    const std::pair<int, int> before = apptest::fieldLeaderAt();
    ASSERT_NE(before.first, -1) << "no leader";
    ASSERT_TRUE(walk.run({hold(held, kHeldFrames)})) << walk.failure();
    EXPECT_EQ(apptest::fieldLeaderAt(), before) << "Pell walked off while the window showed";
    EXPECT_NE(gameWork->playData.msgRequestState, 0) << "the window closed under the held key";
    EXPECT_TRUE(apptest::sceneShowsText(apptest::firstWindowLine(text))) << "the window's text is no longer drawn";
}

// The talk is over: `key` held a moment walks Pell again.
void expectPellWalksAfterTheTalk(apptest::PadWalk& walk, uint32_t key) {
    ASSERT_TRUE(apptest::idleUntil(walk, [] { return gameWork->playData.msgRequestState == 0; }, kHeldFrames))
        << "the talk did not end";
    ASSERT_TRUE(walk.run({idle(4)})) << walk.failure();
    const std::pair<int, int> before = apptest::fieldLeaderAt();
    ASSERT_TRUE(walk.run({hold(key, kWalkFrames), idle(4)})) << walk.failure();
    const std::pair<int, int> after = apptest::fieldLeaderAt();
    const int moved = std::abs(after.first - before.first) + std::abs(after.second - before.second);
    EXPECT_GE(moved, kWalkedPixels * apptest::kMapUnitsPerPixel) << "the pad does not walk Pell after the talk";
}

// Aunt Hesk's first talk, from below her: her two lines, her lesson, the
// question (the key held aside, where it moves no choice), no, and what she
// says to it, each held against with the key away from her.
TEST(DemoTalkHoldsPartyCottageGLTest, HesksTalkHoldsPellUntilHerLastLineCloses) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCottage(walk, kTalkSceneLimit)) << walk.failure();
        ASSERT_TRUE(walk.run({tap(PadButton::kUp), idle(4), tap(PadButton::kDecide)})) << walk.failure();
        holdAgainstWindow(walk, demofield::kKeeperSays, PadButton::kDown);
        for (const char* line : {demofield::kKeeperSaysNext, demofield::kKeeperTeaches, demofield::kPellLearned}) {
            ASSERT_TRUE(apptest::decideToText(walk, apptest::firstWindowLine(line))) << line;
            holdAgainstWindow(walk, line, PadButton::kDown);
        }
        ASSERT_TRUE(apptest::decideToText(walk, demofield::kKeeperAsks) && apptest::awaitChoices(walk));
        holdAgainstWindow(walk, demofield::kKeeperAsks, PadButton::kLeft);
        ASSERT_TRUE(walk.run({tap(PadButton::kDown), tap(PadButton::kDown), tap(PadButton::kDecide)}));
        ASSERT_TRUE(apptest::decideToText(walk, demofield::kKeeperSighs)) << "no was not answered";
        holdAgainstWindow(walk, demofield::kKeeperSighs, PadButton::kDown);
        ASSERT_TRUE(apptest::decideUntilClosed(walk)) << walk.failure();
        expectPellWalksAfterTheTalk(walk, PadButton::kDown);
    });
}

// The chest opened (its tonic found) and opened again (empty).
TEST(DemoTalkHoldsPartyCottageGLTest, TheChestHoldsPellWhileItsLineShows) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCottage(walk, kTalkSceneLimit)) << walk.failure();
        ASSERT_TRUE(apptest::openCottageChest(walk)) << walk.failure();
        holdAgainstWindow(walk, demofield::kPellFoundTonic, PadButton::kDown);
        ASSERT_TRUE(apptest::decideUntilClosed(walk)) << walk.failure();
        expectPellWalksAfterTheTalk(walk, PadButton::kDown);
        ASSERT_TRUE(apptest::walkUpUntilBlocked(walk) && walk.run({idle(4), tap(PadButton::kDecide)}));
        holdAgainstWindow(walk, demofield::kChestEmpty, PadButton::kLeft);
        ASSERT_TRUE(apptest::decideUntilClosed(walk)) << walk.failure();
        expectPellWalksAfterTheTalk(walk, PadButton::kLeft);
    });
}

// Dov's word once the mite has fallen: the game saved just after the fight
// and loaded, so that the street's start-up lets him join and say so.
TEST(DemoTalkHoldsPartyRowGLTest, DovsWordOnJoiningHoldsPellUntilItCloses) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::writeSaveAfterOpening(
            demofield::kLanternRowMap, demofield::kRowArrivalX, demofield::kRowArrivalY, demofield::kFacingDown,
            [](PlayData& play) { play.vars[demofield::kMiteFoughtStoryByte] |= 1; }));
        ASSERT_TRUE(apptest::walkSavedGameToField(walk, kTalkSceneLimit)) << walk.failure();
        holdAgainstWindow(walk, demofield::kDovJoins, PadButton::kRight);
        ASSERT_TRUE(apptest::decideToText(walk, demofield::kDovJoined)) << walk.failure();
        holdAgainstWindow(walk, demofield::kDovJoined, PadButton::kRight);
        ASSERT_TRUE(apptest::decideUntilClosed(walk)) << walk.failure();
        expectPellWalksAfterTheTalk(walk, PadButton::kRight);
    });
}

// The bell's keeper asked and no answered: she says she waits.
TEST(DemoTalkHoldsPartyFordGLTest, TheKeepersQuestionAndNotYetHoldPellUntilTheyClose) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCinderFord(walk, kTalkSceneLimit)) << walk.failure();
        ASSERT_TRUE(apptest::askBellKeeper(walk)) << walk.failure();
        holdAgainstWindow(walk, demofield::kBellAsks, PadButton::kRight);
        ASSERT_TRUE(walk.run({tap(PadButton::kUp), tap(PadButton::kDecide)})) << walk.failure();
        ASSERT_TRUE(apptest::decideToText(walk, apptest::firstWindowLine(demofield::kBellNotYet)))
            << "no was not answered";
        holdAgainstWindow(walk, demofield::kBellNotYet, PadButton::kRight);
        ASSERT_TRUE(apptest::decideUntilClosed(walk)) << walk.failure();
        expectPellWalksAfterTheTalk(walk, PadButton::kRight);
    });
}

// The ferryman's two lines, and his race opened from where Pell stood with
// the key still down as the last line closes.
TEST(DemoTalkHoldsPartyFordGLTest, TheFerrymansTalkHoldsPellUntilHisRaceStarts) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCinderFord(walk, kTalkSceneLimit)) << walk.failure();
        ASSERT_TRUE(apptest::talkToFerryman(walk)) << walk.failure();
        holdAgainstWindow(walk, demofield::kRaceChallenge, PadButton::kLeft);
        ASSERT_TRUE(apptest::decideToText(walk, kSteeringWithKeys)) << walk.failure();
        holdAgainstWindow(walk, kSteeringWithKeys, PadButton::kLeft);
        // Decide pressed with the key still down, and the key kept down
        // until the race has taken the screen.
        const std::pair<int, int> stood = apptest::fieldLeaderAt();
        bool stayed = true;
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide | PadButton::kLeft)})) << walk.failure();
        ASSERT_TRUE(walk.holdUntil(
            PadButton::kLeft,
            [&] {
                if (currentSceneId != kSceneField || apptest::fieldLeader() == nullptr) return true;
                stayed = stayed && apptest::fieldLeaderAt() == stood;
                return false;
            },
            kRaceStartLimit))
            << "the race did not start";
        EXPECT_TRUE(stayed) << "Pell walked off before the race started";
        ASSERT_TRUE(walk.run({apptest::waitForScene(kSceneSpecialEvent, kRaceStartLimit)})) << walk.failure();
    });
}

}  // namespace
