// The results op's three phases on the recording menu: prepare, popups up
// (text, green and white numbers, the popup flag, offsets), then the hold
// until the per-frame bounce has ended, with the late slots paused.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "battle/flow/effects/BattleEffectSupport.h"
#include "battle/frame/BattleObjectUpdate.h"
#include "battle/sequence/BattleSequence.h"
#include "core/map/Work23000.h"
#include "tests/battle/BattleSequenceFixture.h"

namespace battletest {
namespace {

class BattleSeqResultsOpTest : public SequenceTest {
protected:
    void result(int row, int u, int32_t value, int32_t kind) const {
        const int at = BattleState::kResultRecords + row * beffect::kResultEntryInts + u * beffect::kResultInts;
        b.state->at(at + beffect::kResultValueInt) = value;
        b.state->at(at + beffect::kResultKindInt) = kind;
    }
    // The bounce tables: steps of 0 for `frames` frames, then the end mark.
    void bounceFrames(int frames) const {
        b.effectTables.damageDisplayHp.assign(static_cast<size_t>(frames), 0);
        b.effectTables.damageDisplayHp.push_back(0x80);
        b.effectTables.damageDisplayMp.assign(static_cast<size_t>(frames) + 1, 0);
    }
};

TEST_F(BattleSeqResultsOpTest, ThreePhasesPutThePopupsUpAndHoldUntilTheBounceEnds) {
    placeUnit(0, 40, 100);
    placeUnit(4, 200, 90);
    placeUnit(5, 150, 60);
    placeUnit(6, 120, 80);
    result(1, 0, 25, 1);   // green
    result(1, 4, 300, 4);  // white, flagged
    result(1, 5, 0, 5);    // the fixed text
    result(1, 6, 7, 3);    // white, not flagged
    result(0, 7, 99, 3);   // another row: not shown
    w.sequenceGates[2] = 1;
    w.resultsImageBytesA[3] = 0x1AB;
    w.resultsImageBytesB[7] = 0x55;
    bounceFrames(3);
    script(0x1000, {0x51, 0x00});
    startSlot(0, 0x1000);
    script(0x2000, {0x31, 9, 0x00});
    startSlot(8, 0x2000);

    bseq::runSequenceSlots(b);  // prepare; the late slot still runs this frame
    EXPECT_EQ(w.resultsShowing, 1);
    EXPECT_EQ(slotPc(0), 0x1000u);
    EXPECT_EQ(img.read8(0x2722D), 0xF0u);
    EXPECT_EQ(img.read8(0x272DC), 0xF0u);
    EXPECT_EQ(img.read8(0x272DD), 0u);
    EXPECT_EQ(w.sequenceGates[2], 0);
    EXPECT_EQ(img.read8(0x20303), 0xABu);
    EXPECT_EQ(img.read8(0x20387), 0x55u);

    img.write8(seqimage::kRegisterA, 0);
    startSlot(8, 0x2000);
    bseq::runSequenceSlots(b);  // popups up; the late slot is paused
    EXPECT_EQ(registerA(), 0u) << "late slots do not run while results show";
    EXPECT_EQ(w.resultsShowing, 2);
    EXPECT_EQ(w.resultsRow, 1);
    EXPECT_EQ(w.popupActive, 1);
    EXPECT_EQ(w.resultsStep, 0);
    const BattleMenu& m = *h.menu;
    EXPECT_EQ(m.popupVisible[0], 1);
    EXPECT_EQ(m.popupTexts[0], "25");
    EXPECT_EQ(m.popupColors[0], cocos2d::Color3B(0, 230, 0));
    EXPECT_EQ(m.popupTexts[4], "300");
    EXPECT_EQ(m.popupColors[4], cocos2d::Color3B::WHITE);
    EXPECT_EQ(m.popupTexts[6], "7");
    EXPECT_EQ(m.popupVisible[5], 1);
    EXPECT_EQ(m.popupVisible[7], 0);
    EXPECT_EQ(m.popupPositions[4].x, 200);
    EXPECT_EQ(m.popupPositions[4].y, 90 - 16);
    const int flagged[] = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
    for (int u = 0; u < 11; ++u) EXPECT_EQ(w.unitPopupFlag[u], flagged[u]) << u;
    EXPECT_EQ(w.unitPopupShown[5], 1);
    EXPECT_EQ(w.unitPopupShown[7], 0);

    // The per-frame update bounces the popups, then ends the display.
    int held = 0;
    while (w.popupActive != 0 && held < 10) {
        bframe::bouncePopups(b);
        bseq::runSequenceSlots(b);
        ++held;
    }
    EXPECT_EQ(held, 4) << "three bounce steps, then the end mark lets the op go on";
    EXPECT_EQ(w.resultsShowing, 0);
    EXPECT_EQ(slotPc(0), 0x1001u);
    for (int u = 0; u < 11; ++u) EXPECT_EQ(m.popupVisible[u], 0) << u;
}

TEST_F(BattleSeqResultsOpTest, AnEmptyRowStillHoldsUntilTheBounceHasRun) {
    bounceFrames(0);
    script(0x1000, {0x55, 0x00});  // row 5: past the four rows of the result area
    startSlot(0, 0x1000);
    bseq::runSequenceSlots(b);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(w.popupActive, 1);
    for (int u = 0; u < 11; ++u) EXPECT_EQ(h.menu->popupVisible[u], 0);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(slotPc(0), 0x1000u) << "held while the popups are active";
    bframe::bouncePopups(b);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(slotPc(0), 0x1001u);
}

TEST_F(BattleSeqResultsOpTest, AFinishInAnotherSlotWaitsForTheResults) {
    bounceFrames(1);
    result(0, 3, 10, 3);
    script(0x1000, {0x50, 0x00});
    startSlot(0, 0x1000);
    script(0x1100, {0x01});
    startSlot(1, 0x1100);
    bseq::runSequenceSlots(b);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(w.sequenceFinished, 0);
    bframe::bouncePopups(b);
    bframe::bouncePopups(b);
    bseq::runSequenceSlots(b);  // the results op completes in slot 0 first
    EXPECT_EQ(w.sequenceFinished, 1);
}

TEST_F(BattleSeqResultsOpTest, TargetOffsetsMoveThePopupWhenSwitchedOn) {
    bounceFrames(1);
    placeUnit(3, 100, 100);
    result(2, 3, 1, 2);
    w.unitTargetOffsetX[3] = 8;
    w.unitTargetOffsetY[3] = -20;
    w.unitTargetOffsetsOn[3] = 1;
    script(0x1000, {0x52});
    startSlot(0, 0x1000);
    bseq::runSequenceSlots(b);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(h.menu->popupPositions[3].x, 108);
    EXPECT_EQ(h.menu->popupPositions[3].y, 100 - 20 - 16);
    EXPECT_EQ(h.menu->popupColors[3], cocos2d::Color3B(0, 230, 0));
    EXPECT_EQ(w.unitPopupFlag[3], 1) << "kind 2 is green and flagged";
}

// Each unit has its own switch: only unit 4's is on, so its popup takes its
// offsets and unit 6, with offsets of its own, stays over its own place.
TEST_F(BattleSeqResultsOpTest, EachUnitsOffsetSwitchMovesOnlyItsOwnPopup) {
    bounceFrames(1);
    placeUnit(4, 50, 100);
    placeUnit(6, 120, 70);
    result(0, 4, 12, 3);
    result(0, 6, 9, 3);
    w.unitTargetOffsetX[4] = 15;
    w.unitTargetOffsetY[4] = -4;
    w.unitTargetOffsetX[6] = 30;
    w.unitTargetOffsetY[6] = 30;
    w.unitTargetOffsetsOn[4] = 1;
    script(0x1000, {0x50});
    startSlot(0, 0x1000);
    bseq::runSequenceSlots(b);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(h.menu->popupPositions[4].x, 65);
    EXPECT_EQ(h.menu->popupPositions[4].y, 80);
    EXPECT_EQ(h.menu->popupPositions[6].x, 120);
    EXPECT_EQ(h.menu->popupPositions[6].y, 70 - 16);
}

}  // namespace
}  // namespace battletest
