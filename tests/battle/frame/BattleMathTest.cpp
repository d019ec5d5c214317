/*
 * Exercises the battle's arithmetic and a few small state routines: products, quotients, scaled
 * sine, direction between two points, the field's edge offset, unit poses and the return of
 * reserved items. The arithmetic routines take just the battle state, so operands are written to
 * fixed image addresses or scratch slots before a call and results are read from others
 * afterwards. Tests that depend on a lookup table fill it first and derive the expected values
 * from its entries.
 */
#include <gtest/gtest.h>

#include "battle/BattleImageAddresses.h"
#include "battle/frame/BattleMath.h"
#include "core/map/Work27000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleWork.h"
#include "core/state/FieldScrollData.h"
#include "tests/battle/BattleHarness.h"

namespace {

using battletest::BattleHarness;
namespace bi = battleimage;

class BattleMathTest : public ::testing::Test {
protected:
    MemoryImage& img() const { return h.image(); }
    BattleHarness h;
};

// A byte times a word fits in 24 bits: 0xFF * 0xFFFF = 0xFEFF01. Register a receives the upper 16
// bits of the product.
TEST_F(BattleMathTest, Mul8LeavesTheTwentyFourBitProductAndKeepsTheFlags) {
    struct Case {
        uint32_t f, m, product;
    } cases[] = {{0xFF, 0xFFFF, 0xFEFF01}, {0, 0x1234, 0}, {2, 0x8000, 0x10000}, {0x10, 0x0FFF, 0xFFF0}, {3, 0x00FF, 0x2FD}};
    for (const Case& c : cases) {
        img().write8(bi::kMulFactor, c.f);
        img().write16(bi::kMulMultiplicand, c.m);
        // An arbitrary pattern of status flags that the multiplication must hand back unchanged.
        h.battle->p = 0xC3;
        bframe::mul8(*h.battle);
        EXPECT_EQ(img().read24(bi::kMulProduct), c.product) << std::hex << c.f << " x " << c.m;
        EXPECT_EQ(static_cast<uint32_t>(h.battle->a), c.product >> 8);
        EXPECT_EQ(h.battle->p, 0xC3);
        // The hardware registers keep the partial product of the high byte: for 0x10 and 0x0FFF
        // that is 0x10 * 0x0F = 0xF0, while the full product is 0xFFF0.
        EXPECT_EQ(img().read16(bi::kHwProduct), c.f * (c.m >> 8)) << "the console's product of the high byte";
        EXPECT_EQ(img().read8(bi::kMulCopyA), c.f);
        EXPECT_EQ(img().read8(bi::kMulCopyB), c.m >> 8);
    }
    // The second multiplier has its own operands and takes two bytes, so its product fits in 16
    // bits.
    img().write8(bi::kMulAltA, 0xFF);
    img().write8(bi::kMulAltB, 0xFE);
    bframe::mul8Alt(*h.battle);
    EXPECT_EQ(img().read16(bi::kMulAltProduct), 0xFD02u);
}

TEST_F(BattleMathTest, DivisionsGiveQuotientAndRemainderAndDivideByZeroKeepsTheDividend) {
    // Dividing by zero gives the quotient 0xFFFF and leaves the dividend as remainder, as the row
    // 5 / 0 shows. The same rows run through both divisions, which differ here only in their
    // addresses.
    struct Case {
        uint32_t n, d, q, r;
    } cases[] = {{1000, 7, 142, 6}, {5, 0, 0xFFFF, 5}, {0xFFFF, 1, 0xFFFF, 0}, {0, 9, 0, 0}, {0xFFFF, 0xFF, 0x101, 0}};
    for (const Case& c : cases) {
        img().write16(bi::kDivDividend, c.n);
        img().write8(bi::kDivDivisor, c.d);
        bframe::div16by8(*h.battle);
        EXPECT_EQ(img().read16(bi::kDivQuotient), c.q) << c.n << " / " << c.d;
        EXPECT_EQ(img().read16(bi::kDivRemainder), c.r);
        img().write16(bi::kHwDividend, c.n);
        img().write8(bi::kHwDivisor, c.d);
        bframe::hwDivide(*h.battle);
        EXPECT_EQ(img().read16(bi::kHwQuotient), c.q);
        EXPECT_EQ(img().read16(bi::kHwRemainder), c.r);
    }
}

TEST_F(BattleMathTest, LongDivisionTakesTheHighWordOnceAndZeroGivesZero) {
    // In the wide row the high word 2 makes the dividend 0x20000, and 0x20000 / 0x100 = 0x200.
    // Unlike the 16-bit division, a zero divisor gives 0 for both results.
    struct Case {
        uint32_t n, d;
        bool wide;
        uint32_t high, q, r;
    } cases[] = {{250, 100, false, 0, 2, 50}, {0, 7, false, 0, 0, 0}, {9, 0, false, 0, 0, 0}, {0x0000, 0x100, true, 2, 0x200, 0}};
    for (const Case& c : cases) {
        img().write16(bi::kLongDividend, c.n);
        img().write16(bi::kLongDivisor, c.d);
        img().write16(bi::kLongDividendHigh, c.high);
        h.battle->wideProduct = c.wide;
        bframe::div32by16(*h.battle);
        EXPECT_EQ(img().read16(bi::kLongQuotient), c.q);
        EXPECT_EQ(img().read16(bi::kLongRemainder), c.r);
        // The wide flag is used up by the call, so a later division does not take an old high word
        // by mistake.
        EXPECT_FALSE(h.battle->wideProduct);
    }
}

// Angles are bytes with 256 to a turn, and adding 0x80 moves to the second half. There the product
// is negated before the low byte is dropped, so the result rounds down: a product of 255 gives 0
// in the first half but -1 in the second.
TEST_F(BattleMathTest, ScaledSineRoundsTheSecondHalfTurnDown) {
    h.fillSineTable();
    struct Case {
        int angle;
        int scale;
    } cases[] = {{64, 0x80}, {64, 1}, {0, 0xFF}, {20, 0x33}, {100, 0xFF}, {32, 0x40}};
    for (const Case& c : cases) {
        // The table is four times finer than the byte angle, hence the factor 4.
        const int magnitude = h.common().sinTable[4 * c.angle];
        img().write8(bi::kMulAltB, static_cast<uint32_t>(c.scale));
        h.battle->scratch[0] = c.angle;
        const int up = bframe::scaledSine(*h.battle);
        // The middle byte of the product, read as a signed byte.
        EXPECT_EQ(up, static_cast<int8_t>(magnitude * c.scale / 256)) << c.angle << " x " << c.scale;
        EXPECT_EQ(h.battle->scratch[0], up & 0xFF);
        h.battle->scratch[0] = 0x80 + c.angle;
        const int down = bframe::scaledSine(*h.battle);
        const int product = magnitude * c.scale;
        const int floorOfNegation = -(product / 256) - (product % 256 != 0 ? 1 : 0);
        EXPECT_EQ(down, static_cast<int8_t>(floorOfNegation)) << 0x80 + c.angle << " x " << c.scale;
    }
}

TEST_F(BattleMathTest, DirectionBetweenPointsByQuadrant) {
    // A table whose cell holds a value unique to it keeps the cases exact.
    for (int i = 0; i < 1024; ++i) h.common().arcTangentTable[i] = static_cast<uint8_t>(i % 61 + 1);
    // Offsets are divided by 8 to give a row and a column in a table 32 wide. For 190 and 60 the
    // index is 7 * 32 + 23 = 247, which holds 4 here, so the quadrants below expect 252, 4, 124
    // and 132.
    auto cell = [&](int absDx, int absDy) { return static_cast<int>(h.common().arcTangentTable[(absDy >> 3) * 32 + (absDx >> 3)]); };
    struct Case {
        int x1, y1, x2, y2;
        int expected;  // from the cell of the offsets
    } cases[] = {
        {50, 60, 50, 60, 128 + cell(0, 0)},        // equal points
        {10, 90, 200, 30, (256 - cell(190, 60)) & 0xFF},  // x1 < x2, y1 >= y2
        {10, 30, 200, 90, cell(190, 60)},          // x1 < x2, y1 < y2
        {200, 30, 10, 90, (128 - cell(190, 60)) & 0xFF},  // x1 >= x2, y1 < y2
        {200, 90, 10, 30, (cell(190, 60) + 128) & 0xFF},  // x1 >= x2, y1 >= y2
        {255, 0, 0, 255, (128 - cell(255, 255)) & 0xFF},
    };
    for (const Case& c : cases) {
        img().write8(bi::kPointX1, static_cast<uint32_t>(c.x1));
        img().write8(bi::kPointY1, static_cast<uint32_t>(c.y1));
        img().write8(bi::kPointX2, static_cast<uint32_t>(c.x2));
        img().write8(bi::kPointY2, static_cast<uint32_t>(c.y2));
        const int direction = bframe::directionBetweenPoints(*h.battle);
        EXPECT_EQ(direction, c.expected) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
        EXPECT_EQ(img().read8(bi::kPointDirection), static_cast<uint32_t>(direction));
        EXPECT_EQ(h.battle->scratch[0], direction);
        // The high byte of the signed difference x1 - x2: 0xFF when it is negative, otherwise 0.
        EXPECT_EQ(img().read8(bi::kPointDx + 1), c.x1 >= c.x2 ? 0u : 0xFFu);
        EXPECT_EQ(img().read16(bi::kPointAbsDx), static_cast<uint32_t>(std::abs(c.x1 - c.x2)));
        EXPECT_EQ(img().read16(bi::kPointAbsDy), static_cast<uint32_t>(std::abs(c.y1 - c.y2)));
    }
}

TEST_F(BattleMathTest, FieldEdgeOffsetFollowsTheCamera) {
    // Near the top the offset is -8 for each row between view and window, less the fine pixels; a
    // drift of 32 sixteenths adds 2, so -8 becomes -6. In the middle it is -16. At the bottom -32
    // is the limit: 5 fine pixels change nothing there, while one row earlier -24 - 7 = -31 still
    // fits.
    struct Case {
        int viewTop, windowTop, viewBottom, windowBottom, drift, fine;
        int expected;
    } cases[] = {
        {10, 0, 34, 50, 0, 0, -16},   // middle of a large map
        {1, 0, 34, 50, 0, 0, -8},     // near the top
        {0, 0, 34, 50, 0, 3, -3},
        {0, 1, 34, 50, 0, 0, 0},      // above the window clamps to 0
        {1, 0, 34, 50, 32, 0, -6},    // the drift in 1/16 pixels
        {10, 0, 41, 20, 0, 0, -24},   // near the bottom
        {10, 0, 42, 20, 0, 0, -32},
        {10, 0, 42, 20, 0, 5, -32},
        {10, 0, 41, 20, 0, 7, -31},
    };
    for (const Case& c : cases) {
        // All six inputs are written for each case, since this data stays in place from one pass
        // to the next.
        FieldScrollData& f = h.game().fieldScrollData;
        f.viewTop = c.viewTop;
        f.windowTop = c.windowTop;
        f.viewBottom = c.viewBottom;
        f.windowBottom = c.windowBottom;
        f.extraDriftY = c.drift;
        f.fineY[0] = c.fine;
        EXPECT_EQ(bframe::fieldEdgeOffset(*h.battle), c.expected) << c.viewTop << " " << c.viewBottom;
    }
}

TEST_F(BattleMathTest, SetUnitPoseCountsOnlyAChange) {
    BattleWork& w = *h.battle->work;
    w.poseUnit = 4;
    w.poseValue = 7;
    // A value other than zero, so that the clearing of this byte can be seen. It is set again
    // before the second call for the same reason.
    img().write8(bi::kUnitPoseClear + 4, 9);
    bframe::setUnitPose(*h.battle);
    EXPECT_EQ(img().read8(bi::kUnitPose + 4), 7u);
    EXPECT_EQ(img().read8(bi::kUnitPoseClear + 4), 0u);
    EXPECT_EQ(img().read8(bi::kPoseChanges), 1u);
    img().write8(bi::kUnitPoseClear + 4, 9);
    bframe::setUnitPose(*h.battle);
    EXPECT_EQ(img().read8(bi::kUnitPoseClear + 4), 0u);
    EXPECT_EQ(img().read8(bi::kPoseChanges), 1u) << "the same pose only clears the request byte";
    w.poseUnit = 11;
    // The unit number must be checked before anything is written, the clear byte included, because
    // the whole image is compared.
    const battletest::ImageSnapshot before(img());
    bframe::setUnitPose(*h.battle);
    EXPECT_TRUE(before.changed(img()).empty()) << "a unit outside the battle is ignored";
}

TEST_F(BattleMathTest, ReturnItemToList) {
    BattleWork& w = *h.battle->work;
    auto& list = h.game().battleData.itemList;
    // A reserved record has the layout of a list entry: the id at index 0 and the count, here 1,
    // at index 3.
    auto reserve = [&](int member, int32_t id) {
        w.itemReserved[member] = 1;
        const int32_t record[5] = {id, 2, 0, 1, 4};
        std::copy(record, record + 5, w.reservedItem[member]);
    };
    list[0][0] = 30;
    list[0][3] = 5;
    list[1][0] = 31;
    list[1][3] = 99;
    reserve(0, 30);
    // The count grows from 5 to 6 and the reservation is emptied, so a second return for this
    // member adds nothing.
    bframe::returnItemToList(*h.battle, 0);
    EXPECT_EQ(list[0][3], 6);
    EXPECT_EQ(w.itemReserved[0], 0);
    EXPECT_EQ(w.reservedItem[0][0], 0);
    reserve(1, 31);
    bframe::returnItemToList(*h.battle, 1);
    EXPECT_EQ(list[1][3], 99) << "a full count stays";
    reserve(2, 45);
    bframe::returnItemToList(*h.battle, 2);
    // Entries 0 and 1 are occupied, so entry 2 receives the record, with its other values copied
    // along.
    EXPECT_EQ(list[2][0], 45) << "an item not in the list takes the first free entry";
    EXPECT_EQ(list[2][4], 4);
    // Nothing reserved gives nothing back.
    bframe::returnItemToList(*h.battle, 0);
    EXPECT_EQ(list[3][0], 0);
    EXPECT_EQ(list[3][3], 0);
    bframe::returnItemToList(*h.battle, 7);  // not a member
    // The open item window is told to refresh.
    w.actingMember = 1;
    w.commandWindowMode = 2;
    reserve(0, 30);
    bframe::returnItemToList(*h.battle, 0);
    EXPECT_EQ(w.itemListSerial, 1);
    // 0xFF means that nobody is acting, so no window needs a refresh and the serial stays at 1.
    w.actingMember = 0xFF;
    reserve(0, 30);
    bframe::returnItemToList(*h.battle, 0);
    EXPECT_EQ(w.itemListSerial, 1);
}

}  // namespace
