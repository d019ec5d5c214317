// The polygon window ops: triangles from a vertex set, from the tracked
// points or along a beam, the light shaft quad, and the routines that order
// a shape's vertices before it goes into the battle screen's triangle or
// quad window slots; the direction from one point to another and the clamps
// that keep a point on the battle screen.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventArithmetic.h"
#include "battle/event/BattleEventBytes.h"
#include "battle/event/BattleEventEffectAddresses.h"
#include "battle/event/BattleEventScript.h"
#include "battle/event/ops/BattleEventFlowOps.h"
#include "battle/event/windows/BattleBeamQuad.h"
#include "battle/event/windows/BattlePolygonWindows.h"
#include "battle/event/windows/BattleTriangleObjectAddresses.h"
#include "battle/event/windows/BattleTriangleSlots.h"
#include "core/map/Work23000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "engine/base/LogOnce.h"

namespace bpoly {

constexpr int kTriangleVertices = 3;
constexpr int kQuadVertices = 4;
constexpr int kQuadOrderPasses = 4;
constexpr int kFirstSlots = 2;  // triangle slots 0-1 are the first triangles, 2-3 the second ones
constexpr int kEventSecondTriangle = 114;  // op 0xA1 puts a second triangle beside a shown one
constexpr int kEventTrackedQuad = 9;       // a quad that jumps far goes to the other slot
constexpr int kQuadJumpLimit = 200;        // summed coordinate change of a jump
constexpr uint32_t kPairMask = 0x3F;       // point pair k & 0x3F
constexpr uint32_t kPairBytes = 4;
constexpr uint32_t kBeamPointsOffset = 4;  // the beam triangle's direction: points 2 and 3
constexpr int kHalfTurn = 128;
// Light shaft: a 32-pixel-wide column swaying up to 40 pixels about x 176
// at the top edge and narrowing onto tracked point 0.
constexpr uint32_t kShaftSway = 40;
constexpr uint32_t kShaftTopX = 176;
constexpr uint32_t kShaftWidth = 32;
constexpr uint32_t kShaftHalfWidth = 16;
// Screen bounds of tracked points.
constexpr uint32_t kScreenLeft = 8;
constexpr uint32_t kScreenRight = 248;
constexpr uint32_t kScreenTop = 8;
constexpr uint32_t kScreenBottom = 212;
// The direction table: 32 x 32 first-quadrant angles, one per 8-pixel cell.
constexpr uint32_t kCellMask = 7;
constexpr uint32_t kCellShift = 3;
constexpr uint32_t kRoundingBit = 4;   // a magnitude with this bit counts one cell further
constexpr uint32_t kRoundingStep = 8;
constexpr uint32_t kLastCell = 31;
constexpr uint32_t kTableColumns = 32;

bool triangleSlotShown(const BattleScreen& s, int t) {
    if (t < 0 || t >= BattleScreen::kTriangles) return false;
    return (t < kFirstSlots ? s.triangleEnabled[t] : s.secondTriangleEnabled[t - kFirstSlots]) != 0;
}

// Fills triangle slot t and shows it; a slot number past the four slots
// stores nothing (a malformed operand).
void putTriangleSlot(BattleScreen& s, int t, const int xs[kTriangleVertices], const int ys[kTriangleVertices]) {
    if (t < 0 || t >= BattleScreen::kTriangles) {
        // Named once a run: a script that asks for it asks again every frame.
        cocos2d::logOnce("battle event: triangle slot " + std::to_string(t) + " does not exist; nothing stored");
        return;
    }
    for (int k = 0; k < kTriangleVertices; ++k) {
        s.triangleX[t][k] = xs[k];
        s.triangleY[t][k] = ys[k];
    }
    (t < kFirstSlots ? s.triangleEnabled[t] : s.secondTriangleEnabled[t - kFirstSlots]) = 1;
}

uint32_t workX(const SceneBattle& b, int k) { return b.rd8(efximage::kWorkVertices + 2 * static_cast<uint32_t>(k)); }
uint32_t workY(const SceneBattle& b, int k) { return b.rd8(efximage::kWorkVertices + 2 * static_cast<uint32_t>(k) + 1); }
void setWork(const SceneBattle& b, int k, uint32_t x, uint32_t y) {
    b.wr8(efximage::kWorkVertices + 2 * static_cast<uint32_t>(k), x & 0xFF);
    b.wr8(efximage::kWorkVertices + 2 * static_cast<uint32_t>(k) + 1, y & 0xFF);
}
void swapWork(const SceneBattle& b, int i, int j) {
    const uint32_t xi = workX(b, i);
    const uint32_t yi = workY(b, i);
    setWork(b, i, workX(b, j), workY(b, j));
    setWork(b, j, xi, yi);
}

// The ordered work triangle into slot t.
void storeWorkTriangle(SceneBattle& b, int t) {
    int xs[kTriangleVertices];
    int ys[kTriangleVertices];
    for (int k = 0; k < kTriangleVertices; ++k) {
        xs[k] = static_cast<int>(workX(b, k));
        ys[k] = static_cast<int>(workY(b, k));
    }
    putTriangleSlot(b.screen, t, xs, ys);
}

uint32_t setAddress(uint32_t base, uint32_t n, int k) { return base + n + efximage::kVertexStride * static_cast<uint32_t>(k); }

using bevbytes::eventIdByte;

}  // namespace bpoly

