// The triangle object ops that work from a vertex set: its centre where two
// medians cross (and a channel's layer moved onto it), the set scaled about
// the object's centre into a triangle window slot, and the right triangle
// of a set into a slot. Slopes and heights are 8.8 fixed point words.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleWordMath.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventArithmetic.h"
#include "battle/event/BattleEventEffectAddresses.h"
#include "battle/event/BattleEventScript.h"
#include "battle/event/windows/BattlePolygonWindows.h"
#include "battle/event/windows/BattleTriangleCentre.h"
#include "battle/event/windows/BattleTriangleSlots.h"
#include "battle/frame/BattleMath.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"

namespace btricentre {

constexpr int kVertices = 3;
constexpr uint32_t kFullScale = 0xFF;
constexpr uint32_t kObjectMask = 1;   // op 0xAE: two objects, two slots
constexpr int kFirstSlots = 2;        // op 0xB8: a shown slot n sends the triangle to n + 2
constexpr uint32_t kWordSign = 0x8000;
constexpr int kByteShift = 8;
// Two middles closer than this in x (or y) would leave the medians almost
// parallel: the first middle moves this far on first.
constexpr int kNearLow = -4;
constexpr int kNearHigh = 3;
constexpr uint32_t kMiddleNudge = 4;

struct Point {
    uint32_t x;
    uint32_t y;
};

using bword::negate16;
bool negative16(uint32_t v) { return (v & kWordSign) != 0; }
uint32_t magnitude16(uint32_t v) { return negative16(v) ? negate16(v) : v & 0xFFFF; }
int signedByte(uint32_t v) { return static_cast<int>(v & 0xFF) - ((v & 0x80) != 0 ? 0x100 : 0); }

// v plus half the true difference u - v, truncated toward zero, as a byte.
uint32_t halfStep(uint32_t u, uint32_t v) {
    const int difference = static_cast<int>(u) - static_cast<int>(v);
    return static_cast<uint32_t>(static_cast<int>(v) + difference / 2) & 0xFF;
}

uint32_t vertexX(const SceneBattle& b, uint32_t n, int k) { return b.rd8(efximage::kTriangleSetX + n + efximage::kVertexStride * static_cast<uint32_t>(k)); }
uint32_t vertexY(const SceneBattle& b, uint32_t n, int k) { return b.rd8(efximage::kTriangleSetY + n + efximage::kVertexStride * static_cast<uint32_t>(k)); }

// The slope of the segment from p to q (p left of q) as an 8.8 word by the
// console divider; a vertical segment divides by 0 and gives 0xFFFF.
uint32_t medianSlope(SceneBattle& b, uint32_t px, uint32_t py, uint32_t qx, uint32_t qy) {
    const uint32_t rise = qy >= py ? qy - py : py - qy;
    b.wr16(battleimage::kHwDividend, rise << kByteShift);
    b.wr8(battleimage::kHwDivisor, (qx - px) & 0xFF);
    bframe::hwDivide(b);
    const uint32_t s = b.rd16(battleimage::kHwQuotient);
    return qy < py ? negate16(s) : s;
}

// x times the slope, the 8.8 product's whole part, with the slope's sign.
uint32_t slopeRise(SceneBattle& b, uint32_t x, uint32_t slope) {
    b.wr8(efximage::kDividend, x);
    b.wr16(efximage::kDivisor, magnitude16(slope));
    bevent::multiply8by16(b);
    const uint32_t rise = b.rd16(efximage::kQuotient + 1);
    return negative16(slope) ? negate16(rise) : rise;
}

}  // namespace btricentre

