// The object motions: one arc run at speed 0 (65,536 sub-steps, the worst
// single run) and one per-frame object update with all eleven unit and
// eight late motion slots circling while a sequence runs.
#include <benchmark/benchmark.h>

#include "battle/frame/BattleMotionAddresses.h"
#include "battle/frame/BattleObjectMotion.h"
#include "core/state/BattleWork.h"
#include "tests/battle/BattleHarness.h"

namespace {

namespace mi = motionimage;

// Arms slot s in one of the two slot tables, g. These fields hold one byte per slot, so the slot
// number is added unscaled. Clearing done and setting active lets a slot be started again with the
// same call.
void startSlot(battletest::BattleHarness& h, const mi::MotionSlotPlaces& g, int s, uint32_t kind) {
    MemoryImage& img = h.image();
    const auto us = static_cast<uint32_t>(s);
    img.write8(g.kind + us, kind);
    img.write8(g.period + us, 1);
    img.write8(g.countdown + us, 1);
    img.write8(g.done + us, 0);
    img.write8(g.active + us, 1);
}

void BM_BattleArcAtSpeedZero(benchmark::State& state) {
    battletest::BattleHarness h;
    h.fillSineTable();
    const auto& u = mi::kUnitSlots;
    h.image().write16(u.gravity, 3);
    // Slot 0 is set up afresh on every pass, so each timed run begins from the same state; gravity
    // is written once, before the loop.
    for (auto _ : state) {
        startSlot(h, u, 0, 1);
        h.image().write8(u.arcSteps, 2);
        h.image().write8(u.speed, 0);
        bframe::runUnitMotions(*h.battle);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BattleArcAtSpeedZero);

void BM_BattleObjectUpdateAllSlots(benchmark::State& state) {
    battletest::BattleHarness h;
    h.fillSineTable();
    h.battle->work->sequenceRunning = 1;
    for (int s = 0; s < 11; ++s) {
        startSlot(h, mi::kUnitSlots, s, 3);
        h.battle->work->unitPresent[s] = 1;
    }
    for (int s = 0; s < 8; ++s) startSlot(h, mi::kLateSlots, s, 3);
    for (uint32_t s = 0; s < 11; ++s) h.image().write8(mi::kUnitSlots.orbitRadius + s, 20);
    for (auto _ : state) {
        // The orbit countdowns are 16-bit, hence 2 * s where the byte-sized radius uses s. Setting
        // them back to 100 on each pass keeps the orbits from running out however many iterations
        // are made.
        for (uint32_t s = 0; s < 11; ++s) h.image().write16(mi::kUnitSlots.orbitCountdown + 2 * s, 100);
        for (uint32_t s = 0; s < 8; ++s) h.image().write16(mi::kLateSlots.orbitCountdown + 2 * s, 100);
        h.battle->screen.clearObjectList(true);
        h.battle->updateObjects();
    }
    // One item is a whole update of 11 + 8 = 19 slots, not a single slot.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BattleObjectUpdateAllSlots);

}  // namespace