uint32_t bevent::clampScreenX(uint32_t v) {
    return v < bpoly::kScreenLeft ? bpoly::kScreenLeft : (v >= bpoly::kScreenRight ? bpoly::kScreenRight : v);
}

uint32_t bevent::clampScreenY(uint32_t v) {
    return v < bpoly::kScreenTop ? bpoly::kScreenTop : (v >= bpoly::kScreenBottom ? bpoly::kScreenBottom : v);
}

// Vertex 0 becomes the top vertex; the other two follow left to right
// whatever their heights, or, for a flat top, the two top vertices left to
// right.
void bevent::orderTriangle(SceneBattle& b) {
    using bpoly::swapWork;
    using bpoly::workX;
    using bpoly::workY;
    if (workY(b, 0) >= workY(b, 1)) swapWork(b, 0, 1);
    if (workY(b, 1) >= workY(b, 2)) swapWork(b, 1, 2);
    if (workY(b, 0) >= workY(b, 1)) swapWork(b, 0, 1);
    if (workY(b, 0) == workY(b, 1)) {
        if (workX(b, 0) >= workX(b, 1)) swapWork(b, 0, 1);
        return;
    }
    if (workX(b, 1) >= workX(b, 2)) swapWork(b, 1, 2);
}

void bevent::eventRightTriangle(SceneBattle& b, int n) {
    const uint32_t set = static_cast<uint32_t>(n) & 0xFF;
    for (int k = 0; k < bpoly::kTriangleVertices; ++k) {
        bpoly::setWork(b, k, b.rd8(bpoly::setAddress(efximage::kTriangleSetX, set, k)),
                       b.rd8(bpoly::setAddress(efximage::kTriangleSetY, set, k)));
    }
    b.wr8(efximage::kShapeSlot, set);
    b.wr8(efximage::kOrderFlag, 0);
    bevent::orderRightTriangle(b);
}

// Vertex 2 becomes the right-angle corner under the upper and beside the
// lower of vertices 0 and 1.
void bevent::orderRightTriangle(SceneBattle& b) {
    const uint32_t x0 = bpoly::workX(b, 0);
    const uint32_t y0 = bpoly::workY(b, 0);
    const uint32_t x1 = bpoly::workX(b, 1);
    const uint32_t y1 = bpoly::workY(b, 1);
    if (y0 >= y1) {
        bpoly::setWork(b, 2, x0, y1);
    } else {
        bpoly::setWork(b, 2, x1, y0);
    }
    bevent::orderTriangle(b);
}

// Vertices in order of falling y (vertex 0 lowest on the screen); equal
// heights keep their order.
void bevent::orderQuad(SceneBattle& b) {
    for (int pass = 0; pass < bpoly::kQuadOrderPasses; ++pass) {
        for (int k = 0; k + 1 < bpoly::kQuadVertices; ++k) {
            if (bpoly::workY(b, k) < bpoly::workY(b, k + 1)) bpoly::swapWork(b, k, k + 1);
        }
    }
}

