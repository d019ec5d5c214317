// The sequence ops that recolour units: a colour set into an OBJ palette,
// the start of a palette-cycle channel, the flash of the slot's units into
// the flash palette and its restore, the flash palette's rotation and the
// blink between flash and normal colours. Colours go into the work and
// output banks; the source bank keeps the base colours a restore copies.
#pragma once

class SceneBattle;

namespace bseq {

// Record `record` of the action's colour table into OBJ palette 0, or
// palette 1 when paletteBit is given and the record's flags ask for it.
void writeColourRecord(SceneBattle& b, int record, bool paletteBit);
void flashUnits(SceneBattle& b);
void restoreUnits(SceneBattle& b);
void seqOpLoadColourSet(SceneBattle& b, int op);
void seqOpStartPaletteCycle(SceneBattle& b, int op);
void seqOpFlashUnits(SceneBattle& b, int op);
void seqOpRestoreUnits(SceneBattle& b, int op);
void seqOpStartFlashRotation(SceneBattle& b, int op);
void seqOpBlinkUnits(SceneBattle& b, int op);

}  // namespace bseq
