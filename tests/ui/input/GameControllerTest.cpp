#include "ui/input/GameController.h"

#include <gtest/gtest.h>

#include <SDL_events.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "core/files/FileAccess.h"
#include "core/state/ConfigData.h"
#include "platform/input/Input.h"
#include "platform/input/KeyState.h"
#include "tests/support/BlockedThread.h"
#include "tests/ui/FakeInputPorts.h"
#include "ui/input/PadButton.h"
#include "ui/input/sticks/VirtualStick.h"

namespace {

using namespace PadButton;
using uitest::FakeEngine;
using uitest::FakeJoysticks;
using uitest::FakeKeyboard;
using uitest::FakeSettings;

constexpr float kFrame = 1.0f / 60.0f;

// Virtual-key codes of the default bindings.
constexpr int kVkX = 0x58, kVkC = 0x43, kVkV = 0x56, kVkB = 0x42, kVkG = 0x47, kVkH = 0x48,
              kVkSpace = 0x20, kVkW = 0x57, kVkA = 0x41, kVkD = 0x44, kVkS = 0x53;

// The settings record with the defaults of the language (0 is Japanese).
ConfigData defaultConfig(bool japanese) {
    const int savedLanguage = languageIndex;
    languageIndex = japanese ? 0 : 1;
    ConfigData config;
    const std::vector<int> pads = makeDefaultPadAssignments();
    std::copy(pads.begin(), pads.end(), config.padAssignments);
    config.setKeyboardBindings(makeDefaultKeyBindings());
    config.setMouseBindings(makeDefaultMouseBindings());
    languageIndex = savedLanguage;
    return config;
}

class FixedStick : public VirtualStick {
public:
    uint32_t getButtons() const override { return bits; }
    void setEnabled(bool) override {}
    bool isEnabled() const override { return true; }
    uint32_t bits = 0;
};

class GameControllerTest : public ::testing::Test {
protected:
    GameControllerTest() : controller(GameController::Ports{&keyboard, &pads, &engine, &settings}) {
        engine.target = &controller;
        settings.config = defaultConfig(false);
        pads.plug(0);
    }
    ~GameControllerTest() override { activeVirtualStick = nullptr; }

    uint32_t frame(float dt = kFrame) {
        controller.update(dt);
        return controller.getHeld();
    }

