/*
 * Draws layers of 16 x 16-pixel chips from a patterned chip store into small pixel buffers and
 * checks which blocks changed and which chip each one shows. A test sizes a layer in a slot, puts
 * cell numbers in it and calls drawLayerTiles with a slot, a column and row window, a pixel offset
 * and a map id. With map id -1 the slot's own cells are drawn; the other ids used here replace
 * them with a built-in tilemap or with nothing. Slot 4 copies whole chips, while slots 0 to 3 lay
 * chips over what the buffer holds.
 */
#include "field/render/FieldLayerSet.h"

#include <gtest/gtest.h>

#include <climits>

#include "field/tilemaps/BuiltinTilemaps.h"
#include "tests/field/FieldFixtures.h"

using fieldfix::blockIs;
using fieldfix::makeBuffer;
using fieldfix::red;
using fieldfix::showsChip;

namespace {

// Buffers start filled with this value, so a pixel that still reads 250 was left alone. It is also
// what showsChip expects under a chip's zero pixels in overlay mode, where copy mode expects 0.
constexpr int kBackground = 250;

// The set reads its layers through a pointer into this fixture's array, so resizing a slot or
// changing a cell in a test reaches the next draw without another setup step.
class FieldLayerSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = fieldfix::patternedStore();
        set.tileLayers = layers.data();
    }

    // Gives `slot` a layer of the given size with every cell 0.
    TileLayer& layer(int slot, int width, int height) {
        // The array never moves, so the returned reference stays good when other slots are sized.
        // The slot is not checked here and must be below kTileLayerCount.
        TileLayer& l = layers[static_cast<std::size_t>(slot)];
        l.resize(width, height);
        return l;
    }

    // Cells are 1-based: value v names page (v - 1) / 256 and chip (v - 1) % 256, and 0 is an
    // empty cell. The cast keeps the low 16 bits, so 0xFFFF is stored as it is.
    static void put(TileLayer& l, int x, int y, int value) { *l.chipAt(x, y) = static_cast<std::uint16_t>(value); }

    std::unique_ptr<FieldChipStore> store;
    std::array<TileLayer, FieldLayerSet::kTileLayerCount> layers;
    FieldLayerSet set;
};

// In overlay mode pages 0 and 1 are read from the pixel pages of the same number, while pages 2 to
// 4 come from the extension pages, which are pixel pages 5 to 7. For example 654 - 1 = 2 * 256 +
// 141, so the cell shows chip 141 of pixel page 5.
TEST_F(FieldLayerSetTest, OverlayModeSkipsEmptyCellsAndZeroPixels) {
    TileLayer& l = layer(1, 4, 3);
    put(l, 1, 0, 1);     // page 0 chip 0
    put(l, 2, 1, 257);   // page 1 chip 0
    put(l, 3, 2, 654);   // page 2 chip 141, from extension page 0
    put(l, 0, 2, 1026);  // page 4 chip 1, from extension page 2
    LayerPixelBuffer buffer = makeBuffer(64, 64, kBackground);
    // The last column is 0, yet chips up to column 3 are expected. The last row of 99 is cut to
    // the layer's three rows.
    set.drawLayerTiles(buffer, *store, 1, 1, 0, 0, 0, 99, 0, -1);

    EXPECT_TRUE(showsChip(buffer, 0, 0, 16, 0, kBackground));
    EXPECT_TRUE(showsChip(buffer, 1, 0, 32, 16, kBackground));
    EXPECT_TRUE(showsChip(buffer, 5, 141, 48, 32, kBackground));
    EXPECT_TRUE(showsChip(buffer, 7, 1, 0, 32, kBackground));
    EXPECT_TRUE(blockIs(buffer, 0, 0, kBackground));   // empty cell
    EXPECT_TRUE(blockIs(buffer, 48, 48, kBackground));  // past the layer
}

