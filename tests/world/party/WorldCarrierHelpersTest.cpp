// The carrier helpers: the landing watch and its spot test near the map's
// top and left edges, the parked carrier on and off its map, the two
// proximity tests, the carrier's music and the tile probe under an
// object's feet across the wrap at column 0.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "tests/world/WorldPartyFixture.h"
#include "world/WorldStartAddresses.h"
#include "world/party/WorldCarrier.h"

namespace {

using namespace partytest;
using namespace worldparty;

// Each test writes a situation into the fixture's memory image, calls one carrier routine directly
// and checks the carry flag and the bytes left behind. Carry differs in meaning: for the spot and
// proximity tests it is a hit, for the parked carrier it says the object ends, and for the music
// it says the request was held. The carrier's position, map and status are shared memory that
// persists between calls, so the table-driven tests write their varying inputs again for each row.
constexpr uint32_t kChtParkedRoutine = 0x495E;
constexpr uint32_t kChtLandingRoutine = 0x49CF;
constexpr uint32_t kChtLandingPlace = 76;

class WorldCarrierHelpersTest : public PartyWorld {
protected:
    void setCarrier(uint32_t x, uint32_t y) {
        m.write16(kCarrierPosX, x);
        m.write16(kCarrierPosY, y);
    }
    void setLanding(uint32_t x, uint32_t y) {
        m.write16(kLandingX, x);
        m.write16(kLandingY, y);
    }
};

TEST_F(WorldCarrierHelpersTest, LandingSpotsAroundTheCarrierButNotNearTheTopOrLeftEdge) {
    struct Case {
        const char* name;
        uint32_t carrierX, carrierY, landingX, landingY;
        bool found;
    };
    // Distances run from the carrier to the landing point. (104, 96) is 4 pixels off on each axis
    // and counts as over it; 20 pixels on one axis or both is one step and is found, while 24,
    // from 100 to 76, is too far. The two failing edge rows also use 20 pixels but start at 12, so
    // they fail for their position, not their distance.
    const Case cases[] = {
        {"over the landing point", 100, 100, 104, 96, true},
        {"one step above", 100, 100, 100, 80, true},
        {"one step right", 24, 100, 44, 100, true},
        {"one step down-left", 100, 100, 80, 120, true},
        {"too far", 100, 100, 100, 76, false},
        {"right of the left edge", 12, 100, 32, 100, false},
        {"below the top edge", 100, 12, 100, 32, false},
        {"over it at the edge", 12, 12, 12, 12, true},
    };
    const uint32_t task = place(5, kChtLandingRoutine, 0, 0, 0);
    (void)task;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCarrier(c.carrierX, c.carrierY);
        setLanding(c.landingX, c.landingY);
        m.write8(kRidingByte, 2);
        m.write8(kCarrierStatus, 0x20);
        m.write8(kProbeFlags, 1);
        // Seeded with a value that is neither expected result, so the 0 after a miss proves the
        // watch cleared it.
        m.write16(kPlaceNumber, 3);
        worldcarrier::carrierLandingTask(w);
        EXPECT_FALSE(w.carry());
        EXPECT_EQ(m.read8(kCarrierStatus), c.found ? 0x28u : 0x20u);
        EXPECT_EQ(m.read16(kPlaceNumber), c.found ? kChtLandingPlace : 0u);
        // A hit adds bit 0x02 to the seeded 1, giving 3; a miss leaves bit 0x01 alone.
        EXPECT_EQ(m.read8(kProbeFlags), c.found ? 3u : 1u);
    }
    // The spot test alone: nothing at all below 16 on either axis.
    setCarrier(15, 200);
    // Here x is 15 and y is 200, so the low x alone rules out all eight directions. The hit at
    // (12, 12) in the table therefore cannot come from these spots.
    setLanding(15, 192);
    for (int d = 0; d < 8; ++d) {
        worldcarrier::testLandingSpot(w, d);
        EXPECT_FALSE(w.carry()) << d;
    }
}

