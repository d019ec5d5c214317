// Special effects of a damage line: the line's extra effect and the actor's
// weapon effect each name a record of the equipment parameter table, whose
// routine reworks the hit value just computed (a critical hit, a bonus
// against monster types, an element, instant death...) or sets a status or
// the hit points directly.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/ai/BattleRandom.h"
#include "battle/flow/BattleEffectAddresses.h"
#include "battle/flow/BattleEffectSupport.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"

namespace bspecial {

using namespace beffect;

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
// Takes just the low 16 bits of the hit value, so the routines that start from it work on 0 to
// 65535 and drop a sign or higher bits.
uint32_t w16(SceneBattle& b) { return static_cast<uint32_t>(word(b, BattleState::kHitValue)) & 0xFFFF; }
// Reads the work byte anew on each call, so it gives what was written there last: the record's
// second value from runSpecialEffect or, in specialCritical, the actor's critical rate.
uint32_t p1(SceneBattle& b) { return b.rd8(effimage::kWorkD); }
uint32_t p2(SceneBattle& b) { return b.rd8(effimage::kWorkE); }
void setHit(SceneBattle& b, int32_t v) { word(b, BattleState::kHitValue) = v; }

// The low 16 bits of x n through the work multiply. No division follows, so
// the wide-product mark is taken back here: a random draw after it must not
// divide the multiply's high word.
uint32_t mulLow(SceneBattle& b, uint32_t x, uint32_t n) {
    // Both operands are cut to 16 bits and the low word of the product is returned, so 40000 x 2 =
    // 80000 comes back as 14464.
    b.wr16(effimage::kMultiplicand, x & 0xFFFF);
    b.wr16(effimage::kMultiplier, n & 0xFFFF);
    b.mul16();
    b.wideProduct = false;
    return b.rd16(effimage::kProductLow);
}

// Hands applyStatusBits its input through work words A (the mode that names status byte 30) and B
// (the bits), so both have to be written before the call.
void applyStatus(SceneBattle& b, uint32_t bits) {
    b.wr16(effimage::kWorkA, kStatusModeByte30);
    b.wr16(effimage::kWorkB, bits & 0xFF);
    b.applyStatusBits();
}

int roll(SceneBattle& b) { return battleai::random(b, kRollRange, 0); }

}  // namespace bspecial

// Runs the line's own effect first and the weapon's second, so the weapon effect reworks a hit the
// line effect has already changed. runSpecialEffect takes its record number from kLineExtraEffect,
// which is why the weapon's number is put there for the call and the line's number is put back at
// the end; without that the next target or hit of the line would run the weapon effect as its own.
// A line effect of 0 is skipped, while the weapon effect depends on its enable bit alone.
void SceneBattle::applyExtraEffects() {
    using namespace bspecial;
    BattleState& s = *state;
    const int32_t kept = s.at(BattleState::kLineExtraEffect);
    if (kept != 0) runSpecialEffect();
    if ((s.at(BattleState::kLineModifiers) & kModifierWeaponEffect) != 0) {
        loadWeaponEffect();
        s.at(BattleState::kLineExtraEffect) = work->unitByte(actor(*this), effunit::kWeaponEffect);
        if ((work->unitByte(actor(*this), effunit::kWeaponEffectOn) & kWeaponEffectEnabled) != 0) runSpecialEffect();
    }
    s.at(BattleState::kLineExtraEffect) = kept;
}

// These two bytes stay in the work area when the weapon effect is disabled; when it is enabled,
// runSpecialEffect overwrites both with the record's values.
void SceneBattle::loadWeaponEffect() {
    wr8(effimage::kWorkF, work->unitByte(bspecial::actor(*this), effunit::kWeaponEffect));
    wr8(effimage::kWorkE, work->unitByte(bspecial::actor(*this), effunit::kWeaponEffectOn));
}

