// The monsters' walk about the battlefield: each slot counts its decision
// period down and, when it runs out, chooses its next 8-pixel step by the
// class of its movement kind. The object motion of the frame logic carries
// the step out while the slot's moving flag is set.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleScratch.h"
#include "battle/BattleTables.h"
#include "battle/SceneBattle.h"
#include "battle/flow/BattleFlowAddresses.h"
#include "battle/flow/movement/BattleCollision.h"
#include "battle/flow/movement/BattleMonsterMovement.h"
#include "battle/flow/movement/BattleMovementTables.h"
#include "battle/frame/BattleAreaShapes.h"
#include "battle/frame/BattleMath.h"
#include "core/map/Work23000.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleWork.h"

namespace bmonmove {

using namespace moveimage;

constexpr uint32_t kStepLength = 8;       // pixels per step
constexpr int kQuarterTurn = 64;
constexpr int kHalfTurn = 128;
constexpr uint32_t kQuarterMask = 0xC0;   // a blocked heading turns to a whole quarter
constexpr uint32_t kSuspended = 0x80;     // movement kind bit: the slot stands still
// Kinds whose steps pass through other units.
constexpr int kThroughUnitsA = 3;
constexpr int kThroughUnitsB = 12;
constexpr int kThroughUnitsC = 15;
// Class 1: the distance sums (squared pixels) at which kinds 1-3 have reached
// their target; kind 5 never stops.
constexpr int32_t kReachKind1 = 1024;  // 32 px
constexpr int32_t kReachKind2 = 4096;  // 64 px
constexpr int32_t kReachKind3 = 16;    // 4 px
// Class 3: lined up when in the same 32-pixel column or row.
constexpr uint32_t kLineCell = 32;
// Class 4: the stand-off radius; kind 6 stops within this distance sum.
constexpr uint32_t kStandOffNear = 64;
constexpr uint32_t kStandOffFar = 128;
constexpr int32_t kStandOffArrived = 17;
// Class 5: circling radii, the distance sum within which the slot circles,
// and the angle it moves on around the target per step.
constexpr uint32_t kCircleSmall = 32;
constexpr uint32_t kCircleLarge = 64;
constexpr int32_t kCircleReach = 256;
constexpr int kCircleStep = 16;
// Class 6: the ellipse below the slot's first position, its radii and the
// phase step; a blocked step goes back by the set-back angle.
constexpr uint32_t kEllipseDrop = 16;
constexpr int kEllipseStartPhase = 192;
constexpr int kEllipseStep = 16;
constexpr uint32_t kEllipseRadiusY = 32;
constexpr uint32_t kEllipseRadiusX = 64;
constexpr uint32_t kSmallEllipseRadiusY = 16;
constexpr uint32_t kSmallEllipseRadiusX = 48;
constexpr int kEllipseSetBack = 0x58;
constexpr int kSmallEllipseSetBack = 0x30;
constexpr int kSmallEllipseKind = 10;
// Class 7: headings of kinds 17-24, and the facings of the diagonal kinds
// 21-24 (the straight ones face by their heading).
constexpr int kFixedFirstKind = 17;
constexpr int kFixedHeadings[8] = {192, 64, 0, 128, 32, 96, 160, 224};
constexpr int kFirstDiagonalKind = 21;
constexpr int kDiagonalFacings[4] = {3, 1, 2, 0};
// Class 8: the middle of the battlefield.
constexpr uint32_t kMiddleX = 128;
constexpr uint32_t kMiddleY = 112;

enum class Step { kFree, kBlocked };

struct Slot {
    SceneBattle& b;
    uint32_t s;   // monster slot
    uint32_t u;   // its unit
    int kind;

    uint32_t get(uint32_t base) const { return b.rd8(base + s); }
    void set(uint32_t base, uint32_t v) const { b.wr8(base + s, v & 0xFF); }
    uint32_t x() const { return b.rd8(flowimage::kUnitScreenX + u); }
    uint32_t y() const { return b.rd8(flowimage::kUnitScreenY + u); }
    uint32_t target() const { return get(kTarget); }
    bool hasTarget() const { return target() < static_cast<uint32_t>(SceneBattle::kUnits); }
    uint32_t targetX() const { return b.rd8(flowimage::kUnitScreenX + target()); }
    uint32_t targetY() const { return b.rd8(flowimage::kUnitScreenY + target()); }
    void moving(int v) const { b.work->monsterMoving[s] = v; }

