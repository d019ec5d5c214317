#include "app/title/WarpTint.h"

#include <gtest/gtest.h>

namespace {

// The tint: fading from colour 0 to 1 at once, dimming in the first half of
// each fade and back in the second, holding 8 s between fades.
TEST(WarpBackgroundTest, TintCyclesThroughThePalette) {
    WarpTint tint;
    const float dt = 1.0f / 60.0f;
    struct Check {
        int frame;
        int index;
        int fading;
        int dimOffset;
    };
    const Check checks[] = {
        {1, 0, 1, 0},    {90, 0, 1, -6},  {119, 0, 1, -8}, {150, 0, 1, -5},  {239, 0, 1, 0},
        {245, 1, 0, 0},  {700, 1, 0, 0},  {730, 1, 1, 0},  {780, 1, 1, -4},  {1200, 2, 0, 0},
    };
    int frame = 0;
    for (const Check& check : checks) {
        while (frame < check.frame) {
            tint.step(dt);
            ++frame;
        }
        EXPECT_EQ(tint.tintIndex, check.index) << "frame " << frame;
        EXPECT_EQ(tint.tintFading, check.fading) << "frame " << frame;
        EXPECT_EQ(tint.dimOffset, check.dimOffset) << "frame " << frame;
    }
    // Half way through the first fade the colour is half way.
    WarpTint half;
    for (int i = 0; i < 121; ++i) half.step(dt);
    EXPECT_NEAR(half.tint.r, (49 + 164) / 2, 2);
    EXPECT_NEAR(half.tint.b, 189 / 2, 2);
    EXPECT_EQ(WarpTint{}.opacity(), 255);
    WarpTint dim;
    dim.dimOffset = -16;
    EXPECT_EQ(dim.opacity(), 128);
}

}  // namespace
