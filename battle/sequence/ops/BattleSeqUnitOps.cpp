// The sequence ops that change how a unit is drawn and moves: its movement
// speed back to the defaults, the draw-first flag, whether it is drawn at
// all, its height and its presence after it was taken off the field.
#include <cstdint>

#include "battle/SceneBattle.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/state/PlayData.h"
#include "battle/frame/BattleMotionAddresses.h"
#include "battle/sequence/BattleSeqActorAddresses.h"
#include "battle/sequence/BattleSeqSlotActors.h"
#include "battle/sequence/BattleSequence.h"
#include "battle/sequence/BattleSequenceAddresses.h"
#include "battle/sequence/ops/BattleSeqUnitOps.h"
#include "core/state/BattleWork.h"

namespace {

constexpr int kSquOpLength = 1;
constexpr int32_t kSquSeqFlagKeptBits = 0x80;   // unitSequenceFlag: bit 7 belongs to others
constexpr int32_t kSquStateKeptBits = 0x80;     // unitState: bit 7, the unit cannot be targeted
constexpr int kSquDrawFirstOp = 0x27;           // 0x27 sets the flag, 0x28 clears it
constexpr int kSquHideOp = 0x29;                // 0x29 hides the unit, 0x2A shows it
constexpr int32_t kSquNotDrawn = 1;

}  // namespace

void bseq::seqOpRestoreSpeed(SceneBattle& b, int) {
    const auto& units = motionimage::kUnitSlots;
    seqslot::forEachSlotUnit(*b.work, [&](int unit) {
        const uint32_t u = static_cast<uint32_t>(unit);
        b.wr8(units.period + u, b.rd8(seqactor::kDefaultInterval + u));
        b.wr8(units.speed + u, b.rd8(seqactor::kDefaultStep + u));
    });
    bseq::advanceSequencePc(b, kSquOpLength);
}

// Slot 4 also sets the first target's flag.
void bseq::seqOpSetUnitFlag(SceneBattle& b, int op) {
    const int32_t value = op == kSquDrawFirstOp ? 1 : 0;
    b.wr8(seqimage::kOpLength, static_cast<uint32_t>(value));
    auto apply = [&](int u) { b.work->unitSequenceFlag[u] = (b.work->unitSequenceFlag[u] & kSquSeqFlagKeptBits) | value; };
    if (seqslot::actorOf(b.work->currentSlot) == seqslot::Actor::Targets && seqslot::isUnit(b.work->firstTarget())) {
        apply(static_cast<int>(b.work->firstTarget()));
    }
    seqslot::forEachSlotUnit(*b.work, apply);
    bseq::advanceSequencePc(b, kSquOpLength);
}

// Slots 0-3 also make the unit targetable again; slot 4 keeps bit 7.
void bseq::seqOpSetUnitDrawn(SceneBattle& b, int op) {
    const int32_t value = op == kSquHideOp ? kSquNotDrawn : 0;
    const int32_t kept = seqslot::actorOf(b.work->currentSlot) == seqslot::Actor::Targets ? kSquStateKeptBits : 0;
    seqslot::forEachSlotUnit(*b.work, [&](int u) {
        if (!b.play->unitWithoutObject(u)) b.work->unitState[u] = (b.work->unitState[u] & kept) | value;
    });
    bseq::advanceSequencePc(b, kSquOpLength);
}

void bseq::seqOpClearHeight(SceneBattle& b, int) {
    seqslot::forEachSlotUnit(*b.work, [&](int u) {
        b.wr8(seqactor::kUnitOffsetX + static_cast<uint32_t>(u), 0);
        b.wr8(seqactor::kUnitHeight + static_cast<uint32_t>(u), 0);
    });
    bseq::advanceSequencePc(b, kSquOpLength);
}

void bseq::seqOpRestoreUnit(SceneBattle& b, int) {
    seqslot::forEachSlotUnit(*b.work, [&](int u) {
        ++b.work->unitPresent[u];
        b.work->unitHidden[u] = 0;
    });
    bseq::advanceSequencePc(b, kSquOpLength);
    b.work->sequenceContinue = 1;
}
