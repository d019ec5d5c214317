// Laying the chips of one map layer into a layer buffer, by priority pass.
#include <algorithm>

#include "field/render/FieldChipCopy.h"
#include "field/render/FieldChipStore.h"
#include "field/render/FieldLayerSet.h"
#include "field/render/LayerPixelBuffer.h"

namespace {

// Chips are 16 pixels a side and split into four 8-pixel quadrants, the unit in which the priority
// masks divide a chip between the two passes.
constexpr int kLayChipSide = 16;
constexpr int kLayQuadrantSide = 8;
constexpr int kLayChipsPerRow = 16;
constexpr int kAllQuadrants = 0xF;
constexpr int kNotAnimated = 15;  // animation code of a still chip
constexpr int kThirdLayerPage = 2;
constexpr int kChipsPerLayPage = 256;

// Under layer mode 3 the third layer shows only over these layer-1 chips
// (0-511 across pages 0 and 1).
bool showsThirdLayerOver(int chip) {
    // The ranges all lie above 255, so only page 1 chips can match: cell byte 39 on page 1 gives
    // 39 + 256 = 295 and lets the third layer show, while the same byte on page 0 does not.
    return (chip >= 295 && chip <= 301) || (chip >= 311 && chip <= 317) || (chip >= 331 && chip <= 333) ||
           (chip >= 347 && chip <= 349) || chip == 363;
}
constexpr int kLayerModeMaskedThirdLayer = 3;

}  // namespace

void FieldLayerSet::layChips(LayerPixelBuffer& buffer, const FieldChipStore& store, int pass, int layer,
                             int firstCol, int lastCol, int firstRow, int lastRow, int xOffset) const {
    // The layer number indexes mapLayers directly, so it is checked before the reference is taken.
    if (mapLayers == nullptr || layer < 0 || layer > 2) return;
    const MapLayer& chips = mapLayers[layer];
    const TileAttributeGrid* gridA = attributeGrids;
    // Cutting to the layer's last row and column also covers an empty layer, whose limit of -1
    // keeps the loops from running.
    const int lastR = std::min(lastRow, chips.height() - 1);
    const int lastC = std::min(lastCol, chips.width() - 1);
    for (int row = std::max(firstRow, 0); row <= lastR; ++row) {
        for (int column = std::max(firstCol, 0); column <= lastC; ++column) {
            const uint8_t* cell = chips.chipAt(column, row);
            if (cell == nullptr) continue;
            // Grid A's page bits, read wrapping round grid A's size.
            uint8_t attributes = 0;
            if (gridA != nullptr && gridA->width() > 0 && gridA->height() > 0) {
                const uint8_t* a = gridA->chipAt(column % gridA->width(), row % gridA->height());
                attributes = a != nullptr ? *a : 0;
            }
            // Bit 0 of the attribute byte is the page of layer 0 and bit 1 that of layer 1. The
            // third layer ignores the byte and reads page 2, so its chip 0 is not taken for the
            // empty chip below.
            int page = layer == 2 ? kThirdLayerPage : ((attributes >> layer) & 1);
            if (layer == 2 && layerMode == kLayerModeMaskedThirdLayer) {
                const uint8_t* under = mapLayers[1].chipAt(column, row);
                const int layer1Page = (attributes >> 1) & 1;
                if (under == nullptr || !showsThirdLayerOver(*under + layer1Page * kChipsPerLayPage)) continue;
            }
            const int chip = *cell;
            if (chip == 0 && page == 0) continue;  // chip 0 of page 0 is the empty chip
            // The third layer keeps mask 0: pass 0 lays its chips whole and pass 1 lays nothing.
            int mask = 0;
            if (layer != 2) {
                const int index = page * kChipsPerLayPage + chip;
                if (store.animCount != 0 && store.animCode[index] != kNotAnimated) continue;  // drawn as a sprite
                mask = store.prioMask[index];
            }
            // The two passes are complements, so no quadrant is laid in both. With mask 0x3, pass
            // 1 lays quadrants 0 and 1 (the top half) and pass 0 lays 0xC, the bottom half.
            const int quadrants = pass == 1 ? mask : (mask ^ kAllQuadrants);
            // Chips stand 16 to a row on their page: chip 37 is read from x = 5 * 16 = 80, y = 2 *
            // 16 = 32.
            const int sourceX = (chip % kLayChipsPerRow) * kLayChipSide;
            const int sourceY = (chip / kLayChipsPerRow) * kLayChipSide;
            const int destX = xOffset + column * kLayChipSide;
            const int destY = row * kLayChipSide;
            if (quadrants == kAllQuadrants) {
                copyChip(buffer, store, page, destX, destY, sourceX, sourceY, kLayChipSide, kLayChipSide, false);
                continue;
            }
            // Bit q stands for the quadrant at column q % 2, row q / 2; the same dx and dy shift
            // source and target, so the piece keeps its place in the chip.
            for (int q = 0; q < 4; ++q) {
                if (((quadrants >> q) & 1) == 0) continue;
                const int dx = (q % 2) * kLayQuadrantSide;
                const int dy = (q / 2) * kLayQuadrantSide;
                copyChip(buffer, store, page, destX + dx, destY + dy, sourceX + dx, sourceY + dy, kLayQuadrantSide,
                         kLayQuadrantSide, false);
            }
        }
    }
}
