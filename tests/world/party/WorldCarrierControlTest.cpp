// The flying carrier on a tile-attribute fixture: the 48-step take-off and
// the story point that turns it into an event, landing refused over
// blocked or event tiles, next to the second object or inside the world's
// no-landing rectangle (with the frame's other buttons still handled), the
// diagonal facings, the destination answers and their rewrites, and the
// cancelled selection.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/map/Work10000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/CommonData.h"
#include "tests/ui/MenuFixture.h"
#include "tests/world/WorldPartyFixture.h"
#include "ui/input/PadButton.h"
#include "world/WorldModes.h"
#include "world/WorldStartAddresses.h"
#include "world/party/WorldCarrier.h"
#include "world/party/WorldCarrierAddresses.h"

namespace {

using namespace partytest;
using namespace worldparty;
using namespace worldcarrier;
using namespace worldobj;

constexpr uint32_t kCctRoutine = 0x42DD;
// The routine word a slot holds once a script has been started in it; scriptObjects() recognises
// script slots by this value alone.
constexpr uint32_t kCctScriptRoutine = 0x0F63;
constexpr uint32_t kCctOpenWorldMap = 498;  // world 2: no no-landing rectangle
// 160 pixels is tile 20 (160 / 8). The destination test relies on this: entry column and row 20
// there mean the carrier's own tile was kept.
constexpr uint32_t kCctX = 160;
constexpr uint32_t kCctY = 160;

// Drives the carrier routine alone, one call per step, on slot 1 of the object table. The tests
// write flags, riding byte, map number and pad directly into the work image, call frames(), then
// read back the state byte and the image. The carrier's position exists twice, in the kCarrierPos
// words and in the object's own kPosX and kPosY, and the two can differ during take-off and
// landing.
class WorldCarrierControlTest : public PartyWorld {
protected:
    WorldCarrierControlTest() {
        activeVirtualController = &pad;
        m.write16(worldimage::kMapNumber, kCctOpenWorldMap);
        m.write16(kCarrierPosX, kCctX);
        m.write16(kCarrierPosY, kCctY);
        o = place(1, kCctRoutine, 0, 0, 0);
        // The facing animations are not this fixture's: any animation the
        // carrier keeps ends at once.
        setWord(o, kAnimPointer, kPtAnimEndAt);
    }
    // The global pointer refers to the member pad, so it has to be cleared before the pad goes
    // away with the fixture.
    ~WorldCarrierControlTest() override { activeVirtualController = nullptr; }

    // n steps of the object loop for the carrier alone.
    void frames(int n, uint32_t pressed = 0, uint32_t held = 0) {
        // The pad is set once for all n steps, so with n above 1 a pressed button counts as newly
        // pressed in every one of them.
        pad.pressed = pressed;
        pad.held = held;
        for (int i = 0; i < n; ++i) {
            select(o);
            worldcarrier::carrierControl(w);
            ASSERT_FALSE(w.carry());
            // Only the carrier routine is called here, so the age has to be advanced by hand after
            // each step.
            setWord(o, kAge, word(o, kAge) + 1);
        }
        pad.pressed = pad.held = 0;
    }
    // The states as these tests meet them: 0 start, 1 on the ground waiting for the party, 2
    // climbing, 3 hovering, 4 moving, 5 landing, 6 waiting for a destination, 7 departing, 8
    // grounded after a cancelled selection until the party gets off.
    uint32_t state() const { return byte(o, kState); }
    uint32_t flags() const { return m.read8(kCarrierStatus); }
    // A carrier in flight at (x, y): party aboard, flight possible.
    void flyingAt(uint32_t x, uint32_t y, uint32_t extraFlags = 0) {
        m.write16(kCarrierPosX, x);
        m.write16(kCarrierPosY, y);
        m.write8(kCarrierStatus, kCarrierAboard | kCarrierCanFly | extraFlags);
        setByte(o, kState, 0);
        // With the party already aboard and flight possible, a single step leads from state 0
        // straight to 3, without the climb of states 1 and 2.
        frames(1);
        ASSERT_EQ(state(), 3u);
    }
    int scriptObjects() const {
        int n = 0;
        for (int k = 0; k < kRecordCount; ++k) n += m.read16(fieldAddress(recordOffset(k), kRoutine)) == kCctScriptRoutine;
        return n;
    }

