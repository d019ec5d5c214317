// What the effect handlers share: the record layouts of the hit and result
// records, the current effect record's bytes, and the unit-block access by a
// byte offset that comes from data.
#pragma once

#include <algorithm>
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/flow/effects/BattleEffectAddresses.h"
#include "battle/flow/effects/BattleEffectResolve.h"
#include "battle/frame/BattleMath.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"

namespace beffect {

constexpr int kUnits = BattleState::kUnits;
constexpr int kFirstMonster = 3;
constexpr int32_t kNoUnit = 0xFFFF;
constexpr int32_t kEndOfList = 0xFF;
constexpr int kUnitShift = 7;   // unit index x 128 = the unit's record offset

// Hit records: 3 lines x 11 units of {value, second, kind << 8, kind}.
constexpr int kHitLines = 3;
constexpr int kHitInts = 4;
constexpr int kHitValueInt = 0;
constexpr int kHitSecondInt = 1;
constexpr int kHitKindShiftedInt = 2;
constexpr int kHitKindInt = 3;
constexpr int kHitHpDamage = 0x00;
constexpr int kHitMiss = 0x20;
constexpr int kHitMpDamage = 0x40;
constexpr int kHitHpRestore = 0x80;
constexpr int kHitMpRestore = 0xC0;
constexpr int kHitRestoreBit = 0x80;
constexpr int kHitMpBit = 0x40;
constexpr int kHitMissBit = 0x20;

// Result records: 4 entries x 11 units of {value, second, kind, fourth}.
constexpr int kResultEntries = 4;
constexpr int kResultEntryInts = kUnits * 4;   // 44
constexpr int kResultInts = 4;
constexpr int kResultValueInt = 0;
constexpr int kResultSecondInt = 1;
constexpr int kResultKindInt = 2;
constexpr int kResultHpRestored = 1;
constexpr int kResultMpRestored = 2;
constexpr int kResultHpDamage = 3;
constexpr int kResultMpDamage = 4;
constexpr int kResultMiss = 5;

// Bytes of the effect record (the current effect).
constexpr int kEffectKind = 0;
constexpr int kEffectArg1 = 1;
constexpr int kEffectArg2 = 2;
constexpr int kEffectHitStat = 3;
constexpr int kEffectEvadeStat = 4;
constexpr int kEffectFormula = 5;
constexpr int kEffectFormulaArg = 6;
constexpr int kEffectLineFlags = 7;
constexpr int kEffectModifiers = 8;
constexpr int kEffectPower = 9;
constexpr int kEffectGuardMask = 10;
constexpr int kEffectMissCode = 11;
constexpr int kEffectBytes = 12;

// Line flags.
constexpr int32_t kLineStealAfter = 0x02;
constexpr int32_t kLineAddedStatus = 0x04;
constexpr int32_t kLineNoGuard = 0x10;
constexpr int32_t kLineNoHitRoll = 0x20;
constexpr int32_t kLineKeepHalvingA = 0x40;
constexpr int32_t kLineKeepHalvingB = 0x80;
// Target-loop control bits.
constexpr int32_t kLoopIgnoreHalving = 0x01;
constexpr int32_t kLoopLastTargetOnly = 0x02;
constexpr int32_t kLoopHeals = 0x40;

constexpr int32_t kMissMarked = 0x80;
constexpr int kTurnTimerKind = 12;
constexpr int kTimerSlotsPerKind = kUnits;

inline int32_t& word(SceneBattle& b, int i) { return b.state->at(i); }
inline int effectByte(const SceneBattle& b, int i) {
    return static_cast<const BattleState&>(*b.state).at(BattleState::kCurrentEffect + i) & 0xFF;
}

// The entry handlers write: only entries 0-3 exist, so a selector of 4 or
// more (an action asking for more results than there are entries) keeps
// writing entry 3 instead of running past the result area.
inline int resultEntry(const SceneBattle& b) {
    return std::clamp(static_cast<const BattleState&>(*b.state).at(BattleState::kResultSelector), 0, kResultEntries - 1);
}

// Result record offset of a unit in the current entry, in ints from the
// start of the result area.
inline int resultOffset(const SceneBattle& b, int unit) {
    return (resultEntry(b) * kResultEntryInts + std::clamp(unit, 0, kUnits - 1) * kResultInts) & 0xFF;
}

// Int k of the result record at offset (as left in 0x2E00E or 0x2E010).
inline int32_t& resultInt(SceneBattle& b, int offset, int k) {
    const int at = offset + k;
    return at >= 0 && at < kResultEntries * kResultEntryInts ? b.state->at(BattleState::kResultRecords + at) : b.state->at(-1);
}

// Int k of the hit record of unit u in line l; a line outside 0-2 reaches the
// record's sink word, never the fields after the hit records.
inline int32_t& hitInt(SceneBattle& b, int line, int unit, int k) {
    if (line < 0 || line >= kHitLines || unit < 0 || unit >= kUnits) return b.state->at(-1);
    return b.state->at(BattleState::kHitRecords + (line * kUnits + unit) * kHitInts + k);
}

// A byte of the unit block by a flat offset from its start (unit x 128 +
// offset). As on the console an offset past +127 reads on into the next
// unit's record; outside the eleven records reads give 0 and writes are
// dropped.
inline uint8_t blockByte(const BattleWork& w, int flat) {
    return flat >= 0 && flat < BattleWork::kUnits * BattleWork::kUnitBytes ? w.units[flat] : 0;
}
inline void setBlockByte(BattleWork& w, int flat, uint8_t v) {
    if (flat >= 0 && flat < BattleWork::kUnits * BattleWork::kUnitBytes) w.units[flat] = v;
}

inline bool isPresent(const BattleState& s, int u) { return u >= 0 && u < kUnits && s.at(BattleState::kUnitIds + u) != kNoUnit; }

inline int32_t unitMask(int u) { return u >= 0 && u < 16 ? 0x8000 >> u : 0; }

// x n / d through the work words: the 16-bit multiply, then the division of
// the product (the full 32 bits when it was wide); a u16 result, 0 for d = 0.
inline uint32_t workMulDiv(SceneBattle& b, uint32_t x, uint32_t n, uint32_t d) {
    b.wr16(effimage::kMultiplicand, x & 0xFFFF);
    b.wr16(effimage::kMultiplier, n & 0xFFFF);
    bflow::mul16(b);
    b.wr16(battleimage::kLongDividend, b.rd16(effimage::kProductLow));
    b.wr16(battleimage::kLongDivisor, d & 0xFFFF);
    bframe::div32by16(b);
    return b.rd16(effimage::kQuotient);
}

// The per-target walk every multi-target handler follows: the actor's
// offset once, then for the targets from the last list entry to the first
// the current target, the handler's work and the copy of the action
// descriptor. A count of 0 (or one that wraps) handles one target.
template <typename Work>
void forEachTarget(SceneBattle& b, Work work) {
    bflow::loadActorOffset(b);
    for (;;) {
        bflow::loadCurrentTarget(b);
        work();
        bflow::storeTargetHitResult(b);
        int32_t& count = b.state->at(BattleState::kTargetCount);
        count = (count - 1) & 0xFF;
        if (count == 0) return;
        if ((count & 0x80) != 0) {
            count = 0;
            return;
        }
    }
}

}  // namespace beffect
