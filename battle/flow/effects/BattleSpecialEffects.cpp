// Special effects of a damage line: the line's extra effect and the actor's
// weapon effect each name a record of the equipment parameter table, whose
// routine reworks the hit value just computed (a critical hit, a bonus
// against monster types, an element, instant death...) or sets a status or
// the hit points directly.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/effects/BattleEffectAddresses.h"
#include "battle/flow/effects/BattleEffectResolve.h"
#include "battle/flow/effects/BattleEffectSupport.h"
#include "battle/flow/effects/BattleSpecialEffects.h"
#include "battle/flow/effects/BattleStatusEffects.h"
#include "core/map/Work29000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"

namespace bspecial {

using namespace beffect;

// Reworks the current target's hit value in place, so each routine starts from what the previous
// one left. applyExtraEffects runs the line's record and then, if the line asks for it, the
// actor's weapon record. Both go through runSpecialEffect, which copies the routine number and two
// parameters into work bytes and dispatches on the number. The routines read the parameters back
// through p1 and p2, whose meaning (rate, mask, factor, divisor, offset) changes from routine to
// routine. Acting unit, target and hit value must be set before the call.
constexpr int kRollRange = 100;
constexpr uint8_t kModifierWeaponEffect = 0x80;  // line modifiers: add the actor's weapon effect
constexpr uint8_t kWeaponEffectEnabled = 0x01;
constexpr int32_t kCriticalBit = 0x80;
constexpr int kStatusModeByte30 = 1;
constexpr uint8_t kDeathImmune = 0x80;          // unit byte 25
constexpr int32_t kRequestNoTargetLeft = 0x40;  // sequence request flag word
constexpr int kRouletteSlices = 10;
constexpr int kTypeStatusChance = 80;
constexpr int32_t kDamageCap = 9999;
// A rate of 4 is neutral, since the hit is multiplied by 4 and divided by the rate: rate 2 doubles
// it and rate 8 halves it.
constexpr int kElementScale = 4;
constexpr uint8_t kElementHeals = 0x80;
constexpr uint8_t kElementStrong = 0x40;        // rate - 2
constexpr uint8_t kElementRateMask = 0x3F;
constexpr uint8_t kKeepByte29 = 0xC0;
constexpr uint8_t kKeepByte31 = 0xC2;
constexpr int kDigitBase = 10;
constexpr int kZeroDigitFactor = 5;
// Random statuses of routine 6 by roll band.
constexpr int kBandA = 40;
constexpr int kBandB = 65;
constexpr int kBandC = 90;

int32_t& word(SceneBattle& b, int i) { return b.state->at(i); }
int target(SceneBattle& b) { return word(b, BattleState::kTargetIndex); }
int actor(SceneBattle& b) { return word(b, BattleState::kActingUnit); }
// Only the low 16 bits enter the work arithmetic, so a stored value of 65537 is read as 1.
uint32_t w16(SceneBattle& b) { return static_cast<uint32_t>(word(b, BattleState::kHitValue)) & 0xFFFF; }
// Both parameters sit in shared work bytes and hold only until something overwrites them;
// specialCritical replaces the first on purpose.
uint32_t p1(SceneBattle& b) { return b.rd8(effimage::kWorkD); }
uint32_t p2(SceneBattle& b) { return b.rd8(effimage::kWorkE); }
void setHit(SceneBattle& b, int32_t v) { word(b, BattleState::kHitValue) = v; }

// The low 16 bits of x n through the work multiply. No division follows, so
// the wide-product mark is taken back here: a random draw after it must not
// divide the multiply's high word.
uint32_t mulLow(SceneBattle& b, uint32_t x, uint32_t n) {
    b.wr16(effimage::kMultiplicand, x & 0xFFFF);
    b.wr16(effimage::kMultiplier, n & 0xFFFF);
    bflow::mul16(b);
    b.wideProduct = false;
    return b.rd16(effimage::kProductLow);
}

// The mode is fixed to byte 30, so the bits are flags of that status byte. The outcome left in
// kWorkA is not read here: an immune target keeps its status and the hit value stands.
void applyStatus(SceneBattle& b, uint32_t bits) {
    b.wr16(effimage::kWorkA, kStatusModeByte30);
    b.wr16(effimage::kWorkB, bits & 0xFF);
    bflow::applyStatusBits(b);
}

int roll(SceneBattle& b) { return bflow::random(b, kRollRange, 0); }

}  // namespace bspecial

