// The two effect kinds that move something from the target to the actor:
// the drain of HP and MP, and the steal of a monster's item (also tried after
// a damage hit when the line asks for it).
#include <algorithm>
#include <cstdint>

#include "battle/SceneBattle.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BattleUnitRules.h"
#include "battle/flow/effects/BattleDamage.h"
#include "battle/flow/effects/BattleDrainSteal.h"
#include "battle/flow/effects/BattleEffectAddresses.h"
#include "battle/flow/effects/BattleEffectResolve.h"
#include "battle/flow/effects/BattleEffectSupport.h"
#include "battle/flow/effects/BattleSpecialEffects.h"
#include "battle/flow/results/BattleRewards.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"

namespace bdrain {

using namespace beffect;

// Both bits may be set: 0xC0 drains HP and then MP, while 0x40 alone drains MP.
constexpr uint8_t kDrainHp = 0x80;   // effect arg 1
constexpr uint8_t kDrainMp = 0x40;
// These equal effunit::kHp and effunit::kMp, so one value both tells HP from MP and locates the
// maximum: 3 + 2 = 5, 7 + 2 = 9.
constexpr int kDrainKindHp = 3;      // work byte 0x2E01A: the unit-record offset of the drained word
constexpr int kDrainKindMp = 7;
constexpr int kMaximumAfter = 2;     // the maximum sits two bytes after the current value
constexpr int kDrainDivisor = 20;
constexpr int kSpreadDivisor = 10;
constexpr int kSpreadBase = 3;
constexpr int kRollRange = 100;
constexpr int32_t kStealAccessory = 0x3011;  // triples the steal chance
constexpr int kStealFactor = 3;
constexpr int32_t kRollFailed = 0xFE;
constexpr int32_t kNothingLeft = 0xFF;
constexpr int32_t kRareLeft = 0x80;   // monster reward flags
constexpr int32_t kCommonLeft = 0x40;
constexpr int kCommonItem = 2;        // MonsterGainTable fields
constexpr int kRareItem = 3;

int32_t& word(SceneBattle& b, int i) { return b.state->at(i); }

// offsetPlace is the image address of a byte holding the record offset, not the offset itself, so
// actorRecordOffset or actionRecordOffset must have filled it first.
void postResult(SceneBattle& b, uint32_t offsetPlace, int32_t value, int kind) {
    const int offset = static_cast<int>(b.rd8(offsetPlace));
    resultInt(b, offset, kResultValueInt) = value;
    resultInt(b, offset, kResultKindInt) = kind;
}

}  // namespace bdrain

void bflow::effectDrain(SceneBattle& b) {
    using namespace bdrain;
    const int arg1 = effectByte(b, kEffectArg1);
    b.wr16(effimage::kWorkA, static_cast<uint32_t>(arg1));
    b.wr16(effimage::kWorkB, static_cast<uint32_t>(effectByte(b, kEffectArg2)));
    forEachTarget(b, [&b, arg1] {
        b.wr8(effimage::kWorkE, static_cast<uint32_t>(arg1));
        // Restarts for each target. With 0xC0 the HP drain runs at selector 0 and the MP drain at
        // 1; with 0x40 alone the MP drain keeps 0.
        b.state->at(BattleState::kResultSelector) = 0;
        if ((arg1 & kDrainHp) != 0) {
            b.wr8(effimage::kWorkC, kDrainKindHp);
            bflow::drainFromTarget(b);
            b.state->at(BattleState::kResultSelector) += 1;
        }
        if ((arg1 & kDrainMp) != 0) {
            b.wr8(effimage::kWorkC, kDrainKindMp);
            bflow::drainFromTarget(b);
        }
    });
    // resolvePartyTech tests this marker after the line, so a drain does not trigger its
    // stop-after-miss exit.
    b.state->at(BattleState::kMissMarker) = 0;
}

// Takes a share of the target's maximum, not of its current value: a maximum of 400 with strength
// 5 gives 400 x 5 / 20 = 100, plus a random draw with spread 100 / 10 + 3 = 13. Needs kWorkB
// (strength) and kWorkC (pool) set by the caller.
void bflow::drainFromTarget(SceneBattle& b) {
    using namespace bdrain;
    BattleState& s = *b.state;
    const int c = static_cast<int>(b.rd8(effimage::kWorkC));
    const uint32_t y = b.rd8(effimage::kWorkB);
    const int t = s.at(BattleState::kTargetIndex);
    const int actor = s.at(BattleState::kActingUnit);
    const uint32_t max = b.work->unitWord(t, c + kMaximumAfter);
    const uint32_t base = ((max * y) / kDrainDivisor) & 0xFFFF;
    b.wr16(effimage::kDrainBase, base);
    const int spread = static_cast<int>((base / kSpreadDivisor + kSpreadBase) & 0xFF);
    int32_t amount = static_cast<int32_t>(base) + bflow::random(b, spread, 0);
    // Raised to 1 before the cap below, so a target whose current value is 0 still yields 0.
    if (amount == 0) amount = 1;
    const bool mp = c == kDrainKindMp;
    amount = std::min<int32_t>(amount, b.work->unitWord(t, mp ? effunit::kMp : effunit::kHp));
    b.wr16(effimage::kDrainAmount, static_cast<uint32_t>(amount));
    bflow::actorRecordOffset(b);
    s.at(BattleState::kHitValue) = amount;
    s.at(BattleState::kHitKind) = mp ? kHitMpRestore : kHitHpRestore;
    bflow::writeHitRecord(b, actor);
    bflow::actionRecordOffset(b);
    s.at(BattleState::kHitKind) = mp ? kHitMpDamage : kHitHpDamage;
    // Set again because writeHitRecord negates kHitValue in place for a kind with the restore bit,
    // as the actor's record just before may have done.
    s.at(BattleState::kHitValue) = amount;
    bflow::writeHitRecord(b, t);
    postResult(b, effimage::kActorRecordOffset, amount, mp ? kResultMpRestored : kResultHpRestored);
    postResult(b, effimage::kTargetRecordOffset, amount, mp ? kResultMpDamage : kResultHpDamage);
    bflow::wakeTarget(b);
}