    FakeKeyboard keyboard;
    FakeJoysticks pads;
    FakeEngine engine;
    FakeSettings settings;
    GameController controller;
};

TEST_F(GameControllerTest, FaceButtonsFollowTheAssignmentJapaneseSwapsDecideAndCancel) {
    struct Case {
        bool japanese;
        uint32_t joyButton;
        uint32_t bit;
    };
    const Case cases[] = {
        {false, 0x01, kDecide}, {false, 0x02, kCancel}, {false, 0x04, kX}, {false, 0x08, kY},
        {true, 0x01, kCancel},  {true, 0x02, kDecide},  {true, 0x04, kX},  {true, 0x08, kY},
        {false, 0x10, kL},      {false, 0x20, kR},      {false, 0x80, kStart},
        {false, 0x40, 0},  // back is not mapped
    };
    for (const Case& c : cases) {
        settings.config = defaultConfig(c.japanese);
        pads.pads[0].dwButtons = c.joyButton;
        EXPECT_EQ(frame(), c.bit) << std::hex << c.joyButton << " japanese " << c.japanese;
        pads.pads[0].dwButtons = 0;
        EXPECT_EQ(frame(), 0u);
    }

    // A custom assignment: A and Y exchanged; both down together.
    settings.config.padAssignments[0] = 0x01;
    settings.config.padAssignments[2] = 0x80;
    pads.pads[0].dwButtons = 0x01;
    EXPECT_EQ(frame(), kY);
    pads.pads[0].dwButtons = 0x09;
    EXPECT_EQ(frame(), kY | kDecide);
}

TEST_F(GameControllerTest, DamagedAssignmentNeverSetsUnusedBits) {
    settings.config.padAssignments[0] = 0x3004;
    pads.pads[0].dwButtons = 0x01;
    EXPECT_EQ(frame(), 0u);
}

TEST_F(GameControllerTest, DpadPressClearsTheOppositeDirectionUntilPressedAgain) {
    controller.controllerButtonDown(1011);  // down
    EXPECT_EQ(frame(), kDown);
    controller.controllerButtonDown(1010);  // up while down is held
    EXPECT_EQ(frame(), kUp);
    controller.controllerButtonUp(1010);
    EXPECT_EQ(frame(), 0u);  // down is still physically held
    controller.controllerButtonDown(1011);
    EXPECT_EQ(frame(), kDown);

    controller.controllerButtonDown(1012);
    controller.controllerButtonDown(1013);
    EXPECT_EQ(frame(), kDown | kRight);
    controller.controllerButtonUp(1013);
    controller.controllerButtonUp(1011);
    controller.controllerButtonDown(9999);  // unknown codes are ignored
    EXPECT_EQ(frame(), 0u);
}

TEST_F(GameControllerTest, LeftStickDirectionsAndDeadZone) {
    struct Case {
        double degrees;  // counter-clockwise from +x with y up
        float length;
        uint32_t bits;
    };
    const Case cases[] = {
        {30, 1.0f, kUp | kRight}, {15, 1.0f, kRight}, {90, 0.5f, kUp},
        {-90, 0.5f, kDown},       {180, 0.21f, kLeft}, {45, 0.2f, 0},
        {45, 0.1f, 0},
    };
    for (const Case& c : cases) {
        const double r = c.degrees * 3.14159265358979323846 / 180.0;
        // The joystick's y grows downwards.
        const auto x = static_cast<uint32_t>(std::lround((c.length * std::cos(r) + 1.0) * 32768.0));
        const auto y = static_cast<uint32_t>(std::lround((-c.length * std::sin(r) + 1.0) * 32768.0));
        pads.pads[0].dwXpos = x;
        pads.pads[0].dwYpos = y;
        EXPECT_EQ(frame(), c.bits) << c.degrees << " degrees, length " << c.length;
    }
}

TEST_F(GameControllerTest, AnalogueShouldersAtOneTenthOrMore) {
    controller.controllerAxis(1017, 0.1f);
    EXPECT_EQ(frame(), kL2);
    controller.controllerAxis(1018, 1.0f);
    EXPECT_EQ(frame(), kL2 | kR2);
    controller.controllerAxis(1017, 0.05f);
    EXPECT_EQ(frame(), kR2);
    controller.controllerAxis(1018, 0.0f);
    EXPECT_EQ(frame(), 0u);
    // Reset leaves the shoulders alone.
    controller.controllerAxis(1017, 0.5f);
    controller.reset();
    EXPECT_EQ(frame(), kL2);
}

TEST_F(GameControllerTest, KeysActOnlyAsBound) {
    struct Case {
        int code;
        uint32_t bit;
    };
    const Case cases[] = {
        {kVkX, kDecide}, {kVkC, kCancel}, {kVkV, kY},     {kVkB, kX},    {kVkG, kL},
        {kVkH, kR},      {kVkSpace, kStart}, {kVkW, kUp}, {kVkA, kLeft}, {kVkD, kRight},
        {kVkS, kDown},   {2, kCancel},  // the second mouse button
        {1, 0},          // the first mouse button is not consulted
        {0x26, 0},       // arrow keys do nothing unless bound
        {0x0D, 0},
    };
    for (const Case& c : cases) {
        keyboard.press(c.code);
        EXPECT_EQ(frame(), c.bit) << std::hex << c.code;
        EXPECT_EQ(controller.getKeyboardBits(), c.bit);
        keyboard.release(c.code);
    }
    // Opposite keys can be held together.
    keyboard.press(kVkA);
    keyboard.press(kVkD);
    EXPECT_EQ(frame(), kLeft | kRight);
}

TEST_F(GameControllerTest, AKeyBoundTwiceGivesTheFirstMatchOnly) {
    struct Case {
        int slotA;
        int slotB;
        uint32_t bit;
    };
    // Slots: 0 decide, 1 cancel, 2 Y, 3 X, 4 L, 5 R, 6 start, 7 up, 8 left,
    // 9 right, 10 down.
    const Case cases[] = {
        {0, 8, kLeft}, {10, 1, kDown}, {1, 0, kCancel}, {6, 2, kY}, {9, 7, kRight}, {5, 4, kL},
    };
    for (const Case& c : cases) {
        settings.config = defaultConfig(false);
        settings.config.keyBindings[c.slotA] = 0x51;
        settings.config.keyBindings[c.slotB] = 0x51;
        keyboard.press(0x51);
        EXPECT_EQ(frame(), c.bit) << c.slotA << "," << c.slotB;
        keyboard.release(0x51);
        frame();
    }
    // A mouse code bound as a key: cancel by the mouse rule comes after the
    // direction slots.
    settings.config = defaultConfig(false);
    settings.config.keyBindings[7] = 2;
    keyboard.press(2);
    EXPECT_EQ(frame(), kUp);
}

TEST_F(GameControllerTest, InactiveWindowKeepsOnlyTheOnScreenStick) {
    FixedStick stick;
    stick.bits = kLeft | kDecide;
    activeVirtualStick = &stick;
    keyboard.press(kVkW);
    pads.pads[0].dwButtons = 0x80;
    EXPECT_EQ(frame(), kUp | kStart | kLeft | kDecide);
    keyboard.active = false;
    EXPECT_EQ(frame(), kLeft | kDecide);
    EXPECT_EQ(controller.getKeyboardBits(), 0u);
    keyboard.active = true;
    EXPECT_EQ(frame(), kUp | kStart | kLeft | kDecide);
}

TEST_F(GameControllerTest, WordsAcrossFramesAndSceneChanges) {
    keyboard.press(kVkX);
    frame(0.1f);
    EXPECT_EQ(controller.getPressed(), kDecide);
    EXPECT_EQ(controller.getRepeated(), kDecide);
    frame(0.35f);
    EXPECT_EQ(controller.getPressed(), 0u);
    EXPECT_EQ(controller.getRepeated(), 0u);
    frame(0.1f);
    EXPECT_EQ(controller.getRepeated(), kDecide);

    keyboard.release(kVkX);
    frame();
    EXPECT_EQ(controller.getReleased(), kDecide);
    controller.clearEdges();
    EXPECT_EQ(controller.getReleased(), 0u);

    keyboard.press(kVkX);
    frame();
    controller.clearEdges();
    EXPECT_EQ(controller.getPressed(), 0u);
    EXPECT_EQ(controller.getHeld(), kDecide);
    EXPECT_EQ(controller.getRepeated(), kDecide);
    controller.clearRepeat();
    EXPECT_EQ(controller.getRepeated(), 0u);
}

TEST_F(GameControllerTest, ConnectionTrackingAndReset) {
    EXPECT_FALSE(controller.isConnected());
    frame();
    EXPECT_TRUE(controller.isConnected());
    EXPECT_EQ(controller.getDeviceId(), 0);
    EXPECT_EQ(controller.getDeviceName(), "pad0");

    // The latest connected pad becomes the tracked one.
    pads.plug(2);
    frame();
    EXPECT_EQ(controller.getDeviceId(), 2);

    // Losing an untracked pad changes nothing; its buttons stay down as the
    // engine never reported them released.
    pads.pads[0].dwButtons = 0x01;
    frame();
    pads.pads.erase(0);
    EXPECT_EQ(frame(), kDecide);
    EXPECT_EQ(controller.getDeviceId(), 2);

    // Losing the tracked pad resets all input.
    pads.pads.erase(2);
    frame();
    EXPECT_FALSE(controller.isConnected());
    EXPECT_EQ(controller.getHeld(), 0u);
    EXPECT_EQ(controller.getReleased(), 0u);

    controller.setMode(0);
    EXPECT_EQ(controller.getMode(), 0);
}

TEST_F(GameControllerTest, ResetClearsStickButtonsAndWords) {
    keyboard.press(kVkX);
    pads.pads[0].dwButtons = 0x02;
    frame();
    pads.pads[0].dwButtons = 0;
    keyboard.release(kVkX);
    controller.controllerAxis(1000, 1.0f);
    controller.controllerButtonDown(1004);
    controller.reset();
    EXPECT_EQ(controller.getHeld(), 0u);
    EXPECT_EQ(controller.getPressed(), 0u);
    EXPECT_EQ(controller.getRepeated(), 0u);
    EXPECT_EQ(controller.getKeyboardBits(), 0u);
    controller.mergeInput(kFrame);  // no poll: nothing left behind
    EXPECT_EQ(controller.getHeld(), 0u);
}

TEST_F(GameControllerTest, UpdateCountsPlayTimeEveryFrame) {
    frame(0.25f);
    frame(0.5f);
    EXPECT_DOUBLE_EQ(settings.playTime, 0.75);
}

// A controller that reads the platform's own key state (no keyboard port)
// with the default settings, on a focused window with no key down.
struct PlatformKeysController {
    PlatformKeysController() {
        platform::input::keyState().clear();
        platform::input::keyState().setFocused(true);
        settings.config = defaultConfig(false);
    }
    ~PlatformKeysController() { platform::input::keyState().setFocused(false); }

