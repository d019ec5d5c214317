// A music section as voices: one voice per layer, created and started
// sample-exactly, the section's position read back from them, and the
// section's meter and timing at the start.
#pragma once

#include <cstdint>

#include "sound/engine/music/Music.h"

namespace TAVO::Sd::Magi::mvoices {

// The start of a play; the section's voices, timing and state.
int CorePlay(Music& m, float extraDelay);
// A play that the category admitted but that could not start: its
// voices stop and the music ends. Returns result.
int EndUnstarted(Music& m, int result);
AudioBinaryFile::Material LayerMaterial(const Music& m, const MabFile::Layer& layer);
// A layer that plays once per pass of a looping section sounds again at
// its place in the next pass once its voice has ended.
void UpdateNonLoopVoiceReplay(Music& m);
int CoreCreateVoice(Music& m, const MabFile::Section& section, VonaHandle (&handles)[Music::kMaxLayers],
                    float position);
int CorePlayVoice(Music& m, int sectionIndex, VonaHandle (&handles)[Music::kMaxLayers], float seekSeconds,
                  float delaySeconds);
void StartTiming(Music& m, const MabFile::Section& section, int32_t startSample);
int SetMeterOfSection(Music& m, int sectionIndex, int meter);
int32_t GetSampleOfTiming(Music& m, const MabFile::Section& section, Timing timing);
// The current section's position in samples from its playing layers:
// 0, or -1 while no layer plays.
int GetCurrentSample(const Music& m, int32_t* out);
// The next section's position from its voices while a transition runs.
int GetTransitionCurrentSample(const Music& m, int32_t* out);
int SectionPosition(const Music& m, int sectionIndex, const VonaHandle (&handles)[Music::kMaxLayers],
                    int voiceCount, int32_t* out);
void StopVoices(VonaHandle* handles, int count);
void StopAllVoices(Music& m);
void PauseAllVoices(Music& m);
void ResumeAllVoices(Music& m);

// The music's voice list: the current layers, the next ones, then the
// transition sound and the mode transition sound.
template <class Act>
void ForEachVoice(Music& m, Act act) {
    for (int i = 0; i < m.currentVoiceCount_; ++i) {
        if (!m.currentVoices_[i].IsEmpty()) {
            act(m.currentVoices_[i]);
        }
    }
    for (int i = 0; i < m.nextVoiceCount_; ++i) {
        if (!m.nextVoices_[i].IsEmpty()) {
            act(m.nextVoices_[i]);
        }
    }
    if (!m.transitionSound_.IsEmpty()) {
        act(m.transitionSound_);
    }
    if (!m.modeSound_.IsEmpty()) {
        act(m.modeSound_);
    }
}

}  // namespace TAVO::Sd::Magi::mvoices
