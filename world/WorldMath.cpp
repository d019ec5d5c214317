// The small routines the world behaviours share: the two sine lookups, the
// angle toward a point and the rectangle outcode.
#include <algorithm>
#include <cstdlib>

#include "core/map/Work2E000.h"
#include "core/state/GameWork.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldMath.h"

namespace {

using namespace worldimage;

// sin256: a quarter and three quarters of a turn are +128 and -128, which
// the signed byte table cannot hold.
constexpr int kQuarterTurn = 0x40;
constexpr int kThreeQuarterTurn = 0xC0;
constexpr int kFullSine = 128;
// sin1024: the table holds half a turn.
constexpr int kTurn1024Mask = 0x3FF;
constexpr int kHalfTurn1024 = 0x200;
// The world wraps at 1536 x 1024 pixels; the shorter way round is taken
// from half of that on.
constexpr int kWorldWidth = 1536;
constexpr int kWorldHeight = 1024;
// The arc-tangent table: 32 x 32 cells of 4 x 4 pixels, so distances of
// 128 pixels and more are clamped to its last cell (the angle still points
// toward the target).
constexpr int kAtanMaxDistance = 127;
constexpr int kAtanRowMask = 0xFFFC;
constexpr int kAtanRowStride = 8;
constexpr int kAtanCellPixels = 4;
// Angles in 256 steps per turn.
constexpr int kHalfTurn = 128;
constexpr int kFullTurn = 256;
// Outcode bits.
constexpr uint32_t kLeftOfColumns = 0x01;
constexpr uint32_t kRightOfColumns = 0x02;
constexpr uint32_t kAboveRows = 0x04;
constexpr uint32_t kBelowRows = 0x08;

// The signed distance a - b the shorter way round a world of size pixels.
int wrappedDistance(int a, int b, int size) {
    int d = a - b;
    const int half = size / 2;
    if (std::abs(d) >= half) {
        const int shorter = size - std::abs(d);
        d = d < 0 ? shorter : -shorter;
    }
    return d;
}

}  // namespace

void worldmath::sin256(WorldImpl& w) {
    const int angle = w.lengthReg() & 0xFF;
    int value;
    if (angle == kQuarterTurn) {
        value = kFullSine;
    } else if (angle == kThreeQuarterTurn) {
        value = -kFullSine;
    } else {
        value = w.gameWork != nullptr ? static_cast<int8_t>(w.gameWork->commonData.sinTable256[angle]) : 0;
    }
    w.lengthReg() = value & 0xFFFF;
}

int worldmath::sin1024Of(const uint8_t* table, int value) {
    const int i = value & kTurn1024Mask;
    const int r = table[i & (kHalfTurn1024 - 1)];
    return i >= kHalfTurn1024 ? -r : r;
}

void worldmath::sin1024(WorldImpl& w, int32_t& value) {
    const int r = w.gameWork != nullptr ? worldmath::sin1024Of(w.gameWork->commonData.sinTable, value) : 0;
    value = r & 0xFFFF;
}

void worldmath::angleTo(WorldImpl& w) {
    const int dy = wrappedDistance(static_cast<int>(w.rd16(kPointY)), static_cast<int>(w.rd16(kTargetPointY)), kWorldHeight);
    const int dx = wrappedDistance(static_cast<int>(w.rd16(kPointX)), static_cast<int>(w.rd16(kTargetPointX)), kWorldWidth);
    const int ady = std::min(std::abs(dy), kAtanMaxDistance);
    const int adx = std::min(std::abs(dx), kAtanMaxDistance);
    const int index = (ady & kAtanRowMask) * kAtanRowStride + adx / kAtanCellPixels;
    const int t = w.gameWork != nullptr ? w.gameWork->commonData.arcTangentTable[index] : 0;
    int angle;
    if (dx >= 0 && dy >= 0) {
        angle = kHalfTurn + t;
    } else if (dx < 0 && dy < 0) {
        angle = t;
    } else if (dx >= 0) {
        angle = kHalfTurn - t;
    } else {
        angle = kFullTurn - t;
    }
    w.lengthReg() = angle;
    w.x = index;
}

void worldmath::rectOutcode(WorldImpl& w) {
    const uint32_t column = w.rd8(kScratch0);
    const uint32_t row = w.rd8(kScratch1);
    uint32_t code = 0;
    if (column < w.rd8(kScratch4)) {
        code |= kLeftOfColumns;
    } else if (column >= w.rd8(kScratch5)) {
        code |= kRightOfColumns;
    }
    if (row < w.rd8(kScratch2)) {
        code |= kAboveRows;
    } else if (row >= w.rd8(kScratch3)) {
        code |= kBelowRows;
    }
    w.wr8(kScratch6, code);
}
