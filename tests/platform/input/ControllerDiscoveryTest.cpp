/*
 * Follows a trigger value from a fake pad to a game listener: the process-wide joystick calls read
 * the pad in its slot, and the value comes out as an axis event of the controller connected under
 * that slot's number. Nothing is sent until discovery runs and the controller has been connected
 * after it started. Both getNumDevs and reportDiscoveredTriggers pass on changed values.
 */
#include "platform/input/ControllerDiscovery.h"

#include <SDL_gamecontroller.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/events/Controller.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerController.h"
#include "platform/input/Joysticks.h"
#include "tests/platform/FakeJoystickSource.h"

namespace {

using namespace cocos2d;

class ControllerDiscoveryTest : public testing::Test {
protected:
    void SetUp() override { Director::destroyInstance(); }
    void TearDown() override {
        Controller::stopDiscoveryController();
        // The test's source is a local of its body and already destroyed here, so the process-wide
        // calls must let go of it.
        platform::joystick::setSource(nullptr);
        Director::destroyInstance();
    }
};

TEST_F(ControllerDiscoveryTest, TriggersReachTheControllerOfTheirSlot) {
    platformtest::FakeSource source;
    platformtest::PadState pad;
    pad.mapped = true;
    pad.axisCount = SDL_CONTROLLER_AXIS_MAX;
    pad.buttonCount = SDL_CONTROLLER_BUTTON_MAX;
    source.plug(70);
    source.plug(71, pad);
    platform::joystick::setSource(&source);
    platform::joystick::getNumDevs();  // device 71 takes slot 1

    std::vector<std::string> seen;
    auto* listener = EventListenerController::create();
    listener->onAxisEvent = [&](Controller* c, int key, cocos2d::Event*) {
        seen.push_back(c->getDeviceName() + " " + std::to_string(key) + " " +
                       std::to_string(c->getKeyStatus(key).value));
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    source.states[71].axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] = 32767;
    win32_nativeControllerConnected("pad1", 1);
    platform::joystick::getNumDevs();
    EXPECT_TRUE(seen.empty()) << "nothing without discovery";

    Controller::startDiscoveryController();
    win32_nativeControllerDisconnected("pad1", 1);
    platform::joystick::getNumDevs();
    EXPECT_TRUE(seen.empty()) << "the game's poll has not connected the controller";
    win32_nativeControllerConnected("pad1", 1);
    platform::joystick::getNumDevs();  // the held trigger arrives now
    platform::joystick::getNumDevs();  // unchanged: not sent again
    source.states[71].axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT] = 16384;
    platform::joystick::reportDiscoveredTriggers();
    // Key 1018 is the right trigger and 1017 the left. The value is the axis over 32767, so 16384
    // gives 0.500015. The right trigger, still held, is not repeated when the left one moves.
    EXPECT_EQ(seen, (std::vector<std::string>{"pad1 1018 1.000000", "pad1 1017 0.500015"}));
    EXPECT_TRUE(Controller::getControllerByDeviceId(1)->getKeyStatus(1018).isAnalog);
    win32_nativeControllerDisconnected("pad1", 1);
}

}  // namespace
