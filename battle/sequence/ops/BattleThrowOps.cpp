// The throw and timed-move ops 0xD2-0xD7: a throw's arc toward a target
// point with an apex above the middle of its path and a frame budget, the
// straight move to that apex with the time split between the travel and the
// budget, the waits that count those times down and then wait for the
// arrival, and a point a given number of pixels along a line.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleWordMath.h"
#include "battle/SceneBattle.h"
#include "battle/frame/BattleMath.h"
#include "battle/sequence/BattleMoveGeometry.h"
#include "battle/sequence/BattleMoverRecord.h"
#include "battle/sequence/BattleSequence.h"
#include "battle/sequence/BattleTargetPoints.h"
#include "battle/sequence/ops/BattleMoveOpAddresses.h"
#include "battle/sequence/ops/BattleThrowOps.h"
#include "core/map/Work23000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleWork.h"

namespace bthrow {

namespace mv = moveopimage;
namespace bi = battleimage;

constexpr int kPrepareThrowLength = 2;
constexpr int kOneByteOpLength = 1;
constexpr int kPointAlongLineLength = 3;
constexpr uint32_t kRunNextFrame = 1;
constexpr uint32_t kStraightKind = 0;
constexpr uint32_t kLeapKind = 4;
constexpr uint32_t kShakeKind = 6;
constexpr uint32_t kMotionKindMask = 0x7F;
// The throw's velocity covers the whole distance in 64 frames at speed 1
// (8.8 fixed point: distance x 4).
constexpr int kThrowVelocityShift = 2;
// The apex stands this far above the middle of the path (0 at the most).
constexpr uint32_t kApexRise = 64;
// Frames the throw's timing is measured against.
constexpr uint32_t kThrowBudget = 36;
// The leap's arc: speed and bounce speed half the word range, and the step
// that uses them up in 128 sub-steps.
constexpr uint32_t kThrowArcSweep = 0x7FFF;
constexpr uint32_t kThrowArcStep = kThrowArcSweep / 128;
constexpr int kFirstLateSlot = 8;


// The straight part of a move toward the target point, shared by the unit
// and the late-object forms: start, direction, velocity times speed, steps,
// facing and target; motion kind 0, to run next frame.
void setupStraightToTarget(SceneBattle& b, const MoverRecord& m) {
    measureFromActor(b, m);
    bframe::directionBetweenPoints(b);
    bseq::straightLineVelocity(b);
    const uint32_t speed = m.speed();
    m.setStraightStepCount(divideByByte(b, b.rd8(mv::kMajorDistance), speed) & 0xFF);
    m.setVelocity(multiplyByByte(b, b.rd16(mv::kVelocityX), speed), multiplyByByte(b, b.rd16(mv::kVelocityY), speed));
    m.setFacing(b.rd8(bi::kPointDirection));
    m.setTarget(b.rd8(seqimage::kTargetX), b.rd8(seqimage::kTargetY));
    m.setActiveFlag(kRunNextFrame);
    m.setArrived(0);
    m.setKind(kStraightKind);
    m.clearWordsCD();
}

// The straight move toward the target point that the move ops 0x10-0x12
// set up for a unit (motion kind 0, in progress, the slot's pending length).
void setupUnitStraightMove(SceneBattle& b, const MoverRecord& m, int slot) {
    setupStraightToTarget(b, m);
    b.wr8(mv::kPendingLength + static_cast<uint32_t>(slot), b.rd8(mv::kOpLength));
    m.setInProgress(1);
}

// The late object's move to the apex also turns its direction bytes.
void setupLateApexMove(SceneBattle& b, const MoverRecord& m) {
    setupStraightToTarget(b, m);
    const uint32_t direction = b.rd8(bi::kPointDirection);
    m.setMoveDirection(direction);
    m.setDirectionByte(direction);
    m.setWalkByte(0);
}

void prepareThrow(SceneBattle& b, const MoverRecord& m) {
    if (!m.late()) b.wr16(mv::kActorIndex, static_cast<uint32_t>(m.index()));
    measureFromActor(b, m);
    bframe::directionBetweenPoints(b);
    bseq::throwVelocityAndApex(b);
    const uint32_t speed = m.speed();
    m.setVelocity(multiplyByByte(b, b.rd16(mv::kVelocityX), speed), multiplyByByte(b, b.rd16(mv::kVelocityY), speed));
    m.setTarget(b.rd8(seqimage::kTargetX), b.rd8(seqimage::kTargetY));
    m.setActiveFlag(kRunNextFrame);
    m.setKind(kLeapKind);
    m.setArrived(0);
    m.setLanded(0);
    m.setPathMode(0);
    m.setArc(kThrowArcSweep, kThrowArcSweep, kThrowArcStep);
    m.clearWordsCD();
    m.clearLongE();
    m.setWordF(0);
    if (m.late()) {
        const uint32_t direction = b.rd8(bi::kPointDirection);
        m.setMoveDirection(direction);
        m.setFacing(direction);
    }
}

// The wait of ops 0xD4-0xD6 on the slot's mover; true when the op
// completes. A shake (kind 6) never reports an arrival: it ends by clearing
// its in-progress byte, which counts as its arrival here (setting that byte
// again would restart the shake for good). A missing unit never arrives
// either: the op completes at once.
bool arrivalWait(SceneBattle& b, bool clearArrived) {
    if (b.work->currentSlot == MoverRecord::kAllTargetsSlot) return true;
    const std::optional<MoverRecord> m = runningSlotMover(b);
    if (!m) return true;
    const bool shakeOver = !m->late() && (m->kind() & kMotionKindMask) == kShakeKind && m->inProgress() == 0;
    if (!shakeOver) {
        m->setInProgress(1);
        if (m->arrived() == 0) return false;
    }
    m->setInProgress(0);
    if (clearArrived) m->setArrived(0);
    return true;
}

// Counts the time word at `place` down; true once it is 0.
bool countedDown(SceneBattle& b, uint32_t place) {
    const uint32_t left = b.rd16(place);
    if (left == 0) return true;
    b.wr16(place, left - 1);
    return false;
}

}  // namespace bthrow

