// A music section as voices: one voice per layer, created and started
// sample-exactly, the section's position read back from them, and the
// section's meter and timing at the start.
#include "sound/engine/music/MusicVoices.h"

#include "sound/engine/Log.h"
#include "sound/engine/music/Music.h"
#include "sound/engine/music/MusicAutomation.h"
#include "sound/engine/music/MusicInstruments.h"
#include "sound/engine/music/MusicParameters.h"
#include "sound/engine/music/MusicPlay.h"
#include "sound/engine/music/MusicVoiceValues.h"
#include "sound/engine/music/WholeSamples.h"
#include "sound/engine/objects/Bank.h"
#include "sound/engine/objects/VoiceLayer.h"

#include <algorithm>
#include <cstdint>

namespace TAVO::Sd::Magi {
namespace {

using Driver::VoiceLayer;

// Layer kinds: how a layer's own position relates to the section's.
constexpr int kLayerFollowsSection = 0;  // plays once per pass of the section loop
constexpr int kLayerOwnsPosition = 1;    // its position is the section position
// A voice creation answering this made a voice with nothing to play.
constexpr int kVoiceWithoutOutput = 3;

// The handle arrays hold kMaxLayers entries; capping here keeps every loop over layers inside
// them, whatever count the section gives.
int layerCount(const MabFile::Section& section) {
    return std::min(section.GetLayerCount(), Music::kMaxLayers);
}

// A section loops when it names itself as its successor; there is no separate flag for it.
bool loopsOnItself(const MabFile::Section& section) {
    return section.GetNextSection() == section.GetIndex();
}

// Seconds to samples at a rate, truncated and held to 32 bits.
int64_t samplesOf(double seconds, int rate) { return WholeSamples<int32_t>(seconds * rate); }

// Timings at or before the section's very start.
bool atOrBeforeStart(const Timing& t) {
    // Compares bar, then beat, then unit: 0/0/0 and 0/-1/5 count as the start, while 0/0/1 and
    // 0/1/-3 do not.
    return t.bar < 0 || (t.bar == 0 && (t.beat < 0 || (t.beat == 0 && t.unit <= 0)));
}

// The meter holding a sample: the last one starting at or before it.
int meterHoldingSample(const MabFile::Section& section, int64_t sample) {
    // With meters starting at 0, 48000 and 96000, sample 50000 gives 1. A sample before the first
    // meter also gives 0, so callers that care must test for the pickup themselves.
    int index = 0;
    for (int i = 1; i < section.GetMeterCount(); ++i) {
        if (static_cast<int64_t>(section.GetMeter(i).GetStartSample()) <= sample) {
            index = i;
        }
    }
    return index;
}

}  // namespace

namespace mvoices {

// Order matters: admission comes first, then the voices are made, given their parameters and
// timing, and only then played. A failure after admission goes through EndUnstarted; one before it
// leaves no voices behind.
int CorePlay(Music& m, float extraDelay) {
    if (m.currentSection_ < 0 || m.currentSection_ >= m.data_.GetSectionCount()) {
        VONA_LOG_ERROR("Invalid section index = %d", m.currentSection_);
        return -1;
    }
    bool started = false;
    const int admission = m.TryStart(&started);
    // Not admitted: the result is passed on and nothing has been touched here, so a later update
    // can simply call again.
    if (!started) {
        return admission;
    }
    double startTime = 0.0;
    if (m.seekType_ == Music::kSeekSeconds) {
        startTime = m.startSeconds_;
    } else if (m.seekType_ == Music::kSeekTiming) {
        startTime = mplay::GetSeekTimingSec(m);
        mplay::StartPlayFade(m, m.timingFadeInTime_);
    }
    // Seconds become samples by truncation: 0.5 s at a rate of 48000 is sample 24000.
    const int32_t startSample = ClampedSample(samplesOf(startTime, m.sampleRate_));
    const MabFile::Section section = m.data_.GetSection(m.currentSection_);
    mautomation::StartAutomation(m, startSample);
    const int created = CoreCreateVoice(m, section, m.currentVoices_, static_cast<float>(startTime));
    if (created != 0) {
        // CoreCreateVoice has already stopped the voices it made, so the count, not yet set for
        // this section, does not matter here.
        return EndUnstarted(m, created);
    }
    // Set before playing, because StopAllVoices goes by this count. If CorePlayVoice fails midway
    // it stops only the layers before the failed one, and EndUnstarted needs the count to reach
    // the rest.
    m.currentVoiceCount_ = layerCount(section);
    m.blendFade_.Reset(0.0f);
    m.weightA_ = m.blend_;
    m.weightB_ = m.blend_;
    mparams::BuildModeSets(m, m.currentSection_, &m.setA_, &m.setB_);
    mparams::ApplyAllParameters(m);
    StartTiming(m, section, startSample);
    m.currentSample_ = startSample;
    m.nextSection_ = section.GetNextSection();
    m.previousSection_ = m.currentSection_;
    m.preparedSection_ = -1;
    m.loopCount_ = 0;
    m.transitionState_ = 1;
    m.modeChangeState_ = 1;
    m.nextMusic_.Clear();
    const int played = CorePlayVoice(m, m.currentSection_, m.currentVoices_, static_cast<float>(startTime),
                                     m.sequenceDelay_ + extraDelay);
    if (played != 0) {
        return EndUnstarted(m, played);
    }
    // Set before the listener is told, so a listener that looks at the music finds it playing.
    m.state_ = Music::kPlaying;
    if (m.listener_ != nullptr) {
        m.listener_->OnStarted(m.userValue_);
    }
    return 0;
}

int EndUnstarted(Music& m, int result) {
    // The category has admitted this music: one that cannot sound ends,
    // so that its place is given back once it is released, instead of
    // staying admitted (and being admitted again by every retry).
    StopAllVoices(m);
    m.currentVoiceCount_ = 0;
    m.state_ = Music::kEnded;
    return result;
}

// Without a bank or a material chunk the result is an empty material, so callers need no check of
// their own and leave the outcome to the voice creation.
AudioBinaryFile::Material LayerMaterial(const Music& m, const MabFile::Layer& layer) {
    const AudioBinaryFile::MaterialChunk materials =
        m.bank_ != nullptr ? m.bank_->GetAudioBinaryFile().GetMaterialChunk() : AudioBinaryFile::MaterialChunk();
    return materials.IsNull() ? AudioBinaryFile::Material() : materials.GetMaterial(layer.GetMaterialIndex());
}

// In a section that loops on itself, CoreCreateVoice makes the layers that follow the section
// without a loop, so their voices end. This gives each such layer a new voice, timed for its next
// turn.
void UpdateNonLoopVoiceReplay(Music& m) {
    const MabFile::Section section = m.data_.GetSection(m.currentSection_);
    if (section.IsNull() || !loopsOnItself(section)) {
        return;
    }
    VoiceLayer& voices = VoiceLayer::Get();
    const int count = std::min(m.currentVoiceCount_, layerCount(section));
    for (int i = 0; i < count; ++i) {
        const MabFile::Layer layer = section.GetLayer(i);
        if (layer.GetKind() != kLayerFollowsSection ||
            (!m.currentVoices_[i].IsEmpty() && voices.Exists(m.currentVoices_[i]))) {
            continue;
        }
        VonaHandle voice;
        const int created = voices.CreateVoice(&voice, m.handle_, m.bank_, LayerMaterial(m, layer), 0.0f);
        if (created != 0) {
            // This answer comes with a real voice that has to be stopped; after any other failure
            // only the handle is cleared. The next update tries again.
            if (created == kVoiceWithoutOutput) {
                voices.Stop(voice);
            }
            m.currentVoices_[i].Clear();
            continue;
        }
        m.currentVoices_[i] = voice;
        int32_t current = 0;
        // The delay is measured from the section's present position. If no voice can give one, the
        // new voice cannot be placed and is dropped, and the remaining layers would fare no
        // better.
        if (GetCurrentSample(m, &current) != 0) {
            VONA_LOG_ERROR("Music::UpdateNonLoopVoiceReplay Failed to get currentSample!");
            voices.Stop(voice);
            m.currentVoices_[i].Clear();
            return;
        }
        // The layer sounds again at its place in the next pass of the loop.
        const int64_t loopLength =
            static_cast<int64_t>(section.GetLoopEndSample()) - static_cast<int64_t>(section.GetLoopStartSample());
        // With a loop from 0 to 96000, a layer at 24000 and the position at 90000, ahead is -66000
        // and the delay 30000: 6000 to the loop's end and 24000 more. Adding loopLength is needed
        // because % keeps the negative sign.
        const int64_t ahead = static_cast<int64_t>(layer.GetStartSample()) - current;
        // An empty loop region has no pass length to wrap by.
        const int64_t delay =
            loopLength > 0 ? (ahead % loopLength + loopLength) % loopLength : std::max<int64_t>(0, ahead);
        voices.SetStartDelay(voice, ClampedSample(delay));
        const float panning[5] = {m.pan_.GetValue(), m.frpan_.GetValue(), m.udpan_.GetValue(), 0.0f, 0.0f};
        voicevalues::SetPanning(voices, voice, panning);
        voices.SetLoop(voice, false);
        voices.Play(voice);
        // A new voice has none of the music's values yet. The flags make the next UpdateParameters
        // hand them out again; panning has no such flag and was therefore set directly above.
        m.volumeDirty_ = 1;
        m.pitchDirty_ = 1;
        m.lowpassEnabledDirty_ = 1;
        m.lowpassValueDirty_ = 1;
        m.pitchShiftEnabledDirty_ = 1;
    }
}

int CoreCreateVoice(Music& m, const MabFile::Section& section, VonaHandle (&handles)[Music::kMaxLayers],
                    float position) {
    // Handles are cleared, not stopped: voices still in the array must have been stopped or moved
    // elsewhere by the caller, or nothing could reach them any more.
    for (VonaHandle& handle : handles) {
        handle.Clear();
    }
    VoiceLayer& voices = VoiceLayer::Get();
    const int count = layerCount(section);
    for (int i = 0; i < count; ++i) {
        const MabFile::Layer layer = section.GetLayer(i);
        bool loop = true;
        if (layer.GetKind() == kLayerFollowsSection) {
            // In a section that repeats itself such a layer plays once and is replaced by
            // UpdateNonLoopVoiceReplay. In one that leads elsewhere it loops, unless it is cut at
            // the exit.
            loop = !loopsOnItself(section) && !layer.CutsLoopAtExit();
        }
        const float layerStart =
            m.sampleRate_ > 0 ? static_cast<float>(layer.GetStartSample()) / static_cast<float>(m.sampleRate_) : 0.0f;
        // The voice starts inside its material by as much as the seek has passed the layer: a seek
        // to 5 s starts a layer placed at 2 s at 3 s, and one placed at 8 s at 0.
        const int result = voices.CreateVoice(&handles[i], m.handle_, m.bank_, LayerMaterial(m, layer),
                                              std::max(0.0f, position - layerStart));
        if (result == kVoiceWithoutOutput) {
            voices.Stop(handles[i]);
            handles[i].Clear();
            // A layer with nothing to play is no failure: its handle stays empty, so a successful
            // return can still leave gaps, which later loops have to skip.
            continue;
        }
        if (result < 0) {
            handles[i].Clear();
            // All or nothing: the voices made for earlier layers are stopped, so the caller has
            // none to clean up.
            StopVoices(handles, i);
            return result;
        }
        voices.SetLoop(handles[i], loop);
    }
    return 0;
}

int CorePlayVoice(Music& m, int sectionIndex, VonaHandle (&handles)[Music::kMaxLayers], float seekSeconds,
                  float delaySeconds) {
    if (sectionIndex < 0 || sectionIndex >= m.data_.GetSectionCount()) {
        VONA_LOG_ERROR("Music::CorePlayVoice invalid section index %d", sectionIndex);
        return -1;
    }
    const MabFile::Section section = m.data_.GetSection(sectionIndex);
    VoiceLayer& voices = VoiceLayer::Get();
    const int64_t seekSamples = samplesOf(seekSeconds, m.sampleRate_);
    const int64_t delaySamples = samplesOf(delaySeconds, m.sampleRate_);
    const int count = layerCount(section);
    const float panning[5] = {m.pan_.GetValue(), m.frpan_.GetValue(), m.udpan_.GetValue(), 0.0f, 0.0f};
    for (int i = 0; i < count; ++i) {
        if (handles[i].IsEmpty() || !voices.Exists(handles[i])) {
            continue;
        }
        // A layer the seek has passed starts at once inside its material
        // (its voice was made there); a later one waits for its place.
        const int64_t layerStart = section.GetLayer(i).GetStartSample();
        // With a seek to sample 96000 and a delay of 4800, a layer at 120000 waits 28800 samples
        // and one at 48000 waits only the 4800. Without a seek, a negative layer start is kept and
        // shortens the delay.
        int64_t offset = layerStart - seekSamples;
        if (seekSeconds > 0.0f) {
            offset = std::max<int64_t>(0, offset);
        }
        voices.SetStartDelay(handles[i], ClampedSample(offset + delaySamples));
        voicevalues::SetPanning(voices, handles[i], panning);
        const int result = voices.Play(handles[i]);
        if (result != 0) {
            // Stops only the layers already started. The failed voice and those after it still
            // exist, and the caller has to stop them.
            StopVoices(handles, i);
            return result;
        }
    }
    return 0;
}

void StartTiming(Music& m, const MabFile::Section& section, int32_t startSample) {
    // Index -1 and bar -1 stand for "before the first meter", which is what lets the first step of
    // UpdateTiming arrive at meter 0.
    m.currentMeterIndex_ = -1;
    m.currentTiming_ = Timing{-1, 0, 0};
    m.nextTiming_ = m.currentTiming_;
    m.currentMeter_.Clear();
    if (section.GetMeterCount() > 0) {
        const int64_t first = section.GetMeter(0).GetStartSample();
        const int64_t end = section.GetEndSample();
        // A start exactly on the first meter is left to the pickup branch on purpose of the
        // comparison: with both at 0 the range is empty, so the first update steps into meter 0
        // and its timing counts as a change for the callbacks.
        if (startSample > first && startSample < end) {
            m.currentMeterIndex_ = meterHoldingSample(section, startSample);
            SetMeterOfSection(m, m.currentSection_, m.currentMeterIndex_);
            m.currentTiming_ = m.currentMeter_.GetTimingFromSample(startSample);
            m.nextTiming_ = m.currentTiming_;
        } else if (startSample >= end) {
            // The same end mark as in UpdateTiming: an end of -1 says that no meter is left in
            // this section.
            m.currentMeter_.SetRange(ClampedSample(end), -1, m.sampleRate_);
        } else {
            // Before the first meter: the pickup.
            m.currentMeter_.SetRange(0, ClampedSample(first), m.sampleRate_);
        }
    }
    m.previousCurrentTiming_ = m.currentTiming_;
    m.previousNextTiming_ = m.nextTiming_;
}

int SetMeterOfSection(Music& m, int sectionIndex, int meter) {
    if (sectionIndex < 0 || sectionIndex >= m.data_.GetSectionCount()) {
        VONA_LOG_ERROR("Invalid section index:%d", sectionIndex);
        // Cleared so that the meter of another section is not taken for this one's.
        m.currentMeter_.Clear();
        return -1;
    }
    return m.currentMeter_.SetMeter(m.data_.GetSection(sectionIndex), meter, m.sampleRate_);
}

// Uses currentMeter_ as its workspace: the music's meter is overwritten while currentMeterIndex_
// stays as it was. A caller that goes on following the position must set the meter again, as
// StartTiming does in CorePlay.
int32_t GetSampleOfTiming(Music& m, const MabFile::Section& section, Timing timing) {
    if (section.IsNull() || atOrBeforeStart(timing)) {
        return 0;
    }
    int meter = 0;
    for (int i = 1; i < section.GetMeterCount(); ++i) {
        if (!(timing < MeterStartTiming(section.GetMeter(i)))) {
            meter = i;
        }
    }
    m.currentMeter_.SetMeter(section, meter, m.sampleRate_);
    return m.currentMeter_.GetSampleFromTiming(timing);
}

int GetCurrentSample(const Music& m, int32_t* out) {
    return SectionPosition(m, m.currentSection_, m.currentVoices_, m.currentVoiceCount_, out);
}

// The section belonging to the "next" voices depends on the state: the coming one in 5 and 6, the
// one left behind in 7. In other states the result is -1 and out is not written.
int GetTransitionCurrentSample(const Music& m, int32_t* out) {
    // After the swap the "next" voices play the section that was left.
    if (m.transitionState_ == 5 || m.transitionState_ == 6) {
        return SectionPosition(m, m.nextSection_, m.nextVoices_, m.nextVoiceCount_, out);
    }
    if (m.transitionState_ == 7) {
        return SectionPosition(m, m.previousSection_, m.nextVoices_, m.nextVoiceCount_, out);
    }
    return -1;
}

// The first playing layer that can speak for the section decides, so layer order matters; only
// without one is the furthest position taken. UpdateTiming takes -1, no playing voice, as the
// music's end unless a switch is under way.
int SectionPosition(const Music& m, int sectionIndex, const VonaHandle (&handles)[Music::kMaxLayers], int voiceCount,
                           int32_t* out) {
    const MabFile::Section section = m.data_.GetSection(sectionIndex);
    if (section.IsNull()) {
        return -1;
    }
    VoiceLayer& voices = VoiceLayer::Get();
    const bool loops = loopsOnItself(section);
    const int count = std::min(voiceCount, layerCount(section));
    bool anyPlaying = false;
    int64_t largest = 0;
    for (int i = 0; i < count; ++i) {
        if (handles[i].IsEmpty() || !voices.IsPlaying(handles[i])) {
            continue;
        }
        const MabFile::Layer layer = section.GetLayer(i);
        const int64_t p = static_cast<int64_t>(layer.GetStartSample()) +
                          WholeSamples<int32_t>(voices.GetPlayPosition(handles[i]));
        const int kind = layer.GetKind();
        if (kind == kLayerOwnsPosition || (kind == kLayerFollowsSection && !loops)) {
            *out = ClampedSample(p);
            return 0;
        }
        if (kind == kLayerFollowsSection && layer.GetLength() >= section.GetEndSample()) {
            // The layer covers the whole section, so its position can stand for the section's once
            // wrapped: with a loop from 1000 to 9000, 9500 becomes 1500.
            const int64_t loopStart = section.GetLoopStartSample();
            const int64_t loopEnd = section.GetLoopEndSample();
            // An empty loop region has nothing to wrap into.
            if (p < loopEnd || loopEnd <= loopStart) {
                *out = ClampedSample(p);
            } else {
                *out = ClampedSample(loopStart + (p - loopStart) % (loopEnd - loopStart));
            }
            return 0;
        }
        // The first position is taken as it is. Comparing it with the initial 0 would hide a
        // negative one, which is how voices still in their start delay read.
        largest = anyPlaying ? std::max(largest, p) : p;
        anyPlaying = true;
    }
    if (!anyPlaying) {
        return -1;
    }
    *out = ClampedSample(largest);
    return 0;
}

// Stopped handles are cleared, so a second call over the same array does nothing. A smaller count
// lets callers undo only the part they have set up.
void StopVoices(VonaHandle* handles, int count) {
    for (int i = 0; i < count; ++i) {
        if (!handles[i].IsEmpty()) {
            VoiceLayer::Get().Stop(handles[i]);
            handles[i].Clear();
        }
    }
}

// Goes by the two voice counts and leaves both of them and the state alone; ending the music is up
// to the caller, as in UpdateTiming and EndUnstarted.
void StopAllVoices(Music& m) {
    StopVoices(m.currentVoices_, m.currentVoiceCount_);
    StopVoices(m.nextVoices_, m.nextVoiceCount_);
    minstrument::StopSound(&m.transitionSound_);
    minstrument::StopSound(&m.modeSound_);
}

void PauseAllVoices(Music& m) {
    ForEachVoice(m, [](const VonaHandle& voice) { VoiceLayer::Get().Pause(voice); });
}

void ResumeAllVoices(Music& m) {
    ForEachVoice(m, [](const VonaHandle& voice) { VoiceLayer::Get().Resume(voice); });
}

}  // namespace mvoices

}  // namespace TAVO::Sd::Magi
