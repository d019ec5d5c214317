/*
 * Feeds points on the unit circle to stickAngleToDirection and compares the returned PadButton
 * bits with a table. Diagonals are expected as two bits combined, plain directions as one. The
 * function takes x and y, so the angles here serve only to build its input.
 */
#include "ui/input/sticks/StickDirection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ui/input/PadButton.h"

namespace {

using namespace PadButton;

TEST(StickDirectionTest, SectorsAroundTheCircle) {
    struct Case {
        double degrees;  // counter-clockwise from +x, y up
        uint32_t bits;
    };
    // The pairs 20/22 and 68/70 close in on the sector limits. Up-right already holds at 22 and
    // still at 68, so it spans at least 46 degrees, a little more than an even eighth of 45.
    const Case cases[] = {
        {0, kRight},          {15, kRight},         {20, kRight},         {22, kUp | kRight},
        {30, kUp | kRight},   {45, kUp | kRight},   {68, kUp | kRight},   {70, kUp},
        {90, kUp},            {110, kUp},           {112, kUp | kLeft},   {135, kUp | kLeft},
        {160, kLeft},         {180, kLeft},         {-180, kLeft},        {200, kLeft},
        {225, kDown | kLeft}, {240, kDown | kLeft}, {252, kDown},         {270, kDown},
        {-45, kDown | kRight}, {-30, kDown | kRight}, {-15, kRight},      {-75, kDown},
    };
    for (const Case& c : cases) {
        const double r = c.degrees * 3.14159265358979323846 / 180.0;
        EXPECT_EQ(stickAngleToDirection(static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r))),
                  c.bits)
            << c.degrees << " degrees";
    }
}

TEST(StickDirectionTest, AxesAndTheOrigin) {
    EXPECT_EQ(stickAngleToDirection(0.0f, 1.0f), kUp);
    EXPECT_EQ(stickAngleToDirection(0.0f, -1.0f), kDown);
    EXPECT_EQ(stickAngleToDirection(-1.0f, 0.0f), kLeft);
    EXPECT_EQ(stickAngleToDirection(1.0f, 0.0f), kRight);
    // The caller's dead zone keeps the origin out; it still gives a direction.
    EXPECT_EQ(stickAngleToDirection(0.0f, 0.0f), kRight);
}

}  // namespace