void bseq::seqOpPrepareThrow(SceneBattle& b, int) {
    bseq::computeTargetPoint(b, bseq::readSequenceByte(b, 1));
    if (b.work->currentSlot != MoverRecord::kAllTargetsSlot) {
        if (const std::optional<MoverRecord> m = runningSlotMover(b)) bthrow::prepareThrow(b, *m);
    }
    bseq::advanceSequencePc(b, bthrow::kPrepareThrowLength);
}

void bseq::throwVelocityAndApex(SceneBattle& b) {
    for (uint32_t at = moveopimage::kThrowFlagsFirst; at <= moveopimage::kThrowFlagsLast; ++at) b.wr8(at, 0);
    bseq::measureMoveDelta(b);
    const uint32_t ax = b.rd16(battleimage::kPointAbsDx), ay = b.rd16(battleimage::kPointAbsDy);
    const uint32_t sx = b.rd8(battleimage::kPointX1), sy = b.rd8(battleimage::kPointY1);
    uint32_t vx = (ax << bthrow::kThrowVelocityShift) & 0xFFFF;
    uint32_t vy = (ay << bthrow::kThrowVelocityShift) & 0xFFFF;
    uint32_t apexX = sx + (ax >> 1);
    if (b.rd8(moveopimage::kXNegative) == 1) {
        vx = bword::negate16(vx);
        apexX = sx - (ax >> 1);
    }
    uint32_t middleY = sy + (ay >> 1);
    if (b.rd8(moveopimage::kYNegative) == 1) {
        vy = bword::negate16(vy);
        middleY = sy - (ay >> 1);
    }
    middleY &= 0xFF;
    b.wr16(moveopimage::kVelocityX, vx);
    b.wr16(moveopimage::kVelocityY, vy);
    b.wr8(moveopimage::kApexX, apexX & 0xFF);
    b.wr8(moveopimage::kApexY, middleY >= bthrow::kApexRise ? middleY - bthrow::kApexRise : 0);
    b.wr16(moveopimage::kBudget, bthrow::kThrowBudget);
}

void bseq::seqOpMoveToApex(SceneBattle& b, int) {
    b.wr8(seqimage::kTargetX, b.rd8(moveopimage::kApexX));
    b.wr8(seqimage::kTargetY, b.rd8(moveopimage::kApexY));
    const int slot = b.work->currentSlot;
    if (slot != MoverRecord::kAllTargetsSlot) {
        if (const std::optional<MoverRecord> m = runningSlotMover(b)) {
            if (m->late()) {
                bthrow::setupLateApexMove(b, *m);
            } else {
                bthrow::setupUnitStraightMove(b, *m, slot);
                m->setInProgress(0);
            }
            bseq::throwTiming(b, static_cast<int>(m->speed()));
        }
    }
    bseq::advanceSequencePc(b, bthrow::kOneByteOpLength);
}

