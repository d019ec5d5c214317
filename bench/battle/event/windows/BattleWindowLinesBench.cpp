// The window line buffer of a battle event frame: 224 lines of two
// overlapping windows whose edges move line by line, combined by their
// union (mode 15, the mode that writes every line) or their difference,
// then the event's colour effect and screen set-up as the runner does
// each frame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/windows/BattleEventWindowLines.h"
#include "core/map/Work2A000.h"
#include "tests/battle/BattleHarness.h"

namespace {

void prepareWindowFrame(battletest::BattleHarness& h, uint32_t logic) {
    h.battle->calls = nullptr;
    MemoryImage& img = h.image();
    for (uint32_t line = 0; line < 224; ++line) {
        for (uint32_t table : {evimage::kWindowEdges, evimage::kWindowEdgesOdd}) {
            const uint32_t at = table + 4 * line;
            img.write8(at, 20 + line / 4);
            img.write8(at + 1, 120 + line / 2);
            img.write8(at + 2, 100 - line / 8);
            img.write8(at + 3, 200 - line / 4);
        }
    }
    img.write16(battleimage::kBattleEventId, 1);
    img.write8(evimage::kWindowSetting2, 15);
    img.write8(evimage::kWindowLogic, logic);
}

// Argument: the window logic byte, 16 (union over 224 lines) or 48
// (difference over 192 lines).
void BM_BuildWindowLines(benchmark::State& state) {
    battletest::BattleHarness h;
    const uint32_t logic = static_cast<uint32_t>(state.range(0));
    prepareWindowFrame(h, logic);
    for (auto _ : state) {
        bevent::buildWindowLines(*h.battle);
        benchmark::DoNotOptimize(h.battle->events.windowLines[0][0]);
    }
    state.SetItemsProcessed(state.iterations() * (logic == 16 ? 224 : 192));
}
BENCHMARK(BM_BuildWindowLines)->Arg(16)->Arg(48);

}  // namespace
