// One logic step of an event with both circle windows active: channel 0
// moves a large circle across the screen and draws both windows every
// frame, channel 1 runs a layer orbit from the orbit table.
// Measured: the event-script runner's whole frame.
#include <benchmark/benchmark.h>

#include "battle/BattleImageAddresses.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventScript.h"
#include "core/map/Work23000.h"
#include "core/map/Work2A000.h"
#include "tests/battle/BattleHarness.h"

namespace {

constexpr uint32_t kCircleScript = 0x8000;
constexpr uint32_t kOrbitScript = 0x8100;

void prepareCircleEvent(battletest::BattleHarness& h) {
    h.battle->calls = nullptr;
    MemoryImage& img = h.image();
    img.write16(evimage::kScriptStartTable, kCircleScript);
    img.write16(evimage::kScriptStartTable + 2, kOrbitScript);
    // Delay 1; window 0 a circle of radius 100, window 1 a tall ellipse of
    // radius 40; then every frame: shift window 0 right, draw both, a frame
    // byte, and a jump back to the shift.
    h.poke(evimage::kScriptBank, kCircleScript,
           {0x01, 0x8A, 0x00, 0x80, 0x6E, 0x64, 0x8A, 0x31, 0x60, 0x50, 0x28, 0x89, 0x00, 0x01, 0x00, 0x00,
            0x8B, 0x00, 0x8B, 0x01, 0x01, 0xCA, 0x0B, 0x80});
    // Delay 1; an orbit step from table entry 5, a frame byte, a jump back.
    h.poke(evimage::kScriptBank, kOrbitScript, {0x01, 0xC5, 0x05, 0x01, 0xCA, 0x01, 0x81});
    img.write8(evimage::kChannelScripts, 0);
    img.write8(evimage::kChannelScripts + 1, 1);
    img.write16(battleimage::kBattleEventId, 58);
    bevent::startEventScripts(*h.battle);
    img.write8(battleimage::kEventBusyCount, 1);
}

void BM_CircleWindowEventStep(benchmark::State& state) {
    battletest::BattleHarness h;
    prepareCircleEvent(h);
    for (auto _ : state) h.battle->runEventScripts();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CircleWindowEventStep);

}  // namespace
