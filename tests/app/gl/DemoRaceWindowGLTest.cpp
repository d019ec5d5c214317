// The demo's race in windows of the program's wide shapes, 16:9 and 21:9,
// read from the window's own picture: at the start's close view and with
// the view drawn fully back (H held), every line of the ground shows one
// river, land continuing on either side of it, and beyond that only more
// land or the dark of the haze under the horizon; never the river again
// beside the river.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/AppDelegate.h"
#include "core/map/Work2E800.h"
#include "core/runtime/MemoryImage.h"
#include "engine/renderer/Image.h"
#include "event/engine/SpecialEventScene.h"
#include "event/scenes/race/SceneSpecialRace.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/DemoWalkFordRoute.h"
#include "tests/app/gl/FieldMapPixels.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/RacePicture.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/app/gl/WindowShapes.h"
#include "ui/input/PadButton.h"

namespace {

using apptest::hold;
using apptest::idle;

constexpr int kRwWalkLimit = 900;
// The boats wait on the line while the picture fades in (two seconds).
constexpr int kRwFadeInFrames = 122;
// H draws the view back a step every other frame, 32 steps from the start's
// view to the farthest, where the tilt word stands at 0x7F.
constexpr int kRwDrawBackFrames = 70;
constexpr uint32_t kRwFarthestTilt = 0x7F;
// The race's picture: 192 console lines. The course map, its lamps and start
// post, and the boost display stand in its lowest lines, from line 160 down;
// the lines above show only the ground.
constexpr int kRwLines = 192;
constexpr int kRwFirstDisplayLine = 160;
// Grass and reeds: green ahead of red and blue by this much, lit or in the
// haze's lighter part (where water is still told from it as water).
constexpr int kRwGreenLead = 20;
// Lines of the ground that show water, at least, in each view (the rest lie
// dark in the haze under the horizon).
constexpr int kRwLinesWithWater = 40;

bool isLand(const unsigned char* p) { return p[1] > p[0] + kRwGreenLead && p[1] > p[2] + kRwGreenLead; }

// The window's row at the middle of the race's console line.
int windowRow(const SpecialEventScene& host, cocos2d::Image* window, int line) {
    const apptest::PicturePlacement at = apptest::windowPicture();
    const float y = host.container->convertToWorldSpace(cocos2d::Vec2(0.0f, kRwLines - line - 0.5f)).y;
    return window->getHeight() - 1 - static_cast<int>(y * at.scale + at.origin.y);
}

// Every ground line with water in sight shows it in one run between land on
// both sides: no land between its first and last water pixel (that would be
// a second river beside the first) and land beyond each end.
::testing::AssertionResult oneRiverOnEveryLine(const SpecialEventScene& host, const SceneSpecialRace& race,
                                               cocos2d::Image* window) {
    if (window == nullptr) return ::testing::AssertionFailure() << "the window cannot be read";
    const int w = window->getWidth();
    int withWater = 0;
    for (int line = std::max(race.horizonLine, 0); line < kRwFirstDisplayLine; ++line) {
        const int row = windowRow(host, window, line);
        if (row < 0 || row >= window->getHeight()) continue;
        int firstWater = -1, lastWater = -1;
        for (int x = 0; x < w; ++x) {
            if (!apptest::raceIsWater(apptest::racePixel(window, x, row))) continue;
            if (firstWater < 0) firstWater = x;
            lastWater = x;
        }
        if (firstWater < 0) continue;
        ++withWater;
        int landBefore = 0, landAfter = 0;
        for (int x = 0; x < w; ++x) {
            if (!isLand(apptest::racePixel(window, x, row))) continue;
            if (x > firstWater && x < lastWater) {
                return ::testing::AssertionFailure()
                       << "line " << line << " (window row " << row << "): land at x " << x << " between water at x "
                       << firstWater << " and x " << lastWater << ": a river beside the river";
            }
            (x < firstWater ? landBefore : landAfter) += 1;
        }
        if (landBefore == 0 || landAfter == 0) {
            return ::testing::AssertionFailure() << "line " << line << " (window row " << row << "): water from x "
                                                 << firstWater << " to x " << lastWater << " of " << w
                                                 << " with no land on " << (landBefore == 0 ? "its left" : "its right");
        }
    }
    if (withWater < kRwLinesWithWater) {
        return ::testing::AssertionFailure() << "only " << withWater << " lines of the ground show water";
    }
    return ::testing::AssertionSuccess();
}

class DemoRaceWindowGLTest : public ::testing::TestWithParam<apptest::WindowShape> {};

TEST_P(DemoRaceWindowGLTest, TheGroundShowsOneRiverWithLandBesideItCloseAndDrawnBack) {
    const apptest::WindowShape& shape = GetParam();
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    apptest::chooseWindow(shape);
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::windowIs(shape));
        ASSERT_TRUE(apptest::walkSavedGameToCinderFord(walk, apptest::kRoadSceneLimit)) << walk.failure();
        ASSERT_TRUE(apptest::talkToFerryman(walk)) << walk.failure();
        ASSERT_TRUE(walk.run({apptest::tapUntilScene(PadButton::kDecide, kSceneSpecialEvent, kRwWalkLimit),
                              idle(kRwFadeInFrames)}))
            << walk.failure();
        auto* host = apptest::runningLayer<SpecialEventScene>();
        ASSERT_NE(host, nullptr);
        auto* race = dynamic_cast<SceneSpecialRace*>(host->event.get());
        ASSERT_NE(race, nullptr);
        const std::string shot = std::string("race-window-") + shape.name;

        EXPECT_TRUE(oneRiverOnEveryLine(*host, *race, apptest::readWindowShot(shot + "-close"))) << "the start's close view";

        ASSERT_TRUE(walk.run({hold(PadButton::kR, kRwDrawBackFrames)})) << walk.failure();
        ASSERT_EQ(memoryImage->read16(raceaddr::kZoom), kRwFarthestTilt) << "the view is not drawn fully back";
        EXPECT_TRUE(oneRiverOnEveryLine(*host, *race, apptest::readWindowShot(shot + "-drawn-back"))) << "the view drawn back";
    });
    apptest::DemoLaunch::finish();
}

INSTANTIATE_TEST_SUITE_P(Shapes, DemoRaceWindowGLTest, ::testing::ValuesIn(apptest::kWideWindows),
                         apptest::windowShapeName);

}  // namespace
