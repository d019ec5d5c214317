// The sequence's movement ops: speeds, straight and circling moves, walks
// along a path on the battle grid and placing a unit or object at once. The
// ops fill the mover records and hold their slot; the object motion moves
// the actors and raises their arrival bytes.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleTables.h"
#include "battle/SceneBattle.h"
#include "battle/frame/BattleMath.h"
#include "battle/frame/BattleMotionAddresses.h"
#include "battle/sequence/BattleGridPath.h"
#include "battle/sequence/BattleMoveGeometry.h"
#include "battle/sequence/BattleSeqActorAddresses.h"
#include "battle/sequence/BattleSeqSlotActors.h"
#include "battle/sequence/BattleSequence.h"
#include "battle/sequence/BattleSequenceAddresses.h"
#include "battle/sequence/BattleTargetPoints.h"
#include "battle/sequence/ops/BattleSeqMoveOps.h"
#include "core/map/Work23000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleWork.h"

namespace {

namespace bi = battleimage;
namespace mi = motionimage;
using seqslot::Actor;

// Movement speeds 0-7: frames between steps and pixels a step on the major axis.
constexpr int kSqmSpeeds = 8;
constexpr uint32_t kSqmMoveIntervals[kSqmSpeeds] = {4, 2, 1, 1, 1, 1, 1, 1};
constexpr uint32_t kSqmMoveSteps[kSqmSpeeds] = {1, 1, 1, 2, 4, 8, 16, 32};
constexpr int kSqmFirstSpeedOp = 0x08;
constexpr int kSqmSpeedOpLength = 1;

// Each move family has three forms: to operands (x, y), to the point
// register, to the point of a target kind.
constexpr int kSqmStraightOps = 0x10;
constexpr int kSqmCircleOps = 0x13;
constexpr int kSqmWalkOps = 0x16;
constexpr int kSqmPlaceOps = 0x19;
constexpr int kSqmFormXY = 0, kSqmFormRegister = 1;
constexpr int kSqmFormLengths[3] = {3, 1, 2};

constexpr uint32_t kSqmMotionLinear = 0;
constexpr uint32_t kSqmMotionHoming = 7;   // the circling move: turns towards its target as it goes
constexpr uint32_t kSqmUseCurrentDirection = 0xFF;
constexpr uint32_t kSqmActionFlagYLimit = 224;  // with the action flag a place lower on screen becomes 0
constexpr uint32_t kSqmWalkStepReady = 0x80;    // step timer bit 7: the last cell step is over
constexpr int32_t kSqmWalkStepFrames = 7;
constexpr int32_t kSqmWalkTimerIdle = 255;
constexpr int32_t kSqmNoExcludedDirection = 255;
// A walk that meets its target does so within one sweep of the grid; one
// that still walks after twice as many cells has no target and ends.
constexpr int32_t kSqmWalkStepLimit = 2 * BattleWorkRecord::kGridCells;

// The dispatch's part of the move ops: the destination of form `form`
// (operands from `first` on) into the target point.
void loadDestination(SceneBattle& b, int form, int first) {
    if (form == kSqmFormXY) {
        b.wr8(seqimage::kTargetX, static_cast<uint32_t>(bseq::readSequenceByte(b, first)));
        b.wr8(seqimage::kTargetY, static_cast<uint32_t>(bseq::readSequenceByte(b, first + 1)));
    } else if (form == kSqmFormRegister) {
        b.wr8(seqimage::kTargetX, b.rd8(seqimage::kPointRegisterX));
        b.wr8(seqimage::kTargetY, b.rd8(seqimage::kPointRegisterY));
    } else {
        bseq::computeTargetPoint(b, bseq::readSequenceByte(b, first));
    }
}

// Start and destination into the geometry's places; the direction byte.
int aimFrom(SceneBattle& b, uint32_t x, uint32_t y) {
    b.wr8(bi::kPointX1, x);
    b.wr8(bi::kPointY1, y);
    b.wr8(bi::kPointX2, b.rd8(seqimage::kTargetX));
    b.wr8(bi::kPointY2, b.rd8(seqimage::kTargetY));
    return bframe::directionBetweenPoints(b);
}

// The straight move's numbers for mover s of group g: step count and the
// velocity scaled by the step byte.
void fillStraightMover(SceneBattle& b, const mi::MotionSlotPlaces& g, int slot) {
    const uint32_t s = static_cast<uint32_t>(slot);
    bseq::straightLineVelocity(b);
    const uint32_t step = b.rd8(g.speed + s);
    b.wr16(bi::kDivDividend, b.rd8(seqactor::kMoveMajorDistance));
    b.wr8(bi::kDivDivisor, step);
    bframe::div16by8(b);
    b.wr8(g.steps + s, b.rd16(bi::kDivQuotient) & 0xFF);
    const uint32_t velocity[2] = {seqactor::kMoveVelocityX, seqactor::kMoveVelocityY};
    const uint32_t into[2] = {g.velocityX, g.velocityY};
    for (int k = 0; k < 2; ++k) {
        b.wr16(bi::kMulMultiplicand, b.rd16(velocity[k]));
        b.wr8(bi::kMulFactor, step);
        bframe::mul8(b);
        b.wr16(into[k] + 2 * s, b.rd16(bi::kMulProduct));
    }
}

// The rest of a straight or circling set-up: target, flags, in progress.
void startMover(SceneBattle& b, const mi::MotionSlotPlaces& g, int slot, uint32_t kind) {
    const uint32_t s = static_cast<uint32_t>(slot);
    b.wr8(g.targetX + s, b.rd8(seqimage::kTargetX));
    b.wr8(g.targetY + s, b.rd8(seqimage::kTargetY));
    b.wr8(g.countdown + s, 1);
    b.wr8(g.done + s, 0);
    b.wr8(g.kind + s, kind);
    b.wr8(g.active + s, 1);
}

// Circling set-up of mover s at (x, y): start angle from the operand or
// the mover's current direction, turning sense towards the destination.
void setupCircle(SceneBattle& b, const mi::MotionSlotPlaces& g, int slot, uint32_t x, uint32_t y) {
    const uint32_t s = static_cast<uint32_t>(slot);
    aimFrom(b, x, y);
    uint32_t angle = b.rd8(seqactor::kCircleAngle);
    if (angle == kSqmUseCurrentDirection) angle = b.rd8(g.shownAngle + s);
    b.wr8(g.heading + s, angle);
    b.wr8(seqactor::kCircleAngle, angle);
    b.wr8(g.turnBackwards + s, static_cast<uint32_t>(bseq::turningSense(b, static_cast<int>(angle))));
    b.wr8(g.radius + s, 0);
    b.wr8(g.turned + s, 0);
    startMover(b, g, slot, kSqmMotionHoming);
}

void setupUnitCircle(SceneBattle& b, int u) {
    setupCircle(b, mi::kUnitSlots, u, static_cast<uint32_t>(bseq::unitScreenX(b, u)), static_cast<uint32_t>(bseq::unitScreenY(b, u)));
}
void setupObjectCircle(SceneBattle& b, int i) {
    setupCircle(b, mi::kLateSlots, i, static_cast<uint32_t>(b.work->lateObjectX[i]) & 0xFF,
                static_cast<uint32_t>(b.work->lateObjectY[i]) & 0xFF);
}

// Holds while mover s is under way; once it has arrived, clears it and
// returns true.
bool moverArrived(SceneBattle& b, const mi::MotionSlotPlaces& g, int slot) {
    const uint32_t s = static_cast<uint32_t>(slot);
    if (b.rd8(g.done + s) == 0) return false;
    b.wr8(g.active + s, 0);
    return true;
}

bool moverRunning(const SceneBattle& b, const mi::MotionSlotPlaces& g, int slot) {
    return b.rd8(g.active + static_cast<uint32_t>(slot)) != 0;
}

}  // namespace

