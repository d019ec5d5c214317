// The keyboard and joystick ports on the platform layer's key state and
// numbered joysticks.
#pragma once

#include "ui/input/ControllerPorts.h"

class PlatformKeyboardPort : public KeyboardPort {
public:
    bool getKeyboardState(uint8_t out[256]) override;
    bool takeKeyboardState(uint8_t out[256]) override;
    bool isWindowActive() override;
};

class PlatformJoystickPort : public JoystickPort {
public:
    unsigned getNumDevs() override;
    unsigned getPosEx(unsigned id, platform::joystick::JoyInfoEx* info) override;
};

PlatformKeyboardPort& platformKeyboardPort();
PlatformJoystickPort& platformJoystickPort();
