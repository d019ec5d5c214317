// The overlays' arithmetic as pure functions: the silhouette's pulse, the
// bars' widths and a line of the perspective picture.
#include <gtest/gtest.h>

#include <cstdint>

#include "world/effects/WorldOverlayMath.h"

namespace {

TEST(WorldOverlayMath, SilhouettePulse) {
    struct Case {
        int counter, pulse;
        int brightness;
        bool advance;
    };
    const Case cases[] = {
        {1, 0, 0, false},      {240, 0, 0, false},   {241, 0, 32, false},  // dark, the first pulse
        {244, 0, 16, false},   {300, 0, 16, false},                        // then dim
        {480, 0, 8, false},    {481, 0, 32, false},  {482, 0, 24, false},  // the pulse frames of period 240
        {483, 0, 16, true},    {484, 0, 16, false},
        {340, 1, 16, false},   {680, 1, 8, false},   {683, 1, 16, true},   // period 340
        {1024, 7, 8, false},   {1027, 15, 16, true},                       // period 512, pulse & 7
    };
    for (const Case& c : cases) {
        bool advance = !c.advance;
        EXPECT_EQ(worldoverlay::silhouetteBrightness(c.counter, c.pulse, &advance), c.brightness) << c.counter;
        EXPECT_EQ(advance, c.advance) << c.counter;
    }
    EXPECT_EQ(worldoverlay::barWidth(0), 10);
    EXPECT_EQ(worldoverlay::barWidth(4), 2);
    EXPECT_EQ(worldoverlay::barWidth(9), 2);
}

TEST(WorldOverlayMath, PerspectiveLineSamplesThePicture) {
    // A 4 x 2 RGB picture: pixel (x, y) = (x, y, 7).
    uint8_t picture[4 * 2 * 3];
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = picture + (y * 4 + x) * 3;
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = 7;
        }
    }
    // One pixel per step along x, starting 24 steps left of x start 24:
    // x = 0, 1, 2, ...; y start 1 with no y step: row 1.
    const int32_t flat[6] = {256, 0, 24 * 256, 0, 0, 1 * 256};
    uint8_t out[6 * 4];
    worldoverlay::samplePerspectiveLine(flat, picture, 4, 2, 3, out, 6);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(out[4 * i], i);
        EXPECT_EQ(out[4 * i + 1], 1);
        EXPECT_EQ(out[4 * i + 3], 255);
    }
    EXPECT_EQ(out[4 * 4 + 3], 0) << "past the right edge: transparent";
    // Half a pixel per step, and a y step taking the line below the picture
    // after its first pixels: y = 1 + 16 x 0.25 = 5 at the start: all out.
    const int32_t steep[6] = {128, 0, 12 * 256, 64, 0, 1 * 256};
    worldoverlay::samplePerspectiveLine(steep, picture, 4, 2, 3, out, 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(out[4 * i + 3], 0) << i;
    // Negative starts stay out until the line enters the picture.
    const int32_t fromLeft[6] = {256, 0, 22 * 256, 0, 0, 0};
    worldoverlay::samplePerspectiveLine(fromLeft, picture, 4, 2, 3, out, 6);
    EXPECT_EQ(out[3], 0);
    EXPECT_EQ(out[4 * 2 + 3], 255);
    EXPECT_EQ(out[4 * 2], 0);
    worldoverlay::samplePerspectiveLine(flat, nullptr, 0, 0, 4, out, 6);
    EXPECT_EQ(out[3], 0) << "no picture: transparent";
}

}  // namespace
