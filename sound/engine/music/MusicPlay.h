// How a music starts and stops playing: the play fade, the request a play
// clears, the waiting states before it starts, where a timing start seeks
// to, and the fading stop.
#pragma once

#include "sound/engine/music/Music.h"

namespace TAVO::Sd::Magi::mplay {

// The stop macro, then a fade to silence over fadeTime seconds (at once
// while paused or without a fade); a music not playing is left alone.
int FadeOutStop(Music& m, float fadeTime);
// The stop is done: the voices stop and the music ends; a section change
// asked for before it goes with it.
void EndStop(Music& m);
// The music's data asks a resume to wait as long as its pause had faded.
bool PausesWithFade(const Music& m);
void StartPlayFade(Music& m, float fadeInTime);
// An initialised music takes the section and mode it plays from; false
// for a music in any other state.
bool ClearPlayRequest(Music& m, int section, int mode);
// States 2 to 4: asked to play, not started yet.
bool WaitsToStart(const Music& m);
// The seconds into the current section of the timing a play seeks to.
float GetSeekTimingSec(Music& m);

}  // namespace TAVO::Sd::Magi::mplay
