/*
 * Puts one shared finiteness test in front of the voice layer's setters, so infinities are turned
 * away as well as values that are not numbers, and a refused call leaves the voice untouched.
 */
#include "sound/engine/music/MusicVoiceValues.h"

#include "sound/engine/Log.h"

#include <cmath>

namespace TAVO::Sd::Magi::voicevalues {

namespace {

// Warns and refuses a value that is not a number before it reaches a voice.
bool refused(const char* what, float value) {
    if (std::isfinite(value)) {
        return false;
    }
    VONA_LOG_WARN("music %s invalid!! %f", what, static_cast<double>(value));
    return true;
}

}  // namespace

int SetVolume(Driver::VoiceLayer& voices, const VonaHandle& voice, float volume) {
    return refused("volume", volume) ? -1 : voices.SetVolume(voice, volume);
}

int SetPitch(Driver::VoiceLayer& voices, const VonaHandle& voice, float ratio) {
    return refused("pitch", ratio) ? -1 : voices.SetPitch(voice, ratio);
}

int SetLowpassValue(Driver::VoiceLayer& voices, const VonaHandle& voice, float value) {
    return refused("lowpass", value) ? -1 : voices.SetLowpassValue(voice, value);
}

int SetPanning(Driver::VoiceLayer& voices, const VonaHandle& voice, const float (&values)[5]) {
    // All five values are tested before the voice is called, so one bad value refuses the whole
    // set and no voice gets part of a panning.
    for (float value : values) {
        if (refused("panning", value)) {
            return -1;
        }
    }
    return voices.SetPanning(voice, values);
}

int SetSendLevel(Driver::VoiceLayer& voices, const VonaHandle& voice, int output, float level, bool relative) {
    return refused("send level", level) ? -1 : voices.SetSendLevel(voice, output, level, relative);
}

int SetGranularPitch(Driver::VoiceLayer& voices, const VonaHandle& voice, float pitch, float grainRate) {
    // Both values must pass, as they go to the voice in a single call. A refused pitch ends the
    // test, so only one warning is logged.
    return refused("pitch shift", pitch) || refused("grain rate", grainRate)
               ? -1
               : voices.SetGranularPitch(voice, pitch, grainRate);
}

}  // namespace TAVO::Sd::Magi::voicevalues
