// Per-frame cost of the game controller: the joystick poll and the merge of
// every source into the button word.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "core/state/ConfigData.h"
#include "platform/input/JoyInfoEx.h"
#include "ui/input/ControllerPorts.h"
#include "ui/input/GameController.h"

namespace {

class HeldKeys : public KeyboardPort {
public:
    bool getKeyboardState(uint8_t out[256]) override {
        std::memset(out, 0, 256);
        out[0x57] = 0x80;  // W
        out[0x58] = 0x80;  // X
        return true;
    }
    bool isWindowActive() override { return true; }
};

// Reports sixteen devices but answers only for ids 0 and 1, so a poll that goes through them all
// also meets the unplugged case.
class TwoPads : public JoystickPort {
public:
    unsigned getNumDevs() override { return 16; }
    unsigned getPosEx(unsigned id, platform::joystick::JoyInfoEx* info) override {
        if (id > 1) return platform::joystick::kErrorUnplugged;
        *info = {};
        // Axes run from 0 to 65535, so x is held far to one side while the others rest in the
        // middle. dwPOV counts hundredths of a degree, which makes 9000 a push to the right.
        info->dwXpos = 60000;
        info->dwYpos = 32768;
        info->dwUpos = info->dwRpos = 32768;
        // Both pads share the counter, which rises with each successful query. Bit 3 makes the
        // button change every 8 queries, released for counts 1 to 7 and pressed for 8 to 15, so
        // the run includes changes and not just a steady state.
        info->dwButtons = (++frame_ & 8) != 0 ? 0x01 : 0;
        info->dwPOV = 9000;
        return platform::joystick::kNoError;
    }

private:
    unsigned frame_ = 0;
};

// Passes events straight to the controller, as the engine does.
class Forward : public ControllerEventSink {
public:
    void connected(const std::string& name, int id) override { target->controllerConnected(name, id); }
    void disconnected(const std::string&, int id) override { target->controllerDisconnected(id); }
    void buttonEvent(const std::string&, int, int keyCode, bool pressed, float, bool) override {
        if (pressed) {
            target->controllerButtonDown(keyCode);
        } else {
            target->controllerButtonUp(keyCode);
        }
    }
    void axisEvent(const std::string&, int, int keyCode, float value, bool) override {
        target->controllerAxis(keyCode, value);
    }
    GameController* target = nullptr;
};

class Settings : public InputSettings {
public:
    Settings() {
        const int pads[4] = {0x80, 0x08, 0x01, 0x40};
        // The length is that of the local array, so padAssignments must have room for at least
        // four ints.
        std::memcpy(config.padAssignments, pads, sizeof(pads));
        config.setKeyboardBindings(makeDefaultKeyBindings());
    }
    const ConfigData* configData() override { return &config; }
    void addPlayTime(float) override {}
    ConfigData config;
};

void BM_GameControllerFrame(benchmark::State& state) {
    HeldKeys keys;
    TwoPads pads;
    Forward engine;
    Settings settings;
    GameController controller(GameController::Ports{&keys, &pads, &engine, &settings});
    engine.target = &controller;
    for (auto _ : state) {
        controller.update(1.0f / 60.0f);
        benchmark::DoNotOptimize(controller.getRepeated());
    }
}
BENCHMARK(BM_GameControllerFrame);

}  // namespace
