// The race's logic: the result tally, finish grading, the rival's finish and
// both finishing at once, the physics limits and boost latch, collisions,
// lane clamps, the after-finish drift, and a whole race run through the
// driver with an injected pad until it reports its result.
#include <gtest/gtest.h>

#include <vector>

#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventRaceRoutines.h"
#include "event/engine/SpecialEventRaceState.h"
#include "shell/DesignResolution.h"
#include "tests/event/EventTestWork.h"
#include "tests/event/RaceEventFixture.h"

namespace {

using namespace specialevent;

// Racer words used here (player / rival).
constexpr uint32_t kSpeed[2] = {0x2E04A, 0x2E06F};
// The words of a pair lie 0x25 bytes apart, so a rival word is the player's address plus 0x25
// (0x2E04C and 0x2E071 here). Index 0 is the player and index 1 the rival throughout.
constexpr uint32_t kAccel[2] = {0x2E04C, 0x2E071};
constexpr uint32_t kLane[2] = {0x2E04E, 0x2E073};
// A distance is 32 bits wide and takes two words, the low one at this address and the high one 2
// bytes on. Go through distance() and setDistance() rather than touching one half alone.
constexpr uint32_t kDistance[2] = {0x2E051, 0x2E076};
constexpr uint32_t kLimitNormal[2] = {0x2E055, 0x2E07A};
constexpr uint32_t kLimitOther[2] = {0x2E059, 0x2E07E};
constexpr uint32_t kRateUp[2] = {0x2E065, 0x2E08A};
constexpr uint32_t kRateDown[2] = {0x2E067, 0x2E08C};
constexpr uint32_t kLeadScore = 0x2E069;
constexpr uint32_t kBoosts = 0x2E09A;
constexpr uint32_t kBoostTimer = 0x2E0BA;
constexpr uint32_t kRaceOver = 0x2E0B0;
constexpr uint32_t kLastFree = 0x2E0A8;
constexpr uint32_t kPad = 0x2E006;
constexpr uint32_t kMaskLeft = 0x2E0B8;
constexpr uint32_t kMaskRight = 0x2E0B6;

// Each test seeds words in the shared work image, calls one routine or physics step on the event,
// and reads the outcome back from the same image. The image is the main channel between test and
// event, so an address that is wrong here makes a test check an unrelated word.
class SpecialEventRaceLogicTest : public ::testing::Test {
protected:
    uint32_t distance(int r) const {
        return state.image->read16(kDistance[r]) | (state.image->read16(kDistance[r] + 2) << 16);
    }
    // Splits the value the way distance() joins it: 0x80010 is stored as 0x0010 followed by
    // 0x0008.
    void setDistance(int r, uint32_t v) {
        state.image->write16(kDistance[r], v & 0xFFFF);
        state.image->write16(kDistance[r] + 2, v >> 16);
    }
    // Looks through all 16 word slots, so it finds a routine wherever it was placed. An id of 0
    // would match a zeroed slot, so ask only for real routine ids.
    bool objectListHas(uint32_t id) const {
        for (uint32_t i = 0; i < 16; ++i) {
            if (state.image->read16(kObjectRoutineList + 2 * i) == id) return true;
        }
        return false;
    }
    bool frameListHas(uint32_t id) const {
        for (uint32_t i = 0; i < 8; ++i) {
            if (state.image->read16(kFrameRoutineList + 2 * i) == id) return true;
        }
        return false;
    }
    // Racers far apart across the course: no contact.
    void apart() {
        state.image->write16(kLane[0], 0);
        state.image->write16(kLane[1], 0x6000);
    }
    // Declared before the event, so it is constructed first and destroyed last.
    eventtest::EventTestWork state;
    SpecialEventImpl event;
};

// The steps are 2000, 200, 20 and 2. From 2345 one step of 2000 leaves 345, one of 200 leaves 145,
// seven of 20 leave 5 and two of 2 leave 1, which no step fits into any more.
TEST_F(SpecialEventRaceLogicTest, TallyTakesTheLargestStepItStillHolds) {
    state.image->write16(kLeadScore, 2345);
    std::vector<uint32_t> seen;
    // The eleven steps fall on frames 0 to 40, so 64 frames are enough and the bound only stops a
    // tally that would never remove itself.
    for (int frame = 0; frame < 64 && event.objectRoutineResult == kRoutineKeep; ++frame) {
        state.image->write16(kFrameCounterWord, static_cast<uint32_t>(frame));
        event.objectRoutine(0x44CE);
        // The score is sampled on every fourth frame, the pace the tally counts at. Checking the
        // result again keeps the removing call from adding a last value to the list.
        if ((frame & 3) == 0 && event.objectRoutineResult == kRoutineKeep) seen.push_back(state.image->read16(kLeadScore));
    }
    EXPECT_EQ(seen, (std::vector<uint32_t>{345, 145, 125, 105, 85, 65, 45, 25, 5, 3, 1}));
    EXPECT_EQ(event.objectRoutineResult, kRoutineRemove) << "below 2 the tally removes itself";
}

TEST_F(SpecialEventRaceLogicTest, FinishGradesTheScoreWithCodesAndBands) {
    // 555 and 1500 stand at different places in the table yet both expect 1 in the low bits, so
    // that code does not tell the position. 777 is in the table too but expects its own code, 2.
    const uint32_t table[11] = {555, 777, 1500, 9, 9, 9, 9, 9, 9, 9, 9};
    for (uint32_t k = 0; k < 11; ++k) state.image->write16(0x22772 + 2 * k, table[k]);
    struct Case {
        uint32_t score;
        uint32_t code;
    };
    // The upper bits grow with the score: none at 1234, 0x20 from 1300 to 1499, 0x60 at 1500 and
    // 0xE0 at 2000 and 3000. They combine with the low code, so 1500 gives 1 | 0x60.
    for (const Case c : {Case{777, 2}, Case{555, 1}, Case{123, 3}, Case{1234, 3}, Case{1000, 4},
                         Case{2000, 4 | 0xE0}, Case{3000, 4 | 0xE0}, Case{1300, 0x20}, Case{1499, 0x20},
                         Case{1500, 1 | 0x60}, Case{0, 0}}) {
        // Wipes the race words of the previous case, so that each expectation below is met by this
        // call alone. The table at 0x22772 lies outside the cleared range and stays.
        state.image->fill(0x2E000, 0, 0x1000);
        event.eventType = 0;
        state.image->write16(kObjectRoutineList, 0x485D);
        state.image->write16(kObjectRoutineList + 2, 0x4339);
        // The finish halves the lead score: a word of 1554 is reported as 777, which is why twice
        // the wanted score is stored.
        state.image->write16(kLeadScore, 2 * c.score);
        setDistance(0, 0x80000);
        event.objectRoutine(0x485D);
        EXPECT_EQ(state.image->read8(0x2E381), c.code) << c.score;
        EXPECT_EQ(state.image->read16(0x2E382), c.score);
        EXPECT_EQ(state.image->read8(0x2E380), 1u);
        EXPECT_EQ(state.image->read8(0x2E38A), 27u);
        EXPECT_EQ(state.image->read16(kRaceOver), 1u);
        EXPECT_EQ(event.objectRoutineResult, kRoutineReplace);
        EXPECT_EQ(event.wordSlot(), 0x4677) << "the step after the finish takes over";
        EXPECT_FALSE(objectListHas(0x4339)) << "the player's control goes";
        EXPECT_TRUE(objectListHas(0x4755)) << "the end wait comes";
        // The result lives in the event, not in the image, so the wipe does not reset it. Left
        // alone, the replace of this case would satisfy the check of the next one.
        event.objectRoutineResult = kRoutineKeep;
    }
    // The wipe had set this word to 0, so 0x7000 can only come from the last finish call.
    EXPECT_EQ(state.image->read16(kLimitNormal[0]), 0x7000u) << "type 0 lets the player run on";
}

TEST_F(SpecialEventRaceLogicTest, PlayerFinishComesFirstWhenBothFinishTogether) {
    // The rival is even 0x10 further past the line at 0x80000, yet the player's finish is the one
    // recorded: who is ahead does not matter when both have crossed by the same call.
    setDistance(0, 0x80010);
    setDistance(1, 0x80020);
    event.objectRoutine(0x485D);
    EXPECT_EQ(state.image->read8(0x2E380), 1u);
    EXPECT_EQ(event.raceState().rivalFinished, 0);
}

TEST_F(SpecialEventRaceLogicTest, RivalFinishHandsOverToTheTally) {
    state.image->write16(kObjectRoutineList, 0x485D);
    state.image->write16(kObjectRoutineList + 2, 0x4339);
    // The player is 0x1000 short of the line, while the rival stands exactly on it, which already
    // counts as finished.
    setDistance(0, 0x7F000);
    setDistance(1, 0x80000);
    state.image->write16(kSpeed[0], 0x3000);
    state.image->write16(kSpeed[1], 0x5000);
    event.objectRoutine(0x485D);
    EXPECT_EQ(state.image->read8(0x2E380), 2u);
    EXPECT_EQ(event.raceState().rivalFinished, 1);
    // The finish check removes itself here, whereas a player's finish replaces it with the next
    // step. The follow-up comes from the newly listed routines, among them the tally 0x44CE.
    EXPECT_EQ(event.objectRoutineResult, kRoutineRemove);
    EXPECT_FALSE(objectListHas(0x4339));
    EXPECT_TRUE(objectListHas(0x44CE));
    EXPECT_TRUE(frameListHas(0x449C));
    // Both speeds are summed before the shift: 0x8000 >> 11 is 16.
    EXPECT_EQ(state.image->read16(0x2EA12), (0x3000u + 0x5000u) >> 11);
}

TEST_F(SpecialEventRaceLogicTest, SpeedDecaysAcceleratesAndStopsAtItsLimit) {
    apart();
    state.image->write16(kSpeed[0], 0x1000);
    state.image->write16(kAccel[0], 0x100);
    state.image->write16(0x2E057, 0x0F00);  // the player's limit of this step
    state.image->write16(kSpeed[1], 0x40);
    state.image->write16(kAccel[1], 0x100);
    racerPhysicsStep(event);
    // The decay of 0x80 comes off and the acceleration goes on: 0x1000 - 0x80 + 0x100 = 0x1080.
    // That is above the limit of 0x0F00, so the acceleration is cleared, but the speed itself is
    // not pulled back.
    EXPECT_EQ(state.image->read16(kSpeed[0]), 0x1080u);
    EXPECT_EQ(state.image->read16(kAccel[0]), 0u) << "above its limit the racer stops accelerating";
    EXPECT_EQ(state.image->read16(kSpeed[1]), 0u) << "decay floors at 0; the rival accelerates only on its flag";
    // The unused acceleration still wears off, by 8 in this step.
    EXPECT_EQ(state.image->read16(kAccel[1]), 0xF8u);
}

TEST_F(SpecialEventRaceLogicTest, BoostKeySpendsOneBoostUntilReleasedAndCapsTheSpeed) {
    apart();
    state.image->write16(kBoosts, 3);
    state.image->write16(kSpeed[0], 0x7000);
    // The limit is below the speed on purpose: a boost may carry the racer past it, up to 0x7FFF.
    state.image->write16(kLimitNormal[0], 0x6000);
    event.inputWord = 0x08;
    racerPhysicsStep(event);
    EXPECT_EQ(state.image->read16(kSpeed[0]), 0x7FFFu) << "0x7000 - 128 + 0x1700 stops at 0x7FFF";
    for (int i = 0; i < 4; ++i) racerPhysicsStep(event);
    EXPECT_EQ(state.image->read16(kBoosts), 2u) << "held for five steps: one boost";
    EXPECT_EQ(state.image->read16(kBoostTimer), 124u);
    // These 130 steps outnumber the 124 left on the timer, so it is the held key, not a running
    // boost, that keeps the count at 2.
    for (int i = 0; i < 130; ++i) racerPhysicsStep(event);
    EXPECT_EQ(state.image->read16(kBoosts), 2u) << "still held: the latch blocks the next";
    event.inputWord = 0;
    // One step has to see the key released, otherwise the latch stays set and the next press
    // spends nothing.
    racerPhysicsStep(event);
    event.inputWord = 0x08;
    // Speed and acceleration are put back, so the second boost meets the same sum as the first and
    // has to stop at the cap again.
    state.image->write16(kSpeed[0], 0x7000);
    state.image->write16(kAccel[0], 0);
    racerPhysicsStep(event);
    EXPECT_EQ(state.image->read16(kBoosts), 1u);
    EXPECT_EQ(state.image->read16(kSpeed[0]), 0x7FFFu);
}

// The responses follow their steps: each racer moves by the overlap d, so
// they end 448 + d (or 0x1000 + d across) apart, not at the contact length.
TEST_F(SpecialEventRaceLogicTest, CollisionResponsesMoveEachRacerByTheOverlap) {
    struct Case {
        void (*push)(SpecialEventImpl&);
        uint32_t playerBefore, rivalBefore, playerAfter, rivalAfter;
        bool lanes;
    };
    // In the first row the racers are 0x100 apart, 0xC0 short of the contact length 0x1C0, so the
    // player gains 0xC0 and the rival loses 0xC0. Across, a gap of 0x800 is 0x800 short of 0x1000,
    // and each lane moves by 0x800.
    const Case cases[] = {
        {&pushRacersAlong, 0x20100, 0x20000, 0x201C0, 0x1FF40, false},
        {&pushRacersBack, 0x20000, 0x20100, 0x1FF40, 0x201C0, false},
        {&pushRacerLeft, 0x3000, 0x3800, 0x2800, 0x4000, true},
        {&pushRacerRight, 0x3800, 0x3000, 0x4000, 0x2800, true},
    };
    for (const Case& c : cases) {
        if (c.lanes) {
            state.image->write16(kLane[0], c.playerBefore);
            state.image->write16(kLane[1], c.rivalBefore);
        } else {
            setDistance(0, c.playerBefore);
            setDistance(1, c.rivalBefore);
        }
        state.image->write16(kSpeed[0], 0x3000);
        state.image->write16(kSpeed[1], 0x2000);
        // Four different values, so a swap can be told from a copy and an up rate from a down
        // rate.
        state.image->write16(kRateUp[0], 11);
        state.image->write16(kRateUp[1], 22);
        state.image->write16(kRateDown[0], 33);
        state.image->write16(kRateDown[1], 44);
        c.push(event);
        if (c.lanes) {
            EXPECT_EQ(state.image->read16(kLane[0]), c.playerAfter);
            EXPECT_EQ(state.image->read16(kLane[1]), c.rivalAfter);
            EXPECT_EQ(state.image->read16(kRateUp[0]), 22u) << "lane rates change hands";
            EXPECT_EQ(state.image->read16(kRateDown[1]), 33u);
        } else {
            EXPECT_EQ(distance(0), c.playerAfter);
            EXPECT_EQ(distance(1), c.rivalAfter);
            EXPECT_EQ(state.image->read16(kSpeed[0]), 0x2000u) << "speeds change hands";
        }
    }
}

TEST_F(SpecialEventRaceLogicTest, ContactAfterLeadingPushesAlongAndScores) {
    // The lead is 100 of the 448 needed, an overlap of 348, and 0x20064 + 348 is 0x201C0. Both
    // lanes are left equal, so the racers do meet.
    setDistance(0, 0x20064);
    setDistance(1, 0x20000);
    state.image->write16(kLastFree, 1);
    state.image->write16(kLeadScore, 100);
    racerPhysicsStep(event);
    EXPECT_EQ(distance(0), 0x201C0u) << "placed the contact length past the rival";
    // The step costs one point and the push earns 20, which makes 119.
    EXPECT_EQ(state.image->read16(kLeadScore), 100u - 1 + 20);
    EXPECT_EQ(state.image->read16(0x2E0A4), 0u) << "the contact code";
}

TEST_F(SpecialEventRaceLogicTest, LaneRatesAndLanesStayInTheirRanges) {
    // The masks say which pad bit steers which way, so the pad words below must match them.
    state.image->write16(kMaskLeft, 0x0200);
    state.image->write16(kMaskRight, 0x0100);
    setDistance(1, 0x48000);  // far along: no contact
    // The order matters: the first pass ends at lane 0x7000, so the second has to cross the whole
    // range to reach 0. The other way round, the 0x0100 pass could end at 0 without having moved.
    for (const uint32_t pad : {0x0200u, 0x0100u}) {
        state.image->write16(kPad, pad);
        for (int i = 0; i < 300; ++i) {
            racerPhysicsStep(event);
            ASSERT_LE(state.image->read16(kRateUp[0]), 528u);
            ASSERT_LE(state.image->read16(kRateDown[0]), 528u);
            ASSERT_LE(state.image->read16(kLane[0]), 0x7000u);
        }
        EXPECT_EQ(state.image->read16(kLane[0]), pad == 0x0200u ? 0x7000u : 0u);
        EXPECT_EQ(state.image->read16(0x2E0AE), pad == 0x0200u ? 1u : 2u) << "the lean";
    }
}

TEST_F(SpecialEventRaceLogicTest, RivalLaneRatesDecayEveryStepWithoutAPush) {
    // The player leads, far across: no contact side, so neither of the
    // rival's rates is pushed; both still lose 17 a step, down to 0.
    apart();
    setDistance(0, 0x40000);
    setDistance(1, 0x10000);
    state.image->write16(0x2E08E, 0x100);  // the gap of the step before: the player leads
    state.image->write16(kRateUp[1], 100);
    state.image->write16(kRateDown[1], 20);
    racerPhysicsStep(event);
    // With both push bits clear, the drops below are decay alone: 100 to 83 to 66, and 20 to 3 and
    // then to 0 instead of wrapping below zero.
    EXPECT_EQ(state.image->read16(0x2E098) & 0x0300, 0u) << "no push";
    EXPECT_EQ(state.image->read16(kRateUp[1]), 83u);
    EXPECT_EQ(state.image->read16(kRateDown[1]), 3u);
    racerPhysicsStep(event);
    EXPECT_EQ(state.image->read16(kRateUp[1]), 66u);
    EXPECT_EQ(state.image->read16(kRateDown[1]), 0u);
}

TEST_F(SpecialEventRaceLogicTest, AfterTheFinishThePlayerDriftsToTheMiddleAndTheRivalGoes) {
    event.eventType = 0;
    state.image->write16(kRaceOver, 1);
    state.image->write16(kLane[0], 0x3F00);
    // This count of 2 and the lane's distance of two 0x80 steps from 0x4000 run out together, so
    // the race state stays 1 after the first call and turns 2 on the second.
    state.image->write16(0x2E0B2, 2);
    setDistance(0, 0x83000);
    setDistance(1, 0x81000);
    raceAfterFinishStep(event, event.raceState());
    EXPECT_EQ(state.image->read16(kLane[0]), 0x3F80u);
    EXPECT_EQ(state.image->read16(kRaceOver), 1u);
    raceAfterFinishStep(event, event.raceState());
    EXPECT_EQ(state.image->read16(kLane[0]), 0x4000u);
    EXPECT_EQ(state.image->read16(kRaceOver), 2u) << "gap counted down, rival hidden, lane in the middle";
    EXPECT_EQ(state.image->read16(0x2F444), 1u);
}

// A race through the driver: the lists start the race routines, the player
// boosts and steers by the pad, and the event ends through the end wait's
// list once the player is past the line.
TEST_F(SpecialEventRaceLogicTest, RaceRunsToItsResultWithAnInjectedPad) {
    using namespace eventtest;
    writeSineTable(state.image);
    for (uint32_t k = 0; k < 16; k += 2) {
        state.image->write16(0x22319 + k, 0x0100);
        state.image->write16(0x22329 + k, 0x0200);
    }
    // The stored offsets count from 0x2E000: the player gets limits of 0x5000 and 0x5800 against
    // 0x3000 for the rival, whose lane is set to 0x6000. That difference in limits is what lets
    // the test expect a player's win.
    writeCommandList(state.image, 0x1F14,
                     joined({storeWord(0x055, 0x5000), storeWord(0x059, 0x5800), storeWord(0x07A, 0x3000),
                             storeWord(0x07E, 0x3000), storeWord(0x073, 0x6000), addObjectRoutine(0x3749),
                             addObjectRoutine(0x485D), addObjectRoutine(0x4339), addObjectRoutine(0x42BD),
                             addObjectRoutine(0x4D0D), addObjectRoutine(0x4F54)}));
    writeCommandList(state.image, 0x200A, {});
    writeCommandList(state.image, 0x21A6, storeWord(0x000, 1));  // the end wait's list ends the event
    state.setEventType(0);
    bool ended = false;
    int steps = 0;
    for (; steps < 5000 && !ended; ++steps) {
        // Keys are down for steps 0 to 2 of every 200, and the long release between lets the latch
        // go, so each tap can spend a boost. Steering covers steps 50 to 99 and 150 to 199, so the
        // two inputs never coincide.
        event.inputWord = (steps % 200) < 3 ? 0x08 : 0;      // a boost tap now and then
        if ((steps / 50) % 2 == 1) event.inputWord |= 0x0200;  // steer in bursts
        ended = event.runEvent();
    }
    ASSERT_TRUE(ended) << "the race ends";
    EXPECT_EQ(state.results, std::vector<int>{0}) << "back to the field";
    EXPECT_EQ(state.image->read8(0x2E380), 1u) << "the faster player wins";
    EXPECT_EQ(state.image->read16(kBoosts), 0u) << "all three boosts spent";
    // Both 1 and 2 are accepted, since the drift after the finish may already have moved the state
    // on.
    EXPECT_GE(state.image->read16(kRaceOver), 1u);
    EXPECT_EQ(state.image->read8(0x2E38A), 27u);
    // Holds only if the top bit is clear, so the reported score is at most 0x7FFF.
    EXPECT_EQ(state.image->read16(0x2E382), state.image->read16(0x2E382) & 0x7FFF);
}

}  // namespace