    FakeJoysticks pads;
    FakeEngine engine;
    FakeSettings settings;
    GameController controller{GameController::Ports{nullptr, &pads, &engine, &settings}};
};

// A press and release that both fall between two frames (a quick tap at a
// low frame rate) give one pressed frame, then a released one, from the
// platform's key events as from the engine's controller buttons.
TEST(GameControllerTapTest, ATapBetweenFramesGivesOnePressedFrame) {
    namespace input = platform::input;
    auto keyEvent = [](bool down, SDL_Scancode scancode, SDL_Keycode keycode) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = keycode;
        return event;
    };
    struct Case {
        const char* source;
        std::function<void(GameController&)> tap;
        uint32_t bit;
    };
    const Case cases[] = {
        {"decide key",
         [&](GameController&) {
             input::handleEvent(keyEvent(true, SDL_SCANCODE_X, SDLK_x));
             input::handleEvent(keyEvent(false, SDL_SCANCODE_X, SDLK_x));
         },
         kDecide},
        {"down key",
         [&](GameController&) {
             input::handleEvent(keyEvent(true, SDL_SCANCODE_S, SDLK_s));
             input::handleEvent(keyEvent(false, SDL_SCANCODE_S, SDLK_s));
         },
         kDown},
        {"controller A",
         [](GameController& c) {
             c.controllerButtonDown(JoystickPoller::kKeyA);
             c.controllerButtonUp(JoystickPoller::kKeyA);
         },
         kDecide},
        {"controller start",
         [](GameController& c) {
             c.controllerButtonDown(JoystickPoller::kKeyStart);
             c.controllerButtonUp(JoystickPoller::kKeyStart);
         },
         kStart},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.source);
        PlatformKeysController keys;
        GameController& controller = keys.controller;
        controller.update(kFrame);
        row.tap(controller);
        controller.update(kFrame);
        EXPECT_EQ(controller.getPressed(), row.bit);
        EXPECT_EQ(controller.getHeld(), row.bit);
        controller.update(kFrame);
        EXPECT_EQ(controller.getPressed(), 0u) << "one tap, one pressed frame";
        EXPECT_EQ(controller.getReleased(), row.bit);
        controller.update(kFrame);
        EXPECT_EQ(controller.getHeld(), 0u);
        EXPECT_EQ(controller.getReleased(), 0u);
    }
}