    int direction(uint32_t fromX, uint32_t fromY, uint32_t toX, uint32_t toY) const {
        return bframe::directionFromTo(b, static_cast<int>(fromX), static_cast<int>(fromY), static_cast<int>(toX), static_cast<int>(toY));
    }
    // radius x sine of the angle, as a byte.
    uint32_t sine(int angle, uint32_t radius) const {
        b.wr8(battleimage::kMulAltB, radius);
        b.scratch[battleslot::kValue] = angle & 0xFF;
        return static_cast<uint32_t>(bframe::scaledSine(b)) & 0xFF;
    }
    // Distance sum between two points (squared pixels, signed byte gaps).
    static int32_t distance(uint32_t ax, uint32_t ay, uint32_t bx, uint32_t by) {
        const int32_t dx = static_cast<int32_t>(ax) - static_cast<int32_t>(bx);
        const int32_t dy = static_cast<int32_t>(ay) - static_cast<int32_t>(by);
        return dx * dx + dy * dy;
    }
    void copyToWork(uint32_t unit) const {
        b.wr8(cmdimage::kBoundsX + unit, b.rd8(flowimage::kUnitScreenX + unit));
        b.wr8(cmdimage::kBoundsY + unit, b.rd8(flowimage::kUnitScreenY + unit));
    }
    uint32_t workX(uint32_t unit) const { return b.rd8(cmdimage::kBoundsX + unit); }
    uint32_t workY(uint32_t unit) const { return b.rd8(cmdimage::kBoundsY + unit); }

