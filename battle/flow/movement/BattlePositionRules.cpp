// Battle routine 5: the fifteen position rules that choose a unit by
// distance, compare two units' places or test whether a path is clear, and
// the party's turning towards the nearest monster.
#include <cstdint>
#include <cstdlib>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleScratch.h"
#include "battle/BattleTables.h"
#include "battle/SceneBattle.h"
#include "battle/flow/BattleFlowAddresses.h"
#include "battle/flow/BattleRoutines.h"
#include "battle/flow/movement/BattleCollision.h"
#include "battle/flow/movement/BattlePositionRules.h"
#include "battle/frame/BattleMath.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleWork.h"

namespace bposition {

constexpr int kRuleMask = 0x7F;
constexpr int32_t kYes = 0xFF;
constexpr int32_t kNearestStart = 0xFFFF;  // a farther unit is never chosen
constexpr int32_t kNear = 1024;            // 32 px, squared
constexpr int32_t kFar = 2304;             // 48 px, squared
constexpr int kNearRule = 4;               // the rule checkUnitsNear evaluates
// checkUnitsNear's distance sum for a unit outside the battle: beyond any
// two places on the screen.
constexpr int32_t kOutOfReach = 0x7FFFFFFF;
constexpr int kVerticalGap = 32;
constexpr int kHalfRow = 8;                // Y / 16 below this: the upper half
constexpr int kLeftColumns = 11;           // X / 16 below this
constexpr int kRightColumns = 5;           // X / 16 at least this
constexpr int kCell = 16;
// Rule 8 stops after this many trial steps, or when the step length wraps,
// and reports the path blocked: a step of 0 or an unreachable unit would
// otherwise try forever.
constexpr int kMaxTrialSteps = 32;
constexpr int kQuarterTurn = 64;
constexpr uint8_t kAbsent = 0x80;  // unit byte 29
constexpr int32_t kHidden = 0x80;

int32_t distance(const SceneBattle& b, int u, int v) {
    const int32_t dx = static_cast<int32_t>(b.rd8(kWorkX + static_cast<uint32_t>(u))) - static_cast<int32_t>(b.rd8(kWorkX + static_cast<uint32_t>(v)));
    const int32_t dy = static_cast<int32_t>(b.rd8(kWorkY + static_cast<uint32_t>(u))) - static_cast<int32_t>(b.rd8(kWorkY + static_cast<uint32_t>(v)));
    return dx * dx + dy * dy;
}

void copyToWork(SceneBattle& b, int u) {
    if (u < 0 || u >= SceneBattle::kUnits) return;
    const uint32_t i = static_cast<uint32_t>(u);
    b.wr8(kWorkX + i, b.rd8(flowimage::kUnitScreenX + i));
    b.wr8(kWorkY + i, b.rd8(flowimage::kUnitScreenY + i));
}

bool candidate(const SceneBattle& b, int u) {
    return b.work->unitPresent[u] != 0 && (b.work->unitHidden[u] & kHidden) == 0 && (b.work->unitByte(u, 29) & kAbsent) == 0;
}

// Rules 0-3: the nearest or farthest candidate of a range; ties go to the
// later unit.
void choose(SceneBattle& b, int first, int end, bool nearest, bool skipSubject) {
    BattleWork& w = *b.work;
    const int subject = w.rangeUnit;
    int32_t best = nearest ? kNearestStart : 0;
    for (int u = first; u < end; ++u) {
        if ((skipSubject && u == subject) || !candidate(b, u)) continue;
        w.rangeTarget = u;
        copyToWork(b, u);
        const int32_t d = distance(b, subject, u);
        if (nearest ? d <= best : d >= best) {
            best = d;
            w.rangeResult = u;
        }
    }
}

int32_t yesIf(bool condition) { return condition ? kYes : 0; }

// Rule 8: steps from the subject towards the other unit until it comes
// within 32 px (reachable) or its bounds meet an obstacle or, with a third
// unit, another unit (blocked).
int32_t pathBlocked(SceneBattle& b) {
    BattleWork& w = *b.work;
    const int s = w.rangeUnit;
    const int o = w.rangeTarget;
    const uint32_t si = static_cast<uint32_t>(s);
    const uint32_t x = b.rd8(flowimage::kUnitScreenX + si);
    const uint32_t y = b.rd8(flowimage::kUnitScreenY + si);
    b.wr8(kSavedX, x);
    b.wr8(kSavedY, y);
    b.wr8(battleimage::kPointX1, x);
    b.wr8(battleimage::kPointY1, y);
    b.wr8(battleimage::kPointX2, b.rd8(flowimage::kUnitScreenX + static_cast<uint32_t>(o)));
    b.wr8(battleimage::kPointY2, b.rd8(flowimage::kUnitScreenY + static_cast<uint32_t>(o)));
    const int angle = bframe::directionBetweenPoints(b) & 0xFF;
    const uint32_t bounds[4] = {b.rd8(flowimage::kBoundLeft + si), b.rd8(flowimage::kBoundTop + si),
                                b.rd8(flowimage::kBoundRight + si), b.rd8(flowimage::kBoundBottom + si)};
    const auto placeBounds = [&](uint32_t dx, uint32_t dy) {
        b.wr8(flowimage::kBoundLeft + si, bounds[0] + dx);
        b.wr8(flowimage::kBoundTop + si, bounds[1] + dy);
        b.wr8(flowimage::kBoundRight + si, bounds[2] + dx);
        b.wr8(flowimage::kBoundBottom + si, bounds[3] + dy);
    };
    const auto scaled = [&b](int a, uint32_t length) {
        b.wr8(battleimage::kMulAltB, length);
        b.scratch[battleslot::kValue] = a & 0xFF;
        return static_cast<uint32_t>(bframe::scaledSine(b));
    };
    int32_t result = kYes;
    uint32_t length = 0;
    for (int step = 0; step < kMaxTrialSteps; ++step) {
        const uint32_t next = (length + b.rd8(kStepLength + si)) & 0xFF;
        if (next <= length) break;  // no step, or the length wrapped
        length = next;
        const uint32_t dy = scaled(angle, length) & 0xFF;
        const uint32_t dx = scaled(angle + kQuarterTurn, length) & 0xFF;
        b.wr8(kWorkY + si, y + dy);
        b.wr8(kWorkX + si, x + dx);
        if (distance(b, s, o) <= kNear) {
            result = 0;
            break;
        }
        placeBounds(dx, dy);
        b.wr16(flowimage::kTestUnit, si);
        bflow::testObstacles(b);
        if ((b.a & 0xFF) != 0) break;
        if (w.rangeParam != 0) {
            bflow::testUnitOverlap(b);
            if (b.scratch[battleslot::kValue] != 0) break;
        }
    }
    b.wr8(flowimage::kUnitScreenX + si, b.rd8(kSavedX));
    b.wr8(flowimage::kUnitScreenY + si, b.rd8(kSavedY));
    placeBounds(0, 0);
    return result;
}

// Rule 13: the difference of the other unit's distances to the subject and
// to the third unit, in 256ths.
int32_t distanceDifference(SceneBattle& b) {
    BattleWork& w = *b.work;
    copyToWork(b, w.rangeParam);
    const int32_t d1 = distance(b, w.rangeTarget, w.rangeUnit) & 0xFFFF;
    const int32_t d2 = distance(b, w.rangeTarget, w.rangeParam) & 0xFFFF;
    return (std::abs(d2 - d1) >> 8) & 0xFF;
}

}  // namespace bposition

