// Facts about the cells of the built-in tilemaps 1 to 5, 9, 10, 18 and 22 to
// 25: counts, symmetries, rows in full and the relations between rings.

#include "field/tilemaps/BuiltinTilemapData.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/field/TilemapFacts.h"

using tilefacts::Grid;
using tilefacts::join;
using tilefacts::range;
using tilefacts::repeat;

namespace {

// True when rows top..bottom, columns left..right hold a picture block.
bool spansPictureBlock(const Grid& g, int top, int left, int bottom, int right, int first) {
    // Corners are inclusive, so each extent is last minus first plus one, and isPictureBlock takes
    // the row count before the column count: (3, 22) to (5, 27) becomes 3 rows by 6 columns.
    // Inside a block values grow by 1 per column and 16 per row, so a block starting at 769 holds
    // 769 + 15 * 16 = 1009 at the start of its row 15.
    return tilefacts::isPictureBlock(g, top, left, bottom - top + 1, right - left + 1, first);
}

// Corners are inclusive and 0 is the empty cell. Corners in the wrong order run no iteration and
// give true, so callers must keep top <= bottom and left <= right.
bool allEmpty(const Grid& g, int top, int left, int bottom, int right) {
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            if (g.at(r, c) != 0) {
                return false;
            }
        }
    }
    return true;
}

// Mirror partners of the ring pieces shared by tilemaps 2, 18 and 22.
int partner(int v) {
    // Built once, on the first call. Each pair is entered in both directions, so
    // partner(partner(v)) == v: 577 gives 595 and 595 gives 577. The mirror loops need this
    // because they visit both cells of a pair.
    static const std::map<int, int> pairs = [] {
        std::map<int, int> m;
        const int list[][2] = {{577, 595}, {578, 594}, {579, 593}, {609, 611}, {625, 627}, {641, 643},
                               {657, 659}, {612, 614}, {628, 630}, {644, 646}, {660, 662}};
        for (const auto& p : list) {
            m[p[0]] = p[1];
            m[p[1]] = p[0];
        }
        return m;
    }();
    const auto it = pairs.find(v);
    // A value outside the table is its own partner. This covers 0 and 610 as well as pieces such
    // as 613 and 661, which must therefore face the same value across the mirror axis.
    return it != pairs.end() ? it->second : v;
}

TEST(BuiltinTilemapData, Tilemap1HoldsTwoBlocksOfPageFourInRowsThreeToFive) {
    const Grid g = tilefacts::grid(1);
    // 1035 is 1025 + 10, so the two blocks show columns 0 to 5 and 10 to 15 of a page 16 values
    // wide and leave out its middle four. The three allEmpty calls then cover all other cells of
    // rows 0 to 14.
    EXPECT_TRUE(spansPictureBlock(g, 3, 0, 5, 5, 1025));
    EXPECT_TRUE(spansPictureBlock(g, 3, 22, 5, 27, 1035));
    EXPECT_TRUE(allEmpty(g, 0, 0, 2, 27));
    EXPECT_TRUE(allEmpty(g, 6, 0, 14, 27));
    EXPECT_TRUE(allEmpty(g, 0, 6, 14, 21));
    EXPECT_EQ(g.at(3, 5), 1030);
    EXPECT_EQ(g.at(3, 6), 0);
}

TEST(BuiltinTilemapData, Tilemap24HoldsPageOneWholeBetweenEdgesOfPageThree) {
    const Grid g = tilefacts::grid(24);
    // 16 rows of 28 columns make 448 cells, so 448 distinct values mean that no value is used
    // twice.
    EXPECT_EQ(std::set<int>(g.cells.begin(), g.cells.end()).size(), 448u);
    EXPECT_TRUE(spansPictureBlock(g, 0, 0, 15, 5, 769));
    EXPECT_TRUE(spansPictureBlock(g, 0, 6, 15, 21, 257));
    EXPECT_TRUE(spansPictureBlock(g, 0, 22, 15, 27, 779));
    EXPECT_EQ(g.row(0), join({range(769, 774), range(257, 272), range(779, 784)}));
    EXPECT_EQ(g.row(15), join({range(1009, 1014), range(497, 512), range(1019, 1024)}));
    for (int v : g.cells) {
        if (v > 768) {
            // Column of the value within its 16-wide page, counted from 0. The left edge ends at
            // 774, column 5, and the right edge starts at 779, column 10, so columns 6 to 9 must
            // not occur.
            const int chipColumn = (v - 769) % 16;
            EXPECT_TRUE(chipColumn < 6 || chipColumn > 9) << v;
        }
    }
    EXPECT_EQ(kTilemap24Cells.size(), 448u);
}

