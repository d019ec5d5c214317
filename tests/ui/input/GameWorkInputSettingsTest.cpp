/*
 * Checks how the controller uses the settings record inside the object that the global gameWork
 * points to. With no such object configData() is null and pad button A falls back to Decide; once
 * the global is set, the next mergeInput reads the record. update() also adds frame time to the
 * play time kept in that object.
 */
#include "ui/input/GameWorkInputSettings.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "tests/ui/FakeInputPorts.h"
#include "ui/input/GameController.h"
#include "ui/input/PadButton.h"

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
    config.padAssignments[0] = 0x08;
    // Button A and Q have been down since the start, so only the record changes the result: entry
    // 0 turns A into Cancel and binding 10 makes Q give Down.
    config.keyBindings[10] = 0x51;  // Q is down
    controller.mergeInput(0.1f);
    EXPECT_EQ(controller.getHeld(), PadButton::kCancel | PadButton::kDown);
    // The global does not own the object, so it is cleared before work is freed at the end of the
    // test.
    gameWork = nullptr;
}

TEST(GameWorkInputSettingsTest, EachFrameAddsToThePlayTime) {
    FakeKeyboard keyboard;
    FakeJoysticks pads;
    FakeEngine engine;
    GameController controller(GameController::Ports{&keyboard, &pads, &engine, nullptr});
    controller.update(5.0f);  // no game-work object yet: nothing to count

    auto work = std::make_unique<GameWork>();
    work->commonData.image = createMemoryImage();
    gameWork = work.get();
    const int64_t before = work->commonData.names.playTimeSeconds;
    // Five frames of 0.75 s make 3.75 s: 3 whole seconds go to the counter and 0.75 stays in the
    // fraction.
    for (int i = 0; i < 5; ++i) {
        controller.update(0.75f);
    }
    EXPECT_EQ(work->commonData.names.playTimeSeconds, before + 3);
    EXPECT_NEAR(work->commonData.playTimeFraction, 0.75f, 1e-5);
    gameWork = nullptr;
}

}  // namespace
