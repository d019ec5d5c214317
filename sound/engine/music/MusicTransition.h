// Section transitions: a next-section request carried out, the states a
// transition runs through, and the switch of the sections at the entry.
#pragma once

#include <cstdint>

#include "sound/engine/music/Music.h"

namespace TAVO::Sd::Magi::mtransition {

void SetTransitionState(Music& m, int state);
void EnterEvaluate(Music& m);
int CoreSetNextSection(Music& m, const SectionRequest& original);
void CancelScheduled(Music& m);
bool NextVoicesAlive(Music& m);
void StartOutgoingFadeAt(Music& m, int64_t sample);
void UpdateTransition(Music& m);
void SwapSections(Music& m);
void FinishSwitch(Music& m);
void UpdateRemainingLoopCount(Music& m);

}  // namespace TAVO::Sd::Magi::mtransition
