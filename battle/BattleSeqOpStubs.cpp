// The sequence ops of the families built later: each is a named handler
// that, until its family lands, steps over the op and its operands and ends
// the slot's frame, so a sequence that uses it still runs to its finish.
#include "battle/BattleSeqOpTable.h"
#include "battle/SceneBattle.h"

void SceneBattle::seqOpNotYetBuilt(int op) { advanceSequencePc(sequenceOpLength(op, readSequenceByte(1))); }

// The movement ops: speeds, straight, circling and path moves, placing, moves to a point, walks, circles, throws.

// The results display.
void SceneBattle::seqOpShowResults(int op) { seqOpNotYetBuilt(op); }

// The unit colour ops.
void SceneBattle::seqOpLoadColourSet(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpStartPaletteCycle(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpFlashUnits(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpRestoreUnits(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpStartFlashRotation(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpBlinkUnits(int op) { seqOpNotYetBuilt(op); }

// The unit display ops.
void SceneBattle::seqOpShowUnit(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpHideUnit(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpSetFacing(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpLinkLateObject(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpCopyDirection(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpPointDirection(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpTurnDirection(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpSetDirection(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpStartAfterimages(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpStepHeight(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpMarkOn(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpMarkOff(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpSetDisplayFlags(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpRestoreDisplayFlags(int op) { seqOpNotYetBuilt(op); }

// The sound and screen-effect ops.
void SceneBattle::seqOpPlaySound(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpPlaySoundAtPoint(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpPlayWeaponSoundA(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpPlayWeaponSoundB(int op) { seqOpNotYetBuilt(op); }
void SceneBattle::seqOpScreenEffect(int op) { seqOpNotYetBuilt(op); }
