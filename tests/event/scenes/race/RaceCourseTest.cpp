// The race presentation's pure parts: the course picture's wrap, line
// sampling, strip paint and restore on a generated 72 x 328 course (and a
// missing or short one), and the readings of the race words: reciprocals,
// haze, boost icons, counter digits and the remaining distance.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/renderer/Image.h"
#include "event/scenes/race/RaceCourse.h"
#include "event/scenes/race/RaceHud.h"

namespace {

constexpr int kW = 72;
constexpr int kH = 328;

// Every pixel tells its place: (x, y & 0xFF, y >> 8).
std::vector<uint8_t> courseRgb() {
    std::vector<uint8_t> rgb(static_cast<size_t>(kW * kH * 3));
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            uint8_t* p = &rgb[static_cast<size_t>((y * kW + x) * 3)];
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y & 0xFF);
            p[2] = static_cast<uint8_t>(y >> 8);
        }
    }
    return rgb;
}

TEST(RaceCourseTest, WrapKeepsTheConsolesOffByOneBelowZero) {
    struct Case {
        int i, n, expected;
    };
    for (const Case c : {Case{-1, kW, kW - 2}, Case{-kW, kW, kW - 1}, Case{kW, kW, 0}, Case{kW + 5, kW, 5},
                         Case{0, kW, 0}, Case{-1, kH, kH - 2}, Case{7, 0, 0}}) {
        EXPECT_EQ(RaceCourse::wrap(c.i, c.n), c.expected) << c.i << " in " << c.n;
    }
}

TEST(RaceCourseTest, LineSamplingReadsWrappedPixels) {
    RaceCourse course;
    ASSERT_TRUE(course.setFromRgb(courseRgb(), kW, kH));
    uint8_t line[4 * 3];
    course.sampleLine(-256, 10 * 256, 256, 128, 4, line);  // (-1, 10) in steps of (1, 0.5)
    EXPECT_EQ(line[0], kW - 2) << "-1 lands on w - 2";
    EXPECT_EQ(line[3], 0);
    EXPECT_EQ(line[6], 1);
    EXPECT_EQ(line[7], 11) << "v advances by half a row per pixel";
    course.sampleLine(INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, 4, line);  // far off: no overflow, still inside
    SUCCEED();
}

// Starts and steps count in 1/256 pixel; a start near the top of the 28-bit
// register range keeps its last sub-pixel bit (0x0FFFFFFF is pixel 1,048,575,
// where a single-precision sum would round up to the next pixel).
TEST(RaceCourseTest, LineSamplesLandWhereTheExactSumPutsThem) {
    RaceCourse course;
    ASSERT_TRUE(course.setFromRgb(courseRgb(), kW, kH));
    struct Case {
        int32_t u, v, du, dv;
        int x;  // the pixel of the line looked at
        int column, row;
    };
    const Case cases[] = {
        {0x0FFFFFFF, 0, 0, 0, 0, 1048575 % kW, 0},
        {-257, -1, 0, 0, 0, kW - 2, 0},  // just past -1 truncates to -1; just below 0 to 0
        {0, 0, -1, -1, 300, kW - 2, kH - 2},
        {0x0FFFFF00, 0x0FFFFF00, 255, -255, 511, 44, 105},
        {-0x0FFFFFFF, 5 * 256 + 255, 0, 1, 200, 32, 6},
    };
    std::vector<uint8_t> line(512 * 3);
    for (const Case& c : cases) {
        course.sampleLine(c.u, c.v, c.du, c.dv, c.x + 1, line.data());
        const uint8_t* px = &line[static_cast<size_t>(c.x) * 3];
        EXPECT_EQ(px[0], c.column) << c.u << " + " << c.x << " x " << c.du;
        EXPECT_EQ(px[1] + 256 * px[2], c.row) << c.v << " + " << c.x << " x " << c.dv;
    }
}

