// A music's instruments: the transition sounds of sections and mode
// changes, chosen from an instrument's materials and started so that their
// lead-in falls on the sync point.
#pragma once

#include "sound/engine/music/Music.h"

namespace TAVO::Sd::Magi::minstrument {

// The lead-in seconds of an instrument's material (selector bit 15:
// the longest of its materials); 0 without the bank.
float InstrumentLength(const Music& m, int instrument, int selector);
int ChooseInstrumentMaterial(const Music& m, int instrument, int value);
float InstrumentVolume(const Music& m, int instrument, int material);
// A transition sound: the instrument material sounding so that its
// lead-in falls secondsToSync ahead. 0 or negative.
int CreateTransitionSound(Music& m, int instrument, int material, float secondsToSync, VonaHandle* out);
bool SoundStarted(const VonaHandle& sound);
void StopSound(VonaHandle* sound);

}  // namespace TAVO::Sd::Magi::minstrument
