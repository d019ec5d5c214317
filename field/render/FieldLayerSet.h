#pragma once

#include <cstdint>

#include "engine/renderer/PixelBox.h"
#include "field/render/TileLayer.h"

#include <array>
#include <vector>

struct FieldChipStore;
struct LayerPixelBuffer;
namespace cocos2d {
class Texture2D;
}

// Where an animated chip is to be drawn: x, y in points of the target the
// chips go to, and the chip's animation code. The chip drawing collects
// these; the frame drawing draws them from the animated-chip frames.
struct AnimChipPlacement {
    int32_t x = 0;
    int32_t y = 0;
    int32_t code = 0;
};

// The field map's record of its background layers. This part holds the
// layer set's view of the map's five extension tile layers and the routines
// that draw chips from them, or from a built-in tilemap, into layer buffers.
class FieldLayerSet {
public:
    static constexpr int kTileLayerCount = 5;
    static constexpr int kCopySlot = 4;  // the fifth layer, drawn in copy mode
    // Redraw bits: the layers (0, 1, 2) whose tiles the field engine changed.
    static constexpr int kRedrawLayer0 = 0x01;
    static constexpr int kRedrawLayer1 = 0x02;
    static constexpr int kRedrawLayer2 = 0x04;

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
    void publishLayerSizes();
    void setupScrollArea(bool windowGiven, int left, int right, int top, int bottom);
    // The full-colour chip pictures "mapchip_<chip table>_<palette>_<page>.png"
    // of pages 0 and 1 and of 0 to 2 extra pages (2 and 3), each retained in
    // its slot in place of the one before; a picture found nowhere leaves
    // its slot empty (the layer then shows its index colours only).
    void loadMapChipTextures(int chipTableId, int paletteId, int extraPages);
    // The second background picture "cg<graphicsId>_1.png" into the last slot.
    void loadSecondBackground(int graphicsId);
    void buildLayerTextures(const FieldChipStore& store, int mapId);

    // Lays the chips of map layer 0, 1 or 2 of one priority pass into a
    // buffer: pass 1 the high-priority quadrants, pass 0 the others. Rows and
    // columns are cut to the layer; chip (column, row) lands at
    // (xOffset + 16 * column, 16 * row), zero pixels left out.
    void layChips(LayerPixelBuffer& buffer, const FieldChipStore& store, int pass, int layer, int firstCol,
                  int lastCol, int firstRow, int lastRow, int xOffset) const;

    // The visible chip window a layer texture build starts from, and whether
    // the extension grids are drawn (set by the first layer that finds grid 0).
    struct LayerBuildState {
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
        bool hasExtension = false;
    };
    static constexpr int kLayerTextures = 4;  // layers 0, 1, 2 and 3 (the high-priority overlay)
    // Composes the index picture of layer 0, 1, 2 or 3 at its power-of-two
    // size; false (and nothing composed) for layer 2 when the map has none.
    bool composeLayer(int layer, const FieldChipStore& store, int mapId, LayerBuildState& state,
                      LayerPixelBuffer& out);
    // A layer side of 16, 32 or 64 chips repeats through texture wrapping;
    // any other side (48) clamps.
    static bool layerSideRepeats(int chips);
    // Releases the layer and mapchip textures that are set.
    void releaseTextures();

    // Puts chip 0 of page 0, zero pixels included, into every cell of the
    // window, clipped to the buffer.
    void fillWithFirstChip(LayerPixelBuffer& buffer, const FieldChipStore& store, int firstCol,
                           int lastCol, int firstRow, int lastRow) const;

