/*
 * Checks the warping title background: its sine lookup, the values kept for each screen line, the
 * scrolling of those lines and the picture drawn from them. A warp is first given a sine table,
 * then its lines are set up, after which it can be scrolled and rendered. Source pictures are
 * built so that a colour reveals the position it was taken from, which lets the tests compare the
 * output with a separate calculation.
 */
#include "app/title/WarpBackground.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/renderer/Image.h"
#include "tests/support/PngBuilder.h"

namespace {

std::vector<uint8_t> sineTable() {
    std::vector<uint8_t> table(512);
    // Half a circle in 512 steps, from 0 up to 255 at entry 256 and down again. The negative half
    // is not stored; the sign has to come from the lookup.
    for (int k = 0; k < 512; ++k) table[k] = static_cast<uint8_t>(std::lround(255.0 * std::sin(k * M_PI / 512.0)));
    return table;
}

// Every pixel tells where it came from: red the column, green the row.
WarpSourcePicture coordinatePicture(int width, int height) {
    WarpSourcePicture picture;
    picture.width = width;
    picture.height = height;
    picture.rgb.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &picture.rgb[(static_cast<size_t>(y) * width + x) * 3];
            // A byte holds the column only up to 255, so pictures wider or higher than 256 would
            // no longer give a unique position.
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = static_cast<uint8_t>(x * 7 + y * 3);
        }
    }
    return picture;
}

