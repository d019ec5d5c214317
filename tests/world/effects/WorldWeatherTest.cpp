// The weather and cloud drift with their wraps, the weather sprite
// placement, the minimap transform and the age-name lines.
#include <gtest/gtest.h>

#include "world/effects/WorldWeatherMotion.h"
#include "world/map/WorldMinimapRules.h"

namespace {

TEST(WorldWeatherTest, DriftMovesByWorldAndWrapsOnceEachWay) {
    struct Case {
        const char* name;
        int world;
        WeatherPoint before;
        float dt;
        float x, y;
    };
    // Expected values are start plus speed times dt, then at most one wrap. In world 0, 760 + 15 =
    // 775 becomes 7 after 768 is taken off, while in world 1, 510 + 15 = 525 becomes 13 after 512.
    // Rows with a dt of 0 test the wrap alone.
    const Case cases[] = {
        {"calm drift", 3, {10, 10}, 1.0f, 25, 17.5f},
        {"storm", 2, {0, 0}, 0.5f, 105, 60},
        {"snow falls below 0", 4, {0, 100}, 0.25f, 262.5f, 206},
        {"world 0 wraps at 768", 0, {760, 0}, 1.0f, 7, 7.5f},
        {"world 0 keeps 700", 0, {700, 0}, 0.0f, 700, 0},
        {"other worlds wrap at 512", 1, {510, 0}, 1.0f, 13, 7.5f},
        {"below 0 gains 512 in world 0 too", 0, {-20, 0}, 0.0f, 492, 0},
        {"y wraps at 256", 1, {0, 255}, 1.0f, 15, 6.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The drift is advanced in place, so each case works on a copy of its const start point.
        WeatherPoint drift = c.before;
        advanceWeatherDrift(drift, c.world, c.dt);
        EXPECT_FLOAT_EQ(drift.x, c.x);
        EXPECT_FLOAT_EQ(drift.y, c.y);
    }
    WeatherPoint clouds{5, 0};
    advanceCloudDrift(clouds, 1.0f);
    // The result lies past both 512 and 768, so neither of the weather's x wraps applies to the
    // clouds here.
    EXPECT_FLOAT_EQ(clouds.x, 1526.0f);
}

TEST(WorldWeatherTest, SpritesAreWrappedIntoTheScreenStrip) {
    // 32 rows of 8: row 0 is the top of the picture, placed highest.
    const WeatherPoint top = weatherSpritePosition({0, 0}, 3, 32, 0, 1, false, 0);
    EXPECT_FLOAT_EQ(top.x, 128);
    EXPECT_FLOAT_EQ(top.y, 248 - 256);
    // Columns are 128 apart: 300 + 3 * 128 = 684, which wraps to 172 here and to -84 in world 0.
    const WeatherPoint right = weatherSpritePosition({300, 0}, 3, 32, 31, 3, false, 0);
    EXPECT_FLOAT_EQ(right.x, 684 - 512);
    EXPECT_FLOAT_EQ(right.y, 0);
    EXPECT_FLOAT_EQ(weatherSpritePosition({300, 0}, 0, 32, 31, 3, false, 0).x, 684 - 768);
    EXPECT_FLOAT_EQ(weatherSpritePosition({-200, 0}, 3, 32, 31, 0, false, 0).x, 312);
    // World 1's 128 rows of 2 sway by the sine of 4 degrees a row.
    const WeatherPoint wave = weatherSpritePosition({0, 0}, 1, 128, 20, 0, true, 10);
    // Row 20 gives 80 degrees and the last argument adds 10, so the sway is at its peak of 16.
    EXPECT_NEAR(wave.x, 16.0f, 1e-4f);  // sin(90 degrees)
    EXPECT_FLOAT_EQ(wave.y, 214);
    // This layer wraps sooner: 300 + 128 = 428 is still below 512 but already moves to -84.
    EXPECT_FLOAT_EQ(weather2SpritePosition({300, 0}, 32, 31, 1).x, 428 - 512);
    EXPECT_FLOAT_EQ(weather2SpritePosition({-300, 0}, 32, 31, 0).x, 212);
}

TEST(WorldWeatherTest, MinimapPositionsAndAgeLines) {
    // The offset is added before scaling: (512 + 64) * 0.2777778 is 160, then 40 is added for the
    // 360 argument; 320 adds nothing.
    const MinimapPoint plain = toMinimapPosition({640, 512}, {0, 64}, 0, 30, 360);
    EXPECT_NEAR(plain.x, 640 * 0.3125f + 30, 1e-3f);
    EXPECT_NEAR(plain.y, 576 * 0.2777778f + 40, 1e-3f);
    const MinimapPoint small = toMinimapPosition({640, 512}, {-384, -192}, 5, 0, 320);
    EXPECT_NEAR(small.x, 256 * 0.625f, 1e-3f);
    EXPECT_NEAR(small.y, 320 * 0.5555556f, 1e-3f);

    struct Case {
        int world, flags, progress, line;
    };
    const Case cases[] = {
        {0, 0, 0, 106}, {1, 0, 0, 111}, {1, 1, 0, 107}, {2, 0, 53, 111}, {2, 0, 54, 108},
        {3, 0, 0, 109}, {4, 0, 0, 110}, {6, 0, 0, 110}, {7, 0, 0, 0},     {-1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(minimapAgeLine(c.world, c.flags, c.progress), c.line) << c.world << "/" << c.progress;
    }
}

}  // namespace
