// Per-frame costs of the input queries the game makes every frame.
#include <benchmark/benchmark.h>

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include "platform/RandomGenerator.h"
#include "platform/input/Joysticks.h"
#include "platform/input/KeyState.h"

namespace {

using namespace platform;

// Times three independent queries, each on an object made before its loop, so setup is not
// measured. The keyboard case snapshots a state with two keys held. The joystick case polls
// through Joysticks, which reads from a fake source with two pads, and the last case draws from a
// generator seeded with 1.
void BM_KeyboardSnapshot(benchmark::State& state) {
    input::KeyState keys;
    keys.setFocused(true);
    keys.keyDown(SDL_SCANCODE_W, 'w');
    keys.keyDown(SDL_SCANCODE_LSHIFT, 0);
    uint8_t bytes[256];
    for (auto _ : state) {
        keys.snapshot(bytes);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_KeyboardSnapshot);

class TwoPads : public joystick::JoystickSource {
public:
    // The ids 3 and 9 have a gap, so a poll slot cannot double as a device id. With max 1 only 3
    // is written and 1 is returned.
    int attached(int32_t* ids, int max) override {
        int n = 0;
        for (int32_t id : {3, 9}) {
            if (n < max) ids[n++] = id;
        }
        return n;
    }
    // The id is ignored, so both pads report the same state.
    bool read(int32_t, joystick::PadState& out) override {
        out = joystick::PadState{};
        out.mapped = true;
        out.axisCount = SDL_CONTROLLER_AXIS_MAX;
        out.buttonCount = SDL_CONTROLLER_BUTTON_MAX;
        out.buttons[SDL_CONTROLLER_BUTTON_A] = 1;
        return true;
    }
};

// One frame of the game's poll: the device count, then every slot.
void BM_JoystickPollFrame(benchmark::State& state) {
    TwoPads source;
    joystick::Joysticks joysticks(&source);
    joystick::JoyInfoEx info{};
    for (auto _ : state) {
        const unsigned count = joysticks.getNumDevs();
        for (unsigned id = 0; id < count; ++id) {
            benchmark::DoNotOptimize(joysticks.getPosEx(id, &info));
        }
    }
}
BENCHMARK(BM_JoystickPollFrame);

void BM_Rand(benchmark::State& state) {
    crt::RandomGenerator generator(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(generator.next());
    }
}
BENCHMARK(BM_Rand);

}  // namespace