void bseq::throwTiming(SceneBattle& b, int speed) {
    uint32_t travel = divideByByte(b, b.rd8(moveopimage::kTravel), static_cast<uint32_t>(speed));
    uint32_t budget = b.rd16(moveopimage::kBudget);
    if (budget >= travel) {
        travel = budget - travel;
        budget = 0;
    } else {
        budget = travel - budget;
        travel = 0;
    }
    b.wr16(moveopimage::kTravel, travel);
    b.wr16(moveopimage::kBudget, budget);
}

void bseq::seqOpWaitBudget(SceneBattle& b, int) {
    if (bthrow::countedDown(b, moveopimage::kBudget) && bthrow::arrivalWait(b, true)) {
        bseq::advanceSequencePc(b, bthrow::kOneByteOpLength);
    }
}

// The arrived byte keeps its value here.
void bseq::seqOpWaitTravel(SceneBattle& b, int) {
    if (bthrow::countedDown(b, moveopimage::kTravel) && bthrow::arrivalWait(b, false)) {
        bseq::advanceSequencePc(b, bthrow::kOneByteOpLength);
    }
}

void bseq::seqOpWaitArrival(SceneBattle& b, int) {
    if (bthrow::arrivalWait(b, true)) bseq::advanceSequencePc(b, bthrow::kOneByteOpLength);
}

// The start is the actor's position; a missing unit stands at (0, 0).
void bseq::seqOpPointAlongLine(SceneBattle& b, int) {
    b.wr8(moveopimage::kOpLength, static_cast<uint32_t>(bseq::readSequenceByte(b, 1)));
    bseq::computeTargetPoint(b, bseq::readSequenceByte(b, 2));
    const int slot = b.work->currentSlot;
    if (slot != MoverRecord::kAllTargetsSlot) {
        uint32_t x = 0, y = 0;
        if (slot < bthrow::kFirstLateSlot) {
            const int32_t u = b.work->slotUnit(slot);
            x = static_cast<uint32_t>(bseq::unitScreenX(b, u));
            y = static_cast<uint32_t>(bseq::unitScreenY(b, u));
        } else if (const std::optional<MoverRecord> m = runningSlotMover(b)) {
            x = m->x();
            y = m->y();
        }
        b.wr8(battleimage::kPointX1, x);
        b.wr8(battleimage::kPointY1, y);
        b.wr8(battleimage::kPointX2, b.rd8(seqimage::kTargetX));
        b.wr8(battleimage::kPointY2, b.rd8(seqimage::kTargetY));
        bseq::stepAlongLine(b);
    }
    bseq::advanceSequencePc(b, bthrow::kPointAlongLineLength);
}

// n = 0 with some distance to go runs 256 steps: the count wraps before it
// is tested.
void bseq::stepAlongLine(SceneBattle& b) {
    bseq::straightLineVelocity(b);
    uint32_t n = b.rd8(moveopimage::kOpLength);
    const uint32_t major = b.rd8(moveopimage::kVerticalMajor) != 0 ? b.rd16(battleimage::kPointAbsDy) : b.rd16(battleimage::kPointAbsDx);
    if (n >= major) {
        b.wr8(seqimage::kPointRegisterX, 0);
        b.wr8(seqimage::kPointRegisterY, 0);
        return;
    }
    const uint32_t vx = b.rd16(moveopimage::kVelocityX), vy = b.rd16(moveopimage::kVelocityY);
    uint32_t accX = 0, accY = 0;
    do {
        accX = (accX + vx) & 0xFFFF;
        accY = (accY + vy) & 0xFFFF;
        n = (n - 1) & 0xFF;
    } while (n != 0);
    b.wr16(moveopimage::kLineAccumulatorX, accX);
    b.wr16(moveopimage::kLineAccumulatorY, accY);
    b.wr8(seqimage::kPointRegisterX, (b.rd8(battleimage::kPointX1) + (accX >> 8)) & 0xFF);
    b.wr8(seqimage::kPointRegisterY, (b.rd8(battleimage::kPointY1) + (accY >> 8)) & 0xFF);
}
