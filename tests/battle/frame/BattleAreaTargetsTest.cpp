// The target computation of party actions: the whole-side and single kinds,
// the area shapes on synthetic screen positions, the screen bounds and the
// distance test, and a property run over random fields and kinds.
#include <gtest/gtest.h>

#include <vector>

#include "battle/BattleImageAddresses.h"
#include "battle/frame/BattleAreaShapes.h"
#include "battle/frame/BattleAreaTargets.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleState.h"
#include "tests/battle/CommandInputFixture.h"

namespace {

namespace bi = battleimage;
using battletest::CommandInputFixture;

// Checks target computation by writing a small battlefield into work memory and the battle image,
// running the real computation and reading back what it left there. Most tests place units, then
// call selected() with a kind number and compare the ordered unit list. Units 0 to 2 are the party
// and higher numbers are monsters. State persists between calls within a test, so the cursor,
// direction byte and unit flags set for one call still stand for the next unless something
// rewrites them.
class BattleAreaTargetsTest : public ::testing::Test, protected CommandInputFixture {
protected:
    // Runs before each test body, so both tables are filled and member 0 acts unless a test
    // chooses another.
    BattleAreaTargetsTest() {
        h.fillSineTable();
        h.fillArcTangentTable();
        work().actingMember = 0;
    }
    // Each coordinate is stored as one byte, so callers keep x and y within 0 to 255.
    void place(int unit, int x, int y) const {
        h.image().write8(bi::kUnitScreenX + static_cast<uint32_t>(unit), static_cast<uint32_t>(x));
        h.image().write8(bi::kUnitScreenY + static_cast<uint32_t>(unit), static_cast<uint32_t>(y));
    }
    // Runs one computation for the kind and returns the chosen units in list order. Entries of
    // 0xFF are empty and get dropped, so the result shows order but not the position of any gap.
    std::vector<int> selected(int kind) {
        work().targetKind = kind;
        bframe::computeTargets(*h.battle);
        std::vector<int> out;
        for (int t : work().selectedTargets) {
            if (t != 0xFF) out.push_back(t);
        }
        return out;
    }
};

TEST_F(BattleAreaTargetsTest, SimpleKinds) {
    work().unitPresent[5] = 1;
    work().unitHidden[1] = 1;  // member 1 is down
    work().unitState[4] = 0x80;  // monster 4 cannot be targeted
    // With member 2 acting, "acting member first" gives 2, 0, which plain unit order would not.
    work().actingMember = 2;
    struct Case {
        int kind;
        std::vector<int> want;
    };
    const Case cases[] = {
        {1, {2, 0}},            // the acting member first
        {4, {2, 0, 1}},         // kind 4 also reaches the fallen
        {2, {2}},
        {7, {3}},               // cursor on the first monster
        {8, {3, 5}},
        {9, {2, 0, 3, 5}},      // party members first
        {0, {2}},
        {40, {2}},              // above 32 counts as 32: one member
    };
    for (const Case& c : cases) EXPECT_EQ(selected(c.kind), c.want) << c.kind;
    // Kind 6 needs the party member who is character 4.
    EXPECT_EQ(selected(6), std::vector<int>{});
    // With no party member holding id 4, the run must also raise bit 7 of noTarget; the later
    // successful run has to clear it again.
    EXPECT_NE(work().noTarget & 0x80, 0);
    h.game().battleData.state.at(BattleState::kUnitIds + 0) = 4;
    EXPECT_EQ(selected(6), std::vector<int>{0});
    EXPECT_EQ(work().noTarget, 0);
}

// Distance is measured from acting member 0 in cells of 16 pixels, as a sum of squares. Monster 3
// is 64 pixels away on one axis, 4*4 = 16, and is taken; monster 4 is 48 away on both, 9 + 9 = 18,
// and is not.
TEST_F(BattleAreaTargetsTest, CircleReachesFourCellsOnOneAxisButNotThreeOnBoth) {
    place(0, 64, 64);
    place(3, 128, 64);   // four cells right: 16
    place(4, 112, 112);  // three cells both ways: 18
    work().unitPresent[5] = 1;
    place(5, 64, 96);    // two cells down
    EXPECT_EQ(selected(17), (std::vector<int>{3, 5}));
    EXPECT_EQ(work().wholeGroupTargeted, 1);
    // Index 2 holds monster 5 only because monster 4, outside the circle, still has its place in
    // this list.
    EXPECT_EQ(work().menuTargetList[2], 5) << "the menu lists every targetable monster";
}

// Only the vertical gap to the aimed monster counts: 100 - 68 = 32 is in, 133 - 100 = 33 is out,
// and the 50 pixels sideways do not matter.
TEST_F(BattleAreaTargetsTest, RowIncludesExactly32PixelsAway) {
    work().unitPresent[5] = 1;
    place(3, 100, 100);  // aimed: the first candidate
    place(4, 150, 68);
    place(5, 150, 133);
    EXPECT_EQ(selected(15), (std::vector<int>{3, 4}));
}

// The line runs from member 0 at x 40 through the aimed monster at x 200. Kind 11 carries on past
// the aim and so takes monster 6 at x 230; kind 12 does not.
TEST_F(BattleAreaTargetsTest, LineListsTheAimedMonsterFirstThenTheBand) {
    for (int u = 5; u < 7; ++u) work().unitPresent[u] = 1;
    place(0, 40, 100);
    place(3, 200, 100);  // aimed
    place(4, 120, 100);  // on the way
    place(5, 120, 160);  // far below the band
    place(6, 230, 100);  // beyond the aimed monster
    EXPECT_EQ(selected(11), (std::vector<int>{3, 4, 6}));
    EXPECT_EQ(selected(12), (std::vector<int>{3, 4})) << "this band ends at the aim";
    // Right moves the aim; the area kinds move their own cursor.
    h.image().write8(bi::kDirections, bi::kDirectionRight);
    // The returned list is ignored because only the new aim matters here: the cursor steps from 0
    // to 1, and so from monster 3 to monster 4.
    selected(11);
    EXPECT_EQ(work().selectedTargets[0], 4);
    EXPECT_EQ(work().targetCursor, 1);
}

// The three members are the corners. At x 120 the upper edge is at y 80 and the lower at y 160, so
// monster 6 at y 110 is inside. At x 60 the upper edge is at y 50, so monster 5 at y 20 is out.
TEST_F(BattleAreaTargetsTest, TriangleOfThePartyTakesTheMonstersInside) {
    for (int u = 5; u < 7; ++u) work().unitPresent[u] = 1;
    place(0, 40, 40);
    place(1, 40, 200);
    place(2, 200, 120);
    place(3, 80, 120);   // inside
    place(4, 220, 120);  // right of the far corner
    place(5, 60, 20);    // above
    place(6, 120, 110);  // inside
    EXPECT_EQ(selected(24), (std::vector<int>{3, 6}));
}

TEST_F(BattleAreaTargetsTest, BoundsAndDistance) {
    struct Bound {
        int x, w, left, right;
    };
    // Left and right are x minus and plus the half width, held within a byte: 250 + 10 stops at
    // 255 and 5 - 10 stops at 0 instead of wrapping round.
    for (const Bound& b : {Bound{250, 10, 240, 255}, Bound{5, 10, 0, 15}, Bound{100, 10, 90, 110}}) {
        h.image().write8(cmdimage::kBoundsX + 3, static_cast<uint32_t>(b.x));
        h.image().write8(cmdimage::kBoundsY + 3, 100);
        h.image().write8(cmdimage::kHalfWidth + 3, static_cast<uint32_t>(b.w));
        bframe::computeUnitScreenBounds(*h.battle, 3);
        EXPECT_EQ(h.image().read8(cmdimage::kBoundLeft + 3), static_cast<uint32_t>(b.left)) << b.x;
        EXPECT_EQ(h.image().read8(cmdimage::kBoundRight + 3), static_cast<uint32_t>(b.right)) << b.x;
        EXPECT_EQ(h.image().read8(cmdimage::kBoundBottom + 3), 108u);
    }
    struct Distance {
        int dx, dy, flag;
    };
    // The limit is 40 pixels inclusive, in a straight line: 24 and 32 give 576 + 1024 = 1600,
    // exactly 40 squared, so the flag stays 0. The last case checks that a negative offset counts
    // the same.
    for (const Distance& d : {Distance{40, 0, 0}, Distance{41, 0, 255}, Distance{24, 32, 0}, Distance{0, -41, 255}}) {
        place(3, 100, 100);
        place(4, 100 + d.dx, 100 + d.dy);
        bframe::updateUnitScreenBounds(*h.battle);
        bframe::checkUnitDistance(*h.battle, 3, 4);
        EXPECT_EQ(work().rangeFlag, d.flag) << d.dx << "," << d.dy;
    }
}

TEST_F(BattleAreaTargetsTest, EveryKindStaysWithinTheElevenUnits) {
    // A fixed seed draws the same byte sequence on each run, so a failing round can be reproduced.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) & 0xFF);
    };
    // Nothing is reset between rounds, so leftovers from earlier kinds are part of the input.
    // Kinds cover the whole byte range, including those above 32.
    for (int round = 0; round < 200; ++round) {
        for (int u = 0; u < 11; ++u) {
            place(u, next(), next());
            work().unitPresent[u] = next() & 1;
            work().unitHidden[u] = (next() & 7) == 0 ? 1 : 0;
        }
        work().actingMember = next() % 3;
        work().targetCursor = next() % 11;
        h.game().battleData.state.at(BattleState::kUnitIds + next() % 3) = next() % 8;
        h.image().write8(bi::kDirections, static_cast<uint32_t>(next() & 0x0F));
        work().targetKind = next();
        bframe::computeTargets(*h.battle);
        // All twelve entries are checked, used or not: each must be a unit from 0 to 10 or the
        // empty mark 0xFF.
        for (int i = 0; i < 12; ++i) {
            const int t = work().selectedTargets[i];
            const int c = work().targetCandidates[i];
            EXPECT_TRUE(t == 0xFF || (t >= 0 && t <= 10)) << "kind " << work().targetKind << " entry " << i << " = " << t;
            EXPECT_TRUE(c == 0xFF || (c >= 0 && c <= 10)) << "kind " << work().targetKind << " entry " << i << " = " << c;
        }
        // The cursor must stay a valid unit index even when a round leaves few or no units to aim
        // at.
        EXPECT_GE(work().targetCursor, 0);
        EXPECT_LE(work().targetCursor, 10);
    }
}

}  // namespace
