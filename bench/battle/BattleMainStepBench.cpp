// One logic step of a running battle on the single-threaded harness: a pass
// of the battle main routine with eleven units whose thirteen timers all
// count, then the emulated vertical blank and frame interrupt, as the logic
// thread runs them for each step. The goal is well under a millisecond.
#include <benchmark/benchmark.h>

#include "battle/flow/BattleMainSteps.h"
#include "core/state/BattleState.h"
#include "tests/battle/BattleHarness.h"

namespace {

void BM_BattleMainStep(benchmark::State& state) {
    battletest::BattleHarness h;
    h.battle->calls = nullptr;
    BattleState& s = h.game().battleData.state;
    for (int u = 0; u < 11; ++u) {
        s.at(BattleState::kUnitIds + u) = s.at(BattleState::kUnitBaseIds + u) = u < 3 ? u : 9;
        s.at(BattleState::kRandomUnitOrder + u) = u;
    }
    h.battle->battleMainState = bmainstep::kStateRunning;
    for (auto _ : state) {
        // Keep every timer running and far from its end; kind 0 stays off
        // so each timer counts on its own.
        for (int e = 11; e < BattleState::kTimerSlots; ++e) {
            s.at(BattleState::kUnitTimerFlags + e) = 1;
            s.at(BattleState::kUnitTimerCount + e) = 200;
        }
        h.battle->battleMain();
        h.battle->vblank();
        h.battle->frameInterrupt();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BattleMainStep);

}  // namespace
