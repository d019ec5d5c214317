// The ending events and the bad ending: each runs its command lists to the
// end and reports its result; their request handling (fireworks, balloon,
// machine, stars, text sprites, titles), the text roll, shade tables, the
// globe sampler, the high-speed end-wait and random motion, and the bad
// ending's particles and cross-fade.
#include <gtest/gtest.h>

#include <filesystem>

#include <memory>
#include <vector>

#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "event/engine/SpecialEventEndingState.h"
#include "event/engine/SpecialEventFactory.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/scenes/EndingShared.h"
#include "event/scenes/SceneSpecialEventBadEnd.h"
#include "event/scenes/SceneSpecialEventEndingBalloon.h"
#include "event/scenes/SceneSpecialEventEndingHighSpeed.h"
#include "event/scenes/SceneSpecialEventEndingTimeMachine.h"
#include "event/scenes/SceneSpecialEventEndingTimeMachine2.h"
#include "tests/event/EventTestWork.h"

namespace {

using namespace specialevent;

// The difference is 0xA00, so a list at bank-2 address 0x7373 lands at file offset 0x6973.
constexpr uint32_t kBankTwoFileBias = 0x1000 - 0x600;  // bank-2 address minus file offset
constexpr uint32_t kListBias = 0x2000;

// Command bytes of the lists the fixtures write.
constexpr uint8_t kAddObjectRoutine = 0xAA;
constexpr uint8_t kEndTurn = 0xAC;
// Takes one operand byte, the stage to wait for. The tests pass 0x0F where the list has to stay
// waiting for as long as they run.
constexpr uint8_t kWaitStage = 0xA5;
constexpr uint8_t kFinish = 0xAF;
// Takes a two-byte operand, low byte first. The address in it lies 0x2000 above the bank-2 address
// that withList uses: the operand 0x93DD leads to the list written at 0x73DD.
constexpr uint8_t kJump = 0xAE;

// A data file whose list at `at` (a bank-2 address) holds `list`.
std::vector<uint8_t> withList(std::vector<uint8_t> file, uint32_t at, const std::vector<uint8_t>& list) {
    // The vector is not grown here, so the whole list must fit inside the file and `at` must not
    // be below 0xA00, where the unsigned subtraction would wrap. The file is taken by value, so
    // calls can be chained to place several lists in one copy.
    for (size_t i = 0; i < list.size(); ++i) file[at - kBankTwoFileBias + i] = list[i];
    return file;
}

// The first list hands itself to the object routine list, then waits for
// `stage` and finishes.
std::vector<uint8_t> waitThenFinish(uint8_t stage) {
    // The routine's address is stored low byte first, so 0x49, 0x37 names routine 0x3749.
    return {kAddObjectRoutine, 0x49, 0x37, kEndTurn, kWaitStage, stage, kFinish};
}

// Returns the number of the step that ended the event, counted from 1, or -1 when `limit` steps
// pass without an end. A check for a result above 0 therefore also proves that the event ended.
int runToEnd(SpecialEventImpl& e, int limit) {
    for (int n = 1; n <= limit; ++n) {
        if (e.step()) return n;
    }
    return -1;
}

class EndingEventsTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so nothing carries over between tests. Inside one
    // test the image and the results are shared by the events it creates, and a test that runs
    // several cases has to reset what matters itself.
    eventtest::EventTestWork state;
};

// Runs seven types through the factory, load and step path that starts from a type number. The
// list ends as soon as its stage comes, so the step count measures how long the ending takes to
// reach that stage.
TEST_F(EndingEventsTest, EveryEndingRunsToItsEndAndReportsItsResult) {
    struct Case {
        int type;
        uint32_t list;
        uint8_t stage;
        int secondMember;  // party slot 1: character 0 there plays the ending movie
        int result;
        int minSteps;
    };
    // Types 7 and 8 share a list address, as do 14 and 15, so the type alone decides what differs
    // between them. Types 10 and 14 are run twice because their result depends on party slot 1:
    // character 0 there gives 3, another character gives 2.
    const Case cases[] = {
        {10, 0x705F, 1, 0, 3, 91},  {10, 0x705F, 1, 4, 2, 91},   {11, 0x73E0, 1, 0, 0, 211},
        {14, 0x75A3, 5, 0, 3, 70},  {14, 0x75A3, 5, 2, 2, 70},   {15, 0x75A3, 5, 0, 0, 70},
        {7, 0x42CD, 1, 0, 1, 255},  {8, 0x42CD, 1, 0, 1, 255},
    };
    for (const Case& c : cases) {
        // The cases share one state. Without clearing, the results of the case before would stay
        // in the vector and the comparison with a single result would fail.
        state.results.clear();
        state.image->clear();
        // The data file, the event type and the party order must be in place before the event is
        // created and loaded.
        state.writeEventData(withList(eventtest::eventDataFile(), c.list, waitThenFinish(c.stage)));
        state.setEventType(c.type);
        state.work->playData.partyOrder[1] = c.secondMember;
        std::unique_ptr<SpecialEventImpl> e = createSpecialEvent(c.type);
        ASSERT_NE(e, nullptr) << c.type;
        ASSERT_TRUE(e->load()) << c.type;
        // If the limit is reached, runToEnd gives -1, which the lower bound below rejects, so an
        // ending that never finishes fails here instead of hanging.
        const int steps = runToEnd(*e, 20000);
        EXPECT_GE(steps, c.minSteps) << "type " << c.type << " ran until its list finished";
        // The upper bound matters as much as the lower one: type 10 must end between steps 91 and
        // 390, which shows that it ended with its list and not long after it.
        EXPECT_LT(steps, c.minSteps + 300) << c.type;
        EXPECT_EQ(state.results, std::vector<int>{c.result}) << "type " << c.type;
    }
}

