// A music's zero-one records turn named values into its volume, pitch,
// layer volume and lowpass factors.
#pragma once

#include "sound/engine/music/Music.h"

namespace TAVO::Sd::Magi::mzeroone {

bool ZeroOneInput(const Music& m, const char* name, float* out);
void UpdateZeroOne(Music& m);

}  // namespace TAVO::Sd::Magi::mzeroone
