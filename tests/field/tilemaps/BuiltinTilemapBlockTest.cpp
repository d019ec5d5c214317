// Facts about the block-laid tilemaps 6, 7, 11, 12 and 20 and their shared
// panel: value counts, rows in full, equal rows and columns, regions.

#include "field/tilemaps/BuiltinTilemapData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "tests/field/BlockFacts.h"

using blockfacts::Cell;
using tilefacts::Grid;
using tilefacts::join;
using tilefacts::repeat;

namespace {

// Counts of the nine block values 637-639, 653-655, 669-671 in that order.
void expectBlockCounts(const Grid& g, const std::vector<int>& counts) {
    // The order here fixes the order of every counts list below; counts must hold nine entries,
    // since it is indexed without a check.
    const int values[9] = {637, 638, 639, 653, 654, 655, 669, 670, 671};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(g.count(values[i]), counts[static_cast<std::size_t>(i)]) << values[i];
    }
}

// Any non-zero value counts as used, not just the nine block values, so the single 514 in tilemap
// 11 belongs to a used region.
bool isUsed(int v) { return v != 0; }
bool isEmpty(int v) { return v == 0; }

// The nine counts add up to 446, and with 66 empty cells that makes 512 = 32 x 16, so no other
// value can occur in the panel.
TEST(BlockTilemapCells, SharedPanel) {
    const Grid g = blockfacts::sharedPanel();
    expectBlockCounts(g, {28, 14, 24, 7, 297, 11, 26, 13, 26});
    EXPECT_EQ(g.count(0), 66);
    for (int r : {0, 7, 31}) {
        EXPECT_EQ(g.row(r), repeat(654, 16)) << r;
    }
    // Rows 0, 7 and 31 are equal, so they are left out before asking whether any two rows match.
    // The copy keeps the width, and height must grow with each row added; it ends at 29.
    Grid others = g;
    others.cells.clear();
    others.height = 0;
    for (int r = 1; r < 31; ++r) {
        if (r != 7) {
            const auto row = g.row(r);
            others.cells.insert(others.cells.end(), row.begin(), row.end());
            ++others.height;
        }
    }
    EXPECT_FALSE(tilefacts::anyTwoRowsEqual(others));
    EXPECT_FALSE(tilefacts::anyTwoColumnsEqual(g));
    // Solid rows exist, but no column is solid from top to bottom.
    for (int c = 0; c < 16; ++c) {
        EXPECT_NE(g.column(c), repeat(654, 32)) << c;
    }
    EXPECT_EQ(g.row(3), (std::vector<int>{0, 637, 639, 0, 0, 0, 669, 654, 654, 655, 0, 0, 669, 670, 654, 639}));
    EXPECT_EQ(g.row(22), (std::vector<int>{0, 637, 655, 0, 0, 0, 0, 653, 655, 0, 669, 654, 655, 0, 0, 0}));
}

// The panel starts at column 38 in tilemap 6, at 54 in tilemap 7, and at 4 and again at 20 in
// tilemap 12. The tests below lean on these offsets.
TEST(BlockTilemapCells, PanelStandsInTilemaps6And7AndTwiceIn12) {
    const Grid p = blockfacts::sharedPanel();
    const Grid t6 = tilefacts::grid(6);
    const Grid t7 = tilefacts::grid(7);
    const Grid t12 = tilefacts::grid(12);
    for (int r = 0; r < 32; ++r) {
        for (int k = 0; k < 16; ++k) {
            EXPECT_EQ(t6.at(r, 38 + k), p.at(r, k));
            EXPECT_EQ(t7.at(r, 54 + k), p.at(r, k));
            EXPECT_EQ(t12.at(r, 4 + k), p.at(r, k));
            EXPECT_EQ(t12.at(r, 20 + k), p.at(r, k));
        }
    }
}

TEST(BlockTilemapCells, Tilemap6) {
    const Grid g = tilefacts::grid(6);
    expectBlockCounts(g, {35, 19, 35, 11, 596, 11, 36, 18, 34});
    // rowPart includes both end columns, so 0 to 31 yields 32 values.
    for (int r = 0; r < 32; ++r) {
        EXPECT_EQ(g.rowPart(r, 0, 31), repeat(0, 32)) << r;
    }
    // Columns 32-37 lie left of the panel and 54-59 right of it; the lists name rows where a strip
    // is solid.
    for (int r : {0, 5, 6, 10, 18, 24, 28}) {
        EXPECT_EQ(g.rowPart(r, 32, 37), repeat(654, 6)) << r;
    }
    for (int r : {0, 1, 4, 11, 19, 23, 24, 31}) {
        EXPECT_EQ(g.rowPart(r, 54, 59), repeat(654, 6)) << r;
    }
    EXPECT_EQ(g.row(0), g.row(7));
    EXPECT_EQ(g.row(0), join({repeat(0, 32), repeat(654, 28)}));
    // Row 7 repeats row 0, so its 60 cells are cut out and the height lowered to match; the 31
    // rows left must all differ.
    Grid rest = g;
    rest.cells.erase(rest.cells.begin() + 7 * 60, rest.cells.begin() + 8 * 60);
    rest.height = 31;
    EXPECT_FALSE(tilefacts::anyTwoRowsEqual(rest));
    // 795 is also the sum of the nine counts above, so every used cell hangs together in one
    // region.
    EXPECT_EQ(tilefacts::regionSizes(g, isUsed), std::vector<int>{795});
    EXPECT_EQ(g.rowPart(22, 32, 59),
              (std::vector<int>{0, 637, 654, 654, 639, 0, 0, 637, 655, 0, 0, 0, 0, 653, 655, 0, 669, 654, 655, 0, 0,
                                0, 0, 653, 654, 654, 654, 654}));
}

