// Decoding of the 4-bit tile graphics into the chip store's 8-bit pages.
#include "field/FieldChipStore.h"
#include "field/FieldMapFiles.h"

namespace {

// Tile word: bits 0-3 column, 4-6 row, 7-9 slot (bits 0-9 the tile number),
// bit 10 horizontal flip, bit 11 vertical flip, bits 12-15 palette.
constexpr int kTileColumnMask = 0xF;
constexpr int kTileNumberMask = 0x3FF;
constexpr int kTileRowShift = 4;
constexpr int kTileSlotShift = 7;
constexpr int kTileSlotMask = 0x7;
constexpr int kTileFlipX = 0x400;
constexpr int kTileFlipY = 0x800;
constexpr int kTilePaletteShift = 12;
constexpr int kTilePaletteMask = 0xF;
constexpr int kTileSide = 8;
constexpr int kSheetRowBytes = 64;  // a sheet is 128 pixels wide, two pixels a byte
constexpr int kColoursPerPalette = 16;

// Third-layer pixels: the palette number picks the bank part they show in.
constexpr int kThirdLayerOpaqueIndex = 0x14;  // maps whose third layer has no holes
int thirdLayerBase(int palette) {
    switch (palette) {
    case 0: case 1: case 2: case 3: return 0;
    case 5: return 0xB0;
    case 6: return 0xC0;
    case 7: return 0xD0;
    default: return 0x10;  // 4 and 8-15
    }
}
bool thirdLayerIsOpaque(int map) { return (map >= 159 && map <= 161) || map == 630; }

}  // namespace

void FieldChipStore::decodeChip(const FieldTileGraphics& graphics, int page, int x, int y, int tileWord, int mode,
                                int mapId) {
    constexpr int kTilesPerSide = kPageSide / kTileSide;
    if (page < 0 || page >= kPageCount || x < 0 || x >= kTilesPerSide || y < 0 || y >= kTilesPerSide) return;
    const uint8_t* sheets = &graphics.fixedSlots[0][0];
    constexpr int kSheetBytes = FieldTileGraphics::kFixedSlots * FieldTileGraphics::kSlotBytes;
    const bool backgroundAnimeTile =
        ((tileWord >> kTileSlotShift) & kTileSlotMask) == FieldTileGraphics::kBgAnimeSlot;
    const int palette = (tileWord >> kTilePaletteShift) & kTilePaletteMask;
    uint8_t* pixels = pixelPages[page];
    for (int i = 0; i < kTileSide; ++i) {
        for (int j = 0; j < kTileSide; ++j) {
            uint8_t& out = pixels[(y * kTileSide + i) * kPageSide + x * kTileSide + j];
            // Tiles of the background-animation sheet show only in animated chips.
            if (mode == 0 && backgroundAnimeTile) {
                out = 0;
                continue;
            }
            const int column = ((tileWord & kTileFlipX) != 0 ? kTileSide - 1 - j : j) + (tileWord & kTileColumnMask) * kTileSide;
            const int row = ((tileWord & kTileFlipY) != 0 ? kTileSide - 1 - i : i) +
                            ((tileWord & kTileNumberMask) >> kTileRowShift) * kTileSide;
            const int at = row * kSheetRowBytes + column / 2;
            // Only slots 0-6 are fixed sheets; a word naming slot 7 here reads 0.
            const int packed = at < kSheetBytes ? sheets[at] : 0;
            const int v = (column & 1) == 0 ? packed >> 4 : packed & 0xF;
            if (mode == 0) {
                out = static_cast<uint8_t>(v == 0 ? 0 : palette * kColoursPerPalette + v);
            } else if (v == 0) {
                out = static_cast<uint8_t>(thirdLayerIsOpaque(mapId) ? kThirdLayerOpaqueIndex : 0);
            } else {
                out = static_cast<uint8_t>(v + thirdLayerBase(palette));
            }
        }
    }
}
