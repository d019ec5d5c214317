// Facts about the grid- and band-laid tilemaps 8, 13, 14, 15, 16 and 17:
// counts, where values stand, equal rows, regions and the departures from
// the block's placement rules.

#include "field/tilemaps/BuiltinTilemapData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "tests/field/BlockFacts.h"

using blockfacts::Cell;
using nsPlacementRules::isBlockValue;
using tilefacts::Grid;
using tilefacts::isPictureBlock;
using tilefacts::join;
using tilefacts::range;
using tilefacts::repeat;

namespace {

// Only the listed values are checked. An entry with count 0 states that the value is absent, while
// a value missing from the map is not looked at.
void expectCounts(const Grid& g, const std::map<int, int>& counts) {
    for (const auto& [value, n] : counts) {
        EXPECT_EQ(g.count(value), n) << value;
    }
}

bool isEmptyCell(int v) { return v == 0; }

TEST(GridTilemapCells, Tilemap8) {
    const Grid g = tilefacts::grid(8);
    // The counts add up to 1792, which is 64 rows of 28 columns, so the list accounts for every
    // cell. The 256 uses of 1 are exactly columns 0 to 3, checked below.
    expectCounts(g, {{1, 256}, {533, 1}, {534, 5}, {535, 24}, {551, 23}, {566, 147}, {568, 37}, {581, 1}, {583, 19},
                     {589, 7}, {591, 0}, {598, 0}, {599, 19}, {621, 1}, {623, 2}, {637, 17}, {638, 7}, {639, 11},
                     {653, 11}, {654, 79}, {655, 10}, {669, 13}, {670, 21}, {671, 24}, {0, 1057}});
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(g.column(c), repeat(1, 64)) << c;
    }
    for (int r = 0; r < 64; ++r) {
        const auto part = g.rowPart(r, 4, 27);
        EXPECT_GE(std::count_if(part.begin(), part.end(), [](int v) { return v != 0; }), 3) << r;
        for (int c = 4; c < 28; ++c) {
            const int v = g.at(r, c);
            if (v != 0 && !isBlockValue(v)) {
                // Used cells that isBlockValue rejects keep to columns 6 to 21; the columns on
                // either side hold only block values or 0.
                EXPECT_TRUE(c >= 6 && c <= 21) << r << ',' << c;
            }
        }
    }
    for (int c = 4; c < 28; ++c) {
        const auto col = g.column(c);
        // Compares each cell of the column with its top cell. 64 matches would mean one value all
        // the way down, as in columns 0 to 3.
        EXPECT_NE(std::count(col.begin(), col.end(), col[0]), 64) << c;
    }
    EXPECT_FALSE(tilefacts::anyTwoRowsEqual(g));
    std::vector<int> column4 = repeat(0, 64);
    column4[26] = 654;
    column4[27] = 653;
    column4[28] = 669;
    column4[50] = 653;
    column4[51] = 669;
    EXPECT_EQ(g.column(4), column4);
    std::set<Cell> lacking;
    // The call returns one number and fills the set passed by pointer with cells, so both results
    // are pinned here: 149 and 56.
    EXPECT_EQ(blockfacts::besideEmpty(g, &lacking), 149);
    EXPECT_EQ(lacking.size(), 56u);
    EXPECT_EQ(g.at(0, 22), 654);
    // Cells are {row, column}. Comparing whole sets makes the test fail when a departure appears
    // and also when a listed one disappears.
    EXPECT_EQ(blockfacts::rule2Departures(g), (std::set<Cell>{{11, 25}, {38, 21}}));
    EXPECT_EQ(blockfacts::rule3Departures(g), (std::set<Cell>{{9, 26}, {10, 26}}));
}

