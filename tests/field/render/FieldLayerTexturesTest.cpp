// Composing the layer pictures of the layer textures: power-of-two sizes
// and wrap rules, the overlay layer, the extension widening and offsets,
// the missing third layer and map 173's hidden front grids.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "core/state/GameWork.h"
#include "field/render/FieldLayerSet.h"
#include "tests/field/FieldFixtures.h"
#include "tests/field/FieldTestWork.h"

using fieldfix::makeBuffer;
using fieldfix::red;
using fieldfix::showsChip;

namespace {

// The set works on the grids of a test GameWork, so cells changed through commonData are what
// composeLayer reads. Layers 0 to 2 are the map's own and 3 is the overlay.
class FieldLayerTexturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = fieldfix::patternedStore();
        for (int& code : store->animCode) code = 15;
        CommonData& common = work.work->commonData;
        set.mapLayers = common.mapLayers;
        set.attributeGrids = common.attributeGrids;
        set.tileLayers = common.tileLayers;
        sizeLayers(16, 16);
        FieldScrollData& scroll = work.work->fieldScrollData;
        scroll.windowRight = 99;
        scroll.windowBottom = 99;
    }
    // The layer size is held both in the set and in the grids, so all of them are changed
    // together; a test that needs another size calls this again before composing.
    void sizeLayers(int w, int h) {
        CommonData& common = work.work->commonData;
        for (int l = 0; l < 3; ++l) {
            set.layerWidth[l] = w;
            set.layerHeight[l] = h;
            common.mapLayers[l].resize(w, h);
        }
        for (TileAttributeGrid& grid : common.attributeGrids) grid.resize(w, h);
    }
    // Right and bottom lie past the maps used here, so the window cuts nothing off. composeLayer
    // also writes to the state, so a test takes a new one where earlier results must not carry
    // over.
    FieldLayerSet::LayerBuildState window() const {
        FieldLayerSet::LayerBuildState state;
        state.right = 99;
        state.bottom = 99;
        return state;
    }

    fieldtest::FieldTestWork work;
    std::unique_ptr<FieldChipStore> store;
    FieldLayerSet set;
};

// 48 x 32 chips are 768 x 512 pixels; 768 is rounded up to 1024 and 512 stays. A side can repeat
// only when its chips fill the texture exactly, so 48 chips and an empty side do not.
TEST_F(FieldLayerTexturesTest, SizesArePowersOfTwoAndOnlyRegularSidesRepeat) {
    sizeLayers(48, 32);
    FieldLayerSet::LayerBuildState state = window();
    LayerPixelBuffer buffer;
    ASSERT_TRUE(set.composeLayer(0, *store, 1, state, buffer));
    EXPECT_EQ(buffer.width, 1024);
    EXPECT_EQ(buffer.height, 512);
    struct Side {
        int chips;
        bool repeats;
    } const sides[] = {{16, true}, {32, true}, {48, false}, {64, true}, {0, false}};
    for (const Side& side : sides) EXPECT_EQ(FieldLayerSet::layerSideRepeats(side.chips), side.repeats) << side.chips;
}

// Map layer cells are 0-based, unlike the extension cells, so a 5 shows chip 5. The mask of 15
// marks the whole chip as high, which lifts it into the overlay, while chip 4 leaves only zero
// there.
TEST_F(FieldLayerTexturesTest, OverlayHoldsOnlyHighQuadrantsOfLayersOneAndZero) {
    CommonData& common = work.work->commonData;
    *common.mapLayers[0].chipAt(1, 0) = 4;
    *common.mapLayers[1].chipAt(2, 0) = 5;
    store->prioMask[5] = 15;
    FieldLayerSet::LayerBuildState state = window();
    LayerPixelBuffer overlay;
    ASSERT_TRUE(set.composeLayer(3, *store, 1, state, overlay));
    EXPECT_EQ(overlay.width, 256);
    EXPECT_TRUE(showsChip(overlay, 0, 5, 32, 0, 0));
    EXPECT_EQ(red(overlay, 16 + 5, 5), 0);  // chip 4 has no high quadrant

    LayerPixelBuffer base;
    state = window();
    ASSERT_TRUE(set.composeLayer(0, *store, 1, state, base));
    EXPECT_TRUE(showsChip(base, 0, 4, 16, 0, 0));

    // Without layer 2 the build stops there.
    EXPECT_FALSE(set.composeLayer(2, *store, 1, state, base));
    set.layer2Present = 1;
    EXPECT_TRUE(set.composeLayer(2, *store, 1, state, base));
}

