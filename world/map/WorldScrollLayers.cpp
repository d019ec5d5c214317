// The world's scroll layers: the pixel-wise scroll of a layer that keeps
// its tile position in step, and the redraw of a layer that also places the
// map's view.
#include "core/map/Work20000.h"
#include "core/map/Work21000.h"
#include "core/map/Work22000.h"
#include "core/map/Work23000.h"
#include "core/map/Work25000.h"
#include "core/map/Work2E000.h"
#include "core/state/GameWork.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/map/WorldMapPort.h"
#include "world/map/WorldScrollLayers.h"

namespace {

// Per layer (1..3): the chip table (four tile words per chip), the layer's
// part of the layout, the console tile-map address; low 16 bits are used.
struct ScrollLayerTable {
    uint32_t chipTable;
    uint32_t layout;
    uint32_t tileMap;
};
using namespace worldscrolllayersplaces;  // the places of this file, in core/map/

constexpr ScrollLayerTable kScrollLayerTables[3] = {
    {kLayer1ChipTable, kLayer1Layout, 0x6000},
    {kLayer2ChipTable, kLayer2Layout, 0x6800},
    {kLayer3ChipTable, kLayer3Layout, 0x7000},
};

// The world is 192 x 128 tiles of 8 pixels, 96 x 64 chips of 16.
constexpr int kScrollTilePixels = 8;
constexpr int kWorldTileColumns = 192;
constexpr int kWorldTileRows = 128;
constexpr int kWorldChipColumns = 96;
constexpr int kWorldChipRows = 64;
constexpr uint32_t kTileMapWidthMask = 0x1FF;
constexpr uint32_t kTileMapHeightMask = 0xFF;
// Where the redraw puts the view: the layer's tile position against the
// middle of the screen.
constexpr float kViewOriginX = 128.0f;
constexpr float kViewOriginY = 96.0f;

// World 7's special view: the map id, the story bits and the tile position
// that mark the ruins reached from the east (read by no drawing yet).
constexpr int kWorldSevenIndex = 7;
constexpr int kWorldSevenMapId = 503;
constexpr int kWorldSevenStoryVarA = 496;
constexpr int32_t kWorldSevenStoryBitA = 0x20;
constexpr int kWorldSevenStoryVarB = 497;
constexpr int32_t kWorldSevenStoryBitB = 0x04;
constexpr int kWorldSevenViewX = 224;
constexpr int kWorldSevenViewY = 184;

// Moves one axis of a layer by a signed amount: moving back lowers the tile
// before the pixel, moving on raises it after.
void scrollAxis(WorldImpl& w, uint32_t pixelWord, uint32_t tileWord, int pixelSpan, int tileSpan) {
    const int amount = static_cast<int8_t>(w.rd8(kScrollAmount));
    int pixel = static_cast<int>(w.rd16(pixelWord));
    int tile = static_cast<int>(w.rd16(tileWord));
    if (amount < 0) {
        for (int i = 0; i < -amount; ++i) {
            if (pixel % kScrollTilePixels == 0) tile = tile == 0 ? tileSpan - 1 : tile - 1;
            pixel = pixel == 0 ? pixelSpan - 1 : pixel - 1;
        }
    } else {
        for (int i = 0; i < amount; ++i) {
            pixel = pixel + 1 == pixelSpan ? 0 : pixel + 1;
            if (pixel % kScrollTilePixels == 0) tile = tile + 1 == tileSpan ? 0 : tile + 1;
        }
    }
    w.wr16(pixelWord, static_cast<uint32_t>(pixel));
    w.wr16(tileWord, static_cast<uint32_t>(tile));
}

// The layer named by word 0x2E000 (1..3), or 0 for none.
int scrollLayerNumber(const WorldImpl& w) { return static_cast<int>(w.rd16(kScrollLayer) & 3); }

// The first chip column or row the redraw covers: one before the tile's
// chip when the tile is the chip's first half.
uint32_t redrawStartChip(uint32_t tile, uint32_t chipSpan) {
    uint32_t chip = tile / 2;
    if ((tile & 1) == 0) chip = chip == 0 ? chipSpan - 1 : chip - 1;
    return chip;
}

// The redraw covers a screen and a chip more each way: 18 chip columns of
// 16 chip rows.
constexpr int kRedrawColumns = 18;
constexpr int kRedrawRows = 16;
constexpr uint32_t kChipTileWordBytes = 8;
constexpr uint32_t kColumnBufferHalf = 64;
constexpr uint32_t kColumnBufferMask = 0x3F;
constexpr uint32_t kLayoutRowBytes = 96;
constexpr uint32_t kLayoutLayerBytes = kLayoutRowBytes * 64;
constexpr uint32_t kChipPixels = 16;

// Rebuilds the console tile map of the layer column by column into the
// column buffer, as the console did before handing each column to video
// memory. The hand-over itself is not emulated: the map layer draws from
// the layout, and nothing reads video memory back.
void rebuildTileMapColumns(WorldImpl& w, const ScrollLayerTable& table) {
    const uint32_t buffer = w.rd16(kColumnBufferPointer);
    uint32_t chipColumn = w.rd16(kRedrawStartColumn);
    uint32_t px = w.rd16(kRedrawPixelX);
    const uint32_t py = w.rd16(kRedrawPixelY);
    for (int left = kRedrawColumns; left > 0; --left) {
        w.wr16(kRedrawColumnsLeft, static_cast<uint32_t>(left));
        w.wr16(kRedrawLayoutColumn, ((table.layout & 0xFFFF) + chipColumn) & 0xFFFF);
        w.wr16(kRedrawRowOffset, w.rd16(kRedrawStartRow) * kLayoutRowBytes);
        w.wr16(kRedrawBufferOffset, (py & 0xF0) / 4);
        for (int row = 0; row < kRedrawRows; ++row) {
            const uint32_t rowOffset = w.rd16(kRedrawRowOffset);
            const uint32_t at = w.rd16(kRedrawBufferOffset);
            const uint32_t chip = w.rd8(kWorkBank + ((w.rd16(kRedrawLayoutColumn) + rowOffset) & 0xFFFF));
            const uint32_t words = kWorkBank + (((table.chipTable & 0xFFFF) + kChipTileWordBytes * chip) & 0xFFFF);
            const uint32_t out = kWorkBank + ((buffer + at) & 0xFFFF);
            w.wr16(out, w.rd16(words));                              // upper left
            w.wr16(out + kColumnBufferHalf, w.rd16(words + 2));      // upper right
            w.wr16(out + 2, w.rd16(words + 4));                      // lower left
            w.wr16(out + kColumnBufferHalf + 2, w.rd16(words + 6));  // lower right
            const uint32_t nextRow = rowOffset + kLayoutRowBytes;
            w.wr16(kRedrawRowOffset, nextRow == kLayoutLayerBytes ? 0 : nextRow);
            w.wr16(kRedrawBufferOffset, (at + 4) & kColumnBufferMask);
        }
        chipColumn = chipColumn + 1 == kWorldChipColumns ? 0 : chipColumn + 1;
        px = (px + kChipPixels) & kTileMapWidthMask;
        w.wr16(kRedrawStartColumn, chipColumn);
    }
    (void)px;
}

// Hands the scroll routines layer n's offset and tables; returns the offset.
uint32_t enterScrollLayer(WorldImpl& w, int n) {
    const uint32_t k = 2 * static_cast<uint32_t>(n - 1);
    w.wr16(kScrollLayerOffset, k);
    const ScrollLayerTable& table = kScrollLayerTables[n - 1];
    w.wr16(kScrollTable0, table.chipTable & 0xFFFF);
    w.wr16(kScrollTable1, table.layout & 0xFFFF);
    w.wr16(kScrollTable2, table.tileMap & 0xFFFF);
    return k;
}

}  // namespace

