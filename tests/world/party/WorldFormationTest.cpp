// The second carrier object's formation on a tile-attribute fixture: the
// figures rise over 48 steps once the party is aboard, the lead figure
// steps 8 pixels per four steps and refuses a step onto fully blocked
// tiles (still turning), keeps the side facing on a diagonal only after
// that side, never sets down over the tiles of columns 0..13, rows 0..51,
// and sets down (49 steps) with decide tested before the menu button; the
// companions re-plan every four steps and glide back in 48 steps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/CommonData.h"
#include "tests/ui/MenuFixture.h"
#include "tests/world/WorldPartyFixture.h"
#include "ui/input/PadButton.h"
#include "world/WorldModes.h"
#include "world/WorldStartAddresses.h"
#include "world/party/WorldCarrierAddresses.h"
#include "world/party/WorldFormation.h"

namespace {

using namespace partytest;
using namespace worldparty;
using namespace worldcarrier;
using namespace worldobj;

// Routine words stored in the placed records. frames() picks the function to call by comparing
// record offsets, so these values do not steer the dispatch there.
constexpr uint32_t kFtLeader = 0x4CC5;
constexpr uint32_t kFtMember = 0x5097;
constexpr uint32_t kFtAnchorX = 160;  // tile (20, 20): outside the no-set-down rectangle
constexpr uint32_t kFtAnchorY = 160;

// Steps the leader and two companions by hand instead of through updateObjects(). The figures
// share the anchor words kSecondX and kSecondY, the riding byte and the status byte, so a test
// drives them by writing those and then calling frames().
class WorldFormationTest : public PartyWorld {
protected:
    WorldFormationTest() {
        activeVirtualController = &pad;
        m.write16(worldimage::kMapNumber, 499);
        m.write16(kSecondX, kFtAnchorX);
        m.write16(kSecondY, kFtAnchorY);
        CommonData& c = t.work->commonData;
        // The table holds signed bytes in unsigned storage: index 64 gives 127, and index 192
        // gives -127, stored as 0x81.
        for (int i = 0; i < 256; ++i) c.sinTable256[i] = static_cast<uint8_t>(std::lround(127 * std::sin(i * M_PI / 128)));
        for (int row = 0; row < 32; ++row) {
            for (int col = 0; col < 32; ++col) {
                // Angles use 256 units to the full circle, so this quadrant runs from 0 to 64.
                // Equal row and column give 32, and column 0 below the first row gives 64.
                c.arcTangentTable[row * 32 + col] = static_cast<uint8_t>(std::lround(std::atan2(row, col) * 128 / M_PI));
            }
        }
        // The figures are placed at (0, 0), well away from the anchor, so the positions checked
        // later must come from the formation code.
        leader = place(1, kFtLeader, 0, 0, 0);
        member1 = place(2, kFtMember, 1, 0, 0);
        member2 = place(3, kFtMember, 2, 0, 0);
    }
    // The global pointer refers to a member of this fixture, so it is cleared before the pad goes
    // away.
    ~WorldFormationTest() override { activeVirtualController = nullptr; }

    // n steps of the object loop for the three figures.
    void frames(int n, uint32_t pressed = 0, uint32_t held = 0) {
        for (int i = 0; i < n; ++i) {
            pad.pressed = i == 0 ? pressed : 0;
            pad.held = held;
            for (uint32_t o : {leader, member1, member2}) {
                select(o);
                if (o == leader) worldformation::formationLeader(w);
                else worldformation::formationMember(w);
                ASSERT_FALSE(w.carry());
                // The age is counted here after the routine has run, so a routine that zeroes it
                // finds 1 on its next step.
                setWord(o, kAge, word(o, kAge) + 1);
            }
        }
        pad.pressed = pad.held = 0;
    }
    // Brings freshly reset figures to the flying state: one step sets them up, riding value 3
    // marks the party as aboard, then 48 steps rise and the 49th enters state 3.
    void raise() {
        frames(1);
        m.write8(kRidingByte, 3);
        frames(49);
        ASSERT_EQ(byte(leader, kState), 3u);
    }

