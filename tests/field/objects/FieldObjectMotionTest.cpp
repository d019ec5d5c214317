// The object pass: motion steps, the on-screen tracking band, the depth
// buckets and list, the animation timers and queue with small animation
// tables built here, and the direction helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "core/map/Work12000.h"
#include "core/map/Work2E800.h"
#include "core/state/FieldScrollData.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelMotionWords.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/AtelObjectPosition.h"
#include "tests/field/FieldTestWork.h"
#include "field/objects/FieldObjectMotion.h"

namespace {

namespace mw = atelmotion;

// A 64 x 64 chip window with the view at its top-left corner; object k
// stands on chip (2 + k, 4), shown and ordinary (run class 3).
class FieldObjectMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        state = std::make_unique<fieldtest::FieldTestWork>();
        work = state->work.get();
        context = std::make_unique<FieldContext>(state->image, work);
        FieldScrollData& s = scroll();
        s.windowRight = s.windowBottom = 63;
        s.viewRight = 32;
        s.viewBottom = 24;
        for (int k = 0; k < 3; ++k) work->playData.partyObjects[k] = kNoObject;
        work->playData.animQueueHead = work->playData.animQueueTail = kNoObject;
        setCount(4);
        objectmotion::clearDepthLinks(*context);
        for (int k = 0; k < 4; ++k) {
            AtelObject& o = object(k);
            o.v[atelword::kRunClass] = 3;
            o.v[atelword::kVisible] = 1;
            o.v[atelword::kAnimQueueLink] = kNoObject;
            place(k, (2 + k) * 256 + 0x80, 4 * 256 + 0x80);
        }
    }

    void setCount(int n) { context->atel().objectCount = n; }
    AtelObject& object(int k) { return work->commonData.fieldObjects[k]; }
    FieldScrollData& scroll() { return *context->fieldScrollData; }
    void place(int k, int x, int y) { setAtelPosition(object(k), x, y); }
    std::vector<int> depthOrder() const { return {context->depthList, context->depthList + context->listCount}; }

    std::unique_ptr<fieldtest::FieldTestWork> state;
    GameWork* work = nullptr;
    std::unique_ptr<FieldContext> context;
};

TEST_F(FieldObjectMotionTest, PassVisitsObjectZeroAndTheLastObject) {
    for (int n : {0, 4}) {
        for (int k = 0; k < 4; ++k) {
            place(k, 0x480, 0x480);
            object(k).v[atelword::kMoveCount] = 1;
            object(k).v[mw::kFreeMove] = 1;
            object(k).v[mw::kStepX] = 0x10;
        }
        setCount(n);
        objectmotion::updateObjects(*context);
        EXPECT_EQ(object(0).v[atelword::kPosX], 0x490) << n;
        EXPECT_EQ(object(3).v[atelword::kPosX], n == 4 ? 0x490 : 0x480) << n;
    }
}

TEST_F(FieldObjectMotionTest, MovesInsideATileStopAtItsEdge) {
    struct Case {
        int stepX, stepY, free, x, y, count;
    };
    const Case cases[] = {
        // Inside the tile both axes move.
        {0x10, 0x10, 0, 0x2B0, 0x490, 2},
        // x would leave the tile: it keeps its place and the move ends, y still moves.
        {0x7F, 0x10, 0, 0x2A0, 0x490, 0},
        // A negative byte velocity moves left.
        {0xF0, 0x00, 0, 0x290, 0x480, 2},
        // A free move crosses the tile and carries the tile number.
        {0x7F, 0x00, 1, 0x31F, 0x480, 2},
    };
    for (const Case& c : cases) {
        place(0, 0x2A0, 0x480);
        AtelObject& o = object(0);
        o.v[atelword::kMoveCount] = 3;
        o.v[mw::kStepX] = c.stepX;
        o.v[mw::kStepY] = c.stepY;
        o.v[mw::kFreeMove] = c.free;
        setCount(1);
        objectmotion::updateObjects(*context);
        EXPECT_EQ(o.v[atelword::kPosX], c.x) << c.stepX;
        EXPECT_EQ(o.v[atelword::kPosY], c.y) << c.stepX;
        EXPECT_EQ(o.v[atelword::kTileX], c.x >> 8);
        EXPECT_EQ(o.v[atelword::kMoveCount], c.count) << c.stepX;
        EXPECT_EQ(o.v[mw::kFreeMove], 0);
    }
}

