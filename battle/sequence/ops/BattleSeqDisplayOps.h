// The sequence ops that change how units and late objects are shown
// without moving them: visibility, facing, direction bytes, display flags,
// the height offset, afterimages, the mark sprite and the links between
// late objects and units. They only write the places the per-frame object
// update draws from.
#pragma once

#include <cstdint>

class SceneBattle;

namespace bseq {

void setAfterimages(SceneBattle& b, uint32_t mode);
void setUnitMarks(SceneBattle& b, int32_t on);
void seqOpShowUnit(SceneBattle& b, int op);
void seqOpHideUnit(SceneBattle& b, int op);
void seqOpSetFacing(SceneBattle& b, int op);
void seqOpLinkLateObject(SceneBattle& b, int op);
void seqOpCopyDirection(SceneBattle& b, int op);
void seqOpPointDirection(SceneBattle& b, int op);
void seqOpTurnDirection(SceneBattle& b, int op);
void seqOpSetDirection(SceneBattle& b, int op);
void seqOpStartAfterimages(SceneBattle& b, int op);
void seqOpStepHeight(SceneBattle& b, int op);
void seqOpMarkOn(SceneBattle& b, int op);
void seqOpMarkOff(SceneBattle& b, int op);
void seqOpSetDisplayFlags(SceneBattle& b, int op);
void seqOpRestoreDisplayFlags(SceneBattle& b, int op);

}  // namespace bseq
