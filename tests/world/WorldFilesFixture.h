// A small world's map files written into a test folder: one tile-graphics
// line, a two-entry palette, chip set with chips 1 and 2, a layout, and
// (optionally) the two chip pictures and the weather pictures.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/PngBuilder.h"
#include "tests/support/ScratchFolder.h"
#include "world/map/WorldFileSets.h"
#include "world/map/WorldMapData.h"

namespace worldtest {

using Bytes = std::vector<uint8_t>;

inline void putU16(Bytes& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// Layout cells of the small world.
constexpr int kChipOneRow = 2;
constexpr int kChipOneColumn = 3;
constexpr int kLayerOneRow = 20;
constexpr int kLayerOneColumn = 6;
constexpr uint8_t kLayerOneChip = 0x44;

// Bank line 0 holds tile 1 with colours 1 and 2 in its first two pixels.
// Chip 1 of layer 0 is tile 1 in palette 1 (no priority); chip 2 of layer 0
// has tile 1 top-left with the priority bit (mask 1).
inline void writeSmallWorld(testsupport::ScratchFolder& folder, int index) {
    uint16_t ids[kWorldFileSetColumns] = {};
    ASSERT_TRUE(worldFileSetIds(ids, index));
    Bytes bank = {0, 0};
    putU16(bank, 1);
    Bytes line(64, 0);
    line[4] = 0x12;
    bank.insert(bank.end(), line.begin(), line.end());
    folder.write("Game/world/map_bin/cg" + std::to_string(ids[0]) + ".bin", bank);
    Bytes palette;
    putU16(palette, 2);
    putU16(palette, 0);
    putU16(palette, 0x001F);
    folder.write("Game/world/plt_bin/plt" + std::to_string(ids[kWorldFilePalette]) + ".bin", palette);
    Bytes chips(8, 0);                                                 // chip 0 empty
    for (uint32_t word : {0x0401u, 0u, 0u, 0u}) putU16(chips, word);  // chip 1
    for (uint32_t word : {0x2401u, 0u, 0u, 0u}) putU16(chips, word);  // chip 2, priority top-left
    char name[64];
    std::snprintf(name, sizeof name, "Game/world/Chip/Chip_%04d.dat", ids[kWorldFileChipSet]);
    folder.write(name, chips);
    Bytes layout(WorldMapData::kLayoutBytes, 0);
    layout[kChipOneRow * 96 + kChipOneColumn] = 1;
    layout[WorldMapData::kLayoutLayerBytes + kLayerOneRow * 96 + kLayerOneColumn] = kLayerOneChip;
    std::snprintf(name, sizeof name, "Game/world/Map/Map_%04d.dat", ids[kWorldFileLayout]);
    folder.write(name, layout);
}

// A w x h picture, every pixel the colour.
inline Bytes solidPng(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = 255;
    }
    return testsupport::makeRgbaPng(w, h, px);
}

// The chip pictures (512 x 512 pixels: 256 points at content scale 2) and
// the weather pictures of the world.
inline void writeWorldPictures(testsupport::ScratchFolder& folder, int index) {
    uint16_t ids[kWorldFileSetColumns] = {};
    ASSERT_TRUE(worldFileSetIds(ids, index));
    for (int layer = 0; layer < 2; ++layer) {
        char name[64];
        std::snprintf(name, sizeof name, "Game/world/worldchip_%d_%d_%d.png", ids[kWorldFileChipSet],
                      ids[kWorldFilePalette], layer);
        folder.write(name, solidPng(512, 512, 40, 80, static_cast<uint8_t>(120 + layer)));
    }
    for (int picture : {static_cast<int>(ids[kWorldFileWeatherPicture]), 2}) {
        for (int half : {2, 3}) {
            folder.write("Game/world/worldchipScr3_" + std::to_string(picture) + "_" + std::to_string(half) + ".png",
                         solidPng(16, 16, 200, 200, 200));
        }
    }
    folder.write("Game/common/minimap_mark.png", solidPng(48, 16, 255, 0, 0));
}

}  // namespace worldtest
