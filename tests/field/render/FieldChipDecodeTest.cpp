// The chip store's file steps: chip tables and priority masks, the
// pre-decoded extra pictures, and the decode of 4-bit tiles into pages.
#include <gtest/gtest.h>

#include <memory>

#include "field/map/FieldMapFiles.h"
#include "field/render/FieldChipStore.h"
#include "tests/support/FieldMapFileBuilder.h"
#include "tests/support/FileLayerSandbox.h"

using fieldfiles::Bytes;
using fieldfiles::putU32;

namespace {

class FieldChipDecodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_unique<FieldChipStore>();
        graphics = std::make_unique<FieldTileGraphics>();
    }
    void write(const std::string& path, const Bytes& bytes) { sandbox.folder.write(path, bytes); }
    uint8_t pixel(int page, int x, int y) const { return store->pixelPages[page][y * 256 + x]; }

    testsupport::FileLayerSandbox sandbox;
    std::unique_ptr<FieldChipStore> store;
    std::unique_ptr<FieldTileGraphics> graphics;
};

TEST_F(FieldChipDecodeTest, ChipTablePlacesTileWordsAndPriorityMasks) {
    // Four chips; chip 1 has its bottom-right tile high, chip 3 all four.
    write("Game/field/ChipTable/ChipTable_0003.dat",
          fieldfiles::chipTable({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}, {0, 8, 0, 15}));
    store->prioMask[300] = 7;
    store->loadChipTable(3);
    // Chip 1: top-left tile at tile row 0, column 2.
    EXPECT_EQ(store->tileWords01[2], 5);
    EXPECT_EQ(store->tileWords01[3], 6);
    EXPECT_EQ(store->tileWords01[32 + 2], 7);
    EXPECT_EQ(store->tileWords01[32 + 3], 8);
    EXPECT_EQ(store->prioMask[0], 0);
    EXPECT_EQ(store->prioMask[1], 8);
    EXPECT_EQ(store->prioMask[3], 15);
    EXPECT_EQ(store->prioMask[300], 0);

    // Chip 256 (page 1, chip 0) starts the second word grid.
    Bytes table = fieldfiles::chipTable({}, {});
    table[256 * 12] = 0x34;
    write("Game/field/ChipTable/ChipTable_0004.dat", table);
    store->loadChipTable(4);
    EXPECT_EQ(store->tileWords01[1024], 0x34);

    // The third-layer table: 256 chips, flags ignored; a short file reads 0.
    Bytes bg3 = fieldfiles::chipTable({{0, 0, 0, 0}, {0x21, 0x22, 0x23, 0x24}}, {15, 15}, 256);
    bg3.resize(12 + 4);  // the second tile word has one byte only
    write("Game/field/ChipTable/ChipTableBg3_0009.dat", bg3);
    store->tileWords2[3] = 99;
    store->loadChipTableBg3(9);
    EXPECT_EQ(store->tileWords2[2], 0x21);
    EXPECT_EQ(store->tileWords2[3], 0);
}

Bytes picture(uint32_t width, uint32_t rows, uint8_t value) {
    Bytes out;
    putU32(out, width);
    putU32(out, rows);
    for (uint32_t i = 0; i < width * rows; ++i) out.push_back(static_cast<uint8_t>(value + i % width));
    return out;
}

TEST_F(FieldChipDecodeTest, ExtraPicturesGoToTheirPagesWithinPageBounds) {
    write("Game/field/map_bin/cgext40.bin", picture(4, 3, 10));
    store->loadExtraChips(40, 0);
    EXPECT_EQ(pixel(5, 3, 2), 13);
    EXPECT_EQ(pixel(5, 4, 2), 0);

    write("Game/field/map_bin/cgext41_0.bin", picture(2, 2, 20));
    write("Game/field/map_bin/cgext41_1.bin", picture(2, 2, 30));
    store->loadExtraChips(41, 2);
    EXPECT_EQ(pixel(5, 1, 1), 21);
    EXPECT_EQ(pixel(6, 0, 0), 30);

    // A picture wider and taller than a page is cut at the page's edges;
    // the next row still starts at the file's next row.
    write("Game/field/map_bin/cg_bg.bin", picture(300, 300, 0));
    store->loadExtraChips(1, -1);
    EXPECT_EQ(pixel(1, 255, 0), 255);
    EXPECT_EQ(pixel(1, 0, 255), 0);
    EXPECT_EQ(pixel(1, 1, 255), 1);
    EXPECT_EQ(pixel(2, 0, 0), 0);

    // cg646 files: a row count with bit 31 means no rows.
    write("Game/field/map_bin/cg646_0.bin", picture(2, 1, 50));
    Bytes empty;
    putU32(empty, 2);
    putU32(empty, 0x80000001u);
    empty.insert(empty.end(), {60, 61});
    write("Game/field/map_bin/cg646_1.bin", empty);
    store->loadExtraChips(646, -3);
    EXPECT_EQ(pixel(0, 1, 0), 51);
    EXPECT_EQ(pixel(1, 0, 0), 0);

    // More numbered files than extension pages: only pages 5 to 7 are read.
    for (int k = 0; k < 5; ++k) {
        write("Game/field/map_bin/cgext42_" + std::to_string(k) + ".bin", picture(1, 1, static_cast<uint8_t>(70 + k)));
    }
    store->loadExtraChips(42, 5);
    EXPECT_EQ(pixel(7, 0, 0), 72);
    EXPECT_EQ(store->animCode[0], 0);
}

