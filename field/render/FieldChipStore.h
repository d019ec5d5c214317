#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct BgAnimeEntry;
struct FieldTileGraphics;
namespace cocos2d {
class SpriteFrame;
}

// The field map's decoded chips: the chip tables of pages 0 to 2, the
// priority masks, eight pixel pages of 256 x 256 palette indices (256 bytes
// a row; pages 5 to 7 are the extension pages) and the animation codes.
// Pointer-free and fixed in layout; it lives zero-filled inside the field map.
struct FieldChipStore {
    static constexpr int kPageCount = 8;
    static constexpr int kPageSide = 256;
    static constexpr int kPageBytes = kPageSide * kPageSide;
    static constexpr int kFirstExtensionPage = 5;
    // A pixel page holds 16 x 16 chips of 16 x 16 pixels, numbered by rows.
    static constexpr int kChipsPerPageRow = 16;
    static constexpr int kChipsPerPage = kChipsPerPageRow * kChipsPerPageRow;
    // A page's tile words form a 32 x 32 grid of 8 x 8 tiles.
    static constexpr int kPageTileSide = 32;
    // Chips 0-511 are the map's pages 0 and 1; up to 128 animated chips have
    // their four frames in pages 3 and 4.
    static constexpr int kMapChips = 512;
    static constexpr int kFirstAnimPage = 3;
    static constexpr int kMaxAnimChips = 128;
    static constexpr int kNotAnimated = 15;  // animation code of a still chip

    // Index in tileWords01 (chips 0-511) or tileWords2 (0-255) of quadrant
    // q (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right) of a chip.
    static int tileWordIndex(int chip, int quadrant) {
        const int page = chip / kChipsPerPage;
        const int onPage = chip % kChipsPerPage;
        const int row = (onPage / kChipsPerPageRow) * 2 + quadrant / 2;
        const int column = (onPage % kChipsPerPageRow) * 2 + quadrant % 2;
        return page * kPageTileSide * kPageTileSide + row * kPageTileSide + column;
    }

    std::int32_t tileWords01[2048];  // tile words of chip pages 0 and 1
    std::int32_t tileWords2[1024];   // tile words of chip page 2
    std::uint8_t prioMask[512];      // priority mask of chips 0 to 511
    std::uint8_t pixelPages[kPageCount][kPageBytes];
    std::int32_t animCode[512];      // animation code of chips 0 to 511
    std::int32_t animCount;          // number of animated chips

    // The map load's chip steps (the store's layout stays as above).
    void loadChipTable(int chipTableId);
    void loadChipTableBg3(int mapId);
    void loadExtraChips(int mapId, int mode);
    // Decodes the 8 x 8 tile at tile column x, row y of pixel page `page`
    // from its tile word (mode 0 pages 0-1, mode 1 page 2).
    void decodeChip(const FieldTileGraphics& graphics, int page, int x, int y, int tileWord, int mode, int mapId);
    // Marks the chips of pages 0 and 1 whose tiles lie in a background
    // animation's window and composes their four frames into pages 3 and 4
    // (chips past the 128th stay still).
    void composeAnimatedChips(const FieldTileGraphics& graphics, const std::vector<BgAnimeEntry>& entries);
    // One tile of an animated chip for frames 0-3, at strip column a, strip
    // row b (8 x 8 tiles from the start of page 3).
    void composeAnimatedTile(const FieldTileGraphics& graphics, const std::vector<BgAnimeEntry>& entries, int a, int b,
                             int tileWord);
    // The animated chips' texture and four retained sprite frames per chip
    // (frame 4n + f is frame f of animated chip n); the frames held before
    // are released. Nothing when no chip is animated or the texture fails.
    void buildAnimatedChipFrames(std::vector<cocos2d::SpriteFrame*>& frames) const;
};

static_assert(offsetof(FieldChipStore, tileWords2) == 8192);
static_assert(offsetof(FieldChipStore, prioMask) == 12288);
static_assert(offsetof(FieldChipStore, pixelPages) == 12800);
static_assert(offsetof(FieldChipStore, pixelPages) +
                  FieldChipStore::kFirstExtensionPage * FieldChipStore::kPageBytes == 340480);
static_assert(offsetof(FieldChipStore, animCode) == 12800 + 8 * 65536);
static_assert(offsetof(FieldChipStore, animCount) == 12800 + 8 * 65536 + 2048);
static_assert(sizeof(FieldChipStore) == 12800 + 8 * 65536 + 2048 + 4);