TEST(GridTilemapCells, Tilemap13) {
    const Grid g = tilefacts::grid(13);
    expectCounts(g, {{533, 1}, {534, 7}, {535, 7}, {551, 8}, {566, 85}, {568, 30}, {583, 20}, {589, 17}, {591, 2},
                     {598, 1}, {599, 24}, {621, 1}, {623, 1}, {637, 13}, {638, 17}, {639, 24}, {653, 6}, {654, 242},
                     {655, 13}, {669, 18}, {670, 21}, {671, 14}});
    for (int r = 0; r < 64; ++r) {
        EXPECT_EQ(g.rowPart(r, 0, 15), repeat(0, 16)) << r;
        EXPECT_NE(g.row(r), repeat(0, 44)) << r;
    }
    for (int c = 16; c < 44; ++c) {
        EXPECT_NE(g.column(c), repeat(0, 64)) << c;
    }
    std::vector<int> row36 = repeat(0, 44);
    row36[23] = 566;
    row36[24] = 568;
    EXPECT_EQ(g.row(36), row36);
    EXPECT_EQ(g.row(37), row36);
    Grid without37 = g;
    // Rows 36 and 37 are known to be equal, so row 37 is cut from a copy before asking whether any
    // other two rows match. Cells lie row by row, 44 to a row, which puts row 37 at indices 1628
    // to 1671. The height has to drop to 63 along with them, and g itself stays whole for the
    // checks below.
    without37.cells.erase(without37.cells.begin() + 37 * 44, without37.cells.begin() + 38 * 44);
    without37.height = 63;
    EXPECT_FALSE(tilefacts::anyTwoRowsEqual(without37));
    struct Rect {
        int top, bottom, left, right;
    };
    // Rectangles are inclusive on all four sides: {10, 14, 38, 42} is five rows of five cells,
    // each holding 654.
    for (const Rect& rect : {Rect{0, 9, 16, 21}, Rect{10, 14, 38, 42}, Rect{25, 26, 16, 21}, Rect{44, 51, 42, 43},
                             Rect{53, 56, 37, 40}}) {
        for (int r = rect.top; r <= rect.bottom; ++r) {
            EXPECT_EQ(g.rowPart(r, rect.left, rect.right), repeat(654, rect.right - rect.left + 1)) << r;
        }
    }
    // The only places where a value that isBlockValue rejects may stand outside columns 22 to 37,
    // keyed by {row, column}.
    const std::map<Cell, int> outliers = {{{0, 41}, 589}, {{43, 42}, 589}, {{1, 43}, 623}, {{43, 43}, 591}, {{52, 43}, 621}};
    for (int r = 0; r < 64; ++r) {
        for (int c = 16; c < 44; ++c) {
            const int v = g.at(r, c);
            if (v != 0 && !isBlockValue(v) && (c < 22 || c > 37)) {
                const auto it = outliers.find({r, c});
                // ASSERT rather than EXPECT, because the next line dereferences the iterator and
                // must not be reached when the cell is not listed.
                ASSERT_NE(it, outliers.end()) << r << ',' << c;
                EXPECT_EQ(it->second, v);
            }
        }
    }
    std::set<Cell> lacking;
    EXPECT_EQ(blockfacts::besideEmpty(g, &lacking), 196);
    EXPECT_EQ(lacking.size(), 96u);
    EXPECT_EQ(blockfacts::rule2Departures(g), (std::set<Cell>{{10, 16}}));
    EXPECT_EQ(blockfacts::rule3Departures(g), (std::set<Cell>{{1, 42}}));
}