TEST(BuiltinTilemapData, Tilemap23RowsAndCounts) {
    const Grid g = tilefacts::grid(23);
    const std::vector<int> tail = join({repeat(1, 8), repeat(0, 8)});
    EXPECT_EQ(g.row(11), join({{493, 353, 353, 353, 353, 353, 353, 356, 357, 358, 359, 360, 361, 362, 363, 364, 365, 366,
                                367, 482, 483, 484, 485, 486, 487, 486, 487, 488},
                               tail}));
    EXPECT_EQ(g.row(12), join({repeat(353, 11), range(376, 382), {367, 482, 383, 384, 383}, repeat(384, 5), tail}));
    EXPECT_TRUE(allEmpty(g, 0, 0, 1, 43));
    EXPECT_TRUE(allEmpty(g, 0, 36, 15, 43));
    for (int r = 2; r < 16; ++r) {
        EXPECT_EQ(g.rowPart(r, 28, 35), repeat(1, 8)) << r;
    }
    // 14 rows of 8 columns give 112, so the value 1 stands nowhere outside the strip checked in
    // the loop above.
    EXPECT_EQ(g.count(1), 112);
    EXPECT_EQ(g.count(269), 87);
    EXPECT_EQ(g.count(353), 62);
    EXPECT_EQ(g.count(384), 21);
    EXPECT_EQ(g.count(321), 10);
    // Tallies the values above 256, which leaves out 0 and 1. The four frequent values have exact
    // counts above; the rest are only bounded, at 5 uses each.
    std::map<int, int> pageOne;
    for (int v : g.cells) {
        if (v > 256) {
            ++pageOne[v];
        }
    }
    for (const auto& [value, n] : pageOne) {
        if (value != 269 && value != 353 && value != 384 && value != 321) {
            EXPECT_LE(n, 5) << value;
        }
    }
    EXPECT_EQ(g.at(11, 19), 482);
    EXPECT_EQ(g.at(12, 19), 482);
    EXPECT_EQ(g.at(11, 18), 367);
    EXPECT_EQ(g.at(12, 18), 367);
}

TEST(BuiltinTilemapData, Tilemap10IsFramedByRunsOfOneValue) {
    const Grid g = tilefacts::grid(10);
    // The loop below demands 513 in the 266 cells outside rows 1 to 13, columns 7 to 20. The total
    // of 276 therefore leaves exactly ten more inside that window.
    EXPECT_EQ(g.count(513), 276);
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 28; ++c) {
            if (r < 1 || r > 13 || c < 7 || c > 20) {
                EXPECT_EQ(g.at(r, c), 513) << r << ',' << c;
            }
        }
    }
    // Three nested pairs of upright runs follow. Each pair moves one column inwards and loses one
    // row at both ends, and its columns always add up to 27, as in 7 and 20 or 8 and 19.
    for (int r = 2; r <= 11; ++r) {
        EXPECT_EQ(g.at(r, 7), 518);
        EXPECT_EQ(g.at(r, 20), 537);
    }
    for (int r = 3; r <= 10; ++r) {
        EXPECT_EQ(g.at(r, 8), 534);
        EXPECT_EQ(g.at(r, 19), 521);
    }
    for (int r = 4; r <= 9; ++r) {
        EXPECT_EQ(g.at(r, 9), 518);
        EXPECT_EQ(g.at(r, 18), 537);
    }
    EXPECT_EQ(g.rowPart(1, 8, 19), repeat(516, 12));
    EXPECT_EQ(g.rowPart(2, 9, 18), repeat(515, 10));
    EXPECT_EQ(g.rowPart(11, 9, 18), repeat(532, 10));
    EXPECT_EQ(g.rowPart(12, 8, 11), repeat(531, 4));
    EXPECT_EQ(g.rowPart(12, 16, 19), repeat(531, 4));
}

