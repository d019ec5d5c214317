// The world palette texture's colours per graphic mode and colour-math mode,
// with the clamping of add and subtract, and the block placement with its
// wrap.
#include "world/effects/WorldPaletteMath.h"

#include <gtest/gtest.h>

#include <vector>

#include "world/map/WorldBlockPlacement.h"

namespace {

// Checks the palette colours and the block positions the world map is drawn with, as pure
// functions fed from tables of cases. The palette tests build a loaded and a live palette, run
// buildWorldPaletteColours over 256 entries and sample a few of them through the exact
// four-channel comparison here. The placement test gives worldBlockCentre a block number and a
// scroll offset and checks the centre it returns, with and without wrapping.
bool same(const cocos2d::Color4B& a, const cocos2d::Color4B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(WorldPaletteMathTest, GraphicModeAndColourMathGiveTheTextureColours) {
    // The loaded palette and the live one agree except at entry 3.
    std::vector<cocos2d::Color4B> loaded(256, cocos2d::Color4B(100, 150, 200, 255));
    loaded[0] = cocos2d::Color4B(0, 0, 0, 0);
    cocos2d::Color4B live[256];
    for (int i = 0; i < 256; ++i) live[i] = loaded[static_cast<size_t>(i)];
    // In graphic mode 0 an entry equal to its loaded colour turns clear, so this one differing
    // entry is what stays visible.
    live[3] = cocos2d::Color4B(10, 20, 250, 255);
    const cocos2d::Color4B clear(0, 0, 0, 0);
    const cocos2d::Color4B unchanged(100, 150, 200, 255);

    struct Case {
        const char* name;
        int graphicMode, enable, mode;
        cocos2d::Color4F amounts;
        // entry1 stands for the entries where both palettes agree, entry3 for the one that
        // differs.
        cocos2d::Color4B entry1, entry3;
    };
    // Amounts are fractions of 255 and the result is cut to a whole number: 100 + 0.1 x 255 =
    // 125.5 gives 125, and 200 - 0.2 x 255 gives 149. The math runs only when enable has bit 1 or
    // 2, so 4 leaves the colours alone.
    const Case cases[] = {
        {"mode 0, no change: pictures show", 0, 0, 0, {}, clear, live[3]},
        {"mode 1: the indexed image in full", 1, 0, 0, {}, unchanged, live[3]},
        {"add red 1 turns every red to 255", 1, 1, 1, {1, 0, 0, 0}, {255, 150, 200, 255}, {255, 20, 250, 255}},
        {"add clamps at 255", 1, 2, 1, {0.1f, 0.5f, 0.5f, 0}, {125, 255, 255, 255}, {35, 147, 255, 255}},
        {"subtract all turns black, alpha kept", 1, 2, 2, {1, 1, 1, 0}, {0, 0, 0, 255}, {0, 0, 0, 255}},
        {"subtract clamps at 0", 1, 1, 2, {0.5f, 0, 0.2f, 0}, {0, 150, 149, 255}, {0, 20, 199, 255}},
        {"enable bits clear: live palette unchanged", 1, 4, 1, {1, 1, 1, 0}, unchanged, live[3]},
        {"other math modes change nothing", 1, 3, 3, {1, 1, 1, 0}, unchanged, live[3]},
        {"mode 0 compares after the math", 0, 1, 1, {1, 0, 0, 0}, {255, 150, 200, 255}, {255, 20, 250, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldPaletteInputs in;
        in.live = live;
        in.loaded = &loaded;
        in.graphicMode = c.graphicMode;
        in.colourMathEnable = c.enable;
        in.colourMathMode = c.mode;
        in.amounts = c.amounts;
        cocos2d::Color4B out[256];
        buildWorldPaletteColours(in, out, 256);
        // Entry 0 must stay out of the math: adding full red would otherwise make it (255, 0, 0,
        // 0), which this comparison rejects.
        EXPECT_TRUE(same(out[0], clear));
        // The casts make the channels print as numbers; as bytes they would print as characters.
        EXPECT_TRUE(same(out[1], c.entry1)) << int(out[1].r) << " " << int(out[1].g) << " " << int(out[1].b);
        EXPECT_TRUE(same(out[3], c.entry3)) << int(out[3].r) << " " << int(out[3].g) << " " << int(out[3].b);
        // The last entry starts with the same colour as entry 1, so it shows that the whole range
        // was built.
        EXPECT_TRUE(same(out[255], c.entry1));
    }
}

TEST(WorldPaletteMathTest, EmptyLoadedPaletteMatchesNothing) {
    const std::vector<cocos2d::Color4B> loaded;
    cocos2d::Color4B live[256];
    for (auto& c : live) c = cocos2d::Color4B(1, 2, 3, 255);
    WorldPaletteInputs in;
    in.live = live;
    in.loaded = &loaded;
    in.graphicMode = 0;
    cocos2d::Color4B out[256];
    buildWorldPaletteColours(in, out, 256);
    // Mode 0 would clear a matching entry; with nothing loaded to compare against, the live colour
    // must come through.
    EXPECT_TRUE(same(out[200], live[200]));
}

TEST(WorldBlockPlacementTest, BlocksWrapRoundTheMap) {
    struct Case {
        float scrollX, scrollY;
        bool wrap;
        int block;
        float x, y;
    };
    // Blocks lie three to a row, 512 apart, from (256, 768) with y falling by row; wrapping adds
    // or takes 1,536 in x and 1,024 in y. The last case, block 4, starts at (768, 256): 5,768 - 4
    // x 1,536 = -376 and -2,744 + 3 x 1,024 = 328.
    const Case cases[] = {
        {0, 0, true, 0, 256, -256},      // row 0 at 768 wraps to -256
        {0, 0, true, 1, 768, -256},
        {0, 0, true, 2, -256, -256},     // column 1,280 wraps to -256
        {0, 0, true, 3, 256, 256},
        {-1600, 0, true, 0, 192, -256},  // -1,344 + 1,536
        {0, 0, false, 2, 1280, 768},     // the minimap places without wrap
        {0, 64, false, 5, 1280, 320},
        {5000, -3000, true, 4, -376, 328},
    };
    for (const Case& c : cases) {
        const cocos2d::Vec2 p = worldBlockCentre(c.block, cocos2d::Vec2(c.scrollX, c.scrollY), c.wrap);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.block << " scroll " << c.scrollX;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.block << " scroll " << c.scrollY;
    }
    // A wild offset still ends inside the wrap range.
    const cocos2d::Vec2 far = worldBlockCentre(0, cocos2d::Vec2(3.0e9f, -7.0e9f), true);
    // Floats near 3.0e9 are 256 apart, so only the range is checked here, not an exact position.
    EXPECT_LE(far.x, 1024.0f);
    EXPECT_GE(far.x, -512.0f);
}

}  // namespace
