// Target points of the sequence ops: every kind 0-79 over one unit layout
// with a missing partner, kind 23 for a late object, the action flag on
// late-object points, the facing rules and the tracked point slots.
#include <cstdint>

#include <gtest/gtest.h>

#include "battle/BattleImageAddresses.h"
#include "battle/sequence/BattleTargetPoints.h"
#include "core/map/Work23000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "tests/battle/BattleSequenceFixture.h"

namespace battletest {
namespace {

class BattleTargetPointsTest : public SequenceTest {
protected:
    BattleTargetPointsTest() {
        h.fillSineTable();
        h.fillArcTangentTable();
        // Slot-unit list: actor 0, no first partner, partner 2, first target
        // 4, other targets 6 and 8.
        const int32_t list[] = {0, 255, 2, 4, 6, 8, 255};
        for (int i = 0; i < 7; ++i) w.slotUnits[i] = list[i];
        placeUnit(0, 40, 100);
        placeUnit(1, 60, 120);
        placeUnit(2, 80, 140);
        placeUnit(4, 200, 60);
        placeUnit(6, 180, 90);
        placeUnit(8, 220, 30);
        setOffsets(0, 0, -16);
        setOffsets(4, 8, 10);
        setOffsets(2, 250, 120);   // x wraps, y held at 255
        setOffsets(6, 0, -100);    // y held at 0
        for (int k = 0; k < 3; ++k) {
            w.performerStartX[k] = 11 + 2 * k;
            w.performerStartY[k] = 12 + 2 * k;
        }
        for (int i = 0; i < 8; ++i) {
            w.lateObjectX[i] = 100 + 10 * i;
            w.lateObjectY[i] = 50 + 5 * i;
            w.objOffsetX[i] = i;
            w.objOffsetY[i] = 2 * i;
        }
        for (int j = 0; j < 28; ++j) img.write8(seqimage::kVariables + static_cast<uint32_t>(j), static_cast<uint32_t>(3 * j + 1));
    }
    void setOffsets(int u, int x, int y) const {
        w.unitTargetOffsetX[u] = x;
        w.unitTargetOffsetY[u] = y;
    }
    void mark() const {
        img.write16(seqimage::kTargetX, 0xEE);
        img.write16(seqimage::kTargetY, 0xEE);
    }
};

TEST_F(BattleTargetPointsTest, EveryKindOverOneLayout) {
    struct Point {
        uint32_t x;
        uint32_t y;
    };
    // Kinds 0-79; (238, 238) is the point left from before: kind 18 and the
    // kinds above 71 write nothing.
    const Point expected[80] = {
        {40, 100}, {0, 0}, {80, 140}, {200, 60}, {180, 90}, {220, 30},
        {0, 0}, {0, 0}, {0, 0}, {40, 84}, {0, 0}, {74, 255},
        {208, 70}, {180, 0}, {220, 30}, {0, 0}, {0, 0}, {0, 0},
        {238, 238}, {120, 80}, {20, 50}, {60, 120}, {40, 80}, {63, 100},
        {128, 128}, {11, 12}, {13, 14}, {15, 16}, {100, 50}, {111, 57},
        {122, 64}, {133, 71}, {144, 78}, {155, 85}, {166, 92}, {177, 99},
        {60, 95}, {80, 90}, {100, 85}, {140, 75}, {160, 70}, {180, 65},
        {1, 4}, {7, 10}, {13, 16}, {19, 22}, {25, 28}, {31, 34},
        {37, 40}, {43, 46}, {25, 7}, {50, 15}, {75, 22}, {125, 37},
        {150, 45}, {175, 52}, {100, 30}, {61, 82}, {82, 80}, {103, 78},
        {145, 75}, {166, 73}, {187, 71}, {124, 77}, {40, 70}, {47, 93},
        {55, 87}, {62, 81}, {77, 68}, {85, 62}, {92, 56}, {70, 75},
        {238, 238}, {238, 238}, {238, 238}, {238, 238}, {238, 238}, {238, 238},
        {238, 238}, {238, 238},
    };
    for (int kind = 0; kind < 80; ++kind) {
        mark();
        bseq::computeTargetPoint(b, kind);
        EXPECT_EQ(img.read8(seqimage::kTargetX), expected[kind].x) << "kind " << kind;
        EXPECT_EQ(img.read8(seqimage::kTargetY), expected[kind].y) << "kind " << kind;
    }
}

TEST_F(BattleTargetPointsTest, KindsFromALateSlotAndWithTheActionFlag) {
    // Kind 23 from late slot 3: object 3 at (130, 65), direction 64 (down):
    // 16-bit sums of the signed sine byte.
    w.currentSlot = 11;
    w.currentLateSlot = 3;
    img.write8(seqimage::kLateDirection + 3, 64);
    bseq::computeTargetPoint(b, 23);
    EXPECT_EQ(img.read16(seqimage::kTargetX), 130u);
    EXPECT_EQ(img.read16(seqimage::kTargetY), 65u + 23u);
    // Up and left: the point lies above and left of the object (the scaled
    // sine of a negative angle is -24), with no carry into the high byte.
    img.write8(seqimage::kLateDirection + 3, 192);
    bseq::computeTargetPoint(b, 23);
    EXPECT_EQ(img.read16(seqimage::kTargetX), 130u);
    EXPECT_EQ(img.read16(seqimage::kTargetY), 65u - 24u);
    img.write8(seqimage::kLateDirection + 3, 128);
    bseq::computeTargetPoint(b, 23);
    EXPECT_EQ(img.read16(seqimage::kTargetX), 130u - 24u);
    EXPECT_EQ(img.read16(seqimage::kTargetY), 65u);
    // Opposite directions of a unit land on opposite sides.
    w.currentSlot = 0;
    img.write8(seqimage::kUnitDirection, 0);
    bseq::computeTargetPoint(b, 23);
    const uint32_t right = img.read8(seqimage::kTargetX);
    img.write8(seqimage::kUnitDirection, 128);
    bseq::computeTargetPoint(b, 23);
    EXPECT_GT(right, 40u);
    EXPECT_LT(img.read8(seqimage::kTargetX), 40u);
    // A late object low on the screen is taken to 0 with the action flag.
    w.lateObjectY[5] = 220;
    w.objOffsetY[5] = 10;
    bseq::computeTargetPoint(b, 33);
    EXPECT_EQ(img.read16(seqimage::kTargetY), 230u);
    w.actionFlag = 1;
    bseq::computeTargetPoint(b, 33);
    EXPECT_EQ(img.read16(seqimage::kTargetY), 0u);
}

TEST_F(BattleTargetPointsTest, FacingRules) {
    w.unitFacing[2] = 3;
    w.unitFacing[8] = 1;
    img.write8(seqimage::kWorkPointX, 128);
    img.write8(seqimage::kWorkPointY, 200);
    struct Case {
        int rule;
        uint32_t facing;
    } cases[] = {
        {2, 3},   // the facing of list entry 2 (unit 2)
        {5, 1},   // entry 5 (unit 8)
        {1, 0},   // entry 1 is missing: 0
        {13, 0},  // toward unit 4 (up and right of P): up-ish
        {20, 0}, {23, 3},
        {24, 0},  // toward (128, 112): straight up
    };
    for (const Case& c : cases) {
        img.write8(seqimage::kFacingResult, 0xEE);
        bseq::computeFacing(b, c.rule);
        EXPECT_EQ(img.read8(seqimage::kFacingResult), c.facing) << "rule " << c.rule;
    }
    img.write8(seqimage::kWorkPointY, 20);
    bseq::computeFacing(b, 24);
    EXPECT_EQ(img.read8(seqimage::kFacingResult), 1u);  // from above: down
    img.write8(seqimage::kFacingResult, 0xEE);
    bseq::computeFacing(b, 25);
    EXPECT_EQ(img.read8(seqimage::kFacingResult), 0xEEu);
}

TEST_F(BattleTargetPointsTest, TrackedPointsRefreshTheirSlotsEveryFrame) {
    w.trackedPointKinds[0] = 1 + 3;   // first target
    w.trackedPointKinds[5] = 1 + 24;  // the centre
    w.trackedPointKinds[2] = 1 + 90;  // above 71: the last point again
    bseq::updateTrackedPoints(b);
    EXPECT_EQ(img.read8(seqimage::kPointSlots), 200u);
    EXPECT_EQ(img.read8(seqimage::kPointSlots + 1), 60u);
    EXPECT_EQ(img.read8(seqimage::kPointSlots + 4), 200u);
    EXPECT_EQ(img.read8(seqimage::kPointSlots + 10), 128u);
    placeUnit(4, 190, 61);
    bseq::updateTrackedPoints(b);
    EXPECT_EQ(img.read8(seqimage::kPointSlots), 190u);
    EXPECT_EQ(img.read8(seqimage::kPointSlots + 1), 61u);
}

}  // namespace
}  // namespace battletest
