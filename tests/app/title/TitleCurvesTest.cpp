/*
 * Checks the timing and placement functions of the title animation at chosen moments. They are
 * called directly with a time or an angle, so no scene and no frame loop takes part. Shifts and
 * angles come back as plain numbers, while positions are worked out a second time here as art
 * units times the art scale plus the offsets of a fixed geometry.
 */
#include "app/title/TitleCurves.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kS = kTitleArtScale;
// Left offset 44 and title top 320. The letters add a fixed 69 to the left offset, which gives the
// 113 used further down. Art units below the title top are subtracted from 320.
const TitleGeometry kGeometry{44.0f, 320.0f};

TEST(TitleCurvesTest, TheClockSwingsLessAndRisesAndGrowsThenSettles) {
    struct Case {
        float t;
        bool skip;
        float rotation;
        float y;      // above titleTop, art units
        float scale;  // of S
        bool settled;
    };
    // The swing starts at 40 degrees and loses 3.75 a second: at 1.5 s it stands on the far side
    // at 40 - 5.625 = 34.375. The height gains 100 units in 7 s, so 20 + 1.5 x 100 / 7 = 41.43,
    // while the scale is full after 6.67 s. Skipping gives the settled pose even at time 0.
    const Case cases[] = {
        {0.0f, false, -40.0f, 20.0f, 0.75f, false},
        {1.5f, false, 34.375f, 41.428571f, 0.80625f, false},
        {6.666667f, false, -2.604723f, 115.238095f, 1.0f, false},
        {7.0f, false, 6.875f, 120.0f, 1.0f, false},
        {10.0f, false, 1.25f, 120.0f, 1.0f, false},
        {10.7f, false, 0.0f, 120.0f, 1.0f, true},
        {0.0f, true, 0.0f, 120.0f, 1.0f, true},
    };
    for (const Case& c : cases) {
        const ClockPose pose = clockPose(c.t, c.skip, kGeometry);
        EXPECT_NEAR(pose.rotation, c.rotation, 0.01f) << "t " << c.t;
        EXPECT_NEAR(pose.position.x, 44.0f + 366.14285f, 0.001f);
        EXPECT_NEAR(pose.position.y, 320.0f + c.y * kS, 0.01f) << "t " << c.t;
        EXPECT_NEAR(pose.scale, c.scale * kS, 0.0001f) << "t " << c.t;
        EXPECT_EQ(pose.settled, c.settled) << "t " << c.t;
    }
}

TEST(TitleCurvesTest, TheFirstLetterSwingsInOnItsArc) {
    EXPECT_FLOAT_EQ(titleVAngle(0.0f, false), 90.0f);
    EXPECT_FLOAT_EQ(titleVAngle(0.5f, false), 114.0f);
    // At 48 degrees a second the 44 degrees from 90 to 134 take 0.917 s, so 0.95 s is already held
    // at the cap and the arrival falls between 0.9 and 0.92.
    EXPECT_FLOAT_EQ(titleVAngle(0.95f, false), 134.0f);
    EXPECT_FLOAT_EQ(titleVAngle(0.1f, true), 134.0f);
    EXPECT_FALSE(titleVArrived(0.9f, false));
    EXPECT_TRUE(titleVArrived(0.92f, false));

    const cocos2d::Vec2 top = titleVPosition(90.0f, kGeometry);
    EXPECT_NEAR(top.x, 165.0f * kS + 69.0f + 44.0f, 0.01f);
    EXPECT_NEAR(top.y, 320.0f - 89.0f * kS, 0.01f);
    const cocos2d::Vec2 end = titleVPosition(134.0f, kGeometry);
    EXPECT_NEAR(end.x, (std::cos(134.0 * M_PI / 180.0) * 239.0 + 165.0) * kS + 113.0, 0.01);
    EXPECT_NEAR(end.y, 320.0 - (std::sin(134.0 * M_PI / 180.0) * 239.0 - 150.0) * kS, 0.01);
}

TEST(TitleCurvesTest, TheLettersSlideToTheirCaps) {
    struct Case {
        int letter;
        float t;
        bool skip;
        float shift;
    };
    // Each letter has its own speed and cap. Letter 0 makes 15.9 a second, so 1.2 s would give
    // 19.08 but is held at 16. Skipping gives the cap at once, and index 5 gives no shift.
    const Case cases[] = {
        {0, 0.5f, false, 7.95f}, {0, 1.0f, false, 15.9f}, {0, 1.2f, false, 16.0f}, {4, 0.5f, false, 43.5f},
        {4, 1.0f, false, 87.0f}, {2, 0.1f, true, 49.0f}, {3, 0.0f, false, 0.0f},   {5, 1.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(titleArdelShift(c.letter, c.t, c.skip), c.shift, 0.001f) << c.letter << " at " << c.t;
    }
    const cocos2d::Vec2 p = titleArdelPosition(16.0f, kGeometry);
    EXPECT_NEAR(p.x, 51.0f * kS + 113.0f, 0.001f);
    EXPECT_NEAR(p.y, 320.0f - 61.428574f, 0.001f);
}

TEST(TitleCurvesTest, TheSecondWordSlidesInAsAWave) {
    EXPECT_FLOAT_EQ(titleQuillonSlide(0.0f), 300.0f);
    EXPECT_FLOAT_EQ(titleQuillonSlide(2.0f), 180.0f);
    // Strip 0 at the bottom of the wave, strip 25 half a turn on at the top.
    const cocos2d::Vec2 first = titleQuillonStripPosition(0, 32.0f, 4.0f, 0.0f, kGeometry);
    EXPECT_NEAR(first.x, 32.0f * kS + 113.0f, 0.001f);
    EXPECT_NEAR(first.y, 320.0f - 71.0f * kS, 0.001f);
    // Strips stand 2 units apart, so strip 25 is at 32 + 50 = 82. The wave height of 4 around 67
    // gives 71 at the bottom and 63 at the top.
    const cocos2d::Vec2 half = titleQuillonStripPosition(25, 32.0f, 4.0f, 0.0f, kGeometry);
    EXPECT_NEAR(half.x, 82.0f * kS + 113.0f, 0.001f);
    EXPECT_NEAR(half.y, 320.0f - 63.0f * kS, 0.001f);
    // The wave turns at 360 degrees a second.
    const cocos2d::Vec2 later = titleQuillonStripPosition(0, 32.0f, 4.0f, 0.5f, kGeometry);
    EXPECT_NEAR(later.y, 320.0f - 63.0f * kS, 0.001f);
    const cocos2d::Vec2 settled = titleQuillonStripPosition(7, 32.0f, 0.0f, 3.3f, kGeometry);
    EXPECT_NEAR(settled.y, 320.0f - 67.0f * kS, 0.001f);
}

}  // namespace
