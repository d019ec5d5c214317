// Palette cycles of an action sequence: each of the four channels steps
// through records of the action's colour table and writes the record's
// three or seven colours into OBJ palette 0.
// (The record itself is written by writeColourRecord, BattleSeqColourOps.cpp.)
#pragma once

class SceneBattle;

namespace bseq {

void stepPaletteCycles(SceneBattle& b);

}  // namespace bseq