TEST(GridTilemapCells, Tilemap14And15) {
    const Grid g = tilefacts::grid(14);
    const Grid t15 = tilefacts::grid(15);
    expectCounts(g, {{637, 168}, {638, 130}, {639, 164}, {653, 98}, {654, 1609}, {655, 94}, {669, 176}, {670, 108},
                     {671, 183}});
    expectCounts(t15, {{637, 25}, {638, 18}, {639, 18}, {653, 11}, {654, 196}, {655, 8}, {669, 20}, {670, 25},
                       {671, 26}});
    for (int r = 0; r < 48; ++r) {
        const auto row = g.row(r);
        // Each row holds at least one empty and at least one used cell; the loop below asks the
        // same of each column.
        EXPECT_TRUE(std::count(row.begin(), row.end(), 0) > 0 && std::count(row.begin(), row.end(), 0) < 72) << r;
    }
    for (int c = 0; c < 72; ++c) {
        const auto col = g.column(c);
        EXPECT_TRUE(std::count(col.begin(), col.end(), 0) > 0 && std::count(col.begin(), col.end(), 0) < 48) << c;
    }
    EXPECT_FALSE(tilefacts::anyTwoRowsEqual(g));
    EXPECT_FALSE(tilefacts::anyTwoColumnsEqual(g));
    EXPECT_FALSE(tilefacts::anyTwoRowsEqual(t15));
    EXPECT_FALSE(tilefacts::anyTwoColumnsEqual(t15));
    for (int r = 0; r < 16; ++r) {
        // The same 16 by 16 cells stand in both tilemaps, two columns further right in tilemap 15.
        // Departures inside this window therefore appear in both lists below: {14, 14} here is
        // {14, 16} there, and the rule 3 cells {4, 18} and {6, 18} are {4, 20} and {6, 20}.
        EXPECT_EQ(g.rowPart(r, 4, 19), t15.rowPart(r, 6, 21)) << r;
    }
    const std::vector<int> regions14 = tilefacts::regionSizes(g, isEmptyCell);
    EXPECT_EQ(regions14.size(), 101u);
    EXPECT_EQ(regions14[0], 123);
    // The region sizes add up to 101 empty cells. With the 347 used cells counted above they make
    // 448, the 16 rows of 28 columns of tilemap 15.
    EXPECT_EQ(tilefacts::regionSizes(t15, isEmptyCell), (std::vector<int>{40, 21, 17, 7, 3, 3, 3, 2, 1, 1, 1, 1, 1}));

    std::set<Cell> lacking14;
    blockfacts::besideEmpty(g, &lacking14);
    EXPECT_EQ(lacking14, (std::set<Cell>{{11, 32}, {14, 14}, {15, 54}, {16, 62}, {33, 41}, {42, 3}}));
    EXPECT_TRUE(blockfacts::rule2Departures(g).empty());
    EXPECT_EQ(blockfacts::rule3Departures(g),
              (std::set<Cell>{{2, 37}, {3, 22}, {3, 37}, {4, 18}, {6, 18}, {6, 20}, {10, 49}, {14, 62}, {18, 71},
                              {23, 68}, {28, 28}, {30, 48}, {32, 71}, {36, 26}, {40, 36}, {41, 40}, {44, 3}}));
    std::set<Cell> lacking15;
    blockfacts::besideEmpty(t15, &lacking15);
    EXPECT_EQ(lacking15, (std::set<Cell>{{4, 0}, {14, 16}}));
    EXPECT_TRUE(blockfacts::rule2Departures(t15).empty());
    EXPECT_EQ(blockfacts::rule3Departures(t15), (std::set<Cell>{{4, 20}, {6, 20}, {11, 5}}));

    // No single used cell stands between two empty cells in a row or column.
    for (const Grid* t : {&g, &t15}) {
        for (int r = 0; r < t->height; ++r) {
            for (int c = 0; c < t->width; ++c) {
                if (t->at(r, c) == 0) {
                    continue;
                }
                // A cell on the border has a neighbour on one side only and does not count as
                // pinched. The bounds tests come first so that at() is not asked for a column
                // outside the grid.
                const bool rowPinched = c > 0 && c + 1 < t->width && t->at(r, c - 1) == 0 && t->at(r, c + 1) == 0;
                const bool colPinched = r > 0 && r + 1 < t->height && t->at(r - 1, c) == 0 && t->at(r + 1, c) == 0;
                EXPECT_FALSE(rowPinched || colPinched) << r << ',' << c;
            }
        }
    }
    EXPECT_EQ(t15.row(0), join({{671, 669}, repeat(654, 26)}));
    for (int c : {5, 6, 7, 8, 22, 23}) {
        const auto col = t15.column(c);
        EXPECT_EQ(std::count(col.begin(), col.end(), 0), 0) << c;
    }
    EXPECT_EQ(g.at(0, 71), 0);
    EXPECT_EQ(g.at(1, 71), 0);
    EXPECT_EQ(g.at(0, 70), 671);
    EXPECT_EQ(g.at(47, 71), 654);
    EXPECT_EQ(g.rowPart(47, 10, 12), repeat(0, 3));
    EXPECT_EQ(g.at(0, 0), 670);
    EXPECT_EQ(g.at(1, 0), 639);
}

