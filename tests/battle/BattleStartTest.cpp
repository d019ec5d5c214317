// The battle start on a game state built in the test: who takes part, the
// unit records, the turn counters, special fights, the item list and the
// battle reset's image bytes.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleStart.h"
#include "battle/SceneBattle.h"
#include "core/map/Work20000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "tests/battle/BattleFixture.h"

namespace {

constexpr int32_t kNone = 0xFFFF;
constexpr int32_t kEmpty = 0x80;

class BattleStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayData& play = t.work->playData;
        play.partyOrder[0] = 0;
        play.partyOrder[1] = kEmpty;
        play.partyOrder[2] = kEmpty;
        for (SnapshotMonsterRecord& r : t.work->sharedStateData.monsterRecords) {
            r.monsterId = SnapshotMonsterRecord::kNoMonster;
            r.flags = 0;
        }
        auto& monsters = t.work->commonData.technicTables.monsterData.rows;
        monsters.resize(300);
        monsters[10].value = 500;
        monsters[10].bytes[0] = 7;   // record byte 4: level
        monsters[10].bytes[18] = 1;  // record byte 22: unit byte 25, bit 0 the AI flag
        scene = std::make_unique<SceneBattle>(t.image, t.work.get());
    }
    void setMonsters(std::initializer_list<std::pair<int32_t, int32_t>> records) {
        int k = 0;
        for (auto [id, flags] : records) {
            t.work->sharedStateData.monsterRecords[k].monsterId = id;
            t.work->sharedStateData.monsterRecords[k].flags = flags;
            ++k;
        }
    }
    int32_t word(int i) const { return t.work->battleData.state.at(i); }
    int turnBase(int u) const { return word(BattleState::kUnitTimerBase + 12 * 11 + u); }
    int turnCount(int u) const { return word(BattleState::kUnitTimerCount + 12 * 11 + u); }
    BattleWork& work() { return t.work->battleData.work; }

    battletest::BattleTestWork t;
    std::unique_ptr<SceneBattle> scene;
};

TEST_F(BattleStartTest, OnlyThreeKindsStartAndReservedSlotsStayEmpty) {
    t.work->playData.partyOrder[2] = 2;
    setMonsters({{10, 0}, {11, 0}, {12, 0}, {13, 0}, {10, 0}, {259, 0}, {kNone, 0}, {11, 0x80}});
    bstart::collectParticipants(*scene);
    const auto& records = t.work->sharedStateData.monsterRecords;
    EXPECT_EQ(records[3].flags, 0xC0);  // the fourth kind
    EXPECT_EQ(records[4].flags, 0);
    const struct {
        int slot;
        int32_t unitId;
        int32_t baseId;
        int32_t aiFlags;
        int32_t reserved;
    } cases[] = {
        {0, 10, 10, 0, 0},       {3, kNone, 13, 0x80, 0}, {4, 10, 10, 0, 0},
        {5, kNone, kNone, 0, 1},  // the reserved id
        {6, kNone, kNone, 0, 0},  // an empty record
        {7, kNone, 11, 0x80, 0},  // held back on the field
    };
    for (const auto& c : cases) {
        EXPECT_EQ(word(BattleState::kUnitIds + 3 + c.slot), c.unitId) << "slot " << c.slot;
        EXPECT_EQ(word(BattleState::kMonsterBaseIds + c.slot), c.baseId) << "slot " << c.slot;
        EXPECT_EQ(word(BattleState::kMonsterAiFlags + c.slot), c.aiFlags) << "slot " << c.slot;
        EXPECT_EQ(work().reservedMonsterSlots[c.slot], c.reserved) << "slot " << c.slot;
    }
    EXPECT_EQ(word(BattleState::kMonsterSlotCount), 8);
    EXPECT_EQ(word(BattleState::kPartyCount), 2);
    EXPECT_EQ(word(BattleState::kUnitIds + 1), kNone);  // the empty party slot
    EXPECT_EQ(word(BattleState::kMemberSlotOfChar + 0), 0);
    EXPECT_EQ(word(BattleState::kMemberSlotOfChar + 1), 255);
    EXPECT_EQ(word(BattleState::kMemberSlotOfChar + 2), 2);
}