void bflow::evaluatePositionRule(SceneBattle& b) {
    using namespace bposition;
    BattleWork& w = *b.work;
    // Rule 4 is checkUnitsNear, which gives a unit outside the battle its
    // own answer.
    if ((w.rangeMode & kRuleMask) == kNearRule) {
        bflow::checkUnitsNear(b);
        return;
    }
    const int s = w.rangeUnit;
    const int o = w.rangeTarget;
    if (s < 0 || s >= SceneBattle::kUnits || o < 0 || o >= SceneBattle::kUnits) {
        w.rangeFlag = 0;
        return;
    }
    copyToWork(b, s);
    copyToWork(b, o);
    w.rangeFlag = 0;
    const uint32_t ys = b.rd8(kWorkY + static_cast<uint32_t>(s));
    const uint32_t xs = b.rd8(kWorkX + static_cast<uint32_t>(s));
    const uint32_t yo = b.rd8(kWorkY + static_cast<uint32_t>(o));
    const uint32_t xo = b.rd8(kWorkX + static_cast<uint32_t>(o));
    switch (w.rangeMode & kRuleMask) {
    case 0: choose(b, 0, SceneBattle::kPartySlots, true, false); break;
    case 1: choose(b, 0, SceneBattle::kPartySlots, false, false); break;
    case 2: choose(b, SceneBattle::kPartySlots, SceneBattle::kUnits, true, true); break;
    case 3: choose(b, SceneBattle::kPartySlots, SceneBattle::kUnits, false, false); break;
    case 5: w.rangeFlag = yesIf(std::abs(static_cast<int8_t>((ys - yo) & 0xFF)) > kVerticalGap); break;
    case 6: w.rangeFlag = yesIf(ys >= yo); break;
    case 7: w.rangeFlag = yesIf(xs >= xo); break;
    case 8: w.rangeFlag = pathBlocked(b); break;
    case 9: w.rangeFlag = yesIf(ys / kCell < kHalfRow); break;
    case 10: w.rangeFlag = yesIf(ys / kCell >= kHalfRow); break;
    case 11: w.rangeFlag = yesIf(xs / kCell < kLeftColumns); break;
    case 12: w.rangeFlag = yesIf(xs / kCell >= kRightColumns); break;
    case 13: w.rangeResult = distanceDifference(b); break;
    case 14: w.rangeFlag = yesIf(distance(b, s, o) > kFar); break;
    default: break;
    }
}