TEST_F(FieldObjectMotionTest, TrackingBandAndScreenPosition) {
    struct Case {
        int tileX, tileY;
        bool inside;
    };
    // The band: columns viewLeft - 6 .. viewRight + 6, rows viewTop - 2 + m ..
    // viewBottom + 9 + m (m = -2 here, mid-window), in columns of 8 pixels.
    scroll().viewLeft = 8;
    scroll().viewRight = 40;
    scroll().viewTop = 8;
    scroll().viewBottom = 32;
    scroll().windowTop = 0;
    scroll().windowBottom = 40;
    const Case cases[] = {{1, 10, true}, {0, 10, false}, {22, 10, true}, {23, 10, false},
                          {10, 2, true}, {10, 1, false}, {10, 19, true}, {10, 20, false}};
    for (const Case& c : cases) {
        place(0, c.tileX * 256 + 0x80, c.tileY * 256 + 0x80);
        EXPECT_EQ(objectmotion::trackOnScreen(*context, 0), c.inside) << c.tileX << "," << c.tileY;
        EXPECT_EQ(object(0).v[atelword::kOnScreenMark], c.inside ? 0x80 : 0);
    }
    place(0, 5 * 256 + 0x80, 6 * 256 + 0x80);
    scroll().fineX[0] = 3;
    objectmotion::placeOnScreen(*context, 0);
    EXPECT_EQ(object(0).v[atelword::kScreenX], 88 - 64 - 3);
    EXPECT_EQ(object(0).v[atelword::kScreenY], 104 - 64);
    place(0, 0x080, 0x480);
    objectmotion::placeOnScreen(*context, 0);
    EXPECT_EQ(object(0).v[mw::kScreenX9], (8 - 64 - 3) & 0x1FF);
    EXPECT_EQ(object(0).v[atelword::kScreenX], (8 - 64 - 3) & 0xFF);
}

TEST_F(FieldObjectMotionTest, LeavingTheBandClosesAnAutomaticMessage) {
    setCount(1);
    objectmotion::updateObjects(*context);
    ASSERT_EQ(object(0).v[atelword::kOnScreenMark], 0x80);
    object(0).v[atelword::kMessageShown] = 1;
    work->playData.msgRequestState = 2;
    work->playData.msgRequestPlacement = 0;
    place(0, 0x3000, 0x480);
    objectmotion::updateObjects(*context);
    EXPECT_EQ(object(0).v[atelword::kOnScreenMark], 0);
    EXPECT_EQ(work->playData.msgRequestState, 13);
    EXPECT_EQ(state->image->read8(fieldimage::kDepthBuckets + 2 * (0x48 / 4)), 0x80);  // its bucket is empty again
}

TEST_F(FieldObjectMotionTest, DepthListRunsUpTheScreenLastLinkedFirst) {
    // Objects 0 and 1 share a row; object 2 stands lower on the screen,
    // object 3 higher.
    place(1, 0x380, 0x480);
    place(2, 0x480, 0x880);
    place(3, 0x580, 0x280);
    objectmotion::runObjectRoutines(*context);
    EXPECT_EQ(depthOrder(), (std::vector<int>{2, 1, 0, 3}));

    // The leader and follower 1 are relinked after the pass and stand in
    // front within their buckets, the leader first.
    work->playData.partyObjects[0] = 0;
    work->playData.partyObjects[1] = 4;
    object(0).v[atelword::kRunClass] = 0;
    place(2, 0x380, 0x480);
    objectmotion::runObjectRoutines(*context);
    EXPECT_EQ(depthOrder(), (std::vector<int>{0, 2, 1, 3}));
    // A party member as the last object ends the pass without the relink.
    object(3).v[atelword::kRunClass] = 2;
    work->playData.partyObjects[2] = 6;
    objectmotion::runObjectRoutines(*context);
    EXPECT_EQ(depthOrder().front(), 2);
}

TEST_F(FieldObjectMotionTest, SpritePassFromTheDrawPriority) {
    const int priorities[] = {0x00, 0x08, 0x04, 0x0C};
    const int passes[] = {1, 0, 2, 2};
    for (int k = 0; k < 4; ++k) object(k).v[atelword::kDrawPriority] = priorities[k];
    objectmotion::runObjectRoutines(*context);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(object(k).v[mw::kSpritePass], passes[k]) << k;
}

