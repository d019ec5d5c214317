#include "ui/input/GameController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/events/Controller.h"
#include "tests/ui/EngineScene.h"
#include "tests/ui/FakeInputPorts.h"
#include "ui/input/PadButton.h"

namespace {

using uitest::FakeJoysticks;
using uitest::FakeKeyboard;

// The controller on the engine's own controller events, updated by the
// scheduler as a child of the running scene.
class GameControllerEngineTest : public uitest::EngineScene {
protected:
    void SetUp() override {
        EngineScene::SetUp();
        pads.plug(0);
        controller = GameController::create(GameController::Ports{&keyboard, &pads, nullptr, nullptr});
        ASSERT_NE(controller, nullptr);
        scene->addChild(controller);
    }
    void TearDown() override {
        // The engine keeps its controllers for the whole process.
        const std::vector<cocos2d::Controller*> left = cocos2d::Controller::getAllController();
        for (cocos2d::Controller* c : left) {
            cocos2d::win32_nativeControllerDisconnected(c->getDeviceName(), c->getDeviceId());
        }
        EngineScene::TearDown();
    }

    FakeKeyboard keyboard;
    FakeJoysticks pads;
    GameController* controller = nullptr;
};

TEST_F(GameControllerEngineTest, JoystickStateReachesTheWordThroughTheEngine) {
    EXPECT_TRUE(cocos2d::Controller::isDiscoveryEnabled());
    frame();
    EXPECT_TRUE(controller->isConnected());
    EXPECT_EQ(controller->getDeviceName(), "pad0");

    pads.pads[0].dwButtons = 0x01;  // A
    pads.pads[0].dwPOV = 27000;     // left
    frame();
    EXPECT_EQ(controller->getHeld(), PadButton::kDecide | PadButton::kLeft);
    EXPECT_EQ(controller->getPressed(), PadButton::kDecide | PadButton::kLeft);

    // The stick's value comes from the engine's key status.
    pads.pads[0].dwButtons = 0;
    pads.pads[0].dwPOV = platform::joystick::kPovCentered;
    pads.pads[0].dwYpos = 0;  // pushed fully up
    frame();
    EXPECT_EQ(controller->getHeld(), PadButton::kUp);

    // Unplugging the tracked pad resets everything.
    pads.pads.erase(0);
    frame();
    EXPECT_FALSE(controller->isConnected());
    EXPECT_EQ(controller->getHeld(), 0u);
}

TEST_F(GameControllerEngineTest, LeavingTheSceneClearsPressedAndReleasedOnly) {
    keyboard.active = true;
    pads.pads[0].dwButtons = 0x80;  // start
    frame();
    ASSERT_EQ(controller->getPressed(), PadButton::kStart);
    controller->retain();
    controller->removeFromParent();
    EXPECT_EQ(controller->getPressed(), 0u);
    EXPECT_EQ(controller->getReleased(), 0u);
    EXPECT_EQ(controller->getHeld(), PadButton::kStart);
    EXPECT_EQ(controller->getRepeated(), PadButton::kStart);
    controller->release();
}

TEST_F(GameControllerEngineTest, DestroyingStopsDiscoveryAndClearsTheActiveDevice) {
    frame();  // the autorelease pool lets go of the new controller
    activeVirtualController = controller;
    controller->retain();
    controller->removeFromParent();
    controller->release();
    controller = nullptr;
    EXPECT_EQ(activeVirtualController, nullptr);
    EXPECT_FALSE(cocos2d::Controller::isDiscoveryEnabled());
}

}  // namespace
