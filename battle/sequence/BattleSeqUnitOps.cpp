// The sequence ops that change how a unit is drawn and moves: its movement
// speed back to the defaults, the draw-first flag, whether it is drawn at
// all, its height and its presence after it was taken off the field.
#include <cstdint>

#include "battle/SceneBattle.h"
#include "battle/frame/BattleMotionAddresses.h"
#include "battle/sequence/BattleSeqActorAddresses.h"
#include "battle/sequence/BattleSeqSlotActors.h"
#include "battle/sequence/BattleSequenceAddresses.h"
#include "core/state/BattleWork.h"

namespace {

constexpr int kSquOpLength = 1;
constexpr int32_t kSquSeqFlagKeptBits = 0x80;   // unitSequenceFlag: bit 7 belongs to others
constexpr int32_t kSquStateKeptBits = 0x80;     // unitState: bit 7, the unit cannot be targeted
constexpr int kSquDrawFirstOp = 0x27;           // 0x27 sets the flag, 0x28 clears it
constexpr int kSquHideOp = 0x29;                // 0x29 hides the unit, 0x2A shows it
constexpr int32_t kSquNotDrawn = 1;

}  // namespace

void SceneBattle::seqOpRestoreSpeed(int) {
    const auto& units = motionimage::kUnitSlots;
    seqslot::forEachSlotUnit(*work, [&](int unit) {
        const uint32_t u = static_cast<uint32_t>(unit);
        wr8(units.period + u, rd8(seqactor::kDefaultInterval + u));
        wr8(units.speed + u, rd8(seqactor::kDefaultStep + u));
    });
    advanceSequencePc(kSquOpLength);
}

// Slot 4 also sets the first target's flag.
void SceneBattle::seqOpSetUnitFlag(int op) {
    const int32_t value = op == kSquDrawFirstOp ? 1 : 0;
    wr8(seqimage::kOpLength, static_cast<uint32_t>(value));
    auto apply = [&](int u) { work->unitSequenceFlag[u] = (work->unitSequenceFlag[u] & kSquSeqFlagKeptBits) | value; };
    if (seqslot::actorOf(work->currentSlot) == seqslot::Actor::Targets && seqslot::isUnit(work->firstTarget())) {
        apply(static_cast<int>(work->firstTarget()));
    }
    seqslot::forEachSlotUnit(*work, apply);
    advanceSequencePc(kSquOpLength);
}

// Slots 0-3 also make the unit targetable again; slot 4 keeps bit 7.
void SceneBattle::seqOpSetUnitDrawn(int op) {
    const int32_t value = op == kSquHideOp ? kSquNotDrawn : 0;
    const int32_t kept = seqslot::actorOf(work->currentSlot) == seqslot::Actor::Targets ? kSquStateKeptBits : 0;
    seqslot::forEachSlotUnit(*work, [&](int u) { work->unitState[u] = (work->unitState[u] & kept) | value; });
    advanceSequencePc(kSquOpLength);
}

void SceneBattle::seqOpClearHeight(int) {
    seqslot::forEachSlotUnit(*work, [&](int u) {
        wr8(seqactor::kUnitOffsetX + static_cast<uint32_t>(u), 0);
        wr8(seqactor::kUnitHeight + static_cast<uint32_t>(u), 0);
    });
    advanceSequencePc(kSquOpLength);
}

void SceneBattle::seqOpRestoreUnit(int) {
    seqslot::forEachSlotUnit(*work, [&](int u) {
        ++work->unitPresent[u];
        work->unitHidden[u] = 0;
    });
    advanceSequencePc(kSquOpLength);
    work->sequenceContinue = 1;
}