// Copy mode takes the page number as the pixel page, without the step to the extension pages: 1072
// - 1 = 4 * 256 + 47 reads pixel page 4. Its zero pixels overwrite the background, hence the 0
// given to showsChip.
TEST_F(FieldLayerSetTest, CopyModeWritesEveryPixelAndEmptyCellsAsFirstChip) {
    TileLayer& l = layer(4, 3, 2);
    put(l, 1, 0, 513);   // page 2 chip 0, read from pixel page 2 itself
    put(l, 2, 1, 1072);  // page 4 chip 47
    LayerPixelBuffer buffer = makeBuffer(64, 64, kBackground);
    set.drawLayerTiles(buffer, *store, 1, 4, 0, 0, 0, 99, 0, -1);

    EXPECT_TRUE(showsChip(buffer, 0, 0, 0, 0, 0));  // empty cell: chip 0 of page 0, zero pixel written
    EXPECT_TRUE(showsChip(buffer, 2, 0, 16, 0, 0));
    EXPECT_TRUE(showsChip(buffer, 4, 47, 32, 16, 0));
    EXPECT_TRUE(showsChip(buffer, 0, 0, 0, 16, 0));
    EXPECT_TRUE(blockIs(buffer, 48, 0, kBackground));
    EXPECT_TRUE(blockIs(buffer, 0, 32, kBackground));
}

// The first column, first row and last row bound the drawing, but columns run on to the layer's
// width whatever last column is passed.
TEST_F(FieldLayerSetTest, WindowLimitsRowsAndFirstColumnButNotLastColumn) {
    TileLayer& l = layer(4, 8, 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Gives each cell its own chip, number y * 16 + x of page 0, so a chip drawn in the
            // wrong place does not match.
            put(l, x, y, 1 + y * 16 + x);
        }
    }
    LayerPixelBuffer buffer = makeBuffer(128, 128, kBackground);
    // first column 5, last column 1 (not read), rows 2 to 3
    set.drawLayerTiles(buffer, *store, 1, 4, 5, 1, 2, 3, 0, -1);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool drawn = x >= 5 && y >= 2 && y <= 3;
            if (drawn) {
                EXPECT_TRUE(showsChip(buffer, 0, y * 16 + x, 16 * x, 16 * y, 0)) << x << ',' << y;
            } else {
                EXPECT_TRUE(blockIs(buffer, 16 * x, 16 * y, kBackground)) << x << ',' << y;
            }
        }
    }
}

// Slot 4 is used because copy mode would write even an empty cell as chip 0. A buffer that keeps
// its background therefore shows that no cell was visited.
TEST_F(FieldLayerSetTest, EmptyWindowsAndEmptyLayersDrawNothing) {
    TileLayer& l = layer(4, 4, 4);
    put(l, 0, 0, 5);
    struct Case {
        int slotWidth, slotHeight, firstCol, firstRow, lastRow;
    };
    const Case cases[] = {
        {0, 4, 0, 0, 3},  // layer of width 0
        {4, 0, 0, 0, 3},  // layer of height 0
        {4, 4, 0, 3, 2},  // first row past the last row
        {4, 4, 4, 0, 3},  // first column at the width
        {4, 4, 0, 0, -1},
    };
    for (const Case& c : cases) {
        layer(4, c.slotWidth, c.slotHeight);
        LayerPixelBuffer buffer = makeBuffer(64, 64, kBackground);
        set.drawLayerTiles(buffer, *store, 1, 4, c.firstCol, 99, c.firstRow, c.lastRow, 0, -1);
        for (const LayerPixel& p : buffer.pixels) {
            ASSERT_EQ(p.r, kBackground) << c.slotWidth << ' ' << c.slotHeight << ' ' << c.firstCol << ' ' << c.firstRow;
        }
    }
}

// The offset is in pixels and is added to the chip's own place, so column 1 lands at 256 + 16 =
// 272.
TEST_F(FieldLayerSetTest, XOffsetMovesEveryChip) {
    TileLayer& l = layer(0, 2, 1);
    put(l, 0, 0, 3);
    put(l, 1, 0, 4);
    LayerPixelBuffer buffer = makeBuffer(512, 16, kBackground);
    set.drawLayerTiles(buffer, *store, 1, 0, 0, 0, 0, 0, 256, -1);
    EXPECT_TRUE(showsChip(buffer, 0, 2, 256, 0, kBackground));
    EXPECT_TRUE(showsChip(buffer, 0, 3, 272, 0, kBackground));
    EXPECT_TRUE(blockIs(buffer, 0, 0, kBackground));
}