int32_t bflow::checkUnitsNear(SceneBattle& b) {
    using namespace bposition;
    BattleWork& w = *b.work;
    const int s = w.rangeUnit;
    const int o = w.rangeTarget;
    // A unit outside the battle stands near nothing.
    if (s < 0 || s >= SceneBattle::kUnits || o < 0 || o >= SceneBattle::kUnits) {
        w.rangeFlag = kYes;
        return kOutOfReach;
    }
    w.rangeFlag = 0;
    copyToWork(b, s);
    copyToWork(b, o);
    const int32_t d = distance(b, s, o);
    w.rangeFlag = yesIf(d > kNear);
    return d;
}

// The AI reads the chosen unit afterwards: when no unit qualifies it finds
// the "none" mark rather than an earlier choice.
void SceneBattle::ownRunRangeSelection() {
    constexpr int32_t kNoChoice = 0x80;
    work->rangeResult = kNoChoice;
    bflow::callBattleRoutine(*this, 5);
}

void bflow::faceNearestMonsters(SceneBattle& b) {
    using namespace bposition;
    constexpr int kNearestMonster = 2;
    for (int m = SceneBattle::kPartySlots - 1; m >= 0; --m) {
        b.work->rangeUnit = m;
        b.work->rangeTarget = m;
        b.work->rangeMode = kNearestMonster;
        b.work->rangeResult = m;  // stays when no monster stands
        bflow::evaluatePositionRule(b);
        const int target = b.work->rangeResult;
        if (target == m || target < SceneBattle::kPartySlots || target >= SceneBattle::kUnits) continue;
        b.wr8(kFacedUnit + static_cast<uint32_t>(m), static_cast<uint32_t>(target));
        b.wr8(battleimage::kPointX1, b.rd8(flowimage::kUnitScreenX + static_cast<uint32_t>(m)));
        b.wr8(battleimage::kPointY1, b.rd8(flowimage::kUnitScreenY + static_cast<uint32_t>(m)));
        b.wr8(battleimage::kPointX2, b.rd8(flowimage::kUnitScreenX + static_cast<uint32_t>(target)));
        b.wr8(battleimage::kPointY2, b.rd8(flowimage::kUnitScreenY + static_cast<uint32_t>(target)));
        b.work->unitFacing[m] = battleIdKind(bframe::directionBetweenPoints(b));
    }
}
