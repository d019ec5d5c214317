// What the game controller reads and calls outside itself, as small
// interfaces so that tests can stand in for the keyboard, the joysticks,
// the engine's controller events and the settings record.
#pragma once

#include <cstdint>
#include <string>

struct ConfigData;

namespace platform::joystick {
struct JoyInfoEx;
}

// The key state by virtual-key code and the window focus.
class KeyboardPort {
public:
    virtual ~KeyboardPort() = default;
    // Fills out[256]: bit 0x80 set for a key or mouse button that is down.
    virtual bool getKeyboardState(uint8_t out[256]) = 0;
    // The same for the frame's button word: a key that went down and up
    // again since the last take reads down once, and a key that went down
    // since the last take has bit 0x40 as well. A port that sees no taps
    // reads the keys as they are.
    virtual bool takeKeyboardState(uint8_t out[256]) { return getKeyboardState(out); }
    // False while the program's window has no keyboard focus.
    virtual bool isWindowActive() = 0;
};

// The operating system's numbered joysticks.
class JoystickPort {
public:
    virtual ~JoystickPort() = default;
    // The number of joystick ids to poll.
    virtual unsigned getNumDevs() = 0;
    // 0 with info filled when a device answers on the id; non-zero otherwise.
    virtual unsigned getPosEx(unsigned id, platform::joystick::JoyInfoEx* info) = 0;
};

// The engine's controller hooks: each call is reported synchronously to the
// controller listeners.
class ControllerEventSink {
public:
    virtual ~ControllerEventSink() = default;
    virtual void connected(const std::string& name, int id) = 0;
    virtual void disconnected(const std::string& name, int id) = 0;
    virtual void buttonEvent(const std::string& name, int id, int keyCode, bool pressed, float value,
                             bool analog) = 0;
    virtual void axisEvent(const std::string& name, int id, int keyCode, float value, bool analog) = 0;
};

// The game state the controller touches: the settings record (key
// bindings and face-button assignment) and the play-time counter.
class InputSettings {
public:
    virtual ~InputSettings() = default;
    // The settings record, or null while there is none.
    virtual const ConfigData* configData() = 0;
    virtual void addPlayTime(float seconds) = 0;
};