    // Aims one step along the heading: heading and facing stored, the trial
    // position in the work copy and, when `test`, the collision tests.
    Step step(int heading, bool test = true) const {
        set(kHeading, static_cast<uint32_t>(heading));
        const uint32_t dy = sine(heading, kStepLength);
        const uint32_t dx = sine(heading + kQuarterTurn, kStepLength);
        b.work->unitFacing[u] = battleIdKind(heading & 0xFF);
        b.wr8(cmdimage::kBoundsX + u, x() + dx);
        b.wr8(cmdimage::kBoundsY + u, y() + dy);
        if (!test) return Step::kFree;
        bframe::computeUnitScreenBounds(b, static_cast<int>(u));
        const bool throughUnits = kind == kThroughUnitsA || kind == kThroughUnitsB || kind == kThroughUnitsC;
        b.wr8(flowimage::kIgnoreMarkedCells, throughUnits ? 1 : 0);
        b.wr16(flowimage::kTestUnit, u);
        bflow::testObstacles(b);
        if ((b.a & 0xFF) != 0) return Step::kBlocked;
        if (!throughUnits) {
            bflow::testUnitOverlap(b);
            if (b.scratch[battleslot::kValue] != 0) return Step::kBlocked;
        }
        return Step::kFree;
    }
    void goOn() const {
        set(kBlockCount, 0);
        moving(1);
    }
    void turnAway() const {
        set(kHeading, ((get(kHeading) + kQuarterTurn) & 0xFF) & kQuarterMask);
        set(kBlockCount, get(kBlockCount) + 1);
        moving(0);
    }
    // Free: on its way; blocked: a quarter turn for the next attempt.
    void stepOrTurn(int heading) const {
        if (step(heading) == Step::kFree) {
            goOn();
        } else {
            turnAway();
        }
    }
    void arrived() const {
        set(kArrivals, get(kArrivals) + 1);
        set(kRestartKind, get(kRequestedKind));
        set(kArrivedTargetX, targetX());
        set(kArrivedTargetY, targetY());
        moving(0);
    }
};

void hold(const Slot& m) {
    if (m.get(kArrivals) == 0) return;
    if (m.targetX() == m.get(kArrivedTargetX) && m.targetY() == m.get(kArrivedTargetY)) return;
    m.set(kRequestedKind, m.get(kRestartKind));
    m.set(kArrivals, 0);
}

void approach(const Slot& m) {
    const int heading = m.get(kBlockCount) != 0 ? static_cast<int>(m.get(kHeading)) : m.direction(m.x(), m.y(), m.targetX(), m.targetY());
    m.copyToWork(m.target());
    m.copyToWork(m.u);
    const int32_t d = Slot::distance(m.workX(m.u), m.workY(m.u), m.workX(m.target()), m.workY(m.target()));
    int32_t reach = -1;
    if (m.kind == 1) reach = kReachKind1;
    if (m.kind == 2) reach = kReachKind2;
    if (m.kind == 3) reach = kReachKind3;
    if (d <= reach) {
        m.arrived();
        return;
    }
    m.stepOrTurn(heading);
}

void charge(const Slot& m) {
    m.moving(1);
    if (m.step(m.direction(m.x(), m.y(), m.targetX(), m.targetY())) == Step::kFree) {
        m.goOn();
    } else {
        m.arrived();
    }
}

void lineUp(const Slot& m) {
    const bool horizontal = m.kind == 8;
    int heading;
    if (horizontal) {
        heading = m.targetX() < m.x() ? kHalfTurn : 0;
    } else {
        heading = m.targetY() < m.y() ? kHalfTurn + kQuarterTurn : kQuarterTurn;
    }
    if (m.step(heading) == Step::kBlocked) {
        m.arrived();
        return;
    }
    m.goOn();
    const bool lined = horizontal ? m.workX(m.u) / kLineCell == m.targetX() / kLineCell : m.workY(m.u) / kLineCell == m.targetY() / kLineCell;
    if (lined) m.arrived();
}

// The goal point `radius` from the target on the line through the slot, and
// the heading towards it: away from the target (d) or towards it (d + 128).
int standOffHeading(const Slot& m, uint32_t radius, bool circling) {
    const int d = m.direction(m.targetX(), m.targetY(), m.x(), m.y());
    const uint32_t gx = (m.targetX() + m.sine(d + kQuarterTurn, radius)) & 0xFF;
    const uint32_t gy = (m.targetY() + m.sine(d, radius)) & 0xFF;
    m.set(kGoalX, gx);
    m.set(kGoalY, gy);
    const uint32_t x = m.x();
    const uint32_t y = m.y();
    bool towards;
    switch (d / kQuarterTurn) {
    case 0: towards = x >= gx || y >= gy; break;
    case 1: towards = x < gx || y >= gy; break;
    case 2: towards = circling ? (x < gx || y < gy) : (x >= gx || y < gy); break;
    default: towards = x >= gx || y < gy; break;
    }
    return (towards ? d + kHalfTurn : d) & 0xFF;
}

void standOff(const Slot& m) {
    const int heading = standOffHeading(m, m.kind == 6 ? kStandOffNear : kStandOffFar, false);
    m.copyToWork(m.u);
    if (m.kind == 6 && Slot::distance(m.workX(m.u), m.workY(m.u), m.get(kGoalX), m.get(kGoalY)) < kStandOffArrived) {
        m.arrived();
        return;
    }
    m.stepOrTurn(heading);
}

void circle(const Slot& m) {
    const uint32_t radius = m.kind == 14 ? kCircleLarge : kCircleSmall;
    const int heading = standOffHeading(m, radius, true);
    if (Slot::distance(m.x(), m.y(), m.get(kGoalX), m.get(kGoalY)) > kCircleReach) {
        if (m.kind == 13) {
            m.moving(0);
        } else {
            m.stepOrTurn(heading);
        }
        return;
    }
    m.set(kBlockCount, 0);
    m.set(kStartX, m.x());
    m.set(kStartY, m.y());
    const int d = m.direction(m.targetX(), m.targetY(), m.x(), m.y());
    const int a = m.get(kCircleDirection) == 0 ? d + kCircleStep : d - kCircleStep;
    const uint32_t px = (m.targetX() + m.sine(a + kQuarterTurn, radius)) & 0xFF;
    const uint32_t py = (m.targetY() + m.sine(a, radius)) & 0xFF;
    int h = m.direction(m.x(), m.y(), px, py);
    if (h == ((d + kHalfTurn) & 0xFF)) {
        h += 1;
        if (radius == kCircleSmall) h += 1;
    }
    if (m.step(h & 0xFF) == Step::kFree) {
        m.goOn();
    } else {
        m.set(kCircleDirection, m.get(kCircleDirection) ^ 1);
        m.moving(0);
    }
}

void ellipse(const Slot& m) {
    if (m.get(kEllipseStarted) == 0) {
        m.set(kEllipseStarted, 1);
        m.set(kEllipseCentreX, m.x());
        m.set(kEllipseCentreY, m.y() + kEllipseDrop);
        m.set(kEllipsePhase, kEllipseStartPhase);
        m.set(kEllipseTurn, 0);
    }
    const bool small = m.kind == kSmallEllipseKind;
    const bool clockwise = m.get(kEllipseTurn) == 0;
    const int phase = (static_cast<int>(m.get(kEllipsePhase)) + (clockwise ? kEllipseStep : -kEllipseStep)) & 0xFF;
    m.set(kEllipsePhase, static_cast<uint32_t>(phase));
    const uint32_t gx = (m.get(kEllipseCentreX) + m.sine(phase + kQuarterTurn, small ? kSmallEllipseRadiusX : kEllipseRadiusX)) & 0xFF;
    const uint32_t gy = (m.get(kEllipseCentreY) + m.sine(phase, small ? kSmallEllipseRadiusY : kEllipseRadiusY)) & 0xFF;
    if (m.step(m.direction(m.x(), m.y(), gx, gy)) == Step::kFree) {
        m.goOn();
        return;
    }
    const int back = small ? kSmallEllipseSetBack : kEllipseSetBack;
    m.set(kEllipsePhase, static_cast<uint32_t>(phase + (clockwise ? -back : back)));
    m.set(kEllipseTurn, clockwise ? 1 : 0);
    m.moving(0);
}

void fixedDirection(const Slot& m) {
    const int i = m.kind - kFixedFirstKind;
    if (m.step(kFixedHeadings[i]) == Step::kFree) {
        m.goOn();
    } else {
        m.moving(0);
        m.set(kArrivals, m.get(kArrivals) + 1);
    }
    if (m.kind >= kFirstDiagonalKind) m.b.work->unitFacing[m.u] = kDiagonalFacings[m.kind - kFirstDiagonalKind];
}

void toMiddle(const Slot& m) {
    m.moving(1);
    m.step(m.direction(m.x(), m.y(), kMiddleX, kMiddleY), false);
}

}  // namespace bmonmove

