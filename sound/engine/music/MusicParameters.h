// The mode sets and what reaches the voices: the mode's mix for a section,
// the volume of each layer voice, pitch with the tempo factor, panning and
// lowpass.
#pragma once

#include "sound/engine/music/Music.h"

namespace TAVO::Sd::Magi::mparams {

// A music whose tempo may change (header version 1 on, flag bit 0): its
// voices carry a granular pitch shifter that keeps their pitch while
// the tempo factor changes their speed.
bool HasTempoChange(const Music& m);
void ApplyAllParameters(Music& m);
Music::ModeParameters ModeParametersOf(const Music& m, int mode, int section);
Music::ModeParameters MixModes(const Music& m, int from, int to, int section, float weight);
void BuildModeSets(const Music& m, int section, Music::ModeParameters* a, Music::ModeParameters* b);
void Rebase(Music& m, float weight);
void ApplyModeBlend(Music& m);
void ApplyVolume(Music& m);
void ApplyPitch(Music& m);
void ApplyPanning(Music& m);
void ApplyLowpassEnabled(Music& m);
void ApplyLowpassValue(Music& m);
void ApplyPitchShiftEnabled(Music& m);
void ApplyGranularPitch(Music& m);

}  // namespace TAVO::Sd::Magi::mparams
