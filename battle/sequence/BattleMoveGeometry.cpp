// The move ops' geometry: the 8.8 fixed-point velocity of a straight move
// from the start point to the destination (1.0 along the major axis) and
// the point a quarter of the way there. Both work on the image's point
// places, as the sequence ops that call them expect.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/frame/BattleMath.h"
#include "battle/sequence/BattleMoveGeometry.h"
#include "battle/sequence/ops/BattleMoveOpAddresses.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"

namespace {

namespace bi = battleimage;
namespace mvimg = moveopimage;

constexpr uint32_t kGeoUnitVelocity = 0x0100;   // 1.0 in 8.8
constexpr uint32_t kGeoQuarterShift = 2;

}  // namespace

// dx, dy, their sign bytes, the negative flags and the magnitudes (steps
// 2-4 of the velocity routine, shared with the quarter-way point).
void bseq::measureMoveDelta(SceneBattle& b) {
    const uint32_t sx = b.rd8(bi::kPointX1), sy = b.rd8(bi::kPointY1);
    const uint32_t dx = b.rd8(bi::kPointX2), dy = b.rd8(bi::kPointY2);
    const uint32_t signX = dx >= sx ? 0 : 0xFF;
    const uint32_t signY = dy >= sy ? 0 : 0xFF;
    b.wr8(bi::kPointDx, (dx - sx) & 0xFF);
    b.wr8(bi::kPointDx + 1, signX);
    b.wr8(bi::kPointDy, (dy - sy) & 0xFF);
    b.wr8(bi::kPointDy + 1, signY);
    if (signX != 0) b.wr8(mvimg::kXNegative, 1);
    if (signY != 0) b.wr8(mvimg::kYNegative, 1);
    b.wr16(bi::kPointAbsDx, ((((dx - sx) & 0xFF) ^ signX) - signX) & 0xFF);
    b.wr16(bi::kPointAbsDy, ((((dy - sy) & 0xFF) ^ signY) - signY) & 0xFF);
}

void bseq::straightLineVelocity(SceneBattle& b) {
    for (uint32_t place : {mvimg::kXNegative, mvimg::kYNegative, mvimg::kHalfMajor, mvimg::kClearedWithFlags, mvimg::kVerticalMajor, mvimg::kClearedToo}) {
        b.wr8(place, 0);
    }
    bseq::measureMoveDelta(b);
    const uint32_t ax = b.rd16(bi::kPointAbsDx), ay = b.rd16(bi::kPointAbsDy);
    const bool horizontal = ax >= ay;  // a tie counts as horizontal
    const uint32_t major = horizontal ? ax : ay;
    const uint32_t minor = horizontal ? ay : ax;
    if (!horizontal) b.wr8(mvimg::kVerticalMajor, 1);
    b.wr8(mvimg::kMajorDistance, major);
    b.wr8(mvimg::kHalfMajor, major >> 1);
    b.wr16(bi::kDivDividend, (minor << 8) & 0xFFFF);
    b.wr8(bi::kDivDivisor, major);
    bframe::div16by8(b);
    const uint32_t slope = b.rd16(bi::kDivQuotient);
    uint32_t vx = horizontal ? kGeoUnitVelocity : slope;
    uint32_t vy = horizontal ? slope : kGeoUnitVelocity;
    if (b.rd8(mvimg::kXNegative) == 1) vx = (0x10000 - vx) & 0xFFFF;
    if (b.rd8(mvimg::kYNegative) == 1) vy = (0x10000 - vy) & 0xFFFF;
    b.wr16(mvimg::kVelocityX, vx);
    b.wr16(mvimg::kVelocityY, vy);
}

void bseq::quarterWayPoint(SceneBattle& b) {
    b.wr8(mvimg::kXNegative, 0);
    b.wr8(mvimg::kYNegative, 0);
    bseq::measureMoveDelta(b);
    const uint32_t ax = b.rd16(bi::kPointAbsDx) >> kGeoQuarterShift;
    const uint32_t ay = b.rd16(bi::kPointAbsDy) >> kGeoQuarterShift;
    const uint32_t sx = b.rd8(bi::kPointX1), sy = b.rd8(bi::kPointY1);
    b.wr8(bi::kPointX2, (b.rd8(mvimg::kXNegative) == 0 ? sx + ax : sx - ax) & 0xFF);
    b.wr8(bi::kPointY2, (b.rd8(mvimg::kYNegative) == 0 ? sy + ay : sy - ay) & 0xFF);
}
