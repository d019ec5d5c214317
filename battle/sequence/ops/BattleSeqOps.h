// The sequence ops that steer a script: ending a slot or the sequence,
// waits, the one-level call and return, waiting for a value, the sequence
// variables and registers, the point register and point slots, late-object
// anchors, late-slot counters, palette-cycle gates and the event hold byte.
#pragma once

class SceneBattle;

namespace bseq {

// Ops of the engine's own Parts.
void seqOpEndSlot(SceneBattle& b, int op);
void seqOpFinish(SceneBattle& b, int op);
void seqOpAttachLateObject(SceneBattle& b, int op);
void seqOpDetachLateObject(SceneBattle& b, int op);
void seqOpCall(SceneBattle& b, int op);
void seqOpReturn(SceneBattle& b, int op);
void seqOpWait(SceneBattle& b, int op);
void seqOpReturnUnlessPointY(SceneBattle& b, int op);
void seqOpWaitVariable(SceneBattle& b, int op);
void seqOpWaitRegisterA(SceneBattle& b, int op);
void seqOpWaitRegisterB(SceneBattle& b, int op);
void seqOpEndUnlessTarget(SceneBattle& b, int op);
void seqOpRaiseEventHold(SceneBattle& b, int op);
void seqOpClearEventHold(SceneBattle& b, int op);
void seqOpSetVariable(SceneBattle& b, int op);
void seqOpSetRegister(SceneBattle& b, int op);
void seqOpPointFromKind(SceneBattle& b, int op);
void seqOpStepVariable(SceneBattle& b, int op);
void seqOpStepRegister(SceneBattle& b, int op);
void seqOpAddVariable(SceneBattle& b, int op);
void seqOpAddToA(SceneBattle& b, int op);
void seqOpAddVariableToA(SceneBattle& b, int op);
void seqOpStorePointSlot(SceneBattle& b, int op);
void seqOpCopyVariable(SceneBattle& b, int op);
void seqOpStoreA(SceneBattle& b, int op);
void seqOpPointPlusOffset(SceneBattle& b, int op);
void seqOpPointFromSlotUnit(SceneBattle& b, int op);
void seqOpAddSignedClamped(SceneBattle& b, int op);
void seqOpSwapRegisters(SceneBattle& b, int op);
void seqOpSkipOperand(SceneBattle& b, int op);
void seqOpCloseGate(SceneBattle& b, int op);
void seqOpStopFlashRotation(SceneBattle& b, int op);
void seqOpLateCounters(SceneBattle& b, int op);
void seqOpSetTrackedPoint(SceneBattle& b, int op);

}  // namespace bseq
