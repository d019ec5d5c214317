/*
 * Checks the line between two points stored as bytes in the memory image; quarterWayPoint
 * overwrites the second point, so every case writes all four coordinates anew.
 */
#include <gtest/gtest.h>

#include "battle/BattleImageAddresses.h"
#include "battle/sequence/BattleMoveGeometry.h"
#include "core/map/Work2E000.h"
#include "tests/battle/BattleHarness.h"

namespace {

using battletest::BattleHarness;
namespace bi = battleimage;

TEST(BattleMoveGeometryTest, StraightLineVelocityAndQuarterWayPoint) {
    BattleHarness h;
    MemoryImage& img = h.image();
    // Velocities are in 1/256 of a point: the longer axis moves 0x0100, the shorter its share, 50
    // * 256 / 100 = 0x80, and backward is two's complement. The quarter distance drops its
    // fraction: 50 / 4 gives 12, so y is 10 + 12 = 22 or 60 - 12 = 48.
    struct Case {
        uint32_t sx, sy, dx, dy;
        uint32_t vx, vy, major, quarterX, quarterY;
    } cases[] = {
        {10, 10, 10, 10, 0x0100, 0xFFFF, 0, 10, 10},    // no distance: horizontal, y slope 0xFFFF
        {10, 10, 110, 60, 0x0100, 0x0080, 100, 35, 22},  // right and down, x major
        {110, 60, 10, 10, 0xFF00, 0xFF80, 100, 85, 48},  // left and up: both negated
        {50, 200, 60, 40, 0x0010, 0xFF00, 160, 52, 160}, // up, y major
        {20, 20, 40, 40, 0x0100, 0x0100, 20, 25, 25},    // a tie counts as horizontal
    };
    for (const Case& c : cases) {
        img.write8(bi::kPointX1, c.sx);
        img.write8(bi::kPointY1, c.sy);
        img.write8(bi::kPointX2, c.dx);
        img.write8(bi::kPointY2, c.dy);
        bseq::straightLineVelocity(*h.battle);
        EXPECT_EQ(img.read16(0x28880), c.vx) << c.dx << "," << c.dy;
        EXPECT_EQ(img.read16(0x28882), c.vy) << c.dx << "," << c.dy;
        EXPECT_EQ(img.read8(0x28AFE), c.major) << c.dx << "," << c.dy;
        bseq::quarterWayPoint(*h.battle);
        EXPECT_EQ(img.read8(bi::kPointX2), c.quarterX) << c.dx << "," << c.dy;
        EXPECT_EQ(img.read8(bi::kPointY2), c.quarterY) << c.dx << "," << c.dy;
    }
}

}  // namespace
