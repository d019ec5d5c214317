/*
 * Checks the placement rules for block tilemaps in two stages. Small hand-made layouts first show
 * how BlockLayout turns empty cells and marked sides into values, with solve run before depart.
 * The later tests then work backwards from real grids: they collect the empties, marks and
 * conflicting cells again and compare them with the lists kept in the rules. The 16-column shared
 * panel, rule number 0, is checked once by itself and then laid into each tilemap at its listed
 * columns.
 */
#include "field/tilemaps/TilemapPlacementRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "field/tilemaps/BuiltinTilemapData.h"
#include "tests/field/BlockFacts.h"

using blockfacts::Cell;
using nsPlacementRules::BlockLayout;
using nsPlacementRules::BlockTilemapRules;
using nsPlacementRules::CellRun;
using nsPlacementRules::Departure;
using nsPlacementRules::RuleLists;
using nsPlacementRules::Side;

namespace {

TEST(BlockLayout, BorderSidesCountAsNeitherEmptyNorMarked) {
    BlockLayout<4, 3> layout;
    layout.solve(0, 3, false, 0, 3);
    // With no lists added, even the cells on the outer edge get 654, the value for a cell with
    // nothing special beside it.
    for (int v : layout.cells) {
        EXPECT_EQ(v, 654);
    }
}

TEST(BlockLayout, EmptyNeighboursAndMarkedSidesPickTheFacingValue) {
    // A run is row, first column, last column, with the last included, so this empties only the
    // centre, index 1 * 3 + 1 = 4. The cell above it gets 670, the one to its left 655, the one to
    // its right 653 and the one below 638.
    const CellRun hole[] = {{1, 1, 1}};
    BlockLayout<3, 3> layout;
    layout.addLists(RuleLists{hole, {}, {}, {}});
    layout.solve(0, 2, false, 0, 2);
    const int expected[9] = {654, 670, 654, 655, 0, 653, 654, 638, 654};  // corners do not join
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(layout.cells[static_cast<std::size_t>(i)], expected[i]) << i;
    }

    // A mark belongs to the side between two cells and changes both. The one right of (0, 1) gives
    // cell 1 the value 655 and cell 2 the value 653, just as an empty cell between them would. The
    // one below (0, 3) gives 670 to cell 3 and 638 to cell 7.
    const Side right[] = {{0, 1}};
    const Side below[] = {{0, 3}};
    BlockLayout<4, 2> marked;
    marked.addLists(RuleLists{{}, right, below, {}});
    marked.solve(0, 3, false, 0, 3);
    EXPECT_EQ(marked.cells[1], 655);
    EXPECT_EQ(marked.cells[2], 653);
    EXPECT_EQ(marked.cells[3], 670);
    EXPECT_EQ(marked.cells[7], 638);
    EXPECT_EQ(marked.cells[0], 654);
}

TEST(BlockLayout, WrapAndColumnRangeChooseTheSideNeighbours) {
    const CellRun first[] = {{0, 0, 0}};
    BlockLayout<4, 1> wrapped;
    wrapped.addLists(RuleLists{first, {}, {}, {}});
    wrapped.solve(0, 3, true, 0, 3);
    EXPECT_EQ(wrapped.cells[3], 655);  // its right neighbour is column 0

    BlockLayout<4, 1> plain;
    plain.addLists(RuleLists{first, {}, {}, {}});
    plain.solve(0, 3, false, 0, 3);
    EXPECT_EQ(plain.cells[3], 654);
    EXPECT_EQ(plain.cells[1], 653);

    BlockLayout<4, 1> ranged;  // columns before the range lie past a border side
    ranged.addLists(RuleLists{first, {}, {}, {}});
    ranged.solve(1, 3, false, 1, 3);
    // Column 0 is empty, but it lies outside 1 to 3, so column 1 stays at 654 instead of the 653
    // it has in the full range.
    EXPECT_EQ(ranged.cells[1], 654);
}

