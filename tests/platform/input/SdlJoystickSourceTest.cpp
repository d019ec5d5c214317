/*
 * Drives SdlJoystickSource with virtual devices, both directly and through Joysticks, and checks
 * the values that come out in JoyInfoEx. A test sets axes, buttons and hats on its own SDL handle;
 * the source picks them up when polled, and they are converted to the ranges and bit masks of
 * JoyInfoEx. Each test asks the source for devices once before attaching one, and none calls
 * SDL_Init, so starting SDL's joystick support is left to the code under test.
 */
#include "platform/input/SdlJoystickSource.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include "platform/input/Joysticks.h"

namespace {

using namespace platform::joystick;

// SDL's virtual joysticks stand in for devices: attached, moved and
// detached while the source polls.
class SdlJoystickSourceTest : public testing::Test {
protected:
    // Runs after the test body's locals are destroyed, so the source is gone before SDL shuts
    // down.
    void TearDown() override { SDL_Quit(); }

    // Returns the device index, or a negative value on failure, which callers check before using
    // it.
    static int attach(Uint16 type, Uint16 axes, Uint16 buttons, Uint16 hats) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = type;
        desc.naxes = axes;
        desc.nbuttons = buttons;
        desc.nhats = hats;
        desc.name = "test pad";
        if (type == SDL_JOYSTICK_TYPE_GAMECONTROLLER) {
            // Sets one bit for each axis or button present: 6 axes give (1 << 6) - 1 = 0x3F. SDL
            // uses the masks to tell which controller inputs the device has.
            desc.axis_mask = (1u << axes) - 1;
            desc.button_mask = (1u << buttons) - 1;
        }
        return SDL_JoystickAttachVirtualEx(&desc);
    }
    // An index can shift as devices come and go, while the instance id stays with its device. The
    // source reports and accepts ids.
    static SDL_JoystickID idAt(int index) { return SDL_JoystickGetDeviceInstanceID(index); }
};

TEST_F(SdlJoystickSourceTest, PlainJoystickAndHotPlug) {
    int32_t ids[8];
    SdlJoystickSource source;
    Joysticks joysticks(&source);
    ASSERT_EQ(source.attached(ids, 8), 0) << "no devices before the test attaches one";
    const int index = attach(SDL_JOYSTICK_TYPE_UNKNOWN, 4, 12, 1);
    ASSERT_GE(index, 0) << SDL_GetError();
    const SDL_JoystickID id = idAt(index);
    // The virtual setters need an open handle, so the test holds one of its own besides whatever
    // the source opens.
    SDL_Joystick* handle = SDL_JoystickOpen(index);
    ASSERT_NE(handle, nullptr);
    SDL_JoystickSetVirtualAxis(handle, 0, -32768);
    SDL_JoystickSetVirtualAxis(handle, 3, 32767);
    SDL_JoystickSetVirtualButton(handle, 0, 1);
    SDL_JoystickSetVirtualButton(handle, 11, 1);
    SDL_JoystickSetVirtualHat(handle, 0, SDL_HAT_RIGHTDOWN);

    // The number of slots, not of devices: it is 16 with a single joystick attached.
    EXPECT_EQ(joysticks.getNumDevs(), 16u);
    ASSERT_EQ(joysticks.deviceInSlot(0), id);
    JoyInfoEx info{};
    ASSERT_EQ(joysticks.getPosEx(0, &info), kNoError);
    // Signed axis values move up by 32768: -32768 becomes 0, the untouched Y axis at 0 becomes
    // 32768, and 32767 on axis 3 becomes 65535 in dwRpos.
    EXPECT_EQ(info.dwXpos, 0u);
    EXPECT_EQ(info.dwYpos, 32768u);
    EXPECT_EQ(info.dwRpos, 65535u);
    // Button n is bit n, so buttons 0 and 11 give 0x001 + 0x800. The hat below is in hundredths of
    // a degree clockwise from up: right-down is 135 degrees, or 13500.
    EXPECT_EQ(info.dwButtons, 0x801u);
    EXPECT_EQ(info.dwPOV, 13500u);

    SDL_JoystickClose(handle);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
    joysticks.getNumDevs();
    EXPECT_EQ(joysticks.getPosEx(0, &info), kErrorUnplugged);
    EXPECT_EQ(source.attached(ids, 8), 0);
}

