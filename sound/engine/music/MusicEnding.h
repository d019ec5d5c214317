// How a music leaves: handed over to a next music at its exit sync point,
// or the reverb end.
#pragma once

#include "sound/engine/music/Music.h"

namespace TAVO::Sd::Magi::mending {

int HandOver(Music& m);
void UpdateNextMusicPrepare(Music& m);
void UpdateNextMusic(Music& m);
void UpdateReverbEnd(Music& m);
void ApplySend(Music& m);

}  // namespace TAVO::Sd::Magi::mending
