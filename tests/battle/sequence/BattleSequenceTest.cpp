// The action-sequence driver and scheduler: states 0 to 4, wait bytes,
// continue chains, stalled slots, the finish ops and the results display,
// the PC carry into the bank, paused late slots, malformed scripts and the
// dead pose at the end.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/sequence/BattleSequence.h"
#include "battle/sequence/ops/BattleSeqOpTable.h"
#include "core/map/Work23000.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/state/GameWork.h"
#include "core/state/PlayData.h"
#include "tests/battle/BattleSequenceFixture.h"

namespace battletest {
namespace {

using BattleSequenceTest = SequenceTest;

TEST_F(BattleSequenceTest, WaitByteSkipsThreeFramesAndRunsOnTheFourth) {
    script(0x1000, {0x31, 5, 0x00});  // A = 5, end slot
    startSlot(0, 0x1000);
    img.write8(seqimage::kSlotWait, 3);
    for (int frame = 0; frame < 3; ++frame) {
        bseq::runSequenceSlots(b);
        EXPECT_EQ(registerA(), 0u) << "frame " << frame;
        EXPECT_EQ(slotPc(0), 0x1000u);
    }
    bseq::runSequenceSlots(b);
    EXPECT_EQ(registerA(), 5u);
    EXPECT_FALSE(slotActive(0));  // the chain went on into op 0x00
}

TEST_F(BattleSequenceTest, ContinuingOpsRunInOneFrameAndTheWaitEndsIt) {
    script(0x1000, {0x31, 7, 0x34, 2, 0x35, 0x20, 4, 0x30, 3, 9});
    startSlot(0, 0x1000);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(registerA(), 8u);
    EXPECT_EQ(variable(2), 1u);
    EXPECT_EQ(variable(3), 0u);  // after the wait
    EXPECT_EQ(img.read8(seqimage::kSlotWait), 4u);
    EXPECT_EQ(slotPc(0), 0x1007u);
    EXPECT_EQ(w.currentOp, 0x20);
}

TEST_F(BattleSequenceTest, StalledSlotStaysWhileAnotherSlotFinishes) {
    script(0x1000, {0xE0});
    script(0x1100, {0x20, 2, 0x01});
    startSlot(0, 0x1000);
    startSlot(1, 0x1100);
    for (int frame = 0; frame < 3; ++frame) {
        bseq::runSequenceSlots(b);
        EXPECT_EQ(w.sequenceFinished, 0) << "frame " << frame;
    }
    bseq::runSequenceSlots(b);
    EXPECT_EQ(w.sequenceFinished, 1);
    EXPECT_TRUE(slotActive(0));
    EXPECT_EQ(slotPc(0), 0x1000u);
    EXPECT_EQ(slotPc(1), 0x1102u);  // the finish op keeps its PC
}

TEST_F(BattleSequenceTest, FinishOpsWaitWhileResultsShowAndUnassignedOpsFinishToo) {
    for (int op : {0x01, 0x2F, 0x56, 0xC6}) {
        bseq::resetSequenceWork(b);
        script(0x1000, {static_cast<uint8_t>(op)});
        startSlot(0, 0x1000);
        w.resultsShowing = 1;
        bseq::runSequenceSlots(b);
        EXPECT_EQ(w.sequenceFinished, 0) << std::hex << op;
        w.resultsShowing = 0;
        bseq::runSequenceSlots(b);
        EXPECT_EQ(w.sequenceFinished, 1) << std::hex << op;
        EXPECT_EQ(slotPc(0), 0x1000u);
    }
}

TEST_F(BattleSequenceTest, LateSlotsPauseWhileResultsShowEarlySlotsDoNot) {
    script(0x1000, {0x35, 0x20, 0});  // A + 1, then wait 0 (ends the frame)
    script(0x1100, {0x36, 0x20, 0});  // B + 1
    startSlot(0, 0x1000);
    startSlot(9, 0x1100);
    w.resultsShowing = 2;
    bseq::runSequenceSlots(b);
    EXPECT_EQ(registerA(), 1u);
    EXPECT_EQ(registerB(), 0u);
    w.resultsShowing = 0;
    bseq::runSequenceSlots(b);
    EXPECT_EQ(registerB(), 1u);
    EXPECT_EQ(w.currentLateSlot, 1);
    EXPECT_EQ(w.currentSlot, 9);
}

TEST_F(BattleSequenceTest, PcCarryRunsIntoTheNextBank) {
    h.poke(4, 0xFFFF, {0x35});   // one-byte op at the bank's last byte
    h.poke(5, 0x0000, {0x36, 0x20, 0});
    startSlot(0, 0xFFFF);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(registerA(), 1u);
    EXPECT_EQ(registerB(), 1u);
    EXPECT_EQ(slotBank(0), 5u);
    EXPECT_EQ(slotPc(0), 0x0003u);
}

TEST_F(BattleSequenceTest, ScriptBanksOfTheConsoleMapToTheImageBanks) {
    h.poke(3, 0x2000, {0x31, 0x33, 0x00});
    startSlot(0, 0x2000, 0xCD);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(registerA(), 0x33u);
}

TEST_F(BattleSequenceTest, MonsterSequenceBytesRunInModeOne) {
    w.monSeqData = {0x00, 0x00, 0x32, 0x44, 0x00};
    startSlot(0, 2, 0, kModeMonSeqData);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(registerB(), 0x44u);
    EXPECT_FALSE(slotActive(0));
}

// A script that never ends its frame by itself, and bytes past the image or
// the monster data, still end the slot's frame.
TEST_F(BattleSequenceTest, MalformedScriptsEndTheirFrame) {
    h.poke(4, 0x0000, {0x00, 0x30});     // call table entry 0: 0x3000
    script(0x3000, {0x1E, 0x00});        // call entry 0: itself, for ever
    startSlot(0, 0x3000);
    bseq::runSequenceSlots(b);
    EXPECT_TRUE(slotActive(0));
    EXPECT_EQ(slotPc(0), 0x3000u);
    startSlot(1, 0x8000, 0x40);          // a bank outside the image reads 0
    w.monSeqData = {0x34};               // variable + 1 with its operand past the end
    startSlot(2, 0, 0, kModeMonSeqData);
    startSlot(3, 0, 0, 7);               // no such mode
    bseq::runSequenceSlots(b);
    EXPECT_FALSE(slotActive(1));
    EXPECT_EQ(variable(0), 1u);
    EXPECT_FALSE(slotActive(3));
}

TEST_F(BattleSequenceTest, RandomScriptsAlwaysEndAFrame) {
    std::mt19937 rng(1234);
    for (int round = 0; round < 40; ++round) {
        bseq::resetSequenceWork(b);
        std::vector<uint8_t> bytes(512);
        for (uint8_t& v : bytes) v = static_cast<uint8_t>(rng());
        h.poke(4, 0x0000, bytes);
        w.monSeqData.assign(bytes.begin(), bytes.begin() + 64);
        for (int s : {0, 1, 2, 3, 4, 8, 12, 15}) startSlot(s, rng() % 512, 4, s == 15 ? kModeMonSeqData : kModeImage);
        for (int frame = 0; frame < 20; ++frame) {
            // Each pass over the slots comes back within its frame: no op
            // of a random script waits for the next frame itself.
            const int waited = b.framesWaited;
            bseq::runSequenceSlots(b);
            ASSERT_EQ(b.framesWaited, waited) << "round " << round << " frame " << frame;
        }
    }
}

TEST_F(BattleSequenceTest, OpLengthsFollowTheOperands) {
    struct Case {
        int op;
        int first;
        int length;
    } cases[] = {{0x00, 0, 1}, {0x10, 0, 3}, {0x13, 0, 4}, {0x43, 0, 4}, {0x80, 0x35, 6},
                 {0x80, 0x30, 2}, {0xC0, 0, 5}, {0xD8, 0, 4}, {0xDA, 0, 1}, {0xDB, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(sequenceOpLength(c.op, c.first), c.length) << std::hex << c.op;
}

TEST_F(BattleSequenceTest, OpsOfLaterFamiliesStepOverTheirOperands) {
    script(0x1000, {0x10, 1, 2, 0x60, 5, 0x80, 0x33, 1, 2, 0x01});
    startSlot(0, 0x1000);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(slotPc(0), 0x1003u);
    bseq::runSequenceSlots(b);  // the colour set goes on to the screen-effect block
    EXPECT_EQ(slotPc(0), 0x1009u);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(w.sequenceFinished, 1);
}

// A party tech from bank 4: header with slots 0 and 1; slot 0 sets a
// variable slot 1 waits for, then both end and slot 1 finishes.
class BattleSequenceDriverTest : public SequenceTest {
protected:
    void partyTech() {
        script(0x2000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x21, 0x10, 0x21});  // slots 0, 1
        script(0x2100, {0x20, 2, 0x30, 4, 9, 0x00});
        script(0x2110, {0x22, 4, 9, 0x01});
        gameWork->battleData.playerTables.techSequence = {0, 0x2000};
        h.battle->effectTables.playerTechEffect = {0, 0, 0, 0, 0, 1, 12, 0, 0, 40};
        request(0, 2, 1, 0x1000, 0x0300);
    }
};

TEST_F(BattleSequenceDriverTest, PartyTechRunsFromSetUpToDone) {
    partyTech();
    w.sequenceRunning = 0;
    img.write8(battleimage::kCommandCycle, 0x5A);
    std::vector<std::string> calls;
    b.routineHook = [&calls](const char* name) { calls.emplace_back(name); };
    b.actionSequenceState = 0;
    EXPECT_FALSE(bseq::runActionSequence(b));
    EXPECT_EQ(b.actionSequenceState, 1);
    EXPECT_EQ(w.sequenceRunning, 1);
    EXPECT_EQ(w.actionTechNumber, 1);
    EXPECT_EQ(h.battle->screen.backgroundNumber, 40);
    EXPECT_EQ(h.battle->screen.objectEffectNumber, 12);
    EXPECT_EQ(w.statusVisualSeen[10], 85);
    EXPECT_EQ(w.firstTarget(), 3);
    EXPECT_EQ(w.otherTargets()[0], 6);
    EXPECT_EQ(w.otherTargets()[1], 7);
    EXPECT_EQ(w.otherTargets()[2], 255);
    int total = 1;
    bool done = false;
    while (!done) {
        done = bseq::runActionSequence(b);
        ASSERT_LT(++total, 20);
    }
    EXPECT_EQ(total, 4);  // two frames of waiting, then the variable and the finish
    EXPECT_EQ(b.actionSequenceState, 4);
    EXPECT_EQ(w.sequenceRunning, 0);
    EXPECT_EQ(img.read8(battleimage::kCommandCycle), 0x5Au);
    EXPECT_EQ(w.performers()[0], 255);  // the reset at the end
    EXPECT_TRUE(bseq::runActionSequence(b));  // done stays done
    ASSERT_FALSE(h.battle->portCommands.empty());
    EXPECT_EQ(h.battle->portCommands.back(), (PortCommand{0x18, 0xFF, 0}));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "setBattleEvent"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "parseAnimationIndex"), calls.end());
}

TEST_F(BattleSequenceDriverTest, ClosingWaitsForTheBattleEvent) {
    partyTech();
    int frames = 0;
    b.actionSequenceState = 0;
    bseq::runActionSequence(b);
    img.write8(battleimage::kEventBusyCount, 1);  // a battle event the sequence started runs on
    while (b.actionSequenceState < 2) {
        EXPECT_FALSE(bseq::runActionSequence(b));
        ASSERT_LT(++frames, 20);
    }
    EXPECT_FALSE(bseq::runActionSequence(b));
    EXPECT_FALSE(bseq::runActionSequence(b));
    EXPECT_EQ(b.actionSequenceState, 2);
    img.write8(battleimage::kEventBusyCount, 0);
    EXPECT_TRUE(bseq::runActionSequence(b));
}

TEST_F(BattleSequenceDriverTest, MonsterAttackFromTheMonsterBytes) {
    // Header at offset 4: slot 0 only, script at offset 10.
    w.monSeqData = {0, 0, 0, 0, 0x80, 0x00, 0x00, 0x00, 10, 0, 0x2D, 0x01};
    gameWork->battleData.monsterTables.attackSequence = {0, 0, 0, 4};
    h.battle->effectTables.monsterAttackEffect.assign(8 * 70, 0);
    h.battle->effectTables.monsterAttackEffect[8 * 69] = 3;  // record 69, variant 0: sequence 3
    w.unitNumber = 265;
    request(4, 1, 0, 0x8000);
    EXPECT_EQ(playSequence(), 2);
    EXPECT_EQ(img.read8(seqimage::kEventHold), 1u);  // the script ran
    EXPECT_EQ(w.actionFlag, 0);
    EXPECT_EQ(h.battle->screen.backgroundNumber, 0);
}

TEST_F(BattleSequenceDriverTest, NothingToRunEndsTheSequence) {
    request(0, 0, 0);  // no action kind: no slot starts
    EXPECT_EQ(playSequence(), 1);
    script(0x2000, {0x80, 0, 0, 0, 0x00, 0x21});
    script(0x2100, {0xE5});
    gameWork->battleData.playerTables.itemSequence = {0x2000};
    request(0, 3, 0);
    EXPECT_EQ(playSequence(), 1);  // the only slot stalls for ever
}

TEST_F(BattleSequenceDriverTest, EndKeepsTheMonstersPositionsBehindAMissingPartner) {
    request(5, 0, 0, 0x0800, 0x0040);  // monster actor 5, first target 4, other target 9
    for (int u : {4, 5, 9}) placeUnit(u, 10 * u, 20 * u);
    EXPECT_EQ(playSequence(), 1);
    for (int u : {4, 5, 9}) {
        EXPECT_EQ(img.read8(seqimage::kMonsterStoredX + static_cast<uint32_t>(u)), static_cast<uint32_t>(10 * u)) << u;
        EXPECT_EQ(img.read8(seqimage::kMonsterStoredY + static_cast<uint32_t>(u)), static_cast<uint32_t>(20 * u)) << u;
    }
}

TEST_F(BattleSequenceDriverTest, DeadPoseGoesToTheFirstFelledMember) {
    // Member 1 takes 30 HP damage with 25 HP left; member 2 likewise.
    for (int m : {1, 2}) {
        b.state->at(BattleState::kResultRecords + 4 * m) = 30;
        b.state->at(BattleState::kResultRecords + 4 * m + 2) = 3;
        w.setUnitWord(m, 3, 25);
    }
    w.setUnitWord(0, 3, 10);  // member 0 has no result
    gameWork->playData.partyOrder[1] = 2;
    w.unitFacing[1] = 3;
    h.battle->effectTables.deadSequence.assign(64, 0);
    h.battle->effectTables.deadSequence[4 * 2 + 3] = 0x77;
    request(6, 0, 0, 0x4000);  // first target: member 1
    EXPECT_EQ(playSequence(), 1);
    EXPECT_EQ(w.poseUnit, 1);
    EXPECT_EQ(w.poseValue, 0x77);
    EXPECT_EQ(img.read8(battleimage::kUnitPose + 1), 0x77u);
    EXPECT_EQ(img.read8(seqimage::kDeadPoseMembers + 1), 0u);
    EXPECT_EQ(img.read8(seqimage::kDeadPoseMembers + 2), 1u);  // left for the next sequence end
    EXPECT_EQ(img.read8(seqimage::kDeadPoseMembers), 0u);
}

TEST_F(BattleSequenceDriverTest, NoFelledMemberMarksTheDeadPoseDone) {
    request(6, 0, 0, 0x4000);
    EXPECT_EQ(playSequence(), 1);
    EXPECT_EQ(img.read8(seqimage::kDeadPoseRequest), 2u);
}

}  // namespace
}  // namespace battletest
