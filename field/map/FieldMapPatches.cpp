// The fixed cell edits of the map load, from the patch table and the
// per-map cases below.
#include <type_traits>

#include "core/state/GameWork.h"
#include "field/map/FieldMapPatchTable.h"
#include "field/map/FieldMapPatches.h"
#include "field/render/FieldLayerSet.h"

namespace {

using mappatch::GridPatch;

// The patch code covers grids 0 to 3 only. Grid 4, which a map's extension file may also fill, is
// out of its reach, so a mask bit above 3 in a table row has no effect.
constexpr int kPatchGridCount = 4;  // extension grids 0-3

// Takes row before column, while chipAt wants column first; swapping them at a call would
// transpose the edit. A position outside the grid gives no cell and is skipped, so callers need no
// bounds test. The cast narrows the value to the grid's own cell type.
template <typename Grid, typename Value>
void putCell(Grid& grid, int row, int column, Value value) {
    if (auto* cell = grid.chipAt(column, row)) *cell = static_cast<std::remove_reference_t<decltype(*cell)>>(value);
}
// A source outside the grid reads as 0, so a copy built on this writes 0 to its target instead of
// leaving the target alone.
template <typename Grid>
int cellOr0(const Grid& grid, int row, int column) {
    const auto* cell = grid.chipAt(column, row);
    return cell != nullptr ? *cell : 0;
}

bool entryMatches(const GridPatch& patch, int x, int y) {
    if (patch.entryCount == 0) return true;
    // The bound of 4 keeps the loop inside the entries array even if a row's count is larger.
    for (int i = 0; i < patch.entryCount && i < 4; ++i) {
        if (patch.entries[i].x == x && patch.entries[i].y == y) return true;
    }
    return false;
}

// Story bits of map 423's sealed floor: variable 87 bits 0x20 / 0x40 and
// variable 492 bit 0.
constexpr int kVarSealStory = 87;
constexpr int kVarSealAlternative = 492;
constexpr int kSealOpenedBit = 0x20;
constexpr int kSealClosedAgainBit = 0x40;
constexpr int kSealAlternativeBit = 0x1;
constexpr int kSealedFloorChip = 255;

}  // namespace