void worldscroll::scrollLayerX(WorldImpl& w) {
    const int n = scrollLayerNumber(w);
    if (n == 0) return;
    const uint32_t k = enterScrollLayer(w, n);
    scrollAxis(w, kLayerPixelColumn + k, kLayerTileColumn + k, kWorldTileColumns * kScrollTilePixels, kWorldTileColumns);
}

void worldscroll::scrollLayerY(WorldImpl& w) {
    const int n = scrollLayerNumber(w);
    if (n == 0) return;
    const uint32_t k = enterScrollLayer(w, n);
    scrollAxis(w, kLayerPixelRow + k, kLayerTileRow + k, kWorldTileRows * kScrollTilePixels, kWorldTileRows);
}

void worldscroll::refreshLayer(WorldImpl& w) {
    const int n = scrollLayerNumber(w);
    if (n == 0) return;
    const uint32_t k = 2 * static_cast<uint32_t>(n - 1);
    const uint32_t tx = w.rd16(kLayerTileColumn + k);
    const uint32_t ty = w.rd16(kLayerTileRow + k);
    const uint32_t pixelX = tx * kScrollTilePixels;
    const uint32_t pixelY = ty * kScrollTilePixels;
    w.wr16(kLayerPixelColumn + k, pixelX);
    w.wr16(kLayerPixelRow + k, pixelY);
    const ScrollLayerTable& table = kScrollLayerTables[n - 1];
    w.wr16(kRedrawChipTable, table.chipTable & 0xFFFF);
    w.wr16(kScrollTable2, table.layout & 0xFFFF);
    w.wr16(kScrollTable0, table.tileMap & 0xFFFF);
    w.wr16(kRedrawStartColumn, redrawStartChip(tx, kWorldChipColumns));
    w.wr16(kRedrawStartRow, redrawStartChip(ty, kWorldChipRows));
    // The console tile map starts half a chip or a chip before the view.
    w.wr16(kRedrawPixelX, (pixelX - ((pixelX & kScrollTilePixels) != 0 ? 8 : 16)) & kTileMapWidthMask);
    w.wr16(kRedrawPixelY, (pixelY - ((pixelY & kScrollTilePixels) != 0 ? 8 : 16)) & kTileMapHeightMask);
    rebuildTileMapColumns(w, table);
    if (w.worldMap != nullptr) {
        w.worldMap->setCameraPosition(kViewOriginX - static_cast<float>(pixelX), static_cast<float>(pixelY) + kViewOriginY);
    }
    bool storyMarked = false;
    bool onWorldSevenMap = false;
    if (w.gameWork != nullptr) {
        const PlayData& play = w.gameWork->playData;
        onWorldSevenMap = play.mapId == kWorldSevenMapId;
        storyMarked = (play.vars[kWorldSevenStoryVarA] & kWorldSevenStoryBitA) != 0 ||
                      (play.vars[kWorldSevenStoryVarB] & kWorldSevenStoryBitB) != 0;
    }
    w.worldSevenMark = w.worldIndex == kWorldSevenIndex && onWorldSevenMap && storyMarked &&
                             pixelX == static_cast<uint32_t>(kWorldSevenViewX) &&
                             pixelY == static_cast<uint32_t>(kWorldSevenViewY)
                         ? 1
                         : 0;
}
