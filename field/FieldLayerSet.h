#pragma once

#include <cstdint>

#include "field/TileLayer.h"

struct FieldChipStore;
struct LayerPixelBuffer;

// The field map's record of its background layers. This part holds the
// layer set's view of the map's five extension tile layers and the routines
// that draw chips from them, or from a built-in tilemap, into layer buffers.
class FieldLayerSet {
public:
    static constexpr int kTileLayerCount = 5;
    static constexpr int kCopySlot = 4;  // the fifth layer, drawn in copy mode

    // Draws a grid of cells as 16 x 16 chips into a layer buffer. The grid is
    // the tile layer of `slot` when mapId is -1, otherwise the built-in
    // tilemap of mapId (and, for map 107, the slot); a map id without a
    // tilemap gives empty cells of the slot layer's size. Slot 4 copies every
    // pixel and draws an empty cell as chip 0 of page 0; slots 0 to 3 skip
    // empty cells and zero pixels and read pages 2 and up from the extension
    // pages. Rows run from firstRow to lastRow and columns from firstCol to
    // the grid's last column (`unused` and `lastCol` are not read); every
    // chip lands at (16 * column + xOffset, 16 * row). Cells that name no
    // page of the chip store are skipped and chips are clipped to the buffer.
    void drawLayerTiles(LayerPixelBuffer& buffer, const FieldChipStore& store, int unused, int slot,
                        int firstCol, int lastCol, int firstRow, int lastRow, int xOffset,
                        int mapId) const;

    // The map load's layer steps.
    void loadMapTable(int layerTableId, int mapId);
    void loadMapExt(int mapId);
    void applyMapPatches(int mapId);
    void publishLayerSizes();
    void setupScrollArea(bool windowGiven, int left, int right, int top, int bottom);
    void loadSecondBackground();
    void loadMapChipTextures(int chipTableId, int paletteId, int extraPages);
    void buildLayerTextures(const FieldChipStore& store, int mapId);

    // Puts chip 0 of page 0, zero pixels included, into every cell of the
    // window, clipped to the buffer.
    void fillWithFirstChip(LayerPixelBuffer& buffer, const FieldChipStore& store, int firstCol,
                           int lastCol, int firstRow, int lastRow) const;

    // The map's layer description (filled by the map load).
    int layerWidth[3] = {};   // chips, layers 0-2
    int layerHeight[3] = {};
    uint8_t extensionPresent = 0;
    int extensionWidth = 0;    // chips
    int extensionHeight = 0;
    int extensionOffsetX = 0;  // pixels the extension layer is shifted by (set by the view set-up)
    uint8_t noThirdLayer = 0;  // the map has no third-layer chips
    uint8_t renderFlags = 0;
    int layerMode = 0;

    // The first of the map's five extension tile layers, slots 0 to 4 (not
    // owned; the field map points it at the game work's grids).
    TileLayer* tileLayers = nullptr;
};
