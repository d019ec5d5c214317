// One logic step of an idle battle on the single-threaded harness: the plain
// frame body (frame tick with the frame routine, the input tick, the frame
// wait) and the frame routine alone with the colour levels running. The
// goal is well under a millisecond a step, with no allocation (counter
// "allocs").
#include <benchmark/benchmark.h>

#include "battle/BattleImageAddresses.h"
#include "battle/frame/BattleFrameRoutine.h"
#include "bench/common/AllocationCounter.h"
#include "core/map/Work2A000.h"
#include "core/state/BattleWork.h"
#include "core/state/SharedStateData.h"
#include "tests/battle/BattleHarness.h"

namespace {

void prepareIdleBattle(battletest::BattleHarness& h) {
    h.battle->calls = nullptr;
    h.battle->runPalAnima = true;
    h.battle->shared->mapDisplayFlags = 1;  // line wave and colour levels run
    h.image().write8(battleimage::kColourLevelMask, 0);  // colour levels every frame
    h.battle->effectTables.lassScreenColours.assign(512, 0x5A);
    h.battle->work->setUnitByte(3, 3, 40);
    h.battle->work->setUnitByte(3, 5, 80);
}

void BM_BattleIdleFrameBody(benchmark::State& state) {
    battletest::BattleHarness h;
    prepareIdleBattle(h);
    benchalloc::FrameAllocations allocations;
    for (auto _ : state) {
        h.battle->work->inputTickPending = 1;
        allocations.frameStarts();
        h.battle->endPlainFrame();
        allocations.frameEnds();
    }
    allocations.report(state);
    benchmark::DoNotOptimize(h.battle->framesWaited);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BattleIdleFrameBody);

void BM_BattleFrameRoutine(benchmark::State& state) {
    battletest::BattleHarness h;
    prepareIdleBattle(h);
    benchalloc::FrameAllocations allocations;
    for (auto _ : state) {
        // Keep a colour transition going: every 33rd call starts a new one.
        if (h.image().read8(battleimage::kLevelTransition) == 0) h.image().write8(battleimage::kLevelCurrent, 8);
        allocations.frameStarts();
        bframe::frameRoutine(*h.battle);
        allocations.frameEnds();
    }
    allocations.report(state);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BattleFrameRoutine);

}  // namespace