    menutest::FakePad pad;
    uint32_t o = 0;
};

TEST_F(WorldCarrierControlTest, TakeOffClimbsFor48StepsAndAtStory211StartsTheEvent) {
    // 210 and 212 enclose 211 to show that the event needs exactly that story value, not a value
    // from 211 on.
    for (uint32_t story : {210u, 211u, 212u}) {
        SCOPED_TRACE(story);
        m.write8(kStoryCopy, story);
        // Without the aboard flag the carrier stops in state 1 and waits; with it, state 0 would
        // go straight to flight as in flyingAt.
        m.write8(kCarrierStatus, kCarrierCanFly);
        m.write8(kRidingByte, 0);
        m.write8(worldimage::kWorldMode, kWorldModeWalk);
        setByte(o, kState, 0);
        frames(3);
        EXPECT_EQ(state(), 1u);
        EXPECT_EQ(byte(o, kSpriteAttr), 0xA0u);
        m.write8(kRidingByte, 2);
        frames(48);
        EXPECT_EQ(state(), 2u);
        EXPECT_EQ(flags() & kCarrierAboard, kCarrierAboard);
        EXPECT_EQ(byte(o, kSpriteAttr), 0xB0u);
        EXPECT_EQ(word(o, kPosY), kCctY - 24);  // half a pixel up for 48 steps
        // Script slots are not cleared between the passes, so the count is compared with its value
        // just before the deciding 49th step.
        const int before = scriptObjects();
        frames(1);
        if (story == 211) {
            EXPECT_EQ(state(), 2u);
            EXPECT_EQ(m.read8(worldimage::kWorldMode), static_cast<uint32_t>(kWorldModeAuto));
            EXPECT_EQ(scriptObjects(), before + 1);
        } else {
            EXPECT_EQ(state(), 3u);
            // The lift of 24 pixels is taken off the object's Y again once it is airborne: 136
            // during the last climbing step, then 160. Landing starts by putting it back on.
            EXPECT_EQ(word(o, kPosY), kCctY);
            EXPECT_EQ(m.read8(kCarrierAirborne), 1u);
            EXPECT_EQ(scriptObjects(), before);
        }
    }
}

TEST_F(WorldCarrierControlTest, LandsOnlyWhereTheGroundTheSecondObjectAndTheWorldAllow) {
    struct Case {
        const char* name;
        uint32_t map;
        uint32_t x, y;
        uint32_t attribute;  // of the tile under the carrier
        bool nearSecond;
        bool lands;
    };
    // Each refusal has one cause. The second-object case uses map 499 at column 20, outside that
    // world's rectangle; 0x0E * 8 = 112 is column 14, the first one to the right of it.
    const Case cases[] = {
        {"open ground", kCctOpenWorldMap, kCctX, kCctY, 0, false, true},
        {"blocking bit 0", kCctOpenWorldMap, kCctX, kCctY, 1, false, false},
        {"blocking bit 1", kCctOpenWorldMap, kCctX, kCctY, 2, false, false},
        {"event bit 2", kCctOpenWorldMap, kCctX, kCctY, 4, false, false},
        {"bit 3 does not matter", kCctOpenWorldMap, kCctX, kCctY, 8, false, true},
        {"next to the second object", 499, kCctX, kCctY, 0, true, false},
        {"inside world 3's rectangle", 499, 40, 40, 0, false, false},
        {"world 3 right of its rectangle", 499, 0x0E * 8, 40, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.write16(worldimage::kMapNumber, c.map);
        // The second object is placed exactly on the carrier in every case, so this status bit
        // alone decides whether it is in the way.
        m.write8(kSecondStatus, c.nearSecond ? 0x80 : 0);
        m.write16(kSecondX, c.x);
        m.write16(kSecondY, c.y);
        // Clears the tile set by the previous case, which would otherwise still refuse a landing
        // there.
        for (uint32_t col = 0; col < 32; ++col) {
            for (uint32_t row = 0; row < 32; ++row) setTile(col, row, 0);
        }
        setTile(c.x / 8, c.y / 8, c.attribute);
        flyingAt(c.x, c.y);
        // Decide with the menu button: refused, the menu opens instead.
        frames(1, PadButton::kDecide | PadButton::kY);
        EXPECT_EQ(state(), c.lands ? 5u : 3u);
        EXPECT_EQ(m.read8(worldimage::kWorldMode), static_cast<uint32_t>(c.lands ? kWorldModeWalk : kWorldModeMenu));
        m.write8(worldimage::kWorldMode, kWorldModeWalk);
        if (!c.lands) continue;
        EXPECT_EQ(word(o, kPosY), c.y - 24);
        EXPECT_EQ(m.read8(kCarrierAirborne), 0u);
        frames(49);
        EXPECT_EQ(state(), 0u);
        EXPECT_EQ(flags() & kCarrierAboard, 0u);
        EXPECT_EQ(byte(o, kSpriteAttr), 0xA0u);
    }
}

TEST_F(WorldCarrierControlTest, ARefusedLandingStillSteers) {
    setTile(kCctX / 8, kCctY / 8, 1);
    flyingAt(kCctX, kCctY);
    // Press and held direction arrive in the same step: the blocked tile refuses the landing, and
    // the step must still go on to steering. It is also the first of the four moving steps, 4 * 2
    // = 8 pixels or one tile.
    frames(1, PadButton::kDecide, PadButton::kRight);
    EXPECT_EQ(state(), 4u);
    frames(3);
    EXPECT_EQ(state(), 3u);  // four steps of 2 pixels reach the probe point
    EXPECT_EQ(m.read16(kCarrierPosX), kCctX + 8);
    EXPECT_EQ(m.read16(kCarrierPosY), kCctY);
}

// A diagonal faces up or down only if that same direction was the last straight one; otherwise it
// faces left or right. Up-left after up gives 0, but up-left after down gives 2.
TEST_F(WorldCarrierControlTest, DiagonalsFaceUpOrDownOnlyAfterThatStraightDirection) {
    struct Case {
        int32_t lastStraight;  // 0 up, 1 down, 2 left, 3 right
        uint32_t held;
        uint32_t facing;
    };
    const uint32_t upLeft = PadButton::kUp | PadButton::kLeft;
    const uint32_t upRight = PadButton::kUp | PadButton::kRight;
    const uint32_t downLeft = PadButton::kDown | PadButton::kLeft;
    const uint32_t downRight = PadButton::kDown | PadButton::kRight;
    const Case cases[] = {
        {0, upLeft, 0}, {2, upLeft, 2}, {3, upLeft, 2}, {1, upLeft, 2},  {0, upRight, 0},   {2, upRight, 3},
        {1, downLeft, 1}, {0, downLeft, 2}, {1, downRight, 1}, {3, downRight, 3},
    };
    for (const Case& c : cases) {
        // The trace reads as last direction, then facing: 203 is last left (2), expected right
        // (3).
        SCOPED_TRACE(c.lastStraight * 100 + static_cast<int>(c.facing));
        flyingAt(kCctX, kCctY);
        w.flight.lastStraightDirection = c.lastStraight;
        frames(1, 0, c.held);
        EXPECT_EQ(byte(o, kFacing), c.facing);
        EXPECT_EQ(m.read8(worldstart::kEntryFacing) & 3, c.facing);
        EXPECT_EQ(w.flight.lastStraightDirection, c.lastStraight);  // diagonals keep it
        EXPECT_EQ(state(), 4u);
    }
    // The counterpart to the diagonals: a single direction does replace the remembered one.
    flyingAt(kCctX, kCctY);
    frames(1, 0, PadButton::kLeft);
    EXPECT_EQ(w.flight.lastStraightDirection, 2);
    EXPECT_EQ(byte(o, kFacing), 2u);
}

TEST_F(WorldCarrierControlTest, DestinationAnswersAreMappedBeforeTheDepartureScript) {
    struct Case {
        const char* name;
        bool canFly;
        uint32_t answer;
        uint32_t destination;
        // The entry place expected afterwards. 20, 20, 2 is the carrier's own tile and facing, so
        // those rows expect no rewrite.
        uint32_t column, row, facing;
        uint32_t departureFlags;
    };
    // The carrier stands at tile (20, 20) facing left.
    const Case cases[] = {
        {"fixed entry", false, 0x1D9, 0x1D9, 7, 8, 1, 0},
        {"split, grounded", false, 0x1F7, 0x1D8, 7, 8, 1, 0},
        {"split, flying", true, 0x1F7, 0x1B0, 7, 0x18, 1, 0},
        {"redirected without flight", false, 0x1F2, 0xF3, 8, 0x0C, 1, 1},
        {"not redirected in flight", true, 0x1F2, 0x1F2, 20, 20, 2, 0},
        {"any other map", false, 0x123, 0x123, 20, 20, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.write8(kDepartureFlags, 0);
        m.write8(kDepartureClear, 0x55);
        flyingAt(kCctX, kCctY, c.canFly ? 0 : 0);
        // Flight is taken away only now, because flyingAt needs it to reach state 3.
        if (!c.canFly) m.write8(kCarrierStatus, kCarrierAboard);
        setByte(o, kFacing, 2);
        frames(1, PadButton::kX);  // the pad's 0x40 button asks for a destination
        EXPECT_EQ(state(), 6u);
        EXPECT_EQ(m.read8(worldimage::kWorldMode), static_cast<uint32_t>(kWorldModeEraSelect));
        EXPECT_EQ(flags() & kCarrierDeparting, kCarrierDeparting);
        // From the second case on, the destination word still holds the previous result when the
        // button is pressed, so waiting here also shows that an old answer is not taken for a new
        // one.
        frames(2);  // no answer yet: it waits
        EXPECT_EQ(state(), 6u);
        m.write16(kDestination, c.answer);
        frames(1);
        EXPECT_EQ(state(), 7u);
        EXPECT_EQ(m.read16(kDestination), c.destination);
        EXPECT_EQ(m.read8(worldstart::kEntryColumn), c.column);
        EXPECT_EQ(m.read8(worldstart::kEntryRow), c.row);
        EXPECT_EQ(m.read8(worldstart::kEntryFacing), c.facing);
        EXPECT_EQ(m.read8(kDepartureFlags), c.departureFlags);
        // 0x55 is a marker: the byte is cleared only when the entry place is rewritten, and column
        // 20 identifies the rows where it is not.
        EXPECT_EQ(m.read8(kDepartureClear), c.column == 20 ? 0x55u : 0u);
        EXPECT_EQ(word(o, kScriptAddress), kDepartureScript);
        EXPECT_EQ(byte(o, kScriptBank), kCarrierScriptBank);
        m.write8(worldimage::kWorldMode, kWorldModeWalk);
    }
}

TEST_F(WorldCarrierControlTest, ACancelledSelectionFliesOnOrWaitsGroundedUntilThePartyLeaves) {
    flyingAt(kCctX, kCctY);
    frames(1, PadButton::kX);
    m.write16(kDestination, 0xFFFF);
    frames(1);
    EXPECT_EQ(state(), 3u);
    EXPECT_EQ(flags() & kCarrierDeparting, 0u);
    // Without flight: boarding hands over to the selection at once.
    m.write8(kCarrierStatus, 0);
    setByte(o, kState, 0);
    frames(1);
    m.write8(kRidingByte, 2);
    frames(1);
    EXPECT_EQ(state(), 6u);
    EXPECT_EQ(flags(), kCarrierAboard | kCarrierDeparting);
    // 0x8000 cancels just as 0xFFFF did above; the map answers in the destination test are all
    // below 0x8000.
    m.write16(kDestination, 0x8000);
    // State 8 holds while the riding byte is still 2. Going back to 0 at once would find the party
    // aboard and open the selection again.
    frames(3);
    EXPECT_EQ(state(), 8u);
    EXPECT_EQ(flags(), 0u);
    m.write8(kRidingByte, 5);
    frames(1);
    EXPECT_EQ(state(), 0u);
}

TEST_F(WorldCarrierControlTest, NoLandingRectanglesByWorld) {
    struct Case {
        uint32_t map;
        uint32_t column, row;
        bool blocked;
    };
    // The edges belong to the rectangle: for 496, columns 0x41 to 0x71 and rows 0x64 to 0x7E are
    // blocked, while 0x40, 0x72 and row 0x7F are free.
    const Case cases[] = {
        {496, 0x41, 0x64, true},  {496, 0x71, 0x7E, true},  {496, 0x72, 0x64, false}, {496, 0x40, 0x64, false},
        {496, 0x41, 0x7F, false}, {497, 0x60, 0x76, true},  {497, 0x6E, 0x76, false}, {498, 0x00, 0x00, false},
        {499, 0x00, 0x00, true},  {499, 0x0D, 0x33, true},  {499, 0x0D, 0x34, false}, {500, 0x1F, 0x7E, true},
        {500, 0x20, 0x60, false}, {501, 0x00, 0x00, false}, {503, 0x00, 0x00, false}, {505, 0x00, 0x00, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map * 100000 + c.column * 1000 + c.row);
        m.write16(worldimage::kMapNumber, c.map);
        // The check works from the object's own position, not the kCarrierPos words. Adding 7
        // picks the last pixel of the tile: 0x0D * 8 + 7 = 111 is still column 13, so the pixel
        // position has to be rounded down.
        setWord(o, kPosX, c.column * 8 + 7);
        setWord(o, kPosY, c.row * 8 + 7);
        EXPECT_EQ(worldcarrier::landingAreaBlocked(w), c.blocked);
        // The answer is given twice, as return value and in the carry, and both must agree.
        EXPECT_EQ(w.carry(), c.blocked);
    }
}

}  // namespace
