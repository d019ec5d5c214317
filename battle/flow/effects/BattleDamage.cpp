// Damage: the equipment guard, the hit roll against the target's evasion,
// the ten attack-power formulas, the defence, the damage figure with the
// damage-halving statuses and the equipment bonus, the miss record, and the
// multi-hit line that repeats it all.
#include <algorithm>
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/flow/BattlePartyCommands.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/effects/BattleDamage.h"
#include "battle/flow/effects/BattleDrainSteal.h"
#include "battle/flow/effects/BattleEffectAddresses.h"
#include "battle/flow/effects/BattleEffectResolve.h"
#include "battle/flow/effects/BattleEffectSupport.h"
#include "battle/flow/effects/BattleSpecialEffects.h"
#include "battle/flow/effects/BattleStatusEffects.h"
#include "core/map/Work23000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"

namespace bdamage {

using namespace beffect;

// Statuses that weaken the actor's hit rating, raise the target's evasion,
// the attack power and the defence (status bytes 30, 32/37 and 33/38).
constexpr uint8_t kHitWeakA = 0x05;
constexpr uint8_t kHitWeakB = 0x40;
constexpr uint8_t kEvadeFar = 0x40;      // byte 32 | 37: evasion x 5 / 2
constexpr uint8_t kEvadeDouble = 0x01;   // byte 32 | 37: evasion x 2
constexpr uint8_t kEvadeLow = 0x02;      // byte 30: evasion x 4 / 20
constexpr uint8_t kEvadeHalf = 0x05;
constexpr uint8_t kEvadeLess = 0x10;
constexpr uint8_t kEvadeHalfAgain = 0x40;
constexpr uint8_t kAsleep = 0x06;        // byte 30: woken by a hit
constexpr uint8_t kPowerUpStrong = 0x80; // byte 33 | 38: attack x 1.5, nothing else
constexpr uint8_t kPowerUp = 0x08;       // x 3 / 2 in halves
constexpr uint8_t kPowerUpSmall = 0x02;  // x 5 / 4
constexpr uint8_t kPowerDownA = 0x40;    // byte 30: x 8 / 10
constexpr uint8_t kPowerDownB = 0x20;
constexpr uint8_t kPowerQuartered = 0x04;
constexpr uint8_t kDefenceDownStrong = 0x82;  // byte 30: defence x 16 / 20
constexpr uint8_t kDefenceDownA = 0x40;       // x 18 / 20 each
constexpr uint8_t kDefenceDownB = 0x05;
constexpr uint8_t kDefenceDownC = 0x20;
constexpr uint8_t kHalvedA = 0x04;       // byte 33 | 38: damage x 7 / 10 unless line flag 6
constexpr uint8_t kHalvedB = 0x40;       // unless line flag 7
constexpr int kDefenceFromByte62 = 62;   // formula arg naming the defence source
constexpr int kDefenceFromByte60 = 60;
constexpr int kDefenceCap = 255;
constexpr uint32_t kRatingScale = 20;  // rating steps are x n / 20 + 1
constexpr int kDefenceScaleMask = 3;
constexpr int kDamageBase = 256;
constexpr int32_t kDamageCap = 9999;
constexpr int kSureHit = 99;             // hit rating at least the evasion: 99 of 100
constexpr int kSureEvade = 100;
constexpr int kRollRange = 100;
constexpr int32_t kForgottenTarget = 0xFF;
constexpr int kFormula10Scale = 15;
// Equipment.
constexpr int32_t kHelmetDamageUp = 0x201B;    // damage x 125 / 100
constexpr int32_t kWeaponLucky = 0x0061;       // a combo's damage becomes 777
constexpr int32_t kLuckyDamage = 777;
constexpr int32_t kAccessoryFinisher = 0x302B; // one in eleven leaves the target at 1 HP
constexpr int kFinisherChance = 10;
constexpr uint8_t kFinisherImmune = 0x03;      // target type bits
constexpr uint8_t kDescriptorCombo = 0x80;     // action descriptor byte 0
constexpr int kMaxPartyOffset = 383;           // the actor's record offset: a party unit
constexpr int32_t kMonsterIdBit = 0x80;
constexpr int32_t kRequestMissFlag = 0x40;     // sequence request flag word: a miss shows
constexpr uint8_t kMissCodeGuard = 0x40;
constexpr uint8_t kMissCodeRoll = 0x80;

int32_t& word(SceneBattle& b, int i) { return b.state->at(i); }
int actor(SceneBattle& b) { return word(b, BattleState::kActingUnit); }
int target(SceneBattle& b) { return word(b, BattleState::kTargetIndex); }
uint8_t actorByte(SceneBattle& b, int offset) { return b.work->unitByte(actor(b), offset); }
uint8_t targetByte(SceneBattle& b, int offset) { return b.work->unitByte(target(b), offset); }

// Rating x n / 20 + 1, the step of the hit and evasion adjustments.
uint32_t scaleRating(SceneBattle& b, uint32_t rating, uint32_t n) { return workMulDiv(b, rating, n, kRatingScale) + 1; }

// Gives roughly three tenths of x plus one, built from shifts: 100 gives 50 - 0 - 6 - 12 + 1 = 33.
// The attack formulas use it as the bound of their random bonus, and the added 1 keeps that bound
// above 0 when x is 0.
int32_t halfPlusSeventh(int x) { return (x >> 1) - (x >> 7) - (x >> 4) - (x >> 3) + 1; }

// The miss code and the guarded mark must be in work bytes C and D before recordMiss, which uses
// the mark to choose the bit of the code it tests. The miss marker tells effectMultiHit that this
// hit did not land.
void recordMissWith(SceneBattle& b, uint8_t guarded) {
    b.wr8(effimage::kWorkC, static_cast<uint32_t>(effectByte(b, kEffectMissCode)));
    b.wr8(effimage::kWorkD, guarded);
    bflow::recordMiss(b);
    word(b, BattleState::kMissMarker) = kMissMarked;
}

}  // namespace bdamage

