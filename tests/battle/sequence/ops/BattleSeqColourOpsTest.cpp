// The colour ops checked on the palette banks: colour sets by their flag
// bits, the palette-cycle start (and event 116's fixed glow), flash and
// restore with the background range, the rotation start and the blink
// over several frames.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleTables.h"
#include "battle/sequence/BattlePaletteCycle.h"
#include "battle/sequence/BattleSequence.h"
#include "battle/sequence/BattleUnitLookAddresses.h"
#include "core/map/Work23000.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2A000.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "tests/battle/BattleSequenceFixture.h"

namespace battletest {
namespace {

using cocos2d::Color4B;

// Indexes into paletteBanks. The tests expect the colour ops to write the work and output banks
// and to leave the source bank alone, which is why a restored colour can be checked against the
// source.
constexpr int kWork = 1;
constexpr int kOutput = 2;
constexpr int kSource = 0;

// Colour j of a set: distinct per table, set and entry.
Color4B colourOf(int table, int set, int j) { return Color4B(static_cast<uint8_t>(table), static_cast<uint8_t>(set), static_cast<uint8_t>(j), 255); }

// Gives every table entry and bank a colour that names its own place, so that a value taken from
// the wrong set, entry or bank shows up in the comparison.
class BattleSeqColourOpsTest : public SequenceTest {
protected:
    BattleSeqColourOpsTest() {
        CommonData& c = h.common();
        // A table is one flat list in which set s starts at s * perSet: colour 2 of set 3 in the
        // three-colour table is entry 3 * 3 + 2 = 11. The clear comes first because the colours
        // are appended.
        auto fill = [&](int table, int sets, int perSet) {
            c.colorTables[table].clear();
            for (int s = 0; s < sets; ++s) {
                for (int j = 0; j < perSet; ++j) c.colorTables[table].push_back(colourOf(table, s, j));
            }
        };
        fill(kBattleColor4Table, 4, 3);
        fill(kBattleColor8Table, 4, 7);
        fill(kBattleChangeColorTable, 3, 12);
        // Red holds the bank number, so red 0 marks a source colour that nothing has overwritten.
        for (int bank = 0; bank < 3; ++bank) {
            for (int i = 0; i < CommonData::kPaletteColors; ++i) {
                c.paletteBanks[bank][i] = Color4B(static_cast<uint8_t>(bank), 1, 1, 255);
            }
        }
        // This offset equals the low 16 bits of 0x32000, where colourRecord writes its records.
        // Change the two together.
        w.colourOffset = 0x2000;
        for (int r = 0; r < 16; ++r) h.game().battleData.paletteRowMap[r] = r;  // rows map to themselves
    }
    // A record of the action's colour table.
    void colourRecord(int r, uint8_t set, uint8_t flags) const {
        // A record is two bytes, the set number and then the flags, so record 4 lies at 0x32008
        // and 0x32009.
        img.write8(0x32000 + 2 * static_cast<uint32_t>(r), set);
        img.write8(0x32001 + 2 * static_cast<uint32_t>(r), flags);
    }
    const Color4B& bank(int b, int index) const { return h.common().paletteBanks[b][index]; }
    // Sprite colour `entry` of OBJ palette p (the row map is the identity).
    static int obj(int p, int entry) { return 256 + 16 * (8 + p) + entry; }
    // Runs one frame of `slot` alone on the bytes.
    void runOp(const std::vector<uint8_t>& bytes, int slot = 0) const {
        // Slots started by an earlier call in the same test would run along with this one, and a
        // leftover wait could hold the slot back. Both arrays are cleared before the slot starts.
        img.fill(seqimage::kSlotActive, 0, seqimage::kSlotCount);
        img.fill(seqimage::kSlotWait, 0, seqimage::kSlotCount);
        script(0x1000, bytes);
        startSlot(slot, 0x1000);
        bseq::runSequenceSlots(b);
    }
};

// Flag 0x80 picks the seven-colour table and 0x04 moves from palette 0 to palette 1. The last
// case, 0x86, sets both and also 0x02, which moves the first entry from 1 to 9.
TEST_F(BattleSeqColourOpsTest, ColourSetsGoWhereTheirFlagsSay) {
    struct Case {
        const char* name;
        uint8_t set, flags;
        int table, count, objPalette, firstEntry;
    };
    const Case cases[] = {
        {"three colours, palette 0, entry 1", 2, 0x00, kBattleColor4Table, 3, 0, 1},
        {"seven colours", 1, 0x80, kBattleColor8Table, 7, 0, 1},
        {"bit 2: palette 1", 3, 0x04, kBattleColor4Table, 3, 1, 1},
        {"q = 2: entry 9", 0, 0x86, kBattleColor8Table, 7, 1, 9},
    };
    for (const Case& c : cases) {
        colourRecord(4, c.set, c.flags);
        // Record 4 is the operand of op 0x60. The wait behind it ends the frame, so a PC of 0x1004
        // proves that both ops ran in one frame.
        runOp({0x60, 4, 0x20, 1});
        for (int j = 0; j < c.count; ++j) {
            // For the last case the first index is obj(1, 9) = 256 + 16 * 9 + 9 = 409.
            const int at = obj(c.objPalette, c.firstEntry + j);
            EXPECT_EQ(bank(kWork, at), colourOf(c.table, c.set, j)) << c.name << " " << j;
            EXPECT_EQ(bank(kOutput, at), colourOf(c.table, c.set, j)) << c.name << " " << j;
            EXPECT_EQ(bank(kSource, at).r, 0) << c.name << ": the source bank keeps its colours";
        }
        EXPECT_EQ(slotPc(0), 0x1004u) << c.name << ": op 0x60 goes on to the wait";
    }
    // A set number past the table changes nothing.
    const Color4B before = bank(kWork, obj(0, 1));
    // The seven-colour table holds 4 * 7 = 28 colours, and set 200 would start at entry 1400. The
    // op has to reject the number before it reads.
    colourRecord(5, 200, 0x80);
    runOp({0x60, 5, 0x20, 1});
    EXPECT_EQ(bank(kWork, obj(0, 1)), before);
}

TEST_F(BattleSeqColourOpsTest, ACycleStartsOnItsFirstRecordInTheNextStep) {
    colourRecord(2, 1, 0x00);
    colourRecord(3, 2, 0x00);
    // The operands are the period, 5, and the records 2 and 3. Op 0x63 only fills in cycle 2; no
    // colour is checked until the cycles are stepped.
    runOp({0x63, 5, 2, 3, 0x20, 1});
    EXPECT_EQ(w.sequenceGates[2], 1);
    EXPECT_EQ(w.paletteCyclePeriod[2], 5);
    // Step 255 stands just before the first record, and the timer of 1 makes the very next call
    // due. Together they make the cycle begin with record 2 and not skip to record 3.
    EXPECT_EQ(w.paletteCycleStep[2], 255);
    EXPECT_EQ(w.paletteCycleTimer[2], 1);
    bseq::stepPaletteCycles(b);
    EXPECT_EQ(bank(kWork, obj(0, 1)), colourOf(kBattleColor4Table, 1, 0));
    // Five calls use up the period of 5, and the fifth one moves on to record 3, whose set is 2.
    for (int f = 0; f < 5; ++f) bseq::stepPaletteCycles(b);
    EXPECT_EQ(bank(kWork, obj(0, 1)), colourOf(kBattleColor4Table, 2, 0)) << "one period later: the next record";
}

TEST_F(BattleSeqColourOpsTest, InEvent116TheCycleOpsSetAFixedGlow) {
    // With this event number the op takes the same operands, but gate 0 stays closed and fixed
    // colours go straight into the banks, so nothing is left for the cycle stepping to do.
    img.write8(battleimage::kBattleEventId, 116);
    runOp({0x61, 5, 2, 3, 0x20, 1});
    EXPECT_EQ(w.sequenceGates[0], 0);
    EXPECT_EQ(bank(kOutput, obj(0, 1)), Color4B(255, 255, 222, 255));
    EXPECT_EQ(bank(kWork, obj(0, 3)), Color4B(98, 131, 189, 255));
    EXPECT_EQ(slotPc(0), 0x1006u);
}

TEST_F(BattleSeqColourOpsTest, FlashAndRestoreAFlaggedMonsterWithTheBackgroundRange) {
    // Slot 3 acts on unit 5. Its shown and saved attributes both start at 6, so the change to 8
    // and the return to 6 can each be seen.
    w.slotUnits[3] = 5;
    img.write8(unitlook::kObjAttribute + 5, 0x06);
    img.write8(unitlook::kSavedObjAttribute + 5, 0x06);
    img.write8(unitlook::kBackgroundFlag + 5, 1);
    img.write8(unitlook::kBackgroundRangeOn, 1);
    img.write8(unitlook::kBackgroundRangeFirst, 0x78);  // row 7, column 8: colour 120
    // Operand 2 is the set in the change-colour table. Its twelve colours fill entries 1 to 12 of
    // palette 4, and entries 13 to 15 turn white. The background range takes colours from the same
    // set, starting again at its colour 0.
    runOp({0x69, 2, 0x20, 1}, 3);
    EXPECT_EQ(img.read8(unitlook::kObjAttribute + 5), 8u);
    for (int j = 0; j < 12; ++j) EXPECT_EQ(bank(kWork, obj(4, 1 + j)), colourOf(kBattleChangeColorTable, 2, j)) << j;
    for (int e = 13; e < 16; ++e) EXPECT_EQ(bank(kOutput, obj(4, e)), Color4B(255, 255, 255, 255)) << e;
    EXPECT_EQ(bank(kWork, 119), Color4B(1, 1, 1, 255)) << "below the range start";
    for (int l = 120; l < 128; ++l) EXPECT_EQ(bank(kWork, l), colourOf(kBattleChangeColorTable, 2, l - 120)) << l;
    EXPECT_EQ(bank(kWork, 128), Color4B(1, 1, 1, 255)) << "colour 128 is past the range";
    EXPECT_EQ(slotPc(3), 0x1004u) << "the flash goes on";

    // The restore takes the attribute from the saved byte and gives the background range the
    // source bank's colours again. The wait behind it is not reached in this frame, hence the PC
    // of 0x1001.
    runOp({0x6A, 0x20, 1}, 3);
    EXPECT_EQ(img.read8(unitlook::kObjAttribute + 5), 6u);
    for (int l = 120; l < 128; ++l) EXPECT_EQ(bank(kWork, l), bank(kSource, l)) << l;
    EXPECT_EQ(slotPc(3), 0x1001u) << "the restore ends the frame";
}

TEST_F(BattleSeqColourOpsTest, SlotFourFlashesEveryOtherTargetUpToTheEnd) {
    // The 0xFF ends the list, so unit 6 behind it must keep attribute 0 although its entry names a
    // valid unit.
    w.otherTargets()[0] = 4;
    w.otherTargets()[1] = 1;
    w.otherTargets()[2] = 0xFF;
    w.otherTargets()[3] = 6;
    runOp({0x69, 0, 0x20, 1}, 4);
    EXPECT_EQ(img.read8(unitlook::kObjAttribute + 4), 8u);
    EXPECT_EQ(img.read8(unitlook::kObjAttribute + 1), 8u);
    EXPECT_EQ(img.read8(unitlook::kObjAttribute + 6), 0u) << "after the end mark";
}

TEST_F(BattleSeqColourOpsTest, RotationStartCountsTheFirstFlaggedFlashedTarget) {
    // Unit 3 comes first but has no background flag. Units 7 and 8 both have the flag and the
    // flash attribute 8, so a count of 2 would mean that the search went on after its first match.
    w.firstTarget() = 3;
    w.otherTargets()[0] = 7;
    w.otherTargets()[1] = 8;
    w.otherTargets()[2] = 0xFF;
    img.write8(unitlook::kBackgroundRangeOn, 1);
    img.write8(unitlook::kBackgroundFlag + 7, 1);
    img.write8(unitlook::kObjAttribute + 7, 8);
    img.write8(unitlook::kBackgroundFlag + 8, 1);
    img.write8(unitlook::kObjAttribute + 8, 8);
    runOp({0x6B, 9, 0x00}, 0);
    EXPECT_EQ(img.read8(unitlook::kRotationPeriod), 9u);
    // A countdown of 1, not 9, is what the op leaves behind; the period is kept separately.
    EXPECT_EQ(img.read8(unitlook::kRotationCountdown), 1u);
    EXPECT_EQ(img.read8(unitlook::kRotationOn), 1u);
    EXPECT_EQ(img.read8(unitlook::kBackgroundRotationCount), 1u) << "only the first match counts";
    EXPECT_EQ(slotPc(0), 0x1002u);
}

TEST_F(BattleSeqColourOpsTest, BlinkAlternatesEveryPeriodAndRestoresWhenVariableZeroClears) {
    w.slotUnits[0] = 1;
    img.write8(unitlook::kSavedObjAttribute + 1, 0x02);
    img.write8(unitlook::kObjAttribute + 1, 0x02);
    // Variable 0 keeps the blink going: while it is not zero the op holds its PC at 0x1000.
    img.write8(seqimage::kVariables, 1);
    script(0x1000, {0x6C, 1, 2, 0x00});
    startSlot(0, 0x1000);
    // Period 2: the flash lets the op run again at once, which already
    // counts down, so the flash shows two frames and the restore three.
    std::vector<uint32_t> attributes;
    // The countdown starts at 0, which is due. Frame 1 flashes, reloads 2 and counts to 1; frame 2
    // counts to 0; frame 3 restores, reloads 2 and ends the frame; frames 4 and 5 count down;
    // frame 6 flashes again.
    for (int f = 0; f < 7; ++f) {
        bseq::runSequenceSlots(b);
        attributes.push_back(img.read8(unitlook::kObjAttribute + 1));
    }
    EXPECT_EQ(attributes, (std::vector<uint32_t>{8, 8, 2, 2, 2, 8, 8}));
    EXPECT_EQ(slotPc(0), 0x1000u);
    // The unit is flashed at this point, so the attribute of 2 comes from the op itself, which
    // restores before it moves on.
    img.write8(seqimage::kVariables, 0);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(img.read8(unitlook::kObjAttribute + 1), 2u);
    EXPECT_EQ(slotPc(0), 0x1003u);
}

// After the flash the op runs again at once, and a countdown reloaded with 0 is due again, so the
// restore follows in the same frame. The restore ends the frame, which keeps this from looping.
TEST_F(BattleSeqColourOpsTest, BlinkWithPeriodZeroFlashesAndRestoresInOneFrame) {
    w.slotUnits[1] = 2;
    img.write8(unitlook::kSavedObjAttribute + 2, 0x04);
    img.write8(seqimage::kVariables, 1);
    script(0x1000, {0x6C, 0, 0, 0x00});
    startSlot(1, 0x1000);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(img.read8(unitlook::kObjAttribute + 2), 4u) << "restored again in the same frame";
    // The attribute no longer shows that a flash took place, so the palette it left behind is the
    // evidence.
    EXPECT_EQ(bank(kWork, obj(4, 1)), colourOf(kBattleChangeColorTable, 0, 0)) << "the flash palette was written";
    EXPECT_EQ(img.read8(unitlook::kBlinkPhase + 2), 0u);
    EXPECT_EQ(slotPc(1), 0x1000u);
}

TEST_F(BattleSeqColourOpsTest, SlotFourBlinksTheListOnTheFirstDueCountdown) {
    w.otherTargets()[0] = 5;
    w.otherTargets()[1] = 6;
    w.otherTargets()[2] = 0xFF;
    // Unit 5 gets a countdown of 2 and unit 6 keeps 0, so only unit 6 is due. Unit 5 goes 2, 1, 0
    // over the two passes, while unit 6 reloads 3 and goes to 2.
    img.write8(unitlook::kBlinkCountdown + 5, 2);
    img.write8(seqimage::kVariables, 1);
    script(0x1000, {0x6C, 0, 3, 0x00});
    startSlot(4, 0x1000);
    bseq::runSequenceSlots(b);
    // Unit 5 is counted down on the way to the due unit 6, which restarts at
    // the period; the flash lets the op run again at once, which counts
    // both down once more and waits.
    EXPECT_EQ(img.read8(unitlook::kBlinkCountdown + 5), 0u);
    EXPECT_EQ(img.read8(unitlook::kBlinkCountdown + 6), 2u);
    EXPECT_EQ(img.read8(unitlook::kBlinkPhase + 6), 1u);
    EXPECT_EQ(img.read8(unitlook::kBlinkPhase + 5), 0u) << "only the due unit's phase turns";
    EXPECT_EQ(img.read8(unitlook::kObjAttribute + 5), 8u) << "the flash covers the whole list";
    EXPECT_EQ(img.read8(unitlook::kObjAttribute + 6), 8u);
}

}  // namespace
}  // namespace battletest
