/*
 * Checks the per-frame motion runners for unit slots and late-object slots against exact byte
 * results. Each test writes a slot's parameters straight into the memory image, arms the slot
 * through the fixture's start helper, calls the runner once per frame and reads back screen
 * places, offsets and the done byte. The slot tables share one shape, so the same helpers serve
 * both groups. Parameters stay in the image between runs and between cases of one test, so a case
 * has to rewrite whatever an earlier one could have changed.
 */
#include <gtest/gtest.h>

#include "battle/BattleImageAddresses.h"
#include "battle/frame/BattleMotionAddresses.h"
#include "battle/frame/BattleObjectMotion.h"
#include "core/map/Work28000.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleWork.h"
#include "tests/battle/BattleHarness.h"

namespace {

using battletest::BattleHarness;
namespace bi = battleimage;
namespace mi = motionimage;

// Fixture whose helpers address the image by table place and slot number, scaling the slot by the
// width of the field: one byte, a 16-bit word or a 32-bit double. The fields lie in parallel
// tables, so a helper with the wrong width reads or overwrites a neighbouring slot.
class BattleObjectMotionTest : public ::testing::Test {
protected:
    // Angles and directions are looked up in the image, so both tables have to be filled before a
    // motion runs.
    BattleObjectMotionTest() {
        h.fillSineTable();
        h.fillArcTangentTable();
    }
    MemoryImage& img() const { return h.image(); }
    uint32_t byte(uint32_t place, int s) const { return img().read8(place + static_cast<uint32_t>(s)); }
    void setByte(uint32_t place, int s, uint32_t v) const { img().write8(place + static_cast<uint32_t>(s), v); }
    void setWord(uint32_t place, int s, uint32_t v) const { img().write16(place + 2 * static_cast<uint32_t>(s), v); }
    uint32_t word(uint32_t place, int s) const { return img().read16(place + 2 * static_cast<uint32_t>(s)); }
    uint32_t dbl(uint32_t place, int s) const {
        const uint32_t at = place + 4 * static_cast<uint32_t>(s);
        // Joins two 16-bit halves, low half first. setDouble splits the value in the same order,
        // so the two must change together.
        return img().read16(at) | img().read16(at + 2) << 16;
    }
    void setDouble(uint32_t place, int s, uint32_t v) const {
        const uint32_t at = place + 4 * static_cast<uint32_t>(s);
        img().write16(at, v & 0xFFFF);
        img().write16(at + 2, v >> 16);
    }
    // Starts a motion of the kind in slot s of the group: runs next frame, every frame.
    void start(const mi::MotionSlotPlaces& g, int s, uint32_t kind, uint32_t period = 1) const {
        // The countdown of 1 falls to 0 on the next call, which makes the motion run at once; the
        // period is what it is reloaded with. Only these five fields are set, so flags such as
        // landed or turned need their own reset.
        setByte(g.kind, s, kind);
        setByte(g.period, s, period);
        setByte(g.countdown, s, 1);
        setByte(g.done, s, 0);
        setByte(g.active, s, 1);
    }
    void place(int unit, uint32_t x, uint32_t y) const {
        setByte(bi::kUnitScreenX, unit, x);
        setByte(bi::kUnitScreenY, unit, y);
    }
    // GoogleTest builds a new fixture for each test, so image contents never carry over from one
    // test to another. The const helpers can still write, because image() hands out a mutable
    // reference.
    BattleHarness h;
};

TEST_F(BattleObjectMotionTest, LinearStepsAndPeriodsAsTheConsole) {
    const auto& u = mi::kUnitSlots;
    // Steps 3 at 1.5 pixels a run: 1, 3, 4 pixels from the base, done on the third run.
    start(u, 2, 0);
    setByte(u.baseX, 2, 100);
    setByte(u.baseY, 2, 50);
    // Velocities are 8.8 fixed point. 0x0180 adds up to 1.5, 3.0 and 4.5, and dropping the
    // fraction gives 101, 103 and 104 from base 100. 0xFF00 acts as -1 in 16 bits.
    setWord(u.velocityX, 2, 0x0180);
    setWord(u.velocityY, 2, 0xFF00);  // one pixel up a run, wrapping
    setByte(u.steps, 2, 3);
    const uint32_t xs[] = {101, 103, 104}, ys[] = {49, 48, 47}, done[] = {0, 0, 1};
    for (int run = 0; run < 3; ++run) {
        bframe::runUnitMotions(*h.battle);
        EXPECT_EQ(byte(bi::kUnitScreenX, 2), xs[run]) << run;
        EXPECT_EQ(byte(bi::kUnitScreenY, 2), ys[run]) << run;
        EXPECT_EQ(byte(u.done, 2), done[run]) << run;
    }
    // Steps 0: done at once, no move.
    start(u, 4, 0);
    place(4, 7, 9);
    setByte(u.steps, 4, 0);
    bframe::runUnitMotions(*h.battle);
    EXPECT_EQ(byte(u.done, 4), 1u);
    // The base of this slot was never set, so an unchanged 7 shows that the place is not rebuilt
    // from the base when there are no steps.
    EXPECT_EQ(byte(bi::kUnitScreenX, 4), 7u);

    // Period 0 runs every 256 frames (first run when the countdown falls to 0).
    const auto& l = mi::kLateSlots;
    // The countdown starts at 1 and is reloaded with 0, which wraps through 255 and needs 256 more
    // frames to reach 0 again.
    start(l, 5, 0, 0);
    setWord(l.velocityX, 5, 0x0100);
    // Far more steps than runs, so the motion cannot finish while runs are being counted.
    setByte(l.steps, 5, 200);
    int runs = 0;
    for (int frame = 0; frame < 513; ++frame) {
        // The velocity is nonzero, so a changed accumulator marks exactly the frames on which the
        // motion ran.
        const uint32_t before = word(l.accumulatorX, 5);
        bframe::runLateObjectMotions(*h.battle);
        if (word(l.accumulatorX, 5) != before) ++runs;
    }
    EXPECT_EQ(runs, 3) << "frames 1, 257 and 513";
    EXPECT_EQ(h.battle->work->lateObjectX[5], 3);
}

TEST_F(BattleObjectMotionTest, ArcAtSpeedZeroRunsAllSubStepsInOneRun) {
    const auto& u = mi::kUnitSlots;
    start(u, 1, 1);
    setByte(u.arcSteps, 1, 2);
    // Speed is the number of sub-steps in a run, and 0 wraps to 0x10000 of them: 0x8000 rising,
    // one at the top and 0x7FFF falling. One run still uses up a single arc step.
    setByte(u.speed, 1, 0);
    setWord(u.gravity, 1, 1);
    setDouble(u.verticalSpeed, 1, 0x8000);
    setDouble(u.height, 1, 0);
    setWord(u.phase, 1, 0);
    bframe::runUnitMotions(*h.battle);
    // 0x8000 rising sub-steps add 0x3FFF8000, the top borrows, 0x7FFF falling
    // sub-steps take the same away again.
    EXPECT_EQ(dbl(u.height, 1), 0u);
    EXPECT_EQ(dbl(u.verticalSpeed, 1), 0x7FFFu);
    EXPECT_EQ(word(u.phase, 1), 1u);
    EXPECT_EQ(byte(u.arcSteps, 1), 1u);
    EXPECT_EQ(byte(u.done, 1), 0u);

    // A shown arc: height 5 pixels, double height upwards, then downwards at single height.
    start(u, 6, 1);
    setByte(u.arcSteps, 6, 2);
    setByte(u.speed, 6, 1);
    setWord(u.gravity, 6, 0);
    setDouble(u.verticalSpeed, 6, 0);
    // Height is 16.16 fixed point, so 0x50000 is 5 pixels. With gravity and vertical speed both 0
    // it stays there, and doubled upwards it gives an offset of -10, stored as 246.
    setDouble(u.height, 6, 0x50000);
    bframe::runUnitMotions(*h.battle);
    EXPECT_EQ(byte(bi::kUnitOffsetY, 6), 0x100u - 10);
    setWord(u.singleHeight, 6, 1);
    setByte(u.downward, 6, 1);
    bframe::runUnitMotions(*h.battle);
    EXPECT_EQ(byte(bi::kUnitOffsetY, 6), 0u) << "the last run puts the unit back on the ground";
    EXPECT_EQ(byte(u.done, 6), 1u);
}

TEST_F(BattleObjectMotionTest, RadialEndsInTheScreenBand) {
    const auto& u = mi::kUnitSlots;
    struct Case {
        // The motion ends for x below 16 or from 240 up, and for y from 224 to 239. A y of 240
        // keeps going, so the lower limit is a band and not a plain threshold.
        uint32_t x, y, done;
    } cases[] = {{100, 100, 0}, {100, 224, 1}, {100, 239, 1}, {100, 240, 0}, {15, 100, 1}, {240, 100, 1}, {16, 16, 0}};
    for (const Case& c : cases) {
        start(u, 0, 2);
        place(0, c.x, c.y);
        // Long enough that done can come only from the position; speed and radius 0 hold the unit
        // on its base.
        setByte(u.radialCountdown, 0, 10);
        setByte(u.speed, 0, 0);
        setByte(u.radius, 0, 0);
        setByte(u.baseX, 0, c.x);
        setByte(u.baseY, 0, c.y);
        bframe::runUnitMotions(*h.battle);
        EXPECT_EQ(byte(u.done, 0), c.done) << c.x << "," << c.y;
    }
    // Growing radius along angle 64 (straight down).
    start(u, 0, 2);
    place(0, 100, 100);
    setByte(u.baseX, 0, 100);
    setByte(u.baseY, 0, 100);
    setByte(u.radialAngle, 0, 64);
    setByte(u.radius, 0, 0);
    // The radius grows before the place is worked out: 8 on the first run, 16 on the second. The
    // sine peak is 255, so 16 x 255 / 256 comes to 15 after truncation.
    setByte(u.speed, 0, 8);
    setByte(u.radialCountdown, 0, 3);
    bframe::runUnitMotions(*h.battle);
    bframe::runUnitMotions(*h.battle);
    EXPECT_EQ(byte(bi::kUnitScreenY, 0), 100u + 15) << "16 x 255 / 256";
    EXPECT_EQ(byte(u.shownAngle, 0), 64u);
    bframe::runUnitMotions(*h.battle);
    EXPECT_EQ(byte(u.done, 0), 1u);
}

TEST_F(BattleObjectMotionTest, OrbitOfRadiusZeroStaysStillUntilItsCountdownEnds) {
    const auto& u = mi::kUnitSlots;
    start(u, 3, 3);
    setByte(u.orbitRadius, 3, 0);
    setByte(u.orbitSpeed, 3, 16);
    // Two runs end the motion. The angle advances even at radius 0, so it stands at 2 x 16 = 32
    // afterwards.
    setWord(u.orbitCountdown, 3, 2);
    bframe::runUnitMotions(*h.battle);
    EXPECT_EQ(byte(bi::kUnitOffsetX, 3), 0u);
    EXPECT_EQ(byte(u.done, 3), 0u);
    bframe::runUnitMotions(*h.battle);
    EXPECT_EQ(byte(u.done, 3), 1u);
    EXPECT_EQ(byte(u.orbitAngle, 3), 32u);

    // A late ellipse sets its unit link in front while its old angle is below 128.
    const auto& l = mi::kLateSlots;
    start(l, 1, 5);
    setByte(l.orbitRadius, 1, 40);
    setByte(l.orbitAngle, 1, 0x70);
    setByte(l.orbitSpeed, 1, 0x20);
    setByte(l.linkBase, 1, 2);
    setByte(l.orbitCentreX, 1, 100);
    setByte(l.orbitCentreY, 1, 100);
    setWord(l.orbitCountdown, 1, 5);
    // Links are stored in two rows of eleven, so this is unit 2 in the second row. The low bits
    // name late object 1; 0x40 places it behind the unit and 0x80 in front.
    h.battle->work->lateUnitLinks[2 + 11] = 0x41;
    bframe::runLateObjectMotions(*h.battle);
    // The link is chosen from the angle before it advances: 0x70 gives front, then 0x90 gives
    // behind. The place uses the advanced angle, which is 0xB0 after the second run.
    EXPECT_EQ(h.battle->work->lateUnitLinks[13], 0x81);
    bframe::runLateObjectMotions(*h.battle);
    EXPECT_EQ(h.battle->work->lateUnitLinks[13], 0x41);
    // Angle 0xB0: x = 100 + 40 cos, y = 100 + 20 sin (both below the centre's x... y above).
    EXPECT_LT(h.battle->work->lateObjectY[1], 100);
    EXPECT_GT(h.battle->work->lateObjectY[1], 100 - 21);
}

TEST_F(BattleObjectMotionTest, LeapLandsOnlyWithinTheLandingWindow) {
    const auto& u = mi::kUnitSlots;
    struct Case {
        // Offsets are signed bytes. 0xE8 to 0xFF means 24 to 1 pixels above the ground; 0 and 0xE7
        // (25 pixels up) fall just outside the window.
        uint32_t offsetY, landed;
    } cases[] = {{0, 0}, {0xE8, 1}, {0xFF, 1}, {0xE7, 0}};
    for (const Case& c : cases) {
        start(u, 2, 4);
        // start() does not clear landed, so a hit in one case would otherwise show up in the next.
        setByte(u.landed, 2, 0);
        place(2, 120, 80);
        setByte(u.targetX, 2, 130);
        setByte(u.targetY, 2, 85);
        // Phase 1 is the falling half, the one in which a landing is tested; phase 0 is rising.
        setWord(u.phase, 2, 1);
        setByte(bi::kUnitOffsetY, 2, c.offsetY);
        bframe::runUnitMotions(*h.battle);
        EXPECT_EQ(byte(u.landed, 2), c.landed) << c.offsetY;
        EXPECT_EQ(byte(u.done, 2), c.landed) << c.offsetY;
    }
    // Rising past the top counts done up by one.
    start(u, 7, 4);
    setWord(u.phase, 7, 0);
    setDouble(u.verticalSpeed, 7, 3);
    setWord(u.gravity, 7, 2);
    bframe::runUnitMotions(*h.battle);
    EXPECT_EQ(byte(u.done, 7), 1u);
    EXPECT_EQ(word(u.phase, 7), 1u);
}

TEST_F(BattleObjectMotionTest, HomingTurnsTheWayItIsTold) {
    const auto& u = mi::kUnitSlots;
    // A marker outside the byte range, so it cannot be confused with a real heading.
    constexpr uint32_t kReachesTarget = 999;  // speed 0: the heading turns all the way to the direction
    struct Case {
        uint32_t backwards, speed, heading;
    } cases[] = {{0, 4, 4}, {1, 4, 252}, {0, 0, kReachesTarget}};
    for (const Case& c : cases) {
        start(u, 1, 7);
        place(1, 100, 150);
        setByte(u.targetX, 1, 100);
        setByte(u.targetY, 1, 20);  // straight up: direction about 192
        setByte(u.heading, 1, 0);
        setByte(u.turned, 1, 0);
        setByte(u.turnBackwards, 1, c.backwards);
        setByte(u.speed, 1, c.speed);
        bframe::runUnitMotions(*h.battle);
        // The direction is read back from the image because the arctangent table gives only about
        // 192. The other headings are exact: 0 + 4 = 4 and 0 - 4 = 252.
        const uint32_t want = c.heading == kReachesTarget ? img().read8(mi::kDirectionResult) : c.heading;
        EXPECT_EQ(byte(u.heading, 1), want) << c.backwards << "/" << c.speed;
    }
    // This looks at the last case, where the heading reached the direction and the turn was
    // completed.
    EXPECT_EQ(byte(u.turned, 1), 1u);
    EXPECT_EQ(h.battle->work->unitFacing[1], 0) << "heading up faces up";
    // Close enough: done, no move.
    start(u, 1, 7);
    // The target is still (100, 20) from the loop, so the unit starts 10 pixels away from it.
    place(1, 100, 30);
    bframe::runUnitMotions(*h.battle);
    EXPECT_EQ(byte(u.done, 1), 1u);
    EXPECT_EQ(byte(bi::kUnitScreenY, 1), 30u);
}

TEST_F(BattleObjectMotionTest, ShakeAlternatesAndEndsByClearingActive) {
    const auto& u = mi::kUnitSlots;
    start(u, 3, 6);
    setByte(mi::kShakeDuration, 3, 4);
    setByte(mi::kShakeCountdown, 3, 1);
    setByte(mi::kShakePeriod, 3, 1);
    setByte(mi::kShakeRadius, 3, 8);
    // With the toggle at 1 the first run is the displaced one. Angle 0 puts the whole radius on x:
    // 8 x 255 / 256 truncates to 7, and every second run returns to 0.
    setByte(mi::kShakeToggle, 3, 1);
    setByte(u.shownAngle, 3, 0);
    // While this flag is set, the offset of unit 3 is copied to unit 9, six places further on.
    img().write8(mi::kPairingFlag, 1);
    const uint32_t xs[] = {7, 0, 7, 0};
    for (int run = 0; run < 4; ++run) {
        bframe::runUnitMotions(*h.battle);
        EXPECT_EQ(byte(bi::kUnitOffsetX, 3), xs[run]) << run;
        EXPECT_EQ(byte(bi::kUnitOffsetX, 9), xs[run]) << "paired unit " << run;
    }
    // A shake ends by clearing active after its four runs, unlike the other motions here, which
    // report through done.
    EXPECT_EQ(byte(u.active, 3), 0u);
}

}  // namespace
