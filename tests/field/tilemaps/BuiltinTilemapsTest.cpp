/*
 * Holds a table of the expected size, page counts and value range of 25 numbered tilemaps and
 * checks the library's answers against it. A tilemap is reached in two ways, by its number through
 * catalogueTilemap or by map id and slot through tilemapNumberFor and lookup, and both must lead
 * to the same cells. The cell statistics come from the tilefacts helpers. Map 107 is the special
 * case in these tests, because its slot picks the tilemap and its layer gives part of the size.
 */
#include "field/tilemaps/BuiltinTilemaps.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/field/TilemapFacts.h"

using nsBuiltinTilemaps::catalogueTilemap;
using nsBuiltinTilemaps::lookup;
using nsBuiltinTilemaps::tilemapNumberFor;

namespace {

// In each row the counts in cellsOnPage plus empty add up to cells: tilemap 8 has 256 + 479 used
// and 1057 empty, 1792 in all, which is also 28 x 64. The pages fit (value - 1) / 256, so tilemap
// 16's values 513 to 768 all fall on page 2.
struct CatalogueRow {
    int number;
    int width, height;  // the drawn size (tilemaps 1 and 24 for a 28-column layer)
    int cells;
    std::vector<int> maps;
    int slot;
    std::map<int, int> cellsOnPage;
    int lowest, highest, distinct, empty;
};

// Map 107 stands in two rows, with slot 2 for tilemap 1 and slot 3 for tilemap 24, so a map id
// alone does not identify a row.
const std::vector<CatalogueRow>& catalogue() {
    static const std::vector<CatalogueRow> rows = {
        {1, 28, 15, 420, {107}, 2, {{4, 36}}, 1025, 1072, 36, 384},
        {2, 32, 16, 512, {392, 393, 394, 626}, 4, {{2, 388}}, 577, 662, 30, 124},
        {3, 28, 16, 448, {422, 423, 467, 591}, 4, {{2, 448}}, 602, 752, 16, 0},
        {4, 72, 64, 4608, {655}, 4, {{2, 940}}, 519, 675, 7, 3668},
        {5, 64, 64, 4096, {601, 663, 664}, 4, {{2, 2304}}, 673, 712, 24, 1792},
        {6, 60, 32, 1920, {147}, 4, {{2, 795}}, 637, 671, 9, 1125},
        {7, 76, 32, 2432, {149}, 4, {{2, 811}}, 637, 671, 9, 1621},
        {8, 28, 64, 1792, {293}, 4, {{0, 256}, {2, 479}}, 1, 671, 22, 1057},
        {9, 40, 64, 2560, {615}, 4, {{2, 961}}, 644, 683, 21, 1599},
        {10, 28, 16, 448, {159}, 4, {{2, 448}}, 513, 638, 59, 0},
        {11, 40, 32, 1280, {145}, 4, {{2, 836}}, 514, 671, 10, 444},
        {12, 40, 32, 1280, {146}, 4, {{2, 1115}}, 637, 671, 9, 165},
        {13, 44, 64, 2816, {294}, 4, {{2, 572}}, 533, 671, 22, 2244},
        {14, 72, 48, 3456, {282}, 4, {{2, 2730}}, 637, 671, 9, 726},
        {15, 28, 16, 448, {281}, 4, {{2, 347}}, 637, 671, 9, 101},
        {16, 56, 48, 2688, {80}, 4, {{2, 2688}}, 513, 768, 136, 0},
        {17, 56, 48, 2688, {81}, 4, {{2, 2497}}, 513, 761, 130, 191},
        {18, 40, 32, 1280, {280}, 4, {{2, 1227}}, 577, 662, 30, 53},
        {19, 44, 64, 2816, {625}, 4, {{2, 572}}, 533, 671, 22, 2244},
        {20, 40, 32, 1280, {279}, 4, {{2, 860}}, 637, 671, 9, 420},
        {21, 72, 48, 3456, {639}, 4, {{2, 2730}}, 637, 671, 9, 726},
        {22, 32, 16, 512, {367, 372, 374, 375, 444, 445}, 4, {{2, 168}}, 578, 662, 21, 344},
        {23, 44, 16, 704, {263}, 3, {{0, 112}, {1, 392}}, 1, 493, 187, 200},
        {24, 28, 16, 448, {107}, 3, {{1, 256}, {3, 192}}, 257, 1024, 448, 0},
        {25, 28, 16, 448, {346, 347, 348, 349, 350, 456, 457, 458, 459}, 4, {{2, 448}}, 513, 675, 148, 0},
    };
    return rows;
}

TEST(BuiltinTilemaps, CatalogueRowsMatchTheirCells) {
    ASSERT_EQ(catalogue().size(), 25u);
    for (const CatalogueRow& row : catalogue()) {
        SCOPED_TRACE(row.number);
        const auto tilemap = catalogueTilemap(row.number);
        // An unknown number must end the test here, since the lines below dereference the
        // optional.
        ASSERT_TRUE(tilemap.has_value());
        EXPECT_EQ(tilemap->number, row.number);
        EXPECT_EQ(tilemap->width, row.width);
        EXPECT_EQ(tilemap->height, row.height);
        EXPECT_EQ(tilemap->storedCells, row.cells);
        const tilefacts::Stats s = tilefacts::stats(tilefacts::grid(row.number));
        EXPECT_EQ(s.cellsOnPage, row.cellsOnPage);
        EXPECT_EQ(s.lowest, row.lowest);
        EXPECT_EQ(s.highest, row.highest);
        EXPECT_EQ(s.distinctUsed, row.distinct);
        EXPECT_EQ(s.empty, row.empty);
        for (int map : row.maps) {
            EXPECT_EQ(tilemapNumberFor(map, row.slot), row.number) << map;
            // The layer width of 28 counts only for map 107, whose two rows are 28 wide; the other
            // tilemaps keep their own width.
            const auto found = lookup(map, row.slot, 28, row.height);
            ASSERT_TRUE(found.has_value()) << map;
            EXPECT_EQ(found->cells, tilemap->cells) << map;
        }
    }
}

TEST(BuiltinTilemaps, OnlyTheListedMapIdsHaveATilemap) {
    int withTilemap = 0;
    for (int map = -2; map < 2000; ++map) {
        const int number = tilemapNumberFor(map, 4);
        if (number != 0) {
            ++withTilemap;
        }
        // Map 107 is left out because slot 3 gives it tilemap 24 and the other slots tilemap 1;
        // for other ids the slot must not matter.
        if (map != 107) {
            for (int slot = 0; slot < 5; ++slot) {
                EXPECT_EQ(tilemapNumberFor(map, slot), number) << map << " slot " << slot;
            }
        }
    }
    // The rows name 46 map ids, but 107 appears twice, which leaves 45.
    EXPECT_EQ(withTilemap, 45);
    // Several of these sit right beside listed ids, such as 148 between 147 and 149, so a lookup
    // that treated listed ids as ranges would fail here.
    for (int map : {376, 148, 0, -1, 370, 371, 373, 442, 443}) {
        EXPECT_EQ(tilemapNumberFor(map, 4), 0) << map;
        EXPECT_FALSE(lookup(map, 4, 28, 16).has_value()) << map;
    }
}

TEST(BuiltinTilemaps, TwinsShareTheirCells) {
    for (const auto& [twin, original] : {std::pair{19, 13}, std::pair{21, 14}}) {
        const auto a = catalogueTilemap(twin);
        const auto b = catalogueTilemap(original);
        ASSERT_TRUE(a && b);
        // Compares whole grids, since equal statistics in the table would not prove that the cells
        // stand in the same places.
        EXPECT_EQ(tilefacts::grid(twin).cells, tilefacts::grid(original).cells) << twin;
    }
}

TEST(BuiltinTilemaps, Map107TakesItsSizeFromTheSlotLayer) {
    // The layer asks for 30 x 7. Slot 3 takes only the width and keeps 16 rows, while the other
    // slots take both numbers.
    const auto slot3 = lookup(107, 3, 30, 7);
    ASSERT_TRUE(slot3.has_value());
    EXPECT_EQ(slot3->number, 24);
    EXPECT_EQ(slot3->width, 30);
    EXPECT_EQ(slot3->height, 16);
    for (int slot : {0, 1, 2, 4}) {
        const auto other = lookup(107, slot, 30, 7);
        ASSERT_TRUE(other.has_value());
        EXPECT_EQ(other->number, 1);
        EXPECT_EQ(other->width, 30);
        EXPECT_EQ(other->height, 7);
    }
    // Every other tilemap keeps its own size whatever the layer.
    const auto own = lookup(601, 4, 3, 900);
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(own->width, 64);
    EXPECT_EQ(own->height, 64);
}

TEST(BuiltinTilemaps, ReadsPastStoredCellsOrOutsideTheSizeAreEmpty) {
    const auto wide = lookup(107, 2, 40, 20);  // 800 positions over tilemap 1's 420 cells
    ASSERT_TRUE(wide.has_value());
    EXPECT_EQ(wide->cellAt(4, 2), 1025);  // index 84: row 3, column 0 of the 28-column layout
    // Row 10 of a 40-wide layer starts at index 400, so column 20 is the first position past the
    // stored cells 0 to 419.
    EXPECT_EQ(wide->cellAt(20, 10), 0);   // index 420
    EXPECT_EQ(wide->cellAt(39, 19), 0);
    const auto longRows = lookup(107, 3, 40, 16);  // 640 positions over tilemap 24's 448 cells
    ASSERT_TRUE(longRows.has_value());
    EXPECT_EQ(longRows->cellAt(7, 11), 1024);  // index 447, the last stored cell
    EXPECT_EQ(longRows->cellAt(8, 11), 0);
    const auto tilemap = catalogueTilemap(3);
    ASSERT_TRUE(tilemap.has_value());
    // Tilemap 3 has no empty cells, so a zero here cannot come from its data. Column 28 of row 0
    // would be index 28, a stored cell of row 1, if the column were not checked against the width.
    EXPECT_EQ(tilemap->cellAt(-1, 0), 0);
    EXPECT_EQ(tilemap->cellAt(0, -1), 0);
    EXPECT_EQ(tilemap->cellAt(28, 0), 0);
    EXPECT_EQ(tilemap->cellAt(0, 16), 0);
    EXPECT_FALSE(catalogueTilemap(0).has_value());
    EXPECT_FALSE(catalogueTilemap(26).has_value());
}

}  // namespace
