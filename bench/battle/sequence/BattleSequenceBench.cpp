// One logic step of a running action sequence with all thirteen slots
// (early 0-4, late 8-15) busy: each slot runs a chain of continuing
// variable and point ops, a target-point op and a wait, and calls back to
// its start the next frame, so the sequence never finishes. Measured: the
// scheduler pass alone, and the whole running-state step of the driver.
#include <benchmark/benchmark.h>

#include "battle/sequence/BattleSequence.h"
#include "battle/sequence/BattleSequenceAddresses.h"
#include "core/map/Work23000.h"
#include "core/state/BattleWork.h"
#include "tests/battle/BattleHarness.h"

namespace {

constexpr uint32_t kSequenceScript = 0x1000;

void prepareBusySequence(battletest::BattleHarness& h) {
    h.battle->calls = nullptr;
    h.fillSineTable();
    SceneBattle& b = *h.battle;
    bseq::resetSequenceWork(b);
    BattleWork& w = *b.work;
    for (int i = 0; i < BattleWork::kSlotUnits; ++i) w.slotUnits[i] = i % 11;
    h.poke(4, 0x0002, {0x00, 0x10});  // call table entry 1: the script
    // A + 1, point slot 0 = kind 23, point register = kind 57 + (1, 2),
    // wait for variable 0 = 0, wait 0 (the frame ends); then call entry 1.
    h.poke(4, kSequenceScript, {0x35, 0x3D, 23, 0x43, 57, 1, 2, 0x22, 0, 0, 0x20, 0, 0x1E, 1});
    for (int s : {0, 1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 15}) {
        const uint32_t record = seqimage::kSlotRecords + 4 * static_cast<uint32_t>(s);
        h.image().write8(seqimage::kSlotActive + static_cast<uint32_t>(s), 1);
        h.image().write16(record, kSequenceScript);
        h.image().write8(record + 2, 4);
    }
    w.trackedPointKinds[1] = 1 + 36;
    w.trackedPointKinds[4] = 1 + 9;
    b.actionSequenceState = 1;
}

void BM_SequenceSchedulerPass(benchmark::State& state) {
    battletest::BattleHarness h;
    prepareBusySequence(h);
    for (auto _ : state) bseq::runSequenceSlots(*h.battle);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SequenceSchedulerPass);

void BM_SequenceLogicStep(benchmark::State& state) {
    battletest::BattleHarness h;
    prepareBusySequence(h);
    for (auto _ : state) benchmark::DoNotOptimize(bseq::runActionSequence(*h.battle));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SequenceLogicStep);

}  // namespace