// With an extension, map chips move right by 64 pixels plus extensionOffsetX, so column 0 starts
// at 72. The extension's own chips are not shifted: column 3 stays at 48.
TEST_F(FieldLayerTexturesTest, ExtensionWidensTheTextureAndShiftsTheChips) {
    CommonData& common = work.work->commonData;
    *common.mapLayers[0].chipAt(0, 0) = 4;
    common.tileLayers[0].resize(20, 4);
    common.tileLayers[2].resize(20, 4);
    *common.tileLayers[2].chipAt(3, 1) = 7 + 1;  // 1-based chip 7
    set.extensionWidth = 20;
    set.extensionOffsetX = 8;
    FieldLayerSet::LayerBuildState state = window();
    LayerPixelBuffer buffer;
    ASSERT_TRUE(set.composeLayer(0, *store, 1, state, buffer));
    EXPECT_TRUE(state.hasExtension);
    EXPECT_EQ(buffer.width, 512);  // 20 x 16 + 96 = 416
    EXPECT_TRUE(showsChip(buffer, 0, 4, 64 + 8, 0, 0));
    EXPECT_TRUE(showsChip(buffer, 0, 7, 48, 16, 0));

    // A full-width layer 1 (map 28) keeps its own width and lays from 0.
    *common.mapLayers[1].chipAt(0, 0) = 6;
    // The state still says there is an extension from layer 0's build, so the 256-pixel width and
    // the chip at 0 come from the full-width rule.
    ASSERT_TRUE(set.composeLayer(1, *store, 28, state, buffer));
    EXPECT_EQ(buffer.width, 256);
    EXPECT_TRUE(showsChip(buffer, 0, 6, 0, 0, 0));
}

// On map 173 the front grids are hidden while newGameOpening is set, or while vars[524] is set and
// the map has not been visited. The last case shows that a visit cancels the variable.
TEST_F(FieldLayerTexturesTest, MapOneSeventyThreeHidesFrontGridsDuringTheOpening) {
    CommonData& common = work.work->commonData;
    common.tileLayers[0].resize(16, 4);
    *common.tileLayers[0].chipAt(2, 0) = 9 + 1;
    struct Case {
        int opening, variable, visited;
        bool shown;
    } const cases[] = {{0, 0, 0, true}, {1, 0, 0, false}, {0, 1, 0, false}, {0, 1, 1, true}};
    for (const Case& c : cases) {
        common.newGameOpening = c.opening;
        work.work->playData.vars[524] = c.variable;
        common.map173Visited = static_cast<uint8_t>(c.visited);
        FieldLayerSet::LayerBuildState state = window();
        // Composing layer 0 would set this flag; the overlay is composed alone here, so the test
        // sets it by hand.
        state.hasExtension = true;
        LayerPixelBuffer overlay;
        ASSERT_TRUE(set.composeLayer(3, *store, 173, state, overlay));
        EXPECT_EQ(showsChip(overlay, 0, 9, 32, 0, 0), c.shown) << c.opening << c.variable << c.visited;
        // Another map draws them whatever the flags say.
        ASSERT_TRUE(set.composeLayer(3, *store, 174, state, overlay));
        // In the hidden cases this also shows that nothing from map 173's build keeps the grids
        // hidden, as state and buffer are reused.
        EXPECT_TRUE(showsChip(overlay, 0, 9, 32, 0, 0));
    }
}

}  // namespace
