// The demo's race frame by frame, as a player rows it from the start past
// the line until the picture fades: every frame the race draws is read
// back (the race's own picture, cut to what the window shows of it) and
// compared with the one before. A boat the race draws is found in the
// picture, anywhere on the water (within the one box of the two when they
// overlap side by side), unless it lies behind the other boat or has slid
// down out of the picture's bottom (as the ferryman does when he drops
// back after the player's finish); each boat's hull keeps its size
// within a small factor and its place within a fraction of its width from
// one frame to the next, and never steps back and forth between two
// depths (the nearer boat, drawn over the other, is followed side by side
// too), floats on the water and lies inside the picture (a boat whose oars
// reach the picture's edge is not afloat). The finish strip comes past the
// boats once. The course map shows a marker in every frame of the race, none
// goes back to the start post once on its way, and none shows after the
// finish; the player's stands at the lamps as he crosses the line. Rowed
// two ways, each watched through the finish and on until the picture
// fades: with no key at all (the ferryman leads, rows into the player's
// lane and they bump on to the line, which he crosses first), and steering
// left for a while, then right, drawing the view fully back, with three
// pulls spread over the race (one early, two late), each after steering
// clear of the ferryman's boat: every pull speeds the boat on, and the
// player crosses the line clearly first, the ferryman following close
// behind and below him in the picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

#include "app/AppDelegate.h"
#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventRaceAddresses.h"
#include "event/engine/SpecialEventScene.h"
#include "event/scenes/race/SceneSpecialRace.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/DemoWalkFordRoute.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/RaceFrameWatch.h"
#include "tests/app/gl/RaceSteering.h"
#include "ui/input/PadButton.h"

namespace {

using apptest::idle;
using apptest::kRfFerrymanWon;
using apptest::kRfPlayerWon;
using apptest::RaceFrameWatch;

constexpr int kRfWalkLimit = 900;
// The boats wait on the line while the picture fades in.
constexpr int kRfFadeInFrames = 122;
// Frames a race runs at most (the line is some 25 seconds away), and from
// the finish to the fade at most.
constexpr int kRfRaceLimit = 2400;
constexpr int kRfAfterFinishLimit = 400;
// Frames in which both boats are seen apart (not one in front of the
// other), and so compared, at least.
constexpr int kRfApartFrames = 30;
// Walks to the ferryman, hears him out and waits until the race's picture
// has faded in; the host, or null.
SpecialEventScene* openRace(apptest::PadWalk& walk) {
    if (!apptest::walkSavedGameToCinderFord(walk, apptest::kRoadSceneLimit) || !apptest::talkToFerryman(walk) ||
        !walk.run({apptest::tapUntilScene(PadButton::kDecide, kSceneSpecialEvent, kRfWalkLimit), idle(kRfFadeInFrames)})) {
        return nullptr;
    }
    return apptest::runningLayer<SpecialEventScene>();
}

bool raceDecided() { return memoryImage->read16(raceaddr::kWinner) != 0; }

// The race's picture at full light (the fade-out after the finish dims it).
bool fullLight() { return memoryImage->read8(specialevent::kBrightnessByte) >= specialevent::kBrightnessFull; }

// Watches the frames after the finish until the picture starts to fade.
::testing::AssertionResult watchPastTheLine(apptest::PadWalk& walk, RaceFrameWatch& watch) {
    for (int frame = 0; frame < kRfAfterFinishLimit && fullLight(); ++frame) {
        if (!walk.playWatching(0, 1, [&] { return watch.look(); })) {
            return ::testing::AssertionFailure() << "past the line: " << watch.failure() << " " << walk.failure();
        }
    }
    if (fullLight()) return ::testing::AssertionFailure() << "the picture does not fade after the finish";
    return ::testing::AssertionSuccess();
}

// The chequer's runs of frames: the start line's, then the finish strip's
// once.
constexpr int kRfChequerRuns = 2;

TEST(DemoRaceFramesGLTest, RowedWithNoKeyTheBoatsStayAfloatInViewAndMoveSmoothly) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        SpecialEventScene* host = openRace(walk);
        ASSERT_NE(host, nullptr) << walk.failure();
        auto* race = dynamic_cast<SceneSpecialRace*>(host->event.get());
        ASSERT_NE(race, nullptr);
        RaceFrameWatch watch(host, race);
        for (int frame = 0; frame < kRfRaceLimit && !raceDecided(); ++frame) {
            ASSERT_TRUE(walk.playWatching(0, 1, [&] { return watch.look(); })) << watch.failure() << " " << walk.failure();
        }
        EXPECT_EQ(memoryImage->read16(raceaddr::kWinner), kRfFerrymanWon) << "rowing alone loses";
        ASSERT_TRUE(watchPastTheLine(walk, watch));
        EXPECT_EQ(watch.chequerRuns(), kRfChequerRuns) << "the start line, then the finish strip once";
        EXPECT_GE(watch.framesCompared(), kRfApartFrames) << "the two boats were hardly ever seen apart";
    });
}

