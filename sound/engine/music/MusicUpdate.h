// The steps of one update pass of a playing music: its position through
// the section's meters and loop, the timing callbacks, and the fades.
#pragma once

#include "sound/engine/music/Music.h"

namespace TAVO::Sd::Magi::mupdate {

void UpdatePlaying(Music& m);
void UpdateTiming(Music& m);
void LoopStep(Music& m);
void UpdateParameters(Music& m, float elapsed);
void RunTimingCallbacks(Music& m);
int GetTimingCallbackCount(const Music& m);

}  // namespace TAVO::Sd::Magi::mupdate
