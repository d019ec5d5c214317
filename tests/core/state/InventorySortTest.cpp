/*
 * Checks how CommonData orders the inventory, picks the sort table of a kind and decides who may
 * equip an item. The inventory is one array in which each kind owns a fixed run of slots, and a
 * sort works on one run with that kind's table. The tests fill the tables and slots by hand, so no
 * files are loaded. Ids carry their kind in the top hexadecimal digit and their row in the lower
 * three, which is why 0x4001 belongs to kind 4.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/state/CommonData.h"
#include "tests/support/GameStateParts.h"

namespace {

constexpr int kItemKind = 4;  // items: slots 259-301
constexpr int kItemFirst = 259;

// Ids of the kind-4 run after a sort of the given slots with the given table.
std::vector<int32_t> sortedItems(const std::vector<int32_t>& slots, const std::vector<int32_t>& table) {
    auto parts = std::make_unique<testsupport::GameStateParts>();
    CommonData& common = parts->common;
    common.menuTables.itemSort = table;
    common.menuTables.itemSortCount = table.size();
    for (size_t i = 0; i < slots.size(); ++i) {
        // The count records the original position plus one, so {0x4003, 0x4001} gets the counts 1
        // and 2. After the sort it tells whether id and count moved together. Empty slots get
        // count 0.
        common.inventory[kItemFirst + i] = {slots[i], slots[i] ? static_cast<int32_t>(i + 1) : 0, 0};
    }
    common.sortInventoryKind(kItemKind);
    std::vector<int32_t> ids;
    for (size_t i = 0; i < slots.size(); ++i) {
        const ItemSlot& s = common.inventory[kItemFirst + i];
        // Each slot moves whole: its count still names its original position.
        if (s.id) {
            EXPECT_EQ(slots[static_cast<size_t>(s.count - 1)], s.id);
        }
        ids.push_back(s.id);
    }
    return ids;
}

// Listed ids are exchanged into place first, then the gaps close. In the unlisted case 0x4001
// changes places with 0x4007, giving 0x4001, 0, 0x4005, 0x4007, 0x4006; closing the gap then moves
// the last three up by one.
TEST(InventorySortTest, ListedItemsFollowTheTableThenUnlistedInOrderThenGaps) {
    const struct {
        const char* name;
        std::vector<int32_t> slots, table, sorted;
    } cases[] = {
        {"no gaps, all listed", {0x4003, 0x4001, 0x4002}, {0x4001, 0x4002, 0x4003}, {0x4001, 0x4002, 0x4003}},
        {"only empty slots", {0, 0, 0, 0}, {0x4001, 0x4002}, {0, 0, 0, 0}},
        {"gaps close", {0, 0x4002, 0, 0x4001}, {0x4001, 0x4002}, {0x4001, 0x4002, 0, 0}},
        // Unlisted items keep their order (after the exchanges of step one,
        // which moved 0x4007 to 0x4001's slot) behind the listed ones.
        {"unlisted keep order", {0x4007, 0, 0x4005, 0x4001, 0x4006}, {0x4001}, {0x4001, 0x4005, 0x4007, 0x4006, 0}},
        {"table ids not held are skipped", {0x4002, 0x4001}, {0x4009, 0x4001, 0x4008, 0x4002}, {0x4001, 0x4002}},
        {"empty table only closes gaps", {0, 0x4004, 0, 0x4002}, {}, {0x4004, 0x4002, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(sortedItems(c.slots, c.table), c.sorted) << c.name;
}

TEST(InventorySortTest, SortStaysInsideItsKindsRun) {
    auto parts = std::make_unique<testsupport::GameStateParts>();
    CommonData& common = parts->common;
    common.menuTables.armorSort = {0x1002, 0x1001};
    common.menuTables.armorSortCount = 2;
    // Armour run 111-160; its neighbours must not move.
    common.inventory[110] = {0x006E, 1, 0};
    // The run starts with an empty slot and has an item in its last one, so both ends must take
    // part: 0x1002 goes from slot 130 to 111, and 0x1001 from slot 160 to 112.
    common.inventory[111] = {0, 0, 0};
    common.inventory[160] = {0x1001, 2, 0};
    common.inventory[161] = {0x2001, 3, 0};
    common.inventory[130] = {0x1002, 99, 0};
    common.sortInventoryKind(1);
    EXPECT_EQ(common.inventory[111].id, 0x1002);
    EXPECT_EQ(common.inventory[111].count, 99);
    EXPECT_EQ(common.inventory[112].id, 0x1001);
    EXPECT_EQ(common.inventory[160].id, 0);
    EXPECT_EQ(common.inventory[110].id, 0x006E);
    EXPECT_EQ(common.inventory[161].id, 0x2001);
    // Kinds outside 0-5 do nothing.
    common.sortInventoryKind(6);
    common.sortInventoryKind(-1);
    EXPECT_EQ(common.inventory[111].id, 0x1002);
}

TEST(InventorySortTest, SortTablesByKindWithKeyItemsForFiveAndAbove) {
    auto parts = std::make_unique<testsupport::GameStateParts>();
    CommonData& common = parts->common;
    MenuDataTables& t = common.menuTables;
    // Each table has its own length and its own first id, so a mix-up between two kinds shows in
    // both checks.
    t.weaponSort = {1};
    t.armorSort = {2, 2};
    t.helmetSort = {3, 3, 3};
    t.accessorySort = {4, 4, 4, 4};
    t.itemSort = {5, 5, 5, 5, 5};
    t.importantItemSort = {6, 6, 6, 6, 6, 6};
    t.weaponSortCount = 1;
    t.armorSortCount = 2;
    t.helmetSortCount = 3;
    t.accessorySortCount = 4;
    t.itemSortCount = 5;
    t.importantItemSortCount = 9;  // a count past its vector is cut to the vector
    const struct {
        int kind, size, firstId;
    } cases[] = {{0, 1, 1}, {1, 2, 2}, {2, 3, 3}, {3, 4, 4}, {4, 5, 5}, {5, 6, 6}, {9, 6, 6}};
    // Kind 9 gets the important-item table like kind 5, although sortInventoryKind does nothing
    // for kinds above 5. The stored count of 9 is reported as 6, the length of the vector, so a
    // caller that loops up to the size stays inside the table.
    for (const auto& c : cases) {
        EXPECT_EQ(common.getSortTableSize(c.kind), c.size) << c.kind;
        ASSERT_NE(common.getSortTable(c.kind), nullptr) << c.kind;
        EXPECT_EQ(common.getSortTable(c.kind)[0], c.firstId) << c.kind;
    }
    // A negative kind has no table, and its size of 0 keeps a caller's loop from touching the null
    // pointer.
    EXPECT_EQ(common.getSortTable(-1), nullptr);
    EXPECT_EQ(common.getSortTableSize(-1), 0);
}

TEST(InventorySortTest, CanEquipReadsTheEquipByMaskOfTheKindsMenuRecord) {
    auto parts = std::make_unique<testsupport::GameStateParts>();
    CommonData& common = parts->common;
    ItemDataTables& t = common.itemTables;
    t.weaponMenuData.rows.assign(4, {});
    t.armorMenuData.rows.assign(4, {});
    t.helmetMenuData.rows.assign(4, {});
    t.accessoryMenuData.rows.assign(4, {});
    // The item rows have every mask bit set and 0x4001 is still refused, so the kind alone rules
    // out items.
    t.itemMenuData.rows.assign(4, {0xFF, 0xFF, 0xFF});
    // The third byte is the mask, and character c has the bit 0x80 >> c. For character 6 that is
    // 0x02, and 0xFE covers characters 0 to 6.
    t.weaponMenuData.rows[1][2] = 0x80;   // character 0 only
    t.armorMenuData.rows[2][2] = 0x02;    // character 6 only
    t.helmetMenuData.rows[3][2] = 0xFE;   // everyone
    t.accessoryMenuData.rows[1][2] = 0x01;  // a bit no character has
    const struct {
        int character;
        int32_t id;
        bool can;
    } cases[] = {
        {0, 0x0001, true},  {1, 0x0001, false}, {6, 0x1002, true},  {5, 0x1002, false},
        {3, 0x2003, true},  {6, 0x2003, true},  {7, 0x2003, false}, {8, 0x2003, false},
        {-1, 0x2003, false}, {0, 0x3001, false}, {6, 0x3001, false}, {0, 0x4001, false},
        {0, 0x5001, false}, {0, 0x6001, false}, {0, -1, false},     {0, 0x0FFF, false},
    };
    // Id 0x0FFF asks for row 4095 of a four-row table and -1 has no valid kind; both must give
    // false without reading past the rows.
    for (const auto& c : cases) EXPECT_EQ(common.canEquip(c.character, c.id), c.can) << c.character << " " << c.id;
}

}  // namespace