// The steered race: a pull at each of these distances to the lamps (as the
// display shows them), each after steering clear of the ferryman's boat
// for a moment. The pulls are more than a pull's time apart (128 steps),
// and the last comes late enough that the ferryman cannot catch up again.
constexpr int kRfPullAt[] = {850, 180, 50};
constexpr int kRfClearFrames = 24;
constexpr int kRfPullFrames = 6;
// Steering at a player's pace: left for two and a half seconds, then right
// for three.
constexpr int kRfLeftFrames = 150;
constexpr int kRfRightFrames = 180;
// Then the view drawn fully back (its key held for a second and a third,
// across the keys' range), as it stays to the line and past it.
constexpr int kRfDrawBackFrames = 80;
// What a pull does: over as many frames from its start as the steering
// before it took, the boat covers at least this much more of the course
// than it did while steering (in course units: a pull adds about 1,700,
// some 3 of the display's distance units; rowing alone covers about 10,000
// in that time).
constexpr uint32_t kRfPullGain = 1000;
// From the pull that puts the player ahead to the line and past it, the
// ferryman's boat follows below his: in at least this many frames it is
// followed from one frame to the next.
constexpr int kRfFollowedBehind = 60;
// A clear win: the player's boat is more than two boat lengths (the
// contact length, 448 units along the course) ahead at the line.
constexpr int32_t kRfClearLead = 2 * 448;

uint32_t playerDistance() {
    return raceaddr::joinWords(memoryImage->read16(raceaddr::kPlayer.distance),
                               memoryImage->read16(raceaddr::kPlayer.distance + 2));
}

int32_t playerLead() {
    const uint32_t rival = raceaddr::joinWords(memoryImage->read16(raceaddr::kRival.distance),
                                               memoryImage->read16(raceaddr::kRival.distance + 2));
    return static_cast<int32_t>(playerDistance() - rival);
}

TEST(DemoRaceFramesGLTest, SteeredClearWithThreePullsThePlayerWinsClearlyAndTheBoatsStayAfloatInView) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        SpecialEventScene* host = openRace(walk);
        ASSERT_NE(host, nullptr) << walk.failure();
        auto* race = dynamic_cast<SceneSpecialRace*>(host->event.get());
        ASSERT_NE(race, nullptr);
        RaceFrameWatch watch(host, race);
        // The player's lead as the race is decided (the first frame with a
        // winner).
        int32_t leadAtTheLine = 0;
        bool decided = false;
        const auto look = [&] {
            if (!decided && raceDecided()) leadAtTheLine = playerLead();
            decided = raceDecided();
            return watch.look();
        };
        ASSERT_TRUE(walk.playWatching(PadButton::kLeft, kRfLeftFrames, look)) << watch.failure() << " " << walk.failure();
        ASSERT_TRUE(walk.playWatching(PadButton::kRight, kRfRightFrames, look)) << watch.failure() << " " << walk.failure();
        ASSERT_TRUE(walk.playWatching(PadButton::kR, kRfDrawBackFrames, look)) << watch.failure() << " " << walk.failure();
        size_t pulls = 0;
        for (int frame = 0; frame < kRfRaceLimit && !raceDecided(); ++frame) {
            if (pulls < std::size(kRfPullAt) && race->shownDistance <= kRfPullAt[pulls]) {
                const uint32_t away = apptest::raceAwayFromFerryman();
                const uint32_t atSteer = playerDistance();
                ASSERT_TRUE(walk.playWatching(away, kRfClearFrames, look)) << watch.failure() << " " << walk.failure();
                const uint32_t atPull = playerDistance();
                ASSERT_TRUE(walk.playWatching(away | PadButton::kCancel, kRfPullFrames, look))
                    << watch.failure() << " " << walk.failure();
                ASSERT_TRUE(walk.playWatching(0, kRfClearFrames - kRfPullFrames, look))
                    << watch.failure() << " " << walk.failure();
                EXPECT_GE(playerDistance() - atPull, atPull - atSteer + kRfPullGain)
                    << "the pull at " << kRfPullAt[pulls] << " did not speed the boat";
                ++pulls;
                continue;
            }
            ASSERT_TRUE(walk.playWatching(0, 1, look)) << watch.failure() << " " << walk.failure();
        }
        EXPECT_EQ(memoryImage->read16(raceaddr::kBoostsLeft), 0u) << "every pull was spent";
        ASSERT_TRUE(raceDecided()) << "the race did not end";
        EXPECT_EQ(memoryImage->read16(raceaddr::kWinner), kRfPlayerWon) << "steering clear and pulling wins";
        EXPECT_GT(leadAtTheLine, kRfClearLead) << "the player's boat crossed the line only just ahead";
        ASSERT_TRUE(watchPastTheLine(walk, watch));
        EXPECT_EQ(watch.chequerRuns(), kRfChequerRuns) << "the start line, then the finish strip once";
        EXPECT_GE(watch.framesCompared(), kRfApartFrames) << "the two boats were hardly ever seen apart";
        EXPECT_GE(watch.ferrymanFollowedBehind(), kRfFollowedBehind)
            << "the ferryman's boat was hardly ever followed behind the leading player";
    });
}

}  // namespace