TEST_F(EndingEventsTest, HighSpeedEndingWaitsForTheConfirmThenFades) {
    // The list jumps to its waiting place and stays there.
    auto file = withList(eventtest::eventDataFile(), 0x7373, {kJump, 0xDD, 0x93});
    // This is the target of the jump above, whose operand 0x93DD stands for 0x73DD. The wait for
    // stage 0x0F keeps the list at this address.
    file = withList(file, 0x73DD, {kWaitStage, 0x0F});
    state.writeEventData(file);
    state.setEventType(13);
    SceneSpecialEventEndingHighSpeed e;
    ASSERT_TRUE(e.load());
    for (int i = 0; i < 50; ++i) ASSERT_FALSE(e.step());
    EXPECT_EQ(e.endingState().sceneMode, 20);
    EXPECT_EQ(state.image->read8(0x2E38A), 27u) << "music 27 is asked for";
    // The list's position is what lets the confirm through: it rests at 0x73DD here, while a list
    // waiting at 0x7373 has the confirm ignored.
    EXPECT_EQ(state.image->read16(objectAddress(kFirstListObject, kObjectPosition)), 0x73DDu);

    // Brightness b at the confirm: the end comes b + 7 steps after that step.
    constexpr int kBrightness = 5;
    state.image->write8(kBrightnessByte, kBrightness);
    // The confirm is held for a single step and then released, so the rest of the fade must run on
    // without it.
    e.inputWord = 0x80;
    ASSERT_FALSE(e.step());
    e.inputWord = 0;
    // `more` counts the steps that return false and leaves out the one that returns true, hence
    // the + 1 below. With brightness 5 the end comes at step 12, so `more` stops at 11. The bound
    // of 100 keeps a missing end from looping for ever.
    int more = 0;
    while (!e.step() && more < 100) ++more;
    EXPECT_EQ(more + 1, kBrightness + 7);
    EXPECT_EQ(state.results, std::vector<int>{2});
}

// A failed load must still leave an event that can be stepped: the star records have their full
// count, the title record points at the event's own title, and five steps count five frames.
TEST_F(EndingEventsTest, AnEndingWithoutItsDataFileKeepsItsRecordsAndRuns) {
    state.setEventType(13);
    SceneSpecialEventEndingHighSpeed e;
    EXPECT_FALSE(e.load()) << "no data file";
    EXPECT_EQ(e.starRecords.size(), static_cast<size_t>(SceneSpecialEventEndingHighSpeed::kStars));
    EXPECT_EQ(e.titleRecord.character, &e.localizedTitle);
    for (int i = 0; i < 5; ++i) ASSERT_FALSE(e.step());
    EXPECT_EQ(e.frameCount, 5);
}

// The list waits at its first address, 0x7373, and never gets to 0x73DD. The confirm is held down
// through 40 steps and must not start the finish.
TEST_F(EndingEventsTest, HighSpeedEndWaitIgnoresTheConfirmBeforeTheListsEnd) {
    state.writeEventData(withList(eventtest::eventDataFile(), 0x7373, {kWaitStage, 0x0F}));
    state.setEventType(13);
    SceneSpecialEventEndingHighSpeed e;
    ASSERT_TRUE(e.load());
    e.inputWord = 0x80;
    for (int i = 0; i < 40; ++i) ASSERT_FALSE(e.step());
    EXPECT_EQ(e.endingFinishState, 0);
}