// Handles one target per pass: guard, hit roll, attack power, defence, damage, then the line's
// added status and steal. The steps pass their values through work words A and B, each overwriting
// what the one before left, so their order is fixed. A guarded or missed target skips the damage
// steps but still reaches storeTargetHitResult and the count.
void bflow::effectDamage(SceneBattle& b) {
    using namespace bdamage;
    BattleState& s = *b.state;
    bflow::loadActorOffset(b);
    for (;;) {
        bflow::loadCurrentTarget(b);
        const int32_t flags = s.at(BattleState::kLineFlags);
        bool missed = false;
        if ((flags & kLineNoGuard) == 0) {
            bflow::loadGuardParams(b);
            bflow::checkGuard(b);
            // Work word A means opposite things after the two checks: 1 from checkGuard stops the
            // hit, while 0 from rollHit does. A guarded target skips the roll, so no draw is made
            // for it.
            if (b.rd16(effimage::kWorkA) == 1) {
                recordMissWith(b, 1);
                missed = true;
            }
        }
        if (!missed && (flags & kLineNoHitRoll) == 0) {
            bflow::loadHitParams(b);
            bflow::adjustHitForActorStatus(b);
            bflow::adjustEvadeForTarget(b);
            bflow::rollHit(b);
            if (b.rd16(effimage::kWorkA) == 0) {
                recordMissWith(b, 0);
                missed = true;
            }
        }
        if (!missed) {
            // Word A carries the formula number in and the attack power out. Word B keeps the
            // formula argument until computeDefence replaces it with the defence, and
            // computeDamage then reads both.
            b.wr16(effimage::kWorkA, static_cast<uint32_t>(effectByte(b, kEffectFormula)));
            b.wr16(effimage::kWorkB, static_cast<uint32_t>(effectByte(b, kEffectFormulaArg)));
            bflow::computeAttackPower(b);
            bflow::computeDefence(b);
            bflow::computeDamage(b);
            if ((flags & kLineAddedStatus) != 0) {
                b.wr16(effimage::kWorkA, static_cast<uint32_t>(effectByte(b, kEffectArg1)));
                b.wr16(effimage::kWorkB, static_cast<uint32_t>(effectByte(b, kEffectArg2)));
                bflow::rollAddedStatus(b);
            }
            if ((flags & kLineStealAfter) != 0) {
                // The steal chance is the line's first argument, as for a steal line.
                b.wr16(effimage::kWorkA, static_cast<uint32_t>(effectByte(b, kEffectArg1)));
                b.wr16(effimage::kWorkB, static_cast<uint32_t>(effectByte(b, kEffectArg2)));
                bflow::trySteal(b);
            }
            // A marker of 0 records that the hit landed; effectMultiHit reads it to drop the hit
            // roll from the hits that follow.
            s.at(BattleState::kMissMarker) = 0;
        }
        bflow::storeTargetHitResult(b);
        if ((s.at(BattleState::kTargetLoopBits) & kLoopLastTargetOnly) != 0) break;
        int32_t& count = s.at(BattleState::kTargetCount);
        // The count is kept as a byte. A count of 3 gives three passes, while a count of 0 wraps
        // to 0xFF after the first pass and is caught by the bit 7 test below, so it gives one pass
        // and ends at 0.
        count = (count - 1) & 0xFF;
        if (count == 0) break;
        if ((count & 0x80) != 0) {
            count = 0;
            break;
        }
    }
}

