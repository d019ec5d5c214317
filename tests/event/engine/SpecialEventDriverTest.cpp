// The special-event driver and the engine frame: stage counting per event
// type, the end of an event (on the set-up step too) and its result, the
// keep-sound bit, the routine lists with their snapshot, the fades and
// colour cycle, and the engine's arithmetic.
#include <gtest/gtest.h>

#include <vector>

#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "event/engine/SpecialEventEndingState.h"
#include "event/engine/SpecialEventImpl.h"
#include "sound/game/SoundPort.h"
#include "tests/event/EventTestWork.h"

namespace {

using namespace specialevent;

// GoogleTest builds a new fixture for each test, so image contents, results and event fields do
// not carry over between tests; loops inside one test have to reset what they reuse.
class SpecialEventDriverTest : public ::testing::Test {
protected:
    // Puts `bytes` into bank 2 at bank address `at`.
    void bankTwo(uint32_t at, std::vector<uint8_t> bytes) {
        state.image->writeBytes(0x20000 + at, bytes.data(), bytes.size());
    }
    // Declared before the event so that it is built first and destroyed last: an event object
    // clears bytes of the image when it goes, so the image must outlive it.
    eventtest::EventTestWork state;
    SpecialEventImpl event;
};

// A stage begins on the frame after its threshold for types 10 and 11: 90 frames are still stage 0
// and 91 are stage 1. Types 5 and 0 fit one stage per 256 frames, so 255 gives 0, 256 gives 1 and
// 2560 gives 10. Type 10 stays at stage 10 however long it runs, as the 90000 case shows.
TEST_F(SpecialEventDriverTest, StagesFollowTheTypesThresholds) {
    struct Case {
        int type;
        int frames;
        int stage;
    };
    for (const Case c : {Case{10, 90, 0}, Case{10, 91, 1}, Case{10, 14730, 9}, Case{10, 14731, 10},
                         Case{10, 90000, 10}, Case{14, 6741, 4}, Case{11, 210, 0}, Case{11, 211, 1}, Case{5, 255, 0},
                         Case{5, 256, 1}, Case{0, 2560, 10}}) {
        event.eventType = c.type;
        EXPECT_EQ(event.stageForFrame(c.frames), c.stage) << c.type << " at " << c.frames;
    }
}

// The very first call must already report frame 6741 instead of 1, which is the frame count that
// the threshold test above maps to stage 4 for type 14.
TEST_F(SpecialEventDriverTest, SecondTimeMachineStartsLateInItsPiece) {
    state.setEventType(14);
    EXPECT_FALSE(event.runEvent());
    EXPECT_EQ(event.frameCount, 6741);
    EXPECT_EQ(event.stage, 4);
    EXPECT_EQ(event.endingState().sceneMode, 10);
    EXPECT_EQ(state.image->read16(objectAddress(kFirstListObject, kObjectPosition)) != 0, true);
}

// The bad ending's set-up (its routine 48) starts a list that finishes at once.
class FinishingBadEnd : public SpecialEventImpl {
public:
    // Stands in for the event's own set-up: it points the first list object at bank address
    // 0x3000, where the test has put a list, and queues 0x3749, the routine that runs this
    // object's list. The append takes its id from the word slot, so the slot has to be filled
    // first.
    int eventRoutine(int number, int argument) override {
        if (number == 48) {
            wr16(objectAddress(kFirstListObject, kObjectPosition), 0x3000);
            wordSlot() = 0x3749;
            appendToWordList1();
        }
        return argument;
    }
};

TEST_F(SpecialEventDriverTest, ADoneWordSetDuringSetUpEndsThatStep) {
    // The finish command, which the list runs again on every turn, and a
    // store of the done byte that the list makes once before it waits.
    const std::vector<uint8_t> lists[] = {{0xAF}, {0xA1, 0x00, 0x00, 0x01, 0xAC, 0xA5, 0x0F}};
    for (const std::vector<uint8_t>& list : lists) {
        // Clearing comes before the list is written, as it would wipe bank 2 as well.
        state.image->clear();
        state.results.clear();
        state.setEventType(8);
        // Non-zero beforehand, so that an event which cleared the flag without restoring it would
        // fail the last check.
        state.work->commonData.palAnimaTablesLoaded = 1;
        bankTwo(0x3000, list);
        FinishingBadEnd badEnd;
        ASSERT_TRUE(badEnd.runEvent()) << list.size();
        EXPECT_EQ(state.results, std::vector<int>{1}) << "the bad ending goes to the title";
        EXPECT_EQ(badEnd.stage, 0) << "one stage computation";
        EXPECT_EQ(badEnd.frameCount, 1);
        EXPECT_EQ(badEnd.phase, 0);
        EXPECT_EQ(state.image->read8(0x0100), 0x80u) << "the screen is blanked";
        EXPECT_EQ(state.work->commonData.palAnimaTablesLoaded, 1) << "the palette flag comes back";
    }
}

TEST_F(SpecialEventDriverTest, FullClearLeavesTheFixedColourBlack) {
    // The fill makes each expected zero a result of the reset, and it runs past 0x0133 so that a
    // clear that is too long shows up.
    for (uint32_t at = 0x0100; at < 0x0140; ++at) state.image->write8(at, 0x55);
    event.layerOffsets[1][1] = 9;
    event.resetDisplayRegisters();
    EXPECT_EQ(state.image->read8(0x0100), 0x80u) << "forced blank";
    EXPECT_EQ(state.image->read8(0x0132), 0xE0u) << "black, all three colour planes";
    for (uint32_t at : {0x0125u, 0x012Cu, 0x0131u, 0x0133u}) EXPECT_EQ(state.image->read8(at), 0u) << std::hex << at;
    EXPECT_EQ(state.image->read8(0x0134), 0x55u) << "the mirrors end at 0x0133";
    EXPECT_EQ(event.layerOffsets[1][1], 0);
}

// The second party member matters for type 10: member 0 reports 3 and member 2 reports 2. The
// results are emptied per case because the whole vector is compared, which also catches a second
// report.
TEST_F(SpecialEventDriverTest, ResultsOfTheEndings) {
    struct Case {
        int type;
        int secondMember;
        int result;
    };
    for (const Case c :
         {Case{13, 1, 2}, Case{7, 1, 1}, Case{10, 0, 3}, Case{10, 2, 2}, Case{14, 0, 3}, Case{4, 0, 0}}) {
        state.results.clear();
        state.work->playData.partyOrder[1] = c.secondMember;
        event.reportResult(c.type);
        EXPECT_EQ(state.results, std::vector<int>{c.result}) << c.type;
    }
}

TEST_F(SpecialEventDriverTest, KeepSoundBitSilencesSetUpFinishAndMusicChanges) {
    for (bool keep : {false, true}) {
        state.image->clear();
        // A new event per pass makes the first runEvent call the set-up step again. Bit 0x20 of
        // the event word is the keep-sound bit, and it must be in place before that call.
        SpecialEventImpl race;
        state.image->write8(kEventWord, keep ? 0x20 : 0x00);  // type 0: the race
        // The counts are compared as differences, since the sound port is not reset between the
        // two passes.
        const int32_t before = soundPort()->soundPortState.commandCount;
        race.runEvent();
        const int32_t afterSetUp = soundPort()->soundPortState.commandCount;
        if (keep) {
            EXPECT_EQ(afterSetUp, before) << "no race music";
        } else {
            EXPECT_EQ(afterSetUp, before + 1) << "the race music";
            EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0x10u);
            EXPECT_EQ(soundPort()->lastSoundPortCommand.p1, 0x2Cu);
        }
        state.image->write8(kMusicRequestByte, 5);
        race.runEvent();
        EXPECT_EQ(soundPort()->soundPortState.commandCount, afterSetUp + (keep ? 0 : 1)) << "music change";
        state.image->write16(kDoneWord, 1);
        const int32_t beforeFinish = soundPort()->soundPortState.commandCount;
        ASSERT_TRUE(race.runEvent());
        EXPECT_EQ(soundPort()->soundPortState.commandCount, beforeFinish + (keep ? 0 : 5)) << "the finish's stop commands";
    }
}

