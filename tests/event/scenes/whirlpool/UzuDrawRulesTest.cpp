// The whirlpool's drawing rules: the palette file (BGR555, colour 0
// transparent, a short file padded to 256), the party cel with its table
// bounds, the wave-line row wrap and the copy's zoom floor.
#include <gtest/gtest.h>

#include <vector>

#include "core/state/AtelObject.h"
#include "event/scenes/whirlpool/UzuDrawRules.h"
#include "field/script/AtelMotionWords.h"
#include "field/script/AtelObjectWords.h"

namespace {

TEST(UzuDrawRulesTest, PaletteDecodesBgr555AndPadsTo256) {
    // Three colours claimed, two and a half present.
    const std::vector<uint8_t> file = {3, 0, 0xFF, 0x7F, 0x1F, 0x00, 0x00};
    const std::vector<cocos2d::Color4B> colours = uzudraw::decodePalette(file.data(), file.size());
    ASSERT_EQ(colours.size(), 256u);
    EXPECT_EQ(colours[0].a, 0) << "colour 0 is transparent";
    EXPECT_EQ(colours[0].r, 255);
    EXPECT_EQ(colours[1].r, 255);
    EXPECT_EQ(colours[1].g, 0);
    EXPECT_EQ(colours[1].a, 255);
    EXPECT_EQ(colours[2].r, 0) << "past the end reads 0";
    EXPECT_EQ(colours[2].a, 255);
    EXPECT_EQ(colours[200].a, 0) << "padding is transparent";
    EXPECT_EQ(uzudraw::decodePalette(nullptr, 0).size(), 256u) << "a missing file";
}

TEST(UzuDrawRulesTest, PartyCelIsBoundsChecked) {
    std::vector<uint8_t> table(32);
    for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(100 + i);
    table[5] = 255;
    AtelObject o;
    struct Case {
        int facing, stride, pattern, frame, base, cel;
    };
    for (const Case c : {Case{1, 8, 1, 2, 0, 100 + 14}, Case{0, 8, 1, 1, 0, 0} /* 255 */, Case{3, 200, 0, 0, 0, 0},
                         Case{0, 0, 0, 0, -5, 0}}) {
        o.v[atelword::kDirection] = c.facing;
        o.v[atelmotion::kCelsPerDirection] = c.stride;
        o.v[atelmotion::kPattern] = c.pattern;
        o.v[atelmotion::kFrameIndex] = c.frame;
        o.v[atelmotion::kFirstCel] = c.base;
        EXPECT_EQ(uzudraw::partyCel(o, table), c.cel);
    }
    o.v[atelmotion::kAnimMode] = 3;
    o.v[atelmotion::kFixedCel] = 42;
    EXPECT_EQ(uzudraw::partyCel(o, table), 42);
}

TEST(UzuDrawRulesTest, WaveRowsWrapAndTheZoomHasAFloor) {
    EXPECT_EQ(uzudraw::waveLineRow(0, -1), 191);
    EXPECT_EQ(uzudraw::waveLineRow(191, 1), 0);
    EXPECT_EQ(uzudraw::waveLineRow(10, 5), 15);
    EXPECT_FLOAT_EQ(uzudraw::copyZoom(31), 1.0f);
    EXPECT_FLOAT_EQ(uzudraw::copyZoom(64), 2.0f);
}

}  // namespace
