// The sequence ops of the families built later: each is a named handler
// that, until its family lands, steps over the op and its operands and ends
// the slot's frame, so a sequence that uses it still runs to its finish.
#include "battle/BattleSeqOpTable.h"
#include "battle/SceneBattle.h"

void SceneBattle::seqOpNotYetBuilt(int op) { advanceSequencePc(sequenceOpLength(op, readSequenceByte(1))); }

// The unit and object animation ops.
void SceneBattle::seqOpSetAnimation(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpPlayAnimationOnce(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpPlayAnimationGated(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpRestoreSpeed(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpPlayStillFrame(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpSetUnitFlag(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpSetUnitDrawn(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpClearHeight(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpRestoreUnit(int op) { seqOpNotYetBuilt(op); }

// The movement ops: speeds, straight, circling and path moves, placing, moves to a point, walks, circles, throws.
void SceneBattle::seqOpSetMoveSpeed(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpMoveToPoint(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpCircleMove(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpWalkPath(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpPlace(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpMoveToTarget(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpMoveToRegister(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpWalkUntilBlocked(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpWalkCount(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpCircleKindPoint(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpCirclePoint(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpStartKind6(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpPrepareThrow(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpMoveToApex(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpWaitBudget(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpWaitTravel(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpWaitArrival(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpPointAlongLine(int op) { seqOpNotYetBuilt(op); }
