// Sequence set-up: the slot-unit list the early slots act for, the action's
// header, colour table and animation data found through the effect tables,
// the slots the header starts, and the start of the presentation.
#pragma once

#include <cstdint>

class SceneBattle;

namespace bseq {

void setupSequenceUnits(SceneBattle& b);
void setupSequence(SceneBattle& b);
void setupAttackSequence(SceneBattle& b);
void setupTechSequence(SceneBattle& b);
void setupItemSequence(SceneBattle& b);
void startSequenceSlots(SceneBattle& b, uint32_t header, bool monSeqData);
void beginSequencePresentation(SceneBattle& b, int objectEffect, int backgroundEffect, int actionNumber);

}  // namespace bseq