void bevent::putQuadWindow(SceneBattle& b, int n) {
    using namespace bpoly;
    const uint32_t set = static_cast<uint32_t>(n) & 0xFF;
    b.wr8(efximage::kShapeSlot, set);
    for (int k = 0; k < kQuadVertices; ++k) {
        setWork(b, k, b.rd8(setAddress(efximage::kQuadSetX, set, k)), b.rd8(setAddress(efximage::kQuadSetY, set, k)));
    }
    bevent::orderQuad(b);
    // Outline order: the two lower vertices, then the two upper ones reversed.
    constexpr int kOutline[kQuadVertices] = {0, 1, 3, 2};
    int xs[kQuadVertices];
    int ys[kQuadVertices];
    for (int j = 0; j < kQuadVertices; ++j) {
        xs[j] = static_cast<int>(workX(b, kOutline[j]));
        ys[j] = static_cast<int>(workY(b, kOutline[j]));
    }
    int q = static_cast<int>(set);
    if (eventIdByte(b) == kEventTrackedQuad && q < BattleScreen::kWindows && b.screen.quadEnabled[q] != 0) {
        int moved = 0;
        for (int j = 0; j < kQuadVertices; ++j) moved += std::abs(xs[j] - b.screen.quadX[q][j]) + std::abs(ys[j] - b.screen.quadY[q][j]);
        if (moved > kQuadJumpLimit) q = 1;
    }
    if (q >= BattleScreen::kWindows) {
        cocos2d::logOnce("battle event: quad slot " + std::to_string(q) + " does not exist; nothing stored");
        return;
    }
    for (int j = 0; j < kQuadVertices; ++j) {
        b.screen.quadX[q][j] = xs[j];
        b.screen.quadY[q][j] = ys[j];
    }
    b.screen.quadEnabled[q] = 1;
}

// The direction from point a to point b on the 256-step circle, by the
// first-quadrant table and the signs of the differences.
void bevent::pointDirection(SceneBattle& b) {
    using namespace bpoly;
    const uint32_t ax = b.rd8(efximage::kPointA);
    const uint32_t ay = b.rd8(efximage::kPointA + 1);
    const uint32_t bx = b.rd8(efximage::kPointB);
    const uint32_t by = b.rd8(efximage::kPointB + 1);
    // Align both points to point a's 8-pixel cell.
    const uint32_t ax1 = ax - (ax & kCellMask);
    const uint32_t bx1 = (bx - (ax & kCellMask)) & 0xFF;
    const uint32_t ay1 = ay - (ay & kCellMask);
    const uint32_t by1 = (by - (ay & kCellMask)) & 0xFF;
    const bool dxNegative = ax1 < bx1;
    const bool dyNegative = ay1 < by1;
    uint32_t mx = dxNegative ? bx1 - ax1 : ax1 - bx1;
    uint32_t my = dyNegative ? by1 - ay1 : ay1 - by1;
    if (mx & kRoundingBit) mx += kRoundingStep;
    if (my & kRoundingBit) my += kRoundingStep;
    // Points off the clamped screen area can reach cell 32, which the table
    // does not hold: the last cell stands for it.
    uint32_t column = mx >> kCellShift;
    uint32_t row = my >> kCellShift;
    if (column > kLastCell) column = kLastCell;
    if (row > kLastCell) row = kLastCell;
    const uint32_t t = b.gameWork->commonData.arcTangentTable[kTableColumns * row + column];
    uint32_t direction;
    if (dxNegative) {
        direction = dyNegative ? t : 0x100 - t;
    } else {
        direction = dyNegative ? static_cast<uint32_t>(kHalfTurn) - t : t + static_cast<uint32_t>(kHalfTurn);
    }
    b.wr8(efximage::kDirectionResult, direction & 0xFF);
}

void bevent::directionOfPointPair(SceneBattle& b, int offset) {
    const uint32_t from = evimage::kTrackedPoints + (static_cast<uint32_t>(offset) & 0xFFFF);
    for (uint32_t i = 0; i < bpoly::kPairBytes; ++i) b.wr8(efximage::kPointA + i, b.rd8(from + i));
    bevent::pointDirection(b);
    b.wr8(efximage::kBeamDirection, b.rd8(efximage::kDirectionResult));
}

void bevent::eventOpTriangleWindow(SceneBattle& b, int) {
    using namespace bpoly;
    const int n = bevent::eventOperand(b, 0);
    int t = n;
    if (eventIdByte(b) == kEventSecondTriangle && triangleSlotShown(b.screen, n)) t = n + kFirstSlots;
    int xs[kTriangleVertices];
    int ys[kTriangleVertices];
    for (int k = 0; k < kTriangleVertices; ++k) {
        xs[k] = static_cast<int>(b.rd8(setAddress(efximage::kTriangleSetX, static_cast<uint32_t>(n), k)));
        ys[k] = static_cast<int>(b.rd8(setAddress(efximage::kTriangleSetY, static_cast<uint32_t>(n), k)));
    }
    putTriangleSlot(b.screen, t, xs, ys);
}