// Animation tables: pattern 1 of object 0 lists cels 10, 11, 12 facing up
// and 20, 21, 22 facing down, each shown for 2, 3 and 4 steps.
class FieldObjectAnimationTest : public FieldObjectMotionTest {
protected:
    void SetUp() override {
        FieldObjectMotionTest::SetUp();
        std::vector<uint8_t>& slots = work->commonData.slotAddressBytes;
        std::vector<uint8_t>& intervals = work->commonData.intervalAddressBytes;
        slots.assign(64, 0xFF);
        intervals.assign(64, 0);
        // Pattern p's cels start at byte 4p + base (base = facing * 8 + 0).
        const uint8_t up[] = {10, 11, 12, 0xFF};
        const uint8_t down[] = {20, 21, 22, 0xFF};
        for (int i = 0; i < 4; ++i) {
            slots[4 + i] = up[i];
            slots[12 + i] = down[i];
        }
        const uint8_t delays[] = {2, 3, 4, 0};
        for (int i = 0; i < 4; ++i) intervals[4 + i] = delays[i];
        setCount(1);
        AtelObject& o = object(0);
        o.v[mw::kCelsPerDirection] = 8;
        o.v[mw::kPattern] = 1;
        o.v[atelword::kDirection] = 0;
    }
    int runSteps(int n) {
        for (int i = 0; i < n; ++i) objectmotion::runObjectRoutines(*context);
        return object(0).v[mw::kCelShown];
    }
};

TEST_F(FieldObjectAnimationTest, LoopingPatternFollowsItsDelays) {
    // Entering the view sets the delay to 0: the first pass queues it at once.
    std::vector<int> cels;
    for (int i = 0; i < 12; ++i) cels.push_back(runSteps(1));
    EXPECT_EQ(cels, (std::vector<int>{11, 11, 11, 12, 12, 12, 12, 10, 10, 11, 11, 11}));
    object(0).v[atelword::kDirection] = 1;
    EXPECT_EQ(runSteps(1), 22);
}

TEST_F(FieldObjectAnimationTest, CountedPatternHoldsItsLastFrame) {
    AtelObject& o = object(0);
    o.v[mw::kAnimMode] = 2;
    o.v[mw::kCountedPattern] = 1;
    o.v[mw::kRepeatCount] = 2;  // once more, then hold
    std::vector<int> cels;
    for (int i = 0; i < 24; ++i) cels.push_back(runSteps(1));
    EXPECT_EQ(cels.back(), 12);
    EXPECT_EQ(o.v[mw::kRepeatCount], 1);
}

TEST_F(FieldObjectAnimationTest, KindOneAnimatesTwiceThenWaitsForTheSettle) {
    AtelObject& o = object(0);
    o.v[mw::kAnimRate] = 1;
    objectmotion::updateObjects(*context);
    objectmotion::runAnimationQueue(*context);
    EXPECT_EQ(o.v[mw::kCelShown], 11);
    EXPECT_EQ(o.v[atelword::kAnimPhase], 2);
    objectmotion::buildDepthList(*context);
    EXPECT_EQ(o.v[atelword::kAnimPhase], 0x80);
}

TEST_F(FieldObjectAnimationTest, HeldQueueKeepsItsObjectsUntilReleased) {
    state->image->write8(fieldimage::kAnimationHold, 1);
    runSteps(3);
    EXPECT_EQ(object(0).v[mw::kCelShown], 0xFF);
    EXPECT_EQ(work->playData.animQueueHead, 0);
    state->image->write8(fieldimage::kAnimationHold, 0);
    objectmotion::runAnimationQueue(*context);
    EXPECT_NE(object(0).v[mw::kCelShown], 0xFF);
    EXPECT_EQ(work->playData.animQueueHead, kNoObject);
}

TEST_F(FieldObjectAnimationTest, LoopingQueueLinkIsDropped) {
    work->playData.animQueueHead = 0;
    work->playData.animQueueTail = 4;  // never reached
    object(0).v[atelword::kAnimQueueLink] = 2;
    object(1).v[atelword::kAnimQueueLink] = 0;  // a link back to the head
    objectmotion::runAnimationQueue(*context);
    EXPECT_EQ(work->playData.animQueueHead, kNoObject);
}