void bseq::seqOpSetMoveSpeed(SceneBattle& b, int op) {
    const int k = (op - kSqmFirstSpeedOp) & (kSqmSpeeds - 1);
    seqslot::forEachSlotUnit(*b.work, [&](int u) {
        b.wr8(mi::kUnitSlots.period + static_cast<uint32_t>(u), kSqmMoveIntervals[k]);
        b.wr8(mi::kUnitSlots.speed + static_cast<uint32_t>(u), kSqmMoveSteps[k]);
    });
    if (seqslot::actorOf(b.work->currentSlot) == Actor::Object) {
        const uint32_t i = static_cast<uint32_t>(seqslot::slotObject(*b.work));
        b.wr8(mi::kLateSlots.period + i, kSqmMoveIntervals[k]);
        b.wr8(mi::kLateSlots.speed + i, kSqmMoveSteps[k]);
    }
    bseq::advanceSequencePc(b, kSqmSpeedOpLength);
}

void bseq::setupUnitStraightMove(SceneBattle& b, int unit) {
    const auto& g = mi::kUnitSlots;
    const uint32_t u = static_cast<uint32_t>(unit);
    const uint32_t x = static_cast<uint32_t>(bseq::unitScreenX(b, unit));
    const uint32_t y = static_cast<uint32_t>(bseq::unitScreenY(b, unit));
    b.wr8(g.baseX + u, x);
    b.wr8(g.baseY + u, y);
    const int direction = aimFrom(b, x, y);
    fillStraightMover(b, g, unit);
    b.work->unitFacing[unit] = battleIdKind(direction);
    b.wr16(g.accumulatorX + 2 * u, 0);
    b.wr16(g.accumulatorY + 2 * u, 0);
    startMover(b, g, unit, kSqmMotionLinear);
    b.wr8(seqimage::kSlotPendingLength + static_cast<uint32_t>(b.work->currentSlot & 0xFF), b.rd8(seqimage::kOpLength));
}