    // --- Chip sprites: the full-colour chip pictures drawn chip by chip into
    // the render target that is begun (FieldChipSprites.cpp). Sprites are
    // anchored at their bottom-left corner; map row r lands at
    // y = (extent rows - r - 1) x 16.
    // One chip of page 0 or 1 (pass 0 the low-priority quadrants, pass 1
    // the high ones); animated chips only go to the list.
    void drawChip(const FieldChipStore& store, int pass, int page, int x, int y, int chip,
                  std::vector<AnimChipPlacement>* list) const;
    // The visible window of layer 0 or 1, chip by chip.
    void drawChipsWithPriority(const FieldChipStore& store, int pass, int layer, std::vector<AnimChipPlacement>* list,
                               int xOrigin) const;
    // Extension grid `grid` as whole chips (the built-in grid of map 107
    // when mapId is 107; any other map id but -1 draws nothing).
    void drawChipSprites(const FieldChipStore& store, int layer, std::vector<AnimChipPlacement>* list, int flag,
                         int grid, int mapId) const;
    // The 16 x 16 cell of the second background picture at (sourceX, sourceY).
    void drawSecondBackgroundCell(float x, float y, float sourceX, float sourceY) const;
    // The on-screen chips of layer 0, 1 or 2 for a scroll position in map
    // pixels, as a 432-point band (FieldVisibleLayer.cpp).
    void drawVisibleLayer(const FieldChipStore& store, int pass, int layer, int scrollX, int scrollY) const;
    // The wrap masks and the chip rows of the map that the chip drawing
    // uses, from the layer sizes and the visible chip window.
    int horizontalMask(int layer) const;
    int verticalMask(int layer) const;
    int drawnExtentRows() const;
    int drawMapId = 0;  // the map the chip drawing is for (set when the stage is built)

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
    uint8_t layer2Present = 0;
    uint8_t layer1Detached = 0;  // layer 1 scrolls apart from layer 0
    uint8_t layer2Detached = 0;
    uint8_t bit6Flag = 0;        // byte 1 bit 6 of the layer table, only published
    int8_t reservedByte = 0;     // byte 4 of the layer table, kept but not used
    int scrollSpeedX[2] = {};    // auto-scroll speeds of layers 1 and 2
    int scrollSpeedY[2] = {};
    uint8_t extensionLayerPresent = 0;  // extension grid 4 was read

    // The field map's redraw bits (kRedrawLayer0-2) as the field engine set
    // them when it changed tiles (FieldMap::requestRedraw), cleared with
    // them after the redraw: the layer build keys a few maps' grids on them.
    uint8_t pendingRedraw = 0;
    uint8_t builtinGridFlag = 0;  // map 432: extension grid 3 holds the built-in grid
    cocos2d::Texture2D* layerTextures[kLayerTextures] = {};  // retained
    unsigned textureBuilds = 0;  // counts buildLayerTextures: the layer textures may have changed
    // Bit i (of word i / 64): colour index i appears in the layer's texture.
    uint64_t usedColours[kLayerTextures][4] = {};
    // Per colour index: the box of the layer texture's texels of that
    // colour (rows as uploaded), so that a palette change repaints only
    // where its colours are.
    static constexpr int kLayerColours = 256;
    std::array<std::array<cocos2d::PixelBox, kLayerColours>, kLayerTextures> colourTexels{};
    int textureOffsetX[kLayerTextures] = {};  // pixels the layer's chips are shifted right by in its texture
    // Mapchip slots: pages 0 and 1, extra pages 2 and 3, the second background.
    static constexpr int kMapchipSlots = 5;
    static constexpr int kSecondBackgroundSlot = 4;
    cocos2d::Texture2D* mapchipTextures[kMapchipSlots] = {};  // retained

    // The first of the map's five extension tile layers, slots 0 to 4 (not
    // owned; the field map points it at the game work's grids).
    TileLayer* tileLayers = nullptr;
    // Layers 0-2 and the attribute grids A, B, C of layer 0 (not owned; the
    // game work's, like the extension grids).
    MapLayer* mapLayers = nullptr;
    TileAttributeGrid* attributeGrids = nullptr;

    // The scroll area (FieldLayerSizes.cpp): the map the layer table was read
    // for, the layer set's own wrap masks (after the per-map overrides) and
    // the map extent in chips the drawing routines count rows from.
    int loadedMapId = -1;
    int wrapMaskX[3] = {};
    int wrapMaskY[3] = {};
    int extentColumns = 0;
    int extentRows = 0;
    // Wraps (column, row) with layer `layer`'s masks; false when the wrapped
    // chip lies outside the layer (a 48-chip layer wraps with 63, so indexes
    // 48-63 name no chip of it).
    bool wrapToLayer(int layer, int& column, int& row) const;
};