void bflow::loadGuardParams(SceneBattle& b) {
    b.wr16(effimage::kWorkA, static_cast<uint32_t>(beffect::effectByte(b, beffect::kEffectGuardMask)));
    b.wr16(effimage::kWorkB, bdamage::targetByte(b, effunit::kGuardBits));
}

void bflow::checkGuard(SceneBattle& b) {
    const int t = bdamage::target(b);
    // One shared bit between the line's guard mask and the target's guard bits is enough. Monsters
    // are not guarded here whatever their bits say; specialInstantDeath and specialHalveHp test a
    // monster's guard byte themselves.
    const bool guarded = t < beffect::kFirstMonster && (b.rd16(effimage::kWorkA) & b.rd16(effimage::kWorkB) & 0xFF) != 0;
    b.wr16(effimage::kWorkA, guarded ? 1 : 0);
}

// The effect line names the two stats by byte offset, so one routine serves each kind of hit roll.
// The hit stat comes from the actor's block and the evasion from the target's, which needs both
// block offsets to be current.
void bflow::loadHitParams(SceneBattle& b) {
    using namespace beffect;
    const BattleState& s = *b.state;
    b.wr16(effimage::kWorkA, blockByte(*b.work, s.at(BattleState::kActorOffset) + effectByte(b, kEffectHitStat)));
    b.wr16(effimage::kWorkB, blockByte(*b.work, s.at(BattleState::kTargetOffset) + effectByte(b, kEffectEvadeStat)));
}

void bflow::adjustHitForActorStatus(SceneBattle& b) {
    using namespace bdamage;
    const uint32_t h = b.rd8(effimage::kWorkA);
    const uint8_t t = actorByte(b, effunit::kStatusB);
    // The stronger cut wins and the two do not add up: a rating of 80 becomes 80 x 5 / 20 + 1 = 21
    // with the first status and 61 with the second alone.
    if ((t & kHitWeakA) != 0) {
        b.wr16(effimage::kWorkA, scaleRating(b, h, 5));
    } else if ((t & kHitWeakB) != 0) {
        b.wr16(effimage::kWorkA, scaleRating(b, h, 15));
    }
}