// A list that never reaches the place where the confirm is taken does not
// hold the player: from the endings' last stage on, or when the data file
// did not load, the confirm ends the ending.
TEST_F(EndingEventsTest, HighSpeedEndWaitTakesTheConfirmAtTheLastStageOrWithoutData) {
    state.writeEventData(withList(eventtest::eventDataFile(), 0x7373, {kWaitStage, 0x0F}));
    state.setEventType(13);
    SceneSpecialEventEndingHighSpeed e;
    ASSERT_TRUE(e.load());
    // The loop below stops with frameCount at 14850, one short of this. The next step still
    // ignores the confirm and the one after it accepts it, which pins the change to a single
    // frame.
    constexpr int kLastStageFrame = 14851;
    while (e.frameCount < kLastStageFrame - 1) ASSERT_FALSE(e.step());
    e.inputWord = 0x80;
    ASSERT_FALSE(e.step());
    EXPECT_EQ(e.endingFinishState, 0) << "the stage before the last";
    ASSERT_FALSE(e.step());
    EXPECT_NE(e.endingFinishState, 0) << "the last stage";
    e.inputWord = 0;
    // The confirm has been released, so this shows that the finish, once started, carries on by
    // itself to the result.
    EXPECT_GT(runToEnd(e, 100), 0);
    EXPECT_EQ(state.results, std::vector<int>{2});

    state.results.clear();
    state.image->clear();
    // The first half wrote this file into the sandbox. It has to be deleted, or the second event
    // would load it and the case without data would not be tested.
    std::filesystem::remove(state.sandbox.folder.path() + "Game/special/SpecialEvent.bin");
    // The type is set again because the image has just been cleared, the same order as in the loop
    // over the endings.
    state.setEventType(13);
    SceneSpecialEventEndingHighSpeed missing;
    EXPECT_FALSE(missing.load()) << "no data file";
    // No list is running without the data file, so neither a list position nor a late frame can be
    // what admits the confirm here.
    missing.inputWord = 0x80;
    EXPECT_GT(runToEnd(missing, 100), 0) << "the confirm ends it at once";
}

// The object to move is found from the sum of X and the direct page. The cases put the whole
// address in X, then the whole address in the direct page, then split it between them, and all but
// the last must move exactly the object that the sum names.
TEST_F(EndingEventsTest, HighSpeedJumpMovesTheObjectTheDirectPageIndexedByXAddresses) {
    constexpr uint32_t kJumpByte = 0x2E06A;
    constexpr uint32_t kClosingSection = 0x73A5;
    constexpr uint32_t kNativeId = 0x2E0F0;
    struct Case {
        // Any value other than zero asks for the jump: both 1 and 0x80 do so in the cases.
        uint8_t jumpByte;
        uint32_t x, d;
        uint32_t firstAfter, secondAfter;
    };
    const Case cases[] = {
        {1, kSecondListObject, 0, 0x1111, kClosingSection},      // X names the object
        {0x80, 0, kFirstListObject, kClosingSection, 0x2222},    // a list's own object
        {1, kSecondListObject - kFirstListObject, kFirstListObject, 0x1111, kClosingSection},
        {0, kSecondListObject, 0, 0x1111, 0x2222},  // the byte clear: no jump
    };
    for (const Case& c : cases) {
        SceneSpecialEventEndingHighSpeed e;
        // The two start positions differ from each other and from the closing section, so the
        // checks can tell which object was moved and that the other was left alone.
        state.image->write16(objectAddress(kFirstListObject, kObjectPosition), 0x1111);
        state.image->write16(objectAddress(kSecondListObject, kObjectPosition), 0x2222);
        state.image->write8(kJumpByte, c.jumpByte);
        e.x = static_cast<int32_t>(c.x);
        e.directPage() = static_cast<int32_t>(c.d);
        // Reached from a command list as its native routine.
        state.image->write16(kNativeId, 0x98FF);
        e.callNative();
        EXPECT_EQ(state.image->read16(objectAddress(kFirstListObject, kObjectPosition)), c.firstAfter)
            << std::hex << c.x << " " << c.d;
        EXPECT_EQ(state.image->read16(objectAddress(kSecondListObject, kObjectPosition)), c.secondAfter)
            << std::hex << c.x << " " << c.d;
    }
}

// The end of a countdown is judged by its low byte alone. 0x0203 renews after 3 steps, as its high
// byte is not looked at. 0x0100 starts with a low byte of 0, which wraps to 255 and needs 256
// steps to come back to 0.
TEST_F(EndingEventsTest, RandomMotionRenewsCountdownsWhenTheirLowByteEnds) {
    SceneSpecialEventEndingHighSpeed e;
    struct Case {
        uint32_t count;
        int stepsToRenew;
    };
    for (const Case c : {Case{1, 1}, Case{0x0100, 256}, Case{0x0203, 3}}) {
        state.image->write16(0x2E058, c.count);
        state.image->write16(0x2E05A, 0x50);
        state.image->write16(0x2E05C, 0x50);
        // 0x7777 lies outside the range -4 to 3 of a new step value, so a renewal is bound to
        // change the word and cannot be missed.
        state.image->write16(objectAddress(kSecondListObject, 0x02), 0x7777);
        int renewedAfter = -1;
        // 300 steps cover the longest case, 256. If no renewal comes, renewedAfter stays -1 and
        // the comparison below fails.
        for (int n = 1; n <= 300 && renewedAfter < 0; ++n) {
            e.randomMotion();
            if (state.image->read16(objectAddress(kSecondListObject, 0x02)) != 0x7777) renewedAfter = n;
        }
        EXPECT_EQ(renewedAfter, c.stepsToRenew) << std::hex << c.count;
        // read16 gives the word without a sign, so a step of -4 arrives as 0xFFFC. The cast turns
        // it back into -4 before the range is checked.
        const int step = static_cast<int16_t>(state.image->read16(objectAddress(kSecondListObject, 0x02)));
        EXPECT_GE(step, -4);
        EXPECT_LE(step, 3);
        // The loop stopped at the renewal, so this is the fresh countdown before any further step
        // has lowered it.
        const uint32_t count = state.image->read16(0x2E058);
        EXPECT_GE(count, 1u);
        EXPECT_LE(count, 1024u);
    }
    // A machine standing still everywhere gets a nudge.
    state.image->write16(0x2E058, 0x50);
    state.image->write16(objectAddress(kSecondListObject, 0x00), 0);
    state.image->write16(objectAddress(kSecondListObject, 0x02), 0);
    state.image->write16(objectAddress(kSecondListObject, 0x04), 0);
    e.randomMotion();
    EXPECT_EQ(state.image->read16(objectAddress(kSecondListObject, 0x00)), 1u);
}

