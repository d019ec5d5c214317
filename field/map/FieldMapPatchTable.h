// The fixed cell edits of the map load on extension grids, by map and entry
// position: one row per edit.
#pragma once

#include <cstdint>

namespace mappatch {

struct EntryCell {
    int16_t x;
    int16_t y;
};
struct CellRect {
    int16_t firstRow, lastRow, firstColumn, lastColumn;
};

constexpr uint8_t kGrid0 = 0x1;
constexpr uint8_t kGrids0To3 = 0xF;
constexpr int8_t kKeepHiddenChip = -2;  // the edit leaves the hidden animated chip alone

struct GridPatch {
    int16_t mapA;
    int16_t mapB;          // a second map with the same edit, or -1
    uint8_t entryCount;    // 0: always
    EntryCell entries[4];
    uint8_t grids;         // bit g: extension grid g
    uint16_t value;        // the 1-based chip written
    int8_t hiddenChip;
    uint8_t rectCount;
    CellRect rects[2];
};

extern const GridPatch kGridPatches[];
extern const int kGridPatchCount;

}  // namespace mappatch
