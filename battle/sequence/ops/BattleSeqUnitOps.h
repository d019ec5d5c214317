// The sequence ops that change how a unit is drawn and moves: its movement
// speed back to the defaults, the draw-first flag, whether it is drawn at
// all, its height and its presence after it was taken off the field.
#pragma once

class SceneBattle;

namespace bseq {

void seqOpRestoreSpeed(SceneBattle& b, int op);
void seqOpSetUnitFlag(SceneBattle& b, int op);
void seqOpSetUnitDrawn(SceneBattle& b, int op);
void seqOpClearHeight(SceneBattle& b, int op);
void seqOpRestoreUnit(SceneBattle& b, int op);

}  // namespace bseq
