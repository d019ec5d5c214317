// The sequence's animation and unit-state ops: starting animations, the
// play-once and still-frame holds traced frame by frame, the unit
// animation step and the ops that change how a unit is drawn.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleImageAddresses.h"
#include "battle/sequence/BattleSeqActorAddresses.h"
#include "battle/sequence/BattleSequence.h"
#include "battle/sequence/ops/BattleSeqAnimationOps.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "tests/battle/BattleSequenceFixture.h"

namespace battletest {
namespace {

constexpr uint32_t kAnimScript = 0x1000;
constexpr uint32_t kAnimPoseBase = 0x100;      // unit animation lists in the common tables
constexpr uint32_t kAnimDurationBase = 0x200;

// Every unit's table entry points at the same two lists, so one call of animation() serves
// whichever unit a test picks. The lists belong to facing 0, and unfilled bytes are 0, which as a
// duration marks the end of an animation.
class BattleSeqAnimationOpsTest : public SequenceTest {
protected:
    BattleSeqAnimationOpsTest() {
        h.common().slotAddressBytes.assign(0x400, 0);
        h.common().intervalAddressBytes.assign(0x400, 0);
        // Table entries lie 3 bytes apart and only their low 16 bits are written, so neighbouring
        // entries don't overwrite each other.
        for (uint32_t u = 0; u < 11; ++u) {
            img.write16(seqactor::kUnitPoseTableBase + 3 * u, kAnimPoseBase);
            img.write16(seqactor::kUnitDurationTableBase + 3 * u, kAnimDurationBase);
        }
        // 0xFF means no unit, so a slot acts on a unit only where the test puts one in the list.
        for (int32_t& u : w.slotUnits) u = 0xFF;
    }
    // Animation n's durations and poses (facing 0) in the common tables.
    void animation(int n, const std::vector<uint8_t>& durations, const std::vector<uint8_t>& poses) const {
        // Each animation has 4 bytes, so animation 2's durations begin at 0x208. A list of more
        // than four entries would run into the next animation.
        for (size_t k = 0; k < durations.size(); ++k) h.common().intervalAddressBytes[kAnimDurationBase + 4 * n + k] = durations[k];
        for (size_t k = 0; k < poses.size(); ++k) h.common().slotAddressBytes[kAnimPoseBase + 4 * n + k] = poses[k];
    }
    uint32_t pose(int u) const { return img.read8(battleimage::kUnitPose + static_cast<uint32_t>(u)); }
    // One sequence frame: the slots, then the unit animation step.
    void frame() const {
        // The order matters: an animation started by an op shows its first pose in the same frame,
        // but an animation that ends in the step is seen by the waiting op only in the next frame.
        bseq::runSequenceSlots(b);
        bseq::stepSequenceUnitAnimations(b);
    }
};

TEST_F(BattleSeqAnimationOpsTest, LoopOpStartsTheSlotsUnitAndContinues) {
    w.slotUnits[0] = 4;
    // Op 0x30 sets variable 1 to 7 and 0x00 stops the slot there. The variable can only change if
    // op 0x02 lets the script run on within the same call.
    script(kAnimScript, {0x02, 3, 0x30, 1, 7, 0x00});
    startSlot(0, kAnimScript);
    bseq::runSequenceSlots(b);
    // Animation 3 lies 4 * 3 = 12 bytes into each list, so the addresses are 0x10C and 0x20C.
    EXPECT_EQ(w.unitAnimPoses[4], static_cast<int32_t>(kAnimPoseBase + 12));
    EXPECT_EQ(w.unitAnimDurations[4], static_cast<int32_t>(kAnimDurationBase + 12));
    EXPECT_EQ(w.unitAnimMode[4], 2);
    // Only the slots have run, not the animation step, so frame and facing still hold the 255 they
    // get at the start.
    EXPECT_EQ(w.unitAnimFrame[4], 255);
    EXPECT_EQ(w.unitAnimFacing[4], 255);
    EXPECT_EQ(variable(1), 7u) << "op 0x02 continues";

    // A partner place without a unit (255) changes nothing and continues.
    bseq::resetSequenceWork(b);
    script(kAnimScript, {0x02, 3, 0x30, 1, 9, 0x00});
    startSlot(1, kAnimScript);
    bseq::runSequenceSlots(b);
    for (int u = 0; u < 11; ++u) EXPECT_EQ(w.unitAnimMode[u], 0) << u;
    EXPECT_EQ(variable(1), 9u);
}

// The requested animation 50 becomes 51 only when user, kind, action number and base id all fit.
// Each of the last four cases breaks exactly one of these conditions.
TEST_F(BattleSeqAnimationOpsTest, CastAnimationOfTheTwoMonsterKinds) {
    struct Case {
        int user, kind, number, baseId, expectedAnimation;
    };
    const Case cases[] = {
        {4, 2, 49, 2, 51}, {4, 2, 49, 6, 51}, {4, 2, 49, 3, 50}, {1, 2, 49, 2, 50}, {4, 1, 49, 2, 50}, {4, 2, 48, 6, 50},
    };
    for (const Case& c : cases) {
        bseq::resetSequenceWork(b);
        w.slotUnits[0] = 5;
        b.state->at(BattleState::kActionUser) = c.user;
        b.state->at(BattleState::kActionKind) = c.kind;
        b.state->at(BattleState::kActionNumber) = c.number;
        // The base id belongs to unit 5, the unit being animated, while the action's user is 4 or
        // 1. This keeps the two lookups apart.
        b.state->at(BattleState::kUnitBaseIds + 5) = c.baseId;
        script(kAnimScript, {0x02, 50, 0x00});
        startSlot(0, kAnimScript);
        bseq::runSequenceSlots(b);
        EXPECT_EQ(w.unitAnimPoses[5], static_cast<int32_t>(kAnimPoseBase + 4 * c.expectedAnimation)) << c.user << " " << c.baseId;
    }
}

// Drives the step directly, without a script, to pin down the frame in which a pose changes, a
// list wraps or the mode drops to 0.
TEST_F(BattleSeqAnimationOpsTest, UnitStepTracesPosesDurationsAndEnds) {
    // Pose 10 lasts two frames and pose 11 one. The fourth step reads duration 0: play-once stops
    // and keeps pose 11, while a loop shows pose 10 again in that same step.
    animation(1, {2, 1, 0}, {10, 11});
    animation(2, {1, 2, 0}, {20, 255});
    // Wrapping to frame 0 would meet the same 0 again, so a loop has to stop here. Pose 30 is
    // never shown.
    animation(3, {0, 5}, {30});
    struct Case {
        const char* name;
        int n, mode;
        std::vector<uint32_t> poses;  // pose after each frame
        std::vector<int> modes;       // mode after each frame
    };
    const Case cases[] = {
        {"play once", 1, 1, {10, 10, 11, 11}, {1, 1, 1, 0}},
        {"loop wraps", 1, 2, {10, 10, 11, 10, 10}, {2, 2, 2, 2, 2}},
        {"pose 255 restarts at frame 0", 2, 2, {20, 20, 20, 20}, {2, 2, 2, 2}},
        {"looping list that begins with 0 stops", 3, 2, {0}, {0}},
    };
    for (const Case& c : cases) {
        bseq::resetSequenceWork(b);
        img.write8(battleimage::kUnitPose + 2, 0);
        bseq::startUnitAnimation(b, 2, c.n, c.mode);
        for (size_t f = 0; f < c.poses.size(); ++f) {
            bseq::stepSequenceUnitAnimations(b);
            EXPECT_EQ(pose(2), c.poses[f]) << c.name << " frame " << f;
            EXPECT_EQ(w.unitAnimMode[2], c.modes[f]) << c.name << " frame " << f;
        }
    }
}

// A call steps at most one unit, so units that animate together take turns through the shared
// cursor.
TEST_F(BattleSeqAnimationOpsTest, OneUnitStepsAFrameFromTheCursor) {
    animation(1, {4, 0}, {10});
    animation(2, {4, 0}, {20});
    bseq::startUnitAnimation(b, 3, 1, 1);
    bseq::startUnitAnimation(b, 7, 2, 1);
    w.unitAnimCursor = 5;
    bseq::stepSequenceUnitAnimations(b);
    EXPECT_EQ(pose(7), 20u) << "the unit at or after the cursor goes first";
    EXPECT_EQ(pose(3), 0u);
    // The cursor moves to one past the unit just stepped. The next search starts at 8, wraps round
    // and reaches unit 3.
    EXPECT_EQ(w.unitAnimCursor, 8);
    bseq::stepSequenceUnitAnimations(b);
    EXPECT_EQ(pose(3), 10u);

    // A held animation step or a pose lock leaves the pose.
    bseq::resetSequenceWork(b);
    img.write8(battleimage::kUnitPose + 3, 0);
    bseq::startUnitAnimation(b, 3, 1, 1);
    w.animationHold = 2;
    bseq::stepSequenceUnitAnimations(b);
    EXPECT_EQ(pose(3), 0u);
    w.animationHold = 0;
    // Unlike the hold, pose mode 3 blocks only the write of the pose: the delay is still loaded
    // with the first duration, 4.
    img.write8(seqimage::kPoseMode + 3, 3);
    bseq::stepSequenceUnitAnimations(b);
    EXPECT_EQ(pose(3), 0u);
    EXPECT_EQ(w.unitAnimDelay[3], 4) << "the step itself still ran";
}

TEST_F(BattleSeqAnimationOpsTest, PlayOnceHoldsUntilTheAnimationEnds) {
    animation(1, {2, 1, 0}, {10, 11});
    w.slotUnits[0] = 1;
    script(kAnimScript, {0x03, 1, 0x00});
    startSlot(0, kAnimScript);
    // Frames: start; pose 10 held 2 frames, pose 11 one frame, then the end.
    std::vector<uint32_t> pcs;
    // The step of frame 4 reads the closing 0 and stops the animation. The op notices in frame 5
    // and moves on by its length, 2.
    for (int f = 0; f < 6; ++f) {
        frame();
        pcs.push_back(slotPc(0) - kAnimScript);
    }
    EXPECT_EQ(pcs, (std::vector<uint32_t>{0, 0, 0, 0, 2, 2}));
    EXPECT_EQ(img.read8(seqactor::kPlayOnceGate + 1), 0u) << "gate closed again";

    // Slot 4: the first other target's gate stays set, so a second op 0x03
    // goes on at once when no target animates.
    bseq::resetSequenceWork(b);
    // Slot 4 works on the list of targets from entry 4 on, here units 5 and 6, instead of on a
    // single unit.
    w.slotUnits[4] = 5;
    w.slotUnits[5] = 6;
    script(kAnimScript, {0x03, 1, 0x03, 1, 0x00});
    startSlot(4, kAnimScript);
    int frames = 0;
    // The frame limit turns a hold that never ends into a failed check instead of an endless loop.
    while (slotPc(4) == kAnimScript && frames < 20) {
        frame();
        ++frames;
    }
    EXPECT_EQ(slotPc(4), kAnimScript + 2);
    EXPECT_EQ(img.read8(seqactor::kPlayOnceGate + 5), 1u);
    frame();
    EXPECT_EQ(slotPc(4), kAnimScript + 4) << "second op passes at once";
}

TEST_F(BattleSeqAnimationOpsTest, StillFrameOpsShowOneFrameThenGoOn) {
    // Each frame would last 3 steps, yet the ops are done after 2 frames, so it is the still-frame
    // stop that ends them and not the running out of a duration.
    animation(1, {3, 3, 3, 0}, {10, 11, 12});
    struct Case {
        const char* name;
        std::vector<uint8_t> script;
        uint32_t shownPose;
        uint32_t length;
    };
    const Case cases[] = {
        {"0x04 first frame", {0x04, 1, 0x00}, 10, 2},
        {"0x26 frame 3", {0x26, 1, 3, 0x00}, 12, 3},
        {"0x26 frame 0 shows the first", {0x26, 1, 0, 0x00}, 10, 3},
    };
    for (const Case& c : cases) {
        bseq::resetSequenceWork(b);
        w.unitAnimStill[0] = 0;
        img.write8(battleimage::kUnitPose, 0);
        w.slotUnits[0] = 0;
        script(kAnimScript, c.script);
        startSlot(0, kAnimScript);
        int frames = 0;
        while (slotPc(0) == kAnimScript && frames < 10) {
            frame();
            ++frames;
        }
        EXPECT_EQ(pose(0), c.shownPose) << c.name;
        EXPECT_EQ(slotPc(0), kAnimScript + c.length) << c.name;
        EXPECT_EQ(frames, 2) << c.name << ": start and show, then see it stopped";
        EXPECT_EQ(w.unitAnimStill[0], 0) << c.name;
    }
}

TEST_F(BattleSeqAnimationOpsTest, StillFrameOpsInSlotFourShowTheFrameOnEveryTarget) {
    animation(1, {3, 3, 3, 0}, {10, 11, 12});
    struct Case {
        const char* name;
        std::vector<uint8_t> script;
        uint32_t shownPose;
        int32_t stillAfter;  // 0x04-0x06 close the gates, 0x26 leaves them set
    };
    const Case cases[] = {
        {"0x04 first frame", {0x04, 1, 0x00}, 10, 0},
        {"0x26 frame 2", {0x26, 1, 2, 0x00}, 11, 2},
    };
    for (const Case& c : cases) {
        bseq::resetSequenceWork(b);
        for (int u : {5, 6}) {
            // Cleared by hand for each case, so that a still frame left set by an earlier op can't
            // affect the next one.
            w.unitAnimStill[u] = 0;
            img.write8(battleimage::kUnitPose + static_cast<uint32_t>(u), 0);
        }
        w.slotUnits[4] = 5;
        w.slotUnits[5] = 6;
        script(kAnimScript, c.script);
        startSlot(4, kAnimScript);
        int frames = 0;
        while (slotPc(4) == kAnimScript && frames < 20) {
            frame();
            ++frames;
        }
        EXPECT_NE(slotPc(4), kAnimScript) << c.name;
        for (int u : {5, 6}) {
            EXPECT_EQ(pose(u), c.shownPose) << c.name << ": unit " << u << " shows the one frame";
            EXPECT_EQ(w.unitAnimStill[u], c.stillAfter) << c.name << ": unit " << u;
        }
    }
}

// Slots 9 and 10 drive objects 1 and 2, that is, the slot number less 8. Their animation comes
// from the entry tables, not from the unit lists.
TEST_F(BattleSeqAnimationOpsTest, ObjectAnimationsAndTheSixteenEntryIndex) {
    w.animEntryOffset[3] = 0x300;
    w.animEntryLength[3] = 2;
    script(kAnimScript, {0x02, 3, 0x00});
    startSlot(9, kAnimScript);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(w.objAnimOffset[1], 0x300);
    EXPECT_EQ(w.objAnimLength[1], 2);
    EXPECT_EQ(w.objAnimMode[1], 2);

    // Animation numbers from 16 on name no entry: the object stops at once,
    // and a play-once op on it goes on the next frame.
    bseq::resetSequenceWork(b);
    script(kAnimScript, {0x03, 200, 0x00});
    startSlot(10, kAnimScript);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(w.objAnimMode[2], 0);
    EXPECT_EQ(w.objAnimLength[2], 0);
    // The counter marks that the op has already started its animation. The second run finds the
    // object stopped, clears the counter and steps on.
    EXPECT_EQ(w.lateSlotCounters[2], 1);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(slotPc(10), kAnimScript + 2);
    EXPECT_EQ(w.lateSlotCounters[2], 0);
    EXPECT_EQ(img.read8(seqactor::kLatePlayOnceGate + 2), 0u);
}

TEST_F(BattleSeqAnimationOpsTest, UnitStateOps) {
    // Runs op then "set variable 1 to 1": the PC shows whether the op continued.
    auto run = [&](int slot, uint8_t op) {
        bseq::resetSequenceWork(b);
        w.slotUnits[0] = 2;
        w.slotUnits[3] = 4;
        w.slotUnits[4] = 5;
        script(kAnimScript, {op, 0x30, 1, 1, 0x00});
        startSlot(slot, kAnimScript);
        bseq::runSequenceSlots(b);
        EXPECT_EQ(slotPc(slot), kAnimScript + (variable(1) == 1 ? 4u : 1u)) << std::hex << int(op);
    };
    // Bit 7 is set beforehand to show that ops 0x27 and 0x28 change bit 0 alone.
    w.unitSequenceFlag[2] = 0x80;
    run(0, 0x27);
    EXPECT_EQ(w.unitSequenceFlag[2], 0x81);
    run(0, 0x28);
    EXPECT_EQ(w.unitSequenceFlag[2], 0x80);
    run(4, 0x27);
    EXPECT_EQ(w.unitSequenceFlag[4], 1) << "slot 4 also flags the first target";
    EXPECT_EQ(w.unitSequenceFlag[5], 1);

    w.unitState[2] = 0x80;
    w.unitState[5] = 0x80;
    run(0, 0x29);
    EXPECT_EQ(w.unitState[2], 1) << "slots 0-3 clear bit 7";
    run(4, 0x29);
    EXPECT_EQ(w.unitState[5], 0x81) << "slot 4 keeps bit 7";
    run(4, 0x2A);
    EXPECT_EQ(w.unitState[5], 0x80);
    b.play->partyObjects[2] = 0x80;  // unit 2 stands on no field object
    w.unitState[2] = 0x80;
    run(0, 0x29);
    EXPECT_EQ(w.unitState[2], 0x80) << "a unit without a field object is left alone";
    // Gives unit 2 a field object again, so the ops below don't run on a unit without one.
    b.play->partyObjects[2] = 6;

    // Op 0x07 copies both defaults into the unit's working bytes. Different values would reveal a
    // swap of the two.
    img.write8(seqactor::kDefaultInterval + 2, 3);
    img.write8(seqactor::kDefaultStep + 2, 5);
    run(0, 0x07);
    EXPECT_EQ(img.read8(0x282FE + 2), 3u);
    EXPECT_EQ(img.read8(0x28324 + 2), 5u);

    bseq::resetSequenceWork(b);
    w.slotUnits[0] = 2;
    img.write8(seqactor::kUnitOffsetX + 2, 4);
    img.write8(seqactor::kUnitHeight + 2, 9);
    script(kAnimScript, {0x2B, 0x00});
    startSlot(0, kAnimScript);
    bseq::runSequenceSlots(b);
    EXPECT_EQ(img.read8(seqactor::kUnitOffsetX + 2), 0u);
    EXPECT_EQ(img.read8(seqactor::kUnitHeight + 2), 0u);

    // Both fields start opposite to what op 0x2C leaves, so each check proves a write.
    w.unitPresent[2] = 0;
    w.unitHidden[2] = 1;
    run(0, 0x2C);
    EXPECT_EQ(variable(1), 1u) << "op 0x2C continues";
    EXPECT_EQ(w.unitPresent[2], 1);
    EXPECT_EQ(w.unitHidden[2], 0);
}

TEST_F(BattleSeqAnimationOpsTest, DriverStepsTheSequencesUnitAnimations) {
    // A monster attack whose one slot plays animation 1 on the actor, then
    // finishes: the driver's own unit step shows its pose and ends it.
    animation(1, {2, 0}, {33});
    // The script is the last three bytes, from index 10: op 0x03 with animation 1, then 0x01 to
    // finish.
    w.monSeqData = {0, 0, 0, 0, 0x80, 0x00, 0x00, 0x00, 10, 0, 0x03, 1, 0x01};
    gameWork->battleData.monsterTables.attackSequence = {0, 0, 0, 4};
    h.battle->effectTables.monsterAttackEffect.assign(8 * 70, 0);
    h.battle->effectTables.monsterAttackEffect[8 * 69] = 3;
    w.unitNumber = 265;
    request(4, 1, 0, 0x8000);
    // Start and pose 33, two frames on it, the op sees the end, the finish.
    EXPECT_EQ(playSequence(), 5);
    // The pose outlasts the animation, because a play-once end leaves the last pose in place.
    EXPECT_EQ(pose(4), 33u);
}

}  // namespace
}  // namespace battletest