// Tables an older or damaged data folder holds: missing, all zeros, a
// kind whose cels lie past the end of the file, cel lists of end marks
// only. Whatever the facing and the pattern, the
// object shows one cel (or keeps the one it shows) and reads nothing past
// the tables.
TEST_F(FieldObjectAnimationTest, DamagedTablesShowOneCel) {
    struct Case {
        const char* what;
        std::vector<uint8_t> slots;
        std::vector<uint8_t> intervals;
        int firstCel;
        int celsPerDirection;
        int shows;
    };
    const Case cases[] = {
        {"no tables", {}, {}, 0, 0, 0},
        {"zeros", std::vector<uint8_t>(16, 0), std::vector<uint8_t>(16, 0), 0, 0, 0},
        {"cels past the end", std::vector<uint8_t>(16, 7), std::vector<uint8_t>(16, 3), 0xFFF0, 0xFF, 0},
        {"end marks only", std::vector<uint8_t>(64, 0xFF), std::vector<uint8_t>(64, 2), 0, 8, mw::kNoCel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        work->commonData.slotAddressBytes = c.slots;
        work->commonData.intervalAddressBytes = c.intervals;
        AtelObject& o = object(0);
        o.v[mw::kFirstCel] = c.firstCel;
        o.v[mw::kCelsPerDirection] = c.celsPerDirection;
        o.v[mw::kFirstInterval] = c.firstCel;
        std::set<int> shown;
        for (int facing = 0; facing < 4; ++facing) {
            for (int pattern : {0, 1, 6}) {
                o.v[atelword::kDirection] = facing;
                o.v[mw::kPattern] = pattern;
                o.v[mw::kFrameIndex] = 0;
                o.v[atelword::kFrameDelay] = 0;
                o.v[mw::kCelShown] = mw::kNoCel;
                for (int step = 0; step < 6; ++step) shown.insert(runSteps(1));
            }
        }
        EXPECT_EQ(shown, std::set<int>{c.shows});
    }
}

class FieldDirectionTest : public FieldObjectMotionTest {
protected:
    void SetUp() override {
        FieldObjectMotionTest::SetUp();
        CommonData& c = work->commonData;
        for (int d = 0; d < 256; ++d) {
            c.sinTable256[d] = static_cast<uint8_t>(static_cast<int8_t>(std::lround(127 * std::sin(d * 2 * M_PI / 256))));
        }
        for (int i = 0; i < 1024; ++i) c.arcTangentTable[i] = static_cast<uint8_t>(i & 0x3F);
        for (int i = 0; i < 256; ++i) c.randomTable[i] = static_cast<uint8_t>(i * 7);
    }
};

TEST_F(FieldDirectionTest, DirectionToByQuadrantAndScale) {
    struct Case {
        int dx, dy, code;
    };
    // The fake table answers 32 j + i in its low six bits.
    const Case cases[] = {
        {0, 0, 0},                     // the table's first byte
        {3, 1, (32 * 1 + 3) & 0x3F},
        {-3, 1, 64 + ((32 * 3 + 1) & 0x3F)},
        {-3, -1, 128 + ((32 * 1 + 3) & 0x3F)},
        {3, -1, 192 + ((32 * 3 + 1) & 0x3F)},
        {40, 8, (32 * 4 + 20) & 0x3F},  // bit 5: halved
        {100, 4, (32 * 1 + 25) & 0x3F},  // bit 6: quartered
    };
    for (const Case& c : cases) {
        EXPECT_EQ(objectmotion::directionTo(*context, 10, 10, 10 + c.dx, 10 + c.dy), c.code) << c.dx << "," << c.dy;
        EXPECT_EQ(work->playData.moveDirection, c.code);
    }
}

TEST_F(FieldDirectionTest, VelocityFromDirectionKeepsBytesAndSigns) {
    struct Case {
        int direction, x, y;
    };
    const Case cases[] = {{0, 31, 0}, {64, 0, 31}, {128, -31, 0}, {192, 0, -31}, {32, 22, 22}};
    AtelObject& o = object(0);
    o.v[atelword::kMoveSpeed] = 63;
    for (const Case& c : cases) {
        work->playData.moveDirection = c.direction;
        objectmotion::setVelocityFromDirection(*context, 0);
        EXPECT_EQ(o.v[mw::kStepX], c.x & 0xFF) << c.direction;
        EXPECT_EQ(o.v[mw::kStepXSign], c.x < 0 ? -1 : 0);
        EXPECT_EQ(o.v[mw::kVelocityX], c.x & 0xFFFF);
        EXPECT_EQ(o.v[mw::kStepY], c.y & 0xFF) << c.direction;
        EXPECT_EQ(o.v[mw::kVelocityY], c.y & 0xFFFF);
    }
}

TEST_F(FieldDirectionTest, MoveByDirectionAvoidsClosedChips) {
    for (TileAttributeGrid& grid : work->commonData.attributeGrids) grid.resize(8, 8);
    // Chip (3, 4), right of the object on (2, 4), is closed to direction movers.
    *work->commonData.attributeGrids[2].chipAt(3, 4) = 0x80;
    AtelObject& o = object(0);
    place(0, 0x2F8, 0x480);
    o.v[atelword::kMoveSpeed] = 32;
    o.v[atelword::kDrawPriority] = 0x23;
    work->playData.moveDirection = 0;
    objectmotion::moveByDirection(*context, 0);
    EXPECT_EQ(o.v[mw::kVelocityX], 15);  // without the retry bit the closed chip is entered
    EXPECT_EQ(o.v[atelword::kDrawWord], 0x3020);

    o.v[atelword::kUserByteA] = 1;
    work->playData.fieldRandomIndex = 17;  // the next byte, 18 * 7 = 126: nearly left
    objectmotion::moveByDirection(*context, 0);
    EXPECT_EQ(work->playData.moveDirection, 126);
    EXPECT_LT(static_cast<int16_t>(o.v[mw::kVelocityX]), 0);
    // Stored as setVelocityFromDirection stores them: the byte, its sign and
    // the 16-bit form.
    const int vx = static_cast<int16_t>(o.v[mw::kVelocityX]);
    EXPECT_EQ(o.v[mw::kStepX], vx & 0xFF);
    EXPECT_EQ(o.v[mw::kStepXSign], -1);
    EXPECT_EQ(o.v[mw::kVelocityX], vx & 0xFFFF);

    for (uint8_t& c : work->commonData.attributeGrids[2].cells()) c = 0x80;  // everything closed
    work->playData.moveDirection = 0;
    objectmotion::moveByDirection(*context, 0);
    EXPECT_EQ(o.v[mw::kVelocityX], 0);
    EXPECT_EQ(o.v[mw::kVelocityY], 0);
}

TEST_F(FieldObjectMotionTest, ViewRowMarginAgainstTheWindow) {
    struct Case {
        int viewTop, subChip, windowTop, windowBottom, margin;
    };
    const Case cases[] = {
        {0, 0, 0, 40, 0},      // at the top of the window
        {1, 3, 0, 40, -11},    // close to it: the distance
        {20, 0, 0, 40, -16},   // far from both edges
        {58, 0, 0, 40, -32},   // at the bottom
        {57, 0, 0, 40, -24},   // a row above it
    };
    for (const Case& c : cases) {
        FieldScrollData& s = scroll();
        s.viewTop = c.viewTop;
        s.viewBottom = c.viewTop + 24;
        s.subChipY[0] = c.subChip;
        s.windowTop = c.windowTop;
        s.windowBottom = c.windowBottom;
        EXPECT_EQ(objectmotion::viewRowMargin(*context), c.margin) << c.viewTop;
    }
}

TEST_F(FieldObjectMotionTest, PlacementLinksObjectsInTheViewOnly) {
    place(3, 0x3000, 0x480);  // far right of the view
    object(2).v[atelword::kVisible] = 0;
    objectmotion::placeObjects(*context);
    EXPECT_EQ(object(0).v[atelword::kOnScreenMark], 0x80);
    EXPECT_EQ(object(2).v[atelword::kOnScreenMark], 0);
    EXPECT_EQ(object(3).v[atelword::kOnScreenMark], 0);
    EXPECT_EQ(depthOrder(), (std::vector<int>{1, 0}));
}

}  // namespace

namespace {

TEST_F(FieldObjectMotionTest, ResetsTakeTheLoadedScriptsObjectCount) {
    // The script just loaded has two objects; the interpreter still counts four.
    state->image->write8(fieldimage::kLoadedScript, 2);
    for (int k = 0; k < 4; ++k) {
        object(k).v[mw::kCelShown] = 5;
        object(k).v[atelword::kOnScreenMark] = 0x80;
    }
    objectmotion::clearObjectCels(*context);
    EXPECT_EQ(object(1).v[mw::kCelShown], 0xFF);
    EXPECT_EQ(object(1).v[atelword::kOnScreenMark], 0);
    EXPECT_EQ(object(2).v[mw::kCelShown], 5);
    objectmotion::clearDepthLinks(*context);
    EXPECT_EQ(object(3).v[mw::kDepthUnlinked], 0x80);
    EXPECT_EQ(state->image->read8(fieldimage::kDepthBuckets + 0xFF), 0x80);
}

}  // namespace