TEST(BlockTilemapCells, Tilemap7AgainstTilemap6) {
    const Grid g = tilefacts::grid(7);
    const Grid t6 = tilefacts::grid(6);
    expectBlockCounts(g, {32, 21, 29, 8, 629, 13, 34, 14, 31});
    for (int r = 0; r < 32; ++r) {
        EXPECT_EQ(g.rowPart(r, 0, 47), repeat(0, 48)) << r;
        EXPECT_EQ(g.at(r, 52), 654);
        // Columns 48 and 49 are equal in every row, which is why no column comparison is made for
        // this tilemap.
        EXPECT_EQ(g.at(r, 48), g.at(r, 49));
    }
    // Tilemap 6's columns 32-59 are compared with the same columns shifted right by 16. The panel
    // in the middle must match cell for cell; only the six-column strips on either side may
    // differ, and their cells are tallied.
    int sameInStrips = 0;
    std::set<int> leftRows;
    std::set<int> rightRows;
    int leftDiffs = 0;
    int rightDiffs = 0;
    for (int r = 0; r < 32; ++r) {
        for (int c = 32; c < 60; ++c) {
            const bool strip = c < 38 || c > 53;
            const bool same = g.at(r, c + 16) == t6.at(r, c);
            if (!strip) {
                EXPECT_TRUE(same) << r << ',' << c;
            } else if (same) {
                ++sameInStrips;
            } else if (c < 38) {
                ++leftDiffs;
                leftRows.insert(r);
            } else {
                ++rightDiffs;
                rightRows.insert(r);
            }
        }
    }
    // The three tallies cover both strips completely: 261 + 31 + 92 = 384 = 12 columns x 32 rows.
    EXPECT_EQ(sameInStrips, 261);
    EXPECT_EQ(leftDiffs, 31);
    EXPECT_EQ(rightDiffs, 92);
    // This only limits where left differences may fall; a listed row need not have one. The right
    // side is checked as an exact set, so there each of the 27 expected rows must differ
    // somewhere.
    for (int r : leftRows) {
        EXPECT_TRUE((r >= 1 && r <= 4) || (r >= 19 && r <= 23) || r >= 29) << r;
    }
    std::set<int> expectedRight;
    for (int r = 0; r < 32; ++r) {
        if (r != 0 && r != 1 && r != 19 && r != 24 && r != 31) {
            expectedRight.insert(r);
        }
    }
    EXPECT_EQ(rightRows, expectedRight);
    EXPECT_FALSE(tilefacts::anyTwoRowsEqual(g));
    EXPECT_EQ(tilefacts::regionSizes(g, isUsed), std::vector<int>{811});
    EXPECT_EQ(g.rowPart(3, 48, 75),
              (std::vector<int>{654, 654, 654, 654, 654, 639, 0, 637, 639, 0, 0, 0, 669, 654, 654, 655, 0, 0, 669,
                                670, 654, 639, 654, 671, 669, 670, 671, 669}));
}

TEST(BlockTilemapCells, Tilemap11) {
    const Grid g = tilefacts::grid(11);
    expectBlockCounts(g, {33, 17, 29, 20, 635, 22, 27, 23, 29});
    EXPECT_EQ(g.count(514), 1);
    // Pins the lone 514 and shows that the cells to its right and above it are empty.
    EXPECT_EQ(g.at(23, 21), 514);
    EXPECT_EQ(g.at(23, 22), 0);
    EXPECT_EQ(g.at(22, 21), 0);
    for (int c : {0, 1, 2, 3, 37, 38, 39}) {
        EXPECT_EQ(g.column(c), repeat(654, 32)) << c;
    }
    // Columns 0-3 and 37-39 are solid and so equal to one another. Only the 33 columns from 4 to
    // 36 are gathered here for the check that no two match.
    Grid middle;
    middle.height = 32;
    middle.width = 33;
    for (int r = 0; r < 32; ++r) {
        const auto part = g.rowPart(r, 4, 36);
        middle.cells.insert(middle.cells.end(), part.begin(), part.end());
    }
    EXPECT_FALSE(tilefacts::anyTwoColumnsEqual(middle));
    EXPECT_FALSE(tilefacts::anyTwoRowsEqual(g));
    // Empty regions total 444 cells and used ones 836, together 1,280 = 32 x 40. The nine block
    // counts give 835; the 514 is the one more.
    EXPECT_EQ(tilefacts::regionSizes(g, isEmpty), (std::vector<int>{428, 5, 3, 2, 2, 1, 1, 1, 1}));
    EXPECT_EQ(tilefacts::regionSizes(g, isUsed), (std::vector<int>{513, 323}));
    // Empty cells touch the top edge at columns 24 and 25 and the bottom edge at column 22.
    EXPECT_EQ(g.at(0, 24), 0);
    EXPECT_EQ(g.at(0, 25), 0);
    EXPECT_EQ(g.at(31, 22), 0);
    EXPECT_EQ(g.at(0, 11), 639);
    EXPECT_EQ(g.row(12), join({repeat(654, 6), {655}, repeat(0, 5), {637, 638, 639}, repeat(0, 18), {637, 638},
                               repeat(654, 5)}));
    EXPECT_EQ(g.row(23), join({repeat(654, 9), {670, 670, 654, 654, 654, 655}, repeat(0, 4), {637, 639, 514},
                               repeat(0, 10), {637, 638}, repeat(654, 6)}));
}