TEST_F(WorldCarrierHelpersTest, TheLandingWatchClearsWhenNotRidingOrSuspended) {
    place(5, kChtLandingRoutine, 0, 0, 0);
    setCarrier(100, 100);
    // The carrier is exactly on the landing point, so distance cannot be why the watch clears.
    setLanding(100, 100);
    for (uint32_t riding : {0u, 2u}) {
        const uint32_t status = riding == 2 ? 0x18u : 0x08u;  // 0x10 suspends the watch
        m.write8(kRidingByte, riding);
        m.write8(kCarrierStatus, status);
        m.write8(kProbeFlags, 2);
        m.write16(kPlaceNumber, kChtLandingPlace);
        worldcarrier::carrierLandingTask(w);
        // Only bit 0x08 goes: 0x08 becomes 0, and 0x18 becomes 0x10 with the suspend bit kept.
        EXPECT_EQ(m.read8(kCarrierStatus), status & ~0x08u);
        EXPECT_EQ(m.read16(kPlaceNumber), 0u);
        EXPECT_EQ(m.read8(kProbeFlags), 0u);
    }
}

TEST_F(WorldCarrierHelpersTest, TheParkedCarrierShowsOnItsMapOnly) {
    // Table entries are words, hence the factor 2. Entry 0x1F is expected in flight and 0x4E when
    // landed; their different pointers let the checks tell which was started.
    m.write16(worldscript::kAnimationTable + 2 * 0x1F, 0x4000);
    m.write16(worldscript::kAnimationTable + 2 * 0x4E, 0x4001);
    m.write8(0x34001, kPtAnimEndCommand);
    setCarrier(300, 400);
    m.write16(kCarrierMap, 497);
    m.write16(worldimage::kMapNumber, 498);
    const uint32_t o = place(6, kChtParkedRoutine, 0, 0, 0);
    worldcarrier::parkedCarrierTask(w);
    EXPECT_TRUE(w.carry());  // another map: the object ends
    EXPECT_EQ(byte(o, worldobj::kState), 0u);

    // 497 | 0x400 is 1521, and its low 10 bits are 497 again, so the maps match.
    m.write16(worldimage::kMapNumber, 497 | 0x400);  // compared on 10 bits
    // A nonzero seed, so the 0 expected below shows that the first run on the right map clears
    // this word.
    setWord(o, 0x10, 0xFFFF);
    worldcarrier::parkedCarrierTask(w);
    EXPECT_FALSE(w.carry());
    EXPECT_EQ(byte(o, worldobj::kState), 1u);
    EXPECT_EQ(word(o, 0x10), 0u);
    EXPECT_EQ(byte(o, worldobj::kSpriteAttr), 0xA0u);
    EXPECT_EQ(word(o, worldobj::kAnimPointer), 0x4001u);
    EXPECT_EQ(word(o, worldobj::kPosX), 300u);
    // Landed, the object stands 24 pixels above the carrier's y: 400 - 24 = 376. In flight it is
    // 24 below, at 424.
    EXPECT_EQ(word(o, worldobj::kPosY), 376u);

    m.write8(kCarrierStatus, 0x20);
    m.write8(kCarrierAirborne, 1);
    worldcarrier::parkedCarrierTask(w);
    EXPECT_EQ(byte(o, worldobj::kSpriteAttr), 0xB0u);
    EXPECT_EQ(word(o, worldobj::kAnimPointer), 0x4000u);
    EXPECT_EQ(word(o, worldobj::kPosY), 424u);
    m.write8(kCarrierStatus, 0x00);  // airborne without flight counts as landed
    worldcarrier::parkedCarrierTask(w);
    EXPECT_EQ(word(o, worldobj::kPosY), 376u);
}

