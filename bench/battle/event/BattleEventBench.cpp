// One logic step of a heavy battle event: both channels step every frame
// through a loop of store and layer ops ending on a frame byte, in window
// mode 15 with the per-line colours and screen switches of event 58.
// Measured: the event-script runner's whole frame.
#include <benchmark/benchmark.h>

#include "battle/BattleImageAddresses.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventScript.h"
#include "core/map/Work23000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2A000.h"
#include "tests/battle/BattleHarness.h"

namespace {

constexpr uint32_t kScript = 0x8000;

void prepareHeavyEvent(battletest::BattleHarness& h) {
    h.battle->calls = nullptr;
    MemoryImage& img = h.image();
    img.write16(evimage::kScriptStartTable, kScript);
    // Delay 1; a loop of 16 passes of layer steps, stores and counters, a
    // frame byte, and a jump back to the start.
    h.poke(evimage::kScriptBank, kScript,
           {0x01, 0x83, 0x0F, 0x82, 0x21, 0x9D, 0x01, 0xE5, 0x02, 0xC1, 0x05, 0xC8, 0x00, 0x84, 0x05, 0xCA, 0x01, 0x80});
    img.write8(evimage::kChannelScripts, 0);
    img.write8(evimage::kChannelScripts + 1, 0);
    img.write16(battleimage::kBattleEventId, 58);
    img.write8(evimage::kWindowSetting2, 15);
    img.write8(evimage::kEventEffectMode, 4);
    for (uint32_t k = 0; k < 96; ++k) img.write8(evimage::kLineColourBytes + 4 * k + 2, static_cast<uint8_t>(0x20 + k));
    bevent::startEventScripts(*h.battle);
    img.write8(battleimage::kEventBusyCount, 1);
}

void BM_HeavyEventLogicStep(benchmark::State& state) {
    battletest::BattleHarness h;
    prepareHeavyEvent(h);
    for (auto _ : state) h.battle->runEventScripts();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeavyEventLogicStep);

}  // namespace
