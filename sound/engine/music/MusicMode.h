// Mode changes of a playing music: the switch or fade at the change sample
// and the blend fade.
#pragma once

#include "sound/engine/music/Music.h"

namespace TAVO::Sd::Magi::mmode {

void CompleteModeChange(Music& m);
void UpdateModeChange(Music& m);
void AdvanceBlend(Music& m, float elapsed);

}  // namespace TAVO::Sd::Magi::mmode
