#include "world/map/WorldIndexImage.h"

#include "world/map/WorldMapData.h"

namespace {

constexpr int kIndexChipSide = 16;
constexpr int kIndexQuarterSide = 8;
constexpr int kIndexChipsPerRow = 16;
constexpr int kIndexQuarters = 4;
constexpr int kTexelBytes = 4;

}  // namespace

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

void paintLayer(WorldIndexImage& image, const WorldMapData& data, int layer, bool priorityMode) {
    if (layer < 0 || layer >= WorldChipStore::kLayers) return;
    for (int r = 0; r < WorldMapData::kLayoutRows; ++r) {
        for (int c = 0; c < WorldMapData::kLayoutColumns; ++c) {
            const int chip = data.layoutCell(layer, r, c);
            if (chip == 0) continue;
            const int mask = priorityMode ? data.chips->priorityMasks[layer][chip] : 0xF;
            for (int quarter = 0; quarter < kIndexQuarters; ++quarter) {
                if ((mask & (1 << quarter)) == 0) continue;
                paintQuadrant(image, data, layer, chip, quarter, c * kIndexChipSide + (quarter & 1) * kIndexQuarterSide,
                              r * kIndexChipSide + (quarter >> 1) * kIndexQuarterSide);
            }
        }
    }
}

void blockTexels(const WorldIndexImage& image, int block, std::vector<uint8_t>& out) {
    const int side = WorldIndexImage::kBlockSide;
    out.assign(static_cast<size_t>(side) * side * kTexelBytes, 0);
    const int left = (block % WorldIndexImage::kBlockColumns) * side;
    const int top = (block / WorldIndexImage::kBlockColumns) * side;
    for (int y = 0; y < side; ++y) {
        const uint8_t* source = &image.pixels[static_cast<size_t>(top + y) * WorldIndexImage::kWidth + left];
        uint8_t* target = &out[static_cast<size_t>(y) * side * kTexelBytes];
        for (int x = 0; x < side; ++x) target[x * kTexelBytes] = source[x];
    }
}
