// Decoding of the 4-bit tile graphics into the chip store's 8-bit pages.
#include "field/map/FieldMapFiles.h"
#include "field/render/FieldChipStore.h"
#include "field/render/TileWord.h"

namespace {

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
    using namespace tileword;
    constexpr int kTilesPerSide = kPageSide / kTileSide;
    if (page < 0 || page >= kPageCount || x < 0 || x >= kTilesPerSide || y < 0 || y >= kTilesPerSide) return;
    const bool backgroundAnimeTile = slotOf(tileWord) == FieldTileGraphics::kBgAnimeSlot;
    const int palette = paletteOf(tileWord);
    uint8_t* pixels = pixelPages[page];
    for (int i = 0; i < kTileSide; ++i) {
        for (int j = 0; j < kTileSide; ++j) {
            uint8_t& out = pixels[(y * kTileSide + i) * kPageSide + x * kTileSide + j];
            // Tiles of the background-animation sheet show only in animated chips.
            if (mode == 0 && backgroundAnimeTile) {
                out = 0;
                continue;
            }
            const int v = graphics.fixedPixel(tileWord, j, i);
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