TEST(RaceCourseTest, StripPaintsAndRestoresInsideThePicture) {
    RaceCourse course;
    ASSERT_TRUE(course.setFromRgb(courseRgb(), kW, kH));
    ASSERT_TRUE(course.holdsStrip(64));
    EXPECT_FALSE(course.holdsStrip(65)) << "65 + 8 is past a 72-pixel width";
    const std::vector<uint8_t> saved = course.saveStrip(64);
    ASSERT_EQ(saved.size(), 152u * 8 * 3);
    std::vector<uint8_t> pattern(64 * 3);
    for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<uint8_t>(200 + i / 24);  // row r: 200 + r
    const std::vector<uint8_t> before = course.pixels();
    course.paintStrip(64, pattern);
    uint8_t px[3];
    course.sample(70, 176 + 9, px);
    EXPECT_EQ(px[0], 201) << "row (r - 176) mod 8 of the pattern";
    course.sample(63, 200, px);
    EXPECT_EQ(px[0], 63) << "outside the strip nothing changes";
    course.sample(64, 175, px);
    EXPECT_EQ(px[0], 64);
    course.restoreStrip(64, saved);
    EXPECT_EQ(course.pixels(), before);
}

TEST(RaceCourseTest, MissingShortOrOtherFormatPicturesAreHandledAtLoad) {
    RaceCourse course;
    EXPECT_FALSE(course.setFromImage(nullptr));
    EXPECT_TRUE(course.empty());
    uint8_t px[3] = {9, 9, 9};
    course.sample(3, 4, px);
    EXPECT_EQ(px[0], 0) << "an empty course samples black instead of dividing by zero";
    course.paintStrip(64, std::vector<uint8_t>(192, 1));  // nothing to paint, nothing touched
    EXPECT_FALSE(course.setFromRgb(std::vector<uint8_t>(10), kW, kH)) << "short pixel data";

    // An RGBA picture is converted to RGB.
    std::vector<uint8_t> rgba(static_cast<size_t>(16 * 8 * 4));
    for (size_t p = 0; p < 16 * 8; ++p) {
        rgba[p * 4] = static_cast<uint8_t>(p);
        rgba[p * 4 + 3] = 255;
    }
    cocos2d::Image image;
    ASSERT_TRUE(image.initWithRawData(rgba.data(), static_cast<ssize_t>(rgba.size()), 16, 8, true));
    ASSERT_TRUE(course.setFromImage(&image));
    course.sample(5, 1, px);
    EXPECT_EQ(px[0], 21);
    EXPECT_FALSE(course.holdsStrip(0)) << "8 rows cannot hold the strip at rows 176..327";
}

TEST(RaceHudTest, ReadingsOfTheRaceWords) {
    struct Reciprocal {
        int16_t p;
        int r;
    };
    for (const Reciprocal c : {Reciprocal{0, 1}, Reciprocal{1, 0}, Reciprocal{-1, 0}, Reciprocal{0x100, 0x1000},
                               Reciprocal{0x80, 0x2000}, Reciprocal{-0x100, -0x1000}}) {
        EXPECT_EQ(racehud::scaleReciprocal(c.p), c.r) << c.p;
    }
    EXPECT_EQ(racehud::scalePercent(1), 0);
    EXPECT_EQ(racehud::scalePercent(0x1000), 100);

    int haze[racehud::kHazeLines];
    racehud::hazeTable(100, haze);
    EXPECT_EQ(haze[99], 16);
    EXPECT_EQ(haze[100], 15);
    EXPECT_EQ(haze[101], 15);
    EXPECT_EQ(haze[102], 14);
    // Counting the horizon line as the first, the 30th line holds the last
    // haze and the 31st is the first without.
    EXPECT_EQ(haze[129], 1);
    EXPECT_EQ(haze[130], 0);
    EXPECT_EQ(haze[191], 0);

    const racehud::BoostIcons none = racehud::boostIcons(0, 0);
    EXPECT_FALSE(none.gaugeVisible);
    EXPECT_FALSE(none.visible[0]);
    const racehud::BoostIcons two = racehud::boostIcons(2, 0);
    EXPECT_TRUE(two.visible[0] && two.visible[1] && !two.visible[2]);
    EXPECT_TRUE(two.flashing[1] && !two.flashing[0]);
    EXPECT_EQ(racehud::boostIcons(3, 64).gaugeWidth, 8);

    int digits[racehud::kMaxDigits];
    EXPECT_EQ(racehud::counterDigits(0, digits), 1);
    EXPECT_EQ(racehud::counterDigits(907, digits), 3);
    EXPECT_EQ(digits[0], 7);
    EXPECT_EQ(digits[2], 9);
    EXPECT_EQ(racehud::counterDigits(1234567, digits), 5) << "five digits at most";

    EXPECT_EQ(racehud::remainingDistance(0, 0, 24), 1000);
    EXPECT_EQ(racehud::remainingDistance(0xF000, 7, 24), 0) << "below the bias shows 0";
}

}  // namespace
