// The throw and timed-move ops: the throw's apex and velocity, the split of
// the time between travel and budget, the counted waits, a whole throw
// traced against the motions, and the point along a line.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleImageAddresses.h"
#include "battle/sequence/BattleSequence.h"
#include "battle/sequence/ops/BattleThrowOps.h"
#include "core/map/Work23000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "tests/battle/MoveOpsFixture.h"

namespace battletest {
namespace {

using BattleThrowOpsTest = MoveOpsTest;
namespace mvimg = moveopimage;
namespace bi = battleimage;

constexpr uint8_t kThrowKeepsPoint = 0xFF;

TEST_F(BattleThrowOpsTest, ApexAndVelocity) {
    struct Case {
        uint32_t sx, sy, dx, dy;
        uint32_t vx, vy, apexX, apexY;
    } cases[] = {
        {40, 150, 140, 150, 0x0190, 0x0000, 90, 86},   // level: 64 above the middle
        {140, 150, 40, 100, 0xFE70, 0xFF38, 90, 61},   // left and up: both negated
        {10, 40, 50, 60, 0x00A0, 0x0050, 30, 0},       // middle y below 64: apex at the top
        {200, 100, 200, 100, 0x0000, 0x0000, 200, 36}, // on the spot
    };
    for (const Case& c : cases) {
        img.write8(bi::kPointX1, c.sx);
        img.write8(bi::kPointY1, c.sy);
        img.write8(bi::kPointX2, c.dx);
        img.write8(bi::kPointY2, c.dy);
        img.write16(mvimg::kBudget, 0);
        bseq::throwVelocityAndApex(b);
        SCOPED_TRACE(c.dx);
        EXPECT_EQ(img.read16(mvimg::kVelocityX), c.vx);
        EXPECT_EQ(img.read16(mvimg::kVelocityY), c.vy);
        EXPECT_EQ(img.read8(mvimg::kApexX), c.apexX);
        EXPECT_EQ(img.read8(mvimg::kApexY), c.apexY);
        EXPECT_EQ(img.read16(mvimg::kBudget), 36u);
    }
}

TEST_F(BattleThrowOpsTest, TimingSplit) {
    struct Case {
        uint32_t distance, speed, budget;
        uint32_t travelAfter, budgetAfter;
    } cases[] = {
        {20, 2, 36, 26, 0},       // 10 frames of travel: the rest of the budget is counted after it
        {100, 2, 36, 0, 14},      // 50 frames: the budget takes the excess
        {72, 2, 36, 0, 0},        // exactly the budget
        {100, 0, 36, 0, 0xFFDB},  // speed 0: a travel of 0xFFFF
    };
    for (const Case& c : cases) {
        img.write16(mvimg::kTravel, 0xAB00 | c.distance);  // only the low byte counts
        img.write16(mvimg::kBudget, c.budget);
        bseq::throwTiming(b, static_cast<int>(c.speed));
        EXPECT_EQ(img.read16(mvimg::kTravel), c.travelAfter) << c.distance << "/" << c.speed;
        EXPECT_EQ(img.read16(mvimg::kBudget), c.budgetAfter) << c.distance << "/" << c.speed;
    }
}

TEST_F(BattleThrowOpsTest, PrepareThrowFillsTheLeap) {
    actor(0, 1, 40, 150, 2);
    targetPoint(140, 150);
    img.write8(units.landed + 1, 1);
    img.write16(units.singleHeight + 2, 1);
    run(0, {0xD2, kThrowKeepsPoint, 0x00});
    bseq::runSequenceSlots(b);
    EXPECT_EQ(slotPc(0), kScript + 2);
    EXPECT_EQ(at(units.kind, 1), 4u);
    EXPECT_EQ(at(units.countdown, 1), 1u);
    EXPECT_EQ(at(units.active, 1), 0u);  // not started: the later ops set it off
    EXPECT_EQ(at(units.landed, 1), 0u);
    EXPECT_EQ(at(units.baseX, 1), 40u);
    EXPECT_EQ(at(units.targetX, 1), 140u);
    EXPECT_EQ(word(units.velocityX, 1), 0x0320u);
    EXPECT_EQ(word(units.velocityY, 1), 0u);
    EXPECT_EQ(word(units.singleHeight, 1), 0u);
    EXPECT_EQ(dbl(units.verticalSpeed, 1), 0x7FFFu);
    EXPECT_EQ(word(units.bounceSpeed, 1), 0x7FFFu);
    EXPECT_EQ(word(units.gravity, 1), 0x00FFu);
    EXPECT_EQ(img.read16(mvimg::kActorIndex), 1u);
    EXPECT_EQ(img.read8(mvimg::kApexX), 90u);
    EXPECT_EQ(img.read8(mvimg::kApexY), 86u);

    // A late object also turns its direction byte and facing.
    bseq::resetSequenceWork(b);
    lateActor(1, 140, 150, 1);
    targetPoint(40, 150);
    run(9, {0xD2, kThrowKeepsPoint, 0x00});
    bseq::runSequenceSlots(b);
    EXPECT_EQ(at(lates.kind, 1), 4u);
    EXPECT_EQ(word(lates.velocityX, 1), 0xFE70u);
    EXPECT_EQ(at(lates.radialAngle, 1), img.read8(bi::kPointDirection));
    EXPECT_EQ(w.lateObjectFacing[1], 2);
}

// 0xD2, 0xD3, 0xD5, 0xD6 on a unit: the straight move to the apex starts
// once the travel time left over from the budget has been counted.
TEST_F(BattleThrowOpsTest, ThrowTracedToTheApex) {
    actor(0, 1, 40, 150, 2);
    targetPoint(140, 150);
    run(0, {0xD2, kThrowKeepsPoint, 0xD3, 0xD5, 0xD6, 0x00});
    frame();
    frame();
    EXPECT_EQ(slotPc(0), kScript + 3);
    EXPECT_EQ(at(units.kind, 1), 0u);
    EXPECT_EQ(at(units.active, 1), 0u);
    EXPECT_EQ(at(units.steps, 1), 32u);  // 64 up at 2 a frame
    EXPECT_EQ(img.read16(mvimg::kTravel), 4u);
    EXPECT_EQ(img.read16(mvimg::kBudget), 0u);
    EXPECT_EQ(w.unitFacing[1], 0);  // up
    int f = 2;
    while (slotPc(0) == kScript + 3 && f < 100) {
        frame();
        ++f;
    }
    EXPECT_EQ(f, 39);  // 4 frames counted, 32 runs, then the arrival is seen
    EXPECT_EQ(unitX(1), 90u);
    EXPECT_EQ(unitY(1), 86u);
    EXPECT_EQ(at(units.done, 1), 1u);  // 0xD5 keeps it
    frame();
    EXPECT_EQ(slotPc(0), kScript + 5);  // 0xD6 sees it at once and clears it
    EXPECT_EQ(at(units.done, 1), 0u);
    EXPECT_EQ(at(units.active, 1), 0u);
}

TEST_F(BattleThrowOpsTest, CountedWaits) {
    struct Case {
        const char* name;
        uint8_t op;
        uint32_t budget, travel;
        int frames;
        uint32_t arrivedAfter;
    } cases[] = {
        {"0xD4 counts the budget", 0xD4, 3, 9, 4, 0},
        {"0xD5 counts the travel", 0xD5, 9, 2, 3, 1},
        {"0xD6 only waits", 0xD6, 9, 9, 1, 0},
    };
    for (const Case& c : cases) {
        bseq::resetSequenceWork(b);
        actor(0, 1, 40, 150, 2);
        img.write8(units.done + 1, 1);
        img.write16(mvimg::kBudget, c.budget);
        img.write16(mvimg::kTravel, c.travel);
        run(0, {c.op, 0x00});
        SCOPED_TRACE(c.name);
        EXPECT_EQ(framesUntilAdvance(0, 20), c.frames);
        EXPECT_EQ(at(units.done, 1), c.arrivedAfter);
        EXPECT_EQ(at(units.active, 1), 0u);
    }
    // Not arrived: the wait sets the mover off and holds.
    bseq::resetSequenceWork(b);
    actor(0, 1, 40, 150, 2);
    img.write8(units.kind + 1, 8);  // a kind that never ends
    run(0, {0xD6, 0x00});
    EXPECT_EQ(framesUntilAdvance(0, 3), -1);
    EXPECT_EQ(at(units.active, 1), 1u);
    // Slot 4 and a missing unit pass at once.
    for (int slot : {4, 2}) {
        bseq::resetSequenceWork(b);
        run(slot, {0xD6, 0x00});
        EXPECT_EQ(framesUntilAdvance(slot, 3), 1) << slot;
    }
}

TEST_F(BattleThrowOpsTest, PointAlongLine) {
    struct Case {
        const char* name;
        int unit;  // 255: missing, standing at (0, 0)
        int x, y;
        uint32_t toX, toY;
        uint8_t n;
        uint32_t px, py;
    } cases[] = {
        {"30 along", 1, 10, 10, 110, 10, 30, 40, 10},
        {"y major", 1, 20, 20, 60, 100, 10, 25, 30},
        {"the whole way gives (0, 0)", 1, 10, 10, 110, 10, 100, 0, 0},
        {"past the end gives (0, 0)", 1, 10, 10, 110, 10, 200, 0, 0},
        {"0 runs 256 steps", 1, 10, 20, 110, 20, 0, 10, 20},
        {"missing unit", 255, 0, 0, 100, 50, 10, 10, 5},
    };
    for (const Case& c : cases) {
        bseq::resetSequenceWork(b);
        w.slotUnits[3] = c.unit;
        if (c.unit != 255) placeUnit(c.unit, c.x, c.y);
        targetPoint(c.toX, c.toY);
        pointRegister(77, 77);
        run(3, {0xD7, c.n, kThrowKeepsPoint, 0x00});
        bseq::runSequenceSlots(b);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(slotPc(3), kScript + 3);
        EXPECT_EQ(img.read8(seqimage::kPointRegisterX), c.px);
        EXPECT_EQ(img.read8(seqimage::kPointRegisterY), c.py);
    }
    // Slot 4 leaves the point register alone.
    bseq::resetSequenceWork(b);
    pointRegister(77, 77);
    run(4, {0xD7, 5, kThrowKeepsPoint, 0x00});
    bseq::runSequenceSlots(b);
    EXPECT_EQ(slotPc(4), kScript + 3);
    EXPECT_EQ(img.read8(seqimage::kPointRegisterX), 77u);
}

}  // namespace
}  // namespace battletest