TEST(BuiltinTilemapData, Tilemap2IsAMirroredRing) {
    const Grid g = tilefacts::grid(2);
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 32; ++c) {
            // Columns c and 31 - c face each other. In row 11, for example, column 10 holds 660
            // and column 21 holds 662, its partner.
            EXPECT_EQ(g.at(r, 31 - c), partner(g.at(r, c))) << r << ',' << c;
        }
    }
    EXPECT_TRUE(allEmpty(g, 14, 0, 15, 31));
    EXPECT_EQ(g.count(610), 270);
    const std::vector<int> middle = join({repeat(610, 9), {577, 578, 579}, repeat(0, 8), {593, 594, 595}, repeat(610, 9)});
    for (int r = 5; r <= 8; ++r) {
        EXPECT_EQ(g.row(r), middle) << r;
    }
    EXPECT_EQ(g.row(11), join({repeat(610, 9), {661, 660, 644, 628, 612}, repeat(613, 4), {614, 630, 646, 662, 661},
                               repeat(610, 9)}));
    // The hole: row 3 columns 13-18, rows 4-9 columns 12-19, row 10 columns 13-18.
    EXPECT_TRUE(allEmpty(g, 3, 13, 3, 18));
    EXPECT_TRUE(allEmpty(g, 4, 12, 9, 19));
    EXPECT_TRUE(allEmpty(g, 10, 13, 10, 18));
}

TEST(BuiltinTilemapData, Tilemap3RepeatsOneTwoByTwoBlockPerQuarter) {
    const Grid g = tilefacts::grid(3);
    EXPECT_EQ(g.row(0), join({{735, 736, 735, 736, 735, 736, 735, 736, 735, 736, 735, 736, 735, 736},
                              {602, 603, 602, 603, 602, 603, 602, 603, 602, 603, 602, 603, 602, 603}}));
    // Rows 8 and 9 are skipped because they open the lower half, whose blocks hold other values
    // than the rows two above them.
    for (int r = 2; r < 16; ++r) {
        if (r != 8 && r != 9) {
            EXPECT_EQ(g.row(r), g.row(r - 2)) << r;
        }
    }
    std::map<int, int> counts;
    for (int v : g.cells) {
        ++counts[v];
    }
    for (const auto& [value, n] : counts) {
        // A quarter is 8 by 14 cells, or 28 blocks of two by two. With a separate set of four
        // values per quarter, each value occurs 28 times, and 16 values fill all 448 cells.
        EXPECT_EQ(n, 28) << value;
    }
    EXPECT_EQ(g.at(7, 13), 752);
    EXPECT_EQ(g.at(7, 14), 618);
    EXPECT_EQ(g.at(8, 13), 722);
    EXPECT_EQ(g.at(8, 14), 723);
    EXPECT_EQ(g.at(15, 27), 740);
}

TEST(BuiltinTilemapData, Tilemap18RingsRepeatEachOtherAndTilemap2) {
    const Grid g = tilefacts::grid(18);
    const Grid t2 = tilefacts::grid(2);
    EXPECT_EQ(g.count(610), 966);
    EXPECT_EQ(g.count(661), 1);
    EXPECT_EQ(g.at(11, 18), 661);
    for (int r = 0; r < 32; ++r) {
        for (int c = 0; c < 40; ++c) {
            const bool outside = r < 2 || r > 23 || c < 6 || c > 31 || (r >= 16 && (c <= 11 || c >= 24));
            if (outside) {
                EXPECT_EQ(g.at(r, c), 610) << r << ',' << c;
            }
        }
    }
    EXPECT_EQ(g.row(17), g.row(18));
    std::vector<int> row2 = repeat(610, 40);
    row2[15] = 609;
    row2[21] = 611;
    EXPECT_EQ(g.row(2), row2);
    // The two 7 x 7 rings differ only where the left copy holds 660 and 609.
    int differences = 0;
    for (int r = 9; r <= 15; ++r) {
        for (int k = 0; k < 7; ++k) {
            // The right ring stands 19 columns further right: columns 6 to 12 are compared with
            // columns 25 to 31.
            differences += g.at(r, 6 + k) != g.at(r, 25 + k) ? 1 : 0;
        }
    }
    EXPECT_EQ(differences, 2);
    EXPECT_EQ(g.at(9, 12), 660);
    EXPECT_EQ(g.at(15, 12), 609);
    EXPECT_EQ(g.at(9, 31), 610);
    EXPECT_EQ(g.at(15, 31), 610);
    // The lower ring is tilemap 2's ring without its rows 5-6 and columns 14-15.
    const int t2Rows[] = {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13};
    // Both lists keep 12 entries, so index i leads to row 12 + i here and to t2Rows[i] there.
    // Index 5, for instance, pairs row 17 with tilemap 2's row 7, because 5 and 6 are left out.
    const int t2Cols[] = {9, 10, 11, 12, 13, 16, 17, 18, 19, 20, 21, 22};
    std::set<std::pair<int, int>> differing;
    for (int i = 0; i < 12; ++i) {
        for (int j = 0; j < 12; ++j) {
            if (g.at(12 + i, 12 + j) != t2.at(t2Rows[i], t2Cols[j])) {
                differing.insert({t2Rows[i], t2Cols[j]});
            }
        }
    }
    // Positions are given in tilemap 2's coordinates. The first six form mirror pairs whose
    // columns add up to 31. The last three are where the left 7 x 7 ring overlaps column 12 of the
    // lower ring: its own 595, 646 and 662 stand there in rows 12 to 14.
    const std::set<std::pair<int, int>> expected = {{11, 9}, {11, 22}, {12, 10}, {12, 21}, {13, 11},
                                                    {13, 20}, {0, 9},   {1, 9},   {2, 9}};
    EXPECT_EQ(differing, expected);
    EXPECT_EQ(g.column(12)[12], 595);
    EXPECT_EQ(g.column(12)[13], 646);
    EXPECT_EQ(g.column(12)[14], 662);
    EXPECT_EQ(g.row(12), join({repeat(610, 6), {577, 578, 579, 0, 593, 594, 595, 610, 610, 609, 625, 626, 626, 627, 611},
                               repeat(610, 4), {577, 578, 579, 0, 593, 594, 595}, repeat(610, 8)}));
}

