// The flow and variable ops: one frame of a slot per case over a table of
// scripts, and the call and return, anchor, target-test, counter, gate and
// event-hold ops that need more set-up.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleImageAddresses.h"
#include "battle/sequence/BattleSequence.h"
#include "core/map/Work23000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "tests/battle/BattleSequenceFixture.h"

namespace battletest {
namespace {

using BattleSeqOpsTest = SequenceTest;

// One byte of the image: written before the frame or expected after it, depending on the list it
// stands in.
struct ImageByte {
    uint32_t at;
    uint32_t value;
};

// Variables 0-27, registers A and B, the point register.
constexpr uint32_t kVar = seqimage::kVariables;
constexpr uint32_t kA = seqimage::kRegisterA;
constexpr uint32_t kB = seqimage::kRegisterB;
constexpr uint32_t kPx = seqimage::kPointRegisterX;
constexpr uint32_t kPy = seqimage::kPointRegisterY;

// One frame of one slot: the bytes set before, the script, and the bytes, PC and slot state
// expected after.
struct OpCase {
    const char* name;
    std::vector<ImageByte> before;
    std::vector<uint8_t> script;  // ends with op 0x00 unless the frame ends earlier
    std::vector<ImageByte> after;
    uint32_t pcAfter;             // offset of the PC from the script's start
    bool slotStillActive;
};

// The PC and the active flag together show how the frame ended. A script that reaches op 0x00
// leaves the slot inactive with the PC on that op; a held op stays at offset 0 with the slot
// active.
TEST_F(BattleSeqOpsTest, VariableRegisterAndPointOps) {
    // Op 0x3A wraps, so 250 + 10 gives 4, while op 0x49 takes a signed operand and stops at the
    // limit, so 250 + 10 gives 255 and 0xF6 means -10. The two point swaps go through A: 1, 2, 3
    // in A, x, y become 2, 1, 3 and then 3, 1, 2. In op 0x43, 128 - 2 gives x 126 and 128 + 102
    // gives y 230.
    const OpCase cases[] = {
        {"0x30 set", {}, {0x30, 5, 77, 0x00}, {{kVar + 5, 77}}, 3, false},
        {"0x31/0x32 set A, B", {}, {0x31, 3, 0x32, 4, 0x00}, {{kA, 3}, {kB, 4}}, 4, false},
        {"0x34 wraps at 256", {{kVar + 1, 255}}, {0x34, 1, 0x00}, {{kVar + 1, 0}}, 2, false},
        {"0x37 wraps below 0", {{kVar + 1, 0}}, {0x37, 1, 0x00}, {{kVar + 1, 255}}, 2, false},
        {"0x35 0x36 0x38 0x39", {{kA, 10}, {kB, 0}}, {0x35, 0x35, 0x36, 0x38, 0x39, 0x39, 0x00}, {{kA, 11}, {kB, 255}}, 6, false},
        {"0x3A add", {{kVar + 2, 250}}, {0x3A, 2, 10, 0x00}, {{kVar + 2, 4}}, 3, false},
        {"0x3B 0x3C add to A", {{kA, 1}, {kVar + 6, 20}}, {0x3B, 5, 0x3C, 6, 0x00}, {{kA, 26}}, 4, false},
        {"0x41 copy", {{kVar + 3, 9}}, {0x41, 3, 7, 0x00}, {{kVar + 7, 9}}, 3, false},
        {"0x42 store A", {{kA, 44}}, {0x42, 8, 0x00}, {{kVar + 8, 44}}, 2, false},
        {"0x49 -10 from 10", {{kVar + 4, 10}}, {0x49, 4, 0xF6, 0x00}, {{kVar + 4, 0}}, 3, false},
        {"0x49 +10 from 250", {{kVar + 4, 250}}, {0x49, 4, 0x0A, 0x00}, {{kVar + 4, 255}}, 3, false},
        {"0x49 -10 from 100", {{kVar + 4, 100}}, {0x49, 4, 0xF6, 0x00}, {{kVar + 4, 90}}, 3, false},
        {"0x4A 0x4D swap", {{kA, 1}, {kB, 2}}, {0x4A, 0x00}, {{kA, 2}, {kB, 1}}, 1, false},
        {"0x4E 0x4F swap with point", {{kA, 1}, {kPx, 2}, {kPy, 3}}, {0x4E, 0x4F, 0x00}, {{kA, 3}, {kPx, 1}, {kPy, 2}}, 2, false},
        {"0x22 holds", {{kVar + 4, 8}}, {0x22, 4, 9, 0x00}, {}, 0, true},
        {"0x22 passes", {{kVar + 4, 9}}, {0x22, 4, 9, 0x00}, {}, 3, false},
        {"0x23 holds", {{kA, 1}}, {0x23, 2, 0x00}, {}, 0, true},
        {"0x24 passes", {{kB, 2}}, {0x24, 2, 0x00}, {}, 2, false},
        {"0x20 0 ends the frame", {}, {0x20, 0, 0x00}, {{seqimage::kSlotWait, 0}}, 2, true},
        {"0x21 with y ends the frame", {{kPy, 1}}, {0x21, 0x00}, {}, 1, true},
        {"0x5F skips one byte", {}, {0x5F, 0x00, 0x00}, {}, 2, true},
        {"0x33 point of kind 24", {}, {0x33, 24, 0x00}, {{kPx, 128}, {kPy, 128}}, 2, true},
        {"0x3D-0x40 point slots", {}, {0x3D, 24, 0x40, 42, 0x00}, {{seqimage::kPointSlots, 128}, {seqimage::kPointSlots + 6, 0}}, 4, false},
        {"0x45 0x46 point slots 4, 5", {{kVar, 5}, {kVar + 1, 6}}, {0x46, 42, 0x00}, {{seqimage::kPointSlots + 10, 5}, {seqimage::kPointSlots + 11, 6}}, 2, false},
        {"0x43 kind plus offset", {}, {0x43, 24, 0xFE, 102, 0x00}, {{kPx, 126}, {kPy, 230}}, 4, false},
        {"0x2D raises the hold", {}, {0x2D}, {{seqimage::kEventHold, 1}}, 1, true},
        {"0x2E clears the hold", {{seqimage::kEventHold, 1}}, {0x2E}, {{seqimage::kEventHold, 0}}, 1, true},
        {"0x6D stops the flash rotation", {{seqimage::kFlashRotation, 3}, {seqimage::kFlashRotationCount, 4}}, {0x6D},
         {{seqimage::kFlashRotation, 0}, {seqimage::kFlashRotationCount, 0}}, 1, true},
    };
    for (const OpCase& c : cases) {
        // The cases share one image, so the reset has to come before the bytes of the next case
        // are written.
        bseq::resetSequenceWork(b);
        for (const ImageByte& ib : c.before) img.write8(ib.at, ib.value);
        script(0x1000, c.script);
        startSlot(0, 0x1000);
        bseq::runSequenceSlots(b);
        for (const ImageByte& ib : c.after) EXPECT_EQ(img.read8(ib.at), ib.value) << c.name << std::hex << " at " << ib.at;
        EXPECT_EQ(slotPc(0), 0x1000 + c.pcAfter) << c.name;
        EXPECT_EQ(slotActive(0), c.slotStillActive) << c.name;
    }
}

TEST_F(BattleSeqOpsTest, PointPlusOffsetDropsLowPointsWithTheActionFlag) {
    w.actionFlag = 1;
    // Both points start from kind 24 at y 128. The offset 102 gives 230 and the offset 90 gives
    // 218; the second op overwrites the first, so this script checks the 218.
    script(0x1000, {0x43, 24, 0, 102, 0x43, 24, 0, 90, 0x20, 0});
    startSlot(0, 0x1000);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(img.read8(kPy), 218u);  // the second point: 218 stays
    bseq::resetSequenceWork(b);
    // The flag is set again after the reset, so this half does not depend on what the reset leaves
    // in it.
    w.actionFlag = 1;
    script(0x1000, {0x43, 24, 0, 102, 0x20, 0});
    startSlot(0, 0x1000);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(img.read8(kPy), 0u);  // 230 with the flag
}

TEST_F(BattleSeqOpsTest, CallFromMonsterBytesReturnsThere) {
    // Table entries are two bytes, low byte first, so entry 3 lies at offset 6 and reads 0x5000.
    h.poke(4, 0x0000 + 2 * 3, {0x00, 0x50});  // call table entry 3 -> 0x5000
    script(0x5000, {0x31, 6, 0x1F});
    w.monSeqData = {0x00, 0x1E, 0x83, 0x32, 8, 0x00};  // entry 0x83 & 0x7F = 3
    // The slot starts at index 1 of the monster bytes, on op 0x1E. The return has to bring back
    // both the PC, 3, and the mode, or the 0x32 behind the call would be read from the wrong
    // place.
    startSlot(2, 1, 0, kModeMonSeqData);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(registerA(), 6u);
    EXPECT_EQ(registerB(), 8u);
    EXPECT_FALSE(slotActive(2));
    EXPECT_EQ(slotMode(2), kModeMonSeqData);
    // Each slot owns a return record of four bytes, so slot 2's starts at offset 8.
    EXPECT_EQ(img.read16(seqimage::kReturnRecords + 8), 3u);  // PC + 2 in slot 2's record
}

TEST_F(BattleSeqOpsTest, ReturnToASavedConsoleBankResumesInBank3) {
    const uint32_t record = seqimage::kReturnRecords;
    // The record is filled by hand: the PC in the first two bytes, then the bank and one more
    // byte. A saved bank of 0xCD has to come back as bank 3 with mode 0.
    img.write16(record, 0x2400);
    img.write8(record + 2, 0xCD);
    img.write8(record + 3, 1);
    // Register A receives 0x21 only if the slot goes on in bank 3 at the saved PC within the same
    // frame.
    h.poke(3, 0x2400, {0x31, 0x21, 0x00});
    script(0x1000, {0x21});  // point y is 0: return
    startSlot(0, 0x1000);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(registerA(), 0x21u);
    EXPECT_EQ(slotBank(0), 3u);
    EXPECT_EQ(slotMode(0), 0u);
}

TEST_F(BattleSeqOpsTest, CallCarriesIntoTheBankMode) {
    // The call stands on the last two bytes of bank 4. PC + 2 passes 0xFFFF, so the record must
    // hold PC 0 and bank 5.
    h.poke(4, 0xFFFE, {0x1E, 0x00});
    h.poke(4, 0x0000, {0x00, 0x60});
    // The called script only waits, so the record can be read before a return uses it.
    script(0x6000, {0x20, 0});
    startSlot(0, 0xFFFE);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(img.read16(seqimage::kReturnRecords), 0x0000u);
    EXPECT_EQ(img.read8(seqimage::kReturnRecords + 2), 5u);
}

TEST_F(BattleSeqOpsTest, EndUnlessTargetTestsTheOtherTargets) {
    w.otherTargets()[0] = 6;
    w.otherTargets()[1] = 255;
    struct Case {
        int n;
        bool ends;
    } cases[] = {{0, false}, {1, true}, {11, true}, {200, true}};
    // Entry 0 names unit 6 and lets the script go on; entry 1 is 255, and 11 and 200 name no
    // target either. An ended slot keeps its PC on the op, so A is not raised. Otherwise A becomes
    // 1 and the PC passes 2 + 1 + 2 bytes.
    for (const Case& c : cases) {
        img.write8(kA, 0);
        script(0x1000, {0x25, static_cast<uint8_t>(c.n), 0x35, 0x20, 0});
        startSlot(0, 0x1000);
        bseq::runSequenceSlots(b);
        EXPECT_EQ(slotActive(0), !c.ends) << c.n;
        EXPECT_EQ(registerA(), c.ends ? 0u : 1u) << c.n;
        EXPECT_EQ(slotPc(0), c.ends ? 0x1000u : 0x1005u) << c.n;
    }
}

TEST_F(BattleSeqOpsTest, LateObjectAnchorsAndCounters) {
    w.performers()[0] = 0;
    w.performers()[1] = 1;
    w.firstTarget() = 5;
    // Late slot 10 (object 2): attach to list entry 3, then to object 12 - 9.
    script(0x1000, {0x1C, 3, 0x70, 0x20, 0});
    script(0x1100, {0x1C, 12, 0x1D, 4, 0x6E, 0x20, 0});
    startSlot(10, 0x1000);
    bseq::runSequenceSlots(b);
    // List entry 3 is the first target, unit 5, and a unit anchor is stored as its plain number.
    // Op 0x70 raises the counter of the slot's own object.
    EXPECT_EQ(img.read8(seqimage::kLateAnchors + 2), 5u);
    EXPECT_EQ(w.lateSlotCounters[2], 1);
    startSlot(10, 0x1100);
    // Anchor 4 gets a value other than 255, so that op 0x1D clearing it can be seen.
    img.write8(seqimage::kLateAnchors + 4, 1);
    bseq::runSequenceSlots(b);
    // An anchor to a late object is stored with 0x40 added: operand 12 is object 12 - 9 = 3,
    // giving 0x43. Op 0x6E raises all eight counters, so object 2 goes from 1 to 2 and the others
    // to 1.
    EXPECT_EQ(img.read8(seqimage::kLateAnchors + 2), 0x43u);
    EXPECT_EQ(img.read8(seqimage::kLateAnchors + 4), 255u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w.lateSlotCounters[i], i == 2 ? 2 : 1) << i;
    // An early slot: 0x1C only skips its operand; 0x71 and 0x70 reach the
    // last late slot's counter, the index kept to the eight counters.
    w.currentLateSlot = 0x1A;  // low three bits: 2
    script(0x1200, {0x1C, 3, 0x71, 0x20, 0});
    startSlot(0, 0x1200);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(img.read8(seqimage::kLateAnchors + 2), 0x43u);
    // Op 0x71 clears the counter rather than lowering it: it was 2 and one op brings it to 0. Op
    // 0x6F below clears all eight.
    EXPECT_EQ(w.lateSlotCounters[2], 0);
    script(0x1200, {0x6F});
    startSlot(0, 0x1200);
    bseq::runSequenceSlots(b);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w.lateSlotCounters[i], 0);
}

TEST_F(BattleSeqOpsTest, GatesTrackedPointsAndTheOverlayHold) {
    // All gates start open, so a gate that closes by mistake shows: op 0x65 closes gate 0 and op
    // 0x68 gate 3, while gate 1 stays open.
    for (int32_t& g : w.sequenceGates) g = 1;
    script(0x1000, {0x65, 0x68, 0x81, 24});
    startSlot(0, 0x1000);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(w.sequenceGates[0], 0);
    EXPECT_EQ(w.sequenceGates[1], 1);
    EXPECT_EQ(w.sequenceGates[3], 0);
    EXPECT_EQ(w.trackedPointKinds[0], 25);
    // Slot 1 runs the op here and place 5 is still the one written, so the op chooses the place
    // and not the slot.
    script(0x1100, {0x48, 255});
    startSlot(1, 0x1100);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(w.trackedPointKinds[5], 0);  // 255 + 1 in a byte: none
    // During battle event 8 the second raise also sets the overlay.
    img.write8(battleimage::kBattleEventId, 8);
    // Each 0x2D ends its frame. The first raises the hold; the second finds it already raised and
    // sets the overlay, so two frames are needed.
    script(0x1200, {0x2D, 0x2D});
    startSlot(2, 0x1200);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(b.screen.deadHiddenOutsideOverlay, 0);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(b.screen.deadHiddenOutsideOverlay, 1);
}

// Slot 3 gives its unit's position, a late slot its object's, and slot 4 without a target gives
// (0, 0). The point register is one byte per axis, so the object's x of 0x1F0 arrives as 0xF0.
TEST_F(BattleSeqOpsTest, PointFromSlotUnitOrObject) {
    placeUnit(7, 40, 50);
    w.firstTarget() = 7;
    w.lateObjectX[1] = 0x1F0;
    w.lateObjectY[1] = 0x60;
    script(0x1000, {0x44});
    startSlot(3, 0x1000);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(img.read8(kPx), 40u);
    EXPECT_EQ(img.read8(kPy), 50u);
    EXPECT_EQ(img.read16(seqimage::kWorkUnit), 7u);
    startSlot(9, 0x1000);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(img.read8(kPx), 0xF0u);
    EXPECT_EQ(img.read8(kPy), 0x60u);
    // The register still holds 0xF0 and 0x60 from the late slot, so the zeros checked below are
    // written by this run.
    startSlot(4, 0x1000);  // no other target: position (0, 0)
    bseq::runSequenceSlots(b);
    EXPECT_EQ(img.read8(kPx), 0u);
    EXPECT_EQ(img.read8(kPy), 0u);
}

}  // namespace
}  // namespace battletest
