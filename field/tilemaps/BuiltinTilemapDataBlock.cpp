// Built-in tilemaps 6, 7, 11, 12 and 20, laid out by the placement rules of
// the chip block from the lists below: the empty cells, the marked sides and
// the cells that depart from the rule. Tilemaps 6, 7 and 12 hold the shared
// panel of 16 x 32 cells (whose columns wrap) beside side strips of their own.
// Everything is solved at compile time.

#include "field/tilemaps/BuiltinTilemapData.h"
#include "field/tilemaps/TilemapPlacementRules.h"

namespace nsPlacementRules {
namespace {

// Panel: empty cells as runs {row, first column, last column}.
constexpr CellRun kPanelEmpty[] = {
    {2, 0, 3}, {3, 0, 0}, {3, 3, 5}, {3, 10, 11}, {4, 3, 6}, {4, 10, 13}, {5, 3, 4}, {5, 13, 14},
    {9, 5, 5}, {12, 8, 9}, {13, 10, 11}, {14, 4, 4}, {14, 11, 11}, {15, 3, 3}, {17, 4, 4}, {17, 8, 8},
    {17, 13, 14}, {18, 4, 4}, {18, 13, 13}, {20, 15, 15}, {21, 0, 0}, {21, 6, 6}, {21, 14, 15}, {22, 0, 0},
    {22, 3, 6}, {22, 9, 9}, {22, 13, 15}, {23, 4, 5}, {23, 10, 10}, {23, 13, 13}, {24, 12, 13}, {26, 3, 3},
    {27, 3, 6}, {28, 3, 4}, {28, 11, 12}, {29, 12, 12},
};
// Panel: sides marked between a cell {row, column} and the cell right of it.
constexpr Side kPanelMarkedRight[] = {
    {1, 0}, {1, 2}, {2, 10}, {5, 9}, {6, 3}, {6, 13}, {8, 5}, {8, 12}, {9, 13}, {10, 3},
    {11, 8}, {13, 7}, {16, 3}, {16, 8}, {16, 14}, {18, 1}, {18, 8}, {19, 2}, {20, 6}, {21, 3},
    {21, 9}, {24, 4}, {25, 12}, {26, 6}, {27, 10}, {29, 3},
};
// Panel: sides marked between a cell {row, column} and the cell below it.
constexpr Side kPanelMarkedBelow[] = {
    {2, 15}, {4, 9}, {8, 6}, {8, 12}, {8, 13}, {8, 14}, {9, 4}, {12, 7}, {13, 12}, {16, 5},
    {16, 9}, {16, 15}, {17, 12}, {18, 1}, {18, 2}, {18, 3}, {18, 5}, {19, 7}, {20, 10}, {21, 1},
    {23, 11}, {26, 2}, {26, 7}, {27, 10}, {28, 13},
};
// Panel: cells {row, column, value} that depart from the rule.
constexpr Departure kPanelDepartures[] = {
    {19, 5, 637}, {23, 2, 639},
};

// Tilemap6: empty cells as runs {row, first column, last column}.
constexpr CellRun kTilemap6Empty[] = {
    {2, 37, 37}, {3, 37, 37}, {13, 55, 55}, {14, 56, 58}, {15, 58, 58}, {16, 57, 58}, {17, 55, 57}, {20, 32, 32},
    {21, 32, 33}, {21, 37, 37}, {21, 54, 54}, {22, 32, 32}, {22, 37, 37}, {22, 54, 54}, {25, 55, 55}, {26, 56, 57},
    {27, 58, 59}, {28, 55, 55}, {28, 57, 59}, {29, 56, 57}, {30, 35, 36}, {31, 35, 36},
};
// Tilemap6: sides marked between a cell {row, column} and the cell right of it.
constexpr Side kTilemap6MarkedRight[] = {
    {2, 53}, {3, 53}, {29, 35}, {30, 56},
};
// Tilemap6: sides marked between a cell {row, column} and the cell below it.
constexpr Side kTilemap6MarkedBelow[] = {
    {2, 36}, {2, 54}, {28, 54}, {30, 34}, {30, 37},
};
// Tilemap6: cells {row, column, value} that depart from the rule.
constexpr Departure kTilemap6Departures[] = {
    {1, 37, 639}, {4, 37, 639}, {13, 54, 671}, {13, 59, 669}, {14, 55, 654}, {15, 56, 654},
    {15, 57, 654}, {16, 55, 654}, {16, 56, 654}, {16, 59, 637}, {17, 54, 639}, {18, 54, 639},
    {19, 32, 671}, {20, 37, 654}, {21, 36, 654}, {21, 55, 669}, {22, 36, 639}, {23, 32, 639},
    {23, 54, 654}, {24, 55, 654}, {25, 54, 671}, {26, 55, 654}, {27, 54, 671}, {27, 55, 654},
    {27, 56, 654}, {27, 57, 654}, {28, 56, 654}, {29, 54, 639},
};

// Tilemap7: empty cells as runs {row, first column, last column}.
constexpr CellRun kTilemap7Empty[] = {
    {4, 71, 75}, {7, 71, 72}, {8, 70, 70}, {8, 73, 73}, {9, 74, 74}, {10, 75, 75}, {21, 70, 71}, {22, 70, 71},
    {30, 50, 50}, {31, 48, 50},
};
// Tilemap7: sides marked between a cell {row, column} and the cell right of it.
constexpr Side kTilemap7MarkedRight[] = {
    {3, 71}, {3, 74}, {6, 71},
};
// Tilemap7: sides marked between a cell {row, column} and the cell below it.
constexpr Side kTilemap7MarkedBelow[] = {
    {21, 72},
};
// Tilemap7: cells {row, column, value} that depart from the rule.
constexpr Departure kTilemap7Departures[] = {
    {1, 53, 671}, {3, 53, 639}, {9, 70, 637}, {11, 75, 639}, {20, 70, 654}, {20, 71, 654},
    {21, 53, 654}, {22, 53, 654}, {29, 50, 654}, {29, 51, 669}, {30, 48, 654}, {30, 49, 654},
    {31, 51, 637},
};

// Tilemap12: empty cells as runs {row, first column, last column}.
constexpr CellRun kTilemap12Empty[] = {
    {1, 1, 1}, {2, 0, 3}, {2, 36, 37}, {3, 36, 38}, {4, 37, 38}, {10, 0, 0}, {11, 1, 2}, {12, 2, 2},
    {12, 37, 38}, {13, 38, 39}, {14, 39, 39}, {20, 2, 3}, {21, 3, 3}, {21, 36, 36}, {28, 0, 1}, {29, 0, 2},
    {29, 38, 38}, {30, 0, 0}, {30, 37, 37},
};
// Tilemap12: sides marked between a cell {row, column} and the cell right of it.
constexpr Side kTilemap12MarkedRight[] = {
    {11, 37}, {19, 2}, {31, 37},
};
// Tilemap12: sides marked between a cell {row, column} and the cell below it.
constexpr Side kTilemap12MarkedBelow[] = {
    {3, 39}, {11, 3},
};
// Tilemap12: cells {row, column, value} that depart from the rule.
constexpr Departure kTilemap12Departures[] = {
    {3, 0, 637}, {9, 0, 669}, {27, 0, 669}, {31, 0, 637}, {31, 38, 669}, {31, 39, 670},
};

// Tilemap11: empty cells as runs {row, first column, last column}.
constexpr CellRun kTilemap11Empty[] = {
    {0, 12, 12}, {0, 24, 25}, {1, 21, 24}, {1, 30, 30}, {2, 5, 6}, {2, 22, 23}, {2, 29, 29}, {2, 33, 34},
    {3, 7, 7}, {3, 10, 11}, {3, 18, 19}, {3, 22, 23}, {3, 28, 29}, {3, 35, 35}, {4, 7, 12}, {4, 18, 23},
    {4, 28, 30}, {5, 9, 15}, {5, 18, 24}, {5, 27, 30}, {6, 9, 29}, {7, 8, 29}, {8, 7, 32}, {9, 6, 33},
    {10, 7, 33}, {11, 7, 33}, {12, 7, 11}, {12, 15, 32}, {13, 7, 11}, {13, 16, 31}, {14, 5, 10}, {14, 18, 29},
    {15, 6, 8}, {15, 19, 19}, {15, 22, 29}, {16, 7, 8}, {16, 15, 16}, {16, 22, 31}, {17, 16, 16}, {17, 22, 31},
    {18, 22, 33}, {19, 18, 31}, {20, 13, 13}, {20, 17, 31}, {21, 17, 32}, {22, 16, 33}, {23, 15, 18}, {23, 22, 31},
    {24, 9, 10}, {24, 16, 16}, {24, 22, 31}, {25, 10, 11}, {25, 22, 24}, {25, 27, 32}, {26, 10, 10}, {26, 22, 23},
    {26, 29, 32}, {27, 22, 23}, {27, 30, 31}, {28, 21, 23}, {28, 31, 31}, {29, 21, 24}, {30, 22, 23}, {31, 22, 22},
};
// Tilemap11: sides marked between a cell {row, column} and the cell right of it.
constexpr Side kTilemap11MarkedRight[] = {
    {0, 21}, {1, 5}, {1, 12}, {1, 15}, {2, 14}, {3, 32}, {5, 6}, {7, 32}, {17, 7}, {19, 13},
    {25, 15}, {29, 28}, {29, 31}, {30, 17}, {30, 27}, {31, 16},
};
// Tilemap11: sides marked between a cell {row, column} and the cell below it.
constexpr Side kTilemap11MarkedBelow[] = {
    {1, 15}, {2, 32}, {3, 36}, {4, 6}, {11, 34}, {16, 17}, {17, 34}, {19, 14}, {25, 21}, {25, 33},
    {25, 34}, {28, 20}, {29, 28}, {29, 32}, {30, 17},
};
// Tilemap11: cells {row, column, value} that depart from the rule.
constexpr Departure kTilemap11Departures[] = {
    {0, 11, 639}, {0, 13, 637}, {1, 4, 670}, {23, 20, 639}, {23, 21, 514}, {24, 21, 639},
    {26, 28, 655}, {27, 10, 654}, {31, 21, 671},
};

// Tilemap20: empty cells as runs {row, first column, last column}.
constexpr CellRun kTilemap20Empty[] = {
    {0, 26, 26}, {1, 14, 14}, {1, 26, 27}, {2, 13, 13}, {2, 20, 20}, {2, 26, 27}, {3, 8, 9}, {3, 19, 22},
    {3, 25, 27}, {4, 8, 8}, {4, 18, 26}, {5, 17, 25}, {5, 31, 31}, {6, 11, 11}, {6, 14, 25}, {7, 8, 8},
    {7, 12, 26}, {7, 29, 29}, {8, 7, 8}, {8, 12, 29}, {9, 7, 7}, {9, 11, 26}, {10, 11, 26}, {10, 32, 32},
    {11, 10, 27}, {11, 32, 32}, {12, 10, 29}, {13, 11, 29}, {14, 11, 29}, {15, 12, 30}, {16, 9, 9}, {16, 12, 31},
    {17, 8, 31}, {18, 9, 27}, {18, 30, 30}, {19, 10, 25}, {19, 30, 30}, {20, 10, 25}, {20, 30, 30}, {21, 10, 25},
    {22, 8, 25}, {23, 10, 24}, {23, 33, 33}, {24, 12, 21}, {24, 27, 27}, {24, 31, 32}, {25, 13, 21}, {26, 13, 21},
    {27, 9, 9}, {27, 13, 15}, {27, 18, 19}, {27, 22, 23}, {27, 28, 28}, {28, 8, 8}, {28, 12, 14}, {28, 18, 18},
    {28, 22, 23}, {29, 7, 8}, {29, 13, 13}, {29, 17, 18}, {30, 18, 18}, {31, 18, 18},
};
// Tilemap20: sides marked between a cell {row, column} and the cell right of it.
constexpr Side kTilemap20MarkedRight[] = {
    {1, 17}, {2, 8}, {2, 15}, {4, 30}, {5, 10}, {6, 34}, {7, 33}, {9, 29}, {10, 7}, {12, 31},
    {16, 34}, {19, 32}, {20, 6}, {20, 33}, {22, 33}, {23, 7}, {23, 30}, {24, 23}, {25, 7}, {25, 26},
    {25, 31}, {26, 8}, {26, 27}, {29, 21}, {30, 7}, {30, 10},
};
// Tilemap20: sides marked between a cell {row, column} and the cell below it.
constexpr Side kTilemap20MarkedBelow[] = {
    {0, 18}, {1, 15}, {1, 17}, {2, 28}, {4, 30}, {5, 10}, {6, 34}, {7, 30}, {7, 33}, {8, 6},
    {10, 8}, {10, 9}, {10, 31}, {15, 34}, {19, 29}, {19, 33}, {20, 6}, {20, 7}, {20, 26}, {22, 7},
    {22, 34}, {23, 30}, {24, 26}, {25, 8}, {26, 27}, {27, 24}, {27, 29}, {28, 21}, {30, 10},
};
// Tilemap20: cells {row, column, value} that depart from the rule.
constexpr Departure kTilemap20Departures[] = {
    {0, 25, 639}, {24, 7, 670}, {27, 6, 638}, {31, 17, 671}, {31, 19, 669},
};

constexpr RuleLists listsOf(std::span<const CellRun> empty, std::span<const Side> markedRight,
                            std::span<const Side> markedBelow, std::span<const Departure> departures) {
    return RuleLists{empty, markedRight, markedBelow, departures};
}

constexpr RuleLists kPanelLists = listsOf(kPanelEmpty, kPanelMarkedRight, kPanelMarkedBelow, kPanelDepartures);
constexpr RuleLists kTilemap6Lists =
    listsOf(kTilemap6Empty, kTilemap6MarkedRight, kTilemap6MarkedBelow, kTilemap6Departures);
constexpr RuleLists kTilemap7Lists =
    listsOf(kTilemap7Empty, kTilemap7MarkedRight, kTilemap7MarkedBelow, kTilemap7Departures);
constexpr RuleLists kTilemap11Lists =
    listsOf(kTilemap11Empty, kTilemap11MarkedRight, kTilemap11MarkedBelow, kTilemap11Departures);
constexpr RuleLists kTilemap12Lists =
    listsOf(kTilemap12Empty, kTilemap12MarkedRight, kTilemap12MarkedBelow, kTilemap12Departures);
constexpr RuleLists kTilemap20Lists =
    listsOf(kTilemap20Empty, kTilemap20MarkedRight, kTilemap20MarkedBelow, kTilemap20Departures);

constexpr int kPanelWidth = 16;
constexpr int kRows = 32;

// Where the shared panel stands in each tilemap that holds it (first column).
constexpr int kTilemap6Panel[] = {38};
constexpr int kTilemap7Panel[] = {54};
constexpr int kTilemap12Panel[] = {4, 20};

constexpr BlockLayout<kPanelWidth, kRows> solvePanel() {
    BlockLayout<kPanelWidth, kRows> panel;
    panel.addLists(kPanelLists);
    panel.solve(0, kPanelWidth - 1, true, 0, kPanelWidth - 1);
    panel.depart(kPanelLists.departures);
    return panel;
}

constexpr BlockLayout<kPanelWidth, kRows> kPanel = solvePanel();

// A tilemap of the panel and side strips: the panel is placed as it is, and
// every other cell of columns first..last is solved with the panel's cells
// as its neighbours. Columns outside first..last stay empty.
template <int Width>
constexpr std::array<std::int32_t, Width * kRows> solveWithPanel(const RuleLists& lists, std::span<const int> panels,
                                                                 int first, int last) {
    BlockLayout<Width, kRows> layout;
    for (const int column : panels) {
        layout.place(kPanel, column);
    }
    layout.addLists(lists);
    int from = first;
    for (const int column : panels) {
        if (column > from) {
            layout.solve(first, last, false, from, column - 1);
        }
        from = column + kPanelWidth;
    }
    if (from <= last) {
        layout.solve(first, last, false, from, last);
    }
    layout.depart(lists.departures);
    return layout.cells;
}

template <int Width>
constexpr std::array<std::int32_t, Width * kRows> solveWhole(const RuleLists& lists) {
    BlockLayout<Width, kRows> layout;
    layout.addLists(lists);
    layout.solve(0, Width - 1, false, 0, Width - 1);
    layout.depart(lists.departures);
    return layout.cells;
}

constexpr BlockTilemapRules kRules[] = {
    {0, kPanelWidth, kRows, {}, 0, kPanelWidth - 1, kPanelLists},
    {6, 60, kRows, kTilemap6Panel, 32, 59, kTilemap6Lists},
    {7, 76, kRows, kTilemap7Panel, 48, 75, kTilemap7Lists},
    {11, 40, kRows, {}, 0, 39, kTilemap11Lists},
    {12, 40, kRows, kTilemap12Panel, 0, 39, kTilemap12Lists},
    {20, 40, kRows, {}, 0, 39, kTilemap20Lists},
};

}  // namespace

const BlockTilemapRules* blockTilemapRules(int number) {
    for (const BlockTilemapRules& rules : kRules) {
        if (rules.number == number) {
            return &rules;
        }
    }
    return nullptr;
}

}  // namespace nsPlacementRules

