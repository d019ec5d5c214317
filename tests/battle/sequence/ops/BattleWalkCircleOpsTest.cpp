// The walk, circle and shake-start ops: each op's set-up, then its hold
// traced frame by frame against the walk (kind 2), circle (kinds 3 and 5)
// and shake (kind 6) motions.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleImageAddresses.h"
#include "battle/frame/BattleMath.h"
#include "battle/frame/BattleObjectMotion.h"
#include "battle/sequence/BattleSequence.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "tests/battle/MoveOpsFixture.h"

namespace battletest {
namespace {

using BattleWalkCircleOpsTest = MoveOpsTest;
namespace mvimg = moveopimage;
namespace mi = motionimage;

constexpr int32_t kWalkWallCell = 0x40;

// The battle grid cell under (x, y), as the walk's look-ahead finds it.
int walkGridCell(const HarnessBattle& b, int x, int y) { return ((y - bframe::fieldEdgeOffset(b)) & 0xF0) | ((x & 0xFF) >> 4); }

TEST_F(BattleWalkCircleOpsTest, WalkUntilBlocked) {
    // Right from (100, 120): the look-ahead is 15 pixels on (16 x sin).
    struct Case {
        const char* name;
        int wallX;
        int frames;  // the frame whose op completes
        uint32_t x;  // where the unit then stands
    } cases[] = {
        {"blocked at once", 115, 1, 100},  // set up, checked and done in one frame: no run
        {"walks up to the wall", 160, 13, 147},  // twelve runs of 4 pixels (radius 48 x sin)
    };
    for (const Case& c : cases) {
        bseq::resetSequenceWork(b);
        for (int32_t& cell : w.battlefieldGrid) cell = 0;
        w.battlefieldGrid[walkGridCell(b, c.wallX, 120)] = kWalkWallCell;
        actor(0, 2, 100, 120, 4);
        img.write8(units.shownAngle + 2, 0);  // facing right
        run(0, {0xA2, 0x00});
        SCOPED_TRACE(c.name);
        EXPECT_EQ(framesUntilAdvance(0, 50), c.frames);
        EXPECT_EQ(slotPc(0), kScript + 1);
        EXPECT_EQ(at(units.active, 2), 0u);
        EXPECT_EQ(at(units.kind, 2), 2u);
        EXPECT_EQ(at(units.radialCountdown, 2), 0xFFu - static_cast<uint32_t>(c.frames - 1));
        EXPECT_EQ(unitX(2), c.x);
        EXPECT_EQ(at(units.baseX, 2), 100u);
        EXPECT_EQ(w.unitFacing[2], 3);
    }
}

TEST_F(BattleWalkCircleOpsTest, WalkCountHoldsUntilTheCountRunsOut) {
    actor(1, 2, 100, 120, 4);
    img.write8(units.shownAngle + 2, 64);  // facing down
    img.write8(units.done + 2, 1);         // left over from an earlier move
    run(1, {0xA8, 5, 0x00});
    bseq::runSequenceSlots(b);
    EXPECT_EQ(img.read8(mvimg::kWalkCountOperand), 5u);
    EXPECT_EQ(at(units.radialCountdown, 2), 5u);
    EXPECT_EQ(at(units.radialAngle, 2), 64u);
    EXPECT_EQ(at(units.radius, 2), 0u);
    EXPECT_EQ(at(units.done, 2), 0u);
    EXPECT_EQ(at(units.active, 2), 1u);
    EXPECT_EQ(w.unitFacing[2], 1);
    bframe::runUnitMotions(b);
    EXPECT_EQ(framesUntilAdvance(1, 20), 5);  // four more runs: the fifth ends the count
    EXPECT_EQ(slotPc(1), kScript + 2);
    EXPECT_EQ(unitY(2), 120u + 15u);           // four steps of 4 pixels, radius 16 x sin
    EXPECT_EQ(unitX(2), 100u);
}

// A late object walks along its own direction byte.
TEST_F(BattleWalkCircleOpsTest, LateObjectWalkCount) {
    lateActor(5, 100, 60, 4);
    img.write8(lates.shownAngle + 5, 128);  // left
    run(13, {0xA8, 3, 0x00});
    EXPECT_EQ(framesUntilAdvance(13, 10), 4);
    EXPECT_EQ(slotPc(13), kScript + 2);
    EXPECT_EQ(w.lateObjectX[5], 92);  // two steps of 4 pixels (radius 8 x sin)
    EXPECT_EQ(w.lateObjectY[5], 60);
    EXPECT_EQ(w.lateObjectFacing[5], 2);
    EXPECT_EQ(at(lates.active, 5), 0u);
}

// Slot 4 sets every other target up once and completes when the last has
// arrived; the early one keeps its hold meanwhile instead of starting again.
TEST_F(BattleWalkCircleOpsTest, AllTargetsWaitForTheLast) {
    actor(4, 5, 100, 120, 4);
    actor(5, 6, 60, 80, 4);
    img.write8(units.period + 6, 2);  // unit 6 moves every second frame
    run(4, {0xA8, 3, 0x00});
    for (int f = 1; f <= 5; ++f) {
        frame();
        EXPECT_EQ(slotPc(4), kScript) << f;
        EXPECT_EQ(at(units.active, 5), 1u) << f;
    }
    EXPECT_EQ(at(units.radialCountdown, 5), 0u);  // not set up again
    frame();
    EXPECT_EQ(slotPc(4), kScript + 2);
    EXPECT_EQ(at(units.active, 5), 0u);
    EXPECT_EQ(at(units.active, 6), 0u);
}

TEST_F(BattleWalkCircleOpsTest, CircleSetUp) {
    struct Case {
        const char* name;
        std::vector<uint8_t> script;
        uint32_t speed;
        uint32_t angle, step, radius, frames, kind, length;
        uint32_t centreX, centreY;
    } cases[] = {
        // Other way, radius 5, from the own direction 0x40, half a turn.
        {"0xC1 own direction", {0xC1, 0x85, 0xFF, 2}, 8, 0x48, 0xF8, 5, 16, 3, 4, 120, 90},
        {"0xC3 ellipse", {0xC3, 0x05, 0x10, 4}, 16, 0x00, 0x10, 5, 16, 5, 4, 120, 90},
        {"speed 0", {0xC1, 0x05, 0x20, 4}, 0, 0x20, 0x00, 5, 0xFFFF, 3, 4, 120, 90},
        {"0xC0 keeps the point for a kind above 71", {0xC0, 0xFF, 0x07, 0x00, 1}, 1, 0xFF, 1, 7, 64, 3, 5, 30, 40},
        {"0xC2", {0xC2, 0xFF, 0x87, 0x00, 1}, 1, 0x01, 0xFF, 7, 64, 5, 5, 30, 40},
    };
    for (const Case& c : cases) {
        bseq::resetSequenceWork(b);
        actor(2, 1, 50, 50, c.speed);
        img.write8(units.shownAngle + 1, 0x40);
        targetPoint(30, 40);
        pointRegister(120, 90);
        run(2, c.script);
        bseq::runSequenceSlots(b);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(slotPc(2), kScript);
        EXPECT_EQ(at(units.orbitAngle, 1), c.angle);
        EXPECT_EQ(at(units.orbitSpeed, 1), c.step);
        EXPECT_EQ(at(units.orbitRadius, 1), c.radius);
        EXPECT_EQ(word(units.orbitCountdown, 1), c.frames);
        EXPECT_EQ(at(units.kind, 1), c.kind);
        EXPECT_EQ(img.read8(mvimg::kOpLength), c.length);
        EXPECT_EQ(at(mvimg::kUnitCircleCentreX, 1), c.centreX);
        EXPECT_EQ(at(mvimg::kUnitCircleCentreY, 1), c.centreY);
        EXPECT_EQ(unitX(1), c.centreX);  // the unit circles around its own position
        EXPECT_EQ(unitY(1), c.centreY);
        EXPECT_EQ(at(units.active, 1), 1u);
    }
}

TEST_F(BattleWalkCircleOpsTest, CircleHoldsForItsFrames) {
    actor(0, 1, 50, 50, 8);
    pointRegister(120, 90);
    run(0, {0xC1, 0x05, 0x00, 2, 0x00});
    EXPECT_EQ(framesUntilAdvance(0, 40), 17);
    EXPECT_EQ(slotPc(0), kScript + 4);
    EXPECT_EQ(at(units.orbitAngle, 1), 120u);  // pre-stepped back: fifteen steps on from 0
    EXPECT_EQ(at(units.active, 1), 0u);
}

// A late object circles around the centre by its position, which the op
// leaves where it is.
TEST_F(BattleWalkCircleOpsTest, LateObjectCircle) {
    lateActor(3, 10, 20, 4);
    img.write8(lates.shownAngle + 3, 0x80);
    pointRegister(100, 100);
    run(11, {0xC3, 0x90, 0xFF, 1, 0x00});
    bseq::runSequenceSlots(b);
    EXPECT_EQ(w.lateObjectX[3], 10);
    EXPECT_EQ(w.lateObjectY[3], 20);
    EXPECT_EQ(at(lates.orbitCentreX, 3), 100u);
    EXPECT_EQ(at(lates.orbitCentreY, 3), 100u);
    EXPECT_EQ(at(lates.orbitAngle, 3), 0x84u);
    EXPECT_EQ(at(lates.orbitSpeed, 3), 0xFCu);
    EXPECT_EQ(at(lates.orbitRadius, 3), 0x10u);
    EXPECT_EQ(word(lates.orbitCountdown, 3), 16u);
    EXPECT_EQ(at(lates.kind, 3), 5u);
}

TEST_F(BattleWalkCircleOpsTest, StartShake) {
    // Slot 0: its unit; slot 4: every other target; a late slot: nobody.
    actor(0, 1, 50, 50, 1);
    w.slotUnits[4] = 6;
    w.slotUnits[5] = 7;
    run(0, {0xD8, 4, 2, 9, 0x00});
    bseq::runSequenceSlots(b);
    EXPECT_EQ(slotPc(0), kScript + 4);
    EXPECT_EQ(at(mi::kShakeRadius, 1), 4u);
    EXPECT_EQ(at(mi::kShakePeriod, 1), 2u);
    EXPECT_EQ(at(mi::kShakeDuration, 1), 10u);
    for (uint32_t flag : {mi::kShakeCountdown, mi::kShakeToggle, units.period, units.countdown, units.active}) {
        EXPECT_EQ(at(flag, 1), 1u) << std::hex << flag;
    }
    EXPECT_EQ(at(units.kind, 1), 6u);

    bseq::resetSequenceWork(b);
    w.slotUnits[4] = 6;
    w.slotUnits[5] = 7;
    run(4, {0xD8, 1, 1, 0xFF, 0x00});
    bseq::runSequenceSlots(b);
    EXPECT_EQ(slotPc(4), kScript + 4);
    EXPECT_EQ(at(units.kind, 6), 6u);
    EXPECT_EQ(at(units.kind, 7), 6u);
    EXPECT_EQ(at(mi::kShakeDuration, 7), 0u);  // 0xFF + 1 wraps

    bseq::resetSequenceWork(b);
    w.slotUnits[0] = 1;
    img.write8(units.kind + 1, 0);
    run(9, {0xD8, 4, 2, 9, 0x00});
    bseq::runSequenceSlots(b);
    EXPECT_EQ(slotPc(9), kScript + 4);
    EXPECT_EQ(at(units.kind, 1), 0u);
    EXPECT_EQ(at(lates.kind, 1), 0u);
}

// The shake never reports an arrival: it ends by clearing its in-progress
// byte, which the wait op takes as the end instead of restarting it.
TEST_F(BattleWalkCircleOpsTest, WaitingForAShake) {
    actor(0, 1, 50, 50, 1);
    img.write8(units.shownAngle + 1, 0);
    run(0, {0xD8, 4, 1, 3, 0xD6, 0x00});
    EXPECT_EQ(framesUntilAdvance(0, 5), 1);
    int f = 1;
    while (slotPc(0) == kScript + 4 && f < 20) {
        frame();
        ++f;
    }
    EXPECT_EQ(f, 5);  // three frames of shake, its end, then the wait completes
    EXPECT_EQ(slotPc(0), kScript + 5);
    EXPECT_EQ(img.read8(battleimage::kUnitOffsetX + 1), 0u);
    EXPECT_EQ(at(units.active, 1), 0u);
}

}  // namespace
}  // namespace battletest
