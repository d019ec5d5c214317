/*
 * Checks how device states from a fake source become joystick records and trigger reports.
 * Joysticks gives the source's devices sixteen fixed slots, brought up to date by getNumDevs, and
 * getPosEx reads the device of one slot into a JoyInfoEx. Some tests call fillJoyInfo directly to
 * check the conversion without slots. TriggerReporter works on top of the slots and hands changed
 * trigger values to a sink. The process-wide calls do the same work on whatever source setSource
 * was given last, so a test that sets one clears it before its source goes.
 */
#include "platform/input/Joysticks.h"
#include "platform/input/TriggerReporter.h"
#include "tests/platform/FakeJoystickSource.h"

#include <SDL_gamecontroller.h>
#include <SDL_joystick.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform::joystick;
using platformtest::FakeSource;

// A released controller with its sticks centred. The counts cover the whole SDL range, so a test
// can set any controller axis or button without it being ignored as out of range.
PadState mappedPad() {
    PadState state;
    state.mapped = true;
    state.axisCount = SDL_CONTROLLER_AXIS_MAX;
    state.buttonCount = SDL_CONTROLLER_BUTTON_MAX;
    return state;
}

// Stick axes are shifted by 32768 into 0 to 65535: -32768 reads 0, 100 reads 32868 and -1 reads
// 32767. Z and V are not shifted: Z reads 32767 with the left trigger fully pressed, and V reads
// 0, where a shifted axis at rest would read 32768.
TEST(JoysticksTest, RecordOfAMappedController) {
    PadState state = mappedPad();
    state.axes[SDL_CONTROLLER_AXIS_LEFTX] = -32768;
    state.axes[SDL_CONTROLLER_AXIS_LEFTY] = 32767;
    state.axes[SDL_CONTROLLER_AXIS_RIGHTX] = 100;
    state.axes[SDL_CONTROLLER_AXIS_RIGHTY] = -1;
    state.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT] = 32767;
    state.buttons[SDL_CONTROLLER_BUTTON_A] = 1;
    state.buttons[SDL_CONTROLLER_BUTTON_Y] = 1;
    state.buttons[SDL_CONTROLLER_BUTTON_START] = 1;
    state.buttons[SDL_CONTROLLER_BUTTON_RIGHTSTICK] = 1;
    state.buttons[SDL_CONTROLLER_BUTTON_GUIDE] = 1;  // no bit of its own

    FakeSource source;
    source.plug(7, state);
    Joysticks joysticks(&source);
    EXPECT_EQ(joysticks.getNumDevs(), 16u);
    JoyInfoEx info{};
    info.dwSize = sizeof info;
    info.dwFlags = kReturnAll;
    ASSERT_EQ(joysticks.getPosEx(0, &info), kNoError);
    // Thirteen fields of four bytes each; a field added to or dropped from the record would break
    // this size.
    EXPECT_EQ(info.dwSize, 52u);
    EXPECT_EQ(info.dwFlags, 255u);
    EXPECT_EQ(info.dwXpos, 0u);
    EXPECT_EQ(info.dwYpos, 65535u);
    EXPECT_EQ(info.dwUpos, 32868u);
    EXPECT_EQ(info.dwRpos, 32767u);
    EXPECT_EQ(info.dwZpos, 32767u);
    EXPECT_EQ(info.dwVpos, 0u);
    EXPECT_EQ(info.dwButtons, 0x01u | 0x08u | 0x80u | 0x200u);
    // Counts the bits set in dwButtons, not the buttons held: five are pressed, but the guide
    // button adds nothing.
    EXPECT_EQ(info.dwButtonNumber, 4u);
    EXPECT_EQ(info.dwPOV, kPovCentered);
    EXPECT_EQ(info.dwReserved1, 0u);
    EXPECT_EQ(info.dwReserved2, 0u);
}