TEST_F(BattleStartTest, AReservedRecordIsNoKindOfMonster) {
    // Kinds 10 and 11, the reserved id, then kind 12: the third real kind
    // starts the fight; kind 13 after it is the fourth.
    setMonsters({{10, 0}, {259, 0}, {11, 0}, {259, 0}, {12, 0}, {13, 0}});
    bstart::collectParticipants(*scene);
    const auto& records = t.work->sharedStateData.monsterRecords;
    EXPECT_EQ(records[4].flags, 0);
    EXPECT_EQ(word(BattleState::kUnitIds + 3 + 4), 12);
    EXPECT_EQ(records[5].flags, 0xC0);
    EXPECT_EQ(word(BattleState::kUnitIds + 3 + 5), kNone);
    EXPECT_EQ(work().reservedMonsterSlots[1], 1);
    EXPECT_EQ(work().reservedMonsterSlots[3], 1);
    EXPECT_EQ(records[1].flags, 0) << "the reserved record is not held back either";
}

TEST_F(BattleStartTest, TurnCountersFollowSpeedAndBattleSpeed) {
    const struct {
        int battleSpeed;
        int speed;
        int base;
        int speedKept;
    } cases[] = {{0, 16, 18, 16}, {7, 1, 264, 1}, {3, 0, 120, 0}, {0, 40, 18, 16}};
    for (const auto& c : cases) {
        t.work->optionData.battleSpeed = c.battleSpeed;
        t.work->commonData.characters[0].v[11] = c.speed;  // the statistic the speed byte starts from
        bstart::setupParticipants(*scene);
        EXPECT_EQ(turnBase(0), c.base) << "battle speed " << c.battleSpeed << " speed " << c.speed;
        EXPECT_EQ(turnCount(0), 1) << "the only unit is the fastest";
        EXPECT_EQ(work().unitByte(0, 56), c.speedKept);
        EXPECT_EQ(work().partyGauges[0], 1);
    }
}

TEST_F(BattleStartTest, FastestUnitStartsAtOneAndTimersStart) {
    t.work->playData.partyOrder[1] = 1;
    t.work->commonData.characters[0].v[11] = 4;   // 50 - 8 = 42
    t.work->commonData.characters[1].v[11] = 10;  // 50 - 20 = 30
    setMonsters({{10, 0}});
    bstart::setupParticipants(*scene);
    EXPECT_EQ(turnBase(0), 42);
    EXPECT_EQ(turnCount(0), 13);
    EXPECT_EQ(turnCount(1), 1);
    EXPECT_EQ(turnCount(3), 48 - 30 + 1);  // the monster's speed byte is 0: 50 - 2
    EXPECT_EQ(word(BattleState::kUnitTimerFlags + 12 * 11 + 3), 1);
    EXPECT_EQ(word(BattleState::kMonsterAiFlags), 0x40);  // unit byte 25 bit 0
    EXPECT_EQ(turnCount(4), 0xFF);                        // an empty slot
    EXPECT_EQ(word(BattleState::kUnitTimerBase + 1 * 11 + 5), 44);  // kind 1 of any unit
    EXPECT_EQ(word(BattleState::kUnitTimerCount + 11 * 11 + 0), 240);
    EXPECT_EQ(word(BattleState::kUnitTimerRepeats + 142), 10);
    EXPECT_EQ(word(BattleState::kSubstituteUnits + 10), 10);
    EXPECT_EQ(work().unitWord(3, 3), 500);  // monster HP
    EXPECT_EQ(work().unitByte(3, 18), 7);
}

