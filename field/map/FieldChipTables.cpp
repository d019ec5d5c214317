// The chip table files of the chip store and the pre-decoded extra chip
// pictures written straight into its pixel pages.
#include <cstring>

#include "field/map/FieldMapFiles.h"
#include "field/map/MapFileReader.h"
#include "field/render/FieldChipStore.h"

namespace {

constexpr uint32_t kTileFlagHighPriority = 0x01;

// Chip pictures: u32 row width and row count, then the rows; at most one
// pixel page of 256 x 256.
constexpr uint32_t kExtraPictureMaxSide = FieldChipStore::kPageSide;
constexpr uint32_t kNoRowsBit = 0x80000000u;  // cg646 files: a row count with bit 31 means no rows

enum ExtraChipMode { kExtraOwnMap = 0, kExtraBackground = -1, kExtraColossus = -2, kExtraTwoWhole = -3 };
constexpr int kExtraBackgroundPage = 1;
constexpr int kExtraColossusPage = 2;
constexpr int kExtraTwoWholeFiles = 2;

void readExtraPicture(const std::string& path, FieldChipStore& store, int page, bool highBitMeansEmpty) {
    if (page < 0 || page >= FieldChipStore::kPageCount) return;
    MapFileReader file(path);
    const uint32_t width = file.u32();
    uint32_t rows = file.u32();
    if (highBitMeansEmpty && (rows & kNoRowsBit) != 0) rows = 0;
    // Rows wider than a page row are cut at the page's edge and the rest of
    // the row skipped; rows past the page's last row are not read.
    const uint32_t keptWidth = width < kExtraPictureMaxSide ? width : kExtraPictureMaxSide;
    const uint32_t keptRows = rows < kExtraPictureMaxSide ? rows : kExtraPictureMaxSide;
    uint8_t* pixels = store.pixelPages[page];
    for (uint32_t r = 0; r < keptRows && file.remaining() > 0; ++r) {
        file.copyTo(pixels + r * FieldChipStore::kPageSide, keptWidth);
        file.skip(width - keptWidth);
    }
}

}  // namespace

void FieldChipStore::loadChipTable(int chipTableId) {
    MapFileReader file(mapFilePath("Game/field/ChipTable/ChipTable_%04d.dat", chipTableId));
    for (int chip = 0; chip < kMapChips; ++chip) {
        uint8_t mask = 0;
        for (int quadrant = 0; quadrant < 4; ++quadrant) {
            tileWords01[tileWordIndex(chip, quadrant)] = static_cast<int32_t>(file.u16());
            if ((file.u8() & kTileFlagHighPriority) != 0) mask = static_cast<uint8_t>(mask | (1 << quadrant));
        }
        prioMask[chip] = mask;
    }
}

void FieldChipStore::loadChipTableBg3(int mapId) {
    MapFileReader file(mapFilePath("Game/field/ChipTable/ChipTableBg3_%04d.dat", mapId));
    for (int chip = 0; chip < FieldChipStore::kChipsPerPage; ++chip) {
        for (int quadrant = 0; quadrant < 4; ++quadrant) {
            tileWords2[tileWordIndex(chip, quadrant)] = static_cast<int32_t>(file.u16());
            file.u8();  // the flag bytes of the third layer are not used
        }
    }
}

void FieldChipStore::loadExtraChips(int mapId, int mode) {
    switch (mode) {
    case kExtraOwnMap:
        readExtraPicture(mapFilePath("Game/field/map_bin/cgext%d.bin", mapId), *this, kFirstExtensionPage, false);
        return;
    case kExtraBackground:
        readExtraPicture("Game/field/map_bin/cg_bg.bin", *this, kExtraBackgroundPage, false);
        return;
    case kExtraColossus:
        readExtraPicture("Game/field/map_bin/cgext_colossus.bin", *this, kExtraColossusPage, false);
        return;
    case kExtraTwoWhole:
        for (int k = 0; k < kExtraTwoWholeFiles; ++k) {
            readExtraPicture(mapFilePath("Game/field/map_bin/cg646_%d.bin", k), *this, k, true);
        }
        return;
    default:
        // Numbered files go to the extension pages 5 onwards; pages past the
        // store are not read.
        for (int k = 0; k < mode && kFirstExtensionPage + k < kPageCount; ++k) {
            readExtraPicture(mapFilePath("Game/field/map_bin/cgext%d_%d.bin", mapId, k), *this,
                             kFirstExtensionPage + k, false);
        }
        return;
    }
}