// The line's own effect goes first, so the weapon effect works on the changed hit. A critical from
// the line, for example, sets the flag that a weapon's specialCriticalBoost tests.
void bflow::applyExtraEffects(SceneBattle& b) {
    using namespace bspecial;
    BattleState& s = *b.state;
    // runSpecialEffect takes its record number from this word, so the weapon effect has to borrow
    // it. The line's number is saved here and put back at the end; otherwise the next reader of
    // the line would find the weapon's number.
    const int32_t kept = s.at(BattleState::kLineExtraEffect);
    if (kept != 0) bflow::runSpecialEffect(b);
    if ((s.at(BattleState::kLineModifiers) & kModifierWeaponEffect) != 0) {
        bflow::loadWeaponEffect(b);
        s.at(BattleState::kLineExtraEffect) = b.work->unitByte(actor(b), effunit::kWeaponEffect);
        if ((b.work->unitByte(actor(b), effunit::kWeaponEffectOn) & kWeaponEffectEnabled) != 0) bflow::runSpecialEffect(b);
    }
    s.at(BattleState::kLineExtraEffect) = kept;
}

// Leaves the effect number and the enable byte in work bytes that runSpecialEffect also fills, so
// they survive applyExtraEffects only when the weapon effect is not enabled.
void bflow::loadWeaponEffect(SceneBattle& b) {
    b.wr8(effimage::kWorkF, b.work->unitByte(bspecial::actor(b), effunit::kWeaponEffect));
    b.wr8(effimage::kWorkE, b.work->unitByte(bspecial::actor(b), effunit::kWeaponEffectOn));
}

// Each field is cut to a byte, so parameters range from 0 to 255, and they must be stored before
// the dispatch because the routines take no arguments.
void bflow::runSpecialEffect(SceneBattle& b) {
    const auto& record = b.gameWork->commonData.menuTables.equipParamAdv.row(static_cast<size_t>(b.state->at(BattleState::kLineExtraEffect) & 0xFFFF));
    b.wr8(effimage::kWorkF, static_cast<uint32_t>(record[0] & 0xFF));
    b.wr8(effimage::kWorkD, static_cast<uint32_t>(record[1] & 0xFF));
    b.wr8(effimage::kWorkE, static_cast<uint32_t>(record[2] & 0xFF));
    switch (record[0] & 0xFF) {
    case 0: bflow::specialCritical(b); break;
    case 2: bflow::specialScale(b); break;
    case 3: bflow::specialTypeBonus(b); break;
    case 4: bflow::specialAloneBonus(b); break;
    case 5: bflow::specialPlayTimeRoulette(b); break;
    case 6: bflow::specialRandomStatus(b); break;
    case 7: bflow::specialTypeStatus(b); break;
    case 8: bflow::specialChanceStatus(b); break;
    case 9: bflow::specialLeaveOneHp(b); break;
    case 10: bflow::specialElement(b); break;
    case 11:
        // The element step reads the hit value again, so the two factors multiply: 100 scaled by
        // 3/2 gives 150, and an element rate of 2 then makes it 300.
        bflow::specialScale(b);
        bflow::specialElement(b);
        break;
    case 12: bflow::specialChanceFlag(b); break;
    case 13: bflow::specialFullRestore(b); break;
    case 14: bflow::specialHalveHp(b); break;
    case 15: bflow::specialClearTargetBits(b); break;
    case 16: bflow::specialHpDigitScale(b); break;
    case 17: bflow::specialZeroHp(b); break;
    case 18: bflow::specialInstantDeath(b); break;
    case 19: bflow::specialCriticalBoost(b); break;
    case 20: bflow::specialSetTargetBits(b); break;
    case 21: bflow::specialMpDigitScale(b); break;
    default: break;  // 1 and 22 on do nothing
    }
}

void bflow::specialCritical(SceneBattle& b) {
    using namespace bspecial;
    // The rate comes from the actor, not from the record, so it replaces the first parameter
    // before the test; the record supplies only the multiplier.
    b.wr8(effimage::kWorkD, b.work->unitByte(actor(b), effunit::kCriticalRate));
    const uint32_t r = static_cast<uint32_t>(bflow::randomB(b, kRollRange, 0));
    if (r > p1(b)) return;
    setHit(b, static_cast<int32_t>(mulLow(b, w16(b), p2(b))));
    b.state->at(BattleState::kCriticalFlag) |= kCriticalBit;
}

