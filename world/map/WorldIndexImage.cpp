/*
 * Paints the map as palette indexes and cuts texels out of the result. Painting goes from layer to
 * cell to 8 x 8 quarter, each step copying decoded chip pixels over what the image already holds,
 * so the order in which layers are painted decides which one covers the other. The texel functions
 * only read the image, so they have to run after the painting they are meant to show.
 */
#include "world/map/WorldIndexImage.h"

#include <algorithm>

#include "world/map/WorldMapData.h"

namespace {

constexpr int kIndexChipSide = WorldIndexImage::kCellSide;
constexpr int kIndexQuarterSide = 8;
constexpr int kIndexChipsPerRow = 16;
constexpr int kIndexQuarters = 4;
constexpr int kTexelBytes = 4;

// Bounds are in cells, not pixels: 1024 / 16 gives rows 0..63 and 1536 / 16 gives columns 0..95.
bool insideImage(int row, int column) {
    return row >= 0 && row < WorldIndexImage::kHeight / kIndexChipSide && column >= 0 &&
           column < WorldIndexImage::kWidth / kIndexChipSide;
}

// The side x side square at (left, top) as RGBA texels whose red is the index.
void regionTexels(const WorldIndexImage& image, int left, int top, int side, std::vector<uint8_t>& out) {
    // Zeroing the whole buffer first lets the loop write red alone; green, blue and alpha stay 0.
    out.assign(static_cast<size_t>(side) * side * kTexelBytes, 0);
    for (int y = 0; y < side; ++y) {
        const uint8_t* source = &image.pixels[static_cast<size_t>(top + y) * WorldIndexImage::kWidth + left];
        uint8_t* target = &out[static_cast<size_t>(y) * side * kTexelBytes];
        for (int x = 0; x < side; ++x) target[x * kTexelBytes] = source[x];
    }
}

}  // namespace

// Chip 37 sits at column 5, row 2 of the chip sheet, so its quarter 3 is read from (80 + 8, 32 +
// 8) = (88, 40). Nothing is bounds-checked here; the caller must pass a valid layer, chip and
// position.
void paintQuadrant(WorldIndexImage& image, const WorldMapData& data, int layer, int chip, int quarter, int x, int y) {
    const int sx = (chip % kIndexChipsPerRow) * kIndexChipSide + (quarter & 1) * kIndexQuarterSide;
    const int sy = (chip / kIndexChipsPerRow) * kIndexChipSide + (quarter >> 1) * kIndexQuarterSide;
    for (int row = 0; row < kIndexQuarterSide; ++row) {
        const uint8_t* source = &data.chips->pixels[layer][sy + row][sx];
        uint8_t* target = &image.pixels[static_cast<size_t>(y + row) * WorldIndexImage::kWidth + x];
        for (int column = 0; column < kIndexQuarterSide; ++column) {
            if (source[column] != 0) target[column] = source[column];
        }
    }
}

void paintCell(WorldIndexImage& image, const WorldMapData& data, int layer, bool priorityMode, int row, int column) {
    if (layer < 0 || layer >= WorldChipStore::kLayers || !insideImage(row, column)) return;
    const int chip = data.layoutCell(layer, row, column);
    if (chip == 0) return;
    // A mask of 5 has bits 0 and 2 set, so only the two left quarters are painted.
    const int mask = priorityMode ? data.chips->priorityMasks[layer][chip] : 0xF;
    for (int quarter = 0; quarter < kIndexQuarters; ++quarter) {
        if ((mask & (1 << quarter)) == 0) continue;
        paintQuadrant(image, data, layer, chip, quarter, column * kIndexChipSide + (quarter & 1) * kIndexQuarterSide,
                      row * kIndexChipSide + (quarter >> 1) * kIndexQuarterSide);
    }
}

void paintLayer(WorldIndexImage& image, const WorldMapData& data, int layer, bool priorityMode) {
    if (layer < 0 || layer >= WorldChipStore::kLayers) return;
    for (int r = 0; r < WorldMapData::kLayoutRows; ++r) {
        for (int c = 0; c < WorldMapData::kLayoutColumns; ++c) paintCell(image, data, layer, priorityMode, r, c);
    }
}

// Painting skips pixels of 0, so a changed cell has to be cleared before it is painted again, or
// the old chip shows through the new one's transparent pixels.
void clearCell(WorldIndexImage& image, int row, int column) {
    if (!insideImage(row, column)) return;
    for (int y = 0; y < kIndexChipSide; ++y) {
        uint8_t* target = &image.pixels[static_cast<size_t>(row * kIndexChipSide + y) * WorldIndexImage::kWidth +
                                        static_cast<size_t>(column * kIndexChipSide)];
        std::fill_n(target, kIndexChipSide, uint8_t{0});
    }
}

// Block 4 is column 1, row 1, so its square starts at pixel (512, 512). The block number is not
// checked.
void blockTexels(const WorldIndexImage& image, int block, std::vector<uint8_t>& out) {
    const int side = WorldIndexImage::kBlockSide;
    regionTexels(image, (block % WorldIndexImage::kBlockColumns) * side, (block / WorldIndexImage::kBlockColumns) * side,
                 side, out);
}

void cellTexels(const WorldIndexImage& image, int row, int column, std::vector<uint8_t>& out) {
    if (!insideImage(row, column)) {
        // A cell off the map still yields a full 1024-byte buffer, all transparent index 0.
        out.assign(static_cast<size_t>(kIndexChipSide) * kIndexChipSide * kTexelBytes, 0);
        return;
    }
    regionTexels(image, column * kIndexChipSide, row * kIndexChipSide, kIndexChipSide, out);
}
