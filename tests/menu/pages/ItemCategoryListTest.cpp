/*
 * Checks how an item page turns a category into a stretch of the inventory, and how that stretch
 * is listed, coloured and sorted. The category gives a kind, the kind a first slot and a length,
 * and the list then mirrors those slots by position, so entry i stands for slot first + i. The
 * classic flag changes the hidden list and the row colours. Play variables decide whether the
 * inventory is hidden and whether saving is allowed.
 */
#include "menu/pages/ItemCategoryList.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "tests/support/GameStateParts.h"

namespace {

using namespace nsItemList;

// Index of the play variable that hides the inventory: bit 0 hides it unless bit 1 is set too.
constexpr int kHideVar = 186;

TEST(ItemCategoryListTest, CategoriesMapToKindRunsInPageOrder) {
    // The runs follow each other by kind without gaps: kind 0 fills 0-110, kind 1 starts at 111,
    // kind 2 at 161, and so on to 346. Pages use another order, so category 2 is kind 2 and
    // category 3 is kind 1. A category out of range gives -1 for all three values.
    const struct {
        int category, kind, first, count;
    } cases[] = {
        {0, 4, 259, 43}, {1, 0, 0, 111}, {2, 2, 161, 39}, {3, 1, 111, 50},
        {4, 3, 200, 59}, {5, 5, 302, 45}, {6, -1, -1, -1}, {-1, -1, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(itemCategoryKind(c.category), c.kind) << c.category;
        EXPECT_EQ(itemCategoryFirstSlot(c.category), c.first) << c.category;
        EXPECT_EQ(itemCategorySlotCount(c.category), c.count) << c.category;
    }
}

TEST(ItemCategoryListTest, ListMirrorsSlotsUpToTheLastHeldItem) {
    auto parts = std::make_unique<testsupport::GameStateParts>();
    CommonData& common = parts->common;
    // Weapons: held items at slots 2 and 5, a zero-count leftover at 7.
    common.inventory[2] = {0x0002, 3, 1};
    common.inventory[5] = {0x0005, 1, 0};
    // The leftover id has no count, so it must not lengthen the list: the last held slot is 5 and
    // the size is 6.
    common.inventory[7] = {0x0007, 0, 0};
    // Key items: only the run's last slot.
    common.inventory[302 + 44] = {0x502C, 1, 0};
    // Accessories: the whole run held.
    for (int i = 0; i < 59; ++i) common.inventory[200 + i] = {0x3000 + i, 1, 0};

    // The size is the last held position plus one. An empty category still gives one blank entry,
    // while a bad category gives no entries at all.
    const struct {
        const char* name;
        int category;
        bool classic;
        size_t size;
    } cases[] = {
        {"gaps before the last item stay", 1, false, 6},
        {"classic page alike", 1, true, 6},
        {"empty category gives one empty entry", 0, false, 1},
        {"empty category, classic", 0, true, 1},
        {"only the last slot held", 5, false, 45},
        {"full run", 4, true, 59},
        {"bad category", 7, false, 0},
    };
    for (const auto& c : cases) {
        const auto list = buildItemCategoryList(common, c.category, c.classic);
        // Has to stop the test on a wrong size, since the loop below reads one inventory slot for
        // each list entry.
        ASSERT_EQ(list.size(), c.size) << c.name;
        const int first = itemCategoryFirstSlot(c.category);
        for (size_t i = 0; i < list.size(); ++i) {
            const ItemSlot& slot = common.inventory[first + static_cast<int>(i)];
            const bool held = slot.count > 0;
            // A slot without a count becomes a blank entry instead of being dropped; dropping it
            // would shift later entries away from their slots.
            EXPECT_EQ(list[i].id, held ? slot.id : 0) << c.name << " " << i;
            EXPECT_EQ(list[i].count, held ? slot.count : 0) << c.name << " " << i;
            EXPECT_EQ(list[i].flag, held ? slot.flag : 0) << c.name << " " << i;
        }
    }
}

TEST(ItemCategoryListTest, HiddenInventoryShowsOnlyEmptyEntries) {
    auto parts = std::make_unique<testsupport::GameStateParts>();
    CommonData& common = parts->common;
    common.inventory[0] = {0x0000 + 1, 1, 0};
    // While hidden, the standard page shows blanks for the whole run of 111 slots and the classic
    // page a single one. Value 0x05 still hides, but 0x03 does not, because bit 1 is set. When
    // shown, the one held weapon gives a list of one.
    const struct {
        int32_t var;
        bool classic;
        size_t size;
        bool hidden;
    } cases[] = {
        {0x01, false, 111, true}, {0x01, true, 1, true}, {0x05, false, 111, true},
        {0x03, false, 1, false},  {0x02, true, 1, false}, {0x00, false, 1, false},
    };
    for (const auto& c : cases) {
        parts->play.vars[kHideVar] = c.var;
        const auto list = buildItemCategoryList(common, 1, c.classic);
        ASSERT_EQ(list.size(), c.size) << c.var << " " << c.classic;
        EXPECT_EQ(list[0].id, c.hidden ? 0 : 1) << c.var;
    }
}

TEST(ItemCategoryListTest, UsabilityAndRowColours) {
    auto parts = std::make_unique<testsupport::GameStateParts>();
    CommonData& common = parts->common;
    common.itemTables.itemMenuData.rows.assign(16, {});
    common.itemTables.itemMenuData.rows[1][0] = 0x02;   // usable
    common.itemTables.itemMenuData.rows[2][0] = 0x10;   // not usable
    common.itemTables.itemMenuData.rows[12][0] = 0x02;  // the save item
    // These rows and the weapon rows below carry the same 0x02 as a usable item, so 0x5001 and
    // 0x0001 prove that the kind of id is checked as well as the flag.
    common.itemTables.importantItemMenuData.rows.assign(4, {0x02, 0, 0});
    common.itemTables.weaponMenuData.rows.assign(4, {0x02, 0, 0, 0, 0});
    // Saving to slots is allowed at a save point.
    const struct {
        int32_t id;
        bool savePoint, usable;
    } cases[] = {
        {0x4001, false, true}, {0x4002, false, false}, {0x4003, false, false}, {0x400C, false, false},
        {0x400C, true, true},  {0x5001, false, false}, {0x0001, false, false}, {0x4FFF, false, false},
        {-1, false, false},
    };
    for (const auto& c : cases) {
        // Bit 0x80 of this variable marks a save point. The save item 0x400C has its usable flag
        // in both cases, so this bit alone changes the answer.
        parts->play.vars[463] = c.savePoint ? 0x80 : 0;
        EXPECT_EQ(isItemUsableFromMenu(common, c.id), c.usable) << c.id << " " << c.savePoint;
    }
    parts->play.vars[463] = 0;

    const cocos2d::Color3B yellow(255, 255, 0);
    // Colour needs a usable item and a count above 0: 0x4001 with count 0 stays white. The
    // standard page marks it yellow in category 0 only, the classic page green in category 1 too.
    const struct {
        ItemSlot entry;
        int category;
        bool classic;
        cocos2d::Color3B color;
    } rows[] = {
        {{0x4001, 1, 0}, 0, false, yellow},
        {{0x4001, 1, 0}, 0, true, cocos2d::Color3B::GREEN},
        {{0x4001, 0, 0}, 0, true, cocos2d::Color3B::WHITE},
        {{0x4002, 5, 0}, 0, false, cocos2d::Color3B::WHITE},
        // The standard page colours the items category only.
        {{0x4001, 1, 0}, 1, false, cocos2d::Color3B::WHITE},
        {{0x4001, 1, 0}, 1, true, cocos2d::Color3B::GREEN},
    };
    for (const auto& r : rows) {
        const cocos2d::Color3B got = itemRowColor(common, r.entry, r.category, r.classic);
        EXPECT_TRUE(got == r.color) << r.entry.id << " " << r.category << " " << r.classic;
    }
}

TEST(ItemCategoryListTest, SortItemCategoryUsesTheCategorysKind) {
    auto parts = std::make_unique<testsupport::GameStateParts>();
    CommonData& common = parts->common;
    // Both sort tables list the ids in reverse of the inventory, so a sorted run is plain to see
    // from its first slot.
    common.menuTables.helmetSort = {0x2002, 0x2001};
    common.menuTables.helmetSortCount = 2;
    common.menuTables.armorSort = {0x1002, 0x1001};
    common.menuTables.armorSortCount = 2;
    common.inventory[161] = {0x2001, 1, 0};
    common.inventory[162] = {0x2002, 1, 0};
    common.inventory[111] = {0x1001, 1, 0};
    common.inventory[112] = {0x1002, 1, 0};
    sortItemCategory(common, 2);  // helmets
    EXPECT_EQ(common.inventory[161].id, 0x2002);
    // The armour run must still be unsorted here. Categories 2 and 3 are kinds 2 and 1, and a
    // mix-up of the two would sort this run instead.
    EXPECT_EQ(common.inventory[111].id, 0x1001);
    sortItemCategory(common, 3);  // armour
    EXPECT_EQ(common.inventory[111].id, 0x1002);
    sortItemCategory(common, 6);  // nothing
}

}  // namespace
