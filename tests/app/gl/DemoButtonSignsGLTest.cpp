// The signs of the buttons on the demo's menu pages follow the hand the
// player plays with: walked with the keyboard, the settings page's pager
// arrows and its Return button name the bound keys; once a pad's button is
// pressed they show the pad's glyphs, and a key brings the keys back.
#include <SDL.h>
#include <SDL_gamecontroller.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "core/state/GameWork.h"
#include "menu/pages/TopPageCommands.h"
#include "platform/input/Joysticks.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/ButtonSigns.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoMenuSteps.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/platform/FakeJoystickSource.h"
#include "ui/input/PadButton.h"

namespace {

constexpr int kSignsWalkLimit = 900;
// Frames for the settings page to slide in and its help line to start.
constexpr int kSignsSettle = 60;
// The pad's id as its system reports it.
constexpr int32_t kSignsPadId = 3;
// Frames a pad button is held, and let go, as a quick press.
constexpr int kSignsPressFrames = 2;
// The key events of the Return button's glyph and the pager's L and R.
constexpr int kReturnGlyphEvent = apptest::kReturnSignEvent;
constexpr int kPagerLeftEvent = 7;
constexpr int kPagerRightEvent = 8;

class DemoButtonSignsGLTest : public apptest::DemoGameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DemoGameTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(startProgram());
        startWalk();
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
        DemoGameTest::TearDown();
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
    EXPECT_EQ(apptest::signsInSight(), keys);

    pressOnThePad();
    apptest::sceneShot("signs-pad", "LAYOUT_GL_DUMP");
    const std::vector<std::pair<int, std::string>> glyphs = {
        {kReturnGlyphEvent, "pad"}, {kPagerLeftEvent, "pad"}, {kPagerRightEvent, "pad"}};
    EXPECT_EQ(apptest::signsInSight(), glyphs);

    // A key again (Up, back where the pad moved from).
    ASSERT_TRUE(walk->run({apptest::tap(PadButton::kUp)})) << walk->failure();
    EXPECT_EQ(apptest::signsInSight(), keys);
}

}  // namespace
