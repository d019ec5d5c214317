// The battle data tables from a synthetic "tblb" set: short files, short
// records, the colour files and their replace semantics, fresh tables for
// every battle, and the direction classifier.
#include <gtest/gtest.h>

#include "battle/BattleEffectTables.h"
#include "battle/BattleTableAccess.h"
#include "battle/BattleTables.h"
#include "tests/battle/BattleFixture.h"

namespace {

using battletest::Bytes;

class BattleTablesTest : public ::testing::Test {
protected:
    void write(const std::string& name, const Bytes& b) { t.write("Game/battle/tblb/" + name, b); }
    battletest::BattleTestWork t;
};

TEST_F(BattleTablesTest, ShortFilesAndShortRecordsReadAsZero) {
    write("PlyAtkSeqTbl.dat", Bytes().u16(7));                     // 2 bytes: count 0
    write("PlyAtkAnimTbl.dat", Bytes().u32(3).u16(0x1234).u8(0x56));  // one and a half values
    // Record 0 complete (18 bytes), record 1 with its first two bytes.
    write("MonsTeckBaseDataTable.dat", Bytes()
                                           .u32(2)
                                           .bytes({1, 2, 3, 4, 5})
                                           .u16(0x100).u16(0x200).u16(0x300).u16(0x400).u16(0x500).u16(0x600)
                                           .u8(9)
                                           .bytes({11, 12}));
    write("TechConbiIndexTbl.dat", Bytes().u32(1).bytes({7, 8, 9}).u16(0xABCD));
    BattleData& data = t.work->battleData;
    EXPECT_TRUE(loadBattleTables(data));
    EXPECT_TRUE(data.playerTables.attackSequence.empty());
    // Count 3, but the file holds one value and half of the next.
    EXPECT_EQ(data.playerTables.attackAnimation, (std::vector<int32_t>{0x1234, 0x56}));
    const auto& base = data.monsterTables.techBase;
    ASSERT_EQ(base.count(), 2u);
    EXPECT_EQ(base.row(0).bytes[4], 5);
    EXPECT_EQ(base.row(0).values[5], 0x600);
    EXPECT_EQ(base.row(0).last, 9);
    EXPECT_EQ(base.row(1).bytes[0], 11);
    EXPECT_EQ(base.row(1).bytes[1], 12);
    EXPECT_EQ(base.row(1).bytes[2], 0);
    EXPECT_EQ(base.row(1).values[0], 0);
    EXPECT_EQ(base.row(1).last, 0);
    EXPECT_EQ(base.row(5).values[0], 0);  // beyond the table: zeros
    EXPECT_EQ(data.playerTables.comboIndex.row(0).bytes[2], 9);
    EXPECT_EQ(data.playerTables.comboIndex.row(0).value, 0xABCD);
    EXPECT_EQ(tableEntry(data.playerTables.attackAnimation, 2), 0);  // announced, not in the file: zero
    EXPECT_EQ(tableEntry(data.playerTables.attackAnimation, 3), 0);
    EXPECT_EQ(tableEntry(data.playerTables.attackAnimation, -1), 0);
}

TEST_F(BattleTablesTest, EffectTablesSizeToTheirCountAndTheirFile) {
    write("WeaponEffectTable.dat", Bytes().u32(4).bytes({1, 2}));  // count 4, two bytes: two entries
    write("BossDataTable.dat", Bytes().u32(2).u16(0x8001).u16(5));
    write("MonsterNameData.dat", Bytes().bytes({0x41, 0x42, 0x43}));  // whole file, no count
    BattleEffectTables tables;
    loadBattleEffectTables(tables);
    EXPECT_EQ(tables.weaponEffect, (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(tableByte(tables.weaponEffect, 3), 0);
    EXPECT_EQ(tables.bossData, (std::vector<int32_t>{0x8001, 5}));
    EXPECT_EQ(tables.monsterNames, (std::vector<uint8_t>{0x41, 0x42, 0x43}));
    EXPECT_TRUE(tables.lassScreenColours.empty());
}

TEST_F(BattleTablesTest, TwoBattlesNeverShareStaleTables) {
    write("ItemSeqTbl.dat", Bytes().u32(3).u16(1).u16(2).u16(3));
    write("WaitDataTbl.dat", Bytes().u32(2).bytes({9, 9}));
    BattleData& data = t.work->battleData;
    loadBattleTables(data);
    ASSERT_EQ(data.playerTables.itemSequence.size(), 3u);
    write("ItemSeqTbl.dat", Bytes().u32(1).u16(42));
    write("WaitDataTbl.dat", Bytes().u16(0));  // now too short for a count
    loadBattleTables(data);
    EXPECT_EQ(data.playerTables.itemSequence, (std::vector<int32_t>{42}));
    EXPECT_TRUE(data.playerTables.waitData.empty());
    data.playerTables.release();
    EXPECT_TRUE(data.playerTables.itemSequence.empty());
}

TEST_F(BattleTablesTest, ColourFilesReplaceTheirVectors) {
    t.write("Game/battle/Color4.bin", Bytes().u16(0x7FFF).u16(0x8000).u8(0x1F));  // 5 bytes: two colours
    t.write("Game/battle/Color8.bin", Bytes().u16(0x001F).u16(0x03E0).u16(0x7C00));
    CommonData& common = t.work->commonData;
    common.colorTables[kBattleChangeColorTable].assign(9, cocos2d::Color4B(1, 2, 3, 4));
    EXPECT_TRUE(loadBattleColors(common));
    const auto& four = common.colorTables[kBattleColor4Table];
    ASSERT_EQ(four.size(), 2u);
    EXPECT_EQ(four[0], cocos2d::Color4B(255, 255, 255, 255));
    EXPECT_EQ(four[1], cocos2d::Color4B(0, 0, 0, 255));
    const auto& eight = common.colorTables[kBattleColor8Table];
    ASSERT_EQ(eight.size(), 3u);
    EXPECT_EQ(eight[0], cocos2d::Color4B(255, 0, 0, 255));
    EXPECT_EQ(eight[1], cocos2d::Color4B(0, 255, 0, 255));
    EXPECT_EQ(eight[2], cocos2d::Color4B(0, 0, 255, 255));
    // A missing file leaves an empty vector, not the old colours.
    EXPECT_TRUE(common.colorTables[kBattleChangeColorTable].empty());
    // A second battle with a shorter file: the vector shrinks.
    t.write("Game/battle/Color8.bin", Bytes().u16(0x0421));
    loadBattleColors(common);
    ASSERT_EQ(common.colorTables[kBattleColor8Table].size(), 1u);
    EXPECT_EQ(common.colorTables[kBattleColor8Table][0], cocos2d::Color4B(8, 8, 8, 255));
}

TEST(BattleIdKindTest, QuarterTurnsAroundEachFacing) {
    const struct {
        int a;
        int kind;
    } cases[] = {{0, 3}, {31, 3}, {32, 1}, {64, 1}, {95, 1}, {96, 2}, {159, 2}, {160, 0},
                 {223, 0}, {224, 3}, {255, 3}, {256, 0}, {-1, 0}, {1000, 0}};
    for (const auto& c : cases) EXPECT_EQ(battleIdKind(c.a), c.kind) << "a = " << c.a;
}

}  // namespace
