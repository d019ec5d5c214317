// The demo canvas's discs, rings and boxes cover exactly the pixels their
// shape holds, also where the shape reaches past the canvas's edges.
#include <gtest/gtest.h>

#include "tools/demodata/DemoCanvas.h"

namespace {

// The tests read back only the alpha of 255; disc() is handed just the three colour values, so
// they count on it writing opaque pixels and on a new canvas holding none.
constexpr DemoColour kInk{200, 40, 90, 255};

bool inked(const DemoCanvas& c, int x, int y) { return c.at(x, y).a == 255; }

TEST(DemoCanvasTest, DiscsAndRingsHoldThePixelsWhoseCentresLieBetweenTheirCircles) {
    struct Case {
        const char* what;
        int cx, cy, radius, inner;
    };
    // Equal radii keep only exact hits: with 6 and 6 a pixel needs a squared distance of 36, which
    // leaves four. With 3 and 5 no distance is both at most 9 and at least 25.
    const Case cases[] = {
        {"a disc inside", 20, 15, 9, 0},
        {"a ring inside", 20, 15, 9, 4},
        {"a thin ring", 20, 15, 6, 6},
        {"a disc over the top-left corner", 2, 3, 12, 0},
        {"a ring over the bottom-right corner", 38, 28, 10, 5},
        {"a disc far larger than the canvas", 20, 60, 55, 0},
        {"a single pixel", 7, 7, 0, 0},
        {"a ring with nothing left", 20, 15, 3, 5},
        {"a disc off the canvas", -30, 10, 8, 0},
    };
    constexpr int kWidth = 40;
    constexpr int kHeight = 30;
    for (const Case& k : cases) {
        DemoCanvas c(kWidth, kHeight);
        c.disc(k.cx, k.cy, k.radius, k.inner, kInk.r, kInk.g, kInk.b);
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Squared whole numbers avoid rounding, and both circles' own borders count as
                // inside.
                const int d2 = (x - k.cx) * (x - k.cx) + (y - k.cy) * (y - k.cy);
                const bool inside = d2 <= k.radius * k.radius && d2 >= k.inner * k.inner;
                // Missing and stray pixels each add one, so they can't cancel out.
                wrong += inked(c, x, y) != inside;
            }
        }
        EXPECT_EQ(wrong, 0) << k.what;
    }
}

TEST(DemoCanvasTest, ABoxPastTheEdgesFillsOnlyItsPartOnTheCanvas) {
    DemoCanvas c(10, 8);
    // Columns -3 to 2 and rows 5 to 14 are asked for; columns 0 to 2 and rows 5 to 7 remain.
    c.fill(-3, 5, 6, 10, kInk);  // over the left and bottom edges
    c.fill(4, 2, 0, 3, kInk);    // no width
    int count = 0;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) count += inked(c, x, y);
    }
    EXPECT_EQ(count, 3 * 3);
    EXPECT_TRUE(inked(c, 0, 5));
    EXPECT_TRUE(inked(c, 2, 7));
    EXPECT_FALSE(inked(c, 3, 7));
}

}  // namespace
