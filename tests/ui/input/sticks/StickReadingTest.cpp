/*
 * Checks how a drag vector becomes a StickReading: the direction bits, the flag for having left
 * the dead zone, and the offset at which the knob is drawn. Both readers are plain calls on a
 * vector, so the tables need no touches or scene. They differ in how the knob moves and in the
 * extra Cancel bit.
 */
#include "ui/input/sticks/StickReading.h"

#include <gtest/gtest.h>

#include "ui/input/PadButton.h"

namespace {

using cocos2d::Vec2;
using namespace PadButton;

TEST(StickReadingTest, FourWayTakesTheLargerComponent) {
    struct Case {
        Vec2 drag;
        uint32_t bits;
        Vec2 knob;
    };
    // The knob moves 37 points per unit along the winning axis only: (-0.5, 0.3) gives -0.5 * 37 =
    // -18.5 in x and nothing in y.
    const Case cases[] = {
        {Vec2(1, 0), kRight, Vec2(37, 0)},
        {Vec2(-0.5f, 0.3f), kLeft, Vec2(-18.5f, 0)},
        {Vec2(0.3f, -0.5f), kDown, Vec2(0, -18.5f)},
        {Vec2(0.2f, 0.6f), kUp, Vec2(0, 22.2f)},
        {Vec2(0.5f, 0.5f), kRight, Vec2(18.5f, 0)},    // a tie goes to x
        {Vec2(-0.5f, -0.5f), kLeft, Vec2(-18.5f, 0)},
        {Vec2(0.2f, 0.1f), 0, Vec2()},                 // inside the dead zone
        {Vec2(0.25f, 0), kRight, Vec2(9.25f, 0)},
    };
    for (const Case& c : cases) {
        const StickReading r = readFourWay(c.drag);
        EXPECT_EQ(r.bits, c.bits) << c.drag.x << "," << c.drag.y;
        EXPECT_EQ(r.leftDeadZone, c.bits != 0);
        EXPECT_NEAR(r.knobOffset.x, c.knob.x, 1e-4);
        EXPECT_NEAR(r.knobOffset.y, c.knob.y, 1e-4);
    }
}

TEST(StickReadingTest, EightWayShortPushAddsCancelOnlyInMoveModeZero) {
    struct Case {
        Vec2 drag;
        int moveMode;
        uint32_t bits;
    };
    // At mode 0 a push of length 0.5 adds Cancel and one of 0.75 does not. The diagonal (-0.3,
    // -0.3) is about 0.42 long, so it counts as short too.
    const Case cases[] = {
        {Vec2(0, 0.5f), 0, kUp | kCancel},
        {Vec2(0, 1), 0, kUp},
        {Vec2(0, 0.75f), 0, kUp},
        {Vec2(0, 0.5f), 1, kUp},
        {Vec2(0, 1), 1, kUp},
        {Vec2(0.5f, 0.5f), 1, kUp | kRight},
        {Vec2(-0.3f, -0.3f), 0, kDown | kLeft | kCancel},
        {Vec2(0.1f, 0.1f), 0, 0},
    };
    for (const Case& c : cases) {
        const StickReading r = readEightWay(c.drag, c.moveMode);
        EXPECT_EQ(r.bits, c.bits) << c.drag.x << "," << c.drag.y << " mode " << c.moveMode;
        EXPECT_EQ(r.leftDeadZone, c.bits != 0);
        // The knob follows the vector whatever its length.
        EXPECT_EQ(r.knobOffset, c.drag * 37.0f);
    }
}

}  // namespace