void bflow::stepMonsterMovement(SceneBattle& b) {
    using namespace moveimage;
    if (b.work->endStepCounter != 0) return;
    for (uint32_t s = 0; s < static_cast<uint32_t>(SceneBattle::kMonsterSlots); ++s) {
        b.wr16(kMoveSlot, s);
        if (b.rd8(kMoveKind + s) == 0) continue;
        const uint32_t left = (b.rd8(kCountdown + s) - 1) & 0xFF;
        b.wr8(kCountdown + s, left);
        if (left != 0) continue;
        b.wr8(kCountdown + s, b.rd8(kPeriod + s));
        bflow::decideMonsterStep(b);
    }
}

void bflow::decideMonsterStep(SceneBattle& b) {
    using namespace moveimage;
    using namespace bmonmove;
    const uint32_t s = b.rd16(kMoveSlot);
    if (s >= static_cast<uint32_t>(SceneBattle::kMonsterSlots)) return;
    const uint32_t u = s + static_cast<uint32_t>(SceneBattle::kPartySlots);
    if (b.work->unitPresent[u] == 0) return;
    if (b.rd8(kRequestedTarget + s) != b.rd8(kTarget + s)) b.wr8(kTarget + s, b.rd8(kRequestedTarget + s));
    const uint32_t kind = b.rd8(kMoveKind + s);
    if ((kind & kSuspended) != 0) return;
    b.wr8(kStepKind, kind);
    const int cls = bmove::movementClass(static_cast<int>(kind));
    const Slot m{b, s, u, static_cast<int>(kind)};
    // A kind without a class, or a target that is no unit: the slot stands.
    if (cls == bmove::kNoClass || (!m.hasTarget() && cls != 6 && cls != 7 && cls != 8)) {
        m.moving(0);
        return;
    }
    if (cls != 6) m.set(kEllipseStarted, 0);
    switch (cls) {
    case 0: hold(m); break;
    case 1: approach(m); break;
    case 2: charge(m); break;
    case 3: lineUp(m); break;
    case 4: standOff(m); break;
    case 5: circle(m); break;
    case 6: ellipse(m); break;
    case 7: fixedDirection(m); break;
    default: toMiddle(m); break;
    }
}