    menutest::FakePad pad;
    uint32_t leader = 0, member1 = 0, member2 = 0;
};

TEST_F(WorldFormationTest, FiguresRiseFor48StepsOnceThePartyIsAboard) {
    frames(5);
    EXPECT_EQ(byte(leader, kState), 1u);
    EXPECT_EQ(byte(member1, kState), 1u);
    EXPECT_EQ(byte(leader, kSpriteAttr), 0xA8u);
    // Five steps without this value left the figures waiting in state 1; writing it starts the
    // rise.
    m.write8(kRidingByte, 3);
    frames(48);
    EXPECT_EQ(byte(leader, kState), 2u);
    EXPECT_EQ(word(leader, kPosY), kFtAnchorY - 24);
    // Half a pixel a step over 48 steps makes 24 pixels, so the companions end at 184 and 136 on
    // either side of the anchor at 160.
    EXPECT_EQ(word(member1, kPosX), kFtAnchorX + 24);
    EXPECT_EQ(word(member2, kPosX), kFtAnchorX - 24);
    EXPECT_EQ(word(member1, kPosY), kFtAnchorY - 48);
    // The companions also publish their positions in shared words, which the extra sprites read to
    // follow them.
    EXPECT_EQ(m.read16(kCompanion1X), kFtAnchorX + 24);
    EXPECT_EQ(m.read16(kCompanion2X), kFtAnchorX - 24);
    frames(1);
    EXPECT_EQ(byte(leader, kState), 3u);
    // The drawn height drops from 136 to 160 in the one step that enters state 3, together with
    // the change of sprite attribute.
    EXPECT_EQ(word(leader, kPosY), kFtAnchorY);
    EXPECT_EQ(m.read8(kExtraSelector), 1u);
    EXPECT_EQ(m.read8(kSecondStatus) & kSecondRaised, kSecondRaised);
    EXPECT_EQ(byte(leader, kSpriteAttr), 0xB8u);
    EXPECT_EQ(byte(member1, kState), 4u);
    EXPECT_EQ(byte(member1, kSpriteAttr) & 0x30, 0x30u);
}

TEST_F(WorldFormationTest, AStepOntoFullyBlockedTilesOnlyTurns) {
    struct Case {
        const char* name;
        uint32_t attribute;
        bool moves;
    };
    // A tile blocks when both low bits are set, so 1 and 2 alone must still let the figure
    // through.
    const Case cases[] = {{"open", 0, true}, {"bit 0 alone", 1, true}, {"bit 1 alone", 2, true}, {"bits 0 and 1", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An open case leaves the anchor at 168. Without this reset the altered tile 21 would no
        // longer be the right-hand neighbour.
        m.write16(kSecondX, kFtAnchorX);
        m.write16(kSecondY, kFtAnchorY);
        for (uint32_t o : {leader, member1, member2}) setByte(o, kState, 0);
        // With the raised flag already set, the setup step leads to state 3 without boarding or
        // rising.
        m.write8(kSecondStatus, kSecondRaised);
        setTile(kFtAnchorX / 8 + 1, kFtAnchorY / 8, c.attribute);  // the tile 8 pixels to the right
        frames(1);
        frames(1, 0, PadButton::kRight);
        EXPECT_EQ(byte(leader, kFacing), 3u);  // the facing turns either way
        EXPECT_EQ(m.read8(worldstart::kEntryFacing) & 3, 3u);
        // These three steps complete the four-step move begun above: 160 becomes 168, or stays 160
        // when blocked.
        frames(3, 0, PadButton::kRight);
        EXPECT_EQ(m.read16(kSecondX), c.moves ? kFtAnchorX + 8 : kFtAnchorX);
        EXPECT_EQ(byte(leader, kState), 3u);
        setTile(kFtAnchorX / 8 + 1, kFtAnchorY / 8, 0);
    }
}

TEST_F(WorldFormationTest, DiagonalsKeepTheSideFacingOnlyAfterThatSide) {
    // The direction words are 0x800 up, 0x400 down, 0x200 left and 0x100 right; facings 0 to 3 are
    // up, down, left and right. A diagonal that does not contain the remembered side falls back to
    // its vertical part and remembers that, as right followed by up-left gives facing 0 and 0x800.
    struct Case {
        int32_t lastStraight;
        uint32_t held;
        uint32_t facing;
        int32_t lastAfter;
    };
    const uint32_t upLeft = PadButton::kUp | PadButton::kLeft;
    const uint32_t downRight = PadButton::kDown | PadButton::kRight;
    const Case cases[] = {
        {0x200, upLeft, 2, 0x200}, {0x800, upLeft, 0, 0x800},    {0x100, upLeft, 0, 0x800},
        {0x100, downRight, 3, 0x100}, {0x200, downRight, 1, 0x400}, {0x400, downRight, 1, 0x400},
    };
    raise();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastStraight);
        w.flight.lastStraightDirection = c.lastStraight;
        // Four steps finish a whole 8-pixel move, so the next case starts between moves.
        frames(4, 0, c.held);
        EXPECT_EQ(byte(leader, kFacing), c.facing);
        EXPECT_EQ(w.flight.lastStraightDirection, c.lastAfter);
    }
    frames(4, 0, PadButton::kUp);
    EXPECT_EQ(w.flight.lastStraightDirection, 0x800);
    EXPECT_EQ(byte(leader, kFacing), 0u);
}