TEST(BlockLayout, DeparturesOverrideWithoutFeedingBackAndConflictsAreFlagged) {
    const CellRun ends[] = {{0, 0, 0}, {0, 2, 2}};
    const Departure departures[] = {{0, 1, 514}, {5, 5, 700}};  // the second lies outside: ignored
    BlockLayout<3, 2> layout;
    layout.addLists(RuleLists{ends, {}, {}, departures});
    layout.solve(0, 2, false, 0, 2);
    EXPECT_TRUE(layout.conflict[1]);  // empty on both sides
    // Runs after solve because it overwrites solved values; solving afterwards would compute the
    // cells anew.
    layout.depart(departures);
    EXPECT_EQ(layout.cells[1], 514);
    EXPECT_EQ(layout.cells[4], 654);  // below the departed cell: the rule reads only empties and marks
    EXPECT_EQ(layout.cells[3], 638);
}

// The shared panel's cells laid over a tilemap's columns at each placement.
struct Expected {
    // Each Cell is a row and a column. A pair in right or below names the cell on the left of or
    // above the marked side.
    std::set<Cell> empty, right, below;
};

// Builds up the sets over several calls, so a tilemap's own lists and its shifted panels end up
// together. With a shift of 16, a run over columns 2 to 4 adds columns 18 to 20. Departures are
// not added here; the tests compare them separately.
void addLists(Expected& e, const RuleLists& lists, int columnShift) {
    for (const CellRun& run : lists.empty) {
        for (int c = run.first; c <= run.last; ++c) {
            e.empty.insert({run.row, c + columnShift});
        }
    }
    for (const Side& s : lists.markedRight) {
        e.right.insert({s.row, s.column + columnShift});
    }
    for (const Side& s : lists.markedBelow) {
        e.below.insert({s.row, s.column + columnShift});
    }
}

// True when a used cell of columns first..last meets both conditions for r
// or both for c, reading its neighbours within first..last (wrapping if
// asked) and the sides marked by value.
std::set<Cell> conflicts(const tilefacts::Grid& g, int first, int last, bool wrap, const std::set<Cell>& right,
                         const std::set<Cell>& below, const std::set<int>& skipColumns) {
    std::set<Cell> out;
    for (int r = 0; r < g.height; ++r) {
        for (int c = first; c <= last; ++c) {
            // Skipped columns are left out only as cells under test; they still count as
            // neighbours of the cells beside them.
            if (g.at(r, c) == 0 || skipColumns.count(c) != 0) {
                continue;
            }
            // The side above belongs to the cell in row r - 1, so its mark is looked up there,
            // while the side below is looked up under the cell itself. The grid's top and bottom
            // edges never count.
            const bool up = r > 0 && (g.at(r - 1, c) == 0 || below.count({r - 1, c}) != 0);
            const bool down = r + 1 < g.height && (g.at(r + 1, c) == 0 || below.count({r, c}) != 0);
            // -1 stands for no neighbour. When wrapping over columns 0 to 15, the left neighbour
            // of column 0 is column 15, and a mark right of column 15 is then the left side of
            // column 0.
            const int lc = c > first ? c - 1 : (wrap ? last : -1);
            const int rc = c < last ? c + 1 : (wrap ? first : -1);
            const bool left = lc >= 0 && (g.at(r, lc) == 0 || right.count({r, lc}) != 0);
            const bool rgt = rc >= 0 && (g.at(r, rc) == 0 || right.count({r, c}) != 0);
            if ((up && down) || (left && rgt)) {
                out.insert({r, c});
            }
        }
    }
    return out;
}

TEST(BlockTilemaps, SharedPanelReDerivesItsLists) {
    const BlockTilemapRules* rules = nsPlacementRules::blockTilemapRules(0);
    ASSERT_NE(rules, nullptr);
    const tilefacts::Grid g = blockfacts::sharedPanel();
    Expected e;
    addLists(e, rules->lists, 0);
    std::set<Cell> empty;
    for (int r = 0; r < 32; ++r) {
        for (int c = 0; c < 16; ++c) {
            if (g.at(r, c) == 0) {
                empty.insert({r, c});
            }
        }
    }
    EXPECT_EQ(empty, e.empty);
    EXPECT_EQ(blockfacts::markedRight(g, true), e.right);
    EXPECT_EQ(blockfacts::markedBelow(g), e.below);
    std::set<Cell> departed;
    for (const Departure& d : rules->lists.departures) {
        departed.insert({d.row, d.column});
    }
    // The check goes one way: each conflicting cell must have a departure, but a departure may
    // also stand where there is no conflict.
    for (const Cell& cell : conflicts(g, 0, 15, true, e.right, e.below, {})) {
        EXPECT_EQ(departed.count(cell), 1u) << cell.first << ',' << cell.second;
    }
}

