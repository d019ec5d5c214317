// The visible part of a map layer drawn straight from the chip data as a
// 432-point band of chip sprites, for a scroll position in map pixels; a
// few maps draw it from tables built into the program instead.
#include <string>

#include "core/state/GameWork.h"
#include "engine/base/LogOnce.h"
#include "field/render/FieldChipStore.h"
#include "field/render/FieldLayerSet.h"
#include "field/render/TextureRegion.h"
#include "field/render/VisibleLayerTables.h"

namespace {

constexpr int kBandChip = 16;
constexpr int kBandWidth = 432;   // points of the band, the layer targets' width
constexpr int kBandTopRow = 208;  // y of the first chip row (224 - 16)
constexpr int kBandLastLine = 223;
constexpr int kMapSequence = 75;  // draws map 75's fixed chip sequence
// Maps whose band starts 32 pixels further right.
bool bandShiftedMap(int map) { return map == 367 || map == 432; }
constexpr int kBandShift = 32;

// Floor division of a scroll position by 16.
int chipIndexOf(int pixels) { return pixels >= 0 ? pixels / kBandChip : -((-pixels + kBandChip - 1) / kBandChip); }

}  // namespace

void FieldLayerSet::drawVisibleLayer(const FieldChipStore& store, int pass, int layer, int scrollX, int scrollY) const {
    if (mapLayers == nullptr || layer < 0 || layer > 2) return;
    const int map = drawMapId;
    if (bandShiftedMap(map)) scrollX += kBandShift;
    const int x0 = -(scrollX & 15);
    int y = kBandTopRow + (scrollY & 15);
    const int rowsDrawn = ((kBandLastLine + (scrollY & 15)) >> 4) + 1;
    int r = chipIndexOf(scrollY);
    const int c0 = chipIndexOf(scrollX);
    const bool builtin = visiblelayer::hasBuiltinTable(map);
    const TileLayer* grid = tileLayers != nullptr && layer < kTileLayerCount ? &tileLayers[layer] : nullptr;
    const int width = builtin ? (grid != nullptr ? grid->width() : 0) : layerWidth[layer];
    const int maskX = horizontalMask(layer);
    const int maskY = verticalMask(layer);
    const MapLayer& chips = mapLayers[layer];
    const int pageBit = layer + 1;  // grid A: 1 layer 0 on page 1, 2 layer 1 on page 1
    int sequence = 0;
    bool unknownRow = false;
    for (int n = 0; n < rowsDrawn; ++n, y -= kBandChip, ++r) {
        r &= maskY;
        if (r >= layerHeight[layer]) continue;
        int c = c0;
        int j = 0;
        for (int x = x0; x < kBandWidth; x += kBandChip, ++c) {
            c &= maskX;
            // A 48-chip layer wraps by 63: the columns past its width hold
            // no chips and are left out.
            if (c >= width) continue;
            const uint8_t* a = attributeGrids != nullptr ? attributeGrids[0].chipAt(c, r) : nullptr;
            const int page = a != nullptr && (*a & pageBit) != 0 ? 1 : 0;
            if (map == kMapSequence) {
                drawChip(store, pass, page, x, y, visiblelayer::map75Chip(sequence), nullptr);
                ++sequence;
            } else if (builtin && !visiblelayer::tableEntryKnown(map, j + r * width)) {
                // A table row not known yet: the map layer's own chip, so that
                // the map shows too much rather than nothing.
                unknownRow = true;
                const uint8_t* cell = chips.chipAt(c, r);
                if (cell != nullptr) drawChip(store, pass, page, x, y, *cell, nullptr);
                j = j + 1 == width ? 0 : j + 1;
            } else if (builtin) {
                const int v = visiblelayer::tableEntry(map, builtinGridFlag != 0, j + r * width);
                if (v != 0) {
                    const int slot = (v - 1) / FieldChipStore::kChipsPerPage;
                    const int cell = (v - 1) % FieldChipStore::kChipsPerPage;
                    if (slot < kMapchipSlots) {
                        drawTextureRegion(mapchipTextures[slot], static_cast<float>(x), static_cast<float>(y),
                                          static_cast<float>((cell & 15) * kBandChip), static_cast<float>(cell & 0xF0),
                                          kBandChip, kBandChip);
                    }
                }
                j = j + 1 == width ? 0 : j + 1;
            } else {
                const uint8_t* cell = chips.chipAt(c, r);
                if (cell != nullptr) drawChip(store, pass, page, x, y, *cell, nullptr);
            }
        }
    }
    if (unknownRow) {
        cocos2d::logOnce("field map " + std::to_string(map) +
                         ": built-in visible layer rows not known; the map layer's chips are shown");
    }
}
