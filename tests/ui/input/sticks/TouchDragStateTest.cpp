/*
 * Exercises the state that turns raw touch events into a drag vector and a Decide button. Events
 * change the state at once, while the pulse of a tap is seen through update(), called once per
 * frame. The first finger steers and may tap; a second one holds Decide. The drag vector is the
 * finger's distance from an anchor divided by a radius of 64 points, and that anchor can move.
 */
#include "ui/input/sticks/TouchDragState.h"

#include <gtest/gtest.h>

#include "ui/input/PadButton.h"
#include "ui/input/sticks/StickReading.h"

namespace {

using cocos2d::Vec2;
constexpr uint32_t kDragDecide = PadButton::kDecide;

// Decide as seen on each of n frames.
std::vector<bool> decideFrames(TouchDragState& touch, int n) {
    // update() has to run before the button is read, because the one-frame pulse of a tap is both
    // raised and dropped there.
    std::vector<bool> out;
    for (int i = 0; i < n; ++i) {
        touch.update();
        out.push_back((touch.buttons & kDragDecide) != 0);
    }
    return out;
}

TEST(TouchDragStateTest, ATapGivesDecideForExactlyOneFrameAfterTheRelease) {
    TouchDragState touch;
    EXPECT_TRUE(touch.touchBegan(0, Vec2(100, 100)));
    touch.touchMoved(0, Vec2(110, 108));  // 12.8 points: still a tap
    EXPECT_TRUE(touch.touching);
    EXPECT_FALSE(touch.moved);
    // The finger moved by (10, 8), about 12.8 points, and 12.8 / 64 = 0.2 stays below the dead
    // zone.
    EXPECT_LT(touch.dragVector.length(), StickReading::kDeadZone);
    EXPECT_EQ(decideFrames(touch, 2), (std::vector<bool>{false, false}));
    touch.touchEnded(0);
    EXPECT_FALSE(touch.touching);
    EXPECT_EQ(touch.dragVector, Vec2());
    EXPECT_EQ(decideFrames(touch, 3), (std::vector<bool>{true, false, false}));
}

TEST(TouchDragStateTest, ADragOrACancelGivesNoDecide) {
    TouchDragState touch;
    touch.touchBegan(0, Vec2(100, 100));
    // 16 points are enough to count as moved. The flag is not taken back when the finger returns
    // to its start, so the release below gives no pulse.
    touch.touchMoved(0, Vec2(116, 100));
    EXPECT_TRUE(touch.moved);
    touch.touchMoved(0, Vec2(100, 100));  // back home: still no tap
    touch.touchEnded(0);
    EXPECT_EQ(decideFrames(touch, 2), (std::vector<bool>{false, false}));

    touch.touchBegan(0, Vec2(50, 50));
    touch.touchCancelled(0);
    EXPECT_FALSE(touch.touching);
    EXPECT_EQ(decideFrames(touch, 2), (std::vector<bool>{false, false}));
}

TEST(TouchDragStateTest, TheAnchorFollowsAFingerBeyondTheDragRadius) {
    TouchDragState touch;
    touch.touchBegan(0, Vec2(200, 100));
    touch.touchMoved(0, Vec2(240, 100));
    EXPECT_EQ(touch.anchorPosition, Vec2(200, 100));
    EXPECT_FLOAT_EQ(touch.dragVector.x, 40.0f / 64.0f);
    // The finger is 100 points from the anchor at 200, which is 36 more than the radius, so the
    // anchor is pulled along to 236 and the vector stays at length 1. startPosition keeps the
    // place of the first contact.
    touch.touchMoved(0, Vec2(300, 100));
    EXPECT_EQ(touch.anchorPosition, Vec2(236, 100));
    EXPECT_EQ(touch.dragVector, Vec2(1, 0));
    EXPECT_EQ(touch.startPosition, Vec2(200, 100));
    EXPECT_EQ(readFourWay(touch.dragVector).bits, PadButton::kRight);
    EXPECT_EQ(readEightWay(touch.dragVector, 0).bits, PadButton::kRight);

    // Turning back: measured from the moved anchor.
    touch.touchMoved(0, Vec2(236, 164));
    EXPECT_EQ(touch.anchorPosition, Vec2(236, 100));
    EXPECT_EQ(touch.dragVector, Vec2(0, 1));
    // The finger lands at y = -28, 128 points below the anchor. The anchor follows to -28 + 64 =
    // 36, again leaving a vector of length 1.
    touch.touchMoved(0, Vec2(236, 100 - 128));
    EXPECT_FLOAT_EQ(touch.anchorPosition.y, 100 - 64);
    EXPECT_FLOAT_EQ(touch.dragVector.y, -1.0f);
    EXPECT_FLOAT_EQ(touch.dragVector.length(), 1.0f);
}

TEST(TouchDragStateTest, ASecondFingerHoldsDecideAndSpoilsTheTap) {
    TouchDragState touch;
    touch.touchBegan(0, Vec2(100, 100));
    touch.touchBegan(1, Vec2(300, 100));
    EXPECT_EQ(touch.touchCount, 2);
    EXPECT_EQ(touch.trackedTouchId, 0);
    EXPECT_EQ(decideFrames(touch, 3), (std::vector<bool>{true, true, true}));
    touch.touchMoved(1, Vec2(400, 100));  // only the first finger steers
    EXPECT_EQ(touch.dragVector, Vec2());
    touch.touchEnded(1);
    EXPECT_EQ(decideFrames(touch, 1), (std::vector<bool>{false}));
    touch.touchEnded(0);  // the first finger never moved, but it is no tap
    EXPECT_EQ(decideFrames(touch, 2), (std::vector<bool>{false, false}));

    // A cancelled second finger also drops Decide.
    touch.touchBegan(0, Vec2(100, 100));
    touch.touchBegan(1, Vec2(300, 100));
    touch.touchCancelled(1);
    // Read without an update() in between: the cancel itself must drop the button.
    EXPECT_EQ(touch.buttons & kDragDecide, 0u);
}

TEST(TouchDragStateTest, ResetDuringATouchKeepsLaterTouchesWorking) {
    TouchDragState touch;
    touch.touchBegan(0, Vec2(100, 100));
    touch.touchMoved(0, Vec2(150, 100));
    touch.reset();
    EXPECT_FALSE(touch.touching);
    EXPECT_EQ(touch.trackedTouchId, -1);
    EXPECT_EQ(touch.dragVector, Vec2());
    touch.touchMoved(0, Vec2(200, 100));  // the forgotten touch steers nothing
    EXPECT_EQ(touch.dragVector, Vec2());
    // The end of a touch that reset() has forgotten still arrives, and the count must come out at
    // 0 rather than below it, or the next finger would not be taken as the first.
    touch.touchEnded(0);
    EXPECT_EQ(touch.touchCount, 0);

    // The next single touch is tracked and taps, with no stuck Decide.
    touch.touchBegan(0, Vec2(10, 10));
    EXPECT_TRUE(touch.touching);
    EXPECT_EQ(touch.buttons & kDragDecide, 0u);
    touch.touchEnded(0);
    EXPECT_EQ(decideFrames(touch, 2), (std::vector<bool>{true, false}));
}

}  // namespace