TEST_F(SdlJoystickSourceTest, GameControllerUsesItsMapping) {
    SdlJoystickSource source;
    int32_t ids[8];
    ASSERT_EQ(source.attached(ids, 8), 0);
    const int index = attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // Without a mapping the checks below would not apply, so detach the device and skip.
    if (!SDL_IsGameController(index)) {
        SDL_JoystickDetachVirtual(index);
        GTEST_SKIP() << "this SDL gives virtual controllers no mapping";
    }
    const SDL_JoystickID id = idAt(index);
    SDL_Joystick* handle = SDL_JoystickOpen(index);
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(source.attached(ids, 8), 1);  // opens the controller; values come with later updates
    SDL_JoystickSetVirtualButton(handle, SDL_CONTROLLER_BUTTON_B, 1);
    SDL_JoystickSetVirtualButton(handle, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    SDL_JoystickSetVirtualAxis(handle, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);

    // Polls again so that the values set above reach the source before read.
    ASSERT_EQ(source.attached(ids, 8), 1);
    EXPECT_EQ(ids[0], id);
    PadState state;
    ASSERT_TRUE(source.read(id, state));
    EXPECT_TRUE(state.mapped);
    JoyInfoEx info{};
    fillJoyInfo(state, info);
    // B is bit 1. The d-pad press adds no button bit here; it comes out as the hat direction, with
    // left at 270 degrees.
    EXPECT_EQ(info.dwButtons, 0x02u);
    EXPECT_EQ(info.dwPOV, 27000u);
    EXPECT_EQ(state.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT], 32767);
    EXPECT_FALSE(source.read(id + 100, state));

    SDL_JoystickClose(handle);
    SDL_JoystickDetachVirtual(index);
    EXPECT_EQ(source.attached(ids, 8), 0);
    EXPECT_FALSE(source.read(id, state));
}

// A button pressed and released between two polls reads down in the next
// poll only.
TEST_F(SdlJoystickSourceTest, PressBetweenPollsReadsDownOnce) {
    int32_t ids[8];
    SdlJoystickSource source;
    Joysticks joysticks(&source);
    ASSERT_EQ(source.attached(ids, 8), 0);
    const int index = attach(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 1);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* handle = SDL_JoystickOpen(index);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(joysticks.getNumDevs(), 16u);
    JoyInfoEx info{};
    ASSERT_EQ(joysticks.getPosEx(0, &info), kNoError);
    EXPECT_EQ(info.dwButtons, 0u);

    SDL_JoystickSetVirtualButton(handle, 2, 1);
    SDL_JoystickSetVirtualHat(handle, 0, SDL_HAT_UP);
    // This update makes SDL register the press. Without it the release below would overwrite the
    // values before SDL had seen them, and there would be no tap to report.
    SDL_JoystickUpdate();
    SDL_JoystickSetVirtualButton(handle, 2, 0);
    SDL_JoystickSetVirtualHat(handle, 0, SDL_HAT_CENTERED);
    SDL_JoystickUpdate();
    ASSERT_EQ(joysticks.getPosEx(0, &info), kNoError);
    EXPECT_EQ(info.dwButtons, 0x04u);
    // Up is 0, so a hat at rest needs a value of its own, kPovCentered, and cannot be tested for
    // by zero.
    EXPECT_EQ(info.dwPOV, 0u) << "up";
    ASSERT_EQ(joysticks.getPosEx(0, &info), kNoError);
    EXPECT_EQ(info.dwButtons, 0u);
    EXPECT_EQ(info.dwPOV, kPovCentered);

    SDL_JoystickClose(handle);
    SDL_JoystickDetachVirtual(index);
    source.attached(ids, 8);
}

}  // namespace
