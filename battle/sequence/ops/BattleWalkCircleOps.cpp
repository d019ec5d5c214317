// The walk and circle ops: a walk along the actor's direction byte (op
// 0xA2 until the cell ahead is blocked, op 0xA8 for a given count), a
// circling move around a centre (ops 0xC0-0xC3) and the start of the shake
// (op 0xD8). The ops fill the mover record and hold their slot; the object
// motion moves the actor and reports the arrival.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleScratch.h"
#include "battle/SceneBattle.h"
#include "battle/frame/BattleMath.h"
#include "battle/sequence/BattleMoverRecord.h"
#include "battle/sequence/BattleSequence.h"
#include "battle/sequence/BattleTargetPoints.h"
#include "battle/sequence/ops/BattleMoveOpAddresses.h"
#include "battle/sequence/ops/BattleWalkCircleOps.h"
#include "core/map/Work23000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleWork.h"

namespace bwalkcircle {

namespace mv = moveopimage;

constexpr uint32_t kWalkKind = 2;
constexpr uint32_t kShakeKind = 6;
constexpr uint32_t kEndlessWalk = 0xFF;       // op 0xA2 walks until the cell ahead stops it
constexpr int kWalkUntilBlockedLength = 1;
constexpr int kWalkCountLength = 2;
constexpr int kStartShakeLength = 4;
constexpr uint32_t kRunNextFrame = 1;

// The look-ahead of op 0xA2: one 16-pixel step along the direction, into
// the battle grid of 16-pixel cells, where a wall or an ignorable cell stops.
constexpr uint32_t kLookAheadPixels = 16;
constexpr uint32_t kQuarterTurn = 0x40;
constexpr int kGridRowMask = 0xF0;
constexpr int kGridColumnShift = 4;
constexpr int32_t kWalkStopCell = 0xC0;

// Circle operands.
constexpr uint32_t kTurnOtherWay = 0x80;
constexpr uint32_t kRadiusMask = 0x7F;
constexpr uint32_t kOwnDirection = 0xFF;
constexpr uint32_t kAnglePerQuarterTurn = 64;
constexpr int kCircleKindOp = 0xC0;        // 0xC0 and 0xC1: a circle (kind 3)
constexpr int kCirclePointOp = 0xC1;
constexpr uint32_t kCircleKind = 3;
constexpr uint32_t kEllipseKind = 5;       // 0xC2 and 0xC3: an ellipse half as high
constexpr int kCircleKindLength = 5;
constexpr int kCirclePointLength = 4;

constexpr uint8_t kEndOfList = 0x80;
constexpr int kFirstLateSlot = 8;

void setupWalk(const MoverRecord& m, uint32_t count) {
    const uint32_t direction = m.directionByte();
    m.setWalkCount(count);
    m.setMoveDirection(direction);
    m.setFacing(direction);
    m.setStart(m.x(), m.y());
    m.setActiveFlag(kRunNextFrame);
    m.setKind(kWalkKind);
    m.setWalkByte(0);
    m.setArrived(0);
}

int scaledSineOf(SceneBattle& b, uint32_t angle) {
    b.scratch[battleslot::kValue] = static_cast<int32_t>(angle & 0xFF);
    return bframe::scaledSine(b) & 0xFF;
}

bool cellAheadBlocked(SceneBattle& b, const MoverRecord& m) {
    b.wr8(battleimage::kMulAltB, kLookAheadPixels);
    const uint32_t direction = m.moveDirection();
    const int s = scaledSineOf(b, direction);
    const int c = scaledSineOf(b, direction + kQuarterTurn);
    const int row = (static_cast<int>(m.y()) - bframe::fieldEdgeOffset(b) + s) & kGridRowMask;
    const int column = ((static_cast<int>(m.x()) + c) & 0xFF) >> kGridColumnShift;
    return (b.work->battlefieldGrid[row | column] & kWalkStopCell) != 0;
}

// One frame of op 0xA2 on one mover; true once the walk is over.
bool walkUntilBlocked(SceneBattle& b, const MoverRecord& m) {
    if (m.inProgress() == 0) setupWalk(m, kEndlessWalk);
    if (m.arrived() != 0 || cellAheadBlocked(b, m)) {
        m.setInProgress(0);
        return true;
    }
    m.setInProgress(1);
    return false;
}

void setupCircle(SceneBattle& b, const MoverRecord& m) {
    uint32_t angle = b.rd8(mv::kCircleStartAngle);
    if (angle == kOwnDirection) angle = m.directionByte();
    const uint32_t cx = b.rd8(seqimage::kTargetX), cy = b.rd8(seqimage::kTargetY);
    m.setCircleCentre(cx, cy);
    if (!m.late()) m.setPosition(cx, cy);
    const uint32_t speed = m.speed();
    const uint32_t shape = b.rd8(mv::kCircleShape);
    const bool otherWay = (shape & kTurnOtherWay) != 0;
    const uint32_t frames = divideByByte(b, b.rd8(mv::kCircleQuarterTurns) * kAnglePerQuarterTurn, speed);
    m.setCircle(otherWay ? angle + speed : angle - speed, otherWay ? 0 - speed : speed, shape & kRadiusMask, frames);
    m.setActiveFlag(kRunNextFrame);
    m.setKind(b.rd8(mv::kVariant));
    m.setArrived(0);
    m.setInProgress(1);
}

// Slot 4 acts for every other target: each one not under way is set up as
// a single actor would be, and the op completes once all of them have
// arrived. Only then are they released (in progress cleared), so none is
// set up a second time while it waits for the others. `stopEarly` may end
// one unit's move before its arrival (it then counts as arrived). True
// when the op completes.
template <typename SetUp, typename StopEarly>
bool holdOtherTargets(SceneBattle& b, SetUp setUp, StopEarly stopEarly) {
    bool allArrived = true;
    const int32_t* others = b.work->otherTargets();
    for (int k = 0; k < BattleWork::kOtherTargets && (others[k] & kEndOfList) == 0; ++k) {
        const std::optional<MoverRecord> m = unitMover(b, others[k]);
        if (!m) continue;
        if (m->inProgress() == 0) {
            setUp(*m);
            m->setInProgress(1);
        }
        if (m->arrived() == 0 && stopEarly(*m)) m->setArrived(1);
        if (m->arrived() == 0) allArrived = false;
    }
    if (!allArrived) return false;
    for (int k = 0; k < BattleWork::kOtherTargets && (others[k] & kEndOfList) == 0; ++k) {
        if (const std::optional<MoverRecord> m = unitMover(b, others[k])) m->setInProgress(0);
    }
    return true;
}

bool neverEarly(const MoverRecord&) { return false; }

void storeCircleOperands(SceneBattle& b, int shape, int startAngle, int quarterTurns) {
    b.wr8(mv::kCircleShape, static_cast<uint32_t>(shape));
    b.wr8(mv::kCircleStartAngle, static_cast<uint32_t>(startAngle));
    b.wr8(mv::kCircleQuarterTurns, static_cast<uint32_t>(quarterTurns));
}

uint32_t circleKindOf(int op) { return op == kCircleKindOp || op == kCirclePointOp ? kCircleKind : kEllipseKind; }

}  // namespace bwalkcircle

