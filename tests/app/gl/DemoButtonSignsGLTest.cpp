// The signs of the buttons on the demo's menu pages follow the hand the
// player plays with: walked with the keyboard, the settings page's pager
// arrows and its Return button name the bound keys; once a pad's button is
// pressed they show the pad's glyphs, and a key brings the keys back.
#include <SDL.h>
#include <SDL_gamecontroller.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "core/state/GameWork.h"
#include "engine/2d/Sprite.h"
#include "engine/label/Label.h"
#include "menu/pages/TopPageCommands.h"
#include "platform/input/Joysticks.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoMenuSteps.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneLabels.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/platform/FakeJoystickSource.h"
#include "ui/input/PadButton.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/InputGlyph.h"
#include "ui/widgets/UiHelpers.h"

namespace {

constexpr int kSignsWalkLimit = 900;
// Frames for the settings page to slide in and its help line to start.
constexpr int kSignsSettle = 60;
// The pad's id as its system reports it.
constexpr int32_t kSignsPadId = 3;
// Frames a pad button is held, and let go, as a quick press.
constexpr int kSignsPressFrames = 2;
// The key events of the Return button's glyph and the pager's L and R.
constexpr int kReturnGlyphEvent = 6;
constexpr int kPagerLeftEvent = 7;
constexpr int kPagerRightEvent = 8;

// What a sign in sight shows: the name on a key cap, or "pad" for the
// pad's glyph.
std::string signShown(const cocos2d::Node* sign) {
    if (dynamic_cast<const cocos2d::Sprite*>(sign) != nullptr) return "pad";
    for (const cocos2d::Node* child : sign->getChildren()) {
        if (auto* label = dynamic_cast<const cocos2d::Label*>(child)) return "key " + label->getString();
    }
    return "blank";
}

// The signs in sight, by the glyph's key event: the pager's arrows and the
// Return button of the status bar.
std::vector<std::pair<int, std::string>> signsInSight() {
    std::vector<std::pair<int, std::string>> signs;
    apptest::forEachNodeInDrawOrder(cocos2d::Director::getInstance()->getRunningScene(), [&](cocos2d::Node* node) {
        if (!apptest::shownOnScreen(node)) return;
        if (auto* glyph = dynamic_cast<InputGlyph*>(node)) {
            if (glyph->sign() != nullptr) signs.emplace_back(glyph->getTag(), signShown(glyph->sign()));
        } else if (auto* bar = dynamic_cast<nsMenu::StatusBar*>(node)) {
            if (bar->returnButton == nullptr || !apptest::shownOnScreen(bar->returnButton)) return;
            if (cocos2d::Node* sign = bar->returnButton->getChildByTag(kReturnGlyphEvent)) {
                signs.emplace_back(kReturnGlyphEvent, signShown(sign));
            }
        }
    });
    std::sort(signs.begin(), signs.end());
    return signs;
}

class DemoButtonSignsGLTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(launch.prepare(&error)) << error;
        app = std::make_unique<AppDelegate>();
        ASSERT_TRUE(app->applicationDidFinishLaunching()) << "no display: run under xvfb-run";
        walk = std::make_unique<apptest::PadWalk>(*app);
        ASSERT_TRUE(apptest::walkSavedGameToCottage(*walk, kSignsWalkLimit)) << walk->failure();
        ASSERT_NE(gameWork, nullptr);
    }
    void TearDown() override {
        // The pad unplugged: the game lets its controller go.
        if (!pad.order.empty() && walk != nullptr) {
            pad.unplug(kSignsPadId);
            EXPECT_TRUE(walk->run({apptest::idle(kSignsPressFrames)})) << walk->failure();
        }
        platform::joystick::setSource(nullptr);
        walk.reset();
        if (app != nullptr) {
            app->applicationWillTerminate();
            shutdownGame();
            app.reset();
        }
        apptest::DemoLaunch::finish();
    }

    // A pad with a game-controller mapping plugged in, its D-pad's down
    // pressed and let go: the player's hand is now on the pad.
    void pressOnThePad() {
        platformtest::PadState state;
        state.mapped = true;
        state.axisCount = SDL_CONTROLLER_AXIS_MAX;
        state.buttonCount = SDL_CONTROLLER_BUTTON_MAX;
        if (pad.order.empty()) pad.plug(kSignsPadId, state);
        platform::joystick::setSource(&pad);
        pad.states[kSignsPadId].buttons[SDL_CONTROLLER_BUTTON_DPAD_DOWN] = 1;
        ASSERT_TRUE(walk->run({apptest::idle(kSignsPressFrames)})) << walk->failure();
        pad.states[kSignsPadId].buttons[SDL_CONTROLLER_BUTTON_DPAD_DOWN] = 0;
        ASSERT_TRUE(walk->run({apptest::idle(kSignsPressFrames)})) << walk->failure();
    }

    apptest::DemoLaunch launch;
    std::unique_ptr<AppDelegate> app;
    std::unique_ptr<apptest::PadWalk> walk;
    platformtest::FakeSource pad;
};

TEST_F(DemoButtonSignsGLTest, TheSignsFollowTheKeyboardAndThePad) {
    gameWork->optionData.classicUi = 0;
    ASSERT_TRUE(apptest::openGameMenu(*walk)) << walk->failure();
    ASSERT_TRUE(apptest::openTopCommand(*walk, nsMenu::kCommandSettings, kSignsSettle)) << walk->failure();

    // Walked with the default keys: Return is C, the pager's L and R are G
    // and H.
    const std::vector<std::pair<int, std::string>> keys = {
        {kReturnGlyphEvent, "key C"}, {kPagerLeftEvent, "key G"}, {kPagerRightEvent, "key H"}};
    apptest::sceneShot("signs-keyboard", "LAYOUT_GL_DUMP");
    EXPECT_EQ(signsInSight(), keys);

    pressOnThePad();
    apptest::sceneShot("signs-pad", "LAYOUT_GL_DUMP");
    const std::vector<std::pair<int, std::string>> glyphs = {
        {kReturnGlyphEvent, "pad"}, {kPagerLeftEvent, "pad"}, {kPagerRightEvent, "pad"}};
    EXPECT_EQ(signsInSight(), glyphs);

    // A key again (Up, back where the pad moved from).
    ASSERT_TRUE(walk->run({apptest::tap(PadButton::kUp)})) << walk->failure();
    EXPECT_EQ(signsInSight(), keys);
}

}  // namespace
