// The published layer sizes and the scroll area: image bytes, the scroll
// block's masks and window, the per-map overrides of the layer set, and the
// wrap of a 48-chip layer.
#include <gtest/gtest.h>

#include "core/map/Work2E800.h"
#include "core/state/FieldScrollData.h"
#include "core/state/GameWork.h"
#include "field/context/FieldImageAddresses.h"
#include "field/render/FieldLayerSet.h"
#include "tests/field/FieldTestWork.h"

namespace {

// Builds layer sets by hand and checks what publishing their sizes and setting up the scroll area
// produce. Results land in two places: the image bytes and scroll block of the fixture's state,
// and the layer set's own masks, sizes and extent. The two can differ for maps with overrides, so
// the tests read both sides. Wrapping an index relies on setupScrollArea having run on the same
// set first.
class FieldLayerSizesTest : public ::testing::Test {
protected:
    // The default map 1 has no override, so its masks and window follow from the sizes and
    // arguments alone.
    FieldLayerSet sized(int w0, int h0, int w1 = 16, int h1 = 16, int w2 = 16, int h2 = 16, int map = 1) {
        FieldLayerSet set;
        set.layerWidth[0] = w0;
        set.layerHeight[0] = h0;
        set.layerWidth[1] = w1;
        set.layerHeight[1] = h1;
        set.layerWidth[2] = w2;
        set.layerHeight[2] = h2;
        set.loadedMapId = map;
        return set;
    }
    FieldScrollData& scroll() { return state.work->fieldScrollData; }

    fieldtest::FieldTestWork state;
};

TEST_F(FieldLayerSizesTest, PublishesSizesFlagsAndSpeeds) {
    FieldLayerSet set = sized(48, 32, 64, 16, 32, 16);
    set.bit6Flag = 1;
    set.layer2Present = 1;
    set.layer2Detached = 1;
    // The speed arrays start at layer 1, unlike the size arrays, so index 0 here sets bit 2 of
    // scrollFlags while the detached layer 2 sets bit 4.
    set.scrollSpeedY[0] = -2;  // layer 1 drifts up without being detached
    set.publishLayerSizes();
    // Each layer takes four bytes: width, width / 4, height, height / 4, so 48 by 32 gives 48, 12,
    // 32, 8.
    const uint8_t expected[] = {48, 12, 32, 8, 64, 16, 16, 4, 32, 8, 16, 4};
    for (int k = 0; k < 12; ++k) EXPECT_EQ(state.image->read8(fieldimage::kLayerSizes + k), expected[k]) << k;
    EXPECT_EQ(state.image->read8(fieldimage::kLayerModeFlags), 0x80);
    EXPECT_EQ(state.image->read8(fieldimage::kLayer2Present), 1);
    EXPECT_EQ(scroll().layerDetach, 4);
    EXPECT_EQ(scroll().scrollFlags, 4 | 2);
    EXPECT_EQ(scroll().layer1SpeedY, -2);
}

TEST_F(FieldLayerSizesTest, MasksWindowAndExtent) {
    struct Case {
        int w0, h0;
        bool given;
        int left, right, top, bottom;
        int maskX, maskY, winRight, winBottom, extentColumns, extentRows;
    };
    // Without a given window the limits are the layer's own, 0 to size - 1. The extent is the
    // larger of the layer size and the window's last chip plus one: right 20 on a 16-chip layer
    // gives 21 columns, while bottom 12 leaves 16 rows.
    const Case cases[] = {
        // 48 chips wrap as 64 in the field logic.
        {48, 48, false, 0, 0, 0, 0, 63, 63, 47, 47, 48, 48},
        {32, 16, false, 0, 0, 0, 0, 31, 15, 31, 15, 32, 16},
        // A window reaching past the layer widens the extent.
        {16, 16, true, 2, 20, 1, 12, 15, 15, 20, 12, 21, 16},
        {64, 32, true, 0, 40, 0, 40, 63, 31, 40, 40, 64, 41},
    };
    for (const Case& c : cases) {
        FieldLayerSet set = sized(c.w0, c.h0);
        set.setupScrollArea(c.given, c.left, c.right, c.top, c.bottom);
        EXPECT_EQ(scroll().maskX[0], c.maskX) << c.w0;
        EXPECT_EQ(scroll().maskY[0], c.maskY) << c.h0;
        EXPECT_EQ(scroll().packedMask[0], c.maskY << 8 | c.maskX);
        EXPECT_EQ(scroll().windowLeft, c.given ? c.left : 0);
        EXPECT_EQ(scroll().windowRight, c.winRight);
        EXPECT_EQ(scroll().windowBottom, c.winBottom);
        EXPECT_EQ(set.extentColumns, c.extentColumns);
        EXPECT_EQ(set.extentRows, c.extentRows);
    }
}

TEST_F(FieldLayerSizesTest, MapOverridesTouchOnlyTheLayerSet) {
    FieldLayerSet set = sized(64, 64, 64, 64, 64, 64, 591);
    set.setupScrollArea(false, 0, 0, 0, 0);
    EXPECT_EQ(scroll().maskX[0], 63);
    EXPECT_EQ(set.wrapMaskX[0], 31);
    EXPECT_EQ(set.wrapMaskY[2], 15);
    EXPECT_EQ(set.layerWidth[0], 32);
    EXPECT_EQ(set.layerHeight[1], 16);
    EXPECT_EQ(scroll().windowRight, 31);  // the window follows the overridden width

    FieldLayerSet tall = sized(32, 32, 32, 32, 32, 64, 432);
    tall.setupScrollArea(true, 0, 15, 0, 13);
    EXPECT_EQ(scroll().maskY[1], 15);                  // the scroll block takes map 432's mask
    // Unpacking this word gives a row mask of 31 where maskY holds 15, so the two are not
    // interchangeable on this map.
    EXPECT_EQ(scroll().packedMask[1], 31 << 8 | 31);  // but not in its packed word
    EXPECT_EQ(tall.wrapMaskY[1], 15);
    EXPECT_EQ(tall.layerHeight[1], 16);

    FieldLayerSet fixed = sized(32, 32, 16, 16, 16, 16, 57);
    // Map 57 replaces the window it is given: 4 to 9 goes in, and left 0, right 15 and bottom 31
    // come out.
    fixed.setupScrollArea(true, 4, 9, 4, 9);
    EXPECT_EQ(scroll().windowLeft, 0);
    EXPECT_EQ(scroll().windowRight, 15);
    EXPECT_EQ(scroll().windowBottom, 31);
}

TEST_F(FieldLayerSizesTest, WrappedIndexesPastA48ChipLayerNameNoChip) {
    FieldLayerSet set = sized(48, 48);
    set.setupScrollArea(true, 0, 63, 0, 20);
    struct Case {
        int column, row;
        bool inside;
        int wrappedColumn;
    };
    const Case cases[] = {{47, 0, true, 47}, {48, 0, false, 48}, {63, 5, false, 63}, {64, 5, true, 0}, {100, 2, true, 36}};
    for (const Case& c : cases) {
        // wrapToLayer writes the wrapped indexes back through its arguments, so each case works on
        // copies. Column 100 becomes 100 & 63 = 36, which is inside; 48 to 63 pass the mask
        // unchanged and lie beyond the 48 chips, so they are refused.
        int column = c.column;
        int row = c.row;
        EXPECT_EQ(set.wrapToLayer(0, column, row), c.inside) << c.column;
        EXPECT_EQ(column, c.wrappedColumn) << c.column;
    }
}

}  // namespace