void bflow::adjustEvadeForTarget(SceneBattle& b) {
    using namespace bdamage;
    const uint8_t s = targetByte(b, effunit::kStatusD) | targetByte(b, effunit::kStatusF);
    // The statuses are tested in order of precedence. The two that raise evasion return at once,
    // so the lowering ones in status byte 30 are not looked at. An evasion of 60 becomes 150 here,
    // and the result is held at 255 because rollHit reads a single byte.
    if ((s & kEvadeFar) != 0) {
        b.wr16(effimage::kWorkB, std::min<uint32_t>(kDefenceCap, (b.rd8(effimage::kWorkB) * 5) >> 1));
        return;
    }
    if ((s & kEvadeDouble) != 0) {
        b.wr16(effimage::kWorkB, b.rd8(effimage::kWorkB) * 2);
        return;
    }
    const uint8_t t = targetByte(b, effunit::kStatusB);
    b.wr8(effimage::kTargetStatusByte, t);
    if ((t & kEvadeLow) != 0) {
        b.wr16(effimage::kWorkB, scaleRating(b, b.rd8(effimage::kWorkB), 4));
        return;
    }
    if ((t & kEvadeHalf) != 0) {
        b.wr16(effimage::kWorkB, scaleRating(b, b.rd8(effimage::kWorkB), 10));
        return;
    }
    // These last two can both apply, the second on the result of the first: 100 becomes 76 and
    // then 39.
    if ((t & kEvadeLess) != 0) b.wr16(effimage::kWorkB, scaleRating(b, b.rd8(effimage::kWorkB), 15));
    if ((t & kEvadeHalfAgain) != 0) b.wr16(effimage::kWorkB, scaleRating(b, b.rd8(effimage::kWorkB), 10));
}

void bflow::rollHit(SceneBattle& b) {
    using namespace bdamage;
    uint32_t h = b.rd8(effimage::kWorkA);
    uint32_t e = b.rd8(effimage::kWorkB);
    // A rating that reaches the evasion gets a fixed 99 in 100. In the other case e is larger than
    // h and so at least 1, which keeps the division below from meeting a zero. A rating of 60
    // against 80 gives a chance of 75.
    if (h >= e) {
        h = kSureHit;
        e = kSureEvade;
    }
    const uint32_t chance = workMulDiv(b, h, kRollRange, e);
    const uint32_t r = static_cast<uint32_t>(bflow::random(b, kRollRange, 0));
    b.wr16(effimage::kWorkB, r);
    // A draw equal to the chance still hits. The outcome goes to word A, where effectDamage looks
    // for it, and the draw itself stays in word B.
    b.wr16(effimage::kWorkA, chance >= r ? 1 : 0);
    b.state->at(BattleState::kEffectScratch) = 0;
}

