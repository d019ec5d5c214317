// The display ops over their slot groups: an early slot's unit, slot 4's
// lists (starting at the partners or at the other targets, ending at the
// first entry with bit 7) and a late slot's object; the late-object link
// table with entries that name no unit or slot; tracked points with a 255
// kind; afterimage intervals and height steps.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "battle/sequence/BattleSequence.h"
#include "battle/sequence/BattleTargetPoints.h"
#include "battle/sequence/BattleUnitLookAddresses.h"
#include "core/map/Work23000.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "tests/battle/BattleSequenceFixture.h"

namespace battletest {
namespace {

namespace ul = unitlook;

// Slots 0 to 3 act on the unit in their own list entry, slot 4 on a run of entries, and slots from
// 8 on a late object, numbered slot - 8. The tests use this fixed list to tell the groups apart.
class BattleSeqDisplayOpsTest : public SequenceTest {
protected:
    BattleSeqDisplayOpsTest() {
        // Actor 0, partners 1 and 2, first target 3, other targets 4 and 6.
        const int32_t list[] = {0, 1, 2, 3, 4, 6, 0xFF, 7};
        // Entry 6 is the end mark and entry 7 names unit 7 behind it, so an op that runs past the
        // mark would change a unit that the tests expect to stay as it was.
        for (int n = 0; n < 8; ++n) w.slotUnits[n] = list[n];
    }
    // Runs one frame of `slot` alone on the bytes.
    void runOp(const std::vector<uint8_t>& bytes, int slot) const {
        // Some tests call this several times, so slots and waits from the previous call have to go
        // before the new slot starts.
        img.fill(seqimage::kSlotActive, 0, seqimage::kSlotCount);
        img.fill(seqimage::kSlotWait, 0, seqimage::kSlotCount);
        script(0x1000, bytes);
        startSlot(slot, 0x1000);
        bseq::runSequenceSlots(b);
    }
    uint32_t unitDirection(int u) const { return img.read8(ul::kUnitDirection + static_cast<uint32_t>(u)); }
    uint32_t lateDirection(int i) const { return img.read8(ul::kLateDirection + static_cast<uint32_t>(i)); }
};

// Each case checks all eleven units and all eight late objects, so a change to one outside the
// slot's group fails as well as a missing change.
TEST_F(BattleSeqDisplayOpsTest, DirectionOpsActOnTheirSlotGroups) {
    struct Case {
        const char* name;
        std::vector<uint8_t> script;
        int slot;
        std::vector<int> unitsSet;  // units whose direction becomes `value`
        int lateSet;                // late object set, or -1
        uint32_t value;
        uint32_t pcAfter;
    };
    // Op 0x75 reads operands from 10 up as late objects: 12 is object 2, with direction 0x92.
    // Operand 40 would be object 30, past the eight, and gives 0. Operand 1 is a list entry, here
    // unit 1 with 0x11.
    const Case cases[] = {
        {"0x85 early slot", {0x85, 0x40}, 3, {3}, -1, 0x40, 2},
        {"0x85 slot 4: the other targets", {0x85, 0x40}, 4, {4, 6}, -1, 0x40, 2},
        {"0x85 late slot", {0x85, 0x40}, 10, {}, 2, 0x40, 2},
        {"0x77 0xC0 turns a quarter back", {0x77, 0xC0, 0x20, 1}, 0, {0}, -1, 0x50, 4},
        {"0x77 slot 4 starts at the partners", {0x77, 0x10, 0x20, 1}, 4, {1, 2, 3, 4, 6}, -1, 0x20, 4},
        {"0x75 copies partner 1", {0x75, 1, 0x20, 1}, 3, {3}, -1, 0x11, 4},
        {"0x75 12 copies late object 2", {0x75, 12, 0x20, 1}, 0, {0}, -1, 0x92, 4},
        {"0x75 past the late objects reads 0", {0x75, 40, 0x20, 1}, 0, {0}, -1, 0, 4},
    };
    for (const Case& c : cases) {
        // The start values differ for each unit and object, so a copied direction tells where it
        // came from. They are written again for each case because the case before has changed
        // some.
        for (uint32_t u = 0; u < 11; ++u) img.write8(ul::kUnitDirection + u, 0x10 + u);
        for (uint32_t i = 0; i < 8; ++i) img.write8(ul::kLateDirection + i, 0x90 + i);
        runOp(c.script, c.slot);
        for (int u = 0; u < 11; ++u) {
            const bool set = std::find(c.unitsSet.begin(), c.unitsSet.end(), u) != c.unitsSet.end();
            uint32_t expected = set ? c.value : 0x10 + static_cast<uint32_t>(u);
            // Op 0x77 adds to the direction a unit already has, so the result differs from unit to
            // unit and is worked out here. With operand 0x10 unit 6 goes from 0x16 to 0x26; the
            // mask keeps the sum in a byte.
            if (set && c.script[0] == 0x77) expected = (0x10 + static_cast<uint32_t>(u) + c.script[1]) & 0xFF;
            EXPECT_EQ(unitDirection(u), expected) << c.name << " unit " << u;
        }
        for (int i = 0; i < 8; ++i) EXPECT_EQ(lateDirection(i), i == c.lateSet ? c.value : 0x90 + static_cast<uint32_t>(i)) << c.name << " object " << i;
        EXPECT_EQ(slotPc(c.slot), 0x1000u + c.pcAfter) << c.name;
    }
}

TEST_F(BattleSeqDisplayOpsTest, SlotFourWithoutPartnersChangesNoDirection) {
    // The list for op 0x77 starts at entry 1. An end mark there stops it at once, although units
    // 2, 3, 4 and 6 still stand in later entries.
    w.slotUnits[1] = 0xFF;
    for (uint32_t u = 0; u < 11; ++u) img.write8(ul::kUnitDirection + u, 5);
    runOp({0x77, 1, 0x20, 1}, 4);
    for (int u = 0; u < 11; ++u) EXPECT_EQ(unitDirection(u), 5u) << u;
}

TEST_F(BattleSeqDisplayOpsTest, PointDirectionAimsFromKindAToKindB) {
    // The aim looks its angle up in this table, so it has to be filled before the op runs.
    h.fillArcTangentTable();
    img.write8(seqimage::kVariables + 0, 200);  // kind 42: (200, 128)
    img.write8(seqimage::kVariables + 1, 128);
    runOp({0x76, 24, 42, 0x20, 1}, 0);  // from (128, 128) to the right
    // The test's arc-tangent table is built from cell centres: within a few steps.
    auto near = [](uint32_t angle, uint32_t expected) { return ((angle - expected + 4) & 0xFF) <= 8; };
    // Adding 4 before the mask accepts angles from 4 below to 4 above the expected one, also
    // across the wrap: 254 against 0 gives 2 and passes.
    EXPECT_TRUE(near(unitDirection(0), 0)) << unitDirection(0);
    // The op leaves the first operand's kind and the second operand's point behind, here kind 24
    // and (200, 128).
    EXPECT_EQ(img.read8(ul::kAimKind), 24u);
    EXPECT_EQ(img.read8(ul::kAimPointX), 200u);
    EXPECT_EQ(img.read8(ul::kAimPointY), 128u);
    runOp({0x76, 42, 24, 0x20, 1}, 0);
    EXPECT_TRUE(near(unitDirection(0), 128)) << "the other way round points left: " << unitDirection(0);
}

TEST_F(BattleSeqDisplayOpsTest, LateObjectLinksIgnoreEntriesWithoutAUnitOrSlot) {
    struct Case {
        const char* name;
        int op;
        int entry;
        int32_t lateSlot;
        int linkAt;  // -1: nothing linked
        int32_t link;
    };
    // A link's place is the unit plus 11 times the late slot: unit 3 and slot 2 give 25. The value
    // is the late slot plus 0x80 for op 0x73 or plus 0x40 for op 0x74, so slot 7 gives 0x47.
    const Case cases[] = {
        {"0x73 first target from late slot 2", 0x73, 3, 2, 3 + 22, 0x82},
        {"0x74 other target 1 from late slot 7", 0x74, 5, 7, 6 + 77, 0x47},
        {"entry 6 is the end mark (255)", 0x73, 6, 1, -1, 0},
        {"late slot 9", 0x73, 0, 9, -1, 0},
        {"entry past the list", 0x73, 200, 0, -1, 0},
    };
    for (const Case& c : cases) {
        // Links of the case before would fail the check that all places but one are 0.
        for (int32_t& link : w.lateUnitLinks) link = 0;
        w.currentLateSlot = c.lateSlot;
        script(0x1000, {static_cast<uint8_t>(c.op), static_cast<uint8_t>(c.entry)});
        startSlot(0, 0x1000);
        bseq::runSequenceSlots(b);
        for (int k = 0; k < BattleWork::kLateLinks; ++k) EXPECT_EQ(w.lateUnitLinks[k], k == c.linkAt ? c.link : 0) << c.name << " link " << k;
        // The linked-unit byte is written even when no link is made: entry 6 stores its 255. Entry
        // 200 lies past the list, so there is no unit to compare with.
        if (c.entry < BattleWork::kSlotUnits) {
            EXPECT_EQ(img.read8(ul::kLinkedUnit + static_cast<uint32_t>(c.entry)), static_cast<uint32_t>(w.slotUnits[c.entry]) & 0xFF) << c.name;
        }
        EXPECT_EQ(slotPc(0), 0x1002u) << c.name;
    }
}

TEST_F(BattleSeqDisplayOpsTest, TrackedPointKindsWithA255Entry) {
    // Kinds are stored plus one, so that 0 can mean that nothing is tracked. Op 0x81 sets place 0
    // and op 0x48 place 5.
    runOp({0x81, 255}, 0);
    EXPECT_EQ(w.trackedPointKinds[0], 0) << "kind 255 + 1 wraps to 'none'";
    runOp({0x48, 24}, 0);
    EXPECT_EQ(w.trackedPointKinds[5], 25);
    // The marker 9 would be overwritten if place 0 were still tracked. Each place owns an x and a
    // y byte, so place 5 writes at offsets 10 and 11, and kind 24 gives (128, 128).
    img.write8(seqimage::kPointSlots, 9);
    bseq::updateTrackedPoints(b);
    EXPECT_EQ(img.read8(seqimage::kPointSlots), 9u) << "slot 0 is not tracked";
    EXPECT_EQ(img.read8(seqimage::kPointSlots + 10), 128u);
    EXPECT_EQ(img.read8(seqimage::kPointSlots + 11), 128u);
}

TEST_F(BattleSeqDisplayOpsTest, VisibilityFacingMarksAndDisplayFlags) {
    // Op 0x5E turns 0x101 into 0x81: bit 8 goes, bit 7 is set and the low bit stays. Op 0x5D then
    // takes bit 7 away again.
    w.unitState[3] = 0x101;
    runOp({0x5E}, 3);
    EXPECT_EQ(w.unitState[3], 0x81);
    runOp({0x5D}, 3);
    EXPECT_EQ(w.unitState[3], 0x01);
    runOp({0x5E}, 4);
    EXPECT_EQ(w.unitState[4], 0) << "slot 4 changes nothing";
    b.play->battleMonstersB[0] = 0xFF;  // unit 3 stands on no field object
    runOp({0x5E}, 3);
    EXPECT_EQ(w.unitState[3], 0x01) << "a unit without a field object is left alone";
    // Unit 3 gets a field object again for the checks that follow.
    b.play->battleMonstersB[0] = 8;

    // In slot 4 the facing goes to the other targets, units 4 and 6. Unit 3, the first target,
    // stands before that part of the list and keeps 0.
    runOp({0x72, 21}, 4);
    EXPECT_EQ(w.unitFacing[4], 1);
    EXPECT_EQ(w.unitFacing[6], 1);
    EXPECT_EQ(w.unitFacing[3], 0);
    img.write8(seqimage::kFacingResult, 3);
    runOp({0x72, 30}, 9);
    EXPECT_EQ(w.lateObjectFacing[1], 3) << "rule 30 leaves the last facing";

    // Entries 0 to 12 hold units 0 to 10 and then 0 and 1 again. Entry 11 is unit 0, so its mark
    // staying 0 shows that op 0xD0 reads neither entry 0 nor entry 11.
    for (int n = 0; n < 16; ++n) w.slotUnits[n] = n < 13 ? n % 11 : 0xFF;
    runOp({0xD0}, 4);
    int marked = 0;
    for (int u = 0; u < 11; ++u) marked += w.unitMarkOn[u];
    EXPECT_EQ(marked, 10) << "entries 1-10 of the list: units 1-10";
    EXPECT_EQ(w.unitMarkOn[0], 0);
    runOp({0xD1}, 2);
    EXPECT_EQ(w.unitMarkOn[2], 0);

    img.write8(ul::kUnitDefaultFlags + 2, 0x10);
    img.write8(ul::kLateDefaultFlags + 5, 0x30);
    // Op 0xD9 stores its operand as the display flags, and op 0xDA puts the default flags back.
    // Slot 13 stands for late object 5. The 0x99 behind the first 0xDA has no effect on the flags.
    runOp({0xD9, 0x77}, 2);
    runOp({0xD9, 0x66}, 13);
    EXPECT_EQ(img.read8(ul::kUnitDisplayFlags + 2), 0x77u);
    EXPECT_EQ(img.read8(ul::kLateDisplayFlags + 5), 0x66u);
    runOp({0xDA, 0x99}, 2);
    runOp({0xDA}, 13);
    EXPECT_EQ(img.read8(ul::kUnitDisplayFlags + 2), 0x10u);
    EXPECT_EQ(img.read8(ul::kLateDisplayFlags + 5), 0x30u);
    EXPECT_EQ(slotPc(13), 0x1001u);
}

TEST_F(BattleSeqDisplayOpsTest, AfterimageIntervalsByGroupAndFrameParity) {
    struct Case {
        const char* name;
        int slot;
        uint8_t p2;
        uint32_t frame;
        int unit;
        uint32_t interval, step;
    };
    // In these cases an even frame gives step 2 and an odd one step 1. On an even frame 5 becomes
    // 6; slot 4 on an odd frame keeps 5. The lower bound of 4 holds for the early slot only, so
    // slot 4 lets 0 through.
    const Case cases[] = {
        {"early, p2 5", 0, 5, 0, 0, 6, 2},
        {"early, p2 2 is raised to 4", 0, 2, 1, 0, 4, 1},
        {"early, p2 6 stays", 0, 6, 0, 0, 6, 2},
        {"slot 4, even frame", 4, 5, 0, 4, 6, 2},
        {"slot 4, odd frame", 4, 5, 1, 6, 5, 1},
        {"slot 4, p2 0 odd: no lower bound", 4, 0, 1, 4, 0, 1},
    };
    placeUnit(0, 30, 40);
    placeUnit(4, 50, 60);
    placeUnit(6, 70, 80);
    for (const Case& c : cases) {
        // Only the frame count's parity matters to these cases, so 0 and 1 are enough.
        img.write16(battleimage::kFrameCount, c.frame);
        runOp({0xA4, 9, c.p2}, c.slot);
        const uint32_t u = static_cast<uint32_t>(c.unit);
        EXPECT_EQ(img.read8(ul::kAfterimageInterval + u), c.interval) << c.name;
        EXPECT_EQ(img.read8(ul::kAfterimageStep + u), c.step) << c.name;
        EXPECT_EQ(img.read8(ul::kAfterimageCountdown + u), c.step) << c.name;
        EXPECT_EQ(img.read8(ul::kAfterimageParameter + u), 9u) << c.name;
        EXPECT_EQ(w.afterimageMode[c.unit], 3) << c.name;
        // A trail has four points of 22 bytes each, eleven x and then eleven y. All four start at
        // the unit's present position, so no stale point is left in the trail.
        for (uint32_t k = 0; k < 4; ++k) {
            EXPECT_EQ(img.read8(ul::kTrail + 22 * k + u), img.read8(battleimage::kUnitScreenX + u)) << c.name << k;
            EXPECT_EQ(img.read8(ul::kTrail + 22 * k + 11 + u), img.read8(battleimage::kUnitScreenY + u)) << c.name << k;
        }
        EXPECT_EQ(slotPc(c.slot), 0x1003u) << c.name;
    }
    // The parameter was 9 from op 0xA4, so 33 shows that op 0xA5, which has no operands here, took
    // the byte already in place. Unit 0 is not in slot 4's list and keeps mode 3.
    img.write8(ul::kAfterimageArgA, 33);
    runOp({0xA5}, 4);
    EXPECT_EQ(w.afterimageMode[4], 0);
    EXPECT_EQ(w.afterimageMode[6], 0);
    EXPECT_EQ(img.read8(ul::kAfterimageParameter + 6), 33u) << "op 0xA5 takes the operand bytes as they are";
    EXPECT_EQ(w.afterimageMode[0], 3);
}

TEST_F(BattleSeqDisplayOpsTest, HeightStepsCompleteOnlyOnAnExactMatch) {
    // The operands are the target 6 and the step 2. The match is tested before stepping: frame 3
    // reaches 6, and only frame 4 finds it there and moves on.
    script(0x1000, {0xC4, 6, 2, 0x00});
    startSlot(1, 0x1000);
    std::vector<uint32_t> heights;
    for (int f = 0; f < 5; ++f) {
        bseq::runSequenceSlots(b);
        heights.push_back(img.read8(ul::kHeightOffset + 1));
    }
    EXPECT_EQ(heights, (std::vector<uint32_t>{2, 4, 6, 6, 6}));
    EXPECT_FALSE(slotActive(1)) << "completed on the fourth frame and ended at op 0x00";

    // A step of 4 from 0 toward 6 passes it and wraps: 64 frames to 0 again, never 6.
    img.write8(ul::kHeightOffset + 1, 0);
    // runOp is the first frame and the loop adds 199, more than three full rounds of 64. The
    // offset is a multiple of 4 throughout, so it cannot equal 6.
    runOp({0xC4, 6, 4, 0x00}, 1);
    for (int f = 1; f < 200; ++f) bseq::runSequenceSlots(b);
    EXPECT_EQ(slotPc(1), 0x1000u);

    // Slot 4: units before the first at the target step; the op completes there.
    img.write8(ul::kHeightOffset + 4, 3);
    // Step 0xFF is -1. Unit 4 comes first and goes from 3 to 2; unit 6 is already at 0, which
    // completes the op although unit 4 has not arrived.
    img.write8(ul::kHeightOffset + 6, 0);
    runOp({0xC5, 0xFF}, 4);
    EXPECT_EQ(img.read8(ul::kHeightOffset + 4), 2u);
    EXPECT_EQ(img.read8(ul::kHeightOffset + 6), 0u);
    EXPECT_EQ(slotPc(4), 0x1002u);
}

}  // namespace
}  // namespace battletest
