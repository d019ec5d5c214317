// The world objects' motion: the 16.16 position step with its carries and
// 16-bit wrap, the tracker forms that set the velocity first (the follower
// index guard among them), the position wrap, the velocity negation, the
// overlap tests and the per-step sprite reset.
#include <gtest/gtest.h>

#include "core/map/Work2E000.h"
#include "tests/world/WorldTestWork.h"
#include "world/WorldImageAddresses.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectMotion.h"

namespace {

using namespace worldobj;

constexpr uint32_t kMoObject = 0xB70;  // record 1
// Extent records of the overlap tests in bank 2 (image 0x26000 / 0x26010).
constexpr uint32_t kMoExtentsP = 0x6000;
constexpr uint32_t kMoExtentsQ = 0x6010;
constexpr uint32_t kMoBank2 = 0x20000;

class WorldObjectMotionTest : public ::testing::Test {
protected:
    void SetUp() override { t.image->write16(worldimage::kCurrentObject, kMoObject); }
    uint32_t field(uint32_t f) const { return t.image->read16(fieldAddress(kMoObject, f)); }
    void set(uint32_t f, uint32_t v) { t.image->write16(fieldAddress(kMoObject, f), v); }
    void place(uint32_t x, uint32_t xf, uint32_t y, uint32_t yf) {
        set(kPosX, x);
        set(kPosXFraction, xf);
        set(kPosY, y);
        set(kPosYFraction, yf);
    }
    void velocity(uint32_t x, uint32_t xf, uint32_t y, uint32_t yf) {
        set(kVelX, x);
        set(kVelXFraction, xf);
        set(kVelY, y);
        set(kVelYFraction, yf);
    }