// Map 376 has no tilemap, and its id still turns the slot's cells off. The slot layer then gives
// only the size: copy mode fills its 3 columns over rows 0 to 3 with chip 0 of page 0, and overlay
// mode leaves the buffer as it was.
TEST_F(FieldLayerSetTest, MapWithoutTilemapFillsInCopyModeAndDrawsNothingInOverlay) {
    TileLayer& l4 = layer(4, 3, 5);
    put(l4, 0, 0, 700);  // ignored: a map id replaces the layer's cells
    LayerPixelBuffer copy = makeBuffer(64, 128, kBackground);
    set.drawLayerTiles(copy, *store, 1, 4, 0, 0, 0, 3, 0, 376);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (y <= 3) {
                EXPECT_TRUE(showsChip(copy, 0, 0, 16 * x, 16 * y, 0));
            } else {
                EXPECT_TRUE(blockIs(copy, 16 * x, 16 * y, kBackground));
            }
        }
    }
    EXPECT_TRUE(blockIs(copy, 48, 0, kBackground));

    TileLayer& l2 = layer(2, 3, 5);
    put(l2, 0, 0, 700);
    LayerPixelBuffer overlay = makeBuffer(64, 128, kBackground);
    set.drawLayerTiles(overlay, *store, 1, 2, 0, 0, 0, 99, 0, 376);
    for (const LayerPixel& p : overlay.pixels) {
        ASSERT_EQ(p.r, kBackground);
    }
}

TEST_F(FieldLayerSetTest, TilemapOfItsOwnSizeIgnoresTheSlotLayer) {
    // Tilemap 5 (map 601) is 64 x 64 whatever the slot layer; its rows 0 to
    // 35 cycle through page 2 chips 160 + 16 * (r mod 3) + (c mod 8).
    layer(4, 2, 2);
    LayerPixelBuffer buffer = makeBuffer(1024, 1024, kBackground);
    // The last row of 9999 is cut to the tilemap's 64 rows, not to the 2 rows of the slot layer.
    set.drawLayerTiles(buffer, *store, 1, 4, 0, 0, 0, 9999, 0, 601);
    EXPECT_TRUE(showsChip(buffer, 2, 160, 0, 0, 0));
    // Row 35 and column 63 give 160 + 16 * (35 mod 3) + (63 mod 8) = 160 + 32 + 7, the last chip
    // of the patterned rows.
    EXPECT_TRUE(showsChip(buffer, 2, 160 + 32 + 7, 16 * 63, 16 * 35, 0));
    EXPECT_TRUE(showsChip(buffer, 0, 0, 16 * 63, 16 * 63, 0));  // an empty row in copy mode
}

// The slot layer is larger than the tilemaps here, so the blocks past column 55 and row 47 show
// that the tilemap's size wins in this direction too.
TEST_F(FieldLayerSetTest, TilemapsOfMaps80And81DrawTheirOwnSize) {
    // Tilemap 16 over a 64 x 64 slot layer draws 56 x 48 chips, all of page 2.
    layer(4, 64, 64);
    const auto t16 = nsBuiltinTilemaps::catalogueTilemap(16);
    ASSERT_TRUE(t16.has_value());
    LayerPixelBuffer buffer = makeBuffer(1024, 1024, kBackground);
    set.drawLayerTiles(buffer, *store, 1, 4, 0, 0, 0, 9999, 0, 80);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (x < 56 && y < 48) {
                // Subtracting 513 takes off the 1-based cell number and the two pages before page
                // 2, leaving the chip within the page.
                EXPECT_TRUE(showsChip(buffer, 2, t16->cellAt(x, y) - 513, 16 * x, 16 * y, 0)) << x << ',' << y;
            } else {
                EXPECT_TRUE(blockIs(buffer, 16 * x, 16 * y, kBackground)) << x << ',' << y;
            }
        }
    }
    // Tilemap 17, row 23: empty edge cells copy page 0 chip 0, the 513 cells page 2 chip 0.
    LayerPixelBuffer row = makeBuffer(1024, 1024, kBackground);
    set.drawLayerTiles(row, *store, 1, 4, 0, 0, 23, 23, 0, 81);
    for (int x = 0; x < 56; ++x) {
        const bool edge = x < 4 || x >= 52;
        EXPECT_TRUE(showsChip(row, edge ? 0 : 2, 0, 16 * x, 16 * 23, 0)) << x;
    }
    EXPECT_TRUE(blockIs(row, 0, 16 * 22, kBackground));
    EXPECT_TRUE(blockIs(row, 0, 16 * 24, kBackground));
}

