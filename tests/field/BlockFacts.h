#pragma once

// Checks of the chip block's placement rules on a tilemap's cells, read from
// the values alone: which sides are marked, and which cells or pairs keep or
// break rules 1 to 3.

#include <set>
#include <utility>

#include "field/tilemaps/BuiltinTilemapData.h"
#include "field/tilemaps/TilemapPlacementRules.h"
#include "tests/field/TilemapFacts.h"

namespace blockfacts {

using Cell = std::pair<int, int>;  // row, column
using nsPlacementRules::inBottomRow;
using nsPlacementRules::inLeftColumn;
using nsPlacementRules::inRightColumn;
using nsPlacementRules::inTopRow;
using nsPlacementRules::isBlockValue;

// The shared panel of tilemaps 6, 7 and 12 as a grid.
inline tilefacts::Grid sharedPanel() {
    tilefacts::Grid g;
    g.width = 16;
    g.height = 32;
    g.cells.assign(kSharedPanelCells.begin(), kSharedPanelCells.end());
    return g;
}

// Sides whose two cells both hold the value facing the side, named by the
// left (or upper) cell; with wrap, the last column also faces the first.
inline std::set<Cell> markedRight(const tilefacts::Grid& g, bool wrap = false) {
    std::set<Cell> out;
    for (int r = 0; r < g.height; ++r) {
        for (int c = 0; c < g.width; ++c) {
            const int rc = c + 1 < g.width ? c + 1 : (wrap ? 0 : -1);
            if (rc >= 0 && inRightColumn(g.at(r, c)) && inLeftColumn(g.at(r, rc))) {
                out.insert({r, c});
            }
        }
    }
    return out;
}

inline std::set<Cell> markedBelow(const tilefacts::Grid& g) {
    std::set<Cell> out;
    for (int r = 0; r + 1 < g.height; ++r) {
        for (int c = 0; c < g.width; ++c) {
            if (inBottomRow(g.at(r, c)) && inTopRow(g.at(r + 1, c))) {
                out.insert({r, c});
            }
        }
    }
    return out;
}

// Rule 1: cells with a block value next to an empty cell; `lacking` gets
// those that do not hold the value facing every empty neighbour.
inline int besideEmpty(const tilefacts::Grid& g, std::set<Cell>* lacking) {
    int n = 0;
    for (int r = 0; r < g.height; ++r) {
        for (int c = 0; c < g.width; ++c) {
            const int v = g.at(r, c);
            if (!isBlockValue(v)) {
                continue;
            }
            const bool up = r > 0 && g.at(r - 1, c) == 0;
            const bool down = r + 1 < g.height && g.at(r + 1, c) == 0;
            const bool left = c > 0 && g.at(r, c - 1) == 0;
            const bool right = c + 1 < g.width && g.at(r, c + 1) == 0;
            if (!(up || down || left || right)) {
                continue;
            }
            ++n;
            const bool keeps = (!up || inTopRow(v)) && (!down || inBottomRow(v)) && (!left || inLeftColumn(v)) &&
                               (!right || inRightColumn(v));
            if (!keeps && lacking != nullptr) {
                lacking->insert({r, c});
            }
        }
    }
    return n;
}

// Rule 2 departures: pairs side by side in a row, named by the left cell,
// where exactly one of the two holds the value facing the other.
inline std::set<Cell> rule2Departures(const tilefacts::Grid& g) {
    std::set<Cell> out;
    for (int r = 0; r < g.height; ++r) {
        for (int c = 0; c + 1 < g.width; ++c) {
            const int a = g.at(r, c);
            const int b = g.at(r, c + 1);
            if (isBlockValue(a) && isBlockValue(b) && inRightColumn(a) != inLeftColumn(b)) {
                out.insert({r, c});
            }
        }
    }
    return out;
}

// Rule 3 departures: pairs one above the other, named by the upper cell.
inline std::set<Cell> rule3Departures(const tilefacts::Grid& g) {
    std::set<Cell> out;
    for (int r = 0; r + 1 < g.height; ++r) {
        for (int c = 0; c < g.width; ++c) {
            const int a = g.at(r, c);
            const int b = g.at(r + 1, c);
            if (isBlockValue(a) && isBlockValue(b) && inBottomRow(a) != inTopRow(b)) {
                out.insert({r, c});
            }
        }
    }
    return out;
}

}  // namespace blockfacts
