// The world's index image: whole chips and priority quarters painted from a
// two-chip layout with 16 x 16 chips, transparency of colour 0, and the cut
// into block texels.
#include "world/map/WorldIndexImage.h"

#include <gtest/gtest.h>

#include "world/map/WorldMapData.h"

namespace {

// Chip 1 of layer 0: every pixel 0x21 except a transparent top-left pixel of
// each quarter; priority on the top-right and bottom-left quarters. Chip 2
// of layer 1: every pixel 0x35, no priority.
void fillChips(WorldMapData& data) {
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            data.chips->pixels[0][y][16 + x] = (x % 8 == 0 && y % 8 == 0) ? 0 : 0x21;
            data.chips->pixels[1][y][32 + x] = 0x35;
        }
    }
    data.chips->priorityMasks[0][1] = 2 | 4;
}

TEST(WorldIndexImageTest, PaintsWholeChipsAndPriorityQuarters) {
    WorldMapData data;
    fillChips(data);
    data.layout[5 * 96 + 7] = 1;                                // layer 0, row 5, column 7
    data.layout[WorldMapData::kLayoutLayerBytes + 5 * 96 + 7] = 2;  // layer 1 under it
    data.layout[WorldMapData::kLayoutLayerBytes + 63 * 96 + 95] = 2;  // bottom-right cell

    WorldIndexImage full;
    paintLayer(full, data, 1, false);
    paintLayer(full, data, 0, false);
    WorldIndexImage priority;
    paintLayer(priority, data, 0, true);

    const int x0 = 7 * 16;
    const int y0 = 5 * 16;
    struct Case {
        int x, y;
        int full, priority;
    };
    const Case cases[] = {
        {x0 + 1, y0 + 1, 0x21, 0},        // top-left quarter: no priority
        {x0, y0, 0x35, 0},                // transparent chip pixel shows layer 1
        {x0 + 9, y0 + 1, 0x21, 0x21},     // top-right: priority
        {x0 + 8, y0, 0x35, 0},            // its transparent pixel
        {x0 + 1, y0 + 9, 0x21, 0x21},     // bottom-left: priority
        {x0 + 9, y0 + 9, 0x21, 0},        // bottom-right: no priority
        {x0 - 1, y0, 0, 0},               // next cell: chip 0 draws nothing
        {1535, 1023, 0x35, 0},            // last pixel of the map
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(full.at(c.x, c.y), c.full) << c.x << "," << c.y;
        EXPECT_EQ(priority.at(c.x, c.y), c.priority) << c.x << "," << c.y;
    }
}

TEST(WorldIndexImageTest, BlockTexelsCarryTheIndexInRed) {
    WorldIndexImage image;
    image.pixels[static_cast<size_t>(600) * WorldIndexImage::kWidth + 1030] = 0x7F;  // block 5 (row 1, column 2)
    std::vector<uint8_t> texels;
    blockTexels(image, 5, texels);
    ASSERT_EQ(texels.size(), 512u * 512u * 4u);
    const size_t at = (static_cast<size_t>(600 - 512) * 512 + (1030 - 1024)) * 4;
    EXPECT_EQ(texels[at], 0x7F);
    EXPECT_EQ(texels[at + 1], 0);
    EXPECT_EQ(texels[at + 3], 0);
    blockTexels(image, 4, texels);
    for (size_t i = 0; i < texels.size(); i += 4) ASSERT_EQ(texels[i], 0) << "block 4 is empty";
}

}  // namespace
