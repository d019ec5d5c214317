// Party command execution, target resolution and the targeting routines on
// the harness, with small tables built in the test.
#include <gtest/gtest.h>

#include <vector>

#include "battle/BattleScratch.h"
#include "battle/flow/BattleFlowAddresses.h"
#include "battle/flow/BattlePartyCommands.h"
#include "battle/flow/effects/BattleTargetRoutines.h"
#include "battle/flow/effects/BattleTargets.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "tests/battle/BattleHarness.h"

namespace {

using battletest::BattleHarness;

// This value in kUnitIds marks an empty unit slot; tests write it to take a unit out of the fight.
constexpr int kCmdNoUnit = 0xFFFF;
// The number is used directly as a row index, so each table a test fills for it needs at least 21
// entries.
constexpr int kCmdTech = 20;

// A harness with members 0-2 (characters 0-2) and monsters in units 3-5.
struct CommandHarness : BattleHarness {
    // The order matters: all 11 slots are emptied first and then 0 to 5 are filled, which leaves 6
    // to 10 absent. Tests change single entries afterwards.
    CommandHarness() {
        BattleState& s = state();
        for (int u = 0; u < 11; ++u) s.at(BattleState::kUnitIds + u) = kCmdNoUnit;
        for (int u = 0; u < 3; ++u) {
            s.at(BattleState::kUnitIds + u) = u;
            s.at(BattleState::kMemberSlotOfChar + u) = u;
        }
        // 255 says that the character has no slot in the party.
        for (int c = 3; c < 7; ++c) s.at(BattleState::kMemberSlotOfChar + c) = 255;
        // The id 9 just has to differ from the empty mark for the slot to count as occupied.
        for (int u = 3; u < 6; ++u) s.at(BattleState::kUnitIds + u) = 9;
        // Each unit substitutes for itself, so a substitution has no effect until a test names
        // another unit.
        for (int u = 0; u < 11; ++u) s.at(BattleState::kSubstituteUnits + u) = u;
        TechnicDataTables& t = common().technicTables;
        t.technicBase.rows.resize(130);
        t.technicData1.rows.resize(130);
        // Tech rows hold indices into this table, not costs: index 1 costs 1 and index 2 costs 5.
        // Index 0 is free, which suits a tech without a partner.
        t.technicMp = {0, 1, 5, 9};
        // Tech kCmdTech: member row 1 (characters 0 and 1), MP indices 1 and 2.
        t.technicBase.rows[kCmdTech][0] = 1;
        t.technicBase.rows[kCmdTech][5] = 1;
        t.technicBase.rows[kCmdTech][6] = 2;
        // The rows list one, two and three characters, padded with 0xFF, so choosing a row chooses
        // between a single, a double and a triple tech.
        t.technicMembers[0] = {0, 0xFF, 0xFF};
        t.technicMembers[1] = {0, 1, 0xFF};
        t.technicMembers[2] = {0, 1, 2};
    }
    BattleState& state() const { return game().battleData.state; }
    BattleWork& work() const { return game().battleData.work; }
};

// Accessories 0x300E and 0x3029 lower 5 to 3, half rounded up. 0x300F lowers it further, to 2, but
// leaves a cost of 1 at 1, so the reduction does not make a tech free.
TEST(BattlePartyCommandsTest, MpCostsAreLoweredByTheAccessory) {
    struct Case {
        int accessory;
        int cost;
        int want;
    };
    const Case cases[] = {{0, 5, 5}, {0x300F, 1, 1}, {0x300F, 5, 2}, {0x300E, 5, 3}, {0x3029, 5, 3}};
    for (const Case& c : cases) {
        CommandHarness h;
        // The table is replaced by two entries. The row's byte 5 still holds index 1 from the
        // harness, so the first member pays the case's cost.
        h.common().technicTables.technicMp = {0, static_cast<uint8_t>(c.cost)};
        h.common().technicTables.technicBase.rows[kCmdTech][6] = 0;  // the partner costs nothing
        h.state().at(BattleState::kActionId) = kCmdTech;
        h.state().at(BattleState::kComboSlots) = 0;
        h.state().at(BattleState::kComboSlots + 1) = 0xFF;
        h.state().at(BattleState::kComboSlots + 2) = 0xFF;
        // The unit accessory decides; the members' record holds another item.
        h.state().at(BattleState::kUnitAccessory) = c.accessory;
        // The members' record is given the opposite of the unit's accessory. Reading the wrong one
        // would charge too little on the first row and the full cost on the others.
        h.state().at(BattleState::kMemberAccessory) = c.accessory == 0 ? 0x300F : 0;
        // Word 7 is the unit's current MP; starting from 20, a charge of 3 leaves 17.
        h.work().setUnitWord(0, 7, 20);
        bflow::chargeTechMp(*h.battle);
        EXPECT_EQ(h.work().unitWord(0, 7), 20 - c.want) << c.accessory << " " << c.cost;
    }
}

TEST(BattlePartyCommandsTest, SpeedModifiersHalveDoubleAndNeverLeaveZero) {
    struct Case {
        int haste;  // unit byte 37
        int slow;   // unit byte 30
        int counter;
        int want;
    };
    // Haste halves 40 to 20, and a count of 1 stays 1 instead of dropping to 0. Slow doubles 30 to
    // 60, while 200 would become 400 and is held at 255. Without either status a count of 0 is
    // still raised to 1.
    const Case cases[] = {{0x80, 0, 1, 1}, {0x80, 0, 40, 20}, {0, 0x20, 200, 255}, {0, 0x20, 30, 60}, {0, 0, 0, 1}};
    for (const Case& c : cases) {
        CommandHarness h;
        h.work().setUnitByte(1, 37, static_cast<uint8_t>(c.haste));
        h.work().setUnitByte(1, 30, static_cast<uint8_t>(c.slow));
        h.state().at(BattleState::kUnitTimerCount + 12 * 11 + 1) = c.counter;
        // The result is returned and also written to both gauge values, so the gauge starts from
        // the changed time and not from the timer's base.
        EXPECT_EQ(bflow::applySpeedModifiers(*h.battle, 1), c.want) << c.counter;
        EXPECT_EQ(h.work().gaugeCounter[1], c.want);
        EXPECT_EQ(h.work().gaugeMax[1], c.want);
    }
}

// The link byte names up to two partners, one in each half, with 0xF for none: 0x21 means units 1
// and 2, 0xF1 means unit 1 alone.
TEST(BattlePartyCommandsTest, ReloadClearsBothPartnersOfATripleAndOneOfADouble) {
    for (int link : {0x21, 0xF1}) {
        CommandHarness h;
        for (int m = 0; m < 3; ++m) {
            // Each record gets a command and a recognisable link, so a partner that was cleared
            // can be told from one that was left alone.
            h.work().memberCommands[m][1] = 0x20;
            h.work().memberCommands[m][5] = 0x77;
        }
        h.work().memberCommands[0][5] = link;
        h.state().at(BattleState::kActingUnit) = 0;
        h.state().at(BattleState::kLastActor) = 0;
        h.state().at(BattleState::kUnitTimerBase + 12 * 11) = 30;
        // 0x81 is a running timer that has expired. The reload drops the expired bit and keeps the
        // running one, giving 1; a bit left set would make the new count look finished at once.
        h.state().at(BattleState::kUnitTimerFlags + 12 * 11) = 0x81;
        bflow::reloadAtbTimer(*h.battle);
        EXPECT_EQ(h.state().at(BattleState::kUnitTimerCount + 12 * 11), 30);
        EXPECT_EQ(h.state().at(BattleState::kUnitTimerFlags + 12 * 11), 1);
        // The actor's own link is reset too; if it stayed, a later reload would clear the same
        // partners again.
        EXPECT_EQ(h.work().memberCommands[0][5], 0xFF);
        EXPECT_EQ(h.work().memberCommands[1][1], 0);
        EXPECT_EQ(h.work().memberCommands[1][5], 0xFF);
        EXPECT_EQ(h.work().memberCommands[2][1], link == 0x21 ? 0 : 0x20) << link;
    }
    // A link naming units outside the party (a monster's 3-10) is ignored:
    // no monster's record is cleared.
    for (int link : {0x3A, 0xF5, 0x9F}) {
        CommandHarness h;
        // All 11 records are marked, not just the party's, so a write through a monster's number
        // would show.
        for (int u = 0; u < 11; ++u) {
            h.work().memberCommands[u][1] = 0x20;
            h.work().memberCommands[u][5] = 0x77;
        }
        // Split into halves, 0x3A names 10 and 3, 0xF5 names 5, and 0x9F names 9. None is a party
        // unit, yet the link itself must still be reset to 0xFF.
        h.work().memberCommands[0][5] = link;
        h.state().at(BattleState::kActingUnit) = 0;
        h.state().at(BattleState::kLastActor) = 0;
        bflow::reloadAtbTimer(*h.battle);
        EXPECT_EQ(h.work().memberCommands[0][5], 0xFF) << link;
        // Starts at 1 because record 0 belongs to the actor, whose link the reload is allowed to
        // change.
        for (int u = 1; u < 11; ++u) {
            EXPECT_EQ(h.work().memberCommands[u][1], 0x20) << "link " << link << " unit " << u;
            EXPECT_EQ(h.work().memberCommands[u][5], 0x77) << "link " << link << " unit " << u;
        }
    }
}

TEST(BattlePartyCommandsTest, CombinationTimersTakeTheirDelayUnlessFull) {
    CommandHarness h;
    h.game().battleData.playerTables.waitData.assign(64, 0);
    // Each half of the wait byte is one member's delay, counted in tenths of that member's base
    // time.
    h.game().battleData.playerTables.waitData[kCmdTech] = 0x55;  // slot 1: 5, slot 2: 5 tenths
    h.state().at(BattleState::kActionId) = kCmdTech;
    h.state().at(BattleState::kComboSlots) = 0;
    h.state().at(BattleState::kComboSlots + 1) = 1;
    h.state().at(BattleState::kComboSlots + 2) = 0xFF;
    h.state().at(BattleState::kUnitTimerBase + 12 * 11 + 0) = 40;
    h.state().at(BattleState::kUnitTimerBase + 12 * 11 + 1) = 255;
    h.work().memberCommands[0][1] = 0x20;
    // Member 0 waits 40 plus five tenths of 40, which is 60. Member 1's base is already at the
    // limit of 255, so it is taken without a delay; adding one would exceed the limit.
    bflow::restartCombinationTimers(*h.battle);
    EXPECT_EQ(h.state().at(BattleState::kUnitTimerCount + 12 * 11 + 0), 60);
    EXPECT_EQ(h.state().at(BattleState::kUnitTimerCount + 12 * 11 + 1), 255);
    EXPECT_EQ(h.work().gaugeMax[0], 60);
    // The command is cleared along with the restart, so the combination does not run a second
    // time.
    EXPECT_EQ(h.work().memberCommands[0][1], 0);
}

// Type 0 takes the preferred unit, 1 the actor's side, 3 a downed ally, 8 the opposing side, and
// 16 leaves the list as it is. A downed unit fails type 0 and is required by type 3, so the same
// status bit has opposite effects.
TEST(BattlePartyCommandsTest, TargetTypesGiveTheirTargetsAndClasses) {
    struct Case {
        const char* name;
        int type;
        int preferred;
        int downUnit;  // unit whose byte 29 has bit 6, -1 none
        bool wantFail;
        std::vector<int> wantList;
    };
    const std::vector<Case> cases = {
        {"single monster", 0, 4, -1, false, {4}},
        {"single on a downed unit", 0, 1, 1, true, {}},
        {"own side", 1, 4, -1, false, {0, 1, 2}},
        {"fallen ally needs a downed unit", 3, 2, -1, true, {}},
        {"fallen ally", 3, 2, 2, false, {2}},
        {"other side", 8, 0, -1, false, {3, 4, 5}},
        {"kept", 16, 0, -1, false, {}},
    };
    for (const Case& c : cases) {
        CommandHarness h;
        h.common().technicTables.technicData1.rows[kCmdTech][0] = static_cast<uint8_t>(c.type);
        h.state().at(BattleState::kActingUnit) = 0;
        h.state().at(BattleState::kActionId) = kCmdTech;
        h.state().at(BattleState::kPreferredTarget) = c.preferred;
        // The list starts empty with a count of 0, so the kept type must end with no targets, and
        // targets found on the other rows come from the routine.
        h.state().at(BattleState::kTargetList) = 0xFF;
        h.state().at(BattleState::kTargetCount) = 0;
        if (c.downUnit >= 0) h.work().setUnitByte(c.downUnit, 29, 0x40);
        // True means that the step has finished, not that a target was found. A failed search
        // returns true as well and is reported through kNoTargetFlag, so a caller has to look at
        // both.
        EXPECT_TRUE(bflow::applyActionToTargets(*h.battle)) << c.name;
        EXPECT_EQ(h.state().at(BattleState::kNoTargetFlag) != 0, c.wantFail) << c.name;
        // After a failure the list is not compared, since its contents are not part of the
        // expected result.
        if (c.wantFail) continue;
        std::vector<int> list;
        for (int i = 0; i < h.state().at(BattleState::kTargetCount); ++i) list.push_back(h.state().at(BattleState::kTargetList + i));
        EXPECT_EQ(list, c.wantList) << c.name;
    }
}

TEST(BattlePartyCommandsTest, AMonsterTechTakesItsTargetTypeByteWhole) {
    // Party techs mask the type to seven bits; a monster tech's byte is used
    // as it stands, so 0x88 is no "other side" (8) but an unlisted type: the
    // preferred target alone.
    for (const int type : {0x08, 0x88}) {
        CommandHarness h;
        // Unit 3 is a monster, so the tech is looked up in the monsters' own table, while the
        // harness fills the party's. The same tech number means a different row there.
        h.game().battleData.monsterTables.techData1.rows.assign(40, {});
        h.game().battleData.monsterTables.techData1.rows[kCmdTech] = {static_cast<uint8_t>(type), 0};
        h.state().at(BattleState::kActingUnit) = 3;
        h.state().at(BattleState::kActionId) = kCmdTech;
        h.state().at(BattleState::kPreferredTarget) = 1;
        h.state().at(BattleState::kSequenceRequest + 7) = 0xFF;
        h.state().at(BattleState::kSequenceRequest + 8) = 0xFF;
        for (int i = 0; i < 4; ++i) h.state().at(BattleState::kTargetList + i) = 0xFF;
        EXPECT_TRUE(bflow::applyActionToTargets(*h.battle)) << type;
        // Four fixed slots are read instead of kTargetCount, so the 0xFF after the last target is
        // checked too. For a monster the other side is the party, units 0 to 2.
        std::vector<int> list;
        for (int i = 0; i < 4; ++i) list.push_back(h.state().at(BattleState::kTargetList + i));
        EXPECT_EQ(list, type == 0x08 ? (std::vector<int>{0, 1, 2, 0xFF}) : (std::vector<int>{1, 0xFF, 0xFF, 0xFF})) << type;
        EXPECT_EQ(h.image().read8(flowimage::kWorkA), static_cast<uint32_t>(type)) << "the type byte kept whole";
    }
}

// Members are not valid targets for this tech, so an area holding nobody else counts as a miss.
// The sequence is 123 plus the number of partners: member rows 0, 1 and 2 have none, one and two.
TEST(BattlePartyCommandsTest, AnAreaOfMembersOnlyPlaysTheMissSequenceBySize) {
    struct Case {
        int memberRow;
        int wantSequence;
    };
    for (const Case& c : {Case{0, 123}, Case{1, 124}, Case{2, 125}}) {
        CommandHarness h;
        TechnicDataTables& t = h.common().technicTables;
        t.technicBase.rows[kCmdTech][0] = static_cast<uint8_t>(c.memberRow);
        t.technicData1.rows[kCmdTech] = {0, 1};  // area 1
        PlayerBattleTables& p = h.game().battleData.playerTables;
        // The first table gives the place where an area's steps begin in the second, so area 1
        // starts at offset 0.
        p.techTargetOffsets = {0, 0};
        p.techTargetSets = {1, 2, 0, 0};  // one area step, kind 2
        // The area selection, a circle of size 0 (one 16-pixel cell) around
        // member 0 on the party's side, finds members 0 and 1 only.
        for (int u = 0; u < 11; ++u) h.work().unitPresent[u] = u == 1 ? 1 : 0;
        h.state().at(BattleState::kActingUnit) = 0;
        h.state().at(BattleState::kActionId) = kCmdTech;
        h.state().at(BattleState::kPreferredTarget) = 4;
        // An earlier action's record, already applied: the miss does not
        // count it again.
        h.work().setUnitWord(2, 3, 50);
        h.work().setUnitWord(2, 5, 100);
        // Hit records are four entries apart for each unit. If this old record were applied again,
        // unit 2 would fall from 50 to 43.
        h.state().at(BattleState::kHitRecords + 2 * 4) = 7;
        // False together with a pending sequence means that the action is suspended: the caller
        // plays the sequence and calls again with the same state.
        EXPECT_FALSE(bflow::applyActionToTargets(*h.battle));
        EXPECT_TRUE(h.battle->sequencePending);
        EXPECT_EQ(h.state().at(BattleState::kSequenceRequest + 3), c.wantSequence);
        EXPECT_EQ(h.state().at(BattleState::kSequenceRequest + 6), 0x10);
        // The candidates end with 0xFF after members 0 and 1, which confirms that the area found
        // units and that the miss comes from whom it found.
        EXPECT_EQ(h.work().targetCandidates[0], 0);
        EXPECT_EQ(h.work().targetCandidates[1], 1);
        EXPECT_EQ(h.work().targetCandidates[2], 0xFF);
        // Clearing the mark stands for the sequence having played, so the next call continues
        // after it.
        h.battle->sequencePending = false;
        // The miss sequence's records are applied.
        h.work().setUnitWord(1, 3, 100);
        h.work().setUnitWord(1, 5, 100);
        // This record is written after the first call, as the sequence would do, and has to be
        // applied once: 100 minus 5 leaves 95.
        h.state().at(BattleState::kHitRecords + 1 * 4) = 5;
        // The second call applies the new record and finishes, with the no-target flag telling the
        // caller that the action missed.
        EXPECT_TRUE(bflow::applyActionToTargets(*h.battle));
        EXPECT_EQ(h.state().at(BattleState::kNoTargetFlag), 1);
        EXPECT_EQ(h.work().unitWord(1, 3), 95);
        EXPECT_EQ(h.work().unitWord(2, 3), 50);
    }
}

TEST(BattlePartyCommandsTest, AreaSkipsImmuneMonstersAndCountsTheRest) {
    CommandHarness h;
    h.common().technicTables.technicData1.rows[kCmdTech] = {16, 1};  // type 16 keeps the monsters' side
    PlayerBattleTables& p = h.game().battleData.playerTables;
    p.techTargetOffsets = {0, 0};
    p.techTargetSets = {1, 2, 0, 0};
    // Monsters 3, 4 and 5 share one cell: the circle of size 0 around the
    // preferred monster takes all three.
    for (int u = 3; u < 6; ++u) h.work().unitPresent[u] = 1;
    // Monster flags are counted from the first monster, so entry 1 belongs to unit 4.
    h.state().at(BattleState::kMonsterAiFlags + 1) = 0x40;  // unit 4 cannot be targeted
    h.state().at(BattleState::kActingUnit) = 0;
    h.state().at(BattleState::kActionId) = kCmdTech;
    // The preferred monster is the one that cannot be targeted. It still serves as the centre of
    // the circle but must be left out of the list.
    h.state().at(BattleState::kPreferredTarget) = 4;
    EXPECT_TRUE(bflow::applyActionToTargets(*h.battle));
    EXPECT_EQ(h.state().at(BattleState::kNoTargetFlag), 0);
    // The list closes up over the skipped unit, giving 3 and 5 side by side, and both counts say
    // 2. A gap would make code that walks the list by its count miss unit 5.
    EXPECT_EQ(h.state().at(BattleState::kTargetCount), 2);
    EXPECT_EQ(h.state().at(BattleState::kTargetList), 3);
    EXPECT_EQ(h.state().at(BattleState::kTargetList + 1), 5);
    EXPECT_EQ(h.state().at(BattleState::kTargetCopyCount), 2);
}

// A choice that is still present is kept. Otherwise a unit is drawn from the opposing side, and
// when the draw hits an absent unit the next one present is taken.
TEST(BattlePartyCommandsTest, AutoTargetNeverDrawsForeverAndKeepsAPresentChoice) {
    struct Case {
        const char* name;
        int acting;
        int special;
        int preferred;
        std::vector<int> absent;
        int want;  // preferred target after; -1: no target
    };
    const std::vector<Case> cases = {
        {"member keeps a present monster", 0, 0, 5, {}, 5},
        {"member, fixed source, first present monster", 0, 0x20, 0xFF, {3}, 4},
        {"member, no monsters", 0, 0, 0xFF, {3, 4, 5}, -1},
        {"monster, fixed source, unit 0 absent", 3, 0x20, 0xFF, {0}, 1},
        {"monster, zero random table, unit 0 absent", 3, 0, 0xFF, {0}, 1},
        {"monster, no party", 3, 0, 0xFF, {0, 1, 2}, -1},
    };
    for (const Case& c : cases) {
        CommandHarness h;  // random table all zeros
        // Both the fixed source and an all-zero table repeat the same draw, so drawing again would
        // not get past an absent unit. With unit 3 gone a member gets 4; with unit 0 gone a
        // monster gets 1.
        h.common().battleStartFlags = c.special;
        for (int u : c.absent) h.state().at(BattleState::kUnitIds + u) = kCmdNoUnit;
        h.state().at(BattleState::kActingUnit) = c.acting;
        // 0xFF stands for no earlier choice, which forces a draw.
        h.state().at(BattleState::kPreferredTarget) = c.preferred;
        bflow::pickAutoTarget(*h.battle);
        if (c.want < 0) {
            // With the whole opposing side absent the flag is the result, and the preferred target
            // is not compared.
            EXPECT_EQ(h.state().at(BattleState::kNoTargetFlag), 1) << c.name;
            continue;
        }
        EXPECT_EQ(h.state().at(BattleState::kNoTargetFlag), 0) << c.name;
        EXPECT_EQ(h.state().at(BattleState::kPreferredTarget), c.want) << c.name;
    }
}

TEST(BattlePartyCommandsTest, SubstituteAndActionEventLayouts) {
    CommandHarness h;
    h.state().at(BattleState::kUnitIds + 4) = kCmdNoUnit;
    h.state().at(BattleState::kSubstituteUnits + 4) = 5;
    // The target goes in and comes out through the same scratch slot. 0xFF passes through
    // unchanged, 3 is present and stays, and 4 is absent and becomes its substitute 5.
    for (auto [in, want] : {std::pair{0xFF, 0xFF}, std::pair{3, 3}, std::pair{4, 5}}) {
        h.battle->scratch[battleslot::kValue] = in;
        bflow::substituteAbsentTarget(*h.battle);
        EXPECT_EQ(h.battle->scratch[battleslot::kValue], want) << in;
    }
    // Each byte holds 0x10 plus its own position, so an expected value shows where it was read:
    // 0x1A is byte 10 and 0x1E is byte 14.
    for (int i = 0; i < 16; ++i) h.image().write8(flowimage::kWorkA + i, 0x10 + i);
    // The slot counts layouts from one, so 1 selects the first.
    h.battle->scratch[battleslot::kSecond] = 1;  // layout 0
    bflow::storeActionEventArgs(*h.battle);
    BattleWork& w = h.work();
    EXPECT_EQ(w.areaSide, 0x1A);
    EXPECT_EQ(w.areaOrigin, 0x10);
    EXPECT_EQ(w.areaTarget, 0x16);
    EXPECT_EQ(w.areaSize, 0x18);
    EXPECT_EQ(w.areaToTarget, 0x1E);
    h.battle->scratch[battleslot::kSecond] = 14;  // beyond the layouts: nothing written
    // 99 does not occur among the source bytes, so it would be lost if an out-of-range layout
    // still copied something.
    w.areaSide = 99;
    bflow::storeActionEventArgs(*h.battle);
    EXPECT_EQ(w.areaSide, 99);
}

TEST(BattlePartyCommandsTest, SingleTechListFillsLearnedEntriesOnly) {
    CommandHarness h;
    TechnicDataTables& t = h.common().technicTables;
    // Tech 11 is left out on purpose; it is the one the learned mask below also skips.
    for (int tech : {9, 10, 12}) {
        t.technicBase.rows[tech][0] = 0;
        t.technicBase.rows[tech][5] = 2;  // cost 5
        t.technicData1.rows[tech] = {7, 0x45};
    }
    // Slot 0 now holds character 1, so the slot table and member row 0 have to be changed with it;
    // the list is built from the character's techs, not the slot's.
    h.state().at(BattleState::kUnitIds + 0) = 1;  // character 1: techs 9-16
    h.state().at(BattleState::kMemberSlotOfChar + 1) = 0;
    t.technicMembers[0] = {1, 0xFF, 0xFF};
    // The unit accessory halves the cost; the members' record holds another
    // item, which the tech list does not read.
    h.state().at(BattleState::kUnitAccessory) = 0x3029;
    h.state().at(BattleState::kMemberAccessory) = 0x300F;
    // Learned techs are read from the top bit down: 0x80 is tech 9, 0x40 tech 10 and 0x10 tech 12.
    // The clear 0x20 is tech 11.
    h.common().startRecord[7 + 1] = 0x80 | 0x40 | 0x10;  // techs 0, 1 and 3
    // Entry 2 belongs to the tech that is not learned. The marker must survive, which shows that
    // unlearned entries are skipped in place and the later ones do not move up.
    h.game().battleData.techEntry(0, 2)[0] = 77;
    bflow::buildSingleTechList(*h.battle, 0);
    // The pointer refers to the battle data itself, so after the second build it shows the new
    // values.
    const int32_t* e0 = h.game().battleData.techEntry(0, 0);
    EXPECT_EQ(e0[0], 9);
    EXPECT_EQ(e0[1], 7);
    // 0x45 is listed as 5, so its upper bits are dropped.
    EXPECT_EQ(e0[2], 5);
    // The 0x300F in the members' record would have given 2, so 3 can only come from the unit's
    // 0x3029.
    EXPECT_EQ(e0[3], 3);  // 5 halved, rounding up
    EXPECT_EQ(e0[4], 0xFF);
    EXPECT_EQ(e0[7], 1);
    EXPECT_EQ(h.game().battleData.techEntry(0, 1)[0], 10);
    EXPECT_EQ(h.game().battleData.techEntry(0, 2)[0], 77);
    EXPECT_EQ(h.game().battleData.techEntry(0, 3)[0], 12);
    // And the other way round: no unit accessory, a halving one in the
    // members' record: the full cost.
    h.state().at(BattleState::kUnitAccessory) = 0;
    h.state().at(BattleState::kMemberAccessory) = 0x3029;
    bflow::buildSingleTechList(*h.battle, 0);
    EXPECT_EQ(e0[3], 5);
}

TEST(BattlePartyCommandsTest, PartyStatusResetsLeaveTheActorOnUnitTwo) {
    CommandHarness h;
    for (int u = 0; u < 4; ++u) {
        // 0xC4 combines the defeated bit 0x80 with 0x40 and 0x04, so the two resets can be told
        // apart: the first leaves 0, the second 0x80.
        h.work().setUnitByte(u, 29, 0xC4);
        h.work().setUnitByte(u, 30, 0x11);
        h.work().setUnitByte(u, 2, 0x03);
    }
    // The actor starts outside the party, so the change to unit 2 is visible. The reset walks the
    // party through the actor fields and leaves them on the last member; a caller that still needs
    // its actor must save it first.
    h.state().at(BattleState::kActingUnit) = 7;
    h.state().at(BattleState::kActorOffset) = 7 * BattleWork::kUnitBytes;
    bflow::clearPartyStatusByte(*h.battle);
    for (int u = 0; u < 3; ++u) EXPECT_EQ(h.work().unitByte(u, 29), 0) << "the defeated bit too, unit " << u;
    EXPECT_EQ(h.work().unitByte(3, 29), 0xC4) << "monsters keep theirs";
    EXPECT_EQ(h.state().at(BattleState::kActingUnit), 2);
    EXPECT_EQ(h.state().at(BattleState::kActorOffset), 2 * BattleWork::kUnitBytes) << "unit 2's record";

    // The first reset cleared this byte, so it is set again before the second is tried.
    for (int u = 0; u < 3; ++u) h.work().setUnitByte(u, 29, 0xC4);
    bflow::clearPartyStatuses(*h.battle);
    for (int u = 0; u < 3; ++u) {
        EXPECT_EQ(h.work().unitByte(u, 29), 0x80) << "only the defeated bit stays, unit " << u;
        EXPECT_EQ(h.work().unitByte(u, 30), 0) << u;
        EXPECT_EQ(h.work().unitByte(u, 2), 0x02) << "the low-HP mark is cleared, unit " << u;
    }
    // Unit 3 keeps its statuses: this reset stops at the party as well.
    EXPECT_EQ(h.work().unitByte(3, 30), 0x11);
}

TEST(BattlePartyCommandsTest, ItemWithoutTargetGoesBackToTheList) {
    CommandHarness h;
    h.game().battleData.itemList[0][0] = 0x4002;
    h.game().battleData.itemList[0][3] = 1;
    // The waiting command belongs to member 1: bit 0x40 in rec[0] marks it as waiting, rec[1] is
    // the item command, rec[3] the target and rec[6] the item.
    int32_t* rec = h.work().memberCommands[1];
    rec[0] = 0x40;
    rec[1] = 0x40;
    rec[3] = 2;
    rec[5] = 0xFF;
    rec[6] = 0x4002;
    h.work().setUnitByte(2, 29, 0x40);  // the target is down: a single item fails
    h.state().at(BattleState::kActingUnit) = 0;
    // Despite its name the routine runs a party member's command here. No sequence is needed when
    // the item fails, so a single call finishes.
    EXPECT_TRUE(bflow::executeMonsterAction(*h.battle));
    // The actor was set to 0 beforehand, so the routine itself has found the member whose command
    // was waiting.
    EXPECT_EQ(h.state().at(BattleState::kActingUnit), 1);
    // The unused item returns to its stack, 1 becoming 2, just as when cancelMemberCommand drops
    // an item command.
    EXPECT_EQ(h.game().battleData.itemList[0][3], 2);
    EXPECT_EQ(rec[1], 0);
    EXPECT_EQ(rec[0] & 0x40, 0);
}

TEST(BattlePartyCommandsTest, TechCommandChargesMpAndResumesAfterItsSequence) {
    CommandHarness h;
    h.common().technicTables.technicData1.rows[kCmdTech][0] = 8;  // every monster
    int32_t* rec = h.work().memberCommands[0];
    rec[0] = 0x40;
    rec[1] = 0x20;
    rec[2] = 1;
    rec[3] = 4;
    // The link names unit 1 as the one partner, which matches the two characters in the tech's
    // member row.
    rec[5] = 0xF1;
    rec[6] = kCmdTech;
    h.work().setUnitWord(0, 7, 10);
    h.work().setUnitWord(1, 7, 10);
    h.state().at(BattleState::kActingUnit) = 0;
    // The first call charges the tech, resolves the targets and stops at the sequence. Member 0
    // pays 1 and member 1 pays 5, leaving 9 and 5 of their 10 MP.
    EXPECT_FALSE(bflow::executeMonsterAction(*h.battle));
    EXPECT_TRUE(h.battle->sequencePending);
    EXPECT_EQ(h.work().unitWord(0, 7), 9);
    EXPECT_EQ(h.work().unitWord(1, 7), 5);
    EXPECT_EQ(h.state().at(BattleState::kSequenceRequest + 2), 2);
    EXPECT_EQ(h.state().at(BattleState::kSequenceRequest + 5), 0x1000);  // unit 3
    // The caller's part between the two calls is to play the sequence and clear this mark.
    h.battle->sequencePending = false;
    // The second call goes on from the stored step instead of starting over, and resets the links
    // of both partners.
    EXPECT_TRUE(bflow::executeMonsterAction(*h.battle));
    EXPECT_EQ(h.state().at(BattleState::kMonsterTargeted), 1);
    EXPECT_EQ(rec[5], 0xFF);
    EXPECT_EQ(h.work().memberCommands[1][5], 0xFF);
    // The step is back at 0, so the next command starts from the beginning; a step left over would
    // make it resume halfway.
    EXPECT_EQ(h.battle->turn.partyCommandStep, 0);
}

}  // namespace