TEST(BlockTilemapCells, Tilemap12) {
    const Grid g = tilefacts::grid(12);
    expectBlockCounts(g, {63, 35, 57, 17, 763, 25, 65, 34, 56});
    // Columns are fetched once because the loops below compare all 780 pairs.
    std::vector<std::vector<int>> columns;
    for (int c = 0; c < 40; ++c) {
        columns.push_back(g.column(c));
    }
    for (int c = 0; c < 40; ++c) {
        for (int d = c + 1; d < 40; ++d) {
            // The panel stands here twice, 16 columns apart, so column 4 equals 20 and so on up to
            // 19 and 35. The check works both ways: any other equal pair fails too.
            const bool twins = c >= 4 && c <= 19 && d == c + 16;
            EXPECT_EQ(columns[static_cast<std::size_t>(c)] == columns[static_cast<std::size_t>(d)], twins)
                << c << ' ' << d;
        }
    }
    EXPECT_EQ(g.row(7), repeat(654, 40));
    // The panel's rows 0, 7 and 31 are equal, so it is the margins, columns 0-3 and 36-39, that
    // keep these rows apart.
    EXPECT_FALSE(tilefacts::anyTwoRowsEqual(g));
    EXPECT_EQ(tilefacts::regionSizes(g, isUsed), std::vector<int>{1115});
    for (int r : {4, 8, 14, 18, 23, 26}) {
        EXPECT_EQ(g.rowPart(r, 0, 3), repeat(654, 4)) << r;
    }
    EXPECT_EQ(g.row(3), (std::vector<int>{637, 638, 638, 639, 0,   637, 639, 0,   0,   0, 669, 654, 654, 655,
                                          0,   0,   669, 670, 654, 639, 0,   637, 639, 0, 0,   0,   669, 654,
                                          654, 655, 0,   0,   669, 670, 654, 639, 0,   0, 0,   669}));
}

TEST(BlockTilemapCells, Tilemap20) {
    const Grid g = tilefacts::grid(20);
    expectBlockCounts(g, {32, 18, 34, 26, 649, 16, 30, 17, 38});
    const std::vector<int> empties = tilefacts::regionSizes(g, isEmpty);
    // An ASSERT, because the next lines read entries 0 and 1.
    ASSERT_EQ(empties.size(), 15u);
    EXPECT_EQ(empties[0], 394);
    // Sizes come largest first, so bounding the second bounds all the smaller ones; the 14 of them
    // share 420 - 394 = 26 cells.
    EXPECT_LE(empties[1], 4);
    // The two used regions add up to 860, the sum of the nine counts, and with the 420 empty cells
    // fill the 1,280-cell grid.
    EXPECT_EQ(tilefacts::regionSizes(g, isUsed), (std::vector<int>{431, 429}));
    for (int c : {0, 1, 2, 3, 4, 5, 36, 37, 38, 39}) {
        EXPECT_EQ(g.column(c), repeat(654, 32)) << c;
    }
    EXPECT_EQ(g.row(0), join({repeat(654, 14), {670}, repeat(654, 3), {670}, repeat(654, 6), {639, 0, 669},
                              repeat(654, 12)}));
    EXPECT_EQ(g.count(0), 420);
    std::vector<int> row31 = g.row(31);
    // The bottom row has a single gap, at column 18; the top row's only gap is at column 26.
    EXPECT_EQ(std::count(row31.begin(), row31.end(), 0), 1);
    EXPECT_EQ(g.at(31, 18), 0);
    EXPECT_EQ(blockfacts::markedRight(g).size() + blockfacts::markedBelow(g).size(), 55u);
    std::set<Cell> lacking;
    // Called for the set it fills through the pointer; its return value is not used.
    blockfacts::besideEmpty(g, &lacking);
    EXPECT_TRUE(lacking.empty());
    EXPECT_TRUE(blockfacts::rule2Departures(g).empty());
    // Exactly these two cells may depart from the rule; the values below pin the first of them and
    // the cell under it.
    EXPECT_EQ(blockfacts::rule3Departures(g), (std::set<Cell>{{24, 7}, {26, 6}}));
    EXPECT_EQ(g.at(24, 7), 670);
    EXPECT_EQ(g.at(25, 7), 655);
}

}  // namespace