// The animation numbers fit eight to a row, with both nibbles halved: 0xEE gives 7 * 8 + 7 = 63.
// Roll bytes become characters by adding 64, so 1 becomes 'A' (65), while 0, 27 and 64 are special
// cases.
TEST_F(EndingEventsTest, TextSpritesAndTheRollDecode) {
    EXPECT_EQ(ending::textSpriteAnimation(0x00), 0);
    EXPECT_EQ(ending::textSpriteAnimation(0x0E), 7);
    EXPECT_EQ(ending::textSpriteAnimation(0x20), 8);
    EXPECT_EQ(ending::textSpriteAnimation(0xEE), 63);
    const uint8_t line[5] = {0, 27, 1, 26, 200};
    // The sum is kept to a byte: 200 + 64 = 264 becomes character 8.
    EXPECT_EQ(ending::decodeRollLine(line, 5), std::string(" .AZ") + static_cast<char>(200 + 64 - 256));
    const uint8_t zeros[32] = {};
    EXPECT_EQ(ending::decodeRollLine(zeros), std::string(32, ' ')) << "a blank line is not empty";
    const uint8_t blankTiles[3] = {64, 1, 64};
    EXPECT_EQ(ending::decodeRollLine(blankTiles, 3), " A ") << "the roll's blank tile is a space";
    EXPECT_EQ(ending::rollLineIndex(0xFFE0), 31);
    EXPECT_EQ(ending::rollLineIndex(0x0020), 1);
}

TEST_F(EndingEventsTest, TextRollShowsEachLineWholeAndInOrderThroughItsEnd) {
    // The stream's list starts the roll's line routine and the roll, then
    // waits; the roll's text has three lines (a zero byte inside the second
    // is skipped) and its end mark.
    constexpr uint8_t kAddFrameRoutine = 0xA8;
    // Both operands are low byte first: frame routine 0x9E8C and object routine 0x9E0B. These are
    // the two values that must be gone from the lists once the roll has ended.
    auto file = withList(eventtest::eventDataFile(), 0x7373,
                         {kAddFrameRoutine, 0x8C, 0x9E, kAddObjectRoutine, 0x0B, 0x9E, kWaitStage, 0x0F});
    // The slash ends a line and the backslash ends the text. The zero byte is added as a separate
    // character because a zero inside the literal would cut the string short when it is built from
    // a char pointer.
    const std::string text = std::string("ONE/TW") + '\0' + "O TWO/THREE.\\";
    file = withList(file, 0x8AFB, std::vector<uint8_t>(text.begin(), text.end()));
    state.writeEventData(file);
    state.setEventType(13);
    SceneSpecialEventEndingHighSpeed e;
    ASSERT_TRUE(e.load());

    struct Change {
        int row;
        std::string text;
        uint32_t scroll;
    };
    // Records each change of a row in the order it happens, together with the scroll word at that
    // moment. A line written in two parts would show up as two changes and break the count below.
    std::vector<Change> changes;
    std::string seen[ending::kRollLines];
    for (int n = 0; n < 600; ++n) {
        ASSERT_FALSE(e.step());
        for (int row = 0; row < ending::kRollLines; ++row) {
            // `seen` starts out empty, and a blank roll line is 32 spaces, so writing a blank line
            // into an unused row still counts as a change.
            if (e.roll.wanted[row] == seen[row]) continue;
            seen[row] = e.roll.wanted[row];
            changes.push_back({row, seen[row], state.image->read16(0x2E046)});
        }
    }
    const std::string blank(32, ' ');
    std::vector<std::string> expected = {"ONE" + std::string(29, ' '), "TWO TWO" + std::string(25, ' '),
                                         "THREE." + std::string(26, ' ')};
    // One screen of blank lines follows the text, so its last lines rise into view.
    for (int i = 0; i < 16; ++i) expected.push_back(blank);
    ASSERT_EQ(changes.size(), expected.size()) << "every line is written once";
    for (size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].row, static_cast<int>(i)) << "each line goes below the one before";
        EXPECT_EQ(changes[i].text, expected[i]) << i;
        // A line per line of rise (the first comes in the set-up step, which
        // runs two frames).
        if (i > 1) {
            EXPECT_EQ(changes[i].scroll - changes[i - 1].scroll, 12u) << i;
        }
    }
    // Three text lines and sixteen blank ones fill rows 0 to 18, so the roll must not have touched
    // row 19 or those after it.
    for (int row = 19; row < ending::kRollLines; ++row) EXPECT_EQ(e.roll.wanted[row], "") << row;

    // At its end the roll leaves both lists and stands still.
    for (int i = 0; i < kObjectRoutineSlots; ++i) {
        const uint32_t at = 2u * static_cast<uint32_t>(i);
        if (i < kFrameRoutineSlots) {
            EXPECT_NE(state.image->read16(kFrameRoutineList + at), 0x9E8Cu);
        }
        EXPECT_NE(state.image->read16(kObjectRoutineList + at), 0x9E0Bu);
    }
    const uint32_t stopped = state.image->read16(0x2E046);
    for (int n = 0; n < 30; ++n) ASSERT_FALSE(e.step());
    EXPECT_EQ(state.image->read16(0x2E046), stopped);
}

