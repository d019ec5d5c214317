// Joystick polling as the game does it: 16 numbered slots, each holding one
// attached device from the time it appears until it is removed.
#pragma once

#include <array>
#include <cstdint>

#include "platform/input/JoyInfoEx.h"
#include "platform/input/JoystickSource.h"

namespace platform::joystick {

// The position record of one device state.
void fillJoyInfo(const PadState& state, JoyInfoEx& info);

class Joysticks {
public:
    static constexpr unsigned kSlots = 16;
    static constexpr int32_t kFree = -1;

    // The source is not owned; null means no devices.
    explicit Joysticks(JoystickSource* source) : source_(source) { slots_.fill(kFree); }

    // Replaces the source; every slot becomes free.
    void setSource(JoystickSource* source);

    // The number of slots (16, attached or not). Also takes in devices that
    // appeared (each in the lowest free slot) and frees the slots of devices
    // that went away.
    unsigned getNumDevs();
    // kNoError with the record filled for an occupied slot (a press since
    // the last call reads down once, even when released), kErrorUnplugged
    // for an empty one, kErrorParams for id >= 16 or a null record.
    unsigned getPosEx(unsigned id, JoyInfoEx* info);

    // The analogue triggers (0..1) of the game controller in a slot; false
    // for an empty slot, a plain joystick or a device that went away.
    bool readTriggers(unsigned slot, float& left, float& right);

    // Id of the device in a slot, kFree when none.
    int32_t deviceInSlot(unsigned slot) const { return slot < kSlots ? slots_[slot] : kFree; }

private:
    void refresh();

    JoystickSource* source_;
    std::array<int32_t, kSlots> slots_{};
    bool refreshed_ = false;
};

// The game's calls, on one process-wide set of slots fed by SDL (or by the
// source a test sets). getNumDevs also reports the triggers found by the
// engine's controller discovery (ControllerDiscovery.h).
unsigned getNumDevs();
unsigned getPosEx(unsigned id, JoyInfoEx* info);
// Null returns to the SDL source.
void setSource(JoystickSource* source);
// The slots behind getNumDevs and getPosEx.
Joysticks& processJoysticks();

}  // namespace platform::joystick