// The same map id picks a different tilemap for each slot, and the two take their size
// differently. Tilemap 24 draws 16 rows although the slot 3 layer has only 4, while tilemap 1
// follows both sides of the slot 2 layer.
TEST_F(FieldLayerSetTest, Map107ChoosesTheTilemapBySlot) {
    // Slot 3: tilemap 24 over the layer's width and 16 rows, in overlay mode.
    layer(3, 28, 4);
    LayerPixelBuffer tex1 = makeBuffer(512, 512, kBackground);
    set.drawLayerTiles(tex1, *store, 1, 3, 0, 0, 0, 99, 0, 107);
    EXPECT_TRUE(showsChip(tex1, 6, 0, 0, 0, kBackground));             // 769: page 3 -> extension page 1
    EXPECT_TRUE(showsChip(tex1, 1, 255, 16 * 21, 16 * 15, kBackground));  // 512
    EXPECT_TRUE(showsChip(tex1, 6, 255, 16 * 27, 16 * 15, kBackground));  // 1024

    // Slot 2: tilemap 1 over the layer's width and height; only rows 3 to 5
    // hold chips, from page 4 (extension page 2).
    layer(2, 28, 15);
    LayerPixelBuffer tex2 = makeBuffer(512, 256, kBackground);
    set.drawLayerTiles(tex2, *store, 1, 2, 0, 0, 0, 99, 0, 107);
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 28; ++x) {
            const bool band = y >= 3 && y <= 5 && (x <= 5 || x >= 22);
            if (band) {
                // The right band continues in the same chip rows at columns 10 to 15: x = 22 gives
                // 10 and x = 27 gives 15.
                const int chip = 16 * (y - 3) + (x <= 5 ? x : x - 12);
                EXPECT_TRUE(showsChip(tex2, 7, chip, 16 * x, 16 * y, kBackground)) << x << ',' << y;
            } else {
                EXPECT_TRUE(blockIs(tex2, 16 * x, 16 * y, kBackground)) << x << ',' << y;
            }
        }
    }
}

// Stored cells are indexed as row * width + column with the slot layer's width, so a wider layer
// reflows them and runs past their end. Those cells have to count as empty instead of being read
// from beyond the table.
TEST_F(FieldLayerSetTest, CellsPastAStoredTilemapAreEmpty) {
    // A 30 x 20 slot-2 layer walks tilemap 1 past its 420 stored cells, and a
    // 40-wide slot-3 layer walks tilemap 24 past its 448.
    layer(2, 30, 20);
    LayerPixelBuffer tex2 = makeBuffer(512, 512, kBackground);
    set.drawLayerTiles(tex2, *store, 1, 2, 0, 0, 0, 99, 0, 107);
    for (int y = 14; y < 20; ++y) {
        for (int x = 0; x < 30; ++x) {
            // With 30 columns the 420 stored cells end exactly after row 13.
            if (y * 30 + x >= 420) {
                EXPECT_TRUE(blockIs(tex2, 16 * x, 16 * y, kBackground)) << x << ',' << y;
            }
        }
    }
    layer(3, 40, 16);
    LayerPixelBuffer tex1 = makeBuffer(1024, 256, kBackground);
    set.drawLayerTiles(tex1, *store, 1, 3, 0, 0, 0, 99, 0, 107);
    // The last stored cell moves to row 11, column 7, since 11 * 40 + 7 = 447.
    EXPECT_TRUE(showsChip(tex1, 6, 255, 16 * 7, 16 * 11, kBackground));  // index 447, the last stored cell (1024)
    EXPECT_TRUE(blockIs(tex1, 16 * 8, 16 * 11, kBackground));             // index 448
    EXPECT_TRUE(blockIs(tex1, 16 * 39, 16 * 15, kBackground));
}

