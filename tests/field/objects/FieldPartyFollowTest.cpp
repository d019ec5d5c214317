// Party following: the step ring, the followers' gaps, the walk, run,
// stairs and idle animation, and the leader's level at map start.
#include <gtest/gtest.h>

#include <memory>

#include "core/map/Work2E000.h"
#include "core/state/FieldScrollData.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/objects/FieldPartyFollow.h"
#include "field/script/AtelMotionWords.h"
#include "field/script/AtelObjectFields.h"
#include "tests/field/FieldTestWork.h"

namespace {

namespace mw = atelmotion;
using namespace partyfollow;

TEST(FieldStepTypeTest, InputPairsGiveTheirTypes) {
    struct Case {
        int x, y, type;
    };
    // The type is a code for x plus eight times the same code for y, where 0, 16, 32, -16 and -32
    // give 0, 1, 2, 3 and 4. So (-16, 16) gives 3 + 8 * 1 = 11 and (-32, -32) gives 4 + 8 * 4 =
    // 36.
    const Case cases[] = {{16, 0, 1},  {32, 0, 2},   {-16, 0, 3},  {-32, 0, 4},  {0, 16, 8},   {0, 32, 16},
                          {0, -16, 24}, {0, -32, 32}, {16, 16, 9}, {-16, 16, 11}, {16, -16, 25}, {-16, -16, 27},
                          {32, 32, 18}, {-32, -32, 36}, {0, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(stepTypeOf(c.x, c.y), c.type) << c.x << "," << c.y;
}

// The leader is object 0, follower 1 object 1, follower 2 object 2.
class FieldPartyFollowTest : public ::testing::Test {
protected:
    void SetUp() override {
        state = std::make_unique<fieldtest::FieldTestWork>();
        work = state->work.get();
        context = std::make_unique<FieldContext>(state->image, work);
        // Party entries hold twice the object index, so entry k names the object that body(k)
        // returns, and partyBodyStep takes the same doubled number.
        for (int k = 0; k < 3; ++k) {
            work->playData.partyObjects[k] = 2 * k;
            body(k).v[atelword::kRunClass] = k;
            body(k).v[atelword::kDirection] = 1;
        }
        work->playData.playerControl = 1;
    }
    AtelObject& body(int k) { return work->commonData.fieldObjects[k]; }
    FieldScrollData& scroll() { return *context->fieldScrollData; }
    // One step of the party-body opcode for all three bodies.
    void partyStep(int moveX, int inputX, int inputY = 0) {
        // leaderMoveY is not set here; a test that needs vertical movement must write it itself.
        scroll().leaderMoveX = moveX;
        scroll().inputX = inputX;
        scroll().inputY = inputY;
        // The leader steps first, so the followers measure their gaps against the record it has
        // just written.
        for (int k = 0; k < 3; ++k) partyfollow::partyBodyStep(*context, 2 * k);
    }

    // Declared before the context so that it is destroyed after it: the context works on this
    // object's image and work. The work pointer below owns nothing.
    std::unique_ptr<fieldtest::FieldTestWork> state;
    GameWork* work = nullptr;
    std::unique_ptr<FieldContext> context;
};

TEST_F(FieldPartyFollowTest, FollowersTrailTwentyFourRecordsAndCloseToSixteen) {
    PlayData& play = work->playData;
    for (int i = 0; i < 30; ++i) partyStep(16, 16);
    EXPECT_EQ(play.historyWrite, 30);
    // Follower 1 first moves on step 24, when 24 records lie ahead of it, and then takes one per
    // step. That leaves 23 after each step, and by step 30 it has read 7.
    EXPECT_EQ(play.follower1Read, 30 - 23);
    EXPECT_EQ(play.follower2Read, 0);
    EXPECT_EQ(body(1).v[mw::kVelocityX], 16);
    EXPECT_EQ(body(1).v[atelword::kDirection], 3);
    EXPECT_EQ(body(1).v[mw::kPattern], kPatternWalking);
    EXPECT_EQ(body(2).v[mw::kVelocityX], 0);
    // The count is 1 after thirty moving steps, so it is not a running total.
    EXPECT_EQ(body(0).v[atelword::kMoveCount], 1);
    for (int i = 0; i < 20; ++i) partyStep(16, 16);
    // Follower 2 keeps its gap to follower 1's read position, not to the leader. It starts on step
    // 47, when follower 1 has read 24, and has read 4 by step 50: 23 + 23 = 46 behind the leader.
    EXPECT_EQ(play.follower2Read, 50 - 46);

    // The leader stops: no record is written and the followers close up.
    for (int i = 0; i < 40; ++i) partyStep(0, 0);
    EXPECT_EQ(play.historyWrite, 50);
    // With the leader still, a follower keeps reading while at least 16 records lie ahead, which
    // leaves 15. Follower 2 does the same behind follower 1, hence 30.
    EXPECT_EQ(play.follower1Read, 50 - 15);
    EXPECT_EQ(play.follower2Read, 50 - 30);
    EXPECT_EQ(body(0).v[mw::kVelocityX], 0);
    EXPECT_EQ(body(1).v[mw::kVelocityX], 0);

    // The ring wraps at 128.
    for (int i = 0; i < 100; ++i) partyStep(16, 16);
    EXPECT_EQ(play.historyWrite, (50 + 100) % 128);
    // The write position has wrapped to 22 while this read position is still 127, so the gap of 23
    // only comes out right modulo 128.
    EXPECT_EQ(play.follower1Read, (150 - 23) % 128);
}

TEST_F(FieldPartyFollowTest, GaitFacingAndRunningOnTheSpot) {
    struct Case {
        int moveX, inputX, inputY, facing, pattern, facingAfter;
    };
    // Input of 32 runs and 16 walks, even when a diagonal moves only 22 or 11 on an axis. A facing
    // that the diagonal does not allow falls back to the horizontal one: 0 becomes 3 for (16, 16),
    // and 3 becomes 2 for (-32, 32).
    const Case cases[] = {
        {0, 32, 0, 1, kPatternRunningOnTheSpot, 3},  // running into a wall
        {0, 16, 0, 1, kPatternWalking, 3},           // walking into it keeps walking
        {32, 32, 0, 1, kPatternRunning, 3},
        {11, 16, 16, 1, kPatternWalking, 1},          // a diagonal keeps a facing it allows
        {11, 16, 16, 0, kPatternWalking, 3},
        {-11, -16, -16, 0, kPatternWalking, 0},
        {-22, -32, 32, 3, kPatternRunning, 2},
    };
    for (const Case& c : cases) {
        body(0).v[atelword::kDirection] = c.facing;
        scroll().leaderMoveX = c.moveX;
        // Straight input gets no vertical movement, so the two wall rows stand still on both axes.
        scroll().leaderMoveY = c.inputY == 0 ? 0 : c.moveX;
        scroll().inputX = c.inputX;
        scroll().inputY = c.inputY;
        partyfollow::recordLeaderStep(*context, 0);
        EXPECT_EQ(body(0).v[mw::kPattern], c.pattern) << c.inputX << "," << c.inputY;
        EXPECT_EQ(body(0).v[atelword::kDirection], c.facingAfter) << c.inputX << "," << c.inputY;
    }
}

TEST_F(FieldPartyFollowTest, StairsPoseEndsTheAnimation) {
    scroll().floorFlags = 4;
    scroll().inputX = 16;
    scroll().inputY = 16;
    scroll().leaderMoveY = 16;
    partyfollow::recordLeaderStep(*context, 0);
    EXPECT_EQ(body(0).v[mw::kPattern], kPatternStairs);
    EXPECT_EQ(body(0).v[atelword::kDirection], 1);  // the step type does not run
    // A frame other than zero, so that the reset by the next step can be seen.
    body(0).v[mw::kFrameIndex] = 3;
    // The input changes from type 9 to type 1, while the floor flags and the vertical movement
    // stay as they were.
    scroll().inputY = 0;
    partyfollow::recordLeaderStep(*context, 0);
    EXPECT_EQ(body(0).v[mw::kPattern], kPatternStairs);
    EXPECT_EQ(body(0).v[mw::kFrameIndex], 0);
}

TEST_F(FieldPartyFollowTest, LongIdleChoiceAt767AndEvery128) {
    // Only the leader: every body that idles draws its own number.
    work->playData.partyObjects[1] = work->playData.partyObjects[2] = kNoObject;
    // The random index moves on before the table is read, so the first draw takes entry 1 and
    // entry 0 is not used.
    work->commonData.randomTable[1] = 3;    // takes the pose
    work->commonData.randomTable[2] = 200;  // does not
    struct Case {
        int counter, pattern, randomIndex;
    };
    // Without the top bit, 0x8300 is 768, just past the first choice, so the pose holds and no
    // number is drawn. 0x837F is 895 = 767 + 128, the next choice. The rows depend on their order,
    // since pattern and random index carry over.
    const Case cases[] = {{766, kPatternStanding, 0},  {767, kPatternLongIdle, 1}, {0x8300, kPatternLongIdle, 1},
                          {0x837F, kPatternStanding, 2}};
    body(0).v[mw::kPattern] = kPatternWalking;
    for (const Case& c : cases) {
        state->image->write16(fieldimage::kFrameCounter16, c.counter);
        partyStep(0, 0);
        EXPECT_EQ(body(0).v[mw::kPattern], c.pattern) << c.counter;
        EXPECT_EQ(work->playData.fieldRandomIndex, c.randomIndex) << c.counter;
    }
    // 0x837F already has the top bit, so the counter must be exactly as written: an idle step does
    // not advance it.
    EXPECT_EQ(state->image->read16(fieldimage::kFrameCounter16), 0x837F | 0x8000);
    // Walking restarts the counter.
    partyStep(16, 16);
    EXPECT_EQ(state->image->read16(fieldimage::kFrameCounter16), 0);
}

TEST_F(FieldPartyFollowTest, ScrollAlignmentHoldsTheParty) {
    work->playData.scrollAlignState = 1;
    partyStep(16, 16);
    EXPECT_EQ(work->playData.historyWrite, 0);
    EXPECT_EQ(body(0).v[atelword::kMoveCount], 0);
}

TEST_F(FieldPartyFollowTest, MapStartTakesTheEntryChipsLevel) {
    for (TileAttributeGrid& grid : work->commonData.attributeGrids) grid.resize(4, 4);
    // Each byte holds 3, one less than the width and height of the 4 by 4 grids.
    scroll().packedMask[0] = 3 << 8 | 3;
    work->playData.entryX = 1;
    work->playData.entryY = 2;
    work->playData.partyObjects[2] = kNoObject;
    // A leftover position, to show that the map start resets it.
    work->playData.historyWrite = 9;
    struct Case {
        uint8_t c;
        int level, lower;
    };
    // A chip of 0 counts as level 1, and the 0x40 in 0x43 is not part of the level.
    const Case cases[] = {{0x02, 2, 32}, {0x00, 1, 32}, {0x43, 3, 48}};
    for (const Case& c : cases) {
        *work->commonData.attributeGrids[2].chipAt(1, 2) = c.c;
        partyfollow::initLeaderLevel(*context);
        EXPECT_EQ(state->image->read8(fieldimage::kBattleTerrain), c.level) << int(c.c);
        EXPECT_EQ(body(0).v[atelword::kLowerPriority], c.lower);
        // The follower takes the leader's lower priority under a fixed upper half of 32, so 48
        // gives 0x2030. Object 2 has left the party and its word stays 0.
        EXPECT_EQ(body(1).v[atelword::kDrawWord], 32 << 8 | c.lower);
        EXPECT_EQ(body(2).v[atelword::kDrawWord], 0);
    }
    EXPECT_EQ(work->playData.historyWrite, 0);
}

}  // namespace
