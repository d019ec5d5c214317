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
    void composeAnimatedChips(const FieldTileGraphics& graphics, const std::vector<BgAnimeEntry>& entries);
    // Four retained frames per animation.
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
