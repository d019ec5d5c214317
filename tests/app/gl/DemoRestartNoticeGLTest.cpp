// The notice the title's settings show when a display setting changed
// ("The new window size is used from the next start. The game ends now."),
// in windows of each shape and the widest sizes: its shade dims the whole
// window alike, the margins beside the menus' area included.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/Types.h"
#include "engine/renderer/Image.h"
#include "menu/settings/MenuNodeConfigSteam.h"
#include "shell/ScreenSettings.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/app/gl/TitleSettingsSteps.h"
#include "tests/app/gl/WindowShapes.h"
#include "ui/input/PadButton.h"

namespace {

using apptest::idle;
using apptest::kSettingsWalkSettle;
using apptest::settingsShot;
using apptest::tap;

// The shade of the restart notice halves what it covers (black at 128 of
// 255): a window edge's mean level under it is kShadeShare of what it was,
// give or take kShadeSlack, and the two edges' shares differ by no more
// than kEdgesApart. An edge is the outer 1 / kEdgeShareDivisor of the
// window's width (of the visible area: a picture of the scene holds the
// whole design, of which a 4:3 window shows only a part): in a wide
// window, part of the margin beside the menus' 480-point area.
constexpr double kShadeShare = 0.5;
constexpr double kShadeSlack = 0.1;
constexpr double kEdgesApart = 0.05;
constexpr int kEdgeShareDivisor = 16;
// The title settings' first category: Display.
constexpr int kDisplayCategory = 0;

// The mean level (red + green + blue) of the left or the right edge of the
// window on a picture of the running scene.
double edgeLevel(cocos2d::Image* picture, bool right) {
    if (picture == nullptr) return 0.0;
    cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Vec2 origin = director->getVisibleOrigin();
    const cocos2d::Size visible = director->getVisibleSize();
    const float edge = visible.width / static_cast<float>(kEdgeShareDivisor);
    const cocos2d::Rect box(right ? origin.x + visible.width - edge : origin.x, origin.y, edge, visible.height);
    double sum = 0.0;
    size_t pixels = 0;
    apptest::visitShotPixels(picture, box, [&](int, int, int r, int g, int b) {
        sum += r + g + b;
        ++pixels;
    });
    return pixels > 0 ? sum / static_cast<double>(pixels) : 0.0;
}

class DemoRestartNoticeGLTest : public ::testing::TestWithParam<apptest::SettingsWindow> {};

// The notice that a changed display setting is used from the next start,
// in a window of each shape: its shade dims the whole window to half its
// level, both edges alike (in a wide window, the margins beside the menus).
TEST_P(DemoRestartNoticeGLTest, TheShadeDimsTheWholeWindowAlike) {
    const apptest::SettingsWindow& window = GetParam();
    apptest::inTitleSettings(window, [&](apptest::PadWalk& walk, nsMenu::MenuNodeConfigSteam& settings) {
        ASSERT_EQ(settings.shownCategory, kDisplayCategory);
        // On the display page Left turns the window borderless; cancel
        // goes back to the category list.
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(kSettingsWalkSettle), tap(PadButton::kLeft),
                              idle(kSettingsWalkSettle), tap(PadButton::kCancel), idle(kSettingsWalkSettle)}))
            << walk.failure();
        ASSERT_NE(getScreenMode(), kScreenWindow) << "the screen mode did not change";
        ASSERT_TRUE(settings.categoryListActive);
        const std::string shape = window.shape.name;
        cocos2d::Image* before = settingsShot((shape + "-before-notice").c_str());
        const double leftBefore = edgeLevel(before, false);
        const double rightBefore = edgeLevel(before, true);
        ASSERT_GT(leftBefore, 0.0);
        ASSERT_GT(rightBefore, 0.0);
        // Leaving the settings shows the notice over the screen.
        ASSERT_TRUE(walk.run({tap(PadButton::kCancel), idle(kSettingsWalkSettle)})) << walk.failure();
        ASSERT_TRUE(settings.categoryManager->stopped) << "no restart notice";
        cocos2d::Image* after = settingsShot((shape + "-restart-notice").c_str());
        const double left = edgeLevel(after, false) / leftBefore;
        const double right = edgeLevel(after, true) / rightBefore;
        EXPECT_NEAR(left, kShadeShare, kShadeSlack) << "the left edge is not dimmed";
        EXPECT_NEAR(right, kShadeShare, kShadeSlack) << "the right edge is not dimmed";
        EXPECT_NEAR(left, right, kEdgesApart) << "the edges are dimmed unlike";
    });
}

// And in the wide windows where a margin beside the menus is widest, each
// on a desktop with room for the window's frame (a window as large as its
// desktop opens smaller).
const apptest::SettingsWindow kWideSettingsWindows[] = {
    {apptest::kWindow21x9Large, cocos2d::Size(3440, 1440)},
    {apptest::kWindow21x9Largest, cocos2d::Size(3840, 1600)},
};

INSTANTIATE_TEST_SUITE_P(Windows, DemoRestartNoticeGLTest, ::testing::ValuesIn(apptest::kSettingsWindows),
                         apptest::settingsWindowName);
INSTANTIATE_TEST_SUITE_P(Sizes, DemoRestartNoticeGLTest, ::testing::ValuesIn(kWideSettingsWindows),
                         apptest::settingsWindowName);

}  // namespace
