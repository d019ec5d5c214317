// The sequence's movement ops: speeds, straight moves traced with the
// object motion until arrival, circling moves and their turning sense,
// slot 4's forms and placing units and objects.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleImageAddresses.h"
#include "battle/frame/BattleMotionAddresses.h"
#include "battle/frame/BattleObjectMotion.h"
#include "battle/sequence/BattleSeqActorAddresses.h"
#include "battle/sequence/BattleSequence.h"
#include "battle/sequence/ops/BattleSeqMoveOps.h"
#include "core/map/Work23000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "tests/battle/BattleSequenceFixture.h"

namespace battletest {
namespace {

constexpr uint32_t kMoveScript = 0x1000;
// Units and late objects keep the same motion fields at different places in the image. Most are
// one byte per unit; the velocities take two, so unit 2's lies at offset 4.
const motionimage::MotionSlotPlaces& kMoveUnitSlots = motionimage::kUnitSlots;
const motionimage::MotionSlotPlaces& kMoveLateSlots = motionimage::kLateSlots;

class BattleSeqMoveOpsTest : public SequenceTest {
protected:
    BattleSeqMoveOpsTest() {
        // The moves look up directions and circling steps in these tables, so every test needs
        // them filled first.
        h.fillArcTangentTable();
        h.fillSineTable();
    }
    uint32_t unitByte(uint32_t place, int u) const { return img.read8(place + static_cast<uint32_t>(u)); }
};

// Ops 0x08 to 0x0F are eight speeds. The slow ones lengthen the interval between steps, 4, 2, 1,
// and the fast ones keep interval 1 and double the step up to 32.
TEST_F(BattleSeqMoveOpsTest, SpeedOpsSetIntervalAndStep) {
    const uint32_t interval[8] = {4, 2, 1, 1, 1, 1, 1, 1};
    const uint32_t step[8] = {1, 1, 1, 2, 4, 8, 16, 32};
    for (int k = 0; k < 8; ++k) {
        // Slots and settings from the previous speed are dropped, so the list entry and both slots
        // are set up anew in each round.
        bseq::resetSequenceWork(b);
        w.slotUnits[1] = 6;
        script(kMoveScript, {static_cast<uint8_t>(0x08 + k), 0x00});
        startSlot(1, kMoveScript);
        // The same script runs in both groups at once, so one frame checks that slot 1 writes unit
        // 6's fields and slot 11 those of object 3.
        startSlot(11, kMoveScript);  // late object 3
        bseq::runSequenceSlots(b);
        EXPECT_EQ(unitByte(kMoveUnitSlots.period, 6), interval[k]) << k;
        EXPECT_EQ(unitByte(kMoveUnitSlots.speed, 6), step[k]) << k;
        EXPECT_EQ(unitByte(kMoveLateSlots.period, 3), interval[k]) << k;
        EXPECT_EQ(unitByte(kMoveLateSlots.speed, 3), step[k]) << k;
        EXPECT_EQ(slotPc(1), kMoveScript + 1);
    }
}

TEST_F(BattleSeqMoveOpsTest, StraightMoveHoldsUntilTheMotionArrives) {
    w.slotUnits[0] = 2;
    placeUnit(2, 10, 50);
    img.write8(kMoveUnitSlots.period + 2, 1);
    img.write8(kMoveUnitSlots.speed + 2, 2);  // speed 3
    script(kMoveScript, {0x10, 50, 60, 0x00});
    startSlot(0, kMoveScript);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(slotPc(0), kMoveScript) << "holds";
    // The longer axis sets the count: 40 pixels across at 2 a step are 20 steps. Velocities are in
    // 1/256 pixel, so 20 * 0x200 covers 40 pixels and 20 * 0x80 covers the 10 pixels down.
    EXPECT_EQ(unitByte(kMoveUnitSlots.steps, 2), 20u) << "40 pixels at 2 a step";
    EXPECT_EQ(img.read16(kMoveUnitSlots.velocityX + 4), 0x200u);
    EXPECT_EQ(img.read16(kMoveUnitSlots.velocityY + 4), 0x80u) << "10/40 of 0x100, times 2";
    EXPECT_EQ(unitByte(kMoveUnitSlots.kind, 2), 0u);
    EXPECT_EQ(unitByte(kMoveUnitSlots.active, 2), 1u);
    EXPECT_EQ(unitByte(kMoveUnitSlots.targetX, 2), 50u);
    EXPECT_EQ(unitByte(kMoveUnitSlots.targetY, 2), 60u);
    // While the op holds, the PC stays on it and its length waits here. On arrival the PC moves on
    // by these 3 bytes.
    EXPECT_EQ(img.read8(seqimage::kSlotPendingLength), 3u);
    EXPECT_EQ(w.unitFacing[2], 3) << "faces right";
    int frames = 0;
    // The motion runs before the sequence, so the sequence sees an arrival in the same round and
    // the count is exactly the 20 steps. The limit of 40 ends the loop if the unit never arrives.
    while (slotPc(0) == kMoveScript && frames < 40) {
        bframe::runUnitMotions(b);
        bseq::runSequenceSlots(b);
        ++frames;
    }
    EXPECT_EQ(frames, 20);
    EXPECT_EQ(slotPc(0), kMoveScript + 3);
    EXPECT_EQ(img.read8(battleimage::kUnitScreenX + 2), 50u);
    EXPECT_EQ(img.read8(battleimage::kUnitScreenY + 2), 60u);
    EXPECT_EQ(unitByte(kMoveUnitSlots.active, 2), 0u);
}

TEST_F(BattleSeqMoveOpsTest, SlotFourSetsOffStraightButWaitsForCircles) {
    w.slotUnits[4] = 5;
    w.slotUnits[5] = 7;
    placeUnit(5, 100, 100);
    placeUnit(7, 120, 100);
    // Op 0x11 has no operands and takes its target from the point register, so both units head for
    // (30, 40).
    img.write8(seqimage::kPointRegisterX, 30);
    img.write8(seqimage::kPointRegisterY, 40);
    script(kMoveScript, {0x11, 0x00});
    startSlot(4, kMoveScript);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(slotPc(4), kMoveScript + 1) << "a straight move in slot 4 goes on at once";
    EXPECT_EQ(unitByte(kMoveUnitSlots.active, 5), 1u);
    EXPECT_EQ(unitByte(kMoveUnitSlots.active, 7), 1u);
    EXPECT_EQ(unitByte(kMoveUnitSlots.targetX, 7), 30u);

    bseq::resetSequenceWork(b);
    w.slotUnits[4] = 5;
    w.slotUnits[5] = 7;
    // The two circling ops differ in their first operand, 0x20 and 0x30, which becomes the
    // heading. That tells later which of them set a unit off.
    script(kMoveScript, {0x13, 0x20, 30, 40, 0x13, 0x30, 50, 60, 0x00});
    startSlot(4, kMoveScript);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(slotPc(4), kMoveScript);
    EXPECT_EQ(unitByte(kMoveUnitSlots.kind, 5), 7u);
    EXPECT_EQ(unitByte(kMoveUnitSlots.heading, 7), 0x20u);
    // The test raises the done byte by hand and runs no motions, so it decides which unit arrives
    // and when.
    img.write8(kMoveUnitSlots.done + 5, 1);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(slotPc(4), kMoveScript) << "unit 7 still circles";
    EXPECT_EQ(unitByte(kMoveUnitSlots.active, 5), 0u) << "an arrived one is cleared";
    // Unit 5 has arrived and stays done: it is not set off on a second circle
    // while unit 7 moves on.
    for (int frame = 0; frame < 3; ++frame) {
        bseq::runSequenceSlots(b);
        EXPECT_EQ(slotPc(4), kMoveScript);
        EXPECT_EQ(unitByte(kMoveUnitSlots.active, 5), 0u) << "frame " << frame;
        EXPECT_EQ(unitByte(kMoveUnitSlots.done, 5), 1u) << "frame " << frame;
        EXPECT_EQ(unitByte(kMoveUnitSlots.active, 7), 1u) << "frame " << frame;
    }
    // The op waits for the whole list, so only this last arrival lets the PC move past its four
    // bytes.
    img.write8(kMoveUnitSlots.done + 7, 1);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(slotPc(4), kMoveScript + 4);
    // The next circling op sets both off again.
    bseq::runSequenceSlots(b);
    EXPECT_EQ(slotPc(4), kMoveScript + 4);
    for (int u : {5, 7}) {
        EXPECT_EQ(unitByte(kMoveUnitSlots.active, u), 1u) << u;
        EXPECT_EQ(unitByte(kMoveUnitSlots.heading, u), 0x30u) << u;
    }
}

// An angle operand of 0xFF means the direction the unit is shown in, here 0x9A, and not a heading
// of 0xFF. The second operand is a point kind, and kind 24 gives (128, 128).
TEST_F(BattleSeqMoveOpsTest, CircleStartsFromTheCurrentDirectionOnFF) {
    w.slotUnits[0] = 1;
    placeUnit(1, 100, 100);
    img.write8(kMoveUnitSlots.shownAngle + 1, 0x9A);
    script(kMoveScript, {0x15, 0xFF, 24, 0x00});  // to (128, 128)
    startSlot(0, kMoveScript);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(unitByte(kMoveUnitSlots.heading, 1), 0x9Au);
    EXPECT_EQ(img.read8(seqactor::kCircleAngle), 0x9Au);
    EXPECT_EQ(unitByte(kMoveUnitSlots.targetX, 1), 128u);
    EXPECT_EQ(unitByte(kMoveUnitSlots.kind, 1), 7u);
    EXPECT_EQ(unitByte(kMoveUnitSlots.countdown, 1), 1u);
    // Without this the op would hold its PC, since no motion runs in this test.
    img.write8(kMoveUnitSlots.done + 1, 1);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(slotPc(0), kMoveScript + 3);
}

TEST_F(BattleSeqMoveOpsTest, TurningSenseByQuarterMatchesTheHalfCircle) {
    // The angles lie on and beside the quarter borders, where a decision made quarter by quarter
    // is most likely to slip.
    for (int angle : {0x00, 0x10, 0x3F, 0x40, 0x80, 0xBF, 0xC1, 0xFF}) {
        for (int d = 0; d < 256; ++d) {
            img.write8(battleimage::kPointDirection, static_cast<uint32_t>(d));
            // This is how far the point direction lies ahead of the angle, round the circle. From
            // 0xC1 to 0x10 it is 0x4F = 79, so the sense is 0. Equal directions give 0 and the
            // sense 1; exactly half a circle, 128, still gives 0.
            const int ahead = (d - angle) & 0xFF;
            EXPECT_EQ(bseq::turningSense(b, angle), ahead >= 1 && ahead <= 128 ? 0 : 1) << angle << " " << d;
        }
    }
}

TEST_F(BattleSeqMoveOpsTest, PlaceOps) {
    struct Case {
        const char* name;
        int slot;
        std::vector<uint8_t> script;
        bool actionFlag;
        int x, y;
        uint32_t length;
    };
    // With the action flag a late object's y of 230 becomes 0, while x stays as given. The same
    // script without the flag keeps 230, so the pair isolates the flag.
    const Case cases[] = {
        {"unit at operands", 0, {0x19, 70, 80, 0x00}, false, 70, 80, 3},
        {"unit at the point register", 0, {0x1A, 0x00}, false, 11, 22, 1},
        {"unit at kind 24", 0, {0x1B, 24, 0x00}, false, 128, 128, 2},
        {"object at y 230", 8, {0x19, 5, 230, 0x00}, false, 5, 230, 3},
        {"object at y 230 with the action flag", 8, {0x19, 5, 230, 0x00}, true, 5, 0, 3},
    };
    for (const Case& c : cases) {
        bseq::resetSequenceWork(b);
        w.slotUnits[0] = 3;
        w.actionFlag = c.actionFlag ? 1 : 0;
        img.write8(seqimage::kPointRegisterX, 11);
        img.write8(seqimage::kPointRegisterY, 22);
        script(kMoveScript, c.script);
        startSlot(c.slot, kMoveScript);
        bseq::runSequenceSlots(b);
        // Slot 0 places unit 3, whose position is in the image bytes. Slot 8 places late object 0,
        // whose position is in the work fields.
        const int x = c.slot == 0 ? static_cast<int>(img.read8(battleimage::kUnitScreenX + 3)) : w.lateObjectX[0];
        const int y = c.slot == 0 ? static_cast<int>(img.read8(battleimage::kUnitScreenY + 3)) : w.lateObjectY[0];
        EXPECT_EQ(x, c.x) << c.name;
        EXPECT_EQ(y, c.y) << c.name;
        EXPECT_EQ(slotPc(c.slot), kMoveScript + c.length) << c.name;
    }
}

TEST_F(BattleSeqMoveOpsTest, LateObjectStraightMoveStartsAtTheTopWithTheActionFlag) {
    w.actionFlag = 1;
    w.lateObjectX[2] = 40;
    // With the action flag a start at y 240 counts as 0. The way to 80 is then 80 pixels, 20 steps
    // of 4; from 240 it would have been 160 pixels upward and 40 steps.
    w.lateObjectY[2] = 240;
    img.write8(kMoveLateSlots.speed + 2, 4);
    script(kMoveScript, {0x10, 40, 80, 0x00});
    startSlot(10, kMoveScript);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(w.lateObjectY[2], 0);
    EXPECT_EQ(unitByte(kMoveLateSlots.baseY, 2), 0u);
    EXPECT_EQ(unitByte(kMoveLateSlots.steps, 2), 20u);
    EXPECT_EQ(w.lateObjectFacing[2], 1) << "faces down";
    // The object keeps its own copy of the direction that was computed for the move.
    EXPECT_EQ(img.read8(seqactor::kObjectDirectionCopy + 2), img.read8(battleimage::kPointDirection));
}

}  // namespace
}  // namespace battletest