TEST(JoysticksTest, EveryMappedButtonHasItsBit) {
    const std::pair<SDL_GameControllerButton, uint32_t> cases[] = {
        {SDL_CONTROLLER_BUTTON_A, 0x01},           {SDL_CONTROLLER_BUTTON_B, 0x02},
        {SDL_CONTROLLER_BUTTON_X, 0x04},           {SDL_CONTROLLER_BUTTON_Y, 0x08},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x10}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x20},
        {SDL_CONTROLLER_BUTTON_BACK, 0x40},        {SDL_CONTROLLER_BUTTON_START, 0x80},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0x100},  {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0x200},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, 0},        {SDL_CONTROLLER_BUTTON_GUIDE, 0},
    };
    // One button at a time in a fresh state and record, so a swapped bit shows and none carries
    // over from the case before.
    for (auto [button, bit] : cases) {
        PadState state = mappedPad();
        state.buttons[button] = 1;
        JoyInfoEx info{};
        fillJoyInfo(state, info);
        EXPECT_EQ(info.dwButtons, bit) << "button " << button;
        EXPECT_EQ(info.dwButtonNumber, bit != 0 ? 1u : 0u);
    }
}

// Angles are hundredths of a degree, clockwise from up, so right is 9000 and down and left
// together are 22500. Opposite directions cancel before the angle is chosen: up, right and down
// leave just right, 9000. Each case runs twice, through the D-pad buttons of a mapped pad and
// through the hat of a plain joystick, and both must agree.
TEST(JoysticksTest, PointOfViewFromTheDirections) {
    struct Case {
        bool up, right, down, left;
        uint32_t pov;
    };
    const Case cases[] = {
        {false, false, false, false, kPovCentered},
        {true, false, false, false, 0},
        {true, true, false, false, 4500},
        {false, true, false, false, 9000},
        {false, true, true, false, 13500},
        {false, false, true, false, 18000},
        {false, false, true, true, 22500},
        {false, false, false, true, 27000},
        {true, false, false, true, 31500},
        {true, false, true, false, kPovCentered},  // opposites cancel
        {true, true, true, false, 9000},
    };
    for (const Case& c : cases) {
        PadState pad = mappedPad();
        pad.buttons[SDL_CONTROLLER_BUTTON_DPAD_UP] = c.up;
        pad.buttons[SDL_CONTROLLER_BUTTON_DPAD_RIGHT] = c.right;
        pad.buttons[SDL_CONTROLLER_BUTTON_DPAD_DOWN] = c.down;
        pad.buttons[SDL_CONTROLLER_BUTTON_DPAD_LEFT] = c.left;
        JoyInfoEx info{};
        fillJoyInfo(pad, info);
        // On failure the four digits are up, right, down and left: 1100 means up and right.
        EXPECT_EQ(info.dwPOV, c.pov) << c.up << c.right << c.down << c.left;
        EXPECT_EQ(info.dwButtons, 0u) << "the D-pad is no button";

        PadState plain;
        plain.hat = static_cast<uint8_t>((c.up ? SDL_HAT_UP : 0) | (c.right ? SDL_HAT_RIGHT : 0) |
                                         (c.down ? SDL_HAT_DOWN : 0) | (c.left ? SDL_HAT_LEFT : 0));
        fillJoyInfo(plain, info);
        EXPECT_EQ(info.dwPOV, c.pov) << "hat " << int(plain.hat);
    }
}

// Without a mapping, axes 0 to 3 go to X, Y, U and R in that order, and button n sets bit n.
// Buttons 0 and 11 thus give 0x801.
TEST(JoysticksTest, RecordOfAPlainJoystick) {
    PadState state;
    state.axisCount = 3;  // no fourth axis: R reads centred
    state.axes[0] = 0;
    state.axes[1] = -32768;
    state.axes[2] = 32767;
    state.axes[3] = -32768;  // beyond axisCount, ignored
    state.buttonCount = 12;
    state.buttons[0] = 1;
    state.buttons[11] = 1;
    state.buttons[12] = 1;  // beyond buttonCount, ignored
    state.hat = SDL_HAT_LEFTUP;
    JoyInfoEx info{};
    fillJoyInfo(state, info);
    EXPECT_EQ(info.dwXpos, 32768u);
    EXPECT_EQ(info.dwYpos, 0u);
    EXPECT_EQ(info.dwUpos, 65535u);
    EXPECT_EQ(info.dwRpos, 32768u);
    EXPECT_EQ(info.dwButtons, 0x801u);
    EXPECT_EQ(info.dwButtonNumber, 2u);
    EXPECT_EQ(info.dwPOV, 31500u);

    state.buttonCount = PadState::kMaxButtons;
    state.buttons[31] = 1;
    fillJoyInfo(state, info);
    // Raising the count also brings in button 12, pressed above but ignored until now: bits 31,
    // 12, 11 and 0 make 0x80001801.
    EXPECT_EQ(info.dwButtons, 0x80001801u);
}

