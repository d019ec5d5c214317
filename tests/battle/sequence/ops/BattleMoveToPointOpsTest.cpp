// The move-to-point ops 0x98-0x9D: the mover record each one fills, and
// the hold until the arc motion reports the arrival.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleImageAddresses.h"
#include "battle/sequence/BattleSequence.h"
#include "core/map/Work28000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "tests/battle/MoveOpsFixture.h"

namespace battletest {
namespace {

using BattleMoveToPointOpsTest = MoveOpsTest;
namespace mvimg = moveopimage;

constexpr uint32_t kPointMoveKeepsPoint = 0xFF;  // a target kind above 71 keeps the target point

// The set-up frame of a unit in slot 0, from (40, 100) at speed 2.
TEST_F(BattleMoveToPointOpsTest, SetUpFillsTheMoverRecord) {
    struct Case {
        const char* name;
        std::vector<uint8_t> script;
        uint32_t speed;
        uint32_t toX, toY;       // target point, or point register for the odd ops
        uint32_t pathModeBefore;  // what earlier ops left in the path mode byte
        uint32_t eventId;
        uint32_t steps, variant, vx, vy, pathMode, sweep, arcStep, length;
    } cases[] = {
        {"0x98 right and down", {0x98, 0, kPointMoveKeepsPoint}, 2, 140, 150, 0, 0, 50, 0, 0x0200, 0x0100, 0, 0xFFFF, 0xFFFF / 50, 3},
        {"0x98 half arc", {0x98, 2, kPointMoveKeepsPoint}, 2, 140, 150, 0, 0, 50, 0, 0x0200, 0x0100, 2, 0x7FFF, 0x7FFF / 50, 3},
        {"0x9A downward", {0x9A, 0, kPointMoveKeepsPoint}, 1, 140, 150, 0, 0, 100, 1, 0x0100, 0x0080, 0, 0xFFFF, 0xFFFF / 50, 3},
        {"0x9C measured a quarter of the way", {0x9C, 0, kPointMoveKeepsPoint}, 2, 140, 150, 0, 0, 48, 0, 0x0200, 0x00F4, 0, 0xFFFF, 0xFFFF / 12, 3},
        {"0x99 keeps the path mode", {0x99, 0}, 2, 140, 150, 2, 0, 50, 0, 0x0200, 0x0100, 2, 0x7FFF, 0x7FFF / 50, 2},
        {"0x9B in event 0x31: no half arc", {0x9B, 0}, 2, 140, 150, 2, 0x31, 50, 1, 0x0200, 0x0100, 0, 0xFFFF, 0xFFFF / 50, 2},
        {"0x9D", {0x9D, 0}, 2, 140, 150, 0, 0, 48, 0, 0x0200, 0x00F4, 0, 0xFFFF, 0xFFFF / 12, 2},
        {"speed 0: 255 steps, no velocity", {0x98, 0, kPointMoveKeepsPoint}, 0, 140, 150, 0, 0, 0xFF, 0, 0, 0, 0, 0xFFFF, 0xFFFF / 50, 3},
        {"on the spot", {0x98, 0, kPointMoveKeepsPoint}, 1, 40, 100, 0, 0, 0, 0, 0x0100, 0xFFFF, 0, 0xFFFF, 0xFFFF, 3},
        {"left and up", {0x98, 0, kPointMoveKeepsPoint}, 1, 20, 60, 0, 0, 40, 0, 0xFF80, 0xFF00, 0, 0xFFFF, 0xFFFF / 20, 3},
    };
    for (const Case& c : cases) {
        bseq::resetSequenceWork(b);
        actor(0, 1, 40, 100, c.speed);
        w.slotUnits[0] = 1;
        targetPoint(c.toX, c.toY);
        pointRegister(c.toX, c.toY);
        img.write8(mvimg::kPathMode, c.pathModeBefore);
        img.write8(battleimage::kBattleEventId, c.eventId);
        run(0, c.script);
        frame();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(slotPc(0), kScript);
        EXPECT_EQ(at(units.active, 1), 1u);  // in progress
        EXPECT_EQ(at(units.kind, 1), 1u);
        EXPECT_EQ(at(units.baseX, 1), 40u);
        EXPECT_EQ(at(units.baseY, 1), 100u);
        EXPECT_EQ(at(units.targetX, 1), c.toX);  // the full point, also for the quarter-way ops
        EXPECT_EQ(at(units.targetY, 1), c.toY);
        EXPECT_EQ(at(units.downward, 1), c.variant);
        EXPECT_EQ(word(units.velocityX, 1), c.vx);
        EXPECT_EQ(word(units.velocityY, 1), c.vy);
        EXPECT_EQ(word(units.singleHeight, 1), c.pathMode);
        EXPECT_EQ(word(units.bounceSpeed, 1), c.sweep);
        EXPECT_EQ(word(units.gravity, 1), c.arcStep);
        EXPECT_EQ(at(mvimg::kPendingLength, 0), c.length);
        EXPECT_EQ(img.read16(mvimg::kActorIndex), 1u);
        // The motion has run once: steps counted down by one unless none.
        EXPECT_EQ(at(units.arcSteps, 1), c.steps == 0 ? 0u : c.steps - 1);
    }
}

TEST_F(BattleMoveToPointOpsTest, FreshSetUpClearsTheArcState) {
    actor(0, 1, 40, 100, 2);
    for (uint32_t place : {units.accumulatorX, units.accumulatorY, units.phase}) img.write16(place + 2, 0x1234);
    img.write16(units.height + 4, 0x5555);
    img.write8(units.done + 1, 1);
    targetPoint(140, 150);
    run(0, {0x98, 0, kPointMoveKeepsPoint});
    bseq::runSequenceSlots(b);  // the set-up alone, before the motion's first run
    EXPECT_EQ(word(units.accumulatorX, 1), 0u);
    EXPECT_EQ(word(units.accumulatorY, 1), 0u);
    EXPECT_EQ(word(units.phase, 1), 0u);
    EXPECT_EQ(dbl(units.height, 1), 0u);
    EXPECT_EQ(dbl(units.verticalSpeed, 1), 0xFFFFu);  // arc phase: the sweep, high word 0
    EXPECT_EQ(at(units.done, 1), 0u);
    EXPECT_EQ(at(units.countdown, 1), 1u);  // runs next frame
    EXPECT_EQ(at(units.arcSteps, 1), 50u);
    EXPECT_EQ(w.unitFacing[1], 3);  // right
}

// The op holds until the arc has run its steps, then steps on by its length
// the frame after; the unit stands on the target, back on the ground.
TEST_F(BattleMoveToPointOpsTest, HoldsUntilArrival) {
    struct Case {
        std::vector<uint8_t> script;
        int frames;  // the frame whose op completes
        uint32_t pc;
    } cases[] = {
        {{0x98, 0, kPointMoveKeepsPoint, 0x00}, 51, 3},
        {{0x99, 0, 0x00}, 51, 2},
        {{0x9C, 0, kPointMoveKeepsPoint, 0x00}, 49, 3},  // 48 steps of the quarter-way velocity
    };
    for (const Case& c : cases) {
        bseq::resetSequenceWork(b);
        actor(0, 1, 40, 100, 2);
        targetPoint(140, 150);
        pointRegister(140, 150);
        run(0, c.script);
        EXPECT_EQ(framesUntilAdvance(0, 300), c.frames);
        EXPECT_EQ(slotPc(0), kScript + c.pc);
        EXPECT_EQ(at(units.active, 1), 0u);
        EXPECT_EQ(img.read8(battleimage::kUnitOffsetY + 1), 0u);
        if (c.frames == 51) {
            EXPECT_EQ(unitX(1), 140u);
            EXPECT_EQ(unitY(1), 150u);
        }
    }
}

TEST_F(BattleMoveToPointOpsTest, LateObjectMoves) {
    lateActor(2, 200, 60, 4);
    w.currentLateSlot = 2;
    targetPoint(100, 60);
    run(10, {0x98, 0, kPointMoveKeepsPoint, 0x00});
    frame();
    EXPECT_EQ(at(lates.active, 2), 1u);
    EXPECT_EQ(at(lates.arcSteps, 2), 24u);  // 100 / 4, one run done
    EXPECT_EQ(word(lates.velocityX, 2), 0xFC00u);
    const uint32_t direction = at(lates.radialAngle, 2);  // the object's direction byte: left
    EXPECT_TRUE(direction >= 96 && direction < 160) << direction;
    EXPECT_EQ(w.lateObjectFacing[2], 2);
    EXPECT_EQ(framesUntilAdvance(10, 100), 25);
    EXPECT_EQ(w.lateObjectX[2], 100);
}

// Slot 4 moves nobody and steps on by its pending length byte; a missing
// slot unit has no mover and the op steps over itself.
TEST_F(BattleMoveToPointOpsTest, AllTargetsSlotAndMissingUnit) {
    actor(4, 5, 40, 100, 2);
    img.write8(mvimg::kPendingLength + 4, 3);
    targetPoint(140, 150);
    run(4, {0x98, 0, kPointMoveKeepsPoint, 0x00});
    frame();
    EXPECT_EQ(slotPc(4), kScript + 3);
    EXPECT_EQ(at(units.active, 5), 0u);

    bseq::resetSequenceWork(b);
    w.slotUnits[1] = BattleWork::kNoUnit;
    run(1, {0x9A, 0, kPointMoveKeepsPoint, 0x00});
    const uint32_t pastUnits = units.active + 0xFF;  // where unit 255's in-progress byte would lie
    frame();
    EXPECT_EQ(slotPc(1), kScript + 3);
    EXPECT_EQ(img.read8(pastUnits), 0u);
}

}  // namespace
}  // namespace battletest