// Each formula yields a base power o and a bound n for the random bonus. The bonus is not added
// here but kept in kRandomBonus, since computeDamage adds it after the defence, which therefore
// does not reduce it. Products are taken before divisions, in 64 bits, so little is lost to
// rounding.
void bflow::computeAttackPower(SceneBattle& sb) {
    using namespace bdamage;
    BattleState& s = *sb.state;
    const int f = static_cast<int>(sb.rd8(effimage::kWorkA));
    const int64_t p = effectByte(sb, kEffectPower);
    const int64_t a54 = actorByte(sb, effunit::kStat54);
    const int64_t a55 = actorByte(sb, effunit::kStat55);
    const int64_t a57 = actorByte(sb, effunit::kStat57);
    const int64_t a58 = actorByte(sb, effunit::kStat58);
    const int64_t a61 = actorByte(sb, effunit::kStat61);
    const int64_t a67 = actorByte(sb, effunit::kStat67);
    const int64_t level = actorByte(sb, effunit::kLevel);
    int64_t o = 0;
    int n = 0;
    bool draw = true;
    bool wake = true;
    switch (f) {
    case 1:
        // With a67 = 50, a54 = 40 and a power of 16 this is (250 + 480) x 16 / 18 = 648, with a
        // bonus bound of 14.
        o = (a67 * 5 + a54 * 12) * p / 18;
        n = static_cast<int>(a54 / 3 + 1);
        break;
    case 2:
        o = (a58 + a67) * p * 8 / 18;
        n = halfPlusSeventh(static_cast<int>(a58));
        break;
    case 3:
        // Formulas 3 and 10 skip wakeTarget. computeDamage still clears the sleep bits later, but
        // the target's turn timer is not restarted for them.
        wake = false;
        o = (a57 + level) * p * 12 / 15;
        n = halfPlusSeventh(static_cast<int>(a57));
        break;
    case 4: {
        const int x = static_cast<int>(a61);
        o = a61 * p * 2 / 18;
        n = (x >> 2) - (x >> 6) - (x >> 5) + 2;
        break;
    }
    case 5:
        o = (level * level / 5 + a54 * 16) * p / 20;
        n = static_cast<int>(level / 3 + 1);
        break;
    case 6: {
        // The power grows with the HP the actor has lost: 600 lost, p = 10 and a55 = 28 give 600 x
        // 10 x 28 / 140 = 1200. At full HP the base is 0 and the bound is 1.
        const int hpLost = sb.work->unitWord(actor(sb), effunit::kMaxHp) - sb.work->unitWord(actor(sb), effunit::kHp);
        o = static_cast<int64_t>(hpLost) * p * a55 / 140;
        n = (hpLost >> 3) - (hpLost >> 10) - (hpLost >> 7) - (hpLost >> 6) + 1;
        break;
    }
    case 7:
        // Same as formula 9 except that stat 67 is read from unit 0, whoever the actor is.
        o = (sb.work->unitByte(0, effunit::kStat67) + a54 * 2) * p / 18;
        n = halfPlusSeventh(static_cast<int>(a54));
        break;
    case 8: {
        const uint8_t m = actorByte(sb, effunit::kSelectorBits);
        const int i = (m & 0x80) != 0 ? 63 : (m & 0x40) != 0 ? 64 : (m & 0x20) != 0 ? 65 : 66;
        // The word, low byte first, is an offset into the unit block, and the attack uses stat 67
        // of the unit found there. Bytes 0x80 and 0x01 give 384, the first offset past the party's
        // units. The bonus still depends on the actor's own a54.
        const int w = actorByte(sb, i) | actorByte(sb, i + 1) << 8;
        // An offset past the unit block reads 0 (blockByte).
        o = static_cast<int64_t>(blockByte(*sb.work, w + effunit::kStat67)) * p / 18;
        n = halfPlusSeventh(static_cast<int>(a54));
        break;
    }
    case 9:
        o = (a67 + a54 * 2) * p / 18;
        n = halfPlusSeventh(static_cast<int>(a54));
        break;
    case 10: {
        wake = false;
        const int b = blockByte(*sb.work, s.at(BattleState::kActorOffset) + effectByte(sb, kEffectFormulaArg));
        // Single precision, as the game computes it.
        const float scaled = (static_cast<float>(b) * 1.5f + static_cast<float>(a57)) * static_cast<float>(p) / static_cast<float>(kFormula10Scale);
        o = static_cast<int64_t>(scaled);
        n = halfPlusSeventh(b);
        break;
    }
    default:
        // An unlisted formula number has a base power of 0 and makes no draw, so kRandomBonus
        // keeps its earlier value.
        wake = false;
        draw = false;
        break;
    }
    if (wake && f >= 1 && f <= 10) bflow::wakeTarget(sb);
    if (draw) s.at(BattleState::kRandomBonus) = bflow::random(sb, n, 0);
    int32_t power = static_cast<int32_t>(o);
    const uint8_t st = actorByte(sb, effunit::kStatusE) | actorByte(sb, effunit::kStatusG);
    const uint8_t t = actorByte(sb, effunit::kStatusB);
    // The strong boost shuts out the other boosts and the cuts as well. Without it one boost at
    // most applies, then each cut in turn: 1000 becomes 1500, 1200, 960 and, quartered, 240. The
    // boosts divide before they multiply, so 1001 / 2 x 3 is 1500.
    if ((st & kPowerUpStrong) != 0) {
        power = power + power / 2;
    } else {
        if ((st & kPowerUp) != 0) {
            power = power / 2 * 3;
        } else if ((st & kPowerUpSmall) != 0) {
            power = power / 4 * 5;
        }
        if ((t & kPowerDownA) != 0) power = power * 8 / 10;
        if ((t & kPowerDownB) != 0) power = power * 8 / 10;
        if ((t & kPowerQuartered) != 0) power = power / 4;
    }
    sb.wr16(effimage::kWorkA, static_cast<uint32_t>(power) & 0xFFFF);
    sb.wr16(effimage::kSideWord, 0);
}