// A pair past the point slots is neither clamped nor measured (the clamp
// would write into the sequence slots' records); the quad builder then
// builds nothing.
void bevent::eventOpBeamQuad(SceneBattle& b, int) {
    const uint32_t pair = static_cast<uint32_t>(bevent::eventOperand(b, 1)) & bpoly::kPairMask;
    if (pair < triimage::kPointPairs) {
        const uint32_t i = bpoly::kPairBytes * pair;
        bevent::clampPointPair(b, static_cast<int>(i));
        bevent::directionOfPointPair(b, static_cast<int>(i));
    }
    bevent::buildBeamQuad(b);
}

// A triangle from the half-width sides of point 2k + 1, across the
// direction of points 2 to 3, to point 2k. A pair past the point slots
// makes no triangle.
void bevent::eventOpBeamTriangle(SceneBattle& b, int) {
    using namespace bpoly;
    const uint32_t pair = static_cast<uint32_t>(bevent::eventOperand(b, 1)) & kPairMask;
    const uint32_t i = kPairBytes * pair;
    bevent::clampPointPair(b, 0);
    bevent::directionOfPointPair(b, static_cast<int>(kBeamPointsOffset));
    bevent::setEventPc(b, bevent::eventPc(b) + 1);
    if (pair >= triimage::kPointPairs) {
        cocos2d::logOnce("battle event: point pair " + std::to_string(pair) +
                         " is past the point slots; no beam triangle");
        return;
    }
    const auto [ex, ey, fx, fy] = bevent::beamSides(b);
    const uint32_t px = b.rd8(evimage::kTrackedPoints + 2 + i);
    const uint32_t py = b.rd8(evimage::kTrackedPoints + 3 + i);
    setWork(b, 0, px + ex, py + ey);
    setWork(b, 1, px + fx, py + fy);
    setWork(b, 2, b.rd8(evimage::kTrackedPoints + i), b.rd8(evimage::kTrackedPoints + 1 + i));
    b.wr8(efximage::kShapeSlot, 0);
    b.wr8(efximage::kOrderFlag, 0);
    bevent::orderTriangle(b);
    storeWorkTriangle(b, 0);
}

void bevent::eventOpTriangleFromPoints(SceneBattle& b, int) {
    const uint32_t n = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    for (int k = 0; k < bpoly::kTriangleVertices; ++k) {
        const uint32_t point = evimage::kTrackedPoints + 2 * static_cast<uint32_t>(k);
        b.wr8(bpoly::setAddress(efximage::kTriangleSetX, n, k), b.rd8(point));
        b.wr8(bpoly::setAddress(efximage::kTriangleSetY, n, k), b.rd8(point + 1));
    }
}

void bevent::eventOpLightShaftQuad(SceneBattle& b, int) {
    using namespace bpoly;
    const uint32_t n = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    const uint32_t f = b.rd8(battleimage::kFrameCount);
    const uint32_t s = static_cast<uint32_t>(bevent::sineMagnitude(b, static_cast<int>(f)));
    b.wr8(battleimage::kHwMulA, kShaftSway);
    b.wr8(battleimage::kHwMulB, s);
    b.wr16(battleimage::kHwProduct, kShaftSway * s);
    uint32_t w = b.rd8(battleimage::kHwProduct + 1);
    if (f & Asm::kNegative) w = (0x100 - w) & 0xFF;
    const uint32_t topX = (w + kShaftTopX) & 0xFF;
    const uint32_t px = b.rd8(evimage::kTrackedPoints);
    const uint32_t py = b.rd8(evimage::kTrackedPoints + 1);
    const uint32_t bottomX = (px - kShaftHalfWidth) & 0xFF;
    const uint32_t xs[kQuadVertices] = {topX, (topX + kShaftWidth) & 0xFF, bottomX, (bottomX + kShaftWidth) & 0xFF};
    const uint32_t ys[kQuadVertices] = {0, 0, py, py};
    for (int k = 0; k < kQuadVertices; ++k) {
        b.wr8(setAddress(efximage::kQuadSetX, n, k), xs[k]);
        b.wr8(setAddress(efximage::kQuadSetY, n, k), ys[k]);
    }
    bevent::putQuadWindow(b, static_cast<int>(n));
}