// A table entry is four bytes with x, y and a code in the first three. A star's animation is 15
// minus its low digit, so 0x63 gives 12 and 0x60 gives 15. Its y is drawn 16 higher: 50 becomes 34
// and 10 becomes -6.
TEST_F(EndingEventsTest, StarAndTextRecordsFollowTheSpriteTable) {
    SpecialEventImpl e;
    std::vector<CelAnimationState> records(64);
    // Entries: a star (nibble 6, low 3), a hidden text half, another star.
    for (uint32_t i = 0; i < 128; ++i) state.image->write8(kSpriteTable + 4 * i + 2, 0x00);
    state.image->write8(kSpriteTable + 0, 40);
    state.image->write8(kSpriteTable + 1, 50);
    state.image->write8(kSpriteTable + 2, 0x63);
    state.image->write8(kSpriteTable + 4 + 2, 0x10);
    state.image->write8(kSpriteTable + 8 + 1, 10);
    state.image->write8(kSpriteTable + 8 + 2, 0x60);
    // With the first flag false, stars are packed: entry 2 goes into record 1, since entry 1 is
    // not a star. With it true, entry 2 goes into record 2.
    EXPECT_EQ(ending::showStars(e, records, 0, false, false), 2);
    EXPECT_EQ(records[0].currentId, 12);
    EXPECT_EQ(records[0].offsetX, 40);
    EXPECT_EQ(records[0].offsetY, 34);
    EXPECT_EQ(records[1].currentId, 15);
    EXPECT_EQ(records[1].offsetY, -6);
    EXPECT_EQ(ending::showStars(e, records, 0, false, true), 2);
    // -6 kept to a byte is 256 - 6 = 250.
    EXPECT_EQ(records[1].offsetY, 250) << "the second time machine keeps y to a byte";

    // By entry: entries from the 64th on show no star.
    state.image->write8(kSpriteTable + 4 * 70 + 2, 0x61);
    EXPECT_EQ(ending::showStars(e, records, 0, true, true), 2);
    EXPECT_EQ(records[2].visible, 1) << "entry 2 shows record 2";
    EXPECT_EQ(records[1].visible, 0);

    // Text: the hidden half is skipped, extra entries beyond the records are ignored.
    std::vector<CelAnimationState> text(2);
    // The range is given in bytes, so 0 to 12 covers entries 0, 1 and 2. Entry 1 is the hidden
    // half, which leaves two to show and just fills the two records.
    EXPECT_EQ(ending::showTextSprites(e, text, 0, 12), 2);
    EXPECT_EQ(text[0].currentId, ending::textSpriteAnimation(0x63));
    EXPECT_EQ(text[1].offsetY, -6);
    std::vector<CelAnimationState> many(8);
    // The table ends at byte 512, so from 504 on there is room for two entries, whatever end is
    // asked for.
    EXPECT_EQ(ending::showTextSprites(e, many, 504, 4096), 2) << "the range stays inside the table";
    // A start of -1 means that no range has been named, and nothing is shown.
    EXPECT_EQ(ending::showTextSprites(e, text, -1, 12), 0);
}

TEST_F(EndingEventsTest, ShadeTables) {
    int shade[ending::kShadeLines];
    ending::resetShade(shade);
    const struct {
        int line;
        int level;
    } reset[] = {{0, 16}, {7, 16}, {8, 16}, {23, 1}, {24, 0}, {167, 0}, {168, 0}, {183, 15}, {184, 16}, {191, 16}};
    for (const auto& c : reset) EXPECT_EQ(shade[c.line], c.level) << c.line;
    ending::horizonShade(shade, 100);
    EXPECT_EQ(shade[99], 16);
    EXPECT_EQ(shade[100], 15);
    EXPECT_EQ(shade[101], 15);
    EXPECT_EQ(shade[131], 0);
    EXPECT_EQ(shade[191], 0);
}