// Works on one target, the last counted list entry. kWorkA carries the chance into trySteal and
// the outcome back: 0 taken, 0xFE roll failed, 0xFF nothing to take.
void bflow::effectSteal(SceneBattle& b) {
    using namespace bdrain;
    bflow::loadActorOffset(b);
    bflow::loadCurrentTarget(b);
    b.wr16(effimage::kWorkA, static_cast<uint32_t>(effectByte(b, kEffectArg1)));
    b.wr16(effimage::kWorkB, static_cast<uint32_t>(effectByte(b, kEffectArg2)));
    bflow::trySteal(b);
    // A failed roll is recorded as a miss; finding nothing left (0xFF) is not. The miss code has
    // to be in kWorkC before recordMiss runs.
    if (b.rd8(effimage::kWorkA) == static_cast<uint32_t>(kRollFailed)) {
        b.wr8(effimage::kWorkC, static_cast<uint32_t>(effectByte(b, kEffectMissCode)));
        b.wr8(effimage::kWorkD, 0);
        bflow::recordMiss(b);
    }
    bflow::storeTargetHitResult(b);
    b.state->at(BattleState::kMissMarker) = 0;
}

// Expects the chance in the low byte of kWorkA and the target in kTargetIndex. The outcome goes to
// kWorkA and, in parallel, to kItemResult, where a success counts as 1 instead of 0.
void bflow::trySteal(SceneBattle& b) {
    using namespace bdrain;
    BattleState& s = *b.state;
    uint32_t chance = b.rd8(effimage::kWorkA);
    s.at(BattleState::kItemResult) = 0;
    const int actor = s.at(BattleState::kActingUnit);
    if (actor >= 0 && actor < kFirstMonster && bunitrule::unitAccessory(s, actor) == kStealAccessory) chance = (chance * kStealFactor) & 0xFF;
    // The comparison is strict, so a draw equal to the chance succeeds: chance 40 passes on 40 and
    // fails on 41.
    if (chance < static_cast<uint32_t>(bflow::random(b, kRollRange, 0))) {
        b.wr16(effimage::kWorkA, kRollFailed);
        s.at(BattleState::kItemResult) = kRollFailed;
        return;
    }
    const int t = s.at(BattleState::kTargetIndex);
    const int32_t monster = t >= 0 && t < SceneBattle::kUnits ? s.at(BattleState::kUnitIds + t) : kNoUnit;
    b.wr8(effimage::kWorkF, static_cast<uint32_t>(s.at(BattleState::kLineExtraEffect)) & 0xFF);
    bflow::runSpecialEffect(b);
    // Only monsters carry items; a party target has nothing to take.
    const int slot = t - kFirstMonster;
    int32_t& left = slot >= 0 && slot < BattleState::kMonsterSlots ? s.at(BattleState::kMonsterRewardFlags + slot) : s.at(-1);
    const auto& gain = b.gameWork->commonData.technicTables.monsterGain.row(static_cast<size_t>(monster & 0xFFFF));
    int32_t item = 0;
    // Read after runSpecialEffect: a nonzero kWorkC asks for the rare item, and falls back to the
    // common one when the rare flag is gone. The flag is cleared through the reference into the
    // battle state, so the same item cannot be taken from this monster twice.
    if (b.rd8(effimage::kWorkC) != 0 && (left & kRareLeft) != 0) {
        left &= ~kRareLeft;
        item = gain.values[kRareItem];
    } else if ((left & kCommonLeft) != 0) {
        left &= ~kCommonLeft;
        item = gain.values[kCommonItem];
    } else {
        b.wr16(effimage::kWorkA, kNothingLeft);
        s.at(BattleState::kItemResult) = kNothingLeft;
        return;
    }
    s.at(BattleState::kItemResult) += 1;
    // An empty table entry has already used up its flag, and is reported as nothing left,
    // replacing the count just added.
    if (item != 0) {
        b.wr16(effimage::kStolenItem, static_cast<uint32_t>(item) & 0xFFFF);
        bflow::gainStolenItem(b, item);
        b.wr16(effimage::kWorkA, 0);
    } else {
        b.wr16(effimage::kWorkA, kNothingLeft);
        s.at(BattleState::kItemResult) = kNothingLeft;
    }
}