TEST(GridTilemapCells, Tilemap16) {
    const Grid g = tilefacts::grid(16);
    expectCounts(g, {{513, 1097}, {679, 99}, {697, 96}, {663, 90}, {0, 0}});
    // The four leftmost columns repeat every four rows, and the right edge is their mirror image.
    // Row 20 is listed separately because its two sides are not mirror images: both step through
    // 711, 712, 713 from left to right.
    const std::vector<std::vector<int>> edge = {
        {663, 665, 663, 663}, {697, 681, 697, 697}, {679, 665, 679, 679}, {695, 697, 695, 695}};
    for (int r = 0; r < 48; ++r) {
        std::vector<int> left = g.rowPart(r, 0, 3);
        std::vector<int> right = g.rowPart(r, 52, 55);
        if (r == 19 || r == 21) {
            EXPECT_EQ(join({left, right}), repeat(513, 8)) << r;
        } else if (r == 20) {
            EXPECT_EQ(left, (std::vector<int>{711, 712, 713, 711}));
            EXPECT_EQ(right, (std::vector<int>{713, 711, 712, 713}));
        } else {
            // The row number alone picks the pattern, so rows 19 to 21 interrupt it without
            // restarting it: row 22 uses entry 2.
            EXPECT_EQ(left, edge[static_cast<std::size_t>(r % 4)]) << r;
            std::reverse(right.begin(), right.end());
            EXPECT_EQ(right, edge[static_cast<std::size_t>(r % 4)]) << r;
        }
    }
    // Rows 0 to 18 come again as rows 19 to 37 in columns 4 to 51. The set records the cells of
    // the second copy that differ, using that copy's row numbers.
    std::set<Cell> repeatBreaks;
    for (int r = 0; r < 19; ++r) {
        for (int c = 4; c < 52; ++c) {
            if (g.at(r + 19, c) != g.at(r, c)) {
                repeatBreaks.insert({r + 19, c});
            }
        }
    }
    EXPECT_EQ(repeatBreaks, (std::set<Cell>{{20, 51}, {31, 12}, {32, 12}, {33, 12}, {34, 12}, {31, 43}, {32, 43},
                                            {33, 43}, {34, 43}, {37, 14}}));
    EXPECT_EQ(g.at(20, 51), 712);
    EXPECT_EQ(g.column(12)[31], 663);
    EXPECT_EQ(g.column(43)[34], 697);
    struct Block {
        int top, left, columns, rows, first;
    };
    // Columns come before rows in this table, while isPictureBlock takes rows first, so the calls
    // below swap them. {7, 21, 4, 6, 593} covers rows 7 to 12 and columns 21 to 24, and its repeat
    // starts at row 26.
    const Block blocks[] = {{5, 10, 2, 2, 575},  {5, 12, 2, 2, 575},  {6, 8, 2, 3, 607},  {7, 25, 2, 2, 575},
                            {7, 29, 2, 2, 575},  {7, 21, 4, 6, 593},  {7, 34, 4, 6, 593}, {9, 4, 3, 3, 706},
                            {12, 26, 4, 4, 597}, {13, 17, 4, 6, 593}, {15, 32, 2, 2, 575}, {15, 34, 2, 2, 575},
                            {16, 24, 2, 3, 607}};
    for (const Block& b : blocks) {
        EXPECT_TRUE(isPictureBlock(g, b.top, b.left, b.rows, b.columns, b.first)) << b.top << ',' << b.left;
        EXPECT_TRUE(isPictureBlock(g, b.top + 19, b.left, b.rows, b.columns, b.first)) << b.top << ',' << b.left;
    }
    std::set<int> bandA;
    for (int r = 0; r < 19; ++r) {
        const auto part = g.rowPart(r, 4, 51);
        bandA.insert(part.begin(), part.end());
    }
    EXPECT_EQ(bandA.size(), 133u);
    EXPECT_EQ(g.count(768), 2);
    EXPECT_EQ(g.at(6, 49), 768);
    EXPECT_EQ(g.at(25, 49), 768);
    std::vector<int> row0 = repeat(513, 48);
    for (const auto& [c, v] : std::map<int, int>{{23, 761}, {24, 694}, {26, 744}, {30, 745}, {31, 694}, {33, 744},
                                                 {44, 710}, {49, 710}}) {
        // Keys are columns of the whole grid, but row0 begins at column 4, so column 23 lands at
        // index 19.
        row0[static_cast<std::size_t>(c - 4)] = v;
    }
    EXPECT_EQ(g.rowPart(0, 4, 51), row0);
    std::set<int> bandB;
    for (int r = 38; r < 48; ++r) {
        const auto row = g.row(r);
        bandB.insert(row.begin(), row.end());
    }
    // Here whole rows are counted, side columns included, whereas bandA takes only columns 4 to
    // 51.
    EXPECT_EQ(bandB.size(), 36u);
}