TEST_F(EndingEventsTest, MachineScaleAndRequest) {
    // The scale is 12800 / zoom in whole numbers, so 511 gives 25. Zoom 0 is treated as 1, which
    // keeps the division defined.
    EXPECT_EQ(ending::machineScalePercent(0), 12800);
    EXPECT_EQ(ending::machineScalePercent(1), 12800);
    EXPECT_EQ(ending::machineScalePercent(128), 100);
    EXPECT_EQ(ending::machineScalePercent(511), 25);

    SceneSpecialEventEndingTimeMachine e;
    struct Case {
        uint8_t machineX;
        uint8_t machineY;
        uint8_t half;
        uint8_t side;
        uint32_t right;
        int result;
    };
    // The right edge is the left edge plus 64, held at 255: 100 - 8 + 64 = 156, while 210 - 8 + 64
    // = 266 is cut. The third case makes exactly 256, which would wrap to 0 if it were stored as a
    // byte without the limit.
    for (const Case c : {Case{100, 80, 8, 0, 156, 0x6849}, Case{210, 80, 8, 1, 255, 0x686A},
                         Case{200, 80, 8, 0, 0xFF, 0x6849}}) {
        state.image->write8(0x2EB02, c.machineX);
        state.image->write8(0x2EB04, c.machineY);
        state.image->write8(0x2E04C, c.half);
        state.image->write8(0x2E07B, c.side);
        EXPECT_EQ(e.eventRoutine(32, 0), c.result);
        EXPECT_EQ(e.machineX, (c.machineX - c.half) & 0xFF);
        EXPECT_EQ(e.machineY, (c.machineY - c.half / 2) & 0xFF);
        EXPECT_EQ(state.image->read8(0x27008), c.right);
        EXPECT_EQ(e.machineVariant, c.side == 0 ? 1 : 0);
        EXPECT_EQ(e.machineRequest, 1);
    }

    // Direction d of the direction word picks animation d + 1.
    state.image->write16(0x2E04E, 0x1200 + (5u << 10));
    e.machineRequest = 1;
    e.machineVariant = 1;
    e.machineZoom = 0;
    e.updateMachine();
    EXPECT_EQ(e.machineRecord.currentId, 6);
    EXPECT_EQ(e.timeMachine.scalePercent, 12800);
    EXPECT_EQ(e.machineRecord.visible, 1);
    e.updateMachine();
    EXPECT_EQ(e.machineRecord.visible, 0) << "the request lasts one step";
}

// Firework kinds map to (kind + 1) mod 6, so kind 5 uses animation 0 and kinds 6 and 7 start over
// at 1 and 2. A show request is used up by the update that serves it.
TEST_F(EndingEventsTest, FireworkKindsAndBalloonTriples) {
    state.writeEventData(eventtest::eventDataFile());
    SceneSpecialEventEndingTimeMachine machine;
    ASSERT_TRUE(machine.load());
    for (const int kind : {0, 4, 5, 6, 7}) {
        machine.endingState().effectShow[0] = 1;
        machine.endingState().effectKind[0] = kind;
        // -1 is no valid result here, so kind 5's animation 0 cannot be mistaken for a value that
        // was never written.
        machine.fireworkRecords[0].currentId = -1;
        machine.updateSprites();
        const int expected[8] = {1, 2, 3, 4, 5, 0, 1, 2};
        EXPECT_EQ(machine.fireworkRecords[0].currentId, expected[kind]) << kind;
        EXPECT_EQ(machine.endingState().effectShow[0], 0);
    }
    machine.endingState().effectHide[0] = 1;
    machine.updateSprites();
    EXPECT_EQ(machine.fireworkRecords[0].visible, 0);

    SceneSpecialEventEndingBalloon balloon;
    ASSERT_TRUE(balloon.load());
    // Row n holds the animations of the three balloon records for kind n. A record that the kind
    // does not need gets 0.
    const int triples[4][3] = {{1, 2, 3}, {4, 0, 0}, {5, 0, 0}, {6, 7, 0}};
    for (int kind = 0; kind < 4; ++kind) {
        state.image->write8(0x2E0A3, static_cast<uint8_t>(kind));
        state.image->write8(0x2EB02, 10);
        state.image->write8(0x2E06D, 20);
        state.image->write8(0x2EB04, 0);
        state.image->write8(0x2E06F, 100);
        balloon.eventRoutine(23, 0);
        // 256 - 30 = 226, and in the same way y is 256 - (0 + 100) = 156. The record is then drawn
        // 32 higher, at 124.
        EXPECT_EQ(balloon.balloonX, 226) << "x is the byte -(10 + 20)";
        EXPECT_EQ(balloon.balloonY, 156);
        for (auto& r : balloon.balloonRecords) r.currentId = -1;
        balloon.endingState().sceneMode = 2;
        balloon.updateSprites();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(balloon.balloonRecords[static_cast<size_t>(i)].currentId, triples[kind][i]);
        EXPECT_EQ(balloon.balloonRecords[0].offsetY, 156 - 32);
        EXPECT_EQ(balloon.balloonRecords[0].visible, 1);
    }
    // A new kind hands the removal routine to the frame list once.
    EXPECT_EQ(state.image->read16(kFrameRoutineList), 0x9C72u);
}

