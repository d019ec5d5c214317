/*
 * Draws grids of 1-based chip numbers into a layer buffer, 16 x 16 pixels per cell. Cells come
 * from one of the extension tile layers or from a built-in tilemap, and each is turned into a page
 * and a source position before the chip copy routines write its pixels. The cell ranges are first
 * narrowed with the reach helpers, so a large grid or window costs no more than the buffer can
 * show. A second routine covers a window with the first chip using the same limits, without
 * reading any grid.
 */
#include "field/render/FieldLayerSet.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "field/render/FieldChipCopy.h"
#include "field/render/FieldChipStore.h"
#include "field/render/LayerPixelBuffer.h"
#include "field/tilemaps/BuiltinTilemaps.h"

namespace {

constexpr int kChipSide = 16;

// Rows of the buffer that hold pixels (a short pixel vector limits them).
std::int64_t bufferRows(const LayerPixelBuffer& buffer) {
    // Guards the division below; with no rows, lastReaching gives -1 and the row loops do not run.
    if (buffer.width <= 0) {
        return 0;
    }
    return std::min<std::int64_t>(buffer.height,
                                  static_cast<std::int64_t>(buffer.pixels.size()) / buffer.width);
}

// First and last chip index, along one axis, whose 16 pixels placed at
// 16 * index + offset can reach pixels 0 .. extent - 1.
std::int64_t firstReaching(std::int64_t offset) {
    // smallest i with 16 * i + offset + 15 >= 0
    const std::int64_t n = -offset - (kChipSide - 1);
    // Rounds n / 16 up. Integer division truncates toward zero, so each sign needs its own form.
    // Offset -20 gives n = 5 and index 1 (pixels -4 to 11); offset 64 gives n = -79 and index -4
    // (pixels 0 to 15).
    return n <= 0 ? -((-n) / kChipSide) : (n + kChipSide - 1) / kChipSide;
}

std::int64_t lastReaching(std::int64_t offset, std::int64_t extent) {
    // largest i with 16 * i + offset <= extent - 1
    const std::int64_t n = extent - 1 - offset;
    // Rounds n / 16 down, again with one form per sign. Extent 100 at offset 0 gives n = 99 and
    // index 6, which starts at pixel 96; extent 0 gives -1, an empty range.
    return n >= 0 ? n / kChipSide : -((-n + kChipSide - 1) / kChipSide);
}

}  // namespace

void FieldLayerSet::drawLayerTiles(LayerPixelBuffer& buffer, const FieldChipStore& store, int /*unused*/,
                                   int slot, int firstCol, int /*lastCol*/, int firstRow, int lastRow,
                                   int xOffset, int mapId) const {
    if (slot < 0 || slot >= kTileLayerCount) {
        return;
    }
    const TileLayer* layer = tileLayers != nullptr ? &tileLayers[slot] : nullptr;
    std::int64_t gridWidth = layer != nullptr ? layer->width() : 0;
    std::int64_t gridHeight = layer != nullptr ? layer->height() : 0;

    std::optional<BuiltinTilemap> tilemap;
    // A tilemap brings its own size, which replaces the slot layer's; without one the layer's size
    // stays and bounds the walk over empty cells.
    if (mapId != -1) {
        tilemap = nsBuiltinTilemaps::lookup(mapId, slot, static_cast<int>(gridWidth),
                                            static_cast<int>(gridHeight));
        if (tilemap) {
            gridWidth = tilemap->width;
            gridHeight = tilemap->height;
        }
    }
    // Stays false for a map id that has no tilemap, so the slot's own cells are not drawn in its
    // place: their value remains 0, which slots 0 to 3 skip and slot 4 draws as the first chip.
    const bool fromLayer = mapId == -1 && layer != nullptr;
    const bool copyMode = slot == kCopySlot;

    // Rows past lastRow are never drawn, and chips outside the buffer draw
    // nothing, so the walk is limited to the cells that can reach it.
    const std::int64_t rowBegin = std::max(firstRow, 0);
    const std::int64_t rowEnd =
        std::min<std::int64_t>({gridHeight - 1, lastRow, lastReaching(0, bufferRows(buffer))});
    // A negative xOffset pushes the first columns off the left edge, so the start moves right; the
    // lower bound of 0 keeps a positive offset from starting before the grid.
    const std::int64_t colBegin = std::max<std::int64_t>({firstCol, 0, firstReaching(xOffset)});
    const std::int64_t colEnd = std::min<std::int64_t>(gridWidth - 1, lastReaching(xOffset, buffer.width));

    for (std::int64_t row = rowBegin; row <= rowEnd; ++row) {
        for (std::int64_t col = colBegin; col <= colEnd; ++col) {
            const int c = static_cast<int>(col);
            const int r = static_cast<int>(row);
            int value = 0;
            if (tilemap) {
                value = tilemap->cellAt(c, r);
            } else if (fromLayer) {
                const std::uint16_t* cell = layer->chipAt(c, r);
                value = cell != nullptr ? static_cast<std::int16_t>(*cell) : 0;  // cells read as signed words
            }
            if (value < 0 || (value == 0 && !copyMode)) {
                continue;  // a negative cell names no chip; empty cells overlay nothing
            }
            // Cell values count from 1, so value 1 is chip 0. A 0 gets here only in copy mode and
            // names that same chip.
            const int chipNumber = value == 0 ? 0 : value - 1;
            const int page = chipNumber / FieldChipStore::kChipsPerPage;
            const int chip = chipNumber % FieldChipStore::kChipsPerPage;
            const int sourceX = kChipSide * (chip % FieldChipStore::kChipsPerPageRow);
            const int sourceY = kChipSide * (chip / FieldChipStore::kChipsPerPageRow);
            const int destX = static_cast<int>(kChipSide * col + xOffset);
            const int destY = static_cast<int>(kChipSide * row);
            if (copyMode) {
                // The final true also copies zero pixels, so a slot 4 chip replaces whatever lies
                // beneath it.
                copyChip(buffer, store, page, destX, destY, sourceX, sourceY, kChipSide, kChipSide, true);
            } else {
                blitChip(buffer, store, page, destX, destY, sourceX, sourceY, kChipSide, kChipSide);
            }
        }
    }
}

void FieldLayerSet::fillWithFirstChip(LayerPixelBuffer& buffer, const FieldChipStore& store, int firstCol,
                                      int lastCol, int firstRow, int lastRow) const {
    const std::int64_t rowBegin = std::max(firstRow, 0);
    // Chips land without a shift here, so clamping the start to 0 is enough and only the far ends
    // need the buffer's limit.
    const std::int64_t rowEnd = std::min<std::int64_t>(lastRow, lastReaching(0, bufferRows(buffer)));
    const std::int64_t colBegin = std::max(firstCol, 0);
    const std::int64_t colEnd = std::min<std::int64_t>(lastCol, lastReaching(0, buffer.width));
    for (std::int64_t row = rowBegin; row <= rowEnd; ++row) {
        for (std::int64_t col = colBegin; col <= colEnd; ++col) {
            copyChip(buffer, store, 0, static_cast<int>(kChipSide * col), static_cast<int>(kChipSide * row), 0,
                     0, kChipSide, kChipSide, true);
        }
    }
}