// Each mode has its own highest page: copy mode reaches page 7, so 2048 is the last cell drawn,
// and overlay mode reaches page 4, so 1280 is. Cells are read as signed, which makes 0x8000 and
// 0xFFFF negative and skips them.
TEST_F(FieldLayerSetTest, CellsNamingNoPageAreSkipped) {
    struct Case {
        int slot;
        int value;
        bool drawn;
    };
    const Case cases[] = {
        {4, 2048, true},    // page 7 chip 255
        {4, 2049, false},   // page 8
        {0, 1280, true},    // page 4, extension page 2
        {0, 1281, false},   // page 5 has no extension page
        {4, 0x8000, false}, // negative as a signed 16-bit cell
        {0, 0xFFFF, false},
        {4, 0xFFFF, false},
    };
    for (const Case& c : cases) {
        TileLayer& l = layer(c.slot, 1, 1);
        put(l, 0, 0, c.value);
        LayerPixelBuffer buffer = makeBuffer(16, 16, kBackground);
        set.drawLayerTiles(buffer, *store, 1, c.slot, 0, 0, 0, 0, 0, -1);
        EXPECT_EQ(!blockIs(buffer, 0, 0, kBackground), c.drawn) << c.slot << ' ' << c.value;
    }
}

// Chips partly outside the buffer are cut pixel by pixel on the left, right and bottom, and chips
// wholly outside write nothing.
TEST_F(FieldLayerSetTest, ChipsAreClippedToASmallBuffer) {
    TileLayer& l = layer(4, 8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            put(l, x, y, 1 + x + 16 * y);
        }
    }
    LayerPixelBuffer buffer = makeBuffer(40, 24, kBackground);
    set.drawLayerTiles(buffer, *store, 1, 4, 0, 0, 0, 99, 256, -1);  // every chip right of the buffer
    for (const LayerPixel& p : buffer.pixels) {
        ASSERT_EQ(p.r, kBackground);
    }
    // At offset -8 buffer column 0 shows pixel 8 of the first chip. The last pixel (39, 23) is
    // layer pixel (47, 23), which is pixel (15, 7) of the chip at column 2, row 1.
    set.drawLayerTiles(buffer, *store, 1, 4, 0, 0, 0, 99, -8, -1);
    EXPECT_EQ(red(buffer, 0, 0), fieldfix::patternPixel(0, 8, 0));
    EXPECT_EQ(red(buffer, 39, 23), fieldfix::patternPixel(0, 16 * 2 + 15, 16 + 7));
}

TEST_F(FieldLayerSetTest, BadSlotsAndMissingLayersDrawNothing) {
    LayerPixelBuffer buffer = makeBuffer(32, 32, kBackground);
    set.drawLayerTiles(buffer, *store, 1, 5, 0, 0, 0, 9, 0, -1);
    // A slot outside the array draws nothing even for map 601, whose tilemap would need no layer.
    set.drawLayerTiles(buffer, *store, 1, -1, 0, 0, 0, 9, 0, 601);
    // This set has no tileLayers pointer assigned, unlike the fixture's.
    FieldLayerSet bare;
    bare.drawLayerTiles(buffer, *store, 1, 2, 0, 0, 0, 9, 0, -1);
    bare.drawLayerTiles(buffer, *store, 1, 2, 0, 0, 0, 9, 0, 107);  // tilemap 1 takes the missing layer's size 0
    for (const LayerPixel& p : buffer.pixels) {
        ASSERT_EQ(p.r, kBackground);
    }
    bare.drawLayerTiles(buffer, *store, 1, 4, 0, 0, 0, 0, 0, 601);  // its own size needs no layer
    EXPECT_TRUE(showsChip(buffer, 2, 160, 0, 0, 0));
}

// The arguments after the store are first column, last column, first row and last row. INT_MAX and
// -3 must be limited to the buffer before they become pixel positions, as 16 * INT_MAX does not
// fit an int. That leaves columns 1 to 3 and rows 0 and 1.
TEST_F(FieldLayerSetTest, FillWithFirstChipCoversTheWindowClipped) {
    LayerPixelBuffer buffer = makeBuffer(64, 40, kBackground);
    set.fillWithFirstChip(buffer, *store, 1, INT_MAX, -3, 1);
    for (int y = 0; y < 2; ++y) {
        EXPECT_TRUE(blockIs(buffer, 0, 16 * y, kBackground));
        for (int x = 1; x < 4; ++x) {
            EXPECT_TRUE(showsChip(buffer, 0, 0, 16 * x, 16 * y, 0));
        }
    }
    // Pixel row 32 starts chip row 2, the first row past the window, which the 40-pixel buffer
    // holds only in part.
    EXPECT_EQ(red(buffer, 20, 32), kBackground);
}

}  // namespace