TEST_F(EndingEventsTest, AFreshEndingAsksForNoSpriteTableRange) {
    // Text glyphs and stars fill the sprite table, but nothing has asked for
    // a range yet: the records stay hidden until a routine names one.
    state.writeEventData(eventtest::eventDataFile());
    SceneSpecialEventEndingBalloon balloon;
    ASSERT_TRUE(balloon.load());
    for (uint32_t e = 0; e < 128; ++e) {
        state.image->write8(kSpriteTable + 4 * e, 40);
        state.image->write8(kSpriteTable + 4 * e + 1, 60);
        // Even entries carry a text code and odd ones a star code, 64 of each.
        state.image->write8(kSpriteTable + 4 * e + 2, e % 2 == 0 ? 0x02 : 0x63);
    }
    auto shown = [](const std::vector<CelAnimationState>& records) {
        int n = 0;
        for (const CelAnimationState& r : records) n += r.visible != 0 ? 1 : 0;
        return n;
    };
    balloon.updateSprites();
    EXPECT_EQ(shown(balloon.textRecords), 0);
    EXPECT_EQ(shown(balloon.starRecords), 0);
    // Stars and text are asked for separately: the scan start switches on the stars of the whole
    // table, while the range of 16 bytes names four entries for the text. Two of those four hold
    // star codes, and they count as text all the same.
    balloon.endingState().spriteScanStart = 0;
    balloon.endingState().spriteRangeStart = 0;
    balloon.endingState().spriteRangeEnd = 16;
    balloon.updateSprites();
    EXPECT_EQ(shown(balloon.textRecords), 4) << "the four entries of the named range";
    EXPECT_EQ(shown(balloon.starRecords), 64);
}

TEST_F(EndingEventsTest, BalloonTextLineAndZoomZero) {
    state.writeEventData(eventtest::eventDataFile());
    SceneSpecialEventEndingBalloon balloon;
    ASSERT_TRUE(balloon.load());
    const uint8_t bytes[4] = {8, 9, 0, 27};
    for (uint32_t i = 0; i < 32; ++i) state.image->write8(0x2F414 + i, i < 4 ? bytes[i] : 0);
    state.image->write16(0x2E048, 3 * 32);
    balloon.endingState().requestFlags[3] = 1;
    balloon.handleRequests();
    EXPECT_EQ(balloon.roll.wanted[3], "HI ." + std::string(28, ' '));
    EXPECT_EQ(balloon.endingState().requestFlags[3], 0);
    balloon.endingState().requestFlags[2] = 1;
    balloon.handleRequests();
    EXPECT_EQ(balloon.shade[0], 16);
}

// With a start of one texel down, the line reads row 1 of the sampled half, 30 and 40. Coordinates
// are in 1/256 texel. Halving applies to the start as well as to the step: v = 128 / 256 falls in
// row 0, and u needs two pixels to move on by one texel.
TEST_F(EndingEventsTest, GlobeSamplerWrapsOrLeavesPixelsClear) {
    // A 4 x 4 picture: its sampled half is 2 x 2 texels at even pixels.
    std::vector<uint8_t> picture(4 * 4 * 4, 0);
    auto pixel = [&](int x, int y) { return picture.data() + (y * 4 + x) * 4; };
    pixel(0, 0)[0] = 10;
    pixel(2, 0)[0] = 20;
    pixel(0, 2)[0] = 30;
    pixel(2, 2)[0] = 40;
    // The picture is fully opaque, so an alpha of 0 in the output can only come from the sampler.
    for (size_t i = 3; i < picture.size(); i += 4) picture[i] = 255;
    SpecialEventImpl e;
    e.lineScroll.start[0][0] = 0;
    e.lineScroll.start[0][1] = 256;
    e.lineScroll.ab[0][0] = 256;  // one texel a pixel
    e.lineScroll.cd[0][0] = 0;
    std::vector<uint8_t> out;
    ending::sampleGlobe(e, picture.data(), 4, 4, 1, false, true, out);
    ASSERT_EQ(out.size(), 256u * 4u);
    EXPECT_EQ(out[0], 30);
    EXPECT_EQ(out[4], 40);
    EXPECT_EQ(out[8], 30) << "u wraps into the half width";
    ending::sampleGlobe(e, picture.data(), 4, 4, 1, false, false, out);
    EXPECT_EQ(out[4], 40);
    EXPECT_EQ(out[8 + 3], 0) << "outside stays transparent without wrapping";
    ending::sampleGlobe(e, picture.data(), 4, 4, 1, true, false, out);
    EXPECT_EQ(out[0], 10) << "halved: v = 0.5 samples row 0";
    EXPECT_EQ(out[8], 20) << "halved steps reach texel 1 at pixel 2";
    // `out` still holds the opaque line of the call before, so this also shows that a call without
    // a picture clears the buffer.
    ending::sampleGlobe(e, nullptr, 0, 0, 1, false, true, out);
    EXPECT_EQ(out[3], 0);
}

