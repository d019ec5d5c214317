#pragma once

// Reading helpers for the built-in tilemap tests: a tilemap as a grid and
// the counts its catalogue row states.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "field/BuiltinTilemaps.h"

namespace tilefacts {

struct Grid {
    int width = 0;
    int height = 0;
    std::vector<int> cells;

    int at(int row, int column) const { return cells[static_cast<std::size_t>(row * width + column)]; }
    std::vector<int> row(int r) const {
        return {cells.begin() + r * width, cells.begin() + (r + 1) * width};
    }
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
        ADD_FAILURE() << "tilemap " << number << " is not held";
        return g;
    }
    g.width = tilemap->width;
    g.height = tilemap->height;
    for (int r = 0; r < g.height; ++r) {
        for (int c = 0; c < g.width; ++c) {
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

inline Stats stats(const Grid& g) {
    Stats s;
    std::set<int> used;
    for (int v : g.cells) {
        if (v == 0) {
            ++s.empty;
            continue;
        }
        used.insert(v);
        ++s.cellsOnPage[(v - 1) / 256];
    }
    if (!used.empty()) {
        s.lowest = *used.begin();
        s.highest = *used.rbegin();
    }
    s.distinctUsed = static_cast<int>(used.size());
    return s;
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