// At a low frame rate a quick player taps a key once in each of two frames,
// or lets a held key go and presses it again between two frames: each
// press gives a pressed frame (with the release of the one before), and a
// key held on gives no second press and goes on repeating.
TEST(GameControllerTapTest, EveryPressBetweenFramesCountsOnce) {
    namespace input = platform::input;
    PlatformKeysController keys;
    GameController& controller = keys.controller;
    auto tapDown = [] {
        input::keyState().keyDown(SDL_SCANCODE_S, SDLK_s);
        input::keyState().keyUp(SDL_SCANCODE_S);
    };
    controller.update(kFrame);

    // Two taps, one in each of two frames.
    tapDown();
    controller.update(kFrame);
    EXPECT_EQ(controller.getPressed(), kDown);
    tapDown();
    controller.update(kFrame);
    EXPECT_EQ(controller.getPressed(), kDown) << "the second tap was lost";
    EXPECT_EQ(controller.getReleased(), kDown) << "the first tap was not let go";
    EXPECT_EQ(controller.getRepeated(), kDown);
    controller.update(kFrame);
    EXPECT_EQ(controller.getPressed(), 0u);
    EXPECT_EQ(controller.getReleased(), kDown);

    // Held, let go and pressed again between two frames, then held on.
    input::keyState().keyDown(SDL_SCANCODE_S, SDLK_s);
    controller.update(kFrame);
    EXPECT_EQ(controller.getPressed(), kDown);
    input::keyState().keyUp(SDL_SCANCODE_S);
    input::keyState().keyDown(SDL_SCANCODE_S, SDLK_s);
    controller.update(kFrame);
    EXPECT_EQ(controller.getPressed(), kDown) << "the press again was lost";
    int repeats = 0;
    for (int frame = 0; frame < 60; ++frame) {
        controller.update(kFrame);
        EXPECT_EQ(controller.getPressed(), 0u) << "a held key pressed again";
        if (controller.getRepeated() != 0) ++repeats;
    }
    EXPECT_GT(repeats, 0) << "the held key does not repeat";
    input::keyState().keyUp(SDL_SCANCODE_S);
    controller.update(kFrame);
    EXPECT_EQ(controller.getReleased(), kDown);
}