TEST(GridTilemapCells, Tilemap17) {
    const Grid g = tilefacts::grid(17);
    expectCounts(g, {{513, 874}, {712, 100}, {711, 80}, {713, 65}});
    for (int r = 0; r < 48; ++r) {
        for (int c = 4; c < 52; ++c) {
            EXPECT_NE(g.at(r, c), 0) << r << ',' << c;
        }
    }
    EXPECT_EQ(g.rowPart(23, 4, 51), repeat(513, 48));
    EXPECT_EQ(g.rowPart(47, 4, 51), repeat(513, 48));
    std::set<Cell> repeatBreaks;
    // The pattern repeats every 24 rows. Rows 23 and 47 close the two bands and are already pinned
    // to 513 above, so the comparison stops at row 22.
    for (int r = 0; r < 23; ++r) {
        for (int c = 4; c < 52; ++c) {
            if (g.at(r + 24, c) != g.at(r, c)) {
                repeatBreaks.insert({r + 24, c});
            }
        }
    }
    EXPECT_EQ(repeatBreaks, (std::set<Cell>{{24, 51}, {33, 4}, {33, 5}, {44, 4}, {45, 4}}));
    EXPECT_EQ(g.row(3), g.row(27));
    EXPECT_EQ(g.row(4), g.row(28));
    Grid trimmed = g;
    // Cuts rows 27 and 28, the known copies of rows 3 and 4, from a copy of the grid and lowers
    // its height by two to match. Other rows 24 apart can agree throughout columns 4 to 51, so it
    // is the side columns that keep them different.
    trimmed.cells.erase(trimmed.cells.begin() + 27 * 56, trimmed.cells.begin() + 29 * 56);
    trimmed.height = 46;
    EXPECT_FALSE(tilefacts::anyTwoRowsEqual(trimmed));
    const std::vector<std::vector<int>> motif = {
        {690, 691, 721, 721}, {706, 707, 708, 679}, {722, 723, 724, 695}, {738, 739, 705, 705}};
    for (int r = 9; r <= 17; ++r) {
        // The motif is out of step with the row number by two: row 9 shows entry 3, row 10 entry 0
        // and row 11 entry 1.
        EXPECT_EQ(g.rowPart(r, 0, 3), motif[static_cast<std::size_t>((r + 2) % 4)]) << r;
        EXPECT_EQ(g.rowPart(r, 52, 55), motif[static_cast<std::size_t>((r + 2) % 4)]) << r;
    }
    // Starts at row 11 because row 10 differs from the motif in columns 6 and 7, where it holds
    // 692 and 693 instead of 721 twice.
    for (int r = 11; r <= 14; ++r) {
        EXPECT_EQ(g.rowPart(r, 4, 7), motif[static_cast<std::size_t>((r + 2) % 4)]) << r;
    }
    EXPECT_EQ(g.rowPart(10, 4, 7), (std::vector<int>{690, 691, 692, 693}));
    std::vector<int> row19 = repeat(513, 56);
    for (const auto& [c, v] : std::map<int, int>{{8, 710}, {23, 761}, {24, 694}, {26, 744}, {27, 711}, {28, 712},
                                                 {29, 713}, {30, 745}, {31, 694}, {33, 760}, {42, 724}, {44, 710},
                                                 {49, 710}}) {
        // This row is built at its full width of 56, so the column is the index, with no offset as
        // in the Tilemap16 test.
        row19[static_cast<std::size_t>(c)] = v;
    }
    EXPECT_EQ(g.row(19), row19);
    for (int c = 0; c < 56; ++c) {
        const bool gap = c == 13 || (c >= 24 && c <= 26) || (c >= 30 && c <= 32);
        const int v = g.at(20, c);
        // Holds in both directions: the seven gap columns must not hold 711 to 713, and all the
        // others must.
        EXPECT_EQ(v >= 711 && v <= 713, !gap) << c;
    }
    for (int c = 0; c < 24; ++c) {
        if (c != 10 && c != 11) {
            const int v = g.at(21, c);
            EXPECT_TRUE(v >= 727 && v <= 729) << c;
        }
    }
    for (int r : {0, 1, 2, 17, 18, 19, 20, 21, 22}) {
        EXPECT_EQ(g.rowPart(r, 27, 29), (std::vector<int>{711, 712, 713})) << r;
    }
    struct Block {
        int top, left, columns, rows, first;
    };
    const Block blocks[] = {{0, 4, 4, 4, 690}, {0, 15, 3, 4, 690}, {0, 19, 3, 4, 690}, {5, 39, 4, 6, 593},
                            {7, 49, 3, 3, 689}};
    for (const Block& b : blocks) {
        EXPECT_TRUE(isPictureBlock(g, b.top, b.left, b.rows, b.columns, b.first)) << b.top << ',' << b.left;
    }
    const std::vector<int> column18 = g.column(18);
    // Only the top 14 cells of the column are listed. In rows 0 to 3 they run between the two
    // blocks at columns 15 to 17 and 19 to 21.
    EXPECT_EQ(std::vector<int>(column18.begin(), column18.begin() + 14),
              (std::vector<int>{744, 760, 760, 760, 744, 760, 744, 760, 744, 760, 744, 760, 744, 760}));
    EXPECT_EQ(g.rowPart(47, 0, 51), repeat(513, 52));
    EXPECT_EQ(g.rowPart(47, 52, 55), repeat(0, 4));
    EXPECT_EQ(g.rowPart(23, 0, 3), repeat(0, 4));
}

TEST(GridTilemapCells, Tilemaps16And17Differ) {
    const Grid a = tilefacts::grid(16);
    const Grid b = tilefacts::grid(17);
    int differ = 0;
    int same513 = 0;
    int sameOther = 0;
    int sameOtherInRows19And20 = 0;
    for (int r = 0; r < 48; ++r) {
        for (int c = 0; c < 56; ++c) {
            if (a.at(r, c) != b.at(r, c)) {
                ++differ;
            } else if (a.at(r, c) == 513) {
                // 513 is counted apart because it fills much of both tilemaps, and matches on it
                // would hide how few other cells agree.
                ++same513;
            } else {
                ++sameOther;
                sameOtherInRows19And20 += (r == 19 || r == 20) ? 1 : 0;
            }
        }
    }
    // The three totals add up to 2688, which is 48 rows of 56 columns, so every cell falls into
    // exactly one group. Of the 53 matches on other values, 41 lie in rows 19 and 20 and 12
    // elsewhere.
    EXPECT_EQ(differ, 2212);
    EXPECT_EQ(same513, 423);
    EXPECT_EQ(sameOther, 53);
    EXPECT_EQ(sameOtherInRows19And20, 41);
}

}  // namespace