TEST(BlockTilemaps, EachTilemapReDerivesItsListedEmptiesMarksAndDepartures) {
    const BlockTilemapRules* panel = nsPlacementRules::blockTilemapRules(0);
    ASSERT_NE(panel, nullptr);
    for (int number : {6, 7, 11, 12, 20}) {
        SCOPED_TRACE(number);
        const BlockTilemapRules* rules = nsPlacementRules::blockTilemapRules(number);
        ASSERT_NE(rules, nullptr);
        const tilefacts::Grid g = tilefacts::grid(number);
        ASSERT_EQ(g.width, rules->width);

        Expected e;
        addLists(e, rules->lists, 0);
        std::set<int> panelColumns;
        for (int a : rules->panelColumns) {
            // The panel's right-hand marks are held back from this call because those in its last
            // column need the test below.
            addLists(e, RuleLists{panel->lists.empty, {}, panel->lists.markedBelow, {}}, a);
            for (const Side& s : panel->lists.markedRight) {
                // A mark right of panel column 15 is kept only if another panel continues at a +
                // 16. For a panel at column 4 it falls on column 19 and needs a panel at 20. The
                // set covers panels already laid, and the search covers those still to come.
                const bool nextPanelFollows = panelColumns.count(a + 16) != 0 ||
                                              std::find(rules->panelColumns.begin(), rules->panelColumns.end(),
                                                        a + 16) != rules->panelColumns.end();
                if (s.column < 15 || nextPanelFollows) {
                    e.right.insert({s.row, a + s.column});
                }
            }
            for (int k = 0; k < 16; ++k) {
                panelColumns.insert(a + k);
            }
        }
        for (int r = 0; r < g.height; ++r) {
            for (int c = 0; c < g.width; ++c) {
                // Columns outside the rules' range must be wholly empty and are not in the lists.
                // Inside the range the match is exact, so an unlisted empty cell fails just as a
                // listed cell that is in use does.
                if (c < rules->firstColumn || c > rules->lastColumn) {
                    EXPECT_EQ(g.at(r, c), 0) << r << ',' << c;
                } else {
                    EXPECT_EQ(g.at(r, c) == 0, e.empty.count({r, c}) != 0) << r << ',' << c;
                }
            }
        }
        EXPECT_EQ(blockfacts::markedRight(g), e.right);
        EXPECT_EQ(blockfacts::markedBelow(g), e.below);

        std::set<Cell> departed;
        for (const Departure& d : rules->lists.departures) {
            departed.insert({d.row, d.column});
            EXPECT_EQ(g.at(d.row, d.column), d.value);
            // Departures within panel columns belong to rule 0, so a tilemap's own list must not
            // name any there. For the same reason the conflict search below skips those columns.
            EXPECT_EQ(panelColumns.count(d.column), 0u);
        }
        for (const Cell& cell : conflicts(g, rules->firstColumn, rules->lastColumn, false, e.right, e.below,
                                          panelColumns)) {
            EXPECT_EQ(departed.count(cell), 1u) << cell.first << ',' << cell.second;
        }
    }
}

TEST(BlockTilemaps, OnlyTheBlockTilemapsHaveRules) {
    // Number 0 is absent because it returns the shared panel's rules; -1 and 26 lie outside the
    // catalogue's 1 to 25.
    for (int number : {1, 5, 8, 13, 14, 25, -1, 26}) {
        EXPECT_EQ(nsPlacementRules::blockTilemapRules(number), nullptr) << number;
    }
}

}  // namespace