TEST(GameControllerNoSettingsTest, DefaultFaceButtonsAndNoKeys) {
    FakeKeyboard keyboard;
    FakeJoysticks pads;
    FakeEngine engine;
    GameController controller(GameController::Ports{&keyboard, &pads, &engine, nullptr});
    controller.controllerButtonDown(1004);
    keyboard.press(kVkX);
    controller.update(kFrame);
    EXPECT_EQ(controller.getHeld(), kDecide);
    EXPECT_EQ(controller.getKeyboardBits(), 0u);
}

TEST(GameControllerLockTest, ButtonAndAxisCallbacksWaitForTheInputMutex) {
    FakeKeyboard keyboard;
    FakeJoysticks pads;
    FakeEngine engine;
    GameController controller(GameController::Ports{&keyboard, &pads, &engine, nullptr});
    std::atomic<pid_t> callerTid{0};
    std::atomic<int> done{0};
    std::unique_lock<std::mutex> lock(inputMutex);
    std::thread caller([&] {
        callerTid = ::gettid();
        controller.controllerButtonDown(1010);
        controller.controllerAxis(1017, 1.0f);
        done = 1;
    });
    // Until the caller sleeps on the mutex (or, wrongly, has gone past it).
    const bool blocked = testsupport::waitUntilThreadBlocks(callerTid, [&] { return done.load() != 0; });
    EXPECT_TRUE(blocked);
    EXPECT_EQ(done.load(), 0);
    lock.unlock();
    caller.join();
    EXPECT_EQ(done.load(), 1);
    controller.mergeInput(kFrame);
    EXPECT_EQ(controller.getHeld(), kUp | kL2);
}

}  // namespace

namespace {

// What the screens show for a button follows the device of the latest
// press: a key makes it the keyboard, a pad button (or the stick's
// direction) the pad; releasing, or holding on, changes nothing.
TEST_F(GameControllerTest, TheLatestPressTellsWhetherKeysOrPadButtonsAreShown) {
    keyboard.press(kVkX);
    frame();
    EXPECT_TRUE(controller.keyboardLastUsed());
    keyboard.release(kVkX);
    frame();
    EXPECT_TRUE(controller.keyboardLastUsed());

    pads.pads[0].dwButtons = 0x01;
    frame();
    EXPECT_FALSE(controller.keyboardLastUsed());
    keyboard.press(kVkC);  // a key while the pad button is held on
    frame();
    EXPECT_TRUE(controller.keyboardLastUsed());
    frame();
    EXPECT_TRUE(controller.keyboardLastUsed());
    pads.pads[0].dwButtons = 0;
    keyboard.release(kVkC);
    frame();

    controller.controllerButtonDown(1011);  // down on the d-pad
    frame();
    EXPECT_FALSE(controller.keyboardLastUsed());
}

}  // namespace