void bflow::specialScale(SceneBattle& b) {
    using namespace bspecial;
    // A hit of 300 with parameters 3 and 2 becomes 900 / 2 = 450; a second parameter of 0 gives 0.
    setHit(b, static_cast<int32_t>(workMulDiv(b, w16(b), p1(b), p2(b))));
}

void bflow::specialTypeBonus(SceneBattle& b) {
    using namespace bspecial;
    if ((b.work->unitByte(target(b), effunit::kTypeBits) & p1(b)) == 0) return;
    // The second parameter counts halves, so 3 means one and a half times: 200 x 3 = 600, halved
    // to 300. The product is cut to 16 bits before the halving.
    setHit(b, static_cast<int32_t>(mulLow(b, w16(b), p2(b)) >> 1));
}

void bflow::specialAloneBonus(SceneBattle& b) {
    using namespace bspecial;
    int n = 0;
    for (int u = 0; u < kFirstMonster; ++u) {
        // Only the unit id is tested, so a defeated member whose id is still in the slot does not
        // raise the bonus. Two empty slots give a factor of 3.
        if (b.state->at(BattleState::kUnitIds + u) == kNoUnit) ++n;
    }
    b.state->at(BattleState::kEmptyPartySlots) = n;
    setHit(b, static_cast<int32_t>(mulLow(b, static_cast<uint32_t>(n + 1), w16(b))));
}

void bflow::specialPlayTimeRoulette(SceneBattle& b) {
    using namespace bspecial;
    const uint32_t w = w16(b);
    // Only the low byte of the seconds counts, so the ten slices follow each other second by
    // second and the cycle restarts every 256 seconds.
    const int slice = static_cast<int>(static_cast<uint64_t>(b.gameWork->commonData.names.playTimeSeconds) & 0xFF) % kRouletteSlices;
    uint32_t v = w;
    switch (slice) {
    // Shifts stand in for a division by 10: a hit of 1000 gives 125 - 0 - 7 - 15 = 103.
    case 0: v = (w >> 3) - (w >> 10) - (w >> 7) - (w >> 6); break;
    case 1:
    case 2: v = w >> 1; break;
    case 3:
    case 4: break;
    case 5:
    case 6: v = w + (w >> 1); break;
    case 7:
    case 8: v = (w * 2) & 0xFFFF; break;
    default: v = (w + ((w * 2) & 0xFFFF)) & 0xFFFF; break;
    }
    setHit(b, static_cast<int32_t>(v));
}

void bflow::specialRandomStatus(SceneBattle& b) {
    using namespace bspecial;
    const int r = roll(b);
    // Each band excludes its upper limit: a roll of 39 gives 0x04, 40 gives 0x80, 65 gives 0x02
    // and 90 or more gives 0x40.
    applyStatus(b, r < kBandA ? 0x04 : r < kBandB ? 0x80 : r < kBandC ? 0x02 : 0x40);
}

void bflow::specialTypeStatus(SceneBattle& b) {
    using namespace bspecial;
    // The roll comes before the type test, so a random number is used up even when the target's
    // type does not match.
    const int r = roll(b);
    if (r <= kTypeStatusChance && (b.work->unitByte(target(b), effunit::kTypeBits) & p1(b)) != 0) applyStatus(b, p2(b));
}

void bflow::specialChanceStatus(SceneBattle& b) {
    using namespace bspecial;
    if (static_cast<uint32_t>(roll(b)) <= p1(b)) applyStatus(b, p2(b));
}

void bflow::specialLeaveOneHp(SceneBattle& b) {
    using namespace bspecial;
    if (static_cast<uint32_t>(roll(b)) > p1(b)) return;
    // The hit is replaced, not reduced: a target with 500 HP takes 499. The loop bit goes with it
    // because a halved hit would leave more than one point.
    setHit(b, b.work->unitWord(target(b), effunit::kHp) - 1);
    b.state->at(BattleState::kTargetLoopBits) |= kLoopIgnoreHalving;
}