// Waking a target also sets its turn timer going again: the count is reloaded from the base and
// the speed modifiers are applied after that. A target that is not asleep leaves at once, so an
// ordinary hit does not reset its timer.
void bflow::wakeTarget(SceneBattle& b) {
    using namespace bdamage;
    const int t = target(b);
    const uint8_t b30 = targetByte(b, effunit::kStatusB);
    if ((b30 & kAsleep) == 0) return;
    b.work->setUnitByte(t, effunit::kStatusB, static_cast<uint8_t>(b30 & ~kAsleep));
    // The index is checked before the timer arrays are touched, because an index out of range
    // would reach the entries of another timer kind.
    if (t < 0 || t >= SceneBattle::kUnits) return;
    const int slot = kTurnTimerKind * kTimerSlotsPerKind + t;
    b.state->at(BattleState::kUnitTimerFlags + slot) = 1;
    b.state->at(BattleState::kUnitTimerCount + slot) = b.state->at(BattleState::kUnitTimerBase + slot) & 0xFF;
    bflow::applySpeedModifiers(b, t);
}

void bflow::computeDefence(SceneBattle& b) {
    using namespace bdamage;
    // The formula argument as the damage step left it in the work word.
    const int arg = static_cast<int>(b.rd16(effimage::kWorkB));
    // The argument is itself the defence unless it is 62 or 60, which name a byte of the target.
    // Byte 60 counts two and a half times, so 40 there gives 100.
    uint32_t d = static_cast<uint32_t>(arg);
    if (arg == kDefenceFromByte62) {
        d = targetByte(b, effunit::kDefence62);
    } else if (arg == kDefenceFromByte60) {
        d = (targetByte(b, effunit::kDefence60) * 5u / 2u) & 0xFFFF;
    }
    const uint8_t t = targetByte(b, effunit::kStatusB);
    b.wr8(effimage::kTargetStatusByte, t);
    // The strong status replaces the other three, which build on each other: a defence of 200
    // falls to 180, 162 and 145 when all three are set.
    if ((t & kDefenceDownStrong) != 0) {
        d = (d & 0xFF) * 16 / 20;
    } else {
        if ((t & kDefenceDownA) != 0) d = (d & 0xFF) * 18 / 20;
        if ((t & kDefenceDownB) != 0) d = (d & 0xFF) * 18 / 20;
        if ((t & kDefenceDownC) != 0) d = (d & 0xFF) * 18 / 20;
    }
    // The low two bits of the line modifiers count quarters of the defence: 1, 2 and 3 keep a
    // quarter, a half and three quarters, while 0 means no change.
    const uint32_t k = static_cast<uint32_t>(b.state->at(BattleState::kLineModifiers)) & kDefenceScaleMask;
    if (k != 0) d = ((d & 0xFF) * k) >> 2;
    // The cap of 255 leaves computeDamage a factor of at least 1 in 256, so defence cannot turn
    // the attack negative.
    if (d >= kDefenceCap || (d & 0x8000) != 0) d = kDefenceCap;
    b.wr16(effimage::kWorkB, d);
}

