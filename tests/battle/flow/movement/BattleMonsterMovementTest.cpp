// The monsters' movement: the classes of the 26 kinds, one decision per
// class on a small field, the reach at 32 and 33 px, the turned heading kept
// after a blocked step, the restart of a holding monster and the end flag.
#include <gtest/gtest.h>

#include <cstdint>

#include "battle/flow/BattleFlowAddresses.h"
#include "battle/flow/movement/BattleMonsterMovement.h"
#include "battle/flow/movement/BattleMovementTables.h"
#include "core/map/Work23000.h"
#include "core/map/Work27000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleWork.h"
#include "tests/battle/BattleEffectFixture.h"

namespace {

using namespace moveimage;

constexpr uint32_t kMoverSlot = 0;  // unit 3
constexpr int kMover = 3;
// Monster slots count from unit 3, so slot 0 and unit 3 are the same monster: movement arrays are
// indexed by slot, while presence, position and facing are indexed by unit.
constexpr int kQuarry = 0;
// Marks a field that no decision has stored. The cases expect headings of 0, 64, 96, 128 or 192
// and a moving flag of 0 or 1, so 0x55 left in place shows that nothing was written.
constexpr int kUnchanged = 0x55;

// Monster slot 0 (unit 3) at (90, 100) hunting member 0 on an open field.
struct MovementField : effecttest::EffectBattle {
    // The sine and arc tangent tables are filled before any decision can need a heading. The other
    // units are cleared first, so only the monster and its quarry are on the field.
    MovementField() {
        fillSineTable();
        fillArcTangentTable();
        for (int u = 0; u < 11; ++u) work().unitPresent[u] = 0;
        place(kMover, 90, 100);
        place(kQuarry, 160, 100);
        image().write8(kTarget + kMoverSlot, kQuarry);
        image().write8(kRequestedTarget + kMoverSlot, kQuarry);
        image().write8(kHeading + kMoverSlot, kUnchanged);
        work().monsterMoving[kMoverSlot] = kUnchanged;
    }
    // Positions are single bytes in the image, so x and y have to stay within 0-255.
    void place(int u, int x, int y) {
        work().unitPresent[u] = 1;
        image().write8(flowimage::kUnitScreenX + static_cast<uint32_t>(u), static_cast<uint32_t>(x));
        image().write8(flowimage::kUnitScreenY + static_cast<uint32_t>(u), static_cast<uint32_t>(y));
    }
    // Calls the decision directly for the slot chosen in kMoveSlot, past the countdown that
    // stepMonsterMovement applies, so one call is exactly one decision.
    void decide(int kind) {
        image().write8(kMoveKind + kMoverSlot, static_cast<uint32_t>(kind));
        image().write16(kMoveSlot, kMoverSlot);
        bflow::decideMonsterStep(*battle);
    }
    // The grid is stored row by row with 16 cells of 16 px to a row. Column 6 therefore covers x
    // 96-111: the monster at x 90 stands in column 5, just beside it.
    void wallColumn(int column) {
        for (int row = 0; row < 16; ++row) work().battlefieldGrid[row * 16 + column] = 0x40;
    }
    int heading() const { return static_cast<int>(image().read8(kHeading + kMoverSlot)); }
    int arrivals() const { return static_cast<int>(image().read8(kArrivals + kMoverSlot)); }
    int moving() const { return work().monsterMoving[kMoverSlot]; }
};

TEST(BattleMonsterMovementTest, KindsMapToTheirClasses) {
    const int want[26] = {0, 1, 1, 1, 0, 1, 4, 2, 3, 3, 6, 6, 6, 5, 5, 5, 4, 7, 7, 7, 7, 7, 7, 7, 7, 8};
    const int wantAnimation[26] = {0, 1, 1, 1, 2, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int kind = 0; kind < 26; ++kind) {
        EXPECT_EQ(bmove::movementClass(kind), want[kind]) << "kind " << kind;
        EXPECT_EQ(bmove::animationClass(kind), wantAnimation[kind]) << "kind " << kind;
    }
    // Kinds past the table have no movement class but still get an animation class, 2, which kind
    // 4 also has. A lookup must therefore check its range before it indexes with the kind.
    for (int kind : {26, 100, 127, 200}) {
        EXPECT_EQ(bmove::movementClass(kind), bmove::kNoClass) << "kind " << kind;
        EXPECT_EQ(bmove::animationClass(kind), 2) << "kind " << kind;
    }
}

// The monster stands at (90, 100) in each case. Headings divide the turn into 256 with y growing
// downwards: 0 is right, 64 down, 128 left and 192 up. Facings are 0 up, 1 down, 2 left and 3
// right, so heading 96, between down and left, shows facing 1.
TEST(BattleMonsterMovementTest, OneDecisionPerClass) {
    struct Case {
        const char* name;
        int kind;
        int quarryX, quarryY;
        int wantHeading;  // kUnchanged: not stored; -2: not checked
        int wantMoving;
        int wantArrivals;
        int wantFacing;   // -1: not checked
    };
    // The outcomes differ in what they store. An approach that has arrived clears the moving flag,
    // counts an arrival and leaves the heading alone. Lining up stores its heading even when it is
    // already there, hence 128 with a moving flag of 0. Waiting and a kind without a class clear
    // the flag but count no arrival.
    const Case cases[] = {
        {"approach: 32 px is there", 1, 122, 100, kUnchanged, 0, 1, -1},
        {"approach: 33 px steps", 1, 123, 100, -2, 1, 0, 3},
        {"approach kind 3 stops within 4 px only", 3, 94, 100, kUnchanged, 0, 1, -1},
        {"approach kind 5 never stops", 5, 200, 100, -2, 1, 0, 3},
        {"charge steps at the quarry", 7, 90, 40, -2, 1, 0, 0},
        {"line up horizontally, leftwards", 8, 20, 150, 128, 1, 0, 2},
        {"line up horizontally: the same column is there", 8, 70, 150, 128, 0, 1, 2},
        {"line up vertically, upwards", 9, 200, 20, 192, 1, 0, 0},
        {"stand off: kind 16 always steps", 16, 100, 100, -2, 1, 0, -1},
        {"close in: kind 13 waits while far", 13, 200, 200, kUnchanged, 0, 0, -1},
        {"ellipse starts below the slot", 10, 160, 100, -2, 1, 0, -1},
        {"fixed: up", 17, 160, 100, 192, 1, 0, 0},
        {"fixed: right", 19, 160, 100, 0, 1, 0, 3},
        {"fixed diagonal: its own facing", 22, 160, 100, 96, 1, 0, 1},
        {"to the middle", 25, 160, 100, -2, 1, 0, -1},
        {"kind without a class stands", 26, 160, 100, kUnchanged, 0, 0, -1},
    };
    for (const Case& c : cases) {
        // A new field per case, so that no arrival, block count or remembered position carries
        // over.
        MovementField h;
        h.place(kQuarry, c.quarryX, c.quarryY);
        h.decide(c.kind);
        if (c.wantHeading != -2) {
            EXPECT_EQ(h.heading(), c.wantHeading) << c.name;
        }
        EXPECT_EQ(h.moving(), c.wantMoving) << c.name;
        EXPECT_EQ(h.arrivals(), c.wantArrivals) << c.name;
        if (c.wantFacing >= 0) {
            EXPECT_EQ(h.work().unitFacing[kMover], c.wantFacing) << c.name;
        }
    }
}

TEST(BattleMonsterMovementTest, ASuspendedKindAndAnAbsentSlotDoNothing) {
    MovementField h;
    // 0x81 is kind 1 with bit 7 set. Plain kind 1 would step here, as the quarry is 70 px away.
    // The moving flag keeps its mark instead of turning 0, which separates a suspended kind from a
    // monster that decided to stand.
    h.decide(0x81);
    EXPECT_EQ(h.heading(), kUnchanged);
    EXPECT_EQ(h.moving(), kUnchanged);
    // Presence is checked before the kind is acted on: kind 1 is valid again here, yet nothing is
    // stored.
    h.work().unitPresent[kMover] = 0;
    h.decide(1);
    EXPECT_EQ(h.moving(), kUnchanged);
}

TEST(BattleMonsterMovementTest, ABlockedApproachKeepsItsTurnedHeading) {
    MovementField h;
    h.place(kQuarry, 160, 110);  // a little below the right
    h.wallColumn(6);             // the first step, to x 97, meets it
    h.decide(1);
    // The quarry lies 70 px right and 10 px down, a heading of about 6. The blocked step leaves
    // exactly 64, straight down, and not 6 plus a quarter turn.
    EXPECT_EQ(h.heading(), 64) << "a quarter turn";
    EXPECT_EQ(h.image().read8(kBlockCount + kMoverSlot), 1u);
    EXPECT_EQ(h.moving(), 0);
    // The next attempt goes down, not at the quarry again.
    h.decide(1);
    // Going down stays in column 5, clear of the wall, so this step succeeds and resets the block
    // count. If the second decision aimed at the quarry again, it would meet the same wall.
    EXPECT_EQ(h.heading(), 64);
    EXPECT_EQ(h.moving(), 1);
    EXPECT_EQ(h.image().read8(kBlockCount + kMoverSlot), 0u);
}

TEST(BattleMonsterMovementTest, AHoldingMonsterRestartsWhenItsQuarryMoves) {
    MovementField h;
    h.place(kQuarry, 110, 100);
    h.image().write8(kRequestedKind + kMoverSlot, 1);
    h.decide(1);  // arrives and remembers where the quarry stood
    // The rest depends on the position remembered at this arrival, so the test stops here if there
    // was none.
    ASSERT_EQ(h.arrivals(), 1);
    // Cleared so that a 1 found here later can only come from the restart.
    h.image().write8(kRequestedKind + kMoverSlot, 0);
    h.decide(0);
    EXPECT_EQ(h.image().read8(kRequestedKind + kMoverSlot), 0u) << "the quarry has not moved";
    // A single pixel is enough, even though the quarry, now 21 px away, is still within the 32 px
    // reach.
    h.place(kQuarry, 111, 100);
    h.decide(0);
    EXPECT_EQ(h.image().read8(kRequestedKind + kMoverSlot), 1u);
    EXPECT_EQ(h.arrivals(), 0);
}

TEST(BattleMonsterMovementTest, TheCountdownDecidesAndTheEndStopsEverything) {
    MovementField h;
    h.image().write8(kMoveKind + kMoverSlot, 17);
    // With a countdown of 2 the first call only counts down to 1. The next one that is allowed to
    // run reaches 0, reloads the period of 6 and decides in the same call.
    h.image().write8(kCountdown + kMoverSlot, 2);
    h.image().write8(kPeriod + kMoverSlot, 6);
    bflow::stepMonsterMovement(*h.battle);
    EXPECT_EQ(h.image().read8(kCountdown + kMoverSlot), 1u);
    EXPECT_EQ(h.moving(), kUnchanged);
    // A nonzero end counter freezes the countdown as well as the decision, so clearing it below
    // resumes from 1.
    h.work().endStepCounter = 1;
    bflow::stepMonsterMovement(*h.battle);
    EXPECT_EQ(h.image().read8(kCountdown + kMoverSlot), 1u) << "the battle is over";
    h.work().endStepCounter = 0;
    bflow::stepMonsterMovement(*h.battle);
    EXPECT_EQ(h.image().read8(kCountdown + kMoverSlot), 6u);
    EXPECT_EQ(h.moving(), 1);
    EXPECT_EQ(h.heading(), 192);
}

}  // namespace