TEST_F(WorldFormationTest, DecideSetsDownOutsideTheRectangleAndBeforeTheMenu) {
    struct Case {
        const char* name;
        uint32_t x, y;
        bool setsDown;
    };
    // Row 20 lies inside the forbidden rows in each case, so the column decides: x 104 is column
    // 13 and refuses, x 112 is column 14 and allows.
    const Case cases[] = {
        {"open ground", kFtAnchorX, kFtAnchorY, true},
        {"inside columns 0..13, rows 0..51", 13 * 8, kFtAnchorY, false},
        {"column 14", 14 * 8, kFtAnchorY, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.write16(kSecondX, c.x);
        m.write16(kSecondY, c.y);
        // The previous case may have ended in the menu or on the ground, so riding, status, mode
        // and states are all put back before raise().
        m.write8(kRidingByte, 0);
        m.write8(kSecondStatus, 0);
        m.write8(worldimage::kWorldMode, kWorldModeWalk);
        for (uint32_t o : {leader, member1, member2}) setByte(o, kState, 0);
        raise();
        // Both buttons go down in the same step. Where setting down is possible it wins and the
        // mode stays walking; where it is refused, the menu button takes effect.
        frames(1, PadButton::kDecide | PadButton::kY);
        EXPECT_EQ(byte(leader, kState), c.setsDown ? 5u : 3u);
        EXPECT_EQ(m.read8(worldimage::kWorldMode), static_cast<uint32_t>(c.setsDown ? kWorldModeWalk : kWorldModeMenu));
        if (!c.setsDown) continue;
        EXPECT_EQ(m.read8(kSecondStatus) & kSecondSetDown, kSecondSetDown);
        EXPECT_EQ(m.read8(kExtraSelector), 0u);
        // The party is taken off by hand, so the figures can wait in state 1 again after landing
        // instead of rising anew.
        m.write8(kRidingByte, 0);
        frames(48);
        EXPECT_EQ(byte(leader, kState), 5u);
        frames(1);
        EXPECT_EQ(byte(leader, kState), 1u);
        EXPECT_EQ(m.read8(kSecondStatus) & (kSecondRaised | kSecondSetDown), 0u);
        frames(4);  // the companions start gathering at their next plan
        EXPECT_EQ(byte(member1, kState), 1u);
        EXPECT_EQ(word(member1, kPosX), c.x);  // the glide of 24 pixels in 48 steps
        EXPECT_EQ(word(member1, kPosY), c.y);
        EXPECT_EQ(word(member2, kPosX), c.x);
    }
}

TEST_F(WorldFormationTest, CompanionsReplanEveryFourStepsTowardTheirPlaces) {
    raise();
    // Travel up: companion 1's place is 24 left of and 24 below the anchor.
    w.walkDirection = 0;
    int plans = 0;
    // A plan zeroes the age and the loop raises it to 1, so the next plan comes four calls later
    // and twelve calls hold three. The leader is not stepped, which keeps the anchor at 160.
    for (int i = 0; i < 12; ++i) {
        select(member1);
        const uint32_t ageBefore = word(member1, kAge);
        worldformation::formationMember(w);
        if (ageBefore > 3) {
            ++plans;
            EXPECT_EQ(word(member1, kAge), 0u);
        }
        setWord(member1, kAge, word(member1, kAge) + 1);
    }
    EXPECT_EQ(plans, 3);
    // The masks round down to whole tiles. Here 136 and 184 are already multiples of 8 and pass
    // unchanged.
    EXPECT_EQ(word(member1, kTargetX), (kFtAnchorX - 24) & 0xFFF8);
    EXPECT_EQ(word(member1, kTargetY), (kFtAnchorY + 24) & 0x3F8);
    // Steering stays within half a pixel a step.
    const int32_t vx = static_cast<int16_t>(word(member1, kVelX));
    // Velocity is an integer word plus a fraction word. Minus half a pixel is 0xFFFF with fraction
    // 0x8000, so its integer part reads -1, while plus half reads 0.
    EXPECT_TRUE(vx == 0 || vx == -1);
}

TEST_F(WorldFormationTest, TheClampShortensOnlyWholePixelSteps) {
    select(member1);
    struct Case {
        uint32_t pos, target, fraction, integer;
        uint32_t wantFraction, wantInteger;
    };
    // Negative speeds are 16-bit two's complement, so 0xFFFD is -3. In the last case x wraps at
    // 1536: from 2, three pixels left is 1535, so -4 is cut to -3.
    const Case cases[] = {
        {100, 101, 0x8000, 0, 0x8000, 0},        // half a pixel: never clamped
        {100, 101, 0, 3, 0, 1},                  // 3 pixels, 1 to go
        {100, 98, 0, 0xFFFD, 0, 0xFFFE},         // -3 pixels, 2 to go
        {100, 110, 0, 3, 0, 3},                  // far enough
        {2, 1535, 0, 0xFFFC, 0, 0xFFFD},         // -4 pixels, 3 to go the short way round
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        setWord(member1, kPosX, c.pos);
        setWord(member1, kTargetX, c.target);
        setWord(member1, kVelXFraction, c.fraction);
        setWord(member1, kVelX, c.integer);
        // The vertical axis has no distance and no speed, so it cannot affect the horizontal
        // result.
        setWord(member1, kPosY, 0);
        setWord(member1, kTargetY, 0);
        setWord(member1, kVelY, 0);
        setWord(member1, kVelYFraction, 0);
        worldformation::memberSteerClamp(w);
        EXPECT_EQ(word(member1, kVelXFraction), c.wantFraction);
        EXPECT_EQ(word(member1, kVelX), c.wantInteger);
    }
}

TEST_F(WorldFormationTest, ExtraSpritesRiseFollowAndGlideBack) {
    const uint32_t leaderExtra = place(4, 0x504B, 0, 0, 0);
    const uint32_t extra = place(5, 0x5494, 1, 0, 0);
    // Advances the age of the companion's sprite but not that of the leader's.
    auto run = [&](int n) {
        for (int i = 0; i < n; ++i) {
            select(leaderExtra);
            worldformation::leaderExtraSprite(w);
            select(extra);
            worldformation::memberExtraSprite(w);
            setWord(extra, kAge, word(extra, kAge) + 1);
        }
    };
    run(2);
    EXPECT_EQ(word(leaderExtra, kPosY), kFtAnchorY - 24);
    EXPECT_EQ(byte(leaderExtra, kSpriteAttr), 0xA0u);
    EXPECT_EQ(byte(extra, kState), 1u);
    EXPECT_EQ(word(extra, kPosY), kFtAnchorY - 24);
    m.write8(kRidingByte, 3);
    run(48);
    EXPECT_EQ(byte(extra, kState), 2u);
    run(1);  // 47 half-pixel steps out and up, then drawn 48 lower
    EXPECT_EQ(byte(extra, kState), 3u);
    // 47 half steps make 23.5 pixels, cut to 23. Vertically, 136 less 23.5 is 112.5, cut to 112,
    // and 48 lower gives 160.
    EXPECT_EQ(word(extra, kPosX), kFtAnchorX + 23);
    EXPECT_EQ(word(extra, kPosY), kFtAnchorY);
    EXPECT_EQ(byte(extra, kSpriteAttr), 0xB0u);
    // No formation leader runs in this test, so the selector it would set on reaching state 3 is
    // written by hand.
    m.write8(kExtraSelector, 1);
    m.write16(kCompanion1X, 300);
    m.write16(kCompanion1Y, 100);
    run(1);
    EXPECT_EQ(word(leaderExtra, kPosY), kFtAnchorY + 24);
    EXPECT_EQ(byte(leaderExtra, kSpriteAttr), 0xB0u);
    EXPECT_EQ(word(extra, kPosX), 300u);
    EXPECT_EQ(word(extra, kPosY), 124u);
    // Set down: back to 24 pixels above the anchor in 49 steps.
    m.write16(kCompanion1X, kFtAnchorX + 24);
    m.write16(kCompanion1Y, kFtAnchorY - 24);
    run(1);
    m.write8(kSecondStatus, kSecondSetDown);
    run(1);
    EXPECT_EQ(byte(extra, kState), 4u);
    EXPECT_EQ(byte(extra, kSpriteAttr), 0xA0u);
    run(49);
    EXPECT_EQ(byte(extra, kState), 1u);
    EXPECT_EQ(word(extra, kPosX), kFtAnchorX);
    EXPECT_EQ(word(extra, kPosY), kFtAnchorY - 24);
}

}  // namespace