// A missing unit (an entry of 255) never arrives: the walk and circle ops
// step over themselves instead of holding the slot for good.
void bseq::seqOpWalkUntilBlocked(SceneBattle& b, int) {
    bool over;
    if (b.work->currentSlot == MoverRecord::kAllTargetsSlot) {
        over = bwalkcircle::holdOtherTargets(
            b, [](const MoverRecord& m) { bwalkcircle::setupWalk(m, bwalkcircle::kEndlessWalk); },
            [&b](const MoverRecord& m) { return bwalkcircle::cellAheadBlocked(b, m); });
    } else {
        const std::optional<MoverRecord> m = runningSlotMover(b);
        over = !m || bwalkcircle::walkUntilBlocked(b, *m);
    }
    if (over) bseq::advanceSequencePc(b, bwalkcircle::kWalkUntilBlockedLength);
}

void bseq::seqOpWalkCount(SceneBattle& b, int) {
    b.wr8(moveopimage::kWalkCountOperand, static_cast<uint32_t>(bseq::readSequenceByte(b, 1)));
    const uint32_t count = b.rd8(moveopimage::kWalkCountOperand);
    auto setUp = [count](const MoverRecord& m) { bwalkcircle::setupWalk(m, count); };
    if (b.work->currentSlot == MoverRecord::kAllTargetsSlot) {
        if (bwalkcircle::holdOtherTargets(b, setUp, bwalkcircle::neverEarly)) bseq::advanceSequencePc(b, bwalkcircle::kWalkCountLength);
        return;
    }
    const std::optional<MoverRecord> m = runningSlotMover(b);
    if (!m) {
        bseq::advanceSequencePc(b, bwalkcircle::kWalkCountLength);
    } else if (m->inProgress() == 0) {
        setUp(*m);
        m->setInProgress(1);
    } else if (m->arrived() != 0) {
        m->setInProgress(0);
        bseq::advanceSequencePc(b, bwalkcircle::kWalkCountLength);
    }
}

