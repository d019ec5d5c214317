// The battle's background effects: the effect bitmaps as paletted textures,
// the tables that map an effect number to its bitmap and layout, the layout
// of the effect now selected and the palette handed to the paletted program.
// Selection runs on the battle logic thread; everything that touches the
// engine runs on the main thread while the logic is parked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Types.h"

namespace cocos2d {
class GLProgramState;
class Sprite;
class Texture2D;
}  // namespace cocos2d

class BattleBackground {
public:
    static constexpr int kEffects = 140;   // effect numbers 0-139
    static constexpr int kBitmaps = 118;   // "%d_bef.bmp", 0-117
    static constexpr int kMaxRows = 16;    // cells down a layout
    static constexpr int kPaletteColours = 16;
    static constexpr int kCellTexels = 8;  // a cell in the texture's points
    static constexpr int kCellPoints = 16; // a cell drawn at scale 2
    static constexpr int kFullOpacity = 255;

    // Layer record types of a layout file.
    static constexpr uint8_t kRecordFill = 0;
    static constexpr uint8_t kRecordMaskedTiles = 1;
    static constexpr uint8_t kRecordMaskedSingle = 112;
    static constexpr uint8_t kRecordTileCycle = 129;
    static constexpr int kCycleTiles = 32;  // tile bytes of a tile-cycle record

    // Builds the paletted program state, loads every effect bitmap and reads
    // every layout the effects name (select then reads no file).
    BattleBackground();
    ~BattleBackground();
    BattleBackground(const BattleBackground&) = delete;
    BattleBackground& operator=(const BattleBackground&) = delete;

    // Makes effect n current; false (texture and layout kept) when n has no
    // layout or lies outside the tables. The row masks are cleared either way.
    bool select(int n);
    // Takes one layout read when the background was made; a missing or short
    // file keeps what it holds.
    void loadLayout(int layout);
    // Parses a layout file's bytes (the file layer's part of loadLayout).
    void parseLayout(const uint8_t* bytes, size_t size);
    // Binds the bitmaps' own palette, or entries 1-7 of colourRow over it.
    void bindPalette();
    void bindMixedPalette(const cocos2d::Color4B* colourRow);
    // Draws layer currentLayer with its top edge at `top` into the target
    // currently begun (BattleLayerDraw.cpp).
    void drawLayer(int top);

    // The layout byte at `offset`, 0 past the data: a malformed record never
    // reads outside the layout.
    uint8_t layoutByte(int offset) const {
        return offset >= 0 && static_cast<size_t>(offset) < layoutData.size() ? layoutData[static_cast<size_t>(offset)] : 0;
    }

    int layerCount = 0;
    int cellColumns = 0;
    int cellRows = 0;
    std::vector<int> layerOffsets;
    std::vector<uint8_t> layoutData;
    int currentLayer = 0;
    int rowMasks[kMaxRows] = {};
    int originX = 0;
    int originY = 0;
    int battleEventId = 0;
    std::unordered_map<int, cocos2d::Texture2D*> bitmapTextures;  // retained
    cocos2d::Texture2D* currentTexture = nullptr;
    std::vector<cocos2d::Color4B> bitmapPalette;
    cocos2d::GLProgramState* programState = nullptr;  // retained
    int opacity = kFullOpacity;

private:
    // One cell sprite of tile `tile` (bits 0-5) at (x, y), the top-left corner.
    void drawCell(int tile, float x, float y, bool flipX, bool flipY);
    void drawRect(float srcX, float srcY, float width, float height, float x, float y);
    // The brush set up for the rectangle of the current texture at (x, y).
    cocos2d::Sprite* cellBrush(float srcX, float srcY, float width, float height, float x, float y);
    // A palette texture kept for reuse and the colours it holds.
    struct PaletteSlot {
        cocos2d::Texture2D* texture = nullptr;  // retained
        cocos2d::Color4B colours[kPaletteColours];
    };
    // Binds the colours through the slot's texture, refilled in place when
    // they changed.
    void bindColours(const cocos2d::Color4B* colours, PaletteSlot& slot);
    void drawStill(int top, uint8_t type);
    void drawFrame(int top, uint8_t type, int p);

    // Reads every layout file an effect number names, by layout number (a
    // missing file reads as no bytes), and gives the layout vectors room
    // for the largest.
    void readLayouts();

    std::vector<std::vector<uint8_t>> layoutFiles_;
    cocos2d::Sprite* cellBrush_ = nullptr;  // retained
    PaletteSlot ownPalette_;
    PaletteSlot mixedPalette_;
};

// The layout and bitmap numbers of effect n (BattleBackgroundTables.cpp):
// layout -1 = no effect; bitmap -1 = the layout's number.
int backgroundLayoutNumber(int n);
int backgroundBitmapNumber(int n);