void SceneBattle::runSpecialEffect() {
    // The record's first value selects the routine and the next two become p1 and p2, each cut to
    // a byte. Their meaning changes with the routine: a chance, a bit mask, a multiplier, a
    // divisor or a byte offset.
    const auto& record = gameWork->commonData.menuTables.equipParamAdv.row(static_cast<size_t>(state->at(BattleState::kLineExtraEffect) & 0xFFFF));
    wr8(effimage::kWorkF, static_cast<uint32_t>(record[0] & 0xFF));
    wr8(effimage::kWorkD, static_cast<uint32_t>(record[1] & 0xFF));
    wr8(effimage::kWorkE, static_cast<uint32_t>(record[2] & 0xFF));
    switch (record[0] & 0xFF) {
    case 0: specialCritical(); break;
    case 2: specialScale(); break;
    case 3: specialTypeBonus(); break;
    case 4: specialAloneBonus(); break;
    case 5: specialPlayTimeRoulette(); break;
    case 6: specialRandomStatus(); break;
    case 7: specialTypeStatus(); break;
    case 8: specialChanceStatus(); break;
    case 9: specialLeaveOneHp(); break;
    case 10: specialElement(); break;
    case 11:
        // The scaling comes first, so the element rate works on the scaled hit. Both parameters
        // belong to the scaling, since specialElement reads neither.
        specialScale();
        specialElement();
        break;
    case 12: specialChanceFlag(); break;
    case 13: specialFullRestore(); break;
    case 14: specialHalveHp(); break;
    case 15: specialClearTargetBits(); break;
    case 16: specialHpDigitScale(); break;
    case 17: specialZeroHp(); break;
    case 18: specialInstantDeath(); break;
    case 19: specialCriticalBoost(); break;
    case 20: specialSetTargetBits(); break;
    case 21: specialMpDigitScale(); break;
    default: break;  // 1 and 22 on do nothing
    }
}

// The actor's critical rate replaces p1 and p2 stays the multiplier. A draw equal to the rate
// still succeeds: with a rate of 10, a draw of 10 is critical and 11 is not. The flag set here is
// what specialCriticalBoost tests, so a boost has to run after this routine.
void SceneBattle::specialCritical() {
    using namespace bspecial;
    wr8(effimage::kWorkD, work->unitByte(actor(*this), effunit::kCriticalRate));
    const uint32_t r = static_cast<uint32_t>(battleai::randomB(*this, kRollRange, 0));
    if (r > p1(*this)) return;
    setHit(*this, static_cast<int32_t>(mulLow(*this, w16(*this), p2(*this))));
    state->at(BattleState::kCriticalFlag) |= kCriticalBit;
}

// Multiplies by p1 before dividing by p2, which keeps fractions: a hit of 200 with 3 and 2 becomes
// 300.
void SceneBattle::specialScale() {
    using namespace bspecial;
    setHit(*this, static_cast<int32_t>(workMulDiv(*this, w16(*this), p1(*this), p2(*this))));
}

// p1 is a mask of which one matching type bit is enough, and p2 counts halves: a hit of 200 with
// p2 = 3 becomes 600 >> 1 = 300. The product is cut to 16 bits before the shift, so hit x p2 has
// to stay below 65536.
void SceneBattle::specialTypeBonus() {
    using namespace bspecial;
    if ((work->unitByte(target(*this), effunit::kTypeBits) & p1(*this)) == 0) return;
    setHit(*this, static_cast<int32_t>(mulLow(*this, w16(*this), p2(*this)) >> 1));
}

// The multiplier is the number of empty party places plus one: a full party leaves the hit as it
// is, and two empty places triple it.
void SceneBattle::specialAloneBonus() {
    using namespace bspecial;
    int n = 0;
    for (int u = 0; u < kFirstMonster; ++u) {
        if (state->at(BattleState::kUnitIds + u) == kNoUnit) ++n;
    }
    state->at(BattleState::kEmptyPartySlots) = n;
    setHit(*this, static_cast<int32_t>(mulLow(*this, static_cast<uint32_t>(n + 1), w16(*this))));
}

