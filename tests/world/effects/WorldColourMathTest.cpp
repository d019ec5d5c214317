// The colour math and window state of the world: the fixed colour and the
// colour-math registers become the map's colour-math amounts, its mode and
// the window colour the shapes and bars take.
#include <gtest/gtest.h>

#include "tests/world/WorldTestWork.h"
#include "world/effects/WorldScreenOverlays.h"

namespace worldtest {
namespace {

struct ColourMathCase {
    const char* name;
    float red, green, blue;
    int cgwsel, cgadsub;
    bool keep;  // play variable 497 bit 0x20
    // Expected.
    int mode;           // 0: unchanged
    float amounts[4];   // map colour 1
    float window[4];    // map colour 2
    int mapFlags;
    int barsOn;
};

constexpr float kQ = 0.25f;
constexpr float kH = 0.5f;

const ColourMathCase kColourMathCases[] = {
    {"off when no layer adds", 0.5f, 0.5f, 0.5f, 0, 0, false, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 1},
    {"off when the fixed colour is not the source", 0.5f, 0.5f, 0.5f, 0x02, 0x21, false, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 1},
    {"grey adds at half", 0.5f, 0.5f, 0.5f, 0, 0x21, false, 1, {0.25f, 0.25f, 0.25f, kH}, {0.5f, 0.5f, 0.5f, kH}, 1, 1},
    {"grey subtracts halved", 0.5f, 0.5f, 0.5f, 0, 0xE1, false, 2, {0.25f, 0.25f, 0.25f, kQ}, {0.5f, 0.5f, 0.5f, kQ}, 1, 1},
    {"grey kept at full window alpha", 0.5f, 0.5f, 0.5f, 0, 0x21, true, 1, {0.25f, 0.25f, 0.25f, kH}, {0.5f, 0.5f, 0.5f, 1.0f}, 1, 1},
    {"dark grey switches the bars off", 32.0f / 255.0f, 32.0f / 255.0f, 32.0f / 255.0f, 0, 0x21, false, 1,
     {16.0f / 255.0f, 16.0f / 255.0f, 16.0f / 255.0f, kH}, {32.0f / 255.0f, 32.0f / 255.0f, 32.0f / 255.0f, kH}, 1, 0},
    {"a colour tints the window only", 1.0f, 0.5f, 0.0f, 0, 0x21, false, 0, {0, 0, 0, 0}, {1.0f, 0.5f, 0.0f, kH}, 0, 1},
    {"a subtracted colour is inverted", 1.0f, 0.5f, 0.0f, 0, 0xA1, false, 0, {0, 0, 0, 0}, {0.0f, 0.5f, 1.0f, kH}, 0, 1},
    {"a kept colour adds in full", 1.0f, 0.5f, 0.0f, 0, 0x61, true, 1, {1.0f, 0.5f, 0.0f, 1.0f}, {0, 0, 0, 0}, 1, 1},
};

TEST(WorldColourMath, StateTable) {
    for (const ColourMathCase& c : kColourMathCases) {
        WorldTestWork t;
        t.work->playData.vars[497] = c.keep ? 0x20 : 0;
        t.world->overlay.barsOn = 1;
        worldoverlay::applyColourMath(*t.world, c.red, c.cgwsel, c.cgadsub, c.green, c.blue);
        EXPECT_EQ(t.map.colourMathMode, c.mode) << c.name;
        EXPECT_EQ(t.world->mapFlags, c.mapFlags) << c.name;
        EXPECT_EQ(t.world->overlay.barsOn, c.barsOn) << c.name;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(t.map.colours[1][i], c.amounts[i], 1e-6f) << c.name << " amounts " << i;
            EXPECT_NEAR(t.map.colours[2][i], c.window[i], 1e-6f) << c.name << " window " << i;
        }
    }
}

TEST(WorldColourMath, WindowsTakeTheWindowColourOrClearIt) {
    WorldTestWork t;
    worldoverlay::applyColourMath(*t.world, 1.0f, 0, 0x21, 0.5f, 0.0f);
    // A window on: the shapes take the window colour and the map loses its tint.
    t.world->mapFlags = 1;
    worldoverlay::applyWindows(*t.world, 0, 0x02, 0);
    EXPECT_FLOAT_EQ(t.world->overlay.overlayColour[0], 1.0f);
    EXPECT_FLOAT_EQ(t.world->overlay.overlayColour[1], 0.5f);
    EXPECT_FLOAT_EQ(t.world->overlay.overlayColour[3], kH);
    EXPECT_EQ(t.world->mapFlags, 0);
    // No window: the shapes are fully transparent and the tint stays.
    t.world->mapFlags = 1;
    t.world->overlay.windowState = 3;
    worldoverlay::applyWindows(*t.world, 0x80, 0, 0);
    for (float v : t.world->overlay.overlayColour) EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_EQ(t.world->overlay.windowState, 0);
    EXPECT_EQ(t.world->mapFlags, 1);
    // The kept tint comes back under an inverted window 1.
    t.work->playData.vars[497] = 0x20;
    worldoverlay::applyWindows(*t.world, 0x80, 0x02, 0);
    EXPECT_EQ(t.world->mapFlags, 1);
    worldoverlay::applyWindows(*t.world, 0x00, 0x02, 0);
    EXPECT_EQ(t.world->mapFlags, 0);
}

}  // namespace
}  // namespace worldtest