TEST_F(WorldCarrierHelpersTest, ProximityToTheParkedCarrierAndTheSecondObject) {
    place(6, 0x4CC5, 0, 0, 0);
    setCarrier(300, 400);
    m.write16(kSecondX, 500);
    m.write16(kSecondY, 600);
    m.write16(kCarrierMap, 497);
    struct Case {
        const char* name;
        bool second;
        uint32_t map, status, pointX, pointY;
        bool near;
    };
    // The third and fourth rows put the point exactly on the carrier, so only the missing 0x80
    // status bit or the map can refuse them. Unlike the parked carrier's task, this test does not
    // mask the map number: 497 | 0x400 is another map.
    const Case cases[] = {
        {"carrier near", false, 497, 0x80, 310, 390, true},
        {"carrier far", false, 497, 0x80, 316, 400, false},
        {"carrier not boardable", false, 497, 0x00, 300, 400, false},
        {"carrier map compared whole", false, 497 | 0x400, 0x80, 300, 400, false},
        {"second object near", true, 499, 0x80, 505, 595, true},
        {"second object on another map", true, 498, 0x80, 500, 600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.write16(worldimage::kMapNumber, c.map);
        m.write8(c.second ? kSecondStatus : kCarrierStatus, c.status);
        m.write16(worldimage::kPointX, c.pointX);
        m.write16(worldimage::kPointY, c.pointY);
        // The extents are reached through a 24-bit pointer: the low word here, then the bank byte.
        m.write16(worldimage::kLayoutPointer, kLeaderExtents);
        m.write8(worldimage::kLayoutPointer + 2, kExtentBank);
        if (c.second) {
            worldcarrier::testNearSecondObject(w);
        } else {
            worldcarrier::testNearParkedCarrier(w);
        }
        EXPECT_EQ(w.carry(), c.near);
    }
}

TEST_F(WorldCarrierHelpersTest, FeetProbeWrapsColumnZeroToTheLastColumn) {
    const uint32_t o = place(6, 0x4CC5, 0, 0, 0);
    // Tile (191, 4) through a chip of its own; tile (0, 4) in the fixture.
    m.write8(kPtLayout + 2 * kPtLayoutRowBytes + 95, 250);
    // One layout byte covers two tiles each way, so tile (191, 4) lies in layout column 95, row 2.
    // Attributes take two bytes per chip, which puts those of chip 250 at offset 500.
    m.write8(kPtAttributes + 250 * 2, 0x05);
    setTile(0, 4, 9);
    setTile(2, 4, 6);
    setTile(3, 4, 3);
    struct Case {
        uint32_t column, row, left, right, rowAfter;
    };
    // The probe reads the row below the point, at the column to its left and at its own. From (0,
    // 3) that is tiles (191, 4) and (0, 4), giving 5 and 9. Row 0x7F steps to 0, not 0x80.
    const Case cases[] = {{0, 3, 5, 9, 4}, {3, 3, 6, 3, 4}, {3, 0x7F, 0, 0, 0}};
    for (const Case& c : cases) {
        m.write16(worldimage::kPointX, c.column);
        m.write16(worldimage::kPointY, c.row);
        worldcarrier::probeFeetTiles(w);
        EXPECT_EQ(byte(o, 0x2E), c.left) << c.column;
        EXPECT_EQ(byte(o, 0x2F), c.right) << c.column;
        // The stepped row is written back to the point, so a caller finds its y changed.
        EXPECT_EQ(m.read16(worldimage::kPointY), c.rowAfter);
    }
}

TEST_F(WorldCarrierHelpersTest, CarrierMusicIsSentAndRemembered) {
    m.write8(worldstart::kPendingState, 0);
    worldcarrier::playCarrierMusic(w);
    EXPECT_FALSE(w.carry());
    EXPECT_EQ(m.read8(worldstart::kPendingSound), 0x10u);
    EXPECT_EQ(m.read8(worldstart::kPendingSound + 1), 0x13u);
    EXPECT_EQ(m.read8(worldstart::kWorldMusic), 0x13u);
    // Held: nothing is sent and the music byte stays.
    m.write8(worldstart::kPendingState, 0x80);
    // Differs from the 0x13 a sent request stores, so an unchanged 0x02 shows the held call wrote
    // nothing here.
    m.write8(worldstart::kWorldMusic, 0x02);
    worldcarrier::playCarrierMusic(w);
    EXPECT_TRUE(w.carry());
    EXPECT_EQ(m.read8(worldstart::kWorldMusic), 0x02u);
}

}  // namespace