void bflow::computeDamage(SceneBattle& b) {
    using namespace bdamage;
    BattleState& s = *b.state;
    const int t = target(b);
    // The sleep bits are cleared for every formula, including those that did not call wakeTarget.
    b.work->setUnitByte(t, effunit::kStatusB, static_cast<uint8_t>(targetByte(b, effunit::kStatusB) & ~kAsleep));
    const int64_t attack = b.rd16(effimage::kWorkA);
    const int64_t defence = b.rd16(effimage::kWorkB);
    // An attack of 500 against a defence of 64 gives 192 x 500 / 256 = 375, plus the random bonus.
    // A sum of 0 is raised to 1.
    int32_t damage = static_cast<int32_t>((kDamageBase - defence) * attack / kDamageBase) + s.at(BattleState::kRandomBonus);
    if (damage == 0) damage = 1;
    // The hit has to be stored before applyExtraEffects, which reads and rewrites this field; the
    // steps below go on with whatever it left there.
    s.at(BattleState::kHitValue) = damage;
    b.wr16(effimage::kWorkA, 0);
    bflow::applyExtraEffects(b);
    const uint8_t halving = targetByte(b, effunit::kStatusE) | targetByte(b, effunit::kStatusG);
    b.wr8(effimage::kTargetStatusByte, halving);
    int32_t& hit = s.at(BattleState::kHitValue);
    if ((s.at(BattleState::kTargetLoopBits) & kLoopIgnoreHalving) == 0) {
        const int32_t flags = s.at(BattleState::kLineFlags);
        // At most one of the two cuts applies. A line flag makes the hit ignore its status, and
        // the other status is then still tested. Dividing first drops the last digit: 1234 becomes
        // 123 x 7 = 861.
        if ((flags & kLineKeepHalvingA) == 0 && (halving & kHalvedA) != 0) {
            hit = hit / 10 * 7;
        } else if ((flags & kLineKeepHalvingB) == 0 && (halving & kHalvedB) != 0) {
            hit = hit / 10 * 7;
        }
    }
    // Comes after the cuts, so the fixed 777 and the hit that leaves 1 HP are not reduced by them.
    // The cap follows, so it also holds what the bonus adds.
    bflow::applyEquipmentDamageBonus(b);
    bflow::actionRecordOffset(b);
    if (hit > kDamageCap) hit = kDamageCap;
    const int offset = static_cast<int>(b.rd8(effimage::kTargetRecordOffset));
    if ((s.at(BattleState::kTargetLoopBits) & kLoopHeals) != 0) {
        s.at(BattleState::kHitKind) = kHitHpRestore;
        bflow::writeHitRecord(b, t);
        resultInt(b, offset, kResultKindInt) = kResultHpRestored;
        // The heal bit is cleared so that the next target of the line is not healed too. The sign
        // is turned after the hit record is written, so a heal of 50 enters the result and the
        // total below as 65486, which lowers the 16-bit total by 50.
        s.at(BattleState::kTargetLoopBits) &= ~kLoopHeals;
        hit = -hit;
    } else {
        const int32_t hp = b.work->unitWord(t, effunit::kHp);
        // A target already at 0 HP, perhaps through an extra effect just now, gets no hit record,
        // no result and no share in the total.
        if (hp == 0) return;
        s.at(BattleState::kHitKind) = kHitHpDamage;
        bflow::writeHitRecord(b, t);
        // The target's HP is read but not lowered here; a hit that would use it up only prepares
        // the defeat. A monster gets its defeat marks, the unit's turn timer stops, and monsters
        // that had chosen a fallen party member forget that choice.
        if (hit >= hp) {
            if (t >= kFirstMonster) {
                s.at(BattleState::kDefeatMarks) = 1;
                s.at(BattleState::kDefeatMarks + 5 + t) = 1;
                b.wr8(effimage::kUnitStatusDisplay + static_cast<uint32_t>(t), 0);
            }
            if (t >= 0 && t < SceneBattle::kUnits) s.at(BattleState::kUnitTimerFlags + kTurnTimerKind * kTimerSlotsPerKind + t) = 0;
            if (t < kFirstMonster) {
                for (int y = 0; y < SceneBattle::kMonsterSlots; ++y) {
                    const uint32_t at = effimage::kMonsterChosenTarget + static_cast<uint32_t>(y);
                    if (static_cast<int>(b.rd8(at)) == t) b.wr8(at, kForgottenTarget);
                }
            }
            s.at(BattleState::kTargetCopyCount) = 1;
        }
        resultInt(b, offset, kResultKindInt) = kResultHpDamage;
    }
    resultInt(b, offset, kResultValueInt) = hit & 0xFFFF;
    s.at(BattleState::kDamageTotal) = (s.at(BattleState::kDamageTotal) + (hit & 0xFFFF)) & 0xFFFF;
}