// The slice comes from the play time, not from a random draw, so it stays the same within one
// second. The last byte of the seconds modulo 10 picks about a tenth, a half, the same, one and a
// half times, double or triple. Slice 0 builds its tenth from shifts: 1000 gives 125 - 0 - 7 - 15
// = 103.
void SceneBattle::specialPlayTimeRoulette() {
    using namespace bspecial;
    const uint32_t w = w16(*this);
    const int slice = static_cast<int>(static_cast<uint64_t>(gameWork->commonData.names.playTimeSeconds) & 0xFF) % kRouletteSlices;
    uint32_t v = w;
    switch (slice) {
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
    setHit(*this, static_cast<int32_t>(v));
}

void SceneBattle::specialRandomStatus() {
    using namespace bspecial;
    const int r = roll(*this);
    // The bands are tested in rising order and each limit belongs to the next band: a draw of 39
    // sets 0x04, 40 sets 0x80, 65 sets 0x02 and 90 sets 0x40.
    applyStatus(*this, r < kBandA ? 0x04 : r < kBandB ? 0x80 : r < kBandC ? 0x02 : 0x40);
}

void SceneBattle::specialTypeStatus() {
    using namespace bspecial;
    // The draw is made before the type test, so it is used up even when the target's type does not
    // match.
    const int r = roll(*this);
    if (r <= kTypeStatusChance && (work->unitByte(target(*this), effunit::kTypeBits) & p1(*this)) != 0) applyStatus(*this, p2(*this));
}

void SceneBattle::specialChanceStatus() {
    using namespace bspecial;
    if (static_cast<uint32_t>(roll(*this)) <= p1(*this)) applyStatus(*this, p2(*this));
}

// Turns the hit into the target's HP less one. The loop bit keeps computeDamage from cutting that
// figure: with 500 HP the hit is 499, and a cut to 343 would leave 157 HP instead of 1.
void SceneBattle::specialLeaveOneHp() {
    using namespace bspecial;
    if (static_cast<uint32_t>(roll(*this)) > p1(*this)) return;
    setHit(*this, work->unitWord(target(*this), effunit::kHp) - 1);
    state->at(BattleState::kTargetLoopBits) |= kLoopIgnoreHalving;
}

void SceneBattle::specialElement() {
    using namespace bspecial;
    BattleState& s = *state;
    const uint8_t e = static_cast<uint8_t>(rd8(effimage::kActionElementByte));
    // The highest set bit of the action's element byte wins, so an action with several elements is
    // judged by one. With none of the four bits set the hit stays unchanged.
    const int index = (e & 0x80) != 0 ? 0 : (e & 0x40) != 0 ? 1 : (e & 0x20) != 0 ? 2 : (e & 0x10) != 0 ? 3 : -1;
    if (index < 0) return;
    const uint8_t a = work->unitByte(target(*this), effunit::kElements + index);
    s.at(BattleState::kElement) = index;
    s.at(BattleState::kElementScale) = kElementScale;
    s.at(BattleState::kElementRate) = a;
    if ((a & kElementHeals) != 0) s.at(BattleState::kTargetLoopBits) |= kLoopHeals;
    // The rate divides four times the hit: 4 is neutral, 8 halves and 2 doubles. The strong bit
    // lowers the rate by 2, so a neutral 4 becomes 2 and a hit of 100 becomes 200.
    uint32_t rate = a & kElementRateMask;
    if ((a & kElementStrong) != 0) rate = (rate - 2) & 0xFF;
    setHit(*this, static_cast<int32_t>(workMulDiv(*this, w16(*this), kElementScale, rate)));
}

void SceneBattle::specialChanceFlag() {
    using namespace bspecial;
    // The outcome is left in work byte C for the caller and the hit is not touched. The comparison
    // is strict here, unlike the other chance routines, so a p1 of 0 gives 0.
    wr8(effimage::kWorkC, static_cast<uint32_t>(roll(*this)) < p1(*this) ? 1 : 0);
}

// Two bits of p1 choose the parts, and both may run. The HP part writes no HP to the unit: it sets
// the hit value and kind, then writes the hit record and result entry 0 from them. Selector 0 has
// to be set before actionRecordOffset works out the entry's offset.
void SceneBattle::specialFullRestore() {
    using namespace bspecial;
    BattleState& s = *state;
    const int t = target(*this);
    const uint32_t flags = p1(*this);
    if ((flags & 0x80) != 0) {
        const int32_t max = work->unitWord(t, effunit::kMaxHp);
        setHit(*this, max);
        s.at(BattleState::kHitKind) = kHitHpRestore;
        writeHitRecord(t);
        s.at(BattleState::kResultSelector) = 0;
        actionRecordOffset();
        const int offset = static_cast<int>(rd8(effimage::kTargetRecordOffset));
        resultInt(*this, offset, kResultValueInt) = max;
        resultInt(*this, offset, kResultKindInt) = kResultHpRestored;
    }
    if ((flags & 0x40) != 0) {
        // The absent and down bits survive the mask, so clearing the statuses neither brings back
        // an absent unit nor raises a fallen one.
        work->setUnitByte(t, effunit::kStatus, work->unitByte(t, effunit::kStatus) & kKeepByte29);
        work->setUnitByte(t, effunit::kStatusB, 0);
        work->setUnitByte(t, effunit::kStatusC, work->unitByte(t, effunit::kStatusC) & kKeepByte31);
    }
}

void SceneBattle::specialHalveHp() {
    using namespace bspecial;
    // An immune target leaves before the roll and uses no draw, whereas specialInstantDeath rolls
    // first.
    if ((work->unitByte(target(*this), effunit::kGuardBits) & kDeathImmune) != 0) return;
    if (static_cast<uint32_t>(roll(*this)) <= p1(*this)) setHit(*this, work->unitWord(target(*this), effunit::kHp) >> 1);
}

void SceneBattle::specialClearTargetBits() {
    using namespace bspecial;
    // p1 is a byte offset inside the target's block and p2 the bits to clear, so the record
    // decides which unit field changes. kTargetOffset must already belong to the current target.
    const int flat = state->at(BattleState::kTargetOffset) + static_cast<int>(p1(*this));
    setBlockByte(*work, flat, static_cast<uint8_t>(blockByte(*work, flat) & ~p2(*this)));
}

void SceneBattle::specialSetTargetBits() {
    using namespace bspecial;
    const int flat = state->at(BattleState::kTargetOffset) + static_cast<int>(p1(*this));
    setBlockByte(*work, flat, static_cast<uint8_t>(blockByte(*work, flat) | p2(*this)));
}

void SceneBattle::specialHpDigitScale() {
    using namespace bspecial;
    // The last decimal digit of the actor's HP is the factor: 347 HP, a hit of 100 and p2 = 2 give
    // 7 x 100 / 2 = 350. HP ending in 0 makes the hit 0.
    const uint32_t digit = work->unitWord(actor(*this), effunit::kHp) % kDigitBase;
    setHit(*this, static_cast<int32_t>(workMulDiv(*this, digit, w16(*this), p2(*this))));
}

void SceneBattle::specialZeroHp() {
    using namespace bspecial;
    BattleState& s = *state;
    // A p2 of 0 turns the effect on the actor itself, and no defeat marks are set on that path.
    if (p2(*this) == 0) {
        work->setUnitWord(actor(*this), effunit::kHp, 0);
        return;
    }
    const int t = target(*this);
    work->setUnitWord(t, effunit::kHp, 0);
    if (t >= kFirstMonster && t < kUnits) {
        s.at(BattleState::kDefeatMarks + 5 + t) = 1;
        s.at(BattleState::kDefeatMarks) = 1;
    }
}

// A failed attempt zeroes the hit and takes the target out of both request masks; a success writes
// 0 HP directly. If the first mask is then empty, one of the other targets moves up to take its
// place.
void SceneBattle::specialInstantDeath() {
    using namespace bspecial;
    BattleState& s = *state;
    const int t = target(*this);
    const int r = roll(*this);
    if ((work->unitByte(t, effunit::kGuardBits) & kDeathImmune) != 0 || static_cast<uint32_t>(r) > p1(*this)) {
        s.at(BattleState::kRequestTargetMask) &= ~unitMask(t);
        s.at(BattleState::kRequestOtherTargets) &= ~unitMask(t);
        setHit(*this, 0);
    } else {
        work->setUnitWord(t, effunit::kHp, 0);
    }
    if ((s.at(BattleState::kRequestTargetMask) & 0xFFFF) != 0) return;
    const int32_t rest = s.at(BattleState::kRequestOtherTargets) & 0xFFFF;
    if (rest == 0) {
        s.at(BattleState::kRequestFlags) |= kRequestNoTargetLeft;
        return;
    }
    // rest is not 0 here, so the search ends. With 0x0500 left it stops at 0x0400, which moves to
    // the target mask while 0x0100 waits.
    int32_t highest = 0x8000;
    while ((rest & highest) == 0) highest >>= 1;
    s.at(BattleState::kRequestOtherTargets) &= ~highest;
    s.at(BattleState::kRequestTargetMask) |= highest;
}

void SceneBattle::specialCriticalBoost() {
    using namespace bspecial;
    // Works only on a hit already marked critical. A p2 of 0 doubles it, 1 sets it to the cap, and
    // other values leave it alone.
    if ((state->at(BattleState::kCriticalFlag) & kCriticalBit) == 0) return;
    const uint32_t mode = p2(*this);
    if (mode == 0) setHit(*this, state->at(BattleState::kHitValue) * 2);
    if (mode == 1) setHit(*this, kDamageCap);
}

void SceneBattle::specialMpDigitScale() {
    using namespace bspecial;
    // The last digit of the actor's MP is the factor, with 0 counting as a half. With a hit of 100
    // and p2 = 4, MP 53 gives 100 x 4 x 30 / 10 / 4 = 300 and MP 50 gives 50.
    const int32_t m = work->unitWord(actor(*this), effunit::kMp) % kDigitBase;
    const int32_t e = m == 0 ? kZeroDigitFactor : m * kDigitBase;
    const int32_t d = static_cast<int32_t>(p2(*this));
    // A record with no divisor scales to 0, as the work-word division does.
    const int64_t scaled = static_cast<int64_t>(state->at(BattleState::kHitValue)) * 4 * e / kDigitBase;
    setHit(*this, d == 0 ? 0 : static_cast<int32_t>(scaled / d));
}
