/*
 * Reads a chip set of 16-bit tile words and turns them into palette-index pixels, one byte each.
 * load must run before decodeTiles, which paints the stored words from the given tile banks
 * through decodeTile. decodeTile can also paint a single place from another word, which leaves
 * tileWords and priorityMasks as they were.
 */
#include "world/map/WorldChipStore.h"

#include "field/map/MapFileReader.h"

namespace {

constexpr const char* kChipSetPath = "Game/world/Chip/Chip_%04d.dat";
constexpr int kChipsPerRow = 16;
constexpr int kChipTilePixels = 8;
constexpr uint32_t kTileNumberMask = 0x3FF;
// Tiles 896..1023 (bits 7..9 all set) lie past the seven banks: transparent.
constexpr uint32_t kBeyondBanksBits = 0x380;
constexpr uint32_t kPriorityBit = 0x2000;
constexpr uint32_t kFlipXBit = 0x4000;
constexpr uint32_t kFlipYBit = 0x8000;
constexpr int kPaletteShift = 10;
constexpr uint32_t kPaletteMask = 7;
constexpr int kColoursPerPalette = 16;
constexpr int kTilesPerBankLine = 16;

}  // namespace

bool WorldChipStore::load(int fileId) {
    MapFileReader file(mapFilePath(kChipSetPath, fileId));
    for (int layer = 0; layer < kLayers; ++layer) {
        for (int chip = 0; chip < kChips; ++chip) {
            // The file gives a chip's words as top left, top right, bottom left, bottom right.
            // Chip 35 covers rows 4 and 5, columns 6 and 7.
            const int row = 2 * (chip / kChipsPerRow);
            const int column = 2 * (chip % kChipsPerRow);
            int32_t* cells[4] = {&tileWords[layer][row][column], &tileWords[layer][row][column + 1],
                                 &tileWords[layer][row + 1][column], &tileWords[layer][row + 1][column + 1]};
            uint8_t mask = 0;
            for (int corner = 0; corner < 4; ++corner) {
                *cells[corner] = static_cast<int32_t>(file.u16());
                // Bit n belongs to corner n in that order: priority on the two lower tiles gives
                // 12.
                if ((*cells[corner] & kPriorityBit) != 0) mask |= static_cast<uint8_t>(1u << corner);
            }
            priorityMasks[layer][chip] = mask;
        }
    }
    // The arrays have been overwritten by now even when the file was not found, so after false the
    // earlier chip set is gone.
    return file.found();
}

void WorldChipStore::decodeTiles(const WorldTileGraphics& banks) {
    for (int layer = 0; layer < kLayers; ++layer) {
        for (int row = 0; row < kTileRows; ++row) {
            for (int column = 0; column < kTileColumns; ++column) {
                decodeTile(banks, layer, column, row, static_cast<uint32_t>(tileWords[layer][row][column]));
            }
        }
    }
}

void WorldChipStore::decodeTile(const WorldTileGraphics& banks, int layer, int tileColumn, int tileRow, uint32_t word) {
    if (layer < 0 || layer >= kLayers || tileColumn < 0 || tileColumn >= kTileColumns || tileRow < 0 ||
        tileRow >= kTileRows) {
        return;
    }
    // Word 0x4C23, for example, is tile 35 with palette 3, mirrored left to right.
    const uint32_t tile = word & kTileNumberMask;
    const bool beyondBanks = (word & kBeyondBanksBits) == kBeyondBanksBits;
    const uint32_t palette = (word >> kPaletteShift) & kPaletteMask;
    for (int y = 0; y < kChipTilePixels; ++y) {
        uint8_t* out = &pixels[layer][tileRow * kChipTilePixels + y][tileColumn * kChipTilePixels];
        for (int x = 0; x < kChipTilePixels; ++x) {
            if (beyondBanks) {
                out[x] = 0;
                continue;
            }
            const int sx = (word & kFlipXBit) != 0 ? kChipTilePixels - 1 - x : x;
            const int sy = (word & kFlipYBit) != 0 ? kChipTilePixels - 1 - y : y;
            const int sourceColumn = static_cast<int>(tile % kTilesPerBankLine) * kChipTilePixels + sx;
            const int sourceLine = static_cast<int>(tile / kTilesPerBankLine) * kChipTilePixels + sy;
            // A byte holds two pixels, the left one in its high four bits. For word 0x4C23, x = 0
            // reads source column 31, the low half of byte 15 in its line.
            const uint8_t source = banks.bytes[sourceLine * WorldTileGraphics::kLineBytes + sourceColumn / 2];
            const uint32_t colour = (sourceColumn & 1) == 0 ? source >> 4 : source & 0x0F;
            // Colour 0 gives index 0 whatever the palette, so it stays transparent. Colour 5 of
            // palette 3 gives 53; the highest index is 127.
            out[x] = colour == 0 ? 0 : static_cast<uint8_t>(palette * kColoursPerPalette + colour);
        }
    }
}