TEST_F(SpecialEventDriverTest, ObjectRoutinesRunFromTheFramesSnapshot) {
    // The first list appends the second list's routine and removes its own
    // while running: both changes show only in the next frame's run.
    bankTwo(0x3000, {0xAA, 0x54, 0x37, 0xA9, 0x49, 0x37, 0x10, 0x01, 0x00, 0xAC});
    bankTwo(0x3100, {0x11, 0x01, 0x00, 0xAC});
    state.image->write16(objectAddress(kFirstListObject, kObjectPosition), 0x3000);
    state.image->write16(objectAddress(kSecondListObject, kObjectPosition), 0x3100);
    state.image->write16(kObjectRoutineList, 0x3749);
    event.engineFrame();
    EXPECT_EQ(state.image->read16(objectAddress(kFirstListObject, 0)), 1u);
    EXPECT_EQ(state.image->read16(objectAddress(kSecondListObject, 2)), 0u) << "appended: not run this frame";
    // Removal zeroes the slot and does not move later entries up, so 0x3754 stays in the second
    // slot and is found there next frame.
    EXPECT_EQ(state.image->read16(kObjectRoutineList), 0u);
    event.engineFrame();
    EXPECT_EQ(state.image->read16(objectAddress(kSecondListObject, 2)), 1u);
    EXPECT_EQ(state.image->read16(objectAddress(kFirstListObject, 0)), 1u) << "removed: not run again";
    EXPECT_EQ(state.image->read16(kFrameCounterWord), 2u);
    EXPECT_EQ(state.image->read16(0x2E501), 0x08F4u);
}

