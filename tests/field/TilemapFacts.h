/*
 * Lays a catalogue tilemap out as a row-by-row grid of plain ints, then derives facts from it for
 * tests to compare: value counts, page use, picture blocks, connected regions and repeated rows or
 * columns. The grid is built once by the loader and only read afterwards, so the helpers can run
 * in any order. The small list builders make expected rows to set against the grid's own slices.
 */
#pragma once

// Reading helpers for the built-in tilemap tests: a tilemap as a grid and
// the counts its catalogue row states.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "field/tilemaps/BuiltinTilemaps.h"

namespace tilefacts {

struct Grid {
    int width = 0;
    int height = 0;
    std::vector<int> cells;

    // Row comes first, and nothing is range-checked: a column past the width lands in a later row
    // or beyond the vector.
    int at(int row, int column) const { return cells[static_cast<std::size_t>(row * width + column)]; }
    std::vector<int> row(int r) const {
        return {cells.begin() + r * width, cells.begin() + (r + 1) * width};
    }
    // Both ends are included, hence the + 1: with width 10, rowPart(2, 3, 5) copies cells 23, 24
    // and 25.
    std::vector<int> rowPart(int r, int first, int last) const {
        return {cells.begin() + r * width + first, cells.begin() + r * width + last + 1};
    }
    std::vector<int> column(int c) const {
        std::vector<int> out;
        for (int r = 0; r < height; ++r) {
            out.push_back(at(r, c));
        }
        return out;
    }
    int count(int value) const {
        int n = 0;
        for (int v : cells) {
            n += v == value ? 1 : 0;
        }
        return n;
    }
};

// Catalogue row `number` laid out at its stored size.
inline Grid grid(int number) {
    Grid g;
    const auto tilemap = nsBuiltinTilemaps::catalogueTilemap(number);
    if (!tilemap) {
        // Marks the test failed but does not stop it, so the caller goes on with a 0 x 0 grid,
        // which must not be indexed.
        ADD_FAILURE() << "tilemap " << number << " is not held";
        return g;
    }
    g.width = tilemap->width;
    g.height = tilemap->height;
    for (int r = 0; r < g.height; ++r) {
        for (int c = 0; c < g.width; ++c) {
            // cellAt takes the column first, the reverse of Grid::at. Appending row by row gives
            // the order that at() relies on.
            g.cells.push_back(tilemap->cellAt(c, r));
        }
    }
    return g;
}

struct Stats {
    std::map<int, int> cellsOnPage;
    int lowest = 0;
    int highest = 0;
    int distinctUsed = 0;
    int empty = 0;
};

// Value 0 counts as empty and stays out of the other figures; lowest and highest remain 0 when no
// cell is used.
inline Stats stats(const Grid& g) {
    Stats s;
    std::set<int> used;
    for (int v : g.cells) {
        if (v == 0) {
            ++s.empty;
            continue;
        }
        used.insert(v);
        // Values start at 1, so 256 is the last of page 0 and 257 the first of page 1.
        ++s.cellsOnPage[(v - 1) / 256];
    }
    if (!used.empty()) {
        s.lowest = *used.begin();
        s.highest = *used.rbegin();
    }
    s.distinctUsed = static_cast<int>(used.size());
    return s;
}

// True when `rows` x `columns` cells from (top, left) hold a picture block:
// `first`, +1 per column and +16 per row.
inline bool isPictureBlock(const Grid& g, int top, int left, int rows, int columns, int first) {
    for (int j = 0; j < rows; ++j) {
        for (int k = 0; k < columns; ++k) {
            // With first 33, a 2 x 2 block must read 33, 34 over 49, 50. The block has to fit
            // inside the grid.
            if (g.at(top + j, left + k) != first + 16 * j + k) {
                return false;
            }
        }
    }
    return true;
}

inline std::vector<int> repeat(int value, int times) { return std::vector<int>(static_cast<std::size_t>(times), value); }

inline std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

inline std::vector<int> range(int first, int last) {
    std::vector<int> out;
    for (int v = first; v <= last; ++v) {
        out.push_back(v);
    }
    return out;
}

}  // namespace tilefacts

namespace tilefacts {

// Sizes of the regions (cells joined through shared sides) of the cells
// that satisfy `pick`, largest first.
template <typename Pick>
std::vector<int> regionSizes(const Grid& g, Pick pick) {
    std::vector<int> label(g.cells.size(), -1);
    std::vector<int> sizes;
    for (int start = 0; start < static_cast<int>(g.cells.size()); ++start) {
        if (label[static_cast<std::size_t>(start)] >= 0 || !pick(g.cells[static_cast<std::size_t>(start)])) {
            continue;
        }
        const int id = static_cast<int>(sizes.size());
        sizes.push_back(0);
        std::vector<int> stack = {start};
        // Cells are labelled when pushed, not when popped, so one reached from two neighbours is
        // stacked and counted once.
        label[static_cast<std::size_t>(start)] = id;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            ++sizes.back();
            const int r = at / g.width;
            const int c = at % g.width;
            const int next[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
            for (const auto& n : next) {
                // Tested as row and column before flattening, since column -1 would otherwise
                // become the last cell of the row above.
                if (n[0] < 0 || n[0] >= g.height || n[1] < 0 || n[1] >= g.width) {
                    continue;
                }
                const int to = n[0] * g.width + n[1];
                if (label[static_cast<std::size_t>(to)] < 0 && pick(g.cells[static_cast<std::size_t>(to)])) {
                    label[static_cast<std::size_t>(to)] = id;
                    stack.push_back(to);
                }
            }
        }
    }
    // Sorting through reverse iterators leaves the sizes in descending order.
    std::sort(sizes.rbegin(), sizes.rend());
    return sizes;
}

inline bool anyTwoRowsEqual(const Grid& g) {
    std::set<std::vector<int>> seen;
    for (int r = 0; r < g.height; ++r) {
        // insert reports false for a row already in the set, so equal rows are found even when
        // they are not adjacent.
        if (!seen.insert(g.row(r)).second) {
            return true;
        }
    }
    return false;
}

inline bool anyTwoColumnsEqual(const Grid& g) {
    std::set<std::vector<int>> seen;
    for (int c = 0; c < g.width; ++c) {
        if (!seen.insert(g.column(c)).second) {
            return true;
        }
    }
    return false;
}

}  // namespace tilefacts
