// The race on the demo data: from a game saved in Cinder Ford
// (DemoSavedStart.h), where the ferryman, talked to, opens the race
// (special event 0). The pad steers with R and boosts with Cancel through
// their keys; the ground sampled from the demo course shows below the
// horizon; once the player is past the line (the test moves the player near
// it rather than racing the whole course) the end wait's list ends the event
// and the game goes back to the ford.
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/renderer/Image.h"
#include "event/engine/SpecialEventScene.h"
#include "event/scenes/race/SceneSpecialRace.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/DemoWalkFordRoute.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneShot.h"
#include "ui/input/PadButton.h"

namespace {

using apptest::hold;
using apptest::idle;
using apptest::waitForScene;

constexpr int kRaceWalkLimit = 900;
constexpr uint32_t kRaceEventWord = 0x2E384;
constexpr uint32_t kRaceBoostsLeft = 0x2E09A;
constexpr uint32_t kRacePlayerDistanceHigh = 0x2E053;
constexpr uint32_t kRaceFinishHigh = 8;
constexpr int kRaceStartBoostFrames = 150;

TEST(DemoRaceGLTest, RaceRunsWithThePadShowsTheGroundAndEndsOnTheField) {
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    {
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching()) << "no display: run under xvfb-run";
        apptest::PadWalk walk(app);
        ASSERT_TRUE(apptest::walkSavedGameToCinderFord(walk, apptest::kRoadSceneLimit)) << walk.failure();
        ASSERT_TRUE(apptest::talkToFerryman(walk)) << walk.failure();
        ASSERT_TRUE(walk.run({waitForScene(kSceneSpecialEvent, kRaceWalkLimit), idle(60)})) << walk.failure();
        EXPECT_EQ(memoryImage->read8(kRaceEventWord), demoford::kRaceKind);
        auto* host = apptest::runningLayer<SpecialEventScene>();
        ASSERT_NE(host, nullptr);
        auto* race = dynamic_cast<SceneSpecialRace*>(host->event.get());
        ASSERT_NE(race, nullptr);
        EXPECT_FALSE(race->course.empty()) << "the demo course is loaded";

        // The start's boost time runs out (128 steps); then boost and steer
        // right for a while.
        ASSERT_TRUE(walk.run({idle(kRaceStartBoostFrames), hold(PadButton::kCancel, 4), hold(PadButton::kR, 60)}))
            << walk.failure();
        EXPECT_EQ(memoryImage->read16(kRaceBoostsLeft), 2u) << "the boost key spends a boost";
        EXPECT_GT(memoryImage->read16(kRacePlayerDistanceHigh) * 0x10000u + memoryImage->read16(0x2E051), 0u);

        // The ground below the horizon shows the course (no course pixel is black).
        cocos2d::Image* shot = apptest::sceneShot("race", "MERIDIAN_SHOT_DIR");
        ASSERT_NE(shot, nullptr);
        const int w = shot->getWidth();
        const int h = shot->getHeight();
        const unsigned char* px = shot->getData() + (static_cast<size_t>(h - h / 8) * w + w / 2) * 4;
        EXPECT_GT(px[0] + px[1] + px[2], 60) << "ground at the bottom middle";

        // Near the line; the race finishes and the end wait returns to the field.
        memoryImage->write16(kRacePlayerDistanceHigh, kRaceFinishHigh - 1);
        ASSERT_TRUE(walk.run({waitForScene(kSceneField, 4000)})) << walk.failure();
        EXPECT_EQ(memoryImage->read8(0x2E380), 1u) << "the player won";
        EXPECT_EQ(gameWork->playData.mapId, demoford::kFordMap);

        app.applicationWillTerminate();
        shutdownGame();
    }
    apptest::DemoLaunch::finish();
}

}  // namespace