// The monster's record as the battle reads it: the HP value as a 32-bit int,
// then the 21 bytes of the file row (record bytes 4-24). Every byte gets its
// own value so a shifted copy shows.
TEST_F(BattleStartTest, MonsterUnitTakesEveryRecordByte) {
    auto& monster = t.work->commonData.technicTables.monsterData.rows[20];
    monster.value = 0x1234;
    for (int i = 0; i < 21; ++i) monster.bytes[i] = static_cast<uint8_t>(0x40 + i);
    monster.bytes[19] = 0x47;  // record byte 23 (unit byte 26): low bits 3
    setMonsters({{kNone, 0}, {20, 0}});
    bstart::setupParticipants(*scene);
    const int u = 4;  // monster slot 1
    const struct {
        int unitByte;
        int value;
    } cases[] = {
        {0, 20},    {3, 0x34},  {4, 0x12},  {5, 0x34},  {6, 0x12},
        {18, 0x40},                                   // record byte 4
        {34, 0x41}, {38, 0x45}, {32, 0x44}, {33, 0x45},  // record bytes 5-9, 32/33 copies of 37/38
        {55, 0x46}, {66, 0x51},                        // record bytes 10-21
        {25, 0x52}, {26, 0x47}, {27, 0x54},            // record bytes 22-24
        {1, 0},     {7, 0},     {67, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(work().unitByte(u, c.unitByte), c.value) << "unit byte " << c.unitByte;
    EXPECT_EQ(t.image->read8(battleimage::kMonsterLowBits + 1), 3);
    EXPECT_EQ(t.image->read8(battleimage::kMonsterLowBits + 0), 0);  // the empty slot
}

// Bonus records named by the weapon's, armour's and helmet's menu records
// and by the accessory's own record add to the statistics the unit fights
// with, before the reach is worked out from them.
TEST_F(BattleStartTest, EquipmentBonusesRaiseBattleStatistics) {
    PlayData& play = t.work->playData;
    play.partyOrder[0] = kEmpty;
    play.partyOrder[1] = 3;
    CommonData& common = t.work->commonData;
    CharaData& chara = common.characters[3];
    for (int i = 0; i < 7; ++i) chara.v[9 + i] = 60;  // unit bytes 11-17
    chara.v[11] = 10;                                 // the speed, unit byte 13
    chara.weapon() = 0x0001;
    chara.armor() = 0x1002;
    chara.helmet() = 0x2001;
    chara.accessory() = 0x3001;
    ItemDataTables& items = common.itemTables;
    items.weaponMenuData.rows = {{}, {0, 0, 0, 1, 0}};
    items.armorMenuData.rows = {{}, {}, {0, 0, 0, 2, 0}};
    items.helmetMenuData.rows = {{}, {0, 0, 0, 40, 0}};  // a bonus record past the table
    items.accessoryData.rows = {{}, {0, 0x40, 3, 0, 3, 0, 0, 0, 0, 0, 0}};
    common.menuTables.equipParamAdd.rows = {
        {0xFF, 99},        // row 0 means no bonus
        {0x80 | 0x08, 50},  // attack capped at 99, byte 59 not capped
        {0x40, 10},        // speed capped at 16
        {0x20 | 0x10 | 0x04 | 0x02, 5},
    };
    t.work->optionData.battleSpeed = 0;
    bstart::setupParticipants(*scene);
    const int u = 1;
    const struct {
        int unitByte;
        int value;
    } cases[] = {
        {54, 99}, {55, 65}, {56, 16}, {57, 65}, {58, 65}, {59, 110}, {60, 65},
        {11, 60}, {13, 10},  // the character's own statistics stay
        {61, 99 + 46},       // the reach from the raised byte 54 in slot 1
    };
    for (const auto& c : cases) EXPECT_EQ(work().unitByte(u, c.unitByte), c.value) << "unit byte " << c.unitByte;
    EXPECT_EQ(turnBase(u), 50 - 2 * 16);  // the turn counter from the capped speed
    for (int m = 0; m < 3; ++m) EXPECT_EQ(work().memberCommands[m][5], 0xFF) << "partner link of member " << m;

    // Without bit 6 of the accessory's second byte its third byte is no bonus.
    items.accessoryData.rows[1][1] = 0;
    bstart::setupParticipants(*scene);
    EXPECT_EQ(work().unitByte(u, 55), 60);
    EXPECT_EQ(work().unitByte(u, 54), 99);
}

// Armour and helmet records whose third int is set name a special record
// (unit byte, bits): the wearer starts the fight with those bits.
TEST_F(BattleStartTest, ArmourAndHelmetSpecialsSetUnitBits) {
    CommonData& common = t.work->commonData;
    CharaData& chara = common.characters[0];
    chara.armor() = 0x1001;
    chara.helmet() = 0x2002;
    ItemDataTables& items = common.itemTables;
    common.menuTables.equipParamAdv.rows = {{}, {33, 0x20, 0}, {34, 0x10, 0}, {200, 0xFF, 0}, {38, 0x06, 0}};
    const struct {
        std::array<int32_t, 3> armour;
        std::array<int32_t, 3> helmet;
        int unitByte;
        int bits;
    } cases[] = {
        {{0, 1, 1}, {0, 4, 1}, 33, 0x20},  // both apply
        {{0, 1, 1}, {0, 4, 1}, 38, 0x06},
        {{0, 2, 0}, {0, 2, 0}, 34, 0},     // the third int clear: no special
        {{0, 3, 1}, {0, 0, 0}, 33, 0},     // a position past the unit record is dropped
    };
    for (const auto& c : cases) {
        items.armorData.rows = {{}, c.armour};
        items.helmetData.rows = {{}, {}, c.helmet};
        bstart::setupParticipants(*scene);
        EXPECT_EQ(work().unitByte(0, c.unitByte), c.bits) << "unit byte " << c.unitByte;
    }
}

// Nothing has been affected or targeted yet when the fight starts: the unit
// lists read empty, and the member rotation starts above its 2, 1, 0 count.
TEST_F(BattleStartTest, StartLeavesTheUnitListsEmpty) {
    for (int i = 0; i < 11; ++i) {
        t.work->battleData.state.at(BattleState::kActionTargets + i) = 0;
        t.work->battleData.state.at(BattleState::kReactionUnits + i) = 0;
        t.work->battleData.state.at(BattleState::kTokenTargets + i) = 0;
    }
    bstart::setupParticipants(*scene);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(word(BattleState::kActionTargets + i), 0xFF) << i;
        EXPECT_EQ(word(BattleState::kReactionUnits + i), 0xFF) << i;
        EXPECT_EQ(word(BattleState::kTokenTargets + i), 0xFF) << i;
    }
    EXPECT_EQ(word(BattleState::kMemberRotation), 3);
}

// The three-member technique a member's list offers: the first learned one
// whose three characters all stand in the party, with each participant's
// MP cost after its accessory and the two partners' slots.
TEST_F(BattleStartTest, ComboEntryOffersTheFirstLearnedTrio) {
    CommonData& common = t.work->commonData;
    for (int s = 0; s < 3; ++s) t.work->playData.partyOrder[s] = s;
    common.characters[0].accessory() = 0x300E;  // halves
    common.characters[1].accessory() = 0x300F;  // quarters
    TechnicDataTables& techs = common.technicTables;
    techs.technicBase.rows.assign(120, {});
    techs.technicData1.rows.assign(120, {});
    techs.technicMp = {0, 10, 5, 7};
    techs.technicBase.rows[102][0] = 8;                       // characters 0, 1, 5: one is not here
    techs.technicMembers[8] = {0, 1, 5};
    techs.technicBase.rows[105] = {9, 0, 0, 0, 0, 1, 2, 3};  // MP indices 1, 2, 3
    techs.technicMembers[9] = {2, 0, 1};                      // slots a = 2, b = 0, c = 1
    techs.technicData1.rows[105] = {0x44, 0xC5};
    techs.technicBase.rows[110][0] = 9;                       // learned too, but later
    common.startRecord[29 + 0] = 0x80;
    common.startRecord[29 + 3] = 0x80;
    common.startRecord[29 + 8] = 0x80;
    bstart::setupParticipants(*scene);
    const struct {
        int slot;
        int32_t partners;
    } cases[] = {{2, 0x10}, {0, 0x12}, {1, 0x20}};
    for (const auto& c : cases) {
        const int32_t* e = t.work->battleData.techEntry(c.slot, 18);
        EXPECT_EQ(e[0], 105) << "slot " << c.slot;
        EXPECT_EQ(e[1], 0x44);
        EXPECT_EQ(e[2], 0x05);
        EXPECT_EQ(e[3], 3);   // slot 0: 5 halved, rounded up
        EXPECT_EQ(e[4], 2);   // slot 1: 7 quartered, rounded up
        EXPECT_EQ(e[5], 10);  // slot 2: no accessory
        EXPECT_EQ(e[6], c.partners);
        EXPECT_EQ(e[7], 3);
    }

    // With one of the three out of the party no trio qualifies.
    t.work->playData.partyOrder[1] = kEmpty;
    t.work->battleData.resetForBattle();
    bstart::setupParticipants(*scene);
    for (int s : {0, 2}) EXPECT_EQ(t.work->battleData.techEntry(s, 18)[0], 0xFF) << "slot " << s;
}

// Every unit's accessory as the party commands read it: a member's own,
// none for an empty slot or a monster.
TEST_F(BattleStartTest, UnitAccessoriesAreTheMembersOwn) {
    CommonData& common = t.work->commonData;
    t.work->playData.partyOrder[2] = 2;
    common.characters[0].accessory() = 0x302D;
    common.characters[2].accessory() = 0x3015;
    setMonsters({{10, 0}});
    bstart::setupParticipants(*scene);
    const int32_t expected[11] = {0x302D, 0, 0x3015, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int u = 0; u < 11; ++u) EXPECT_EQ(word(BattleState::kUnitAccessory + u), expected[u]) << "unit " << u;
}

TEST_F(BattleStartTest, SpecialFightGivesFixedHpAndMp) {
    t.work->playData.partyOrder[1] = 4;
    for (int c : {0, 4}) {
        CharaData& chara = t.work->commonData.characters[c];
        chara.maxHp() = 999;
        chara.hp() = 10;
        chara.maxMp() = chara.mp() = 3;
    }
    setMonsters({{10, 0}, {10, 0}});
    t.work->commonData.battleStartFlags = 0x20;
    t.image->write8(battleimage::kSpecialFightVariant, 0);
    bstart::setupParticipants(*scene);
    for (int u : {0, 1}) {
        EXPECT_EQ(work().unitWord(u, 3), 800) << "unit " << u;
        EXPECT_EQ(work().unitWord(u, 5), 800);
        EXPECT_EQ(work().unitByte(u, 7), 80);
        EXPECT_EQ(work().unitByte(u, 9), 80);
        EXPECT_EQ(work().unitByte(u, 12), 128);
    }
    EXPECT_EQ(work().unitWord(3, 3), 1);
    EXPECT_EQ(work().unitWord(4, 3), 1);
    // The two variants: member 4 starts low, monster slot 0 at 0 HP.
    t.image->write8(battleimage::kSpecialFightVariant, 2);
    bstart::setupParticipants(*scene);
    EXPECT_EQ(work().unitByte(1, 3), 0x32);
    t.image->write8(battleimage::kSpecialFightVariant, 1);
    bstart::setupParticipants(*scene);
    EXPECT_EQ(work().unitWord(3, 3), 0);
    EXPECT_EQ(work().unitWord(4, 3), 1);
}

TEST_F(BattleStartTest, BattleItemListSkipsUnusableAndCountsEmptySlots) {
    CommonData& common = t.work->commonData;
    common.itemTables.itemMenuData.rows.resize(8);
    common.itemTables.itemMenuData.rows[3] = {0x81, 0, 77};  // usable in battle
    common.itemTables.itemMenuData.rows[4] = {0x01, 0, 5};   // not
    common.inventory[260] = {0x4003, 6, 0};
    common.inventory[261] = {0x4004, 1, 0};
    common.inventory[263] = {0x4003, 2, 0};
    bstart::setupParticipants(*scene);
    const auto& list = t.work->battleData.itemList;
    EXPECT_EQ(list[1][0], 0x4003);
    EXPECT_EQ(list[1][1], 77);
    EXPECT_EQ(list[1][2], 1);
    EXPECT_EQ(list[1][3], 6);
    EXPECT_EQ(list[2][0], 0);       // the unusable item takes no position; slot 262 is empty
    EXPECT_EQ(list[3][0], 0x4003);  // 259 empty, 260 taken, 262 empty
    EXPECT_EQ(list[3][3], 2);
    EXPECT_EQ(work().battleItemCount, 4);
}

TEST_F(BattleStartTest, ResetClearsTheWorkAreaAndAppliesExclusions) {
    PlayData& play = t.work->playData;
    play.partyOrder[0] = 2;
    play.partyOrder[1] = 3;
    play.vars[186] = 1;
    play.vars[182] = 1;  // character 2 sits out
    t.work->commonData.battleStartFlags = 0x12;
    t.image->write8(0x20D00, 0x5A);
    t.image->write8(0x21000, 0x5A);
    t.image->write8(0x28CBD, 0x5A);
    work().unitBaseX[4] = 9;
    bstart::battleReset(*scene);
    EXPECT_EQ(t.image->read8(0x20D00), 0x5A);
    EXPECT_EQ(t.image->read8(0x28CBD), 0x5A);
    EXPECT_EQ(t.image->read8(battleimage::kStartFlagCopy), 0x02);
    EXPECT_EQ(t.image->read8(battleimage::kStartFlagsHigh), 0x30);
    EXPECT_EQ(t.image->read8(battleimage::kResetFifteen), 0x0F);
    EXPECT_EQ(t.image->read8(battleimage::kExclusionEnabled), 1);
    EXPECT_EQ(work().unitBaseX[4], 0);
    EXPECT_EQ(work().pairs[59][1], 255);
    EXPECT_EQ(work().sequenceSetupWord, -1);
    EXPECT_EQ(work().excludedMembers[0], 1);
    EXPECT_EQ(work().excludedMembers[1], 0);
    EXPECT_EQ(work().commandLocks, 2);
    // The first call of the main routine set the participants up.
    EXPECT_EQ(word(BattleState::kUnitIds + 0), kNone);
    EXPECT_EQ(word(BattleState::kUnitIds + 1), 3);
    EXPECT_EQ(word(BattleState::kPartyCount), 1);
    EXPECT_EQ(word(BattleState::kUnitCount), 9);
}

}  // namespace
