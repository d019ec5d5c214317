// Tile patches: a rectangle of cells copied from a hidden part of the map
// onto the visible part, in the chip layers and the attribute grids, as the
// patch parameters in the memory image describe.
#include <cstdint>

#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "field/context/FieldContext.h"
#include "field/render/FieldMap.h"
#include "field/script/ops/FieldServiceAddresses.h"
#include "field/map/FieldMapRoutines.h"

namespace {

constexpr int kPatchLayer0 = 0x01;
constexpr int kPatchLayer1 = 0x02;
constexpr int kPatchLayer2 = 0x04;
constexpr int kPatchGridA = 0x08;
constexpr int kPatchGridB = 0x10;
constexpr int kPatchGridC = 0x20;
constexpr int kPatchPage0 = 0x40;  // only bit 0 of grid A: layer 0's chip page
constexpr int kPatchPage1 = 0x80;  // only bit 1 of grid A: layer 1's chip page
constexpr int kPatchMapOr = 436;   // map whose grid-A patches keep the destination's page bits
constexpr uint8_t kPatchNoPageBits = 0xFC;
constexpr int kPatchMapExtension = 435;  // map whose layer-0 patch also resets extension grid 0

// Map 435's extension grid 0 after a layer-0 patch: 1-based chip numbers,
// 14 rows of 28 (rows 10-13 and columns from 6 on are empty).
constexpr int kPatchTableColumns = 28;
constexpr int kPatchTableRows = 14;
constexpr int kPatchTableFilled = 6;  // columns 0-5 of rows 0-9 hold chips
constexpr uint16_t kPatchMap435Chips[10][kPatchTableFilled] = {
    {100, 106, 107, 108, 100, 101}, {116, 122, 123, 115, 116, 117}, {139, 139, 14, 29, 139, 139},
    {13, 29, 30, 14, 13, 14},       {29, 29, 29, 30, 58, 59},       {52, 53, 52, 58, 59, 70},
    {68, 69, 68, 74, 75, 86},       {84, 85, 84, 90, 91, 87},       {100, 101, 100, 106, 107, 103},
    {116, 117, 116, 122, 123, 13},
};

uint16_t patchTableEntry(int index) {
    const int row = index / kPatchTableColumns;
    const int column = index % kPatchTableColumns;
    if (row >= 10 || column >= kPatchTableFilled) return 0;
    return kPatchMap435Chips[row][column];
}

struct PatchRect {
    int firstColumn, firstRow, lastColumn, lastRow, toColumn, toRow;
};

// Copies the rectangle within one grid; cells whose source or destination
// lies outside the grid are skipped. `merge` writes the destination cell
// from the source cell.
template <typename Grid, typename Merge>
void patchCopy(Grid& grid, const PatchRect& r, Merge merge) {
    for (int row = 0; row <= r.lastRow - r.firstRow; ++row) {
        for (int column = 0; column <= r.lastColumn - r.firstColumn; ++column) {
            const auto* from = grid.chipAt(r.firstColumn + column, r.firstRow + row);
            auto* to = grid.chipAt(r.toColumn + column, r.toRow + row);
            if (from != nullptr && to != nullptr) merge(*to, *from);
        }
    }
}

void patchAssign(uint8_t& to, uint8_t from) { to = from; }

}  // namespace

void maproutine::applyTilePatch(FieldContext& c) {
    CommonData& common = *c.commonData;
    const uint32_t at = serviceimage::kTilePatchParams;
    const PatchRect rect{c.image->read8(at), c.image->read8(at + 1), c.image->read8(at + 2),
                         c.image->read8(at + 3), c.image->read8(at + 4), c.image->read8(at + 5)};
    const int targets = c.image->read8(serviceimage::kTilePatchTargets);
    const int mapId = c.playData != nullptr ? c.playData->mapId : 0;
    int redraw = 0;
    if ((targets & kPatchLayer0) != 0) {
        patchCopy(common.mapLayers[0], rect, patchAssign);
        redraw |= FieldMap::kRedrawLayer0;
        if (mapId == kPatchMapExtension) {
            TileLayer& grid = common.tileLayers[0];
            for (int y = 0; y < grid.height(); ++y) {
                for (int x = 0; x < grid.width(); ++x) {
                    const int index = y * grid.width() + x;
                    if (index >= kPatchTableColumns * kPatchTableRows) continue;  // beyond the table: unchanged
                    if (uint16_t* cell = grid.chipAt(x, y)) *cell = patchTableEntry(index);
                }
            }
        }
    }
    if ((targets & kPatchLayer1) != 0) {
        patchCopy(common.mapLayers[1], rect, patchAssign);
        redraw |= FieldMap::kRedrawLayer1;
    }
    if ((targets & kPatchLayer2) != 0) {
        patchCopy(common.mapLayers[2], rect, patchAssign);
        redraw |= FieldMap::kRedrawLayer2;
    }
    if ((targets & kPatchGridA) != 0) {
        if (mapId == kPatchMapOr) {
            patchCopy(common.attributeGrids[0], rect,
                      [](uint8_t& to, uint8_t from) { to = static_cast<uint8_t>(to | (from & kPatchNoPageBits)); });
        } else {
            patchCopy(common.attributeGrids[0], rect, patchAssign);
        }
    }
    if ((targets & kPatchGridB) != 0) patchCopy(common.attributeGrids[1], rect, patchAssign);
    if ((targets & kPatchGridC) != 0) patchCopy(common.attributeGrids[2], rect, patchAssign);
    for (const int bit : {kPatchPage0, kPatchPage1}) {
        if ((targets & bit) == 0) continue;
        const uint8_t pageBit = bit == kPatchPage0 ? 0x01 : 0x02;
        patchCopy(common.attributeGrids[0], rect, [pageBit](uint8_t& to, uint8_t from) {
            to = static_cast<uint8_t>((to & ~pageBit) | (from & pageBit));
        });
    }
    if (c.fieldMap != nullptr) c.fieldMap->requestRedraw(redraw);
}