// Works in two passes over the live grids: first the matching table rows, then the case of this
// map, which therefore wins where both write one cell. It has to follow loadMapTable and
// loadMapExt, since those refill the grids and set the hidden chip back to -1, which would undo
// the edits.
void applyMapPatches(FieldLayerSet& set, int mapId) {
    TileLayer* const tileLayers = set.tileLayers;
    MapLayer* const mapLayers = set.mapLayers;
    TileAttributeGrid* const attributeGrids = set.attributeGrids;
    // All three grid arrays and the game work must exist before anything is edited, because the
    // references taken below are used without another test.
    if (tileLayers == nullptr || mapLayers == nullptr || attributeGrids == nullptr || gameWork == nullptr) return;
    const PlayData& play = gameWork->playData;
    int32_t& hiddenChip = gameWork->commonData.hiddenAnimChip;

    for (int p = 0; p < mappatch::kGridPatchCount; ++p) {
        const GridPatch& patch = mappatch::kGridPatches[p];
        // Every row that matches is applied, in table order, so a later row overwrites an earlier
        // one on shared cells and on the hidden chip.
        if (patch.mapA != mapId && patch.mapB != mapId) continue;
        if (!entryMatches(patch, play.entryX, play.entryY)) continue;
        // The keep value is -2 because -1 is itself a value the field can hold: the map load sets
        // it.
        if (patch.hiddenChip != mappatch::kKeepHiddenChip) hiddenChip = patch.hiddenChip;
        for (int g = 0; g < kPatchGridCount; ++g) {
            if (((patch.grids >> g) & 1) == 0) continue;
            for (int r = 0; r < patch.rectCount && r < 2; ++r) {
                const mappatch::CellRect& rect = patch.rects[r];
                // Both ends of a rectangle are included: first 3 and last 3 edits one row, and a
                // last below the first edits none.
                for (int row = rect.firstRow; row <= rect.lastRow; ++row) {
                    for (int column = rect.firstColumn; column <= rect.lastColumn; ++column) {
                        putCell(tileLayers[g], row, column, patch.value);
                    }
                }
            }
        }
    }

    // The map-side record of the same index as extension grid g: layers 0-2
    // and attribute grid A.
    auto sideWidth = [&](int g) { return g < 3 ? mapLayers[g].width() : attributeGrids[0].width(); };
    auto sideHeight = [&](int g) { return g < 3 ? mapLayers[g].height() : attributeGrids[0].height(); };
    // Columns shifted four to the right, written only where the unshifted
    // cell lies inside that record.
    auto shiftedFill = [&](int firstRow, int lastRow, int firstColumn, int lastColumn, int value) {
        constexpr int kShift = 4;
        for (int g = 0; g < kPatchGridCount; ++g) {
            for (int row = firstRow; row <= lastRow; ++row) {
                for (int column = firstColumn; column <= lastColumn; ++column) {
                    // Two limits apply: the unshifted cell must lie in the map-side record, then
                    // putCell tests the shifted one against the extension grid. For map 268,
                    // columns 26 to 47 aim at 30 to 51, but a record 32 chips wide lets only 26 to
                    // 31 through, which fills 30 to 35.
                    if (row < sideHeight(g) && column < sideWidth(g)) putCell(tileLayers[g], row, column + kShift, value);
                }
            }
        }
    };
    MapLayer& layer0 = mapLayers[0];
    TileAttributeGrid& gridA = attributeGrids[0];
    switch (mapId) {
    case 235:
        putCell(layer0, 1, 62, 0);
        putCell(layer0, 1, 63, 0);
        for (int row = 2; row <= 12; ++row) putCell(layer0, row, 63, 0);
        break;
    case 236:
        shiftedFill(44, 47, 0, 3, 17);
        break;
    case 251: {
        // Row 43 lies just above the rows written, so its chip is repeated downwards unchanged. A
        // layer too short to have row 43 has no rows 44 to 47 either.
        const int above = cellOr0(layer0, 43, 1);
        for (int row = 44; row <= 47; ++row) putCell(layer0, row, 1, above);
        for (int g = 0; g < kPatchGridCount; ++g) {
            for (int row = 44; row <= 47; ++row) {
                for (int column : {4, 34, 35}) putCell(tileLayers[g], row, column, 49);
            }
        }
        break;
    }
    case 268:
        shiftedFill(17, 21, 26, 47, 17);
        break;
    case 293:
        putCell(tileLayers[0], 56, 11, cellOr0(mapLayers[1], 56, 5));
        putCell(tileLayers[0], 61, 18, 433);
        putCell(tileLayers[0], 61, 19, 435);
        putCell(tileLayers[0], 61, 20, 436);
        putCell(tileLayers[0], 22, 8, 436);
        putCell(tileLayers[1], 61, 18, 3);
        putCell(tileLayers[1], 61, 19, 3);
        putCell(tileLayers[1], 61, 20, 30);
        putCell(tileLayers[1], 22, 8, 23);
        break;
    case 389: {
        // Column by column, so 26 and 27 take the new values of 22 and 23.
        constexpr int kSources[6] = {18, 19, 20, 21, 18, 19};
        // The sources, columns 18 to 21, lie outside the written columns 22 to 27, so no source is
        // overwritten before it is read. Column 22 takes 18, 25 takes 21, and 26 takes 18 again.
        for (int row = 28; row <= 51; ++row) {
            for (int i = 0; i < 6; ++i) {
                for (int l = 0; l < 3; ++l) putCell(mapLayers[l], row, 22 + i, cellOr0(mapLayers[l], row, kSources[i]));
                // Attribute grid A is copied with the same columns as the chips, so each copied
                // chip keeps the A value of its source cell.
                putCell(gridA, row, 22 + i, cellOr0(gridA, row, kSources[i]));
            }
        }
        break;
    }
    case 423: {
        const int story = play.vars[kVarSealStory];
        // While bit 0x20 is set, bit 0x40 alone decides and variable 492 is ignored; while it is
        // clear, only variable 492 counts. So 0x20 seals, 0x60 does not, and 0x00 or 0x40 seals
        // only with bit 0 of variable 492.
        const bool sealed = ((story & kSealOpenedBit) != 0 && (story & kSealClosedAgainBit) == 0) ||
                            ((story & kSealOpenedBit) == 0 && (play.vars[kVarSealAlternative] & kSealAlternativeBit) != 0);
        if (sealed) {
            for (int row = 16; row <= 19; ++row) {
                for (int column = 16; column <= 19; ++column) putCell(layer0, row, column, kSealedFloorChip);
            }
        }
        break;
    }
    case 592:
        putCell(layer0, 9, 0, cellOr0(layer0, 8, 0));
        putCell(layer0, 9, 15, cellOr0(layer0, 8, 15));
        break;
    case 598: {
        // Chip and attribute come from the same corner cell, so the filled block matches that cell
        // in both layer 0 and grid A.
        const int chip = cellOr0(layer0, 0, 0);
        const int attribute = cellOr0(gridA, 0, 0);
        for (int row = 16; row <= 20; ++row) {
            for (int column = 61; column <= 63; ++column) {
                putCell(layer0, row, column, chip);
                putCell(gridA, row, column, attribute);
            }
        }
        break;
    }
    default:
        break;
    }
}
