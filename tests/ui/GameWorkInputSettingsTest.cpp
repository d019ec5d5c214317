/*
 * Checks that a controller given no settings port follows the global gameWork pointer at each
 * merge: while it is null, buttons stay unmapped and keys do nothing, and once it is set, that
 * object's record applies to input already held down.
 */
#include "ui/GameWorkInputSettings.h"

#include <gtest/gtest.h>

#include <memory>

#include "FakeInputPorts.h"
#include "core/GameWork.h"
#include "ui/GameController.h"
#include "ui/PadButton.h"

namespace {

using uitest::FakeEngine;
using uitest::FakeJoysticks;
using uitest::FakeKeyboard;

// The controller on its default settings: the game-work object's record.
TEST(GameWorkInputSettingsTest, TheControllerReadsTheGameWorkSettingsRecord) {
    FakeKeyboard keyboard;
    FakeJoysticks pads;
    FakeEngine engine;
    GameController controller(GameController::Ports{&keyboard, &pads, &engine, nullptr});
    keyboard.press(0x51);  // Q

    ASSERT_EQ(gameWork, nullptr);
    EXPECT_EQ(gameWorkInputSettings().configData(), nullptr);
    controller.controllerButtonDown(1004);  // A
    controller.mergeInput(0.1f);
    EXPECT_EQ(controller.getHeld(), PadButton::kDecide);  // no record: unmapped, no keys

    auto work = std::make_unique<GameWork>();
    gameWork = work.get();
    ConfigData& config = work->commonData.configData;
    EXPECT_EQ(gameWorkInputSettings().configData(), &config);
    // A, still down from before, now gives cancel instead of decide.
    config.padAssignments[0] = 0x08;
    config.keyBindings[10] = 0x51;  // Q is down
    controller.mergeInput(0.1f);
    EXPECT_EQ(controller.getHeld(), PadButton::kCancel | PadButton::kDown);
    // Cleared before work is destroyed at the end of the scope, so the global does not dangle.
    gameWork = nullptr;
}

}  // namespace
