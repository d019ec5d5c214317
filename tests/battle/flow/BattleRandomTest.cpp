/*
 * Pins down the battle's two table-driven rolls, bflow::random and bflow::randomB. The tests plant
 * bytes in the shared random table, set an index, roll, and check the result and the state left
 * behind. random keeps its index in a byte of the battle image and randomB keeps a full word in
 * the battle state, so the two walk the same table independently. The fixture fills the table
 * first, so a test overwrites only the entries it depends on.
 */
#include <gtest/gtest.h>

#include "battle/BattleImageAddresses.h"
#include "battle/flow/BattleRandom.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "tests/battle/BattleHarness.h"

namespace {

using battletest::BattleHarness;
namespace bi = battleimage;

constexpr int kSpecialFight = 0x20;

class BattleRandomTest : public ::testing::Test {
protected:
    void SetUp() override { h.fillRandomTable(); }
    int index() const { return static_cast<int>(h.image().read8(bi::kRandomIndexByte)); }
    void setIndex(int i, uint8_t tableByte) const {
        h.image().write8(bi::kRandomIndexByte, static_cast<uint32_t>(i));
        h.common().randomTable[i] = tableByte;
    }
    int32_t& stateWord(int w) const { return h.battle->state->at(w); }

    BattleHarness h;
};

TEST_F(BattleRandomTest, RandomFoldsTheTableByteIntoTheRange) {
    // The width is range minus low as a byte, and the result is the table byte modulo that width,
    // plus low: for 11 and 3 the width is 8, 17 % 8 is 1, and 1 + 3 gives 4. A zero width returns
    // low without moving the index.
    struct Case {
        int range, low;
        uint8_t tableByte;
        int result;
        bool moves;
    } cases[] = {
        {100, 0, 250, 50, true},   // a percentage roll
        {11, 3, 17, 4, true},      // a monster unit 3-10
        {3, 0, 0, 0, true},
        {0xFF, 0, 0xC7, 0xC7, false},  // width 0xFF: the table byte itself
        {5, 5, 9, 5, false},
        {0, 0, 9, 0, false},
        {2, 10, 200, (200 % 248 + 10) & 0xFF, true},  // range below low wraps the width and the sum
        {0x40, 0xFF, 9, 0x40, false},                 // low 0xFF returns the range untouched
    };
    for (const Case& c : cases) {
        setIndex(0x40, c.tableByte);
        // No case has a range of -1, so a call that leaves the range word alone, as with low 0xFF,
        // shows up below.
        stateWord(BattleState::kRandomRange) = -1;
        const int result = bflow::random(*h.battle, c.range, c.low);
        EXPECT_EQ(result, c.result) << "random(" << c.range << ", " << c.low << ")";
        EXPECT_EQ(h.battle->scratch[0], c.result);
        EXPECT_EQ(index(), c.moves ? 0x41 : 0x40);
        EXPECT_EQ(stateWord(BattleState::kRandomRange), c.low == 0xFF ? -1 : c.range);
        EXPECT_EQ(h.image().read8(bi::kRandomLow), static_cast<uint32_t>(c.low));
    }
}

TEST_F(BattleRandomTest, RawByteTwiceGivesTheSameByteAndTheIndexWraps) {
    setIndex(0xFF, 0x5D);
    EXPECT_EQ(bflow::random(*h.battle, 0xFF, 0), 0x5D);
    EXPECT_EQ(bflow::random(*h.battle, 0xFF, 0), 0x5D);
    // The two raw reads left the index at 0xFF, so this entry feeds the next roll, which then
    // steps the byte round to 0.
    h.common().randomTable[0xFF] = 7;
    bflow::random(*h.battle, 4, 0);
    EXPECT_EQ(index(), 0x00);
}

TEST_F(BattleRandomTest, SpecialFightAlwaysGivesTheLowerBound) {
    h.common().battleStartFlags = kSpecialFight;
    setIndex(9, 99);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bflow::random(*h.battle, 100, 0), 0);
        EXPECT_EQ(bflow::random(*h.battle, 11, 3), 3);
        EXPECT_EQ(bflow::randomB(*h.battle, 100, 0), 0);
    }
    EXPECT_EQ(index(), 9);
}

TEST_F(BattleRandomTest, ACallLeavesTheQuotientWordAsItFoundIt) {
    h.image().write16(bi::kLongQuotient, 0xBEEF);
    setIndex(3, 250);
    bflow::random(*h.battle, 7, 0);
    bflow::randomB(*h.battle, 100, 0);
    EXPECT_EQ(h.image().read16(bi::kLongQuotient), 0xBEEFu);
    EXPECT_EQ(h.image().read16(bi::kLongRemainder), h.common().randomTable[0] % 100u) << "the remainder stays as the division left it";
}

TEST_F(BattleRandomTest, RandomBWalksItsOwnIndexAsAnInt) {
    setIndex(5, 1);
    // The index is masked only for the lookup: 0x1FE reads entry 0xFE, and three rolls leave
    // 0x201, whose low byte then picks entry 1.
    stateWord(BattleState::kRandomIndexB) = 0x1FE;
    h.common().randomTable[0xFE] = 250;
    h.common().randomTable[0xFF] = 42;
    h.common().randomTable[0x00] = 199;
    EXPECT_EQ(bflow::randomB(*h.battle, 100, 0), 50);
    EXPECT_EQ(bflow::randomB(*h.battle, 100, 0), 42);
    EXPECT_EQ(bflow::randomB(*h.battle, 100, 0), 99);
    EXPECT_EQ(stateWord(BattleState::kRandomIndexB), 0x201);
    EXPECT_EQ(index(), 5) << "random's own index is not touched";
    EXPECT_EQ(bflow::randomB(*h.battle, 0xFF, 0), h.common().randomTable[1]) << "width 0xFF: the raw table byte";
}

TEST_F(BattleRandomTest, EventScriptsCannotMoveTheIndexThroughTheInterrupt) {
    setIndex(0x10, 250);
    h.battle->routineHook = [&](const char* name) {
        // Moves the index in the middle of the interrupt. The roll below still gives 250 % 100 =
        // 50 from entry 0x10, so the old index has to be in place when the interrupt ends.
        if (std::string(name) == "runEventScripts") h.image().write8(bi::kRandomIndexByte, 0x80);
    };
    h.battle->frameInterrupt();
    EXPECT_EQ(bflow::random(*h.battle, 100, 0), 50);
}

}  // namespace
