// The world's chip sets: 16-pixel map cells of four 8-pixel tiles for each of
// the two map layers, their priority masks and their decoded pixels.
#pragma once

#include <cstdint>

// The seven tile-graphics banks of one world, alive while a world loads. A
// bank is 64 lines of 128 pixels at 4 bits per pixel (high nibble left).
struct WorldTileGraphics {
    static constexpr int kBanks = 7;
    static constexpr int kLinesPerBank = 64;
    static constexpr int kLineBytes = 64;
    static constexpr int kBankBytes = kLinesPerBank * kLineBytes;
    uint8_t bytes[kBanks * kBankBytes] = {};
};

class WorldChipStore {
public:
    static constexpr int kLayers = 2;
    static constexpr int kTileRows = 32;
    static constexpr int kTileColumns = 32;
    static constexpr int kChips = 256;
    static constexpr int kPixelRows = 256;
    static constexpr int kPixelColumns = 256;

    // Reads chip set fileId; words past the end of a short or missing file
    // read as 0. False when the file was not found.
    bool load(int fileId);
    // Fills the pixels from the tile words and the banks.
    void decodeTiles(const WorldTileGraphics& banks);
    void decodeTile(const WorldTileGraphics& banks, int layer, int tileColumn, int tileRow, uint32_t word);

    // Console tile words: bits 0-9 tile, 10-12 palette, 13 priority, 14
    // horizontal flip, 15 vertical flip.
    int32_t tileWords[kLayers][kTileRows][kTileColumns] = {};
    // Bits 0..3: the top-left, top-right, bottom-left, bottom-right tile of
    // the chip has its priority bit.
    uint8_t priorityMasks[kLayers][kChips] = {};
    // palette * 16 + colour, 0 transparent; chip n at ((n % 16) * 16, (n / 16) * 16).
    uint8_t pixels[kLayers][kPixelRows][kPixelColumns] = {};
};
