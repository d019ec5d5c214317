// Effect resolution and damage on a fixed random table: the hit roll, the
// attack formulas and defence, the damage statuses, the multi-hit roll rule,
// the result selector's bound, the merge of line results and the party
// preparation's lines.
#include <gtest/gtest.h>

#include <string>

#include "battle/flow/effects/BattleDamage.h"
#include "battle/flow/effects/BattleEffectAddresses.h"
#include "battle/flow/effects/BattleEffectResolve.h"
#include "core/map/Work23000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "tests/battle/BattleEffectFixture.h"

namespace {

using effecttest::EffectBattle;

constexpr int kNoGuardNoRoll = 0x30;

TEST(BattleDamageTest, HitRollChanceAgainstTheRoll) {
    struct Case {
        int rating, evade, tableByte;
        bool hits;
    };
    const Case cases[] = {
        {40, 50, 80, true},   // chance 80: rolls 0-80 hit
        {40, 50, 81, false},
        {50, 40, 99, true},   // a rating at least the evasion always hits
        {0, 0, 99, true},
        {10, 200, 5, true},   // chance 5
        {10, 200, 6, false},
    };
    for (const Case& c : cases) {
        EffectBattle h;
        h.randomBytes({static_cast<uint8_t>(c.tableByte)});
        h.image().write16(effimage::kWorkA, c.rating);
        h.image().write16(effimage::kWorkB, c.evade);
        bflow::rollHit(*h.battle);
        EXPECT_EQ(h.image().read16(effimage::kWorkA), c.hits ? 1u : 0u) << c.rating << "/" << c.evade << " roll " << c.tableByte;
    }
}

TEST(BattleDamageTest, ActorAndTargetStatusesScaleTheRatings) {
    EffectBattle h;
    h.work().setUnitByte(0, 30, 0x01);
    h.image().write16(effimage::kWorkA, 100);
    bflow::adjustHitForActorStatus(*h.battle);
    EXPECT_EQ(h.image().read16(effimage::kWorkA), 26u);  // 100 x 5 / 20 + 1
    struct Case {
        int b32, b30, evade, want;
    };
    const Case cases[] = {
        {0x40, 0, 200, 255},  // x 5 / 2, at most 255
        {0x01, 0, 60, 120},
        {0, 0x02, 100, 21},   // x 4 / 20 + 1
        {0, 0x10, 100, 76},   // x 15 / 20 + 1
        {0, 0x50, 100, 39},   // 76, then x 10 / 20 + 1
    };
    for (const Case& c : cases) {
        EffectBattle e;
        e.work().setUnitByte(3, 32, static_cast<uint8_t>(c.b32));
        e.work().setUnitByte(3, 30, static_cast<uint8_t>(c.b30));
        bflow::loadCurrentTarget(*e.battle);
        e.image().write16(effimage::kWorkB, c.evade);
        bflow::adjustEvadeForTarget(*e.battle);
        EXPECT_EQ(e.image().read16(effimage::kWorkB), static_cast<uint32_t>(c.want)) << c.b32 << " " << c.b30;
    }
}

// One damage line of kind 3 with no guard and no roll against monster 3.
struct DamageCase {
    const char* name;
    int formula, formulaArg, power, lineFlags;
    int a54, a57, a67, byte60;  // actor bytes
    int hp, maxHp;              // actor's HP (formula 6)
    int targetByte33;
    int want;
};

TEST(BattleDamageTest, FormulasDefenceAndDamageStatuses) {
    const DamageCase cases[] = {
        {"formula 9", 9, 0, 18, kNoGuardNoRoll, 20, 0, 10, 0, 500, 500, 0, 50},
        {"defence 255 leaves 1", 9, 255, 18, kNoGuardNoRoll, 20, 0, 10, 0, 500, 500, 0, 1},
        {"formula 6 at full HP", 6, 0, 50, kNoGuardNoRoll, 0, 0, 0, 0, 500, 500, 0, 1},
        // 140 lost x 10 x 7 / 140; the bonus range 15 draws 0 from byte 0.
        {"formula 6 wounded", 6, 0, 10, kNoGuardNoRoll, 0, 0, 0, 0, 360, 500, 0, 70},
        {"damage status 99 -> 63", 9, 0, 18, kNoGuardNoRoll, 0, 0, 99, 0, 500, 500, 0x04, 63},
        {"line flag 6 keeps 99", 9, 0, 18, kNoGuardNoRoll | 0x40, 0, 0, 99, 0, 500, 500, 0x04, 99},
        {"formula 10 in single precision", 10, 60, 15, kNoGuardNoRoll, 0, 3, 0, 7, 500, 500, 0, 13},
    };
    for (const DamageCase& c : cases) {
        EffectBattle h;
        h.work().setUnitByte(0, 54, static_cast<uint8_t>(c.a54));
        h.work().setUnitByte(0, 55, 7);
        h.work().setUnitByte(0, 57, static_cast<uint8_t>(c.a57));
        h.work().setUnitByte(0, 67, static_cast<uint8_t>(c.a67));
        h.work().setUnitByte(0, 60, static_cast<uint8_t>(c.byte60));
        h.work().setUnitWord(0, 3, static_cast<uint16_t>(c.hp));
        h.work().setUnitWord(0, 5, static_cast<uint16_t>(c.maxHp));
        h.work().setUnitByte(3, 33, static_cast<uint8_t>(c.targetByte33));
        h.effect({3, 0, 0, 0, 0, c.formula, c.formulaArg, c.lineFlags, 0, c.power});
        bflow::effectDamage(*h.battle);
        const int want = c.want;
        EXPECT_EQ(h.result(0, 3, 0), want) << c.name;
        EXPECT_EQ(h.result(0, 3, 2), 3) << c.name;
        EXPECT_EQ(h.hit(0, 3, 0), want) << c.name;
        EXPECT_EQ(h.hit(0, 3, 3), 0) << c.name;
        EXPECT_EQ(h.state().at(BattleState::kDamageTotal), want) << c.name;
    }
}

// The defence takes its source from the work word the damage step fills,
// not from the effect record, which a caller may have moved on from.
TEST(BattleDamageTest, DefenceReadsTheFormulaArgumentFromTheWorkWord) {
    struct Case {
        int workWord;
        int recordArg;
        int defence;
    };
    const Case cases[] = {
        {62, 0, 90},   // the target's byte 62
        {60, 62, 100}, // byte 60 x 5 / 2
        {30, 62, 30},  // any other value is the defence itself
        {300, 60, 255},
    };
    for (const Case& c : cases) {
        EffectBattle h;
        bflow::loadCurrentTarget(*h.battle);
        h.work().setUnitByte(3, 62, 90);
        h.work().setUnitByte(3, 60, 40);
        h.effect({3, 0, 0, 0, 0, 9, c.recordArg, kNoGuardNoRoll, 0, 10});
        h.image().write16(effimage::kWorkB, static_cast<uint32_t>(c.workWord));
        bflow::computeDefence(*h.battle);
        EXPECT_EQ(h.image().read16(effimage::kWorkB), static_cast<uint32_t>(c.defence)) << c.workWord;
    }
}

TEST(BattleDamageTest, DefeatingHitMarksTheMonsterAndItsTimer) {
    EffectBattle h;
    h.work().setUnitWord(3, 3, 40);
    h.work().setUnitByte(0, 67, 50);
    h.state().at(BattleState::kUnitTimerFlags + 12 * 11 + 3) = 1;
    h.image().write8(effimage::kUnitStatusDisplay + 3, 9);
    h.effect({3, 0, 0, 0, 0, 9, 0, kNoGuardNoRoll, 0, 18});
    bflow::effectDamage(*h.battle);
    EXPECT_EQ(h.state().at(BattleState::kDefeatMarks), 1);
    EXPECT_EQ(h.state().at(BattleState::kDefeatMarks + 5 + 3), 1);
    EXPECT_EQ(h.state().at(BattleState::kUnitTimerFlags + 12 * 11 + 3), 0);
    EXPECT_EQ(h.image().read8(effimage::kUnitStatusDisplay + 3), 0u);
    // HP is not taken yet: the defeat handling applies the record.
    EXPECT_EQ(h.work().unitWord(3, 3), 40);
    // A target already at 0 HP gets no record at all.
    EffectBattle z;
    z.work().setUnitWord(3, 3, 0);
    z.effect({3, 0, 0, 0, 0, 9, 0, kNoGuardNoRoll, 0, 18});
    bflow::effectDamage(*z.battle);
    EXPECT_EQ(z.result(0, 3, 2), 0);
    EXPECT_EQ(z.state().at(BattleState::kDamageTotal), 0);
}

TEST(BattleDamageTest, GuardAndMissWriteMissRecords) {
    EffectBattle h;
    h.state().at(BattleState::kActingUnit) = 3;
    h.targets({0});
    h.work().setUnitByte(0, 25, 0x04);
    h.effect({3, 0, 0, 0, 0, 9, 0, 0x20, 0, 18, 0x04, 0x40});
    bflow::effectDamage(*h.battle);
    EXPECT_EQ(h.result(0, 0, 2), 5);
    EXPECT_EQ(h.hit(0, 0, 3), 0x20);
    EXPECT_EQ(h.state().at(BattleState::kMissMarker), 0x80);
    EXPECT_NE(h.state().at(BattleState::kRequestFlags) & 0x40, 0);  // the guard keeps miss-code bit 6
}

TEST(BattleDamageTest, MultiHitRollsUntilAHitLands) {
    EffectBattle h;
    // Rating 10 against 50: chance 20. Draws: roll 90 (miss), roll 5 (hit),
    // bonus, then the third hit draws only its bonus; a roll of 99 there
    // would miss.
    h.randomBytes({90, 5, 0, 99, 0});
    h.work().setUnitByte(0, 40, 10);
    h.work().setUnitByte(3, 41, 50);
    h.work().setUnitByte(0, 67, 18);
    h.effect({8, 3, 0, 40, 41, 9, 0, 0x10, 0, 18});
    bflow::effectMultiHit(*h.battle);
    EXPECT_EQ(h.result(0, 3, 2), 5);
    EXPECT_EQ(h.result(1, 3, 2), 3);
    EXPECT_EQ(h.result(2, 3, 2), 3);
    EXPECT_EQ(h.state().at(BattleState::kDamageTotal), 36);
    EXPECT_EQ(h.hit(0, 3, 0), 36);  // the line-0 record carries the total
    EXPECT_EQ(h.hit(0, 3, 3), 0);
}

TEST(BattleDamageTest, ResultSelectorNeverLeavesTheResultArea) {
    EffectBattle h;
    h.state().at(BattleState::kResultSelector) = 5;
    h.state().at(BattleState::kTargetIndex) = 10;
    bflow::actionRecordOffset(*h.battle);
    EXPECT_EQ(h.image().read8(effimage::kTargetRecordOffset), static_cast<uint32_t>(3 * 44 + 10 * 4));
    // Six hits: entry 3 keeps the last one, the hit records are intact.
    EffectBattle m;
    m.targets({4});
    m.work().setUnitByte(0, 67, 18);
    m.effect({8, 6, 0, 0, 0, 9, 0, kNoGuardNoRoll, 0, 18});
    bflow::effectMultiHit(*m.battle);
    EXPECT_EQ(m.result(3, 4, 0), 18);
    EXPECT_EQ(m.hit(0, 4, 0), 6 * 18);
    for (int u = 0; u < 11; ++u) {
        if (u != 4) {
            EXPECT_EQ(m.hit(0, u, 3), 0) << u;
        }
    }
    EXPECT_EQ(m.state().at(BattleState::kPartyCount), 0);
}

TEST(BattleDamageTest, MergeAddsLaterEntriesIntoEntryZero) {
    EffectBattle h;
    auto set = [&h](int entry, int unit, int value, int kind) {
        h.state().at(BattleState::kResultRecords + entry * 44 + unit * 4) = value;
        h.state().at(BattleState::kResultRecords + entry * 44 + unit * 4 + 2) = kind;
    };
    set(0, 3, 6000, 3);
    set(1, 3, 3000, 3);
    set(2, 3, 2000, 3);
    set(0, 4, 10, 3);
    set(1, 4, 0, 5);
    set(2, 4, 5, 3);
    set(0, 0, 40, 1);
    set(1, 0, 40, 1);
    h.image().write8(effimage::kMergeCount, 7);  // more than the entries: merges 1-3
    bflow::mergeLineResults(*h.battle);
    EXPECT_EQ(h.result(0, 3, 0), 9999);
    EXPECT_EQ(h.result(0, 4, 0), 15);
    EXPECT_EQ(h.result(0, 4, 2), 5);  // a miss in a later entry makes the unit's merge a miss
    EXPECT_EQ(h.result(0, 0, 0), 40);  // party units are not merged
}

TEST(BattleDamageTest, Mul16KeepsTheWideProductMark) {
    EffectBattle h;
    h.image().write16(effimage::kMultiplicand, 0x1234);
    h.image().write16(effimage::kMultiplier, 0x0100);
    bflow::mul16(*h.battle);
    EXPECT_EQ(h.image().read16(effimage::kProductLow), 0x3400u);
    EXPECT_EQ(h.image().read16(effimage::kProductHigh), 0x0012u);
    EXPECT_TRUE(h.battle->wideProduct);
    h.image().write16(effimage::kMultiplicand, 2);
    bflow::mul16(*h.battle);
    EXPECT_TRUE(h.battle->wideProduct);  // a narrow product leaves it as it was
}

// A weapon attack through the party preparation: technique 117 (character
// 0's attack) with one damage line.
void weaponAttack(EffectBattle& h) {
    TechnicDataTables& t = h.common().technicTables;
    t.technicBase.rows.assign(130, {});
    t.technicData0.rows.assign(8, {});
    t.technicMp.assign(8, 0);
    t.technicMembers[1] = {0, 0xFF, 0xFF};
    t.technicBase.rows[117] = {1, 0, 0x80, 0, 0, 2, 0x80, 0x80, 0, 0, 0};
    t.technicData0.rows[2] = {3, 0, 0, 0, 0, 9, 0, kNoGuardNoRoll, 0, 18, 0, 0};
    h.state().at(BattleState::kActionId) = 117;
    h.state().at(BattleState::kRequestKind) = 1;
}

TEST(BattleDamageTest, WeaponAttackRetargetsFromADeadChoice) {
    struct Case {
        const char* name;
        int copy;         // first entry of the target list copy
        int substitute;   // substitute of unit 5
        int want;
    };
    const Case cases[] = {
        {"present choice", 4, 5, 4},
        {"absent choice, present substitute", 5, 4, 4},
        {"absent choice and substitute, random draw", 5, 6, 3},
        {"no choice", 0xFF, 5, 3},
    };
    for (const Case& c : cases) {
        EffectBattle h;
        weaponAttack(h);
        h.work().setUnitByte(0, 67, 20);
        for (int u = 0; u < 11; ++u) h.state().at(BattleState::kSubstituteUnits + u) = u;
        h.state().at(BattleState::kSubstituteUnits + 5) = c.substitute;
        h.state().at(BattleState::kTargetListCopy) = c.copy;
        h.targets({c.copy});
        h.randomBytes({0});  // random(11, 3) of byte 0 draws unit 3
        bflow::resolvePartyTech(*h.battle);
        EXPECT_EQ(h.state().at(BattleState::kTargetList), c.want) << c.name;
        EXPECT_EQ(h.result(0, c.want, 0), 20) << c.name;
        EXPECT_EQ(h.state().at(BattleState::kRequestNumber), 8) << c.name;  // formula 9 - 1
        EXPECT_NE(h.state().at(BattleState::kRequestTargetMask) & (0x8000 >> c.want), 0) << c.name;
        EXPECT_EQ(h.image().read8(effimage::kActionDescriptor), 0u) << c.name;  // cleared at the end
        EXPECT_EQ(h.image().read8(effimage::kUnitDescriptors + 4 * c.want), 0x80u) << c.name;
    }
    // No monster left: the no-target flag and nothing else.
    EffectBattle none;
    weaponAttack(none);
    none.state().at(BattleState::kUnitIds + 3) = 0xFFFF;
    none.state().at(BattleState::kUnitIds + 4) = 0xFFFF;
    bflow::resolvePartyTech(*none.battle);
    EXPECT_EQ(none.state().at(BattleState::kNoTargetFlag), 1);
}

TEST(BattleDamageTest, TechMpCostDecidesRefusal) {
    struct Case {
        int cost, mp, byte30, accessory;
        int want;
    };
    const Case cases[] = {
        {5, 5, 0x08, 0, 0},        // equal is usable even under byte 30 bit 3
        {4, 5, 0x08, 0, 0xFF},     // below refuses under that bit
        {4, 5, 0, 0, 0},
        {6, 5, 0, 0, 0xFF},
        {5, 2, 0, 0x300F, 0},      // quartered: 2
        {9, 4, 0, 0x3029, 0xFF},   // halved: 5
    };
    for (const Case& c : cases) {
        EffectBattle h;
        weaponAttack(h);
        h.common().technicTables.technicMp[2] = static_cast<uint8_t>(c.cost);
        h.state().at(BattleState::kComboSlots) = 0;
        h.state().at(BattleState::kComboSlots + 1) = 0xFF;
        h.state().at(BattleState::kComboSlots + 2) = 0xFF;
        h.state().at(BattleState::kUnitAccessory) = c.accessory;
        h.work().setUnitWord(0, 7, static_cast<uint16_t>(c.mp));
        h.work().setUnitByte(0, 30, static_cast<uint8_t>(c.byte30));
        EXPECT_EQ(bflow::checkTechUsable(*h.battle), c.want) << c.cost << " vs " << c.mp;
        EXPECT_EQ(h.state().at(BattleState::kRefusalFlag), c.want);
    }
}

}  // namespace