// Puts pixel v at (x, y) of the fixed sheets (slot s starts at sheet row s x 64).
void setSheetPixel(FieldTileGraphics& g, int x, int y, int v) {
    uint8_t& b = (&g.fixedSlots[0][0])[y * 64 + x / 2];
    b = static_cast<uint8_t>((x % 2) == 0 ? (b & 0x0F) | (v << 4) : (b & 0xF0) | v);
}

TEST_F(FieldChipDecodeTest, DecodeAppliesFlipsPalettesAndModes) {
    // Tile 5 of slot 0: columns 40-47, rows 0-7; pixel value 1 + column.
    for (int j = 0; j < 8; ++j) {
        for (int i = 0; i < 8; ++i) setSheetPixel(*graphics, 40 + j, i, j == 0 ? 0 : j);
    }
    // 0x1405: tile 5, flipped across, palette 1.
    store->decodeChip(*graphics, 0, 3, 2, 0x1405, 0, 1);
    for (int j = 0; j < 8; ++j) {
        const int source = 7 - j;
        EXPECT_EQ(pixel(0, 24 + j, 16 + 4), source == 0 ? 0 : 16 + source) << j;
    }

    // Slot bits 7 write zeros on pages 0 and 1.
    store->pixelPages[1][0] = 9;
    store->decodeChip(*graphics, 1, 0, 0, 0x0380 | 0x1000, 0, 1);
    EXPECT_EQ(pixel(1, 0, 0), 0);

    // Mode 1: palette bases, and the opaque third layer of map 630.
    struct ThirdLayerCase {
        int palette, map, expectSet, expectClear;
    } const cases[] = {
        {0, 1, 5, 0},        {3, 1, 5, 0},        {4, 1, 5 + 0x10, 0}, {5, 1, 5 + 0xB0, 0},
        {6, 1, 5 + 0xC0, 0}, {7, 1, 5 + 0xD0, 0}, {12, 1, 5 + 0x10, 0}, {2, 630, 5, 0x14},
    };
    for (const ThirdLayerCase& c : cases) {
        store->decodeChip(*graphics, 2, 0, 0, (c.palette << 12) | 5, 1, c.map);
        EXPECT_EQ(pixel(2, 2, 0), c.expectSet - 5 + 2) << c.palette << " map " << c.map;  // source column 2 holds 2
        EXPECT_EQ(pixel(2, 0, 0), c.expectClear) << c.palette << " map " << c.map;
    }

    // A third-layer word naming slot 7 reads past the fixed sheets: zeros,
    // and a tile position off the page writes nothing.
    store->decodeChip(*graphics, 2, 1, 0, 0x3FF, 1, 1);
    EXPECT_EQ(pixel(2, 8, 0), 0);
    store->decodeChip(*graphics, 2, 32, 0, 5, 1, 1);
    store->decodeChip(*graphics, 8, 0, 0, 5, 1, 1);
}

TEST_F(FieldChipDecodeTest, DecodeFlipsVertically) {
    setSheetPixel(*graphics, 0, 7 + 8, 9);  // tile 16 (row 1 of slot 0), bottom-left pixel
    store->decodeChip(*graphics, 0, 0, 0, 0x0810, 0, 1);
    EXPECT_EQ(pixel(0, 0, 0), 9);
    EXPECT_EQ(pixel(0, 0, 7), 0);
}

}  // namespace
