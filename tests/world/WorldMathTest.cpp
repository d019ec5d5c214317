// The routines the world behaviours share: sine lookups, the angle toward a
// point (with the wrap of the world and far-behind companions), the
// rectangle outcode and the random stream.
#include <gtest/gtest.h>

#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "tests/world/WorldTestWork.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldMath.h"

namespace {

using namespace worldimage;

class WorldMathTest : public ::testing::Test {
protected:
    void SetUp() override {
        CommonData& c = t.work->commonData;
        for (int i = 0; i < 256; ++i) {
            c.sinTable256[i] = static_cast<uint8_t>(i - 128);  // recognisable signed bytes
            c.randomTable[i] = static_cast<uint8_t>(255 - i);
        }
        for (int i = 0; i < 512; ++i) c.sinTable[i] = static_cast<uint8_t>(i / 2);
        // Every arc-tangent cell holds its own index's low six bits plus one,
        // so a result names the cell that was read.
        for (int i = 0; i < 1024; ++i) c.arcTangentTable[i] = static_cast<uint8_t>((i & 0x3F) + 1);
    }
    void angle(int ox, int oy, int tx, int ty) {
        t.image->write16(kPointX, static_cast<uint32_t>(ox));
        t.image->write16(kPointY, static_cast<uint32_t>(oy));
        t.image->write16(kTargetPointX, static_cast<uint32_t>(tx));
        t.image->write16(kTargetPointY, static_cast<uint32_t>(ty));
        worldmath::angleTo(w);
    }

    worldtest::WorldTestWork t;
    WorldImpl& w = *t.world;
};

TEST_F(WorldMathTest, Sin256HoldsFullValuesAtQuarterTurns) {
    const struct {
        int angle;
        int16_t value;
    } cases[] = {{0x40, 128}, {0xC0, -128}, {0x00, -128}, {0x10, -112}, {0x90, 16}, {0x1FF, 127}};
    for (const auto& c : cases) {
        w.lengthReg() = c.angle;
        worldmath::sin256(w);
        EXPECT_EQ(static_cast<int16_t>(w.lengthReg()), c.value) << c.angle;
        EXPECT_EQ(w.lengthReg() & ~0xFFFF, 0) << c.angle;
    }
}

TEST_F(WorldMathTest, Sin1024NegatesTheSecondHalfTurn) {
    const struct {
        int32_t value;
        int16_t result;
    } cases[] = {{0, 0}, {0x1FF, 255}, {0x200, 0}, {0x202, -1}, {0x3FF, -255}, {0x400 + 20, 10}, {0xFFFF, -255}};
    for (const auto& c : cases) {
        int32_t v = c.value;
        worldmath::sin1024(w, v);
        EXPECT_EQ(static_cast<int16_t>(v), c.result) << c.value;
    }
}

TEST_F(WorldMathTest, AngleToPicksTheQuadrantAndTheShorterWayRound) {
    const struct {
        int ox, oy, tx, ty;
        int index;
        int angle;
    } cases[] = {
        {100, 100, 100, 100, 0, 128 + 1},          // on top of each other: cell 0
        {120, 100, 100, 100, 5, 128 + 6},          // target left, same row: dx >= 0, dy >= 0
        {100, 100, 120, 100, 5, 256 - 6},          // target right: the fourth case, up to 256
        {100, 100, 120, 120, 20 * 8 + 5, 38},      // both negative: cell 165 holds 38
        {120, 100, 100, 120, 20 * 8 + 5, 128 - 38}, // dx >= 0, dy < 0
        {10, 50, 1530, 50, 4, 128 + 5},            // across the X wrap: 16 pixels, target to the left
        {50, 1020, 50, 4, 8 * 8, 128 - 1},         // across the Y wrap: 8 pixels, target below
    };
    for (const auto& c : cases) {
        angle(c.ox, c.oy, c.tx, c.ty);
        EXPECT_EQ(w.x, c.index) << c.ox << "," << c.oy << " -> " << c.tx << "," << c.ty;
        EXPECT_EQ(w.lengthReg(), c.angle) << c.ox << "," << c.oy << " -> " << c.tx << "," << c.ty;
    }
}

TEST_F(WorldMathTest, AngleToFarBehindStaysInsideTheTable) {
    // Companions can fall hundreds of pixels behind (and bad positions give
    // anything); the table read stays in its last row and column.
    const struct {
        int ox, oy, tx, ty;
    } cases[] = {{0, 0, 700, 500}, {767, 0, 0, 511}, {0, 0, 0xFFFF, 0xFFFF}, {0x8000, 0x7000, 3, 9}};
    for (const auto& c : cases) {
        angle(c.ox, c.oy, c.tx, c.ty);
        EXPECT_GE(w.x, 0);
        EXPECT_LT(w.x, 1024);
    }
    angle(0, 0, 700, 500);  // 700 right and 500 down: both distances clamp
    EXPECT_EQ(w.x, 1023);
    EXPECT_EQ(w.lengthReg(), (1023 & 0x3F) + 1);  // both negative: t
}

TEST_F(WorldMathTest, RectOutcodeReportsTheSidesOutside) {
    // Rows 10..20 and columns 30..40 (ends exclusive).
    const struct {
        uint32_t column, row, first, end, code;
    } cases[] = {
        {35, 15, 10, 20, 0x00}, {29, 15, 10, 20, 0x01}, {40, 15, 10, 20, 0x02}, {35, 9, 10, 20, 0x04},
        {35, 20, 10, 20, 0x08}, {29, 9, 10, 20, 0x05},  {255, 255, 10, 20, 0x0A},
        {35, 15, 15, 15, 0x08},  // equal row bounds: every tile is outside
    };
    for (const auto& c : cases) {
        t.image->write8(kScratch0, c.column);
        t.image->write8(kScratch1, c.row);
        t.image->write8(kScratch2, c.first);
        t.image->write8(kScratch3, c.end);
        t.image->write8(kScratch4, 30);
        t.image->write8(kScratch5, 40);
        worldmath::rectOutcode(w);
        EXPECT_EQ(t.image->read8(kScratch6), c.code) << c.column << "," << c.row;
    }
}

TEST_F(WorldMathTest, RandomStreamAdvancesOneBytePerDrawAndWraps) {
    t.image->write8(kRandomIndex, 254);
    EXPECT_EQ(w.randomByte(), 1);
    EXPECT_EQ(w.randomByte(), 0);
    EXPECT_EQ(t.image->read8(kRandomIndex), 0u);
    EXPECT_EQ(w.randomByte(), 255);
    EXPECT_EQ(t.image->read8(kRandomIndex), 1u);
}

}  // namespace
