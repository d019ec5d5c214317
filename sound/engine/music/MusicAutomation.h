// Volume automation of a section: the point that holds a sample, the fade
// set at a section start, and one point per update.
#pragma once

#include <cstdint>

#include "sound/engine/music/Music.h"

namespace TAVO::Sd::Magi::mautomation {

int AutomationIndexIn(const Music& m, int sectionIndex, int64_t sample);
// The current section's automation from startSample on.
void StartAutomation(Music& m, int32_t startSample);
void StartAutomationOf(Music& m, int sectionIndex, int32_t startSample, CurvedDynamicValue<4>* fade, int* index);
void RestartAutomationAt(Music& m, int sectionIndex, int64_t sample, CurvedDynamicValue<4>* fade, int* index);
void StepAutomation(Music& m, int sectionIndex, int64_t sample, CurvedDynamicValue<4>* fade, int* index);
void UpdateAutomation(Music& m);

}  // namespace TAVO::Sd::Magi::mautomation
