// Palette cycles of an action sequence: each of the four channels steps
// through records of the action's colour table and writes the record's
// three or seven colours into OBJ palette 0.
// (The record itself is written by writeColourRecord, BattleSeqColourOps.cpp.)
#include "battle/SceneBattle.h"
#include "battle/sequence/BattlePaletteCycle.h"
#include "battle/sequence/ops/BattleSeqColourOps.h"
#include "core/state/BattleWork.h"

// The timer is a byte: a period of 0 takes 256 frames, as on the console.
void bseq::stepPaletteCycles(SceneBattle& b) {
    BattleWork& w = *b.work;
    for (int k = 0; k < BattleWork::kPaletteCycleChannels; ++k) {
        if (w.sequenceGates[k] == 0) continue;
        w.paletteCycleTimer[k] = (w.paletteCycleTimer[k] - 1) & 0xFF;
        if (w.paletteCycleTimer[k] != 0) continue;
        w.paletteCycleTimer[k] = w.paletteCyclePeriod[k];
        ++w.paletteCycleStep[k];
        int record = w.paletteCycleFirst[k] + w.paletteCycleStep[k];
        if (record > w.paletteCycleLast[k]) {
            w.paletteCycleStep[k] = 0;
            record = w.paletteCycleFirst[k];
        }
        // Channels always write OBJ palette 0: flag bit 2 is op 0x60's alone.
        bseq::writeColourRecord(b, record, false);
    }
}