void bflow::applyEquipmentDamageBonus(SceneBattle& b) {
    using namespace bdamage;
    BattleState& s = *b.state;
    const int a = actor(b);
    // The bonuses need a character's equipment, so monsters leave here. The id test below also
    // turns away an empty place, because 0xFFFF contains the monster bit.
    if (a < 0 || a >= kFirstMonster || s.at(BattleState::kActorOffset) > kMaxPartyOffset) return;
    const int32_t id = s.at(BattleState::kUnitIds + a);
    if ((id & kMonsterIdBit) != 0 || id < 0 || id >= CommonData::kCharacters) return;
    CharaData& c = b.gameWork->commonData.characters[id];
    int32_t& hit = s.at(BattleState::kHitValue);
    const bool combo = (b.rd8(effimage::kActionDescriptor) & kDescriptorCombo) != 0;
    // The three items are applied in this order and a later one overrides: the helmet turns 400
    // into 500, the weapon replaces that with 777 in a combo, and the accessory may replace it
    // again with the target's HP less one. The accessory's draw is made only when its other
    // conditions hold.
    if (c.helmet() == kHelmetDamageUp) hit = hit * 125 / 100;
    if (c.weapon() == kWeaponLucky && combo) hit = kLuckyDamage;
    if (c.accessory() == kAccessoryFinisher && combo && (targetByte(b, effunit::kTypeBits) & kFinisherImmune) == 0) {
        if (bflow::random(b, kRollRange, 0) <= kFinisherChance) hit = b.work->unitWord(target(b), effunit::kHp) - 1;
    }
}

void bflow::recordMiss(SceneBattle& b) {
    using namespace bdamage;
    BattleState& s = *b.state;
    const uint8_t code = static_cast<uint8_t>(b.rd8(effimage::kWorkC));
    // Bit 0x40 of the miss code counts for a guarded hit and bit 0x80 for a failed roll. The miss
    // is recorded either way; the bit only decides whether the sequence request gets its miss
    // flag.
    const bool kept = (code & (b.rd8(effimage::kWorkD) == 1 ? kMissCodeGuard : kMissCodeRoll)) != 0;
    bflow::actionRecordOffset(b);
    const int offset = static_cast<int>(b.rd8(effimage::kTargetRecordOffset));
    resultInt(b, offset, kResultValueInt) = 0;
    resultInt(b, offset, kResultSecondInt) = 0;
    resultInt(b, offset, kResultKindInt) = kResultMiss;
    s.at(BattleState::kHitKind) = kHitMiss;
    bflow::writeHitRecord(b, target(b));
    if (kept) s.at(BattleState::kRequestFlags) |= kRequestMissFlag;
}

void bflow::effectMultiHit(SceneBattle& b) {
    using namespace bdamage;
    BattleState& s = *b.state;
    // A hit count of 0 is one hit. Hits past the fourth reuse result entry 3.
    int hits = std::max(effectByte(b, kEffectArg1), 1);
    // The marker starts as a miss so that the first hit keeps the line's own flags and makes its
    // roll.
    s.at(BattleState::kResultSelector) = 0;
    s.at(BattleState::kLineIndex) = 0;
    s.at(BattleState::kMissMarker) = kMissMarked;
    const int32_t saved = s.at(BattleState::kTargetCount);
    do {
        // Once a hit has landed, the flags are replaced by the no-roll flag alone. Later hits then
        // cannot fail the roll, and the added status and the steal are not repeated; until then
        // each hit rolls afresh.
        if (s.at(BattleState::kMissMarker) == 0) s.at(BattleState::kLineFlags) = kLineNoHitRoll;
        // effectDamage counts the targets down, so each hit needs the saved count again. The extra
        // effect is put back after the call for the same reason, and the selector moves on to give
        // the next hit its own result entry.
        s.at(BattleState::kTargetCount) = saved;
        const int32_t extra = s.at(BattleState::kLineExtraEffect);
        bflow::effectDamage(b);
        s.at(BattleState::kLineExtraEffect) = extra;
        s.at(BattleState::kResultSelector) += 1;
    } while (--hits > 0);
    // The damage of the hits was summed in kDamageTotal, and that sum becomes the hit value. The
    // record and the target's result are then written once more, now for the whole line.
    s.at(BattleState::kHitValue) = s.at(BattleState::kDamageTotal) & 0xFFFF;
    s.at(BattleState::kHitKind) = kHitHpDamage;
    bflow::writeHitRecord(b, target(b));
    bflow::storeTargetHitResult(b);
}
