// What a music hands its voices, checked as a sound's tracks check theirs:
// a volume, pitch, lowpass, panning, send level or pitch shift that is not a
// number (a damaged bank's value, or a product of large ones) is refused
// with a warning and never reaches a voice, which keeps what it had. Each
// returns the voice layer's result, or -1 for a refused value.
#pragma once

#include "sound/engine/VonaHandle.h"
#include "sound/engine/objects/VoiceLayer.h"

namespace TAVO::Sd::Magi::voicevalues {

int SetVolume(Driver::VoiceLayer& voices, const VonaHandle& voice, float volume);
int SetPitch(Driver::VoiceLayer& voices, const VonaHandle& voice, float ratio);
int SetLowpassValue(Driver::VoiceLayer& voices, const VonaHandle& voice, float value);
int SetPanning(Driver::VoiceLayer& voices, const VonaHandle& voice, const float (&values)[5]);
int SetSendLevel(Driver::VoiceLayer& voices, const VonaHandle& voice, int output, float level, bool relative);
int SetGranularPitch(Driver::VoiceLayer& voices, const VonaHandle& voice, float pitch, float grainRate);

}  // namespace TAVO::Sd::Magi::voicevalues