// Ops 0xC0 and 0xC2: the centre is the point of a target kind (a kind
// above 71 keeps the target point as it is). The point is taken before the
// operands are stored: its routine works on the same scratch bytes.
void bseq::seqOpCircleKindPoint(SceneBattle& b, int op) {
    const int kind = bseq::readSequenceByte(b, 1);
    bseq::computeTargetPoint(b, kind);
    bwalkcircle::storeCircleOperands(b, bseq::readSequenceByte(b, 2), bseq::readSequenceByte(b, 3), bseq::readSequenceByte(b, 4));
    b.wr8(moveopimage::kCircleKind, static_cast<uint32_t>(kind));
    b.wr8(moveopimage::kOpLength, bwalkcircle::kCircleKindLength);
    b.wr8(moveopimage::kVariant, bwalkcircle::circleKindOf(op));
    bseq::seqCircleSetup(b);
}

// Ops 0xC1 and 0xC3: the centre is the point register.
void bseq::seqOpCirclePoint(SceneBattle& b, int op) {
    bwalkcircle::storeCircleOperands(b, bseq::readSequenceByte(b, 1), bseq::readSequenceByte(b, 2), bseq::readSequenceByte(b, 3));
    b.wr8(moveopimage::kOpLength, bwalkcircle::kCirclePointLength);
    b.wr8(moveopimage::kVariant, bwalkcircle::circleKindOf(op));
    b.wr8(seqimage::kTargetX, b.rd8(seqimage::kPointRegisterX));
    b.wr8(seqimage::kTargetY, b.rd8(seqimage::kPointRegisterY));
    bseq::seqCircleSetup(b);
}

void bseq::seqCircleSetup(SceneBattle& b) {
    const int length = static_cast<int>(b.rd8(moveopimage::kOpLength));
    if (b.work->currentSlot == MoverRecord::kAllTargetsSlot) {
        if (bwalkcircle::holdOtherTargets(b, [&b](const MoverRecord& m) { bwalkcircle::setupCircle(b, m); }, bwalkcircle::neverEarly)) {
            bseq::advanceSequencePc(b, length);
        }
        return;
    }
    const std::optional<MoverRecord> m = runningSlotMover(b);
    if (!m) {
        bseq::advanceSequencePc(b, length);
    } else if (m->inProgress() == 0) {
        bwalkcircle::setupCircle(b, *m);
    } else if (m->arrived() != 0) {
        m->setInProgress(0);
        bseq::advanceSequencePc(b, length);
    }
}

// The shake runs on the units' own arrays: late slots start nothing.
void bseq::seqOpStartKind6(SceneBattle& b, int) {
    const uint32_t radius = static_cast<uint32_t>(bseq::readSequenceByte(b, 1));
    const uint32_t period = static_cast<uint32_t>(bseq::readSequenceByte(b, 2));
    const uint32_t duration = static_cast<uint32_t>(bseq::readSequenceByte(b, 3)) + 1;
    auto start = [&](int32_t u) {
        const std::optional<MoverRecord> m = unitMover(b, u);
        if (!m) return;
        m->setShake(radius, period, duration);
        m->setActiveFlag(bwalkcircle::kRunNextFrame);
        m->setKind(bwalkcircle::kShakeKind);
        m->setInProgress(1);
    };
    const int slot = b.work->currentSlot;
    if (slot == MoverRecord::kAllTargetsSlot) {
        const int32_t* others = b.work->otherTargets();
        for (int k = 0; k < BattleWork::kOtherTargets && (others[k] & bwalkcircle::kEndOfList) == 0; ++k) start(others[k]);
    } else if (slot < bwalkcircle::kFirstLateSlot) {
        start(b.work->slotUnit(slot));
    }
    bseq::advanceSequencePc(b, bwalkcircle::kStartShakeLength);
}