void bevent::eventOpCentreOfTriangle(SceneBattle& sb, int) {
    using namespace btricentre;
    const uint32_t n = static_cast<uint32_t>(bevent::eventOperand(sb, 0));
    sb.wr8(efximage::kObjScale + n, kFullScale);
    const Point a{vertexX(sb, n, 0), vertexY(sb, n, 0)};
    const Point b{vertexX(sb, n, 1), vertexY(sb, n, 1)};
    const Point c{vertexX(sb, n, 2), vertexY(sb, n, 2)};
    Point m1{halfStep(a.x, b.x), halfStep(a.y, b.y)};
    const Point m2{halfStep(a.x, c.x), halfStep(a.y, c.y)};
    const int nearX = signedByte(m1.x - m2.x);
    if (nearX >= kNearLow && nearX <= kNearHigh) m1.x = (m1.x + kMiddleNudge) & 0xFF;
    const int nearY = signedByte(m1.y - m2.y);
    if (nearY >= kNearLow && nearY <= kNearHigh) m1.y = (m1.y + kMiddleNudge) & 0xFF;
    // Segment 1 from the middle of A and B to C, segment 2 from the middle
    // of A and C to B, each taken from left to right.
    Point p[2] = {m1, m2};
    Point q[2] = {c, b};
    uint32_t slope[2];
    uint32_t height[2];
    for (int j = 0; j < 2; ++j) {
        if (p[j].x >= q[j].x) {
            const Point t = p[j];
            p[j] = q[j];
            q[j] = t;
        }
        slope[j] = medianSlope(sb, p[j].x, p[j].y, q[j].x, q[j].y);
        height[j] = (p[j].y - slopeRise(sb, p[j].x, slope[j])) & 0xFFFF;
    }
    // Where the two lines meet: x = (b2 - b1) / (S1 - S2).
    const uint32_t numerator = (height[1] - height[0]) & 0xFFFF;
    const uint32_t denominator = (slope[0] - slope[1]) & 0xFFFF;
    sb.wr16(efximage::kDividend, magnitude16(numerator));
    sb.wr16(efximage::kDivisor, magnitude16(denominator));
    bevent::normaliseQuotient(sb);
    bevent::divide16(sb);
    uint32_t x = sb.rd16(efximage::kQuotient);
    if (negative16(numerator) != negative16(denominator)) x = negate16(x);
    x &= 0xFF;
    sb.wr8(efximage::kObjCentreX + n, x);
    sb.wr8(efximage::kDividend, x);
    sb.wr16(efximage::kDivisor, slope[0]);
    bevent::multiply8by16(sb);
    sb.wr8(efximage::kObjCentreY + n, (height[0] + sb.rd16(efximage::kQuotient + 1)) & 0xFF);
}

void bevent::eventOpCentreLayerOnTriangle(SceneBattle& b, int op) {
    bevent::eventOpCentreOfTriangle(b, op);
    const uint32_t n = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    const uint32_t ch = bevent::eventChannelBase(b);
    b.wr16(ch + evimage::kChScrollBaseX, btricentre::negate16(b.rd8(efximage::kObjCentreX + n)));
    b.wr16(ch + evimage::kChScrollBaseY, btricentre::negate16(b.rd8(efximage::kObjCentreY + n)));
}

// v moved towards the centre in the work radius place by the work scale
// (0xFF about 1, 0x80 a half).
uint32_t bevent::scaleAboutCentre(SceneBattle& b, uint32_t v) {
    using namespace btricentre;
    const uint32_t c = b.rd8(efximage::kRadiusFactor);
    const uint32_t d = (v - c) & 0xFFFF;
    const uint32_t e = ((magnitude16(d) & 0xFF) * b.rd16(efximage::kWorkScale)) >> kByteShift;
    return (c + (negative16(d) ? negate16(e) : e)) & 0xFF;
}

// Vertex set (operand & 1) scaled about its object's centre into the
// triangle window slot of the same number; the set itself keeps its values.
// The model draw ops hand their sets over here with their own operand.
void bevent::eventOpPutTriangleObject(SceneBattle& b, int) {
    using namespace btricentre;
    const uint32_t m = static_cast<uint32_t>(bevent::eventOperand(b, 0)) & kObjectMask;
    b.wr8(efximage::kShapeSlot, m);
    b.wr16(efximage::kWorkScale, b.rd8(efximage::kObjScale + m));
    for (int k = 0; k < kVertices; ++k) {
        b.wr8(efximage::kRadiusFactor, b.rd8(efximage::kObjCentreX + m));
        const uint32_t x = bevent::scaleAboutCentre(b, vertexX(b, m, k));
        b.wr8(efximage::kRadiusFactor, b.rd8(efximage::kObjCentreY + m));
        const uint32_t y = bevent::scaleAboutCentre(b, vertexY(b, m, k));
        b.wr8(efximage::kWorkVertices + 2 * static_cast<uint32_t>(k), x);
        b.wr8(efximage::kWorkVertices + 2 * static_cast<uint32_t>(k) + 1, y);
    }
    b.wr8(efximage::kOrderFlag, 0);
    bevent::orderTriangle(b);
    bpoly::storeWorkTriangle(b, static_cast<int>(m));
}

// A second right triangle goes beside a shown one, into slot n + 2.
void bevent::eventOpRightTriangleWindow(SceneBattle& b, int) {
    const int n = bevent::eventOperand(b, 0);
    bevent::eventRightTriangle(b, n);
    const int t = bpoly::triangleSlotShown(b.screen, n) ? n + btricentre::kFirstSlots : n;
    bpoly::storeWorkTriangle(b, t);
}