TEST_F(SpecialEventDriverTest, FadeInRemovesItselfAtFullBrightness) {
    state.image->write8(kBrightnessByte, 14);
    state.image->write8(kFadeStepByte, 2);
    // A timer of 1 makes the fade step due in this very frame, taking brightness from 14 to 15;
    // the timer is then reloaded from the step byte, 2.
    state.image->write8(kFadeTimerByte, 1);
    state.image->write16(kObjectRoutineList, 0x347A);
    event.engineFrame();
    EXPECT_EQ(state.image->read8(kBrightnessByte), 15u);
    EXPECT_EQ(state.image->read16(kObjectRoutineList), 0u);
    EXPECT_EQ(state.image->read8(kFadeTimerByte), 2u) << "the next fade starts from the step";

    // Fade out with the done count (0x34E3).
    state.image->write8(kBrightnessByte, 1);
    // The fade-in left the timer at 2, so it is set to 1 again to make the fade-out act at once.
    state.image->write8(kFadeTimerByte, 1);
    state.image->write16(kObjectRoutineList, 0x34E3);
    event.engineFrame();
    EXPECT_EQ(state.image->read8(kBrightnessByte), 0u);
    EXPECT_EQ(state.image->read8(kDoneWord), 1u);
}

// The red values 1, 2, 3 mark the entries. On frame 8 each colour moves down one index and the
// first goes to the end, giving 2, 3, 1; frame 5 is no multiple of 8 and changes nothing.
TEST_F(SpecialEventDriverTest, ColourCycleRunsOnEveryEighthFrame) {
    cocos2d::Color4B* bank = state.work->commonData.paletteBanks[2];
    bank[177] = cocos2d::Color4B(1, 0, 0, 255);
    bank[178] = cocos2d::Color4B(2, 0, 0, 255);
    bank[179] = cocos2d::Color4B(3, 0, 0, 255);
    state.image->write16(kFrameRoutineList, 0x783B);
    state.image->write16(kFrameCounterWord, 5);
    event.engineFrame();  // frame counter 5 during the run
    EXPECT_EQ(bank[177].r, 1);
    state.image->write16(kFrameCounterWord, 8);
    event.engineFrame();
    EXPECT_EQ(bank[177].r, 2);
    EXPECT_EQ(bank[178].r, 3);
    EXPECT_EQ(bank[179].r, 1);
}

TEST_F(SpecialEventDriverTest, SineDivideAndRandom) {
    state.image->write8(0x40100, 7);
    state.image->write8(0x40300, 9);
    struct Case {
        int angle;
        int result;
    };
    // Angle 0 gives the byte at 0x40100 negated, -7 or 0xFFF9 as a 16-bit word, while 0x200 gives
    // the byte at 0x40300 as it is. Angle 0x400 wraps round to the result of 0.
    for (const Case c : {Case{0x000, 0xFFF9}, Case{0x200, 9}, Case{0x400, 0xFFF9}}) {
        event.wordSlot() = c.angle;
        event.sine();
        EXPECT_EQ(event.wordSlot(), c.result) << c.angle;
    }

    // The operands are words relative to the direct page: divisor at 0xF2, quotient at 0xF4, with
    // the word slot holding the dividend and then the remainder. A zero divisor leaves the
    // dividend as remainder and writes quotient 0 over the 0x5555.
    event.directPage() = 0x0100;
    state.image->write16(objectAddress(0x0100, 0xF2), 0);
    state.image->write16(objectAddress(0x0100, 0xF4), 0x5555);
    event.wordSlot() = 1234;
    event.divide();
    EXPECT_EQ(event.wordSlot(), 1234);
    EXPECT_EQ(state.image->read16(objectAddress(0x0100, 0xF4)), 0u);
    state.image->write16(objectAddress(0x0100, 0xF2), 100);
    // Uses the 1234 still in the word slot: 1234 / 100 is 12, remainder 34.
    event.divide();
    EXPECT_EQ(event.wordSlot(), 34);
    EXPECT_EQ(state.image->read16(objectAddress(0x0100, 0xF4)), 12u);

    state.image->write16(objectAddress(0x0100, 0xF0), 0xFFFE);  // -2
    state.image->write16(objectAddress(0x0100, 0xF2), 3);
    // -2 * 3 is -6, or 0xFFFFFFFA in 32 bits: the low word goes to 0xF4 and the high word to 0xF6.
    event.multiplySigned();
    EXPECT_EQ(state.image->read16(objectAddress(0x0100, 0xF4)), 0xFFFAu);
    EXPECT_EQ(state.image->read16(objectAddress(0x0100, 0xF6)), 0xFFFFu);

    // As 13 is odd, the low bytes of i * 13 are 256 different values, so the second walk matches
    // the first only if the index is back at its starting entry after 256 draws.
    for (int i = 0; i < 256; ++i) state.image->write8(kRandomTable + i, static_cast<uint32_t>(i * 13));
    std::vector<int> first;
    std::vector<int> second;
    for (int i = 0; i < 256; ++i) {
        event.random();
        first.push_back(event.wordSlot());
    }
    for (int i = 0; i < 256; ++i) {
        event.random();
        second.push_back(event.wordSlot());
    }
    EXPECT_EQ(first, second);
}

}  // namespace