void bflow::specialElement(SceneBattle& b) {
    using namespace bspecial;
    BattleState& s = *b.state;
    const uint8_t e = static_cast<uint8_t>(b.rd8(effimage::kActionElementByte));
    // Only the highest of the four element bits counts, so an action byte of 0x60 is treated as
    // index 1. With none of them set the hit stays as it is.
    const int index = (e & 0x80) != 0 ? 0 : (e & 0x40) != 0 ? 1 : (e & 0x20) != 0 ? 2 : (e & 0x10) != 0 ? 3 : -1;
    if (index < 0) return;
    const uint8_t a = b.work->unitByte(target(b), effunit::kElements + index);
    s.at(BattleState::kElement) = index;
    s.at(BattleState::kElementScale) = kElementScale;
    s.at(BattleState::kElementRate) = a;
    if ((a & kElementHeals) != 0) s.at(BattleState::kTargetLoopBits) |= kLoopHeals;
    uint32_t rate = a & kElementRateMask;
    // The strong bit lowers the rate by 2: a byte of 0x44 gives rate 2 and doubles the hit. A rate
    // that ends at 0 makes the hit 0.
    if ((a & kElementStrong) != 0) rate = (rate - 2) & 0xFF;
    setHit(b, static_cast<int32_t>(workMulDiv(b, w16(b), kElementScale, rate)));
}

void bflow::specialChanceFlag(SceneBattle& b) {
    using namespace bspecial;
    // The comparison is strict, unlike the other chance routines: a roll equal to the parameter
    // fails. The answer goes to kWorkC and the hit value is untouched.
    b.wr8(effimage::kWorkC, static_cast<uint32_t>(roll(b)) < p1(b) ? 1 : 0);
}

void bflow::specialFullRestore(SceneBattle& b) {
    using namespace bspecial;
    BattleState& s = *b.state;
    const int t = target(b);
    const uint32_t flags = p1(b);
    // The first parameter holds two independent flags, so one record can restore hit points, clear
    // statuses or do both. The hit value and kind must be in place before writeHitRecord, which
    // builds the record from them.
    if ((flags & 0x80) != 0) {
        const int32_t max = b.work->unitWord(t, effunit::kMaxHp);
        setHit(b, max);
        s.at(BattleState::kHitKind) = kHitHpRestore;
        bflow::writeHitRecord(b, t);
        // The selector goes back to 0 before the offset is computed, so that the restore is
        // reported in the first result entry.
        s.at(BattleState::kResultSelector) = 0;
        bflow::actionRecordOffset(b);
        const int offset = static_cast<int>(b.rd8(effimage::kTargetRecordOffset));
        resultInt(b, offset, kResultValueInt) = max;
        resultInt(b, offset, kResultKindInt) = kResultHpRestored;
    }
    if ((flags & 0x40) != 0) {
        b.work->setUnitByte(t, effunit::kStatus, b.work->unitByte(t, effunit::kStatus) & kKeepByte29);
        b.work->setUnitByte(t, effunit::kStatusB, 0);
        b.work->setUnitByte(t, effunit::kStatusC, b.work->unitByte(t, effunit::kStatusC) & kKeepByte31);
    }
}

void bflow::specialHalveHp(SceneBattle& b) {
    using namespace bspecial;
    // An immune target returns before the roll and keeps the hit computed earlier, as does a
    // failed roll. On success 301 HP gives a hit of 150.
    if ((b.work->unitByte(target(b), effunit::kGuardBits) & kDeathImmune) != 0) return;
    if (static_cast<uint32_t>(roll(b)) <= p1(b)) setHit(b, b.work->unitWord(target(b), effunit::kHp) >> 1);
}

void bflow::specialClearTargetBits(SceneBattle& b) {
    using namespace bspecial;
    // The first parameter is a byte offset into the target's record and the second a mask: with
    // mask 0x30 a byte of 0x75 becomes 0x45.
    const int flat = b.state->at(BattleState::kTargetOffset) + static_cast<int>(p1(b));
    setBlockByte(*b.work, flat, static_cast<uint8_t>(blockByte(*b.work, flat) & ~p2(b)));
}

void bflow::specialSetTargetBits(SceneBattle& b) {
    using namespace bspecial;
    const int flat = b.state->at(BattleState::kTargetOffset) + static_cast<int>(p1(b));
    setBlockByte(*b.work, flat, static_cast<uint8_t>(blockByte(*b.work, flat) | p2(b)));
}