void bseq::setupObjectStraightMove(SceneBattle& b, int object) {
    const auto& g = mi::kLateSlots;
    const int i = object & (BattleWorkRecord::kLateSlots - 1);
    const uint32_t s = static_cast<uint32_t>(i);
    const uint32_t x = static_cast<uint32_t>(b.work->lateObjectX[i]) & 0xFF;
    uint32_t y = static_cast<uint32_t>(b.work->lateObjectY[i]) & 0xFF;
    if (b.work->actionFlag != 0 && y > kSqmActionFlagYLimit) {
        y = 0;
        b.work->lateObjectY[i] = 0;
    }
    b.wr8(g.baseX + s, x);
    b.wr8(g.baseY + s, y);
    const int direction = aimFrom(b, x, y);
    fillStraightMover(b, g, i);
    b.wr8(seqactor::kObjectDirectionCopy + s, static_cast<uint32_t>(direction));
    b.work->lateObjectFacing[i] = battleIdKind(direction);
    b.wr16(g.accumulatorX + 2 * s, 0);
    b.wr16(g.accumulatorY + 2 * s, 0);
    b.wr8(g.radius + s, 0);
    startMover(b, g, i, kSqmMotionLinear);
    b.wr8(seqimage::kSlotPendingLength + static_cast<uint32_t>(b.work->currentSlot & 0xFF), b.rd8(seqimage::kOpLength));
}

