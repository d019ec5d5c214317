// The followers' path routines on a small walled tile map: the leg plans
// for free and blocked routes, the fallback to an older trail point, the
// nearness boxes and their one-pixel asymmetry, the trail lag points and
// the facing.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/map/Work2E000.h"
#include "tests/world/WorldPartyFixture.h"
#include "world/party/WorldFollower.h"

namespace {

using namespace partytest;

constexpr uint32_t kFptFollowerRoutine = 0x3AE2;
// The follower stands on tile (10, 20).
constexpr uint32_t kFptFollowerX = 80;
constexpr uint32_t kFptFollowerY = 160;

struct FptTile {
    uint32_t column;
    uint32_t row;
};

class WorldFollowerPathsTest : public PartyWorld {
protected:
    uint32_t follower(uint32_t slot = 1) { return place(8, kFptFollowerRoutine, slot, kFptFollowerX, kFptFollowerY); }
    // Plans from the follower to the leader at tile (column, row).
    uint32_t planTo(uint32_t column, uint32_t row, const std::vector<FptTile>& walls) {
        for (const FptTile& tile : walls) wall(tile.column, tile.row);
        setLeader(column * 8, row * 8);
        fillTrail(column * 8, row * 8, 4);
        const uint32_t o = follower();
        worldfollow::targetFromTrail(w);
        worldfollow::computeTargetDelta(w);
        worldfollow::planFollowerLegs(w);
        return byte(o, worldobj::kLegs);
    }
};

TEST_F(WorldFollowerPathsTest, PlansFromRouteBitsAndDeltas) {
    // Route 1 runs along row 19 to the leader's column, then up it; route 2
    // runs up columns 9 and 10, then along the row above the leader's.
    struct Case {
        const char* name;
        FptTile leader;
        std::vector<FptTile> walls;
        uint32_t plan;
        uint32_t routes;
    };
    const Case cases[] = {
        {"same column", {10, 12}, {}, 0x21, 0},
        {"same row", {16, 20}, {}, 0x11, 0},
        {"taller than wide", {16, 12}, {}, 0x22, 0},
        {"wider than tall", {20, 14}, {}, 0x12, 0},
        {"row-first route walled", {16, 12}, {{13, 19}}, 0x22, 1},
        {"column-first route walled", {20, 14}, {{10, 15}}, 0x12, 2},
        {"walled at the leader's column", {16, 12}, {{15, 14}}, 0x22, 1},
        {"a wall beside the route stays out of it", {16, 12}, {{13, 20}, {17, 14}}, 0x22, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (uint32_t column = 0; column < kPtMapTiles; ++column) {
            for (uint32_t row = 0; row < kPtMapTiles; ++row) setTile(column, row, 0);
        }
        EXPECT_EQ(planTo(c.leader.column, c.leader.row, c.walls), c.plan);
        EXPECT_EQ(m.read8(worldparty::kRouteBits), c.routes);
        EXPECT_EQ(static_cast<uint32_t>(w.argA()), c.routes);
    }
}

TEST_F(WorldFollowerPathsTest, EachScanRunAloneReadsTheLayoutCopy) {
    // The tile lookup's layout and attribute pointers start elsewhere; each
    // scan points them at the layout copy and its attribute table itself.
    struct Case {
        const char* name;
        bool rowScan;
        FptTile wallAt;
        uint32_t end;  // column (row scan) or row (column scan) the scan runs to
        bool blocked;
    };
    const Case cases[] = {
        {"row scan into a wall", true, {13, 19}, 16, true},
        {"row scan past a wall on another row", true, {13, 20}, 16, false},
        {"column scan into a wall beside it", false, {9, 15}, 12, true},
        {"column scan into a wall on its own column", false, {10, 15}, 12, true},
        {"column scan past a wall two columns off", false, {12, 15}, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (uint32_t column = 0; column < kPtMapTiles; ++column) {
            for (uint32_t row = 0; row < kPtMapTiles; ++row) setTile(column, row, 0);
        }
        wall(c.wallAt.column, c.wallAt.row);
        for (uint32_t at = 0x2E010; at < 0x2E016; ++at) m.write8(at, 0);  // both 24-bit pointers
        follower();
        m.write8(worldparty::kScanColumn, 10);
        m.write8(worldparty::kScanRow, 20);
        m.write8(worldparty::kScanEnd, c.end);
        if (c.rowScan) {
            worldfollow::scanRowBlocked(w);
        } else {
            worldfollow::scanColumnBlocked(w);
        }
        EXPECT_EQ(w.carry(), c.blocked);
        EXPECT_EQ(m.read16(0x2E010) | m.read8(0x2E012) << 16, 0x023800u);
        EXPECT_EQ(m.read16(0x2E013) | m.read8(0x2E015) << 16, 0x025000u);
    }
}

TEST_F(WorldFollowerPathsTest, BothRoutesBlockedTakesTheNewestReachableTrailPoint) {
    // Both routes to the leader at (16, 12) are walled; the trail's third
    // newest point, straight above on tile (10, 17), can be reached.
    setTile(13, 19, kPtWall);
    setTile(10, 15, kPtWall);
    setLeader(128, 96);
    fillTrail(128, 96, 4);
    setTrail(30, 83, 139);  // (4 - 2 - 4) & 0x1F; cut to the grid
    const uint32_t o = follower();
    worldfollow::targetFromTrail(w);
    worldfollow::computeTargetDelta(w);
    worldfollow::planFollowerLegs(w);
    EXPECT_EQ(word(o, worldobj::kTargetX), 80u);
    EXPECT_EQ(word(o, worldobj::kTargetY), 136u);
    EXPECT_EQ(word(o, worldobj::kDeltaX), 0u);
    EXPECT_EQ(word(o, worldobj::kDeltaY), 0xFFE8u);  // -24
    EXPECT_EQ(byte(o, worldobj::kLegs), 0x21u);
}

TEST_F(WorldFollowerPathsTest, NoReachableTrailPointPlansTheLagPointAsIfFree) {
    setTile(13, 19, kPtWall);
    setTile(10, 15, kPtWall);
    setLeader(128, 96);
    fillTrail(128, 96, 6);
    setTrail(4, 152, 112);  // newest: (6 - 2)
    setTrail(2, 128, 104);  // the one before it
    for (uint32_t slot : {1u, 2u}) {
        SCOPED_TRACE(slot);
        const uint32_t o = follower(slot);
        worldfollow::targetFromTrail(w);
        worldfollow::computeTargetDelta(w);
        worldfollow::planFollowerLegs(w);
        EXPECT_EQ(m.read8(worldparty::kRouteBits), 3u);
        EXPECT_EQ(word(o, worldobj::kTargetX), slot == 1 ? 152u : 128u);
        EXPECT_EQ(word(o, worldobj::kTargetY), slot == 1 ? 112u : 104u);
        EXPECT_EQ(byte(o, worldobj::kLegs), slot == 1 ? 0x12u : 0x22u);
    }
}

TEST_F(WorldFollowerPathsTest, NearnessBoxesSpan33And65PixelsWithoutWrapping) {
    struct Case {
        uint32_t slot;  // 1 small box, 2 large
        uint32_t x;
        uint32_t y;
        int32_t dx;
        int32_t dy;
        bool near;
    };
    const Case cases[] = {
        {1, 100, 100, -16, 0, true},  {1, 100, 100, 16, 0, true},   {1, 100, 100, 17, 0, false},
        {1, 100, 100, -17, 0, false}, {1, 100, 100, 0, -16, true},  {1, 100, 100, 0, 17, false},
        {2, 100, 100, -32, 32, true}, {2, 100, 100, 33, 0, false},  {2, 100, 100, 0, -33, false},
        {1, 10, 100, 0, 0, false},    {2, 100, 20, 0, 0, false},    {1, 1530, 100, -1526, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slot << " at " << c.x << "," << c.y << " leader +" << c.dx << ",+" << c.dy);
        place(8, kFptFollowerRoutine, c.slot, c.x, c.y);
        setLeader((c.x + static_cast<uint32_t>(c.dx)) & 0xFFFF, (c.y + static_cast<uint32_t>(c.dy)) & 0xFFFF);
        if (c.slot == 1) {
            worldfollow::leaderNearSmall(w);
        } else {
            worldfollow::leaderNearLarge(w);
        }
        EXPECT_EQ(w.carry(), c.near);
    }
    // The box's edges and the leader are left in the scratch words.
    place(8, kFptFollowerRoutine, 1, 100, 200);
    setLeader(90, 210);
    worldfollow::leaderNearSmall(w);
    EXPECT_EQ(m.read16(0x2E000), 184u);
    EXPECT_EQ(m.read16(0x2E002), 217u);
    EXPECT_EQ(m.read16(0x2E004), 84u);
    EXPECT_EQ(m.read16(0x2E006), 117u);
    EXPECT_EQ(m.read16(0x2E008), 90u);
    EXPECT_EQ(m.read16(0x2E00A), 210u);
}

TEST_F(WorldFollowerPathsTest, LegsFacingAndPublishedPosition) {
    const uint32_t o = follower(2);
    struct Case {
        uint32_t deltaX;
        uint32_t deltaY;
        int leg;  // 0 horizontal, 1 vertical, 2 diagonal
        uint32_t velX;
        uint32_t velY;
        uint32_t facing;
    };
    const Case cases[] = {
        {0xFFF8, 8, 0, 0xFFFF, 0, 2},
        {0, 8, 0, 1, 0, 3},
        {8, 0xFFF0, 1, 0, 0xFFFF, 0},
        {8, 0, 1, 0, 1, 1},
        {0xFFF8, 0xFFF8, 2, 0xFFFF, 0xFFFF, 2},
    };
    for (const Case& c : cases) {
        setWord(o, worldobj::kVelXFraction, 0x1234);
        setWord(o, worldobj::kVelYFraction, 0x5678);
        setWord(o, worldobj::kDeltaX, c.deltaX);
        setWord(o, worldobj::kDeltaY, c.deltaY);
        setByte(o, worldobj::kFacing, 0x81);
        if (c.leg == 0) worldfollow::startHorizontalLeg(w);
        if (c.leg == 1) worldfollow::startVerticalLeg(w);
        if (c.leg == 2) worldfollow::startDiagonalStep(w);
        EXPECT_EQ(word(o, worldobj::kVelX), c.velX);
        EXPECT_EQ(word(o, worldobj::kVelY), c.velY);
        EXPECT_EQ(word(o, worldobj::kVelXFraction), 0u);
        EXPECT_EQ(word(o, worldobj::kVelYFraction), 0u);
        worldfollow::facingFromVelocity(w);
        EXPECT_EQ(byte(o, worldobj::kFacing), 0x80u | c.facing);
        EXPECT_EQ(byte(o, worldobj::kPrevFacing), 1u);
    }
    // No velocity faces up and keeps the walk bit.
    setWord(o, worldobj::kVelX, 0);
    setWord(o, worldobj::kVelY, 0);
    setByte(o, worldobj::kFacing, 0x83);
    worldfollow::facingFromVelocity(w);
    EXPECT_EQ(byte(o, worldobj::kFacing), 0x80u);

    worldfollow::publishPartyPosition(w);
    EXPECT_EQ(m.read16(worldparty::kPartyX + 8), kFptFollowerX);
    EXPECT_EQ(m.read16(worldparty::kPartyY + 8), kFptFollowerY);
}

TEST_F(WorldFollowerPathsTest, WalkAnimationRestartsOnlyOnAChangeOfFacing) {
    const uint32_t o = follower(1);
    m.write16(worldscript::kAnimationTable + 2 * 5, 0x4100);
    m.write8(0x3397F + 2 * 2, 5);  // walk animation of facing left
    m.write8(worldparty::kIdleCounters + 1, 77);
    setByte(o, worldobj::kFacing, 0x02);
    setByte(o, worldobj::kPrevFacing, 2);
    worldfollow::refreshWalkAnimation(w);  // walk bit clear: restarts
    EXPECT_EQ(m.read8(worldparty::kIdleCounters + 1), 0u);
    EXPECT_EQ(byte(o, worldobj::kFacing), 0x82u);
    EXPECT_EQ(word(o, worldobj::kAnimPointer), 0x4100u);
    setWord(o, worldobj::kAnimPointer, 0x4123);
    worldfollow::refreshWalkAnimation(w);  // same facing, walk bit set: kept
    EXPECT_EQ(word(o, worldobj::kAnimPointer), 0x4123u);
}

}  // namespace
