/*
 * Checks how chip pixels are copied from a store's pages into a layer buffer, through copyChip,
 * which takes a store page directly, and blitChip, which maps its page number first. Each test
 * builds a patterned store, fills a buffer with one background value, copies, and compares the
 * result with the pattern or with that background. A pixel still holding the background shows that
 * nothing was written there, so clipping and refused pages are tested by what stays unchanged.
 */
#include "field/render/FieldChipCopy.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/field/FieldFixtures.h"

using fieldfix::blockIs;
using fieldfix::makeBuffer;
using fieldfix::patternPixel;
using fieldfix::red;
using fieldfix::showsChip;

namespace {

TEST(FieldChipCopy, CopyChipWritesZeroPixelsOnlyWithTheFlag) {
    auto store = fieldfix::patternedStore();
    LayerPixelBuffer withZeros = makeBuffer(64, 64, 200);
    // After the page come the destination (16, 32), the source (48, 64), the size and the zero
    // flag. With 16-pixel chips the source is column 3, row 4, hence chip 4 * 16 + 3 = 67 below.
    copyChip(withZeros, *store, 3, 16, 32, 48, 64, 16, 16, true);
    EXPECT_TRUE(showsChip(withZeros, 3, 4 * 16 + 3, 16, 32, 0));

    LayerPixelBuffer withoutZeros = makeBuffer(64, 64, 200);
    copyChip(withoutZeros, *store, 3, 16, 32, 48, 64, 16, 16, false);
    // The last argument is the value expected where the source pixel is zero: the background 200
    // here, 0 when the flag is set.
    EXPECT_TRUE(showsChip(withoutZeros, 3, 4 * 16 + 3, 16, 32, 200));
    EXPECT_TRUE(blockIs(withoutZeros, 0, 0, 200));  // outside the rectangle: untouched
}

TEST(FieldChipCopy, BlitChipReadsPagesTwoAndUpFromTheExtensionPages) {
    auto store = fieldfix::patternedStore();
    struct Case {
        int page;
        int pixelPage;  // -1: nothing is drawn
    };
    // Pages 2 to 4 move up by 3, so 4 reads store page 7 and 5 would need page 8, past the end.
    // INT_MAX checks that adding the 3 cannot wrap round to a valid page.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 5}, {3, 6}, {4, 7}, {5, -1}, {-1, -1}, {INT_MAX, -1}, {INT_MIN, -1}};
    for (const Case& c : cases) {
        LayerPixelBuffer buffer = makeBuffer(32, 32, 9);
        blitChip(buffer, *store, c.page, 0, 0, 16, 0, 16, 16);
        if (c.pixelPage < 0) {
            EXPECT_TRUE(blockIs(buffer, 0, 0, 9)) << c.page;
        } else {
            EXPECT_TRUE(showsChip(buffer, c.pixelPage, 1, 0, 0, 9)) << c.page;
        }
    }
}

TEST(FieldChipCopy, CopyChipAddressesPagesDirectlyAndRefusesPagesPastTheStore) {
    auto store = fieldfix::patternedStore();
    for (int page : {0, 2, 5, 7}) {
        LayerPixelBuffer buffer = makeBuffer(16, 16, 9);
        copyChip(buffer, *store, page, 0, 0, 0, 0, 16, 16, true);
        EXPECT_TRUE(showsChip(buffer, page, 0, 0, 0, 0)) << page;
    }
    // The store's last page is 7, so 8 is the first number refused.
    for (int page : {-1, 8, INT_MAX}) {
        LayerPixelBuffer buffer = makeBuffer(16, 16, 9);
        copyChip(buffer, *store, page, 0, 0, 0, 0, 16, 16, true);
        EXPECT_TRUE(blockIs(buffer, 0, 0, 9)) << page;
    }
}

TEST(FieldChipCopy, ClipsToTheBufferAndThePage) {
    auto store = fieldfix::patternedStore();
    // A chip hanging over the right and bottom edges keeps the part inside.
    LayerPixelBuffer buffer = makeBuffer(20, 20, 9);
    copyChip(buffer, *store, 0, 12, 12, 32, 32, 16, 16, true);
    EXPECT_EQ(red(buffer, 12, 12), patternPixel(0, 32, 32));
    EXPECT_EQ(red(buffer, 19, 19), patternPixel(0, 39, 39));
    EXPECT_EQ(red(buffer, 11, 12), 9);

    // Hanging over the top-left edge: the pixel at (0, 0) comes from (5, 3) of the chip.
    LayerPixelBuffer topLeft = makeBuffer(16, 16, 9);
    copyChip(topLeft, *store, 1, -5, -3, 0, 0, 16, 16, true);
    EXPECT_EQ(red(topLeft, 0, 0), patternPixel(1, 5, 3));
    // Columns 0-10 and rows 0-12 remain after the cut, so (10, 12) takes the chip's last pixel,
    // (15, 15).
    EXPECT_EQ(red(topLeft, 10, 12), patternPixel(1, 15, 15));
    EXPECT_EQ(red(topLeft, 11, 12), 9);

    // A source rectangle running off the page reads nothing past its edge.
    LayerPixelBuffer offPage = makeBuffer(32, 32, 9);
    copyChip(offPage, *store, 7, 0, 0, 248, 248, 16, 16, true);
    EXPECT_EQ(red(offPage, 7, 7), patternPixel(7, 255, 255));
    EXPECT_EQ(red(offPage, 8, 0), 9);
    EXPECT_EQ(red(offPage, 0, 8), 9);
}

TEST(FieldChipCopy, ExtremeArgumentsWriteNothingAndStayInBounds) {
    auto store = fieldfix::patternedStore();
    struct Case {
        int dx, dy, sx, sy, w, h;
    };
    // Besides the int limits, these cover an empty and a negative size, and rectangles that just
    // miss: at x -16 a 16-wide chip ends at column -1, and at y 16 it starts below the last row.
    const Case cases[] = {
        {INT_MAX, 0, 0, 0, 16, 16}, {0, INT_MIN, 0, 0, 16, 16}, {0, 0, INT_MAX, 0, 16, 16},
        {0, 0, 0, INT_MIN, 16, 16}, {0, 0, 0, 0, 0, 16},        {0, 0, 0, 0, 16, -4},
        {-16, 0, 0, 0, 16, 16},     {0, 16, 0, 0, 16, 16},      {0, 0, -300, -300, 16, 16},
    };
    for (const Case& c : cases) {
        LayerPixelBuffer buffer = makeBuffer(16, 16, 9);
        copyChip(buffer, *store, 2, c.dx, c.dy, c.sx, c.sy, c.w, c.h, true);
        blitChip(buffer, *store, 2, c.dx, c.dy, c.sx, c.sy, c.w, c.h);
        EXPECT_TRUE(blockIs(buffer, 0, 0, 9)) << c.dx << ' ' << c.dy << ' ' << c.sx << ' ' << c.sy;
    }
    // A huge rectangle is cut to the page and the buffer.
    LayerPixelBuffer buffer = makeBuffer(300, 300, 9);
    copyChip(buffer, *store, 0, 0, 0, 0, 0, INT_MAX, INT_MAX, true);
    EXPECT_EQ(red(buffer, 255, 255), patternPixel(0, 255, 255));
    EXPECT_EQ(red(buffer, 256, 0), 9);
}

TEST(FieldChipCopy, BufferWithFewerPixelsThanItsSizeIsNotOverrun) {
    auto store = fieldfix::patternedStore();
    LayerPixelBuffer buffer = makeBuffer(32, 32, 9);
    buffer.pixels.resize(32 * 10);  // a size that its pixel vector does not hold
    copyChip(buffer, *store, 0, 0, 0, 16, 16, 16, 16, true);
    // Row 9 is the last one the shortened vector holds; rows 10-15 of the chip have no storage.
    // Source (16 + 1, 16 + 9) gives (17, 25).
    EXPECT_EQ(red(buffer, 1, 9), patternPixel(0, 17, 25));
}

}  // namespace
