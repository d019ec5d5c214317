// Scripted movement: the placement, turning, visibility and speed words the
// one-turn opcodes set, a walk to a tile carried out by the object pass,
// the turn away from a blocking object, the screen-window test, the
// counted waits and the fixed ones.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/state/FieldScrollData.h"
#include "field/script/AtelMotionWords.h"
#include "field/script/ops/AtelMovementOps.h"
#include "tests/field/AtelScriptFixture.h"
#include "field/objects/FieldObjectMotion.h"

namespace {

using ateltest::AtelFixture;
namespace mw = atelmotion;

class AtelMovementOpsTest : public AtelFixture {
protected:
    // Real sine and arctangent tables so steps have a direction and a speed.
    void SetUp() override {
        AtelFixture::SetUp();
        for (int d = 0; d < 256; ++d) {
            common().sinTable256[d] = static_cast<uint8_t>(static_cast<int8_t>(std::lround(127.0 * std::sin(2.0 * M_PI * d / 256.0))));
        }
        for (int j = 0; j < 32; ++j) {
            for (int i = 0; i < 32; ++i) {
                common().arcTangentTable[32 * j + i] = static_cast<uint8_t>(std::lround(std::atan2(j, i) * 128.0 / M_PI));
            }
        }
    }
    void placeSelf(int tileX, int tileY) {
        obj(0).v[atelword::kTileX] = tileX;
        obj(0).v[atelword::kXFraction] = 0x80;
        obj(0).v[atelword::kPosX] = tileX * 256 + 0x80;
        obj(0).v[atelword::kTileY] = tileY;
        obj(0).v[atelword::kYFraction] = 0xFF;
        obj(0).v[atelword::kPosY] = tileY * 256 + 0xFF;
    }
};

TEST_F(AtelMovementOpsTest, OneTurnOpcodesSetTheirWords) {
    struct Case {
        const char* bytes;
        int length;
        bool goesOn;  // the turn continues after the opcode
        int word;
        int32_t value;
    };
    const Case cases[] = {
        {"0x0A 0", 2, true, atelword::kRunClass, 0x80},
        {"0x0D 7", 2, true, atelword::kUserByteA, 7},
        {"0x0E 9", 2, true, atelword::kUserByteB, 9},
        {"0x1B", 1, false, atelword::kDirection, 2},
        {"0x1D", 1, false, atelword::kDirection, 3},
        {"0x26 0", 2, false, atelword::kDirection, 3},
        {"0xA6 1", 2, false, atelword::kDirection, 1},
        {"0x84 5", 2, true, atelword::kSpriteState, 5},
        {"0x87 3", 2, true, atelword::kRunInterval, 4},
        {"0x89 20", 2, true, atelword::kMoveSpeed, 20},
        {"0x8B 5 6", 3, true, atelword::kPosX, 5 * 256 + 0x80},
        {"0x8B 5 6", 3, true, atelword::kPosY, 6 * 256 + 0xFF},
        {"0x8D 0x34 0x12 0x78 0x56", 5, true, atelword::kTileY, 0x56},
        {"0x8E 0x05", 2, true, mw::kCelShown, 0xFF},
        {"0x90", 1, false, atelword::kVisible, 1},
        {"0x91", 1, false, atelword::kVisible, 0},
        {"0x7E", 1, false, atelword::kVisible, 0x80},
        {"0xAE", 1, true, mw::kAnimMode, 0},
        {"0xB3", 1, true, mw::kAnimMode, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(runOne(c.bytes), c.length);
        EXPECT_EQ(interp->continues(), c.goesOn);
        EXPECT_EQ(obj(0).v[c.word], c.value);
    }
}

TEST_F(AtelMovementOpsTest, AnimationSetOpcodesClearTheirAnimationWords) {
    struct Case {
        const char* bytes;
        int32_t pattern, frameDelay, frameIndex;
    };
    // Before: pattern 3, frame delay 5, frame index 2, animation mode 0.
    const Case cases[] = {
        {"0xAA 7", 0, 0, 2},     // walk state and animation step cleared
        {"0xAC 7", 255, 0, 0},   // delay and index cleared, the idle pattern
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(runOne(c.bytes,
                         [this] {
                             obj(0).v[mw::kPattern] = 3;
                             obj(0).v[atelword::kFrameDelay] = 5;
                             obj(0).v[mw::kFrameIndex] = 2;
                             obj(0).v[mw::kAnimMode] = 0;
                         }),
                  2);
        EXPECT_TRUE(interp->continues());
        EXPECT_EQ(obj(0).v[mw::kFixedCel], 7);
        EXPECT_EQ(obj(0).v[mw::kPattern], c.pattern);
        EXPECT_EQ(obj(0).v[atelword::kFrameDelay], c.frameDelay);
        EXPECT_EQ(obj(0).v[mw::kFrameIndex], c.frameIndex);
    }
}

TEST_F(AtelMovementOpsTest, WalkToTileReachesItFacingTheWay) {
    load(1, {{"start"}}, "start: ret\n .db 0x96 5 2\n halt\n");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    placeSelf(2, 2);
    obj(0).v[atelword::kMoveSpeed] = 64;
    obj(0).v[atelword::kRunClass] = 4;  // a sprite's class: the object pass moves it
    obj(0).v[atelword::kUserByteA] = 0;  // no map: no chip may close the way
    const int at = pos(0);
    int turns = 0;
    for (; turns < 200 && pos(0) == at; ++turns) {
        play().opcodeBudget = 1;
        interp->runObject(0);
        objectmotion::updateObjects(*context);
    }
    EXPECT_EQ(pos(0), at + 3);
    EXPECT_EQ(obj(0).v[atelword::kTileX], 5);
    EXPECT_EQ(obj(0).v[atelword::kTileY], 2);
    EXPECT_EQ(obj(0).v[atelword::kDirection], 3);
    EXPECT_EQ(obj(0).v[mw::kPattern], 0);  // back to standing
    EXPECT_GT(turns, 3);
    EXPECT_EQ(play().scriptedTargetX, 5);
    EXPECT_EQ(play().scriptedMoveX, 5);

    // Toward the tile it stands on, the walk is over at once.
    EXPECT_EQ(runOne("0x96 4 4", [this] { placeSelf(4, 4); }), 3);
}

// Runs object 0's opcode turn by turn, with the object pass after each
// turn, until it goes past the opcode (at most `turns` turns); the turns run.
int runUntilPast(AtelFixture& f, int turns) {
    const int at = f.pos(0);
    int n = 0;
    for (; n < turns && f.pos(0) == at; ++n) {
        f.play().opcodeBudget = 1;
        f.interp->runObject(0);
        objectmotion::updateObjects(*f.context);
    }
    return n;
}

TEST_F(AtelMovementOpsTest, ApproachStopsWithinOneTileAndTimedMovesEnd) {
    struct Case {
        const char* bytes;
        int length;
        int tileX;  // where object 0 ends
        int tileY;
    };
    // Object 1 stands on tile (9, 2); object 0 starts on (2, 2).
    const Case cases[] = {
        {"0x94 2", 2, 8, 2},        // approach object 1: the next tile
        {"0x9E 2", 2, 10, 2},       // beside it on the side it faces (right)
        {"0x99 2", 2, 8, 2},        // behind it, where a follower would stand
        {"0x92 0 48", 3, 6, 2},     // 48 frames due east at 23 units a frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        load(2, {{"start"}, {"start"}}, std::string("start: ret\n .db ") + c.bytes + "\n halt\n");
        ASSERT_EQ(interp->initObjects(), kAtelRun);
        placeSelf(2, 2);
        obj(0).v[atelword::kMoveSpeed] = 48;
        obj(0).v[atelword::kRunClass] = 4;
        obj(0).v[atelword::kUserByteA] = 0;
        obj(1).v[atelword::kTileX] = 9;
        obj(1).v[atelword::kTileY] = 2;
        obj(1).v[atelword::kDirection] = 3;
        const int at = pos(0);
        EXPECT_LT(runUntilPast(*this, 400), 400);
        EXPECT_EQ(pos(0), at + c.length);
        EXPECT_EQ(obj(0).v[atelword::kTileX], c.tileX);
        EXPECT_EQ(obj(0).v[atelword::kTileY], c.tileY);
        EXPECT_EQ(obj(0).v[atelword::kMoveActive], 0);
    }
}

TEST_F(AtelMovementOpsTest, PatternPlayedOnceWaitsForItsEnd) {
    load(1, {{"start"}}, "start: ret\n .db 0xAB 5\n halt\n");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    const int at = pos(0);
    play().opcodeBudget = 1;
    interp->runObject(0);
    EXPECT_EQ(pos(0), at);
    EXPECT_EQ(obj(0).v[mw::kAnimMode], 2);
    EXPECT_EQ(obj(0).v[mw::kCountedPattern], 5);
    // The animation marks the last run finished.
    obj(0).v[mw::kRepeatCount] = 1;
    play().opcodeBudget = 1;
    interp->runObject(0);
    EXPECT_EQ(pos(0), at + 2);
    EXPECT_EQ(obj(0).v[mw::kAnimMode], 0);
}

TEST_F(AtelMovementOpsTest, StepTurnsAwayFromAnObjectAhead) {
    load(2, {{"start"}, {"start"}}, "start: ret\n .db 0x96 8 3\n halt\n");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    placeSelf(3, 3);
    AtelObject& other = obj(1);
    other.v[atelword::kPosX] = obj(0).v[atelword::kPosX] + 256;
    other.v[atelword::kPosY] = obj(0).v[atelword::kPosY];
    other.v[atelword::kSpriteState] = 1;
    obj(0).v[atelword::kOnScreenMark] = 0x80;
    obj(0).v[atelword::kUserByteA] = 0x02;
    play().opcodeBudget = 1;
    interp->runObject(0);
    // Due east (code 0) turned 48 codes clockwise: facing down.
    EXPECT_EQ(play().moveDirection, 48);
    EXPECT_EQ(obj(0).v[atelword::kDirection], 1);

    // The other object's cels-per-direction word (int 21) has bit 0 set but
    // its sprite state does not: it is not touchable and blocks nothing.
    placeSelf(3, 3);
    obj(0).v[atelword::kMoveCount] = 0;
    other.v[atelword::kSpriteState] = 0;
    other.v[mw::kCelsPerDirection] = 1;
    play().opcodeBudget = 1;
    interp->runObject(0);
    EXPECT_EQ(play().moveDirection, 0);
    other.v[atelword::kSpriteState] = 1;

    // Without the object's own block test the step goes straight.
    placeSelf(3, 3);
    obj(0).v[atelword::kMoveCount] = 0;
    obj(0).v[atelword::kUserByteA] = 0;
    play().opcodeBudget = 1;
    interp->runObject(0);
    EXPECT_EQ(play().moveDirection, 0);
    EXPECT_EQ(obj(0).v[atelword::kDirection], 3);
}

TEST_F(AtelMovementOpsTest, ScreenWindowTestJumpsOutsideTwoToThirteenColumns) {
    const struct {
        int column;  // tiles right of the camera's column
        bool jumps;
    } cases[] = {{1, true}, {2, false}, {13, false}, {14, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        const int moved = runOne("0x28 0 9", [&] {
            context->fieldScrollData->viewLeft = 20;  // camera column 10
            context->fieldScrollData->viewTop = 0;
            obj(0).v[atelword::kTileX] = 10 + c.column;
            obj(0).v[atelword::kTileY] = 5;
        });
        EXPECT_EQ(moved, c.jumps ? 2 + 9 : 3);
    }
}

TEST_F(AtelMovementOpsTest, CountedWaitYieldsThenGoesOnInTheSameTurn) {
    load(1, {{"start"}}, "start: ret\n .db 0xAD 3\n halt\n");
    ASSERT_EQ(interp->initObjects(), kAtelRun);
    const int at = pos(0);
    for (int turn = 1; turn <= 3; ++turn) {
        play().opcodeBudget = 1;
        interp->runObject(0);
        EXPECT_EQ(pos(0), at) << turn;
    }
    play().opcodeBudget = 1;
    interp->runObject(0);
    EXPECT_EQ(pos(0), at + 2);
    EXPECT_EQ(obj(0).v[71], 0);
}

// The fixed waits count the turn before comparing: the turn that reaches
// the count is the one on which the script goes on (0xB9 holds three turns
// and runs on in the fourth), unlike 0xAD above.
TEST_F(AtelMovementOpsTest, FixedWaitsRunOnInTheTurnThatReachesTheirCount) {
    const struct {
        const char* opcode;
        int turns;
    } cases[] = {{"0xB9", 4}, {"0xBA", 8}, {"0xBC", 16}, {"0xBD", 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opcode);
        load(1, {{"start"}}, std::string("start: ret\n .db ") + c.opcode + "\n inc 1\n halt\n");
        ASSERT_EQ(interp->initObjects(), kAtelRun);
        const int at = pos(0);
        for (int turn = 1; turn < c.turns; ++turn) {
            play().opcodeBudget = AtelInterpreter::kDefaultBudget;
            interp->runObject(0);
            ASSERT_EQ(pos(0), at) << turn;
            ASSERT_EQ(var(1), 0) << turn;
            ASSERT_EQ(obj(0).v[71], turn);
        }
        // The last counted turn moves past the wait and runs on.
        play().opcodeBudget = AtelInterpreter::kDefaultBudget;
        interp->runObject(0);
        EXPECT_EQ(pos(0), at + 3);  // on the halt after the increment
        EXPECT_EQ(var(1), 1);
        EXPECT_EQ(obj(0).v[71], 0);  // the turn count starts again at the next wait
    }
}

TEST_F(AtelMovementOpsTest, FacingOfDirectionCodes) {
    const struct {
        int code;
        int facing;
    } cases[] = {{0, 3}, {31, 3}, {32, 1}, {95, 1}, {96, 2}, {159, 2}, {160, 0}, {223, 0}, {224, 3}, {255, 3}};
    for (const auto& c : cases) EXPECT_EQ(atelFacingOf(c.code), c.facing) << c.code;
}

}  // namespace