TEST_F(EndingEventsTest, BadEndParticlesAndCrossFade) {
    state.writeEventData(eventtest::eventDataFile());
    SceneSpecialEventBadEnd e;
    ASSERT_TRUE(e.load());
    // Random byte n of the table is n + 1, and the first call reads byte 1:
    // x = b + 64, y = b + 48, delay = (b & 63) + 1.
    e.initParticles();
    EXPECT_EQ(e.particles[0].x, 2 + 64);
    EXPECT_EQ(e.particles[0].y, 3 + 48);
    EXPECT_EQ(e.particles[0].delay, 4 + 1);
    EXPECT_EQ(e.particles[23].x, 71 + 64);
    EXPECT_EQ(e.particles[24].x, 0) << "particles 24-31 stay unused";

    state.image->write16(0x2E044, 1);
    // Particles are named by address, eight bytes apart from 0xEC00, so this is particle 5.
    e.initParticle(0xEC00 + 8 * 5);
    EXPECT_EQ(e.particles[5].y, 224) << "below the screen while the word is set";

    // A particle past its last frame starts again in the same step.
    e.particles[0] = {100, 100, 0, 9, 1};
    state.image->write16(kSpriteCountWord, 0);
    e.stepParticles();
    EXPECT_EQ(e.particles[0].frame, 0);
    EXPECT_GE(e.particles[0].delay, 1);

    // Appends stop at the end of the 512-byte table.
    state.image->write16(kSpriteCountWord, 508);
    state.image->write16(kObjectRoutineList, 0x1234);
    for (auto& p : e.particles) p = {100, 100, 0, 1, 3};
    e.stepParticles();
    EXPECT_EQ(state.image->read16(kSpriteCountWord), 512u);
    EXPECT_EQ(state.image->read16(kObjectRoutineList), 0x1234u) << "the routine list behind the table is intact";

    // Cross-fade: 16 steps to full; a new start restarts the counter.
    e.eventRoutine(54, 0);
    EXPECT_EQ(state.image->read16(kFadeStepByte), 0x0808u);
    for (int i = 0; i < 8; ++i) e.eventRoutine(57, 0);
    // Opacity is worked out from the step counter, 8 * 255 / 16 = 127. Adding the whole-number
    // step of 15 eight times would give 120 and never reach 255 after 16 steps.
    EXPECT_EQ(e.planetOpacity[1], 8 * 255 / 16);
    e.eventRoutine(55, 0);
    e.eventRoutine(57, 0);
    EXPECT_EQ(e.planetOpacity[2], 255 / 16);
    EXPECT_EQ(e.planetOpacity[1], 8 * 255 / 16) << "the red planet keeps its opacity";
    // Together with the step above this makes 21, more than the 16 of a full fade, so it also
    // checks that the opacity stops at 255.
    for (int i = 0; i < 20; ++i) e.eventRoutine(57, 0);
    EXPECT_EQ(e.planetOpacity[2], 255);
    e.eventRoutine(53, 0);
    EXPECT_EQ(e.particlesVisible, 0);
    EXPECT_EQ(e.periodMask, 31);
}

// Four glyphs are asked for with the count at 504, where two four-byte entries still fit. The
// writer must stop at 512 and leave the words behind the table alone.
TEST_F(EndingEventsTest, TextWriterStopsAtTheEndOfTheSpriteTable) {
    SpecialEventImpl e;
    state.image->write8(0x20000 + 0x958D + 0x41, 0x20);
    state.image->write8(0x20000 + 0x954D + 0x41, 10);
    const uint8_t text[] = {0x41, 0x41, 0x41, 0x41, 0x40};
    state.image->writeBytes(0x20000 + 0x5000, text, sizeof(text));
    state.image->write16(kSpriteCountWord, 504);
    state.image->write16(kHighTableWord, 0x8000);
    state.image->write16(kObjectRoutineList, 0x1234);
    // The text is found through the bank in `db` and the offset in the word slot, 0x5000, which is
    // where the bytes were written above.
    e.db = kListBank;
    e.textSourceFromSlot = 1;
    e.wordSlot() = 0x5000;
    e.textWriter();
    EXPECT_EQ(state.image->read16(kSpriteCountWord), 512u);
    EXPECT_EQ(e.textEnd, 512);
    EXPECT_EQ(state.image->read16(kObjectRoutineList), 0x1234u);
    EXPECT_EQ(state.image->read8(0x2E900), 0u) << "nothing lands behind the table";
}

// The routine needs neither a data file nor load(). Without the confirm its result is 0 and it can
// be called again. With it, the first object routine slot receives 0x3495, the word slot is set to
// 0x6385 and the result becomes 1.
TEST_F(EndingEventsTest, BadEndConfirmStartsTheFadeAndCountdown) {
    SceneSpecialEventBadEnd e;
    e.inputWord = 0;
    e.eventRoutine(52, 0);
    EXPECT_EQ(e.objectRoutineResult, 0);
    e.inputWord = 0x80;
    e.eventRoutine(52, 0);
    EXPECT_EQ(state.image->read16(kObjectRoutineList), 0x3495u);
    EXPECT_EQ(e.wordSlot(), 0x6385);
    EXPECT_EQ(e.objectRoutineResult, 1);
}

}  // namespace