void bflow::specialHpDigitScale(SceneBattle& b) {
    using namespace bspecial;
    // The last decimal digit of the actor's HP is the factor: with 347 HP, a hit of 100 and a
    // divisor of 5 the result is 7 x 100 / 5 = 140. A digit of 0 gives 0.
    const uint32_t digit = b.work->unitWord(actor(b), effunit::kHp) % kDigitBase;
    setHit(b, static_cast<int32_t>(workMulDiv(b, digit, w16(b), p2(b))));
}

void bflow::specialZeroHp(SceneBattle& b) {
    using namespace bspecial;
    BattleState& s = *b.state;
    // The second parameter picks the victim: 0 is the actor, anything else the target. Only a
    // monster target gets defeat marks, one of its own and the common one in the first word.
    if (p2(b) == 0) {
        b.work->setUnitWord(actor(b), effunit::kHp, 0);
        return;
    }
    const int t = target(b);
    b.work->setUnitWord(t, effunit::kHp, 0);
    if (t >= kFirstMonster && t < SceneBattle::kUnits) {
        s.at(BattleState::kDefeatMarks + 5 + t) = 1;
        s.at(BattleState::kDefeatMarks) = 1;
    }
}

void bflow::specialInstantDeath(SceneBattle& b) {
    using namespace bspecial;
    BattleState& s = *b.state;
    const int t = target(b);
    const int r = roll(b);
    if ((b.work->unitByte(t, effunit::kGuardBits) & kDeathImmune) != 0 || static_cast<uint32_t>(r) > p1(b)) {
        // A target that resists leaves both request masks and its hit becomes 0, while one that
        // dies stays in them.
        s.at(BattleState::kRequestTargetMask) &= ~unitMask(t);
        s.at(BattleState::kRequestOtherTargets) &= ~unitMask(t);
        setHit(b, 0);
    } else {
        b.work->setUnitWord(t, effunit::kHp, 0);
    }
    // When the main mask has run empty, one unit moves over from the other targets.
    if ((s.at(BattleState::kRequestTargetMask) & 0xFFFF) != 0) return;
    const int32_t rest = s.at(BattleState::kRequestOtherTargets) & 0xFFFF;
    if (rest == 0) {
        s.at(BattleState::kRequestFlags) |= kRequestNoTargetLeft;
        return;
    }
    // The highest bit is the lowest unit index: a rest of 0x0C00 holds units 4 and 5, and 0x0800,
    // unit 4, is moved. The loop ends because rest is not 0 here.
    int32_t highest = 0x8000;
    while ((rest & highest) == 0) highest >>= 1;
    s.at(BattleState::kRequestOtherTargets) &= ~highest;
    s.at(BattleState::kRequestTargetMask) |= highest;
}

void bflow::specialCriticalBoost(SceneBattle& b) {
    using namespace bspecial;
    // Depends on a critical already being flagged, so it has to run after the critical roll. Modes
    // other than 0 and 1 leave the hit alone.
    if ((b.state->at(BattleState::kCriticalFlag) & kCriticalBit) == 0) return;
    const uint32_t mode = p2(b);
    if (mode == 0) setHit(b, b.state->at(BattleState::kHitValue) * 2);
    if (mode == 1) setHit(b, kDamageCap);
}

void bflow::specialMpDigitScale(SceneBattle& b) {
    using namespace bspecial;
    const int32_t m = b.work->unitWord(actor(b), effunit::kMp) % kDigitBase;
    // The factor is held in tenths, so a digit of 0 counts as one half instead of wiping out the
    // hit. With a hit of 100 and a divisor of 8, 43 MP gives 100 x 4 x 30 / 10 / 8 = 150, and 40
    // MP gives 25.
    const int32_t e = m == 0 ? kZeroDigitFactor : m * kDigitBase;
    const int32_t d = static_cast<int32_t>(p2(b));
    // A record with no divisor scales to 0, as the work-word division does.
    const int64_t scaled = static_cast<int64_t>(b.state->at(BattleState::kHitValue)) * 4 * e / kDigitBase;
    setHit(b, d == 0 ? 0 : static_cast<int32_t>(scaled / d));
}
