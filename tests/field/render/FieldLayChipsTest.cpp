// Laying a map layer's chips by priority pass: pages from attribute grid A,
// the empty chip, animated chips left to sprites, priority quadrants, the
// third layer and its mode-3 mask, and windows cut to the layer.
#include <gtest/gtest.h>

#include <array>

#include "field/render/FieldLayerSet.h"
#include "tests/field/FieldFixtures.h"

using fieldfix::blockIs;
using fieldfix::makeBuffer;
using fieldfix::red;
using fieldfix::showsChip;

namespace {

constexpr int kLayBackground = 250;

class FieldLayChipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = fieldfix::patternedStore();
        for (int& code : store->animCode) code = 15;
        set.mapLayers = layers.data();
        set.attributeGrids = grids.data();
        for (MapLayer& layer : layers) layer.resize(4, 2);
        for (TileAttributeGrid& grid : grids) grid.resize(4, 2);
    }
    void setChip(int layer, int x, int y, int chip) { *layers[static_cast<size_t>(layer)].chipAt(x, y) = static_cast<uint8_t>(chip); }

    std::unique_ptr<FieldChipStore> store;
    std::array<MapLayer, 3> layers;
    std::array<TileAttributeGrid, 3> grids;
    FieldLayerSet set;
};

TEST_F(FieldLayChipsTest, PassesSplitQuadrantsByPriority) {
    setChip(0, 0, 0, 5);     // page 0, chip 5, all low
    setChip(0, 1, 0, 6);     // top-right high
    setChip(0, 2, 0, 7);     // page 1 through grid A bit 0
    *grids[0].chipAt(2, 0) = 1;
    store->prioMask[6] = 2;
    setChip(0, 3, 0, 0);     // chip 0 of page 0: empty
    setChip(0, 3, 1, 0);     // chip 0 of page 1: drawn
    *grids[0].chipAt(3, 1) = 1;

    LayerPixelBuffer low = makeBuffer(96, 32, kLayBackground);
    set.layChips(low, *store, 0, 0, 0, 99, 0, 99, 16);
    EXPECT_TRUE(showsChip(low, 0, 5, 16, 0, kLayBackground));
    EXPECT_TRUE(showsChip(low, 1, 7, 48, 0, kLayBackground));
    EXPECT_TRUE(blockIs(low, 64, 0, kLayBackground));
    EXPECT_TRUE(showsChip(low, 1, 0, 64, 16, kLayBackground));
    // Chip 6 in pass 0: three quadrants, the top-right one left alone.
    EXPECT_EQ(red(low, 32 + 9, 1), kLayBackground);
    EXPECT_EQ(red(low, 32 + 1, 1), fieldfix::patternPixel(0, 6 * 16 + 1, 1));
    EXPECT_EQ(red(low, 32 + 9, 9), fieldfix::patternPixel(0, 6 * 16 + 9, 9));

    LayerPixelBuffer high = makeBuffer(96, 32, kLayBackground);
    set.layChips(high, *store, 1, 0, 0, 99, 0, 99, 16);
    EXPECT_EQ(red(high, 32 + 9, 1), fieldfix::patternPixel(0, 6 * 16 + 9, 1));
    EXPECT_EQ(red(high, 32 + 1, 1), kLayBackground);
    EXPECT_TRUE(blockIs(high, 16, 0, kLayBackground));
}

TEST_F(FieldLayChipsTest, AnimatedChipsAreLeftToSprites) {
    setChip(1, 0, 0, 9);
    store->animCode[9] = 100;
    LayerPixelBuffer buffer = makeBuffer(64, 32, kLayBackground);
    store->animCount = 0;  // no animated chips yet: the code is not looked at
    set.layChips(buffer, *store, 0, 1, 0, 3, 0, 1, 0);
    EXPECT_TRUE(showsChip(buffer, 0, 9, 0, 0, kLayBackground));
    buffer = makeBuffer(64, 32, kLayBackground);
    store->animCount = 1;
    set.layChips(buffer, *store, 0, 1, 0, 3, 0, 1, 0);
    EXPECT_TRUE(blockIs(buffer, 0, 0, kLayBackground));
}

TEST_F(FieldLayChipsTest, ThirdLayerAndItsModeThreeMask) {
    setChip(2, 0, 0, 3);
    setChip(2, 1, 0, 0);  // chip 0 of page 2 is drawn
    setChip(1, 1, 0, 295 - 256);
    *grids[0].chipAt(1, 0) = 2;  // layer-1 chip from page 1: 295
    LayerPixelBuffer buffer = makeBuffer(64, 32, kLayBackground);
    set.layChips(buffer, *store, 1, 2, 0, 3, 0, 1, 0);
    EXPECT_TRUE(blockIs(buffer, 0, 0, kLayBackground));  // no high quadrants on layer 2
    set.layChips(buffer, *store, 0, 2, 0, 3, 0, 1, 0);
    EXPECT_TRUE(showsChip(buffer, 2, 3, 0, 0, kLayBackground));
    EXPECT_TRUE(showsChip(buffer, 2, 0, 16, 0, kLayBackground));

    set.layerMode = 3;
    buffer = makeBuffer(64, 32, kLayBackground);
    set.layChips(buffer, *store, 0, 2, 0, 3, 0, 1, 0);
    EXPECT_TRUE(blockIs(buffer, 0, 0, kLayBackground));
    EXPECT_TRUE(showsChip(buffer, 2, 0, 16, 0, kLayBackground));
}

TEST_F(FieldLayChipsTest, WindowIsCutToTheLayerAndBuffer) {
    for (int x = 0; x < 4; ++x) setChip(0, x, 1, 1);
    LayerPixelBuffer buffer = makeBuffer(40, 24, kLayBackground);
    set.layChips(buffer, *store, 0, 0, -5, 1000, 1, 1000, -8);
    EXPECT_EQ(red(buffer, 0, 16), fieldfix::patternPixel(0, 16 + 8, 0));
    EXPECT_EQ(red(buffer, 39, 23), fieldfix::patternPixel(0, 16 + 15, 7));
    EXPECT_EQ(red(buffer, 0, 0), kLayBackground);
    set.layChips(buffer, *store, 0, 5, 0, 3, 0, 1, 0);  // no such layer
    set.mapLayers = nullptr;
    set.layChips(buffer, *store, 0, 0, 0, 3, 0, 1, 0);
}

}  // namespace