TEST(JoysticksTest, HotPlugKeepsSlots) {
    FakeSource source;
    Joysticks joysticks(&source);
    JoyInfoEx info{};
    joysticks.getNumDevs();
    EXPECT_EQ(joysticks.getPosEx(0, &info), kErrorUnplugged);

    source.plug(40);
    source.plug(41);
    source.plug(42);
    // Devices plugged in after the first call get their slots at this one, in the order the source
    // lists them.
    joysticks.getNumDevs();
    EXPECT_EQ(joysticks.deviceInSlot(0), 40);
    EXPECT_EQ(joysticks.deviceInSlot(1), 41);
    EXPECT_EQ(joysticks.deviceInSlot(2), 42);

    // The first device goes: the others keep their slots.
    source.unplug(40);
    joysticks.getNumDevs();
    EXPECT_EQ(joysticks.getPosEx(0, &info), kErrorUnplugged);
    EXPECT_EQ(joysticks.getPosEx(1, &info), kNoError);
    EXPECT_EQ(joysticks.getPosEx(2, &info), kNoError);

    // A new device takes the lowest free slot, even when the source lists it first.
    source.order.insert(source.order.begin(), 43);
    // Written into the fake's list and states by hand so that 43 stands ahead of 41 and 42. If
    // slots simply followed the list order, 41 and 42 could move; they must not.
    source.states[43] = PadState{};
    joysticks.getNumDevs();
    EXPECT_EQ(joysticks.deviceInSlot(0), 43);
    EXPECT_EQ(joysticks.deviceInSlot(1), 41);
    EXPECT_EQ(joysticks.deviceInSlot(3), Joysticks::kFree);
}

TEST(JoysticksTest, MoreDevicesThanSlotsWait) {
    FakeSource source;
    for (int32_t id = 0; id < 18; ++id) {
        source.plug(100 + id);
    }
    Joysticks joysticks(&source);
    joysticks.getNumDevs();
    // Devices 100 to 115 fill slots 0 to 15, which leaves 116 and 117 waiting.
    EXPECT_EQ(joysticks.deviceInSlot(15), 115);
    source.unplug(103);
    joysticks.getNumDevs();
    EXPECT_EQ(joysticks.deviceInSlot(3), 116) << "the first waiting device moves in";
}

TEST(JoysticksTest, ErrorsAndVanishedDevices) {
    FakeSource source;
    source.plug(5);
    Joysticks joysticks(&source);
    JoyInfoEx info{};
    // Without a getNumDevs call first, the slots are filled on first use.
    EXPECT_EQ(joysticks.getPosEx(0, &info), kNoError);
    // Slot 16 is the first index past the end, and 0xFFFFFFFF is what -1 becomes as an unsigned
    // index. A null record is refused with the same error even for a slot in use.
    EXPECT_EQ(joysticks.getPosEx(16, &info), kErrorParams);
    EXPECT_EQ(joysticks.getPosEx(0xFFFFFFFFu, &info), kErrorParams);
    EXPECT_EQ(joysticks.getPosEx(0, nullptr), kErrorParams);

    // Gone between the list and the read: unplugged, and the slot is free.
    source.states.erase(5);
    // Only the state was erased and the source's list still names device 5, so it is the failed
    // read that frees the slot.
    EXPECT_EQ(joysticks.getPosEx(0, &info), kErrorUnplugged);
    EXPECT_EQ(joysticks.deviceInSlot(0), Joysticks::kFree);

    // With no source the slot count stays 16 and reading a slot reports it unplugged.
    Joysticks none(nullptr);
    EXPECT_EQ(none.getNumDevs(), 16u);
    EXPECT_EQ(none.getPosEx(0, &info), kErrorUnplugged);
}

