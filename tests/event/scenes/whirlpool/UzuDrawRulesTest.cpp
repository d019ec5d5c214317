// The whirlpool's drawing rules: the palette held at 256 colours, the party
// cel with its table bounds, the wave-line row wrap and the copy's zoom floor.
#include <gtest/gtest.h>

#include <vector>

#include "core/state/AtelObject.h"
#include "event/scenes/whirlpool/UzuDrawRules.h"
#include "field/script/AtelMotionWords.h"
#include "field/script/AtelObjectWords.h"

namespace {

// Calls the drawing rules as plain functions, without a scene or a host. Colour lists go in at
// several lengths and must come out at one size. Cels are looked up from an object's words in a
// small table whose entries tell their own index, and bad lookups must give 0. Rows and zoom are
// checked at their limits.
TEST(UzuDrawRulesTest, PaletteHoldsExactly256Colours) {
    const cocos2d::Color4B white(255, 255, 255, 255);
    const std::vector<cocos2d::Color4B> padded = uzudraw::paddedPalette({cocos2d::Color4B(255, 0, 0, 0), white});
    ASSERT_EQ(padded.size(), 256u);
    EXPECT_EQ(padded[1].g, 255) << "the file's colours stay";
    EXPECT_EQ(padded[2].a, 0) << "padding is transparent";
    EXPECT_EQ(uzudraw::paddedPalette({}).size(), 256u) << "a missing file";
    EXPECT_EQ(uzudraw::paddedPalette(std::vector<cocos2d::Color4B>(300, white)).size(), 256u) << "a longer file is cut";
}

TEST(UzuDrawRulesTest, PartyCelIsBoundsChecked) {
    std::vector<uint8_t> table(32);
    for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(100 + i);
    table[5] = 255;
    AtelObject o;
    struct Case {
        int facing, stride, pattern, frame, base, cel;
    };
    // The index is base + facing * stride + pattern * 4 + frame: 8 + 4 + 2 = 14 reads 114. Entry 5
    // holds 255, which counts as no cel; 600 and -5 lie outside the 32 entries.
    for (const Case c : {Case{1, 8, 1, 2, 0, 100 + 14}, Case{0, 8, 1, 1, 0, 0} /* 255 */, Case{3, 200, 0, 0, 0, 0},
                         Case{0, 0, 0, 0, -5, 0}}) {
        o.v[atelword::kDirection] = c.facing;
        o.v[atelmotion::kCelsPerDirection] = c.stride;
        o.v[atelmotion::kPattern] = c.pattern;
        o.v[atelmotion::kFrameIndex] = c.frame;
        o.v[atelmotion::kFirstCel] = c.base;
        EXPECT_EQ(uzudraw::partyCel(o, table), c.cel);
    }
    // Mode 3 skips the table, so the base of -5 left by the last case does not matter.
    o.v[atelmotion::kAnimMode] = 3;
    o.v[atelmotion::kFixedCel] = 42;
    EXPECT_EQ(uzudraw::partyCel(o, table), 42);
}

TEST(UzuDrawRulesTest, WaveRowsWrapAndTheZoomHasAFloor) {
    EXPECT_EQ(uzudraw::waveLineRow(0, -1), 191);
    EXPECT_EQ(uzudraw::waveLineRow(191, 1), 0);
    EXPECT_EQ(uzudraw::waveLineRow(10, 5), 15);
    // The zoom is the value over 32, never below 1.
    EXPECT_FLOAT_EQ(uzudraw::copyZoom(31), 1.0f);
    EXPECT_FLOAT_EQ(uzudraw::copyZoom(64), 2.0f);
}

}  // namespace