TEST(BuiltinTilemapData, Tilemap22IsAMirroredRingShiftedInRowZero) {
    const Grid g = tilefacts::grid(22);
    // Row 0 stays out of this loop because its run covers columns 10 to 25, one column to the
    // right of the run in row 15. Below it the axis lies between columns 16 and 17, so partners
    // add up to 33, and columns 0 and 1 have no partner and must be empty.
    for (int r = 1; r < 16; ++r) {
        EXPECT_EQ(g.at(r, 0), 0);
        EXPECT_EQ(g.at(r, 1), 0);
        for (int c = 2; c < 32; ++c) {
            EXPECT_EQ(g.at(r, 33 - c), partner(g.at(r, c))) << r << ',' << c;
        }
    }
    std::vector<int> row0 = join({repeat(0, 10), repeat(610, 16), repeat(0, 6)});
    row0[14] = 609;
    EXPECT_EQ(g.row(0), row0);
    EXPECT_EQ(g.rowPart(15, 9, 24), repeat(610, 16));
    const std::vector<int> middle = join({repeat(0, 9), {610, 578, 579}, repeat(0, 10), {593, 594, 610}, repeat(0, 7)});
    for (int r = 6; r <= 9; ++r) {
        EXPECT_EQ(g.row(r), middle) << r;
    }
    EXPECT_EQ(g.count(610), 83);
    for (int absent : {577, 595, 625, 626, 627, 644, 645, 646, 661}) {
        EXPECT_EQ(g.count(absent), 0) << absent;
    }
}

TEST(BuiltinTilemapData, Tilemap25HoldsPageTwoInOrderWithSixChangedCells) {
    const Grid g = tilefacts::grid(25);
    // The other 147 cells are 18 in row 0, 112 in rows 1 to 7, 15 in row 8 and 2 in row 9, and
    // each of their values occurs once.
    EXPECT_EQ(g.count(513), 301);
    std::map<int, int> counts;
    for (int v : g.cells) {
        ++counts[v];
    }
    for (const auto& [value, n] : counts) {
        if (value != 513) {
            EXPECT_EQ(n, 1) << value;
        }
    }
    EXPECT_EQ(g.row(0), join({repeat(513, 5), {673, 641}, range(514, 528), {675}, repeat(513, 5)}));
    // In page order 641 would open this row at column 6. It stands at row 0, column 6 instead, and
    // 513 stands here.
    EXPECT_EQ(g.row(8), join({repeat(513, 7), range(642, 656), repeat(513, 6)}));
    std::vector<int> row9 = repeat(513, 28);
    row9[13] = 664;
    row9[14] = 665;
    EXPECT_EQ(g.row(9), row9);
    for (int r = 10; r < 16; ++r) {
        EXPECT_EQ(g.row(r), repeat(513, 28)) << r;
    }
    EXPECT_TRUE(spansPictureBlock(g, 1, 6, 7, 21, 529));
}