    worldtest::WorldTestWork t;
    WorldImpl& w = *t.world;
};

TEST_F(WorldObjectMotionTest, PositionStepCarriesTheFractionAndWrapsAtSixteenBits) {
    struct Case {
        uint32_t pos, posFraction, vel, velFraction;
        uint32_t wantPos, wantFraction;
    };
    const Case cases[] = {
        {10, 0xC000, 1, 0x8000, 12, 0x4000},       // 10.75 + 1.5: the fraction carries
        {5, 0x4000, 0xFFFF, 0x8000, 4, 0xC000},    // 5.25 - 0.5: no carry, the integer wraps down
        {5, 0x8000, 0xFFFF, 0x8000, 5, 0x0000},    // 5.5 - 0.5: carry and -1 cancel
        {0xFFFF, 0xFFFF, 0, 0x0001, 0, 0x0000},    // the carry wraps the integer to 0
        {1535, 0, 1, 0, 1536, 0},                  // no clamping here
    };
    for (const Case& c : cases) {
        // X and Y take the same sums; each has its own carry.
        place(c.pos, c.posFraction, c.pos, c.posFraction);
        velocity(c.vel, c.velFraction, c.vel, c.velFraction);
        worldmove::moveObject(w, 0, 1, 3);
        EXPECT_EQ(field(kPosX), c.wantPos) << c.pos << " " << c.vel;
        EXPECT_EQ(field(kPosXFraction), c.wantFraction) << c.pos;
        EXPECT_EQ(field(kPosY), c.wantPos) << c.pos;
        EXPECT_EQ(field(kPosYFraction), c.wantFraction) << c.pos;
    }
    // The X carry does not reach Y.
    place(0, 0xFFFF, 7, 0);
    velocity(0, 1, 0, 0);
    worldmove::moveObject(w, 0, 1, 3);
    EXPECT_EQ(field(kPosX), 1u);
    EXPECT_EQ(field(kPosY), 7u);
}

TEST_F(WorldObjectMotionTest, WrapBringsXIntoTheWorldAndMasksY) {
    struct Case {
        uint32_t x, y, wantX, wantY;
    };
    const Case cases[] = {
        {1536, 1024, 0, 0}, {0xFFFF, 1023, 1535, 1023}, {3071, 0x0401, 1535, 1},
        {0xFA00, 5, 0x0000, 5},  // -1536 comes back to 0
        {700, 0xFFFF, 700, 0x3FF},
    };
    for (const Case& c : cases) {
        place(c.x, 0x1234, c.y, 0x5678);
        worldmove::wrapObjectPosition(w);
        EXPECT_EQ(field(kPosX), c.wantX) << c.x;
        EXPECT_EQ(field(kPosY), c.wantY) << c.y;
        EXPECT_EQ(field(kPosXFraction), 0x1234u);
        EXPECT_EQ(field(kPosYFraction), 0x5678u);
    }
}

TEST_F(WorldObjectMotionTest, NegationIsTheTwosComplementOfTheWholeVelocity) {
    struct Case {
        uint32_t integer, fraction, wantInteger, wantFraction;
    };
    const Case cases[] = {
        {1, 0, 0xFFFF, 0}, {0, 0x8000, 0xFFFF, 0x8000}, {0, 0, 0, 0}, {0xFFFE, 0x4000, 1, 0xC000},
    };
    // The object comes in argument X, not from the current object.
    t.image->write16(worldimage::kCurrentObject, 0xBB0);
    w.argX() = static_cast<int32_t>(kMoObject);
    for (const Case& c : cases) {
        velocity(c.integer, c.fraction, 0x0003, 0x0001);
        worldmove::negateObjectVelocityX(w);
        EXPECT_EQ(field(kVelX), c.wantInteger) << c.integer << " " << c.fraction;
        EXPECT_EQ(field(kVelXFraction), c.wantFraction);
        EXPECT_EQ(field(kVelY), 3u);
        velocity(0, 0, c.integer, c.fraction);
        worldmove::negateObjectVelocityY(w);
        EXPECT_EQ(field(kVelY), c.wantInteger);
        EXPECT_EQ(field(kVelYFraction), c.wantFraction);
        EXPECT_EQ(field(kVelX), 0u);
    }
}

TEST_F(WorldObjectMotionTest, FollowTrackerSteersDiagonalStepsUpToItsLimit) {
    t.image->write8(worldimage::kRidingState, 2);
    w.walkDirection = 5;  // up-right
    set(kMemberIndex, 1);
    place(100, 0, 100, 0);
    set(kTargetX, 104);
    set(kTargetY, 100);  // already at the target row
    velocity(0, 0, 0, 0);
    worldmove::moveObject(w, 1, 2, 2);
    EXPECT_EQ(w.followTrackers[1].object, static_cast<int32_t>(kMoObject));
    EXPECT_EQ(w.followTrackers[1].stepCount, 1);
    EXPECT_EQ(field(kVelX), 2u);
    EXPECT_EQ(field(kVelY), 0u);
    EXPECT_EQ(field(kPosX), 102u);
    // Up-left: X goes negative.
    w.walkDirection = 4;
    set(kTargetY, 90);
    worldmove::moveObject(w, 1, 2, 2);
    EXPECT_EQ(field(kVelX), 0xFFFEu);
    EXPECT_EQ(field(kVelY), 0xFFFEu);
    EXPECT_EQ(field(kPosX), 100u);
    EXPECT_EQ(field(kPosY), 98u);
    // The limit reached: still, and the count starts again.
    worldmove::moveObject(w, 1, 2, 2);
    EXPECT_EQ(field(kVelX), 0u);
    EXPECT_EQ(field(kVelY), 0u);
    EXPECT_EQ(w.followTrackers[1].stepCount, 0);
    EXPECT_EQ(field(kPosY), 98u);
}

TEST_F(WorldObjectMotionTest, FollowTrackerStepsAsideForOtherObjectsAndModes) {
    struct Case {
        uint32_t transport;
        int32_t direction;
        uint32_t index;
    };
    const Case cases[] = {
        {2, 7, 3},     // a tracker index past the three trackers
        {2, 7, 0x80},
        {0, 7, 0},     // on foot
        {3, 7, 0},     // riding the second vehicle
        {2, 3, 0},     // a straight direction
    };
    for (const Case& c : cases) {
        t.image->write8(worldimage::kRidingState, c.transport);
        w.walkDirection = c.direction;
        set(kMemberIndex, c.index);
        place(10, 0, 10, 0);
        set(kTargetX, 20);
        set(kTargetY, 20);
        velocity(1, 0, 0, 0);
        worldmove::moveObject(w, 1, 1, 3);
        EXPECT_EQ(field(kPosX), 11u) << c.transport << " " << c.index;  // the velocity as it was
        EXPECT_EQ(field(kPosY), 10u);
        for (const WorldImpl::FollowTracker& f : w.followTrackers) EXPECT_EQ(f.object, -1);
    }
}

TEST_F(WorldObjectMotionTest, PairTrackerHandsItsVelocityOnUntilTheTarget) {
    t.image->write8(worldimage::kRidingState, 2);
    w.pairTrackers[1] = {static_cast<int32_t>(kMoObject), 1, 0xFFFF, 0, 1};
    place(50, 0, 60, 0);
    set(kTargetX, 50);  // X already there
    set(kTargetY, 40);
    worldmove::moveObject(w, 2, 1, 3);
    EXPECT_EQ(w.pairTrackers[1].velocityX, 0);
    EXPECT_EQ(field(kVelX), 0u);
    EXPECT_EQ(field(kVelY), 0xFFFFu);
    EXPECT_EQ(field(kPosY), 59u);
    EXPECT_EQ(w.pairTrackers[1].stepCount, 1);
    w.pairTrackers[1].stepCount = 3;
    worldmove::moveObject(w, 2, 1, 3);
    EXPECT_EQ(field(kVelY), 0u);
    EXPECT_EQ(w.pairTrackers[1].stepCount, 0);
    // An inactive tracker or walking on foot leaves the velocity alone.
    velocity(1, 0, 0, 0);
    w.pairTrackers[1].active = 0;
    worldmove::moveObject(w, 2, 1, 3);
    EXPECT_EQ(field(kVelX), 1u);
    w.pairTrackers[1].active = 1;
    t.image->write8(worldimage::kRidingState, 0);
    worldmove::moveObject(w, 2, 1, 3);
    EXPECT_EQ(field(kVelX), 1u);
    EXPECT_EQ(field(kPosX), 52u);
}

TEST_F(WorldObjectMotionTest, OverlapTestsSubtractTheFacingExtents) {
    // The extent records: +0 before and +2 after in X, +4 before and +6
    // after in Y, for P (own) and Q (other).
    t.image->write16(worldimage::kLayoutPointer, kMoExtentsP);
    t.image->write8(worldimage::kLayoutPointer + 2, 2);
    t.image->write16(worldimage::kAttributePointer, kMoExtentsQ);
    t.image->write8(worldimage::kAttributePointer + 2, 2);
    struct Case {
        uint32_t own, other;
        uint32_t pBefore, pAfter, qBefore, qAfter;
        bool overlap;
    };
    const Case cases[] = {
        {100, 100, 0, 0, 0, 0, true},    // the same place overlaps even without extents
        {100, 110, 0, 4, 6, 0, false},   // a gap just as wide as both extents
        {100, 110, 0, 5, 6, 0, true},
        {100, 110, 9, 4, 5, 9, false},   // only the facing sides count
        {110, 100, 5, 0, 0, 4, false},   // the other one before: its after, our before
        {110, 100, 6, 0, 0, 5, true},
    };
    for (const Case& c : cases) {
        t.image->write16(kMoBank2 + kMoExtentsP + 0, c.pBefore);
        t.image->write16(kMoBank2 + kMoExtentsP + 2, c.pAfter);
        t.image->write16(kMoBank2 + kMoExtentsP + 4, c.pBefore);
        t.image->write16(kMoBank2 + kMoExtentsP + 6, c.pAfter);
        t.image->write16(kMoBank2 + kMoExtentsQ + 0, c.qBefore);
        t.image->write16(kMoBank2 + kMoExtentsQ + 2, c.qAfter);
        t.image->write16(kMoBank2 + kMoExtentsQ + 4, c.qBefore);
        t.image->write16(kMoBank2 + kMoExtentsQ + 6, c.qAfter);
        t.image->write16(worldimage::kPointX, c.own);
        t.image->write16(worldimage::kTargetPointX, c.other);
        t.image->write16(worldimage::kPointY, c.own + 300);
        t.image->write16(worldimage::kTargetPointY, c.other + 300);
        w.setCarry(!c.overlap);
        worldmove::overlapX(w);
        EXPECT_EQ(w.carry(), c.overlap) << c.own << " " << c.other << " " << c.pAfter;
        w.setCarry(!c.overlap);
        worldmove::overlapY(w);
        EXPECT_EQ(w.carry(), c.overlap) << c.own << " " << c.other << " " << c.pAfter;
    }
}

TEST_F(WorldObjectMotionTest, SpriteResetHidesEveryEntryAndClearsTheHighTable) {
    for (uint32_t a = worldimage::kSpriteTable; a < 0x2E920; ++a) t.image->write8(a, 0x55);
    w.hideAllSprites();
    for (uint32_t i = 0; i < 128; ++i) {
        EXPECT_EQ(t.image->read8(worldimage::kSpriteTable + 4 * i), 0x55u);
        EXPECT_EQ(t.image->read8(worldimage::kSpriteTable + 4 * i + 1), 0xE0u);
    }
    EXPECT_EQ(t.image->read8(0x2E900), 0u);
    EXPECT_EQ(t.image->read8(0x2E91E), 0u);
    EXPECT_EQ(t.image->read8(0x2E91F), 0x55u);  // the last high byte keeps its value
}

}  // namespace