uint64_t fnv1a(const std::vector<uint8_t>& bytes) {
    uint64_t hash = 1469598103934665603ull;
    // Each byte is mixed in before the multiplication, so the order of the bytes matters. Overflow
    // wraps at 64 bits, which is defined for unsigned values. The pinned checksums depend on both
    // constants.
    for (uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

WarpBackground makeWarp() {
    WarpBackground warp;
    const std::vector<uint8_t> table = sineTable();
    // The table has to be set before the lines, whose values are computed from sines.
    warp.setSineTable(table.data());
    warp.initWarpLines();
    return warp;
}

// The sample position of pixel x of line i, straight from the line's values.
void samplePosition(const WarpLine& l, int i, int x, int& column, int& row) {
    // The values are in 1/256 of a pixel. Dividing by 256 is exact in binary, so the repeated
    // adding below brings in no rounding error.
    double u = l.C / 256.0 + i * l.B / 256.0;
    double v = l.F / 256.0 + i * l.E / 256.0;
    for (int k = 0; k < x; ++k) {
        u += l.A / 256.0;
        v += l.D / 256.0;
    }
    // The cast cuts towards zero, so -0.5 gives column 0 and -1.5 gives -1; rounding down instead
    // would move samples left of the picture.
    column = static_cast<int>(u);
    row = static_cast<int>(v);
}

TEST(WarpBackgroundTest, SineCoversTheWholeCircleWithItsSign) {
    WarpBackground warp = makeWarp();
    EXPECT_EQ(warp.sine(0), 0);
    EXPECT_EQ(warp.sine(256), 255);
    EXPECT_EQ(warp.sine(768), -255);
    EXPECT_EQ(warp.sine(1024 + 256), 255);
    EXPECT_EQ(warp.sine(512 + 100), -warp.sine(100));
}

TEST(WarpBackgroundTest, LinesStartFivePhaseStepsApartAndScrollUpOneLine) {
    WarpBackground warp = makeWarp();
    EXPECT_EQ(warp.getPhase(), 96);  // 224 x 5 mod 1024
    const WarpLine& first = warp.line(0);
    // The first line has phase 0: A is 0.75 x 255 = 191.25, cut to 191, and B is 180. C then
    // becomes 3600 - 21392 - 112 = -17904.
    EXPECT_EQ(first.A, static_cast<int>(0.75 * warp.sine(256)));
    EXPECT_EQ(first.E, first.A);
    EXPECT_EQ(first.B, warp.sine(128));
    EXPECT_EQ(first.D, first.B);
    EXPECT_EQ(first.C, static_cast<int>(20.0 * first.B - 112.0 * first.A - 112.0));
    EXPECT_EQ(warp.line(223).F, 13);

    const WarpLine second = warp.line(1);
    warp.scrollWarpLines();
    EXPECT_EQ(warp.line(0).A, second.A);
    EXPECT_EQ(warp.line(0).B, second.B);
    EXPECT_EQ(warp.line(0).F, 0);
    EXPECT_EQ(warp.getPhase(), 101);
    const WarpLine& last = warp.line(223);
    // The line entering at the bottom uses the phase after its step, 96 + 5 = 101, not the 96 from
    // before.
    EXPECT_EQ(last.A, static_cast<int>(0.75 * warp.sine(101 + 256)));
    EXPECT_EQ(last.B, warp.sine(101 + 128));
}

// The rendering of a 256-wide picture and of a narrower one, pinned by
// checksum after a few scrolled frames; each pixel also matches the wrap rule
// worked out independently, and the narrow one never samples outside.
TEST(WarpBackgroundTest, RenderingMatchesItsChecksumAndTheWrapRule) {
    struct Case {
        int width;
        int height;
        uint64_t checksum;
    };
    const Case cases[] = {{256, 224, 3344225570777628895ull}, {100, 60, 4956326839687354855ull}};
    for (const Case& c : cases) {
        WarpBackground warp = makeWarp();
        for (int frame = 0; frame < 3; ++frame) warp.scrollWarpLines();
        const WarpSourcePicture picture = coordinatePicture(c.width, c.height);
        // Filled with a value other than black, so bytes the renderer fails to write show up in
        // the checksum.
        std::vector<uint8_t> out(WarpBackground::kBufferSize, 0xEE);
        warp.render(picture, out.data());
        EXPECT_EQ(fnv1a(out), c.checksum) << c.width << " x " << c.height;

        for (int i = 0; i < WarpBackground::kHeight; i += 37) {
            for (int x = 0; x < WarpBackground::kWidth; x += 29) {
                int column = 0;
                int row = 0;
                samplePosition(warp.line(i), i, x, column, row);
                if (column >= c.width) column %= c.width;
                // With a width of 100, column 130 becomes 30, -1 becomes 98 and -100 becomes 99,
                // so the result stays within 0 to 99. Rows follow the same rule.
                if (column < 0) column = c.width - (-column % c.width) - 1;
                if (row >= c.height) row %= c.height;
                if (row < 0) row = c.height - (-row % c.height) - 1;
                const uint8_t* p = &out[(static_cast<size_t>(i) * WarpBackground::kWidth + x) * 3];
                // Red and green alone are compared here; blue is covered by the checksum.
                EXPECT_EQ(p[0], static_cast<uint8_t>(column)) << "line " << i << " pixel " << x;
                EXPECT_EQ(p[1], static_cast<uint8_t>(row)) << "line " << i << " pixel " << x;
            }
        }
    }
}

TEST(WarpBackgroundTest, AnEmptyPictureLeavesTheBackgroundBlack) {
    WarpBackground warp = makeWarp();
    std::vector<uint8_t> out(WarpBackground::kBufferSize, 0xEE);
    warp.render(WarpSourcePicture{}, out.data());
    // ASSERT stops at the first wrong byte instead of reporting each one in the buffer.
    for (uint8_t b : out) ASSERT_EQ(b, 0);
}

TEST(WarpBackgroundTest, PicturesWithAlphaAreSampledAsRgb) {
    // A 2 x 1 RGBA picture: the alpha bytes must not shift the colours.
    const std::vector<uint8_t> png = testsupport::makeRgbaPng(2, 1, {10, 20, 30, 40, 50, 60, 70, 80});
    cocos2d::Image image;
    ASSERT_TRUE(image.initWithImageData(png.data(), static_cast<ssize_t>(png.size())));
    // The picture must still carry alpha at this point, or the conversion below would have nothing
    // to drop.
    ASSERT_EQ(image.getRenderFormat(), cocos2d::Texture2D::PixelFormat::RGBA8888);
    const WarpSourcePicture picture = toWarpPicture(&image);
    ASSERT_EQ(picture.width, 2);
    ASSERT_EQ(picture.height, 1);
    ASSERT_EQ(picture.rgb.size(), 6u);
    // The second pixel starts at byte 4 of the source, with 50; stepping by 3 would take the alpha
    // value 40 for its red.
    EXPECT_EQ(picture.rgb, (std::vector<uint8_t>{10, 20, 30, 50, 60, 70}));
    EXPECT_TRUE(toWarpPicture(nullptr).empty());
}

}  // namespace
