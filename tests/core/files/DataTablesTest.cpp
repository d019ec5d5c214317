/*
 * Loads game data tables from small files made on the spot and checks the rows that come out. A
 * file is mostly a row count followed by packed little-endian rows, and the tests vary both
 * independently, so that count and content can disagree. Loaders keep no more rows than the file
 * holds, fill a short last row with zeros, and answer zero for rows out of range. Fixed tables
 * have no count and are copied straight into the caller's buffer. Files have to be in place before
 * a load call, and a test may replace a file and load again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/files/DataTable.h"
#include "core/files/OstrelResource.h"
#include "core/tables/ItemDataTables.h"
#include "core/tables/MenuDataTables.h"
#include "core/tables/TechnicDataTables.h"
#include "tests/support/FileLayerSandbox.h"
#include "tests/support/TableFileBytes.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testsupport::tableFileBytes;

class DataTablesTest : public ::testing::Test {
protected:
    void put(const std::string& name, const Bytes& bytes) { sandbox.folder.write("Game/common/" + name, bytes); }

    testsupport::FileLayerSandbox sandbox;
};

TEST_F(DataTablesTest, ItemTablesWidenFieldsAndShortFilesReadZeros) {
    put("WeaponDataTable.dat", tableFileBytes(3, {1, 2, 3, 4, 5, 6, 7}));  // row 2 runs short, row 3 is not there
    put("AccessorieDataTable.dat", tableFileBytes(1, {10, 20, 0x34, 0x12}));
    put("WeaponMenuDataTable.dat", tableFileBytes(2, {0x10, 0x34, 0x12, 7, 8, 9, 0x01, 0xFF, 0xFF, 1, 2, 3}));
    put("ItemMenuDataTable.dat", tableFileBytes(1, {0x10, 0x00, 0x01, 0x05}));
    ItemDataTables t;
    t.load();
    // The header says 3, but 7 bytes in rows of 5 make one whole row and one begun row.
    ASSERT_EQ(t.weaponData.count(), 2u);  // the rows the file holds
    EXPECT_EQ(t.weaponData.row(0), (std::array<int32_t, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(t.weaponData.row(1), (std::array<int32_t, 5>{6, 7, 0, 0, 0}));
    EXPECT_EQ(t.weaponData.row(2), (std::array<int32_t, 5>{}));
    // Four file bytes fill eleven values: 10 and 20 go in as they are, then the pair 0x34, 0x12
    // appears three times as low byte, high byte and the word 0x1234.
    EXPECT_EQ(t.accessoryData.row(0),
              (std::array<int32_t, 11>{10, 20, 0x34, 0x12, 0x1234, 0x34, 0x12, 0x1234, 0x34, 0x12, 0x1234}));
    EXPECT_EQ(t.weaponMenuData.row(0), (std::array<int32_t, 5>{0x10, 0x1234, 7, 8, 9}));
    // Words widen without a sign, so 0xFF 0xFF is 65535 and not -1.
    EXPECT_EQ(t.weaponMenuData.row(1)[1], 0xFFFF);
    EXPECT_EQ(t.armorData.count(), 0u);  // missing file: empty table

    // Ids from saves are range-checked: rows out of range read as zero.
    EXPECT_EQ(t.menuFlagsOfItem(0x0000), 0x10);
    EXPECT_EQ(t.menuFlagsOfItem(0x4000), 0x10);
    EXPECT_EQ(t.menuFlagsOfItem(0x0FFF), 0);
    EXPECT_EQ(t.menuFlagsOfItem(0x7000), 0);
    EXPECT_EQ(t.menuFlagsOfItem(-5), 0);
    EXPECT_EQ(t.weaponData.row(1u << 20)[0], 0);
}

TEST_F(DataTablesTest, MenuTablesSortListsMapMessagesAndShops) {
    // Entries are words: 0x02 0x10 gives 0x1002. The last one has only its low byte in the file,
    // and the absent high byte counts as 0, giving 3.
    put("WeaponSortTable.dat", tableFileBytes(3, {0x01, 0x00, 0x02, 0x10, 0x03}));
    put("MapMsgDataTable.dat", tableFileBytes(2, {28, 0, 5, 0, 93, 0, 0xFF, 0}));
    // Each shop list starts with its length in one byte, followed by that many words. The first
    // holds two items, the second 22, from 0x4001 to 0x4016.
    Bytes shops = {2, 0x01, 0x40, 0x02, 0x40, 22};
    for (int k = 0; k < 22; ++k) shops.push_back(static_cast<uint8_t>(k + 1)), shops.push_back(0x40);
    put("ShopItemListTable.dat", tableFileBytes(2, shops));
    MenuDataTables t;
    t.load();
    EXPECT_EQ(t.weaponSort, (std::vector<int32_t>{1, 0x1002, 3}));
    EXPECT_EQ(t.weaponSortCount, 3u);
    ASSERT_EQ(t.mapMessageCount, 2u);
    EXPECT_EQ(t.mapMessages.row(1)[0], 93);
    EXPECT_EQ(t.mapMessages.row(1)[1], 255);
    EXPECT_EQ(t.mapMessages.row(500)[1], 0);
    ASSERT_EQ(t.shopListCount, 2u);
    EXPECT_EQ(t.shopLists.row(0)[0], 0x4001);
    EXPECT_EQ(t.shopLists.row(0)[1], 0x4002);
    EXPECT_EQ(t.shopLists.row(0)[2], 0);
    EXPECT_EQ(t.shopLists.row(1)[0], 0x4001);
    // The row has room for 20 items, so index 19 is the last kept: 0x4001 + 19 = 0x4014.
    EXPECT_EQ(t.shopLists.row(1)[19], 0x4014);  // a longer list keeps its first 20
}

TEST_F(DataTablesTest, TechniqueAndMonsterTables) {
    put("TechnicMemberTable.dat", tableFileBytes(2, {1, 2, 3, 4, 5, 6}));
    // A row is four words and one byte, then a byte that is skipped, so rows start 10 bytes apart.
    // The last row ends without its skipped byte and is still complete.
    put("MonsterGainTable.dat", tableFileBytes(2, {1, 0, 2, 0, 3, 0, 4, 0, 9, 0xEE, 5, 0, 6, 0, 7, 0, 8, 0, 10}));
    put("MonsterDataTable.dat", tableFileBytes(1, {0x34, 0x12, 1, 2, 3}));
    put("TechnicMpTable.dat", tableFileBytes(3, {4, 8, 16}));
    TechnicDataTables t;
    t.load();
    EXPECT_EQ(t.technicMembers[1], (std::array<uint8_t, 3>{4, 5, 6}));
    EXPECT_EQ(t.technicMembers[2], (std::array<uint8_t, 3>{}));
    ASSERT_EQ(t.monsterGain.count(), 2u);
    EXPECT_EQ(t.monsterGain.row(0).values[3], 4);
    EXPECT_EQ(t.monsterGain.row(0).byte, 9);
    EXPECT_EQ(t.monsterGain.row(1).values[0], 5);  // the skipped byte 0xEE is not read as data
    EXPECT_EQ(t.monsterGain.row(1).byte, 10);
    EXPECT_EQ(t.monsterData.row(0).value, 0x1234);
    EXPECT_EQ(t.monsterData.row(0).bytes[2], 3);
    EXPECT_EQ(t.monsterData.row(0).bytes[3], 0);
    EXPECT_EQ(t.mpOf(2), 16);
    EXPECT_EQ(t.mpOf(3), 0);

    // A member count with its top bit set, or 0, loads nothing.
    put("TechnicMemberTable.dat", tableFileBytes(0x80000001u, {1, 2, 3}));
    t.load();
    EXPECT_EQ(t.technicMembers[0], (std::array<uint8_t, 3>{}));
    // More than 256 rows: the fixed array keeps 256.
    Bytes many;
    for (int i = 0; i < 300; ++i) many.insert(many.end(), {static_cast<uint8_t>(i), 0, 0});
    put("TechnicMemberTable.dat", tableFileBytes(300, many));
    t.load();
    EXPECT_EQ(t.technicMembers[255][0], 255);
}

TEST_F(DataTablesTest, DamagedCountsAndFixedTables) {
    // A damaged count is held to the rows the file holds and to
    // kMaxTableRows: no large allocation the file does not fill.
    struct Case {
        const char* what;
        uint32_t count;
        size_t bytes;
        size_t rows;
    } cases[] = {
        {"largest count, one short row", 0xFFFFFFFFu, 3, 1},
        {"largest count, rows for two and a bit", 0xFFFFFFFFu, 11, 3},
        {"count below the rows held", 2, 50, 2},
        {"no rows", 5, 0, 0},
        {"rows past the largest count", 0xFFFFFFFFu, 5 * kMaxTableRows + 5, kMaxTableRows},
    };
    for (const Case& c : cases) {
        Bytes rows(c.bytes);
        for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<uint8_t>(i + 1);
        put("WeaponDataTable.dat", tableFileBytes(c.count, rows));
        ItemDataTables items;
        items.load();
        EXPECT_EQ(items.weaponData.count(), c.rows) << c.what;
        EXPECT_EQ(items.weaponData.row(0)[2], c.bytes > 2 ? 3 : 0) << c.what;
        // This index is one past the last row kept.
        EXPECT_EQ(items.weaponData.row(c.rows)[0], 0) << c.what;
    }

    uint8_t random[256];
    // The fill value shows which bytes the load leaves alone. A file of 100 bytes changes the
    // first 100 and returns that number; the rest keeps 0xAA.
    for (uint8_t& b : random) b = 0xAA;
    Bytes longFile(300, 7);
    put("RandomTable.dat", longFile);
    EXPECT_EQ(loadFixedTable("Game/common/RandomTable.dat", random, sizeof random), 256u);
    EXPECT_EQ(random[255], 7);
    for (uint8_t& b : random) b = 0xAA;
    put("RandomTable.dat", Bytes(100, 9));
    EXPECT_EQ(loadFixedTable("Game/common/RandomTable.dat", random, sizeof random), 100u);
    EXPECT_EQ(random[99], 9);
    EXPECT_EQ(random[100], 0xAA);
    EXPECT_EQ(loadFixedTable("Game/common/missing.dat", random, sizeof random), 0u);
    // A file that does not exist leaves the buffer as the previous load filled it.
    EXPECT_EQ(random[0], 9);

    put("SlotAddressTable.dat", tableFileBytes(2, {0x00, 0x80, 0x01}));
    TechnicDataTables t;
    t.loadAddressTables();
    EXPECT_EQ(t.slotAddresses, (std::vector<int32_t>{0x8000, 0x0001}));
    EXPECT_TRUE(t.intervalAddresses.empty());
}

}  // namespace