using nsPlacementRules::kPanel;

// Shared panel: 16 x 32 cells, index row * 16 + column.
constinit const std::array<std::int32_t, 512> kSharedPanelCells = kPanel.cells;
// Tilemap 6 (map 147): 60 x 32 cells, index row * 60 + column.
constinit const std::array<std::int32_t, 1920> kTilemap6Cells =
    nsPlacementRules::solveWithPanel<60>(nsPlacementRules::kTilemap6Lists, nsPlacementRules::kTilemap6Panel, 32, 59);
// Tilemap 7 (map 149): 76 x 32 cells, index row * 76 + column.
constinit const std::array<std::int32_t, 2432> kTilemap7Cells =
    nsPlacementRules::solveWithPanel<76>(nsPlacementRules::kTilemap7Lists, nsPlacementRules::kTilemap7Panel, 48, 75);
// Tilemap 11 (map 145): 40 x 32 cells, index row * 40 + column.
constinit const std::array<std::int32_t, 1280> kTilemap11Cells =
    nsPlacementRules::solveWhole<40>(nsPlacementRules::kTilemap11Lists);
// Tilemap 12 (map 146): 40 x 32 cells, index row * 40 + column.
constinit const std::array<std::int32_t, 1280> kTilemap12Cells =
    nsPlacementRules::solveWithPanel<40>(nsPlacementRules::kTilemap12Lists, nsPlacementRules::kTilemap12Panel, 0, 39);
// Tilemap 20 (map 279): 40 x 32 cells, index row * 40 + column.
constinit const std::array<std::int32_t, 1280> kTilemap20Cells =
    nsPlacementRules::solveWhole<40>(nsPlacementRules::kTilemap20Lists);