// Slot 4 sets every other target off and goes on at once.
void bseq::seqOpMoveToPoint(SceneBattle& b, int op) {
    const int form = op - kSqmStraightOps;
    loadDestination(b, form, 1);
    b.wr8(seqimage::kOpLength, static_cast<uint32_t>(kSqmFormLengths[form]));
    const uint32_t pending = seqimage::kSlotPendingLength + static_cast<uint32_t>(b.work->currentSlot & 0xFF);
    switch (seqslot::actorOf(b.work->currentSlot)) {
    case Actor::Unit: {
        const int u = seqslot::slotUnit(*b.work);
        if (u < 0) break;  // no unit in this place: nothing moves
        if (!moverRunning(b, mi::kUnitSlots, u)) {
            bseq::setupUnitStraightMove(b, u);
            return;
        }
        if (!moverArrived(b, mi::kUnitSlots, u)) return;
        bseq::advanceSequencePc(b, static_cast<int>(b.rd8(pending)));
        return;
    }
    case Actor::Targets: seqslot::forEachOtherTarget(*b.work, [&](int u) { bseq::setupUnitStraightMove(b, u); }); break;
    case Actor::Object: {
        const int i = seqslot::slotObject(*b.work);
        if (!moverRunning(b, mi::kLateSlots, i)) {
            bseq::setupObjectStraightMove(b, i);
            return;
        }
        if (!moverArrived(b, mi::kLateSlots, i)) return;
        bseq::advanceSequencePc(b, static_cast<int>(b.rd8(pending)));
        return;
    }
    case Actor::Nothing: break;
    }
    bseq::advanceSequencePc(b, static_cast<int>(b.rd8(seqimage::kOpLength)));
}

// 0 when the move's direction lies 1-128 steps ahead of the angle on the
// circle, else 1; worked out by quarter turns.
int bseq::turningSense(SceneBattle& b, int angle) {
    constexpr uint32_t kQuarterShift = 6;
    constexpr uint32_t kHalfTurn = 128;
    const uint32_t a = static_cast<uint32_t>(angle) & 0xFF;
    const uint32_t d = b.rd8(bi::kPointDirection);
    const uint32_t qa = a >> kQuarterShift;
    const uint32_t qd = d >> kQuarterShift;
    if (qa == qd) return a >= d ? 1 : 0;
    if (qd == ((qa + 1) & 3)) return 0;
    if (qd == ((qa + 3) & 3)) return 1;
    return ((a + kHalfTurn) & 0xFF) < d ? 1 : 0;
}

// Slot 4 sets the other targets off on the op's first frame and holds until
// every one of them has arrived; one that arrives early is done and is not
// set off again while the others still move.
void bseq::seqOpCircleMove(SceneBattle& b, int op) {
    const int form = op - kSqmCircleOps;
    b.wr8(seqactor::kCircleAngle, static_cast<uint32_t>(bseq::readSequenceByte(b, 1)));
    loadDestination(b, form, 2);
    b.wr8(seqimage::kOpLength, static_cast<uint32_t>(kSqmFormLengths[form] + 1));
    switch (seqslot::actorOf(b.work->currentSlot)) {
    case Actor::Unit: {
        const int u = seqslot::slotUnit(*b.work);
        if (u < 0) break;
        if (!moverRunning(b, mi::kUnitSlots, u)) {
            setupUnitCircle(b, u);
            return;
        }
        if (!moverArrived(b, mi::kUnitSlots, u)) return;
        break;
    }
    case Actor::Targets: {
        BattleWork& w = *b.work;
        if (w.targetsCircling == 0) {
            seqslot::forEachOtherTarget(w, [&](int u) {
                if (!moverRunning(b, mi::kUnitSlots, u)) setupUnitCircle(b, u);
            });
            w.targetsCircling = 1;
        }
        bool all = true;
        seqslot::forEachOtherTarget(w, [&](int u) { all = moverArrived(b, mi::kUnitSlots, u) && all; });
        if (!all) return;
        w.targetsCircling = 0;
        break;
    }
    case Actor::Object: {
        const int i = seqslot::slotObject(*b.work);
        if (!moverRunning(b, mi::kLateSlots, i)) {
            setupObjectCircle(b, i);
            return;
        }
        if (!moverArrived(b, mi::kLateSlots, i)) return;
        break;
    }
    case Actor::Nothing: break;
    }
    bseq::advanceSequencePc(b, static_cast<int>(b.rd8(seqimage::kOpLength)));
}

