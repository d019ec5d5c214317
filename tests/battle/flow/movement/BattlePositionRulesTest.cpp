// Battle routine 5's position rules on four units, the bounded path test and
// the party's turning towards the nearest monster.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "battle/flow/BattleFlowAddresses.h"
#include "battle/flow/movement/BattlePositionRules.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleWork.h"
#include "tests/battle/BattleEffectFixture.h"

namespace {

// Members 0 (100, 100) and 1 (125, 100), member 2 absent, monsters 3
// (110, 130) and 4 (200, 20).
struct FieldOfFour : effecttest::EffectBattle {
    // Squared distances behind the expected values: 0 to 3 is 1000, 1 to 3 is 1125, 0 to 4 is
    // 16400 and 3 to 4 is 20200. Moving a unit here changes the answers of several rules.
    FieldOfFour() {
        place(0, 100, 100);
        place(1, 125, 100);
        place(3, 110, 130);
        place(4, 200, 20);
        fillSineTable();
        fillArcTangentTable();
    }
    void place(int u, int x, int y) {
        work().unitPresent[u] = 1;
        image().write8(flowimage::kUnitScreenX + static_cast<uint32_t>(u), static_cast<uint32_t>(x));
        image().write8(flowimage::kUnitScreenY + static_cast<uint32_t>(u), static_cast<uint32_t>(y));
    }
    // Passes the operands through the work fields that the rules read. Yes or no comes back in
    // rangeFlag, 0 for yes and 0xFF for no; a chosen unit or a computed number comes back in
    // rangeResult.
    void rule(int number, int subject, int other, int third = 0) {
        work().rangeMode = number;
        work().rangeUnit = subject;
        work().rangeTarget = other;
        work().rangeParam = third;
        work().rangeResult = 0x55;  // what a choosing rule overwrites
        bflow::evaluatePositionRule(*battle);
    }
};

TEST(BattlePositionRulesTest, TheFifteenRules) {
    struct Case {
        int rule, subject, other, third;
        int wantFlag, wantChosen;  // 0x55: left as it was
    };
    // Rules 0 and 1 pick the nearest and the farthest member, rules 2 and 3 the same among the
    // monsters. Rule 13 returns a number, not a unit, and measures both distances from the second
    // operand: 3 to 4 is 20200 and 3 to 0 is 1000, so 19200 / 256 gives 75.
    const Case cases[] = {
        {0, 3, 0, 0, 0, 0},       // 1000 against 1125
        {1, 3, 0, 0, 0, 1},
        {2, 0, 0, 0, 0, 3},       // the subject itself is no monster candidate
        {2, 3, 3, 0, 0, 4},       // rule 2 leaves the subject out
        {3, 0, 0, 0, 0, 4},
        {4, 3, 0, 0, 0, 0x55},    // 1000: within 32 px
        {4, 3, 1, 0, 0xFF, 0x55}, // 1125
        {5, 3, 0, 0, 0, 0x55},    // a gap of 30
        {5, 4, 3, 0, 0xFF, 0x55}, // 20 - 130 as a byte: 110
        {6, 3, 0, 0, 0xFF, 0x55},
        {6, 0, 3, 0, 0, 0x55},
        {7, 3, 0, 0, 0xFF, 0x55},
        {9, 3, 0, 0, 0, 0x55},    // Y 130: row 8, the lower half
        {10, 3, 0, 0, 0xFF, 0x55},
        {11, 3, 0, 0, 0xFF, 0x55},
        {12, 3, 0, 0, 0xFF, 0x55},
        {13, 0, 3, 4, 0, 75},     // |20200 - 1000| / 256
        {14, 3, 1, 0, 0, 0x55},
        {14, 4, 0, 0, 0xFF, 0x55},
        {15, 4, 0, 0, 0, 0x55},
    };
    for (const Case& c : cases) {
        FieldOfFour h;
        h.rule(c.rule, c.subject, c.other, c.third);
        EXPECT_EQ(h.work().rangeFlag, c.wantFlag) << "rule " << c.rule << " subject " << c.subject;
        EXPECT_EQ(h.work().rangeResult, c.wantChosen) << "rule " << c.rule << " subject " << c.subject;
    }
}

TEST(BattlePositionRulesTest, UnitsNearWithinADistanceSumOf1024) {
    // Member 0 at (100, 100) and the other unit placed by (dx, dy) from it,
    // either side. 1023 is no sum of two squares: 1021 is the nearest sum
    // below 1024 two units can stand at.
    struct Case {
        int dx, dy;
        int32_t sum;
        int32_t flag;
    };
    // The limit is inclusive and compares squares without taking a root: 32 px straight gives 1024
    // and is near, one pixel aside gives 1025 and is not. The negative offsets show that the sign
    // of a difference does not matter.
    const Case cases[] = {
        {30, 11, 1021, 0},   {-30, -11, 1021, 0}, {32, 0, 1024, 0},    {0, -32, 1024, 0},  {-32, 0, 1024, 0},
        {32, 1, 1025, 0xFF}, {-8, 31, 1025, 0xFF}, {-31, -8, 1025, 0xFF}, {100, -100, 20000, 0xFF},
    };
    for (const Case& c : cases) {
        FieldOfFour h;
        h.place(1, 100 + c.dx, 100 + c.dy);
        h.work().rangeUnit = 0;
        h.work().rangeTarget = 1;
        // Neither answer equals 0x55, so the check has to store the flag for near units as well as
        // for far ones.
        h.work().rangeFlag = 0x55;
        EXPECT_EQ(bflow::checkUnitsNear(*h.battle), c.sum) << c.dx << ", " << c.dy;
        EXPECT_EQ(h.work().rangeFlag, c.flag) << c.dx << ", " << c.dy;
        // Rule 4 gives the same answer, either way round.
        h.rule(4, 1, 0);
        EXPECT_EQ(h.work().rangeFlag, c.flag) << "rule 4 " << c.dx << ", " << c.dy;
    }
}

TEST(BattlePositionRulesTest, AUnitOutsideTheBattleIsNeverNear) {
    // Valid units are 0 to 10. These pairs put a number just past either end, and 255, on one side
    // or the other.
    const std::pair<int, int> pairs[] = {{11, 0}, {0, 11}, {-1, 0}, {0, 255}};
    for (const auto& [subject, other] : pairs) {
        FieldOfFour h;
        h.work().rangeUnit = subject;
        h.work().rangeTarget = other;
        // Starts as "near", so the test passes only if the call itself stores 0xFF for the invalid
        // unit.
        h.work().rangeFlag = 0;
        EXPECT_GT(bflow::checkUnitsNear(*h.battle), 1024) << subject << ", " << other;
        EXPECT_EQ(h.work().rangeFlag, 0xFF) << subject << ", " << other;
        h.rule(4, subject, other);
        EXPECT_EQ(h.work().rangeFlag, 0xFF) << "rule 4 " << subject << ", " << other;
    }
}

TEST(BattlePositionRulesTest, TiesHiddenUnitsAndTheByteGap) {
    FieldOfFour h;
    // 10 across and 30 down gives 1000, the same as member 0.
    h.place(1, 120, 100);  // now as near to monster 3 as member 0
    h.rule(0, 3, 0);
    EXPECT_EQ(h.work().rangeResult, 1) << "a tie goes to the higher unit";
    h.work().unitHidden[1] = 0x80;
    h.work().unitHidden[0] = 0x80;
    h.rule(0, 3, 0);
    EXPECT_EQ(h.work().rangeResult, 0x55) << "hidden units are never chosen";
    FieldOfFour far;
    // 255 squared twice is 130050, more than 65,535. Member 1 is then taken out because it shares
    // monster 3's spot and would win with a distance of 0.
    far.place(0, 0, 0);
    far.place(1, 255, 255);
    far.place(3, 255, 255);
    far.work().unitPresent[1] = 0;
    far.rule(0, 3, 0);
    EXPECT_EQ(far.work().rangeResult, 0x55) << "beyond 65,535 nobody is nearest";
    FieldOfFour gap;
    // The rows are 190 apart, which wraps to -66 in a signed byte. The gap is judged by its size,
    // so 66 is still too far; a plain signed comparison would take -66 for a small gap.
    gap.place(3, 10, 200);
    gap.place(4, 10, 10);
    gap.rule(5, 3, 4);
    EXPECT_EQ(gap.work().rangeFlag, 0xFF) << "190 as a byte is -66";
}

TEST(BattlePositionRulesTest, ThePathTestEndsAndPutsTheSubjectBack) {
    struct Case {
        const char* name;
        int stepLength;
        bool walls;
        int want;
    };
    // Member 0 and monster 4 are about 128 px apart. Steps of 8 px cover that in about 16 tries,
    // while 32 steps of 1 px leave some 96 px to go. The limit on tries is also what ends the loop
    // for a step of 0.
    const Case cases[] = {
        {"a clear path is reachable", 8, false, 0},
        {"a wall blocks it", 8, true, 0xFF},
        {"a step of 0 would never arrive", 0, false, 0xFF},
        {"a step too short to arrive in 32 tries", 1, false, 0xFF},
    };
    for (const Case& c : cases) {
        FieldOfFour h;
        h.image().write8(0x27734, static_cast<uint32_t>(c.stepLength));
        if (c.walls) {
            for (int32_t& cell : h.work().battlefieldGrid) cell = 0x40;
        }
        h.rule(8, 0, 4);
        EXPECT_EQ(h.work().rangeFlag, c.want) << c.name;
        // The path test walks the subject's own screen position, so it must be restored on each
        // outcome, including a blocked or abandoned path. Unit 0's bytes are the first of each
        // array.
        EXPECT_EQ(h.image().read8(flowimage::kUnitScreenX), 100u) << c.name;
        EXPECT_EQ(h.image().read8(flowimage::kUnitScreenY), 100u) << c.name;
    }
}

TEST(BattlePositionRulesTest, MembersFaceTheirNearestMonster) {
    FieldOfFour h;
    // Brings in member 2, absent by default. Monster 4 is 10 px across and 20 px up, a squared
    // distance of 500 against 14500 for monster 3. The larger vertical part makes the facing up.
    h.place(2, 190, 40);
    bflow::faceNearestMonsters(*h.battle);
    EXPECT_EQ(h.work().unitFacing[0], 1) << "monster 3 is below member 0";
    EXPECT_EQ(h.work().unitFacing[2], 0) << "monster 4 is above member 2";
    // The chosen monster's unit number is also kept, one byte per member.
    EXPECT_EQ(h.image().read8(0x279DA + 2), 4u);
}

}  // namespace