TEST(JoysticksTest, ProcessWideCallsUseTheSetSource) {
    FakeSource source;
    PadState state = mappedPad();
    state.buttons[SDL_CONTROLLER_BUTTON_B] = 1;
    source.plug(1, state);
    setSource(&source);
    JoyInfoEx info{};
    EXPECT_EQ(getNumDevs(), 16u);
    ASSERT_EQ(getPosEx(0, &info), kNoError);
    EXPECT_EQ(info.dwButtons, 0x02u);
    EXPECT_EQ(getPosEx(1, &info), kErrorUnplugged);
    EXPECT_GE(source.polls, 1);

    FakeSource empty;
    setSource(&empty);
    EXPECT_EQ(getPosEx(0, &info), kErrorUnplugged) << "a new source starts with free slots";
    setSource(nullptr);
}

TEST(JoysticksTest, TriggersAreReportedWhenTheyChange) {
    FakeSource source;
    source.plug(20, mappedPad());
    PadState plain;
    plain.axisCount = 6;
    // The same index as the left trigger of a mapped controller. Held fully down here, it must
    // still not be reported, because this device has no mapping.
    plain.axes[4] = 32767;
    source.plug(21, plain);
    Joysticks joysticks(&source);
    joysticks.getNumDevs();

    std::vector<std::string> reports;
    bool delivered = true;
    // Records each value offered, also when it answers false, so the list shows repeated offers as
    // well as delivered ones.
    const TriggerReporter::AxisSink sink = [&](int slot, int keyCode, float value) {
        reports.push_back(std::to_string(slot) + ":" + std::to_string(keyCode) + "=" + std::to_string(value));
        return delivered;
    };
    TriggerReporter reporter;
    reporter.report(joysticks, sink);
    EXPECT_TRUE(reports.empty()) << "released triggers and a plain joystick report nothing";

    source.states[20].axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT] = 32767;
    reporter.report(joysticks, sink);
    reporter.report(joysticks, sink);
    source.states[20].axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] = -300;  // below rest reads 0
    reporter.report(joysticks, sink);
    source.states[20].axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT] = 0;
    reporter.report(joysticks, sink);
    // Four calls give two reports. The second call sees no change, and the third reads -300 as 0,
    // which the right trigger already had.
    EXPECT_EQ(reports, (std::vector<std::string>{"0:1017=1.000000", "0:1017=0.000000"}));

    // A new device in the slot starts from released triggers.
    reports.clear();
    source.states[20].axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] = 32767;
    reporter.report(joysticks, sink);
    source.unplug(20);
    PadState pressed = mappedPad();
    pressed.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] = 32767;
    source.plug(22, pressed);
    joysticks.getNumDevs();
    ASSERT_EQ(joysticks.deviceInSlot(0), 22);
    reporter.report(joysticks, sink);
    // Same slot, key and value twice, yet both count: the first press belongs to device 20, the
    // second to device 22. Remembering the last value by slot alone would lose the second.
    EXPECT_EQ(reports, (std::vector<std::string>{"0:1018=1.000000", "0:1018=1.000000"}));

    // A value that does not reach its controller is offered again.
    reports.clear();
    delivered = false;
    source.states[22].axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT] = 32767;
    reporter.report(joysticks, sink);
    delivered = true;
    reporter.report(joysticks, sink);
    reporter.report(joysticks, sink);
    // The refused offer and its repeat make two entries; the third call stays silent because the
    // value has arrived. The right trigger, still held, was delivered earlier and does not show up
    // again.
    EXPECT_EQ(reports, (std::vector<std::string>{"0:1017=1.000000", "0:1017=1.000000"}));

    // No trigger reading can be -1, so the values checked at the end must have been written by the
    // successful call.
    float left = -1.0f, right = -1.0f;
    EXPECT_FALSE(joysticks.readTriggers(1, left, right)) << "plain joystick";
    EXPECT_FALSE(joysticks.readTriggers(5, left, right)) << "empty slot";
    EXPECT_FALSE(joysticks.readTriggers(16, left, right));
    ASSERT_TRUE(joysticks.readTriggers(0, left, right));
    EXPECT_EQ(left, 1.0f);
    EXPECT_EQ(right, 1.0f);
}

}  // namespace
