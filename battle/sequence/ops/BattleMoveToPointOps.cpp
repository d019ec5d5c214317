// The move-to-point ops 0x98-0x9D: the slot's actor moves in a straight
// line on an arc (motion kind 1) to a target point, and the op holds its
// slot until the motion reports the arrival. The ops only fill the mover
// record; the object motion moves the actor.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/frame/BattleMath.h"
#include "battle/sequence/BattleMoveGeometry.h"
#include "battle/sequence/BattleMoverRecord.h"
#include "battle/sequence/BattleSequence.h"
#include "battle/sequence/BattleTargetPoints.h"
#include "battle/sequence/ops/BattleMoveOpAddresses.h"
#include "battle/sequence/ops/BattleMoveToPointOps.h"
#include "core/map/Work23000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleWork.h"

namespace bmovepoint {

namespace mv = moveopimage;

constexpr int kTargetOpLength = 3;      // op, path mode, target kind
constexpr int kRegisterOpLength = 2;    // op and a byte that is not read
constexpr int kDownwardArcOps[2] = {0x9A, 0x9B};  // variant 1: the arc is shown downwards
constexpr int kQuarterWayOps[2] = {0x9C, 0x9D};   // measured to the quarter-way point
// During this battle event the moves to the point register never arc.
constexpr uint32_t kFlatRegisterMoveEvent = 0x31;
constexpr uint32_t kArcKind = 1;
constexpr uint32_t kHalfArcPathMode = 2;
constexpr uint32_t kFullArcSweep = 0xFFFF;
constexpr uint32_t kHalfArcSweep = 0x7FFF;
// A quarter-way measure runs four times the steps to cover the whole way.
constexpr int kQuarterStepShift = 2;
constexpr uint32_t kRunNextFrame = 1;

bool isOneOf(int op, const int (&ops)[2]) { return op == ops[0] || op == ops[1]; }

uint32_t variantOf(int op) { return isOneOf(op, kDownwardArcOps) ? 1 : 0; }

// The set-up of the mover, in the console's order.
void setupPointMove(SceneBattle& b, const MoverRecord& m, int slot, int op) {
    const bool quarterWay = isOneOf(op, kQuarterWayOps);
    if (!m.late()) b.wr16(mv::kActorIndex, static_cast<uint32_t>(m.index()));
    measureFromActor(b, m);
    if (quarterWay) bseq::quarterWayPoint(b);
    bframe::directionBetweenPoints(b);
    bseq::straightLineVelocity(b);
    const uint32_t speed = m.speed();
    const uint32_t major = b.rd8(mv::kVerticalMajor) == 0 ? b.rd16(battleimage::kPointAbsDx) : b.rd16(battleimage::kPointAbsDy);
    uint32_t steps = divideByByte(b, major & 0xFF, speed) & 0xFF;
    if (quarterWay) steps = (steps << kQuarterStepShift) & 0xFF;
    m.setStepCount(steps);
    m.setVariant(b.rd8(mv::kVariant));
    const uint32_t vx = multiplyByByte(b, b.rd16(mv::kVelocityX), speed);
    const uint32_t vy = multiplyByByte(b, b.rd16(mv::kVelocityY), speed);
    const uint32_t pathMode = b.rd8(mv::kPathMode);
    m.setPathMode(pathMode);
    const uint32_t sweep = pathMode == kHalfArcPathMode ? kHalfArcSweep : kFullArcSweep;
    const uint32_t arcStep = divideByByte(b, sweep, b.rd8(mv::kHalfMajor));
    const uint32_t direction = b.rd8(battleimage::kPointDirection);
    if (m.late()) m.setMoveDirection(direction);
    m.setFacing(direction);
    m.setTarget(b.rd8(seqimage::kTargetX), b.rd8(seqimage::kTargetY));
    m.setActiveFlag(kRunNextFrame);
    m.setKind(kArcKind);
    m.setArrived(0);
    m.setVelocity(vx, vy);
    m.setArc(sweep, sweep, arcStep);
    m.clearWordsCD();
    m.setWordF(0);
    m.clearLongE();
    b.wr8(mv::kPendingLength + static_cast<uint32_t>(slot), b.rd8(mv::kOpLength));
    m.setInProgress(1);
}

}  // namespace bmovepoint

void bseq::seqOpMoveToTarget(SceneBattle& b, int op) {
    b.wr8(moveopimage::kPathMode, static_cast<uint32_t>(bseq::readSequenceByte(b, 1)));
    bseq::computeTargetPoint(b, bseq::readSequenceByte(b, 2));
    b.wr8(moveopimage::kOpLength, bmovepoint::kTargetOpLength);
    b.wr8(moveopimage::kVariant, bmovepoint::variantOf(op));
    bseq::seqMoveSlotMover(b, op);
}

void bseq::seqOpMoveToRegister(SceneBattle& b, int op) {
    b.wr8(seqimage::kTargetX, b.rd8(seqimage::kPointRegisterX));
    b.wr8(seqimage::kTargetY, b.rd8(seqimage::kPointRegisterY));
    b.wr8(moveopimage::kOpLength, bmovepoint::kRegisterOpLength);
    if (b.rd8(battleimage::kBattleEventId) == bmovepoint::kFlatRegisterMoveEvent) b.wr8(moveopimage::kPathMode, 0);
    b.wr8(moveopimage::kVariant, bmovepoint::variantOf(op));
    bseq::seqMoveSlotMover(b, op);
}

// Slot 4 moves nothing and steps on by its pending length. A missing unit
// (an entry of 255) has no mover that could ever arrive: the op steps over
// itself instead of holding the slot for good.
void bseq::seqMoveSlotMover(SceneBattle& b, int op) {
    const int slot = b.work->currentSlot;
    if (slot == MoverRecord::kAllTargetsSlot) {
        bseq::advanceSequencePc(b, static_cast<int>(b.rd8(moveopimage::kPendingLength + MoverRecord::kAllTargetsSlot)));
        return;
    }
    const std::optional<MoverRecord> mover = runningSlotMover(b);
    if (!mover) {
        bseq::advanceSequencePc(b, static_cast<int>(b.rd8(moveopimage::kOpLength)));
        return;
    }
    if (mover->inProgress() == 0) {
        bmovepoint::setupPointMove(b, *mover, slot, op);
        return;
    }
    if (mover->arrived() == 0) return;
    mover->setInProgress(0);
    bseq::advanceSequencePc(b, static_cast<int>(b.rd8(moveopimage::kPendingLength + static_cast<uint32_t>(slot))));
}
