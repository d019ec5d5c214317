// The world map as palette indexes, one byte per map pixel (0 transparent),
// painted from the layout and the decoded chips; the index textures of the
// six map blocks are cut from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class WorldMapData;

struct WorldIndexImage {
    static constexpr int kWidth = 1536;
    static constexpr int kHeight = 1024;
    static constexpr int kBlockSide = 512;
    static constexpr int kCellSide = 16;  // one layout cell (a chip) of the map
    static constexpr int kBlockColumns = kWidth / kBlockSide;

    WorldIndexImage() : pixels(static_cast<size_t>(kWidth) * kHeight, 0) {}
    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * kWidth + x]; }

    // Row 0 is the top row of the map.
    std::vector<uint8_t> pixels;
};

// Paints every non-empty cell of the layout's layer: whole chips, or in
// priority mode only the chip quarters whose priority bit is set. Chip pixels
// of 0 leave the image as it was.
void paintLayer(WorldIndexImage& image, const WorldMapData& data, int layer, bool priorityMode);
// The same for the one layout cell (row, column) alone.
void paintCell(WorldIndexImage& image, const WorldMapData& data, int layer, bool priorityMode, int row, int column);
// Sets the pixels of layout cell (row, column) to 0.
void clearCell(WorldIndexImage& image, int row, int column);
// One 8 x 8 quarter of chip `chip` of `layer` (quarter 0..3: top-left,
// top-right, bottom-left, bottom-right) at image pixel (x, y).
void paintQuadrant(WorldIndexImage& image, const WorldMapData& data, int layer, int chip, int quarter, int x, int y);
// Block k (3 x row + column) of the image as 512 x 512 RGBA texels whose red
// is the index and whose other channels are 0; out is resized to fit.
void blockTexels(const WorldIndexImage& image, int block, std::vector<uint8_t>& out);
// The same texels for layout cell (row, column) alone: 16 x 16.
void cellTexels(const WorldIndexImage& image, int row, int column, std::vector<uint8_t>& out);