TEST(BuiltinTilemapData, Tilemap4FirstUsedColumnsAndGaps) {
    const Grid g = tilefacts::grid(4);
    EXPECT_TRUE(allEmpty(g, 16, 0, 63, 71));
    EXPECT_TRUE(allEmpty(g, 0, 0, 63, 5));
    const int firstUsed[16] = {13, 13, 13, 12, 11, 10, 9, 6, 6, 25, 7, 6, 6, 6, 6, 6};
    // Gaps after the first used column, by row: {first, last} runs.
    const std::map<int, std::vector<std::pair<int, int>>> gaps = {
        {7, {{31, 40}, {59, 62}}}, {8, {{25, 30}, {41, 50}, {59, 63}}}, {9, {{51, 63}}}, {10, {{59, 63}}}, {11, {{60, 63}}}};
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 72; ++c) {
            bool empty = c < firstUsed[r];
            const auto it = gaps.find(r);
            if (it != gaps.end()) {
                for (const auto& [a, b] : it->second) {
                    empty = empty || (c >= a && c <= b);
                }
            }
            // Compared as an equality, so a used cell inside a gap fails just as an empty cell
            // outside one does. Row 8 must be empty at columns 0 to 5, 25 to 30, 41 to 50 and 59
            // to 63 and used everywhere else.
            EXPECT_EQ(g.at(r, c) == 0, empty) << r << ',' << c;
        }
    }
    // These counts add up to 940, the number of cells that firstUsed and gaps leave used, so no
    // other value occurs in the tilemap.
    const std::map<int, int> counts = {{657, 195}, {658, 146}, {659, 147}, {673, 174}, {674, 141}, {675, 136}, {519, 1}};
    for (const auto& [value, n] : counts) {
        EXPECT_EQ(g.count(value), n) << value;
    }
    EXPECT_EQ(g.at(7, 63), 519);
}

TEST(BuiltinTilemapData, Tilemap5RepeatsOneMotifInRowsZeroTo35) {
    const Grid g = tilefacts::grid(5);
    std::vector<int> row0;
    for (int k = 0; k < 8; ++k) {
        const std::vector<int> motif = range(673, 680);
        row0.insert(row0.end(), motif.begin(), motif.end());
    }
    EXPECT_EQ(g.row(0), row0);
    for (int r = 3; r < 36; ++r) {
        EXPECT_EQ(g.row(r), g.row(r - 3)) << r;
    }
    EXPECT_TRUE(spansPictureBlock(g, 0, 0, 2, 7, 673));
    EXPECT_TRUE(allEmpty(g, 36, 0, 63, 63));
    EXPECT_EQ(g.at(35, 63), 712);
    for (int v = 673; v <= 712; ++v) {
        const int n = g.count(v);
        // The motif is 3 rows by 8 columns and fits 12 times down and 8 times across, giving 96
        // uses. Its rows start at 673, 689 and 705, so values between them, such as 681 to 688,
        // are not used at all.
        EXPECT_TRUE(n == 0 || n == 96) << v;
    }
}

TEST(BuiltinTilemapData, Tilemap9StaircaseOf663) {
    const Grid g = tilefacts::grid(9);
    struct Run {
        int first, last, column;
    };
    // Each run gives its first and last row, inclusive, and the column where 663 begins; from
    // there it fills the row up to column 39.
    const Run runs[] = {{0, 5, 25},   {6, 15, 26},  {16, 17, 27}, {18, 21, 28}, {22, 24, 27},
                        {25, 26, 28}, {27, 31, 27}, {32, 42, 28}, {43, 43, 29}};
    for (const Run& run : runs) {
        for (int r = run.first; r <= run.last; ++r) {
            EXPECT_EQ(g.row(r), join({repeat(0, run.column), repeat(663, 40 - run.column)})) << r;
        }
    }
    EXPECT_TRUE(allEmpty(g, 44, 0, 54, 24));
    // The runs account for 575 cells and the two five-cell pieces in rows 44 and 45 for the other
    // 10, so 663 occurs nowhere else.
    EXPECT_EQ(g.count(663), 585);
    EXPECT_EQ(g.rowPart(44, 30, 34), repeat(663, 5));
    EXPECT_EQ(g.rowPart(45, 30, 34), repeat(663, 5));
    EXPECT_EQ(g.at(44, 29), 661);
}

}  // namespace
