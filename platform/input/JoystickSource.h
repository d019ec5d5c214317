// Where joystick states come from: SDL in the program, a fake in tests.
#pragma once

#include <cstdint>

namespace platform::joystick {

// Raw state of one device as its source reports it.
struct PadState {
    static constexpr int kMaxAxes = 8;
    static constexpr int kMaxButtons = 32;

    // True for a device with a game-controller mapping: axes are indexed by
    // SDL_GameControllerAxis and buttons by SDL_GameControllerButton (the
    // D-pad among them). False for a plain joystick: axes and buttons in the
    // device's own order, its first hat in hat (SDL_HAT_* bits).
    bool mapped = false;
    int axisCount = 0;
    int16_t axes[kMaxAxes] = {};
    int buttonCount = 0;
    uint8_t buttons[kMaxButtons] = {};
    uint8_t hat = 0;
};

class JoystickSource {
public:
    virtual ~JoystickSource() = default;
    // Brings the device list up to date and writes the ids of the devices
    // attached now (at most max of them, each id >= 0 and stable while the
    // device stays attached); returns how many were written.
    virtual int attached(int32_t* ids, int max) = 0;
    // State of an attached device; false when the device is gone. A button
    // or hat direction that went down since the last takeTaps reads down
    // even when it is up again, so a press shorter than a poll is not lost.
    virtual bool read(int32_t id, PadState& out) = 0;
    // Forgets the device's presses seen so far: the poll has taken them.
    virtual void takeTaps(int32_t /*id*/) {}
};

}  // namespace platform::joystick
