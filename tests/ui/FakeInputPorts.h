// Stand-ins for the keyboard, the joysticks, the engine's controller events
// and the settings record, so the game controller runs without devices.
#pragma once

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/state/ConfigData.h"
#include "platform/input/JoyInfoEx.h"
#include "ui/input/ControllerPorts.h"
#include "ui/input/GameController.h"

namespace uitest {

class FakeKeyboard : public KeyboardPort {
public:
    bool getKeyboardState(uint8_t out[256]) override {
        std::memcpy(out, keys, sizeof(keys));
        return true;
    }
    bool isWindowActive() override { return active; }

    void press(int code) { keys[code] = 0x80; }
    void release(int code) { keys[code] = 0; }

    uint8_t keys[256] = {};
    bool active = true;
};

// Joysticks by id; an id without a record is empty. Records every id asked.
class FakeJoysticks : public JoystickPort {
public:
    unsigned getNumDevs() override { return numDevs; }
    unsigned getPosEx(unsigned id, platform::joystick::JoyInfoEx* info) override {
        asked.push_back(id);
        auto it = pads.find(id);
        if (it == pads.end()) {
            return platform::joystick::kErrorUnplugged;
        }
        *info = it->second;
        return platform::joystick::kNoError;
    }

    // A pad at rest: sticks centred, nothing down.
    platform::joystick::JoyInfoEx& plug(unsigned id) {
        platform::joystick::JoyInfoEx info{};
        info.dwXpos = info.dwYpos = info.dwUpos = info.dwRpos = 32768;
        info.dwPOV = platform::joystick::kPovCentered;
        return pads[id] = info;
    }

    unsigned numDevs = 16;
    std::map<unsigned, platform::joystick::JoyInfoEx> pads;
    std::vector<unsigned> asked;
};

// The engine's side: keeps a log of the events and, like the engine, passes
// them to the controller's callbacks, dropping events of ids not connected.
class FakeEngine : public ControllerEventSink {
public:
    struct Event {
        std::string kind;  // "connect", "disconnect", "down", "up", "axis"
        std::string name;
        int id;
        int keyCode;
        float value;
        bool operator==(const Event&) const = default;
    };

    void connected(const std::string& name, int id) override {
        log.push_back({"connect", name, id, 0, 0.0f});
        live.insert(id);
        if (target) target->controllerConnected(name, id);
    }
    void disconnected(const std::string& name, int id) override {
        log.push_back({"disconnect", name, id, 0, 0.0f});
        if (target) target->controllerDisconnected(id);
        live.erase(id);
    }
    void buttonEvent(const std::string& name, int id, int keyCode, bool pressed, float value,
                     [[maybe_unused]] bool analog) override {
        log.push_back({pressed ? "down" : "up", name, id, keyCode, value});
        if (target == nullptr || live.count(id) == 0) return;
        if (pressed) {
            target->controllerButtonDown(keyCode);
        } else {
            target->controllerButtonUp(keyCode);
        }
    }
    void axisEvent(const std::string& name, int id, int keyCode, float value, [[maybe_unused]] bool analog) override {
        log.push_back({"axis", name, id, keyCode, value});
        if (target != nullptr && live.count(id) != 0) target->controllerAxis(keyCode, value);
    }

    GameController* target = nullptr;
    std::vector<Event> log;
    std::set<int> live;
};

class FakeSettings : public InputSettings {
public:
    const ConfigData* configData() override { return &config; }
    void addPlayTime(float seconds) override { playTime += seconds; }

    ConfigData config;
    double playTime = 0.0;
};

}  // namespace uitest
