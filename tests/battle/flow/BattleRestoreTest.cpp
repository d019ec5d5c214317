// Restoration, statuses, special effects, drain and steal on a fixed random
// table with three units.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "battle/flow/effects/BattleEffectAddresses.h"
#include "battle/flow/effects/BattleEffectResolve.h"
#include "battle/flow/effects/BattleSpecialEffects.h"
#include "battle/flow/effects/BattleStatusEffects.h"
#include "core/map/Work29000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "tests/battle/BattleEffectFixture.h"

namespace {

using effecttest::EffectBattle;

// The timer words lie kind by kind with 11 units in each, so kind 1 of unit 3 is word 1 * 11 + 3 =
// 14 of the block.
int timerCount(EffectBattle& h, int kind, int unit) { return h.state().at(BattleState::kUnitTimerCount + kind * 11 + unit); }
int timerFlag(EffectBattle& h, int kind, int unit) { return h.state().at(BattleState::kUnitTimerFlags + kind * 11 + unit); }

TEST(BattleRestoreTest, HealAmountsByTheActorsStat) {
    // The base amount is stat times multiplier: 30 * 3 = 90, and the table byte 17 stays below 30,
    // so 107 is restored. For 50 * 2 = 100 the same table byte adds nothing. Multiplier 0x0F
    // bypasses the product and takes the target's maximum HP, which is cut to 999 for unit 0 but
    // not for unit 3.
    struct Case {
        const char* name;
        int stat, multiplier, target, maxHp;
        int tableByte;
        int want;
    };
    const Case cases[] = {
        {"90 gets a random part below 30", 30, 3, 3, 500, 17, 107},
        {"a multiple of 50 gets none", 50, 2, 3, 500, 17, 100},
        {"0x0F restores the maximum", 50, 0x0F, 3, 1500, 0, 1500},
        {"a member gets at most 999", 50, 0x0F, 0, 1500, 0, 999},
    };
    for (const Case& c : cases) {
        EffectBattle h;
        h.randomBytes({static_cast<uint8_t>(c.tableByte)});
        h.targets({c.target});
        h.work().setUnitByte(0, 57, static_cast<uint8_t>(c.stat));
        // Word 5 of a unit is its maximum HP; only the 0x0F cases turn on it.
        h.work().setUnitWord(c.target, 5, static_cast<uint16_t>(c.maxHp));
        h.effect({0, c.multiplier, 0x80});
        bflow::runEffectKind(*h.battle, 0);
        EXPECT_EQ(h.result(0, c.target, 0), c.want) << c.name;
        EXPECT_EQ(h.result(0, c.target, 2), 1) << c.name;
        // Hit records are signed from the damage side, so a restoration is negative here while the
        // result entry holds the plain amount.
        EXPECT_EQ(h.hit(0, c.target, 0), -c.want) << c.name;
        EXPECT_EQ(h.hit(0, c.target, 3), 0x80) << c.name;
        EXPECT_EQ(h.state().at(BattleState::kHitValue), -c.want) << c.name;
        EXPECT_EQ(h.state().at(BattleState::kResultSelector), 0) << c.name;
    }
}

TEST(BattleRestoreTest, HpAndMpRestoreUseTwoLinesAndTwoEntries) {
    EffectBattle h;
    h.work().setUnitByte(0, 57, 50);
    // The last byte selects what is restored: 0x80 is HP, 0x40 is MP, and 0xC0 asks for both in
    // one effect.
    h.effect({0, 2, 0xC0});
    h.state().at(BattleState::kLineIndex) = 1;
    bflow::runEffectKind(*h.battle, 0);
    EXPECT_EQ(h.hit(1, 3, 0), -100);
    EXPECT_EQ(h.hit(2, 3, 0), -20);  // MP: multiplier x 10
    EXPECT_EQ(h.hit(2, 3, 3), 0xC0);
    EXPECT_EQ(h.result(0, 3, 2), 1);
    EXPECT_EQ(h.result(1, 3, 0), 20);
    EXPECT_EQ(h.result(1, 3, 2), 2);
    // The MP part borrows the next line and the next selector, and both must be back at their old
    // values or the following effect would write to the wrong records.
    EXPECT_EQ(h.state().at(BattleState::kLineIndex), 1);
    EXPECT_EQ(h.state().at(BattleState::kResultSelector), 0);
    // From the last line the MP record would fall past the hit records: it
    // is dropped, and the words after them stay.
    EffectBattle last;
    // These counts get known nonzero values so that a record written one line too far would show
    // as a change in them.
    last.state().at(BattleState::kPartyCount) = 3;
    last.state().at(BattleState::kMonsterSlotCount) = 2;
    last.work().setUnitByte(0, 57, 50);
    last.effect({0, 2, 0xC0});
    last.state().at(BattleState::kLineIndex) = 2;
    bflow::runEffectKind(*last.battle, 0);
    EXPECT_EQ(last.hit(2, 3, 0), -100);
    EXPECT_EQ(last.state().at(BattleState::kPartyCount), 3);
    EXPECT_EQ(last.state().at(BattleState::kMonsterSlotCount), 2);
}

TEST(BattleRestoreTest, StatusModesImmunityAndTimers) {
    // applyStatusBits takes its mode in kWorkA and the status bits in kWorkB, and leaves its
    // outcome in kWorkA: 0 when it went through, 0x80 when immunity blocked it, and the untouched
    // 0xFF for the mode that does nothing. A timerKind of -1 means that no timer may start.
    struct Case {
        const char* name;
        int mode, bits, immunity35, b30Before, b37;
        int wantResult, wantB30, wantB32;
        int timerKind, wantCount;
    };
    const Case cases[] = {
        {"mode 1 blocked by immunity", 1, 0x40, 0x40, 0, 0, 0x80, 0, 0x80, -1, 0},
        {"mode 1 sets and starts timer 1 at base + byte 55", 1, 0x40, 0, 0, 0, 0, 0x40, 0x80, 1, 12},
        {"only the highest bit starts a timer", 1, 0xC0, 0, 0, 0, 0, 0xC0, 0x80, 0, 5},
        {"slow clears the haste", 1, 0x20, 0, 0, 0, 0, 0x20, 0, 2, 5},
        {"slow clears itself under byte 37 bit 7", 1, 0x20, 0, 0, 0x80, 0, 0, 0x80, 2, 5},
        {"mode 3 haste clears slow", 3, 0x80, 0, 0x20, 0, 0, 0, 0x80, 3, 5},
        {"mode 0xFF does nothing", 0xFF, 0x40, 0, 0, 0, 0xFF, 0, 0x80, -1, 0},
    };
    for (const Case& c : cases) {
        EffectBattle h;
        bflow::loadCurrentTarget(*h.battle);
        h.work().setUnitByte(3, 35, static_cast<uint8_t>(c.immunity35));
        h.work().setUnitByte(3, 30, static_cast<uint8_t>(c.b30Before));
        // The unit starts hasted in every case, so a slow that takes hold has something to clear.
        h.work().setUnitByte(3, 32, 0x80);
        h.work().setUnitByte(3, 37, static_cast<uint8_t>(c.b37));
        h.work().setUnitByte(3, 55, 7);
        // With every base at 5, the count tells which rule ran: timer 1 adds byte 55 and gets 5 +
        // 7 = 12, while the other timers started here stay at 5.
        for (int k = 0; k < 13; ++k) h.state().at(BattleState::kUnitTimerBase + k * 11 + 3) = 5;
        h.image().write16(effimage::kWorkA, c.mode);
        h.image().write16(effimage::kWorkB, c.bits);
        bflow::applyStatusBits(*h.battle);
        EXPECT_EQ(h.image().read16(effimage::kWorkA), static_cast<uint32_t>(c.wantResult)) << c.name;
        EXPECT_EQ(h.work().unitByte(3, 30), c.wantB30) << c.name;
        EXPECT_EQ(h.work().unitByte(3, 32) & 0x80, c.wantB32) << c.name;
        for (int k = 0; k < 13; ++k) {
            // All 13 kinds are checked, because bits 0xC0 set two statuses but may flag only timer
            // 0, the one of the highest bit.
            EXPECT_EQ(timerFlag(h, k, 3), k == c.timerKind ? 1 : 0) << c.name << " timer " << k;
            if (k == c.timerKind) {
                EXPECT_EQ(timerCount(h, k, 3), c.wantCount) << c.name;
            }
        }
    }
}

TEST(BattleRestoreTest, InflictedStatusChanceAndCure) {
    // The chance in the record is 30 and a roll equal to it still hits, so 30 and 31 sit on either
    // side of the limit.
    for (int roll : {30, 31}) {
        EffectBattle h;
        h.randomBytes({static_cast<uint8_t>(roll)});
        h.effect({2, 1, 0x40, 0, 0, 30, 0, 0, 0, 0, 0, 0});
        bflow::runEffectKind(*h.battle, 2);
        const bool hit = roll <= 30;
        EXPECT_EQ(h.work().unitByte(3, 30), hit ? 0x40 : 0) << roll;
        // Kind 5 in the result entry is the miss; it goes together with 0x80 in the miss marker.
        EXPECT_EQ(h.result(0, 3, 2), hit ? 0 : 5) << roll;
        EXPECT_EQ(h.state().at(BattleState::kMissMarker), hit ? 0 : 0x80) << roll;
    }
    // A cure with revival clears the defeated bit and the party timers.
    EffectBattle c;
    c.targets({0});
    // Every byte starts with more bits set than the cure may remove, so the survivors show its
    // masks: 0xC3 loses 0x83 and keeps 0x40, and 0xFF in byte 31 keeps 0xC2.
    c.work().setUnitByte(0, 29, 0xC3);
    c.work().setUnitByte(0, 30, 0xFF);
    c.work().setUnitByte(0, 31, 0xFF);
    c.state().at(BattleState::kUnitTimerFlags + 8 * 11 + 0) = 1;
    c.state().at(BattleState::kUnitTimerFlags + 3 * 11 + 0) = 1;
    c.effect({1, 0x80, 0});
    bflow::runEffectKind(*c.battle, 1);
    EXPECT_EQ(c.work().unitByte(0, 29), 0x40);
    EXPECT_EQ(c.work().unitByte(0, 30), 0);
    EXPECT_EQ(c.work().unitByte(0, 31), 0xC2);
    EXPECT_EQ(timerFlag(c, 8, 0), 0);
    // Timer kind 3 is not among those a revival stops, so its flag has to survive.
    EXPECT_EQ(timerFlag(c, 3, 0), 1);
}

TEST(BattleRestoreTest, ElementBytesRateTheDamage) {
    // The expected values fit 4 * 100 divided by the low bits of the element byte: 4 gives 100 and
    // 8 gives 50. Bit 0x40 takes 2 off the divisor as a byte, so 0x44 divides by 2 for 200, and
    // 0x40 alone wraps to 254 and leaves 1.
    struct Case {
        int element;
        int want;
        bool heals;
    };
    const Case cases[] = {{0x44, 200, false}, {0x04, 100, false}, {0x08, 50, false}, {0x84, 100, true}, {0x40, 1, false}};
    for (const Case& c : cases) {
        EffectBattle h;
        bflow::loadCurrentTarget(*h.battle);
        h.image().write8(effimage::kActionElementByte, 0x80);
        h.work().setUnitByte(3, 63, static_cast<uint8_t>(c.element));
        h.state().at(BattleState::kHitValue) = 100;
        bflow::specialElement(*h.battle);
        EXPECT_EQ(h.state().at(BattleState::kHitValue), c.want) << c.element;  // 0x40: 400 / 254
        // Bit 7 of the element byte turns the hit into healing through this loop bit; the hit
        // value itself stays positive.
        EXPECT_EQ((h.state().at(BattleState::kTargetLoopBits) & 0x40) != 0, c.heals) << c.element;
    }
}

TEST(BattleRestoreTest, PlayTimeRouletteAndCritical) {
    struct Case {
        int seconds, want;
    };
    // The last case is 279 seconds, which counts as its low byte 23 and so gives 100 again. Taken
    // whole, it would end in 9 like the 300 case.
    for (const Case& c : {Case{23, 100}, Case{25, 150}, Case{20, 11}, Case{21, 50}, Case{27, 200}, Case{29, 300}, Case{256 + 23, 100}}) {
        EffectBattle h;
        h.common().names.playTimeSeconds = c.seconds;
        h.state().at(BattleState::kHitValue) = 100;
        bflow::specialPlayTimeRoulette(*h.battle);
        EXPECT_EQ(h.state().at(BattleState::kHitValue), c.want) << c.seconds;
    }
    // Byte 69 of the actor is the critical chance, here 10, and a roll equal to it still counts:
    // 10 doubles 40 to 80 by the factor in kWorkE, 11 leaves it at 40.
    for (int roll : {10, 11}) {
        EffectBattle h;
        h.randomBytes({static_cast<uint8_t>(roll)});
        h.work().setUnitByte(0, 69, 10);
        h.image().write8(effimage::kWorkE, 2);
        h.state().at(BattleState::kHitValue) = 40;
        bflow::specialCritical(*h.battle);
        EXPECT_EQ(h.state().at(BattleState::kHitValue), roll <= 10 ? 80 : 40) << roll;
        EXPECT_EQ(h.state().at(BattleState::kCriticalFlag) & 0x80, roll <= 10 ? 0x80 : 0) << roll;
        // The flag is good for one division only; left set, it would make the next div32by16 take
        // in a stale high word.
        EXPECT_FALSE(h.battle->wideProduct);
        h.image().write8(effimage::kWorkE, 1);
        // Runs on the state the first routine left, so 80 with the critical flag set becomes 9999,
        // and the plain 40 stays.
        bflow::specialCriticalBoost(*h.battle);
        EXPECT_EQ(h.state().at(BattleState::kHitValue), roll <= 10 ? 9999 : 40) << roll;
    }
}

TEST(BattleRestoreTest, ExtraEffectRecordsRunTheirRoutines) {
    EffectBattle h;
    MenuDataTables& m = h.common().menuTables;
    // A row holds the routine number and its two parameters, and kLineExtraEffect names the row,
    // not the routine.
    m.equipParamAdv.rows.assign(4, {});
    m.equipParamAdv.rows[2] = {2, 3, 2};   // x 3 / 2
    m.equipParamAdv.rows[3] = {20, 140, 0x0F};  // a byte past the unit record: dropped
    bflow::loadCurrentTarget(*h.battle);
    bflow::loadActorOffset(*h.battle);
    h.state().at(BattleState::kLineExtraEffect) = 2;
    h.state().at(BattleState::kHitValue) = 40;
    bflow::applyExtraEffects(*h.battle);
    // Routine 2 multiplies before it divides: 40 * 3 = 120, then 120 / 2 = 60.
    EXPECT_EQ(h.state().at(BattleState::kHitValue), 60);
    EXPECT_EQ(h.state().at(BattleState::kLineExtraEffect), 2);
    // Routine 20 on unit 10 at offset 140 reaches past the unit block:
    // nothing is written anywhere.
    h.targets({10});
    // The routines work on the loaded target, so a new target list takes effect only after this
    // call.
    bflow::loadCurrentTarget(*h.battle);
    const std::vector<uint8_t> before(std::begin(h.work().units), std::end(h.work().units));
    h.state().at(BattleState::kLineExtraEffect) = 3;
    bflow::runSpecialEffect(*h.battle);
    EXPECT_EQ(std::vector<uint8_t>(std::begin(h.work().units), std::end(h.work().units)), before);
    // On unit 3 the same offset reads on into unit 4's record, as the game does.
    h.targets({3});
    bflow::loadCurrentTarget(*h.battle);
    bflow::runSpecialEffect(*h.battle);
    // Unit records are 128 bytes long, so offset 140 from unit 3 lands on byte 140 - 128 = 12 of
    // unit 4.
    EXPECT_EQ(h.work().unitByte(4, 12), 0x0F);
}

TEST(BattleRestoreTest, DrainTakesAShareOfTheMaximum) {
    EffectBattle h;
    h.randomBytes({12});
    // Word 5 is the maximum HP and word 3 the current HP; the share is taken from the first and
    // capped by the second.
    h.work().setUnitWord(3, 5, 400);
    h.work().setUnitWord(3, 3, 300);
    h.effect({5, 0x80, 5});
    bflow::runEffectKind(*h.battle, 5);
    EXPECT_EQ(h.result(0, 3, 0), 112);  // 100 + 12 of 0..12
    EXPECT_EQ(h.result(0, 3, 2), 3);
    // The actor, unit 0, receives what the target loses, as an ordinary HP restoration (kind 1)
    // with a negative hit.
    EXPECT_EQ(h.result(0, 0, 0), 112);
    EXPECT_EQ(h.result(0, 0, 2), 1);
    EXPECT_EQ(h.hit(0, 3, 0), 112);
    EXPECT_EQ(h.hit(0, 0, 0), -112);
    // At most the target's HP; HP and MP in one line: the MP records
    // replace the HP ones, the results keep both.
    EffectBattle both;
    // Zero rolls leave the bare shares. A quarter of 400 is 100, cut to the 30 HP the target has;
    // a quarter of 200 is 50 MP, which fits within its 90.
    both.randomBytes({0, 0});
    both.work().setUnitWord(3, 5, 400);
    both.work().setUnitWord(3, 3, 30);
    both.work().setUnitWord(3, 9, 200);
    both.work().setUnitWord(3, 7, 90);
    both.effect({5, 0xC0, 5});
    bflow::runEffectKind(*both.battle, 5);
    EXPECT_EQ(both.result(0, 3, 0), 30);
    EXPECT_EQ(both.result(1, 3, 0), 50);
    EXPECT_EQ(both.result(1, 3, 2), 4);
    EXPECT_EQ(both.hit(0, 3, 0), 50);
    EXPECT_EQ(both.hit(0, 3, 3), 0x40);
}

TEST(BattleRestoreTest, StealChanceItemsAndMisses) {
    // The record's chance of 30 is tripled to 90 in the first two cases, so rolls 90 and 91 mark
    // the limit. Reward flag 0x40 means that the monster still has something to take: a success
    // clears it, a miss keeps it, and without it even chance 99 with roll 0 ends in 0xFF.
    struct Case {
        const char* name;
        int accessory, chance, roll, flags;
        int wantResult, wantFlags;
        bool gained;
    };
    const Case cases[] = {
        {"tripled chance, roll 90", 0x3011, 30, 90, 0x40, 1, 0, true},
        {"tripled chance, roll 91", 0x3011, 30, 91, 0x40, 0xFE, 0x40, false},
        {"nothing left", 0, 99, 0, 0, 0xFF, 0, false},
    };
    for (const Case& c : cases) {
        EffectBattle h;
        h.randomBytes({static_cast<uint8_t>(c.roll)});
        h.state().at(BattleState::kUnitAccessory) = c.accessory;
        h.state().at(BattleState::kMonsterRewardFlags) = c.flags;
        h.common().technicTables.monsterGain.rows.assign(30, {});
        h.common().technicTables.monsterGain.rows[20].values[2] = 0x4005;
        h.common().menuTables.equipParamAdv.rows.assign(1, {12, 0, 0});
        h.effect({6, c.chance, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80});
        bflow::runEffectKind(*h.battle, 6);
        EXPECT_EQ(h.state().at(BattleState::kItemResult), c.wantResult) << c.name;
        EXPECT_EQ(h.state().at(BattleState::kMonsterRewardFlags), c.wantFlags) << c.name;
        EXPECT_EQ(h.common().getItemCount(0x4005), c.gained ? 1 : 0) << c.name;
        // Only the failed roll is reported as a miss; finding nothing left gives no miss entry.
        EXPECT_EQ(h.result(0, 3, 2), c.wantResult == 0xFE ? 5 : 0) << c.name;
        if (c.gained) {
            EXPECT_EQ(h.image().read16(effimage::kStolenItem), 0x4005u) << c.name;
        }
    }
}

}  // namespace