// Walks are for the units of slots 0-3. In slot 4 and the late slots the
// op has nobody to walk and is stepped over (its walk length would stay 0
// and hold the slot on the op for good).
void bseq::seqOpWalkPath(SceneBattle& b, int op) {
    const int form = op - kSqmWalkOps;
    const int length = kSqmFormLengths[form];
    loadDestination(b, form, 1);
    const int slot = b.work->currentSlot;
    const int u = seqslot::actorOf(slot) == Actor::Unit ? seqslot::slotUnit(*b.work) : -1;
    if (u < 0) {
        bseq::advanceSequencePc(b, length);
        return;
    }
    BattleWork& w = *b.work;
    if (w.walking[u] == 0) {
        const int x = bseq::unitScreenX(b, u), y = bseq::unitScreenY(b, u);
        w.walkOriginX[u] = x;
        w.walkOriginY[u] = y;
        w.walkLength[slot] = length;
        bseq::findPath(b, x, y, static_cast<int>(b.rd8(seqimage::kTargetX)), static_cast<int>(b.rd8(seqimage::kTargetY)));
        w.walkCell[u] = w.pathStartCell;
        for (int c = 0; c < BattleWorkRecord::kGridCells; ++c) w.unitGrid[u][c] = w.workGrid[c];
        w.walkStepCode[u] = 0;
        w.walkStepPhase[u] = 0;
        w.walkExcluded[u] = kSqmNoExcludedDirection;
        w.walkStepTimer[u] = kSqmWalkTimerIdle;
        w.walkStepsTaken[u] = 0;
        w.walking[u] = 1;
        return;
    }
    if ((static_cast<uint32_t>(w.walkStepTimer[u]) & kSqmWalkStepReady) == 0) return;
    w.walkStepTimer[u] = kSqmWalkStepFrames;
    for (int c = 0; c < BattleWorkRecord::kGridCells; ++c) w.walkGrid[c] = w.unitGrid[u][c];
    if (++w.walkStepsTaken[u] > kSqmWalkStepLimit) {
        w.walking[u] = 0;
        bseq::advanceSequencePc(b, w.walkLength[slot]);
        return;
    }
    bseq::walkNextCell(b, u, slot);
}

void bseq::seqOpPlace(SceneBattle& b, int op) {
    const int form = op - kSqmPlaceOps;
    if (form == kSqmFormXY) {
        b.wr8(seqactor::kPlaceX, static_cast<uint32_t>(bseq::readSequenceByte(b, 1)));
        b.wr8(seqactor::kPlaceY, static_cast<uint32_t>(bseq::readSequenceByte(b, 2)));
    } else if (form == kSqmFormRegister) {
        b.wr8(seqactor::kPlaceX, b.rd8(seqimage::kPointRegisterX));
        b.wr8(seqactor::kPlaceY, b.rd8(seqimage::kPointRegisterY));
    } else {
        bseq::computeTargetPoint(b, bseq::readSequenceByte(b, 1));
        b.wr8(seqactor::kPlaceX, b.rd8(seqimage::kTargetX));
        b.wr8(seqactor::kPlaceY, b.rd8(seqimage::kTargetY));
    }
    b.wr8(seqimage::kOpLength, static_cast<uint32_t>(kSqmFormLengths[form]));
    const uint32_t x = b.rd8(seqactor::kPlaceX), y = b.rd8(seqactor::kPlaceY);
    seqslot::forEachSlotUnit(*b.work, [&](int u) {
        b.wr8(bi::kUnitScreenX + static_cast<uint32_t>(u), x);
        b.wr8(bi::kUnitScreenY + static_cast<uint32_t>(u), y);
    });
    if (seqslot::actorOf(b.work->currentSlot) == Actor::Object) {
        const int i = seqslot::slotObject(*b.work);
        b.work->lateObjectX[i] = static_cast<int32_t>(x);
        b.work->lateObjectY[i] = b.work->actionFlag != 0 && y > kSqmActionFlagYLimit ? 0 : static_cast<int32_t>(y);
    }
    bseq::advanceSequencePc(b, static_cast<int>(b.rd8(seqimage::kOpLength)));
}
