/*
 * Forwards each port call to the platform layer and returns its result unchanged, so callers can
 * depend on the port interfaces alone. The ports add no state of their own here.
 */
#include "ui/input/PlatformInputPorts.h"

#include "platform/input/Input.h"
#include "platform/input/Joysticks.h"

bool PlatformKeyboardPort::getKeyboardState(uint8_t out[256]) {
    return platform::input::getKeyboardState(out);
}

bool PlatformKeyboardPort::takeKeyboardState(uint8_t out[256]) {
    return platform::input::takeKeyboardState(out);
}

bool PlatformKeyboardPort::isWindowActive() {
    return platform::input::isWindowActive();
}

unsigned PlatformJoystickPort::getNumDevs() {
    return platform::joystick::getNumDevs();
}

unsigned PlatformJoystickPort::getPosEx(unsigned id, platform::joystick::JoyInfoEx* info) {
    return platform::joystick::getPosEx(id, info);
}

// Built on the first call; every caller shares this instance and must not delete it.
PlatformKeyboardPort& platformKeyboardPort() {
    static PlatformKeyboardPort port;
    return port;
}

PlatformJoystickPort& platformJoystickPort() {
    static PlatformJoystickPort port;
    return port;
}
