// What a world's map files give the map layer: the chip sets with their
// decoded pixels, the palette and the layout, plus the copies the translated
// world code finds in the memory image (palette words, colour-animation
// table, layout). WorldMap keeps one and draws from it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Types.h"
#include "world/map/WorldChipStore.h"

class MemoryImage;

class WorldMapData {
public:
    static constexpr int kLayoutColumns = 96;
    static constexpr int kLayoutRows = 64;
    static constexpr int kLayoutLayerBytes = kLayoutColumns * kLayoutRows;
    static constexpr int kLayoutBytes = 2 * kLayoutLayerBytes;
    // The palette words' area in the image holds 256 entries; the renderer
    // reads entries 1..255 and shows the live colour of any entry the
    // palette does not hold.
    static constexpr int kPaletteEntries = 256;

    WorldMapData();

    // Loads every file of world worldIndex (0..7) and writes the image
    // copies. A world index without files refuses the load: false, and
    // nothing changes. Missing or short files load as documented on each
    // loader and are logged.
    bool loadMapSet(int worldIndex, MemoryImage& image);

    // Bank file fileId into bank slot (0..6); nothing for id 128. A count of
    // more than 64 lines is cut to the bank's 64 lines; lines the file does
    // not hold keep their bytes.
    static void loadCgBank(WorldTileGraphics& banks, int fileId, int slot);
    // Palette fileId into the palette (the file's count of entries) and its
    // words into the image at 0x18C00; the image after the file's words is
    // left as it was. The count is cut to the 256 entries of the image area;
    // words past the end of the file read 0. A missing file leaves the
    // palette empty and the image unchanged.
    void loadPalette(int fileId, MemoryImage& image);
    // The colour-animation table of worldIndex into its area at 0x2A000; a
    // file larger than the area is cut to it.
    static void loadColourAnimation(int worldIndex, MemoryImage& image);
    // The layout file; a short or missing file leaves the cells it does
    // not cover empty (no chip).
    void loadLayout(int fileId);
    // World 7's built-in layout over the whole layout. Only some of its cells
    // are known; the others hold their layer's background (logged once).
    void loadBuiltInLayout();
    void releasePalette();

    uint8_t layoutCell(int layer, int row, int column) const {
        return layout[layer * kLayoutLayerBytes + row * kLayoutColumns + column];
    }

    int worldIndex = 0;
    std::vector<cocos2d::Color4B> palette;
    uint8_t layout[kLayoutBytes] = {};
    std::unique_ptr<WorldChipStore> chips;
};
