// A music section as voices: one voice per layer, created and started
// sample-exactly, the section's position read back from them, and the
// section's meter and timing at the start.
#include "sound/engine/Log.h"
#include "sound/engine/music/Music.h"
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

int layerCount(const MabFile::Section& section) {
    return std::min(section.GetLayerCount(), Music::kMaxLayers);
}

bool loopsOnItself(const MabFile::Section& section) {
    return section.GetNextSection() == section.GetIndex();
}

int32_t clampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Seconds to samples at a rate, truncated and held to 32 bits.
int64_t samplesOf(double seconds, int rate) { return WholeSamples<int32_t>(seconds * rate); }

// Timings at or before the section's very start.
bool atOrBeforeStart(const Timing& t) {
    return t.bar < 0 || (t.bar == 0 && (t.beat < 0 || (t.beat == 0 && t.unit <= 0)));
}

// The meter holding a sample: the last one starting at or before it.
int meterHoldingSample(const MabFile::Section& section, int64_t sample) {
    int index = 0;
    for (int i = 1; i < section.GetMeterCount(); ++i) {
        if (static_cast<int64_t>(section.GetMeter(i).GetStartSample()) <= sample) {
            index = i;
        }
    }
    return index;
}

}  // namespace

int Music::CorePlay(float extraDelay) {
    if (currentSection_ < 0 || currentSection_ >= data_.GetSectionCount()) {
        VONA_LOG_ERROR("Invalid section index = %d", currentSection_);
        return -1;
    }
    bool started = false;
    const int admission = TryStart(&started);
    if (!started) {
        return admission;
    }
    double startTime = 0.0;
    if (seekType_ == kSeekSeconds) {
        startTime = startSeconds_;
    } else if (seekType_ == kSeekTiming) {
        startTime = GetSeekTimingSec();
        StartPlayFade(timingFadeInTime_);
    }
    const int32_t startSample = clampToInt32(samplesOf(startTime, sampleRate_));
    const MabFile::Section section = data_.GetSection(currentSection_);
    StartAutomation(startSample);
    const int created = CoreCreateVoice(section, currentVoices_, static_cast<float>(startTime));
    if (created != 0) {
        return EndUnstarted(created);
    }
    currentVoiceCount_ = layerCount(section);
    blendFade_.Reset(0.0f);
    weightA_ = blend_;
    weightB_ = blend_;
    BuildModeSets(currentSection_, &setA_, &setB_);
    ApplyAllParameters();
    StartTiming(section, startSample);
    currentSample_ = startSample;
    nextSection_ = section.GetNextSection();
    previousSection_ = currentSection_;
    preparedSection_ = -1;
    loopCount_ = 0;
    transitionState_ = 1;
    modeChangeState_ = 1;
    nextMusic_.Clear();
    const int played = CorePlayVoice(currentSection_, currentVoices_, static_cast<float>(startTime),
                                     sequenceDelay_ + extraDelay);
    if (played != 0) {
        return EndUnstarted(played);
    }
    state_ = kPlaying;
    if (listener_ != nullptr) {
        listener_->OnStarted(userValue_);
    }
    return 0;
}

int Music::EndUnstarted(int result) {
    // The category has admitted this music: one that cannot sound ends,
    // so that its place is given back once it is released, instead of
    // staying admitted (and being admitted again by every retry).
    StopAllVoices();
    currentVoiceCount_ = 0;
    state_ = kEnded;
    return result;
}

AudioBinaryFile::Material Music::LayerMaterial(const MabFile::Layer& layer) const {
    const AudioBinaryFile::MaterialChunk materials =
        bank_ != nullptr ? bank_->GetAudioBinaryFile().GetMaterialChunk() : AudioBinaryFile::MaterialChunk();
    return materials.IsNull() ? AudioBinaryFile::Material() : materials.GetMaterial(layer.GetMaterialIndex());
}

void Music::UpdateNonLoopVoiceReplay() {
    const MabFile::Section section = data_.GetSection(currentSection_);
    if (section.IsNull() || !loopsOnItself(section)) {
        return;
    }
    VoiceLayer& voices = VoiceLayer::Get();
    const int count = std::min(currentVoiceCount_, layerCount(section));
    for (int i = 0; i < count; ++i) {
        const MabFile::Layer layer = section.GetLayer(i);
        if (layer.GetKind() != kLayerFollowsSection ||
            (!currentVoices_[i].IsEmpty() && voices.Exists(currentVoices_[i]))) {
            continue;
        }
        VonaHandle voice;
        const int created = voices.CreateVoice(&voice, handle_, bank_, LayerMaterial(layer), 0.0f);
        if (created != 0) {
            if (created == kVoiceWithoutOutput) {
                voices.Stop(voice);
            }
            currentVoices_[i].Clear();
            continue;
        }
        currentVoices_[i] = voice;
        int32_t current = 0;
        if (GetCurrentSample(&current) != 0) {
            VONA_LOG_ERROR("Music::UpdateNonLoopVoiceReplay Failed to get currentSample!");
            voices.Stop(voice);
            currentVoices_[i].Clear();
            return;
        }
        // The layer sounds again at its place in the next pass of the loop.
        const int64_t loopLength =
            static_cast<int64_t>(section.GetLoopEndSample()) - static_cast<int64_t>(section.GetLoopStartSample());
        const int64_t ahead = static_cast<int64_t>(layer.GetStartSample()) - current;
        // An empty loop region has no pass length to wrap by.
        const int64_t delay = loopLength > 0 ? static_cast<int64_t>(static_cast<uint32_t>(loopLength + ahead) %
                                                                    static_cast<uint32_t>(loopLength))
                                             : std::max<int64_t>(0, ahead);
        voices.SetStartDelay(voice, clampToInt32(delay));
        const float panning[5] = {pan_.GetValue(), frpan_.GetValue(), udpan_.GetValue(), 0.0f, 0.0f};
        voicevalues::SetPanning(voices, voice, panning);
        voices.SetLoop(voice, false);
        voices.Play(voice);
        volumeDirty_ = 1;
        pitchDirty_ = 1;
        lowpassEnabledDirty_ = 1;
        lowpassValueDirty_ = 1;
        pitchShiftEnabledDirty_ = 1;
    }
}

int Music::CoreCreateVoice(const MabFile::Section& section, VonaHandle (&handles)[kMaxLayers], float position) {
    for (VonaHandle& handle : handles) {
        handle.Clear();
    }
    VoiceLayer& voices = VoiceLayer::Get();
    const int count = layerCount(section);
    for (int i = 0; i < count; ++i) {
        const MabFile::Layer layer = section.GetLayer(i);
        bool loop = true;
        if (layer.GetKind() == kLayerFollowsSection) {
            loop = !loopsOnItself(section) && !layer.CutsLoopAtExit();
        }
        const float layerStart =
            sampleRate_ > 0 ? static_cast<float>(layer.GetStartSample()) / static_cast<float>(sampleRate_) : 0.0f;
        const int result = voices.CreateVoice(&handles[i], handle_, bank_, LayerMaterial(layer),
                                              std::max(0.0f, position - layerStart));
        if (result == kVoiceWithoutOutput) {
            voices.Stop(handles[i]);
            handles[i].Clear();
            continue;
        }
        if (result < 0) {
            handles[i].Clear();
            StopVoices(handles, i);
            return result;
        }
        voices.SetLoop(handles[i], loop);
    }
    return 0;
}

int Music::CorePlayVoice(int sectionIndex, VonaHandle (&handles)[kMaxLayers], float seekSeconds, float delaySeconds) {
    if (sectionIndex < 0 || sectionIndex >= data_.GetSectionCount()) {
        VONA_LOG_ERROR("Music::CorePlayVoice invalid section index %d", sectionIndex);
        return -1;
    }
    const MabFile::Section section = data_.GetSection(sectionIndex);
    VoiceLayer& voices = VoiceLayer::Get();
    const int64_t seekSamples = samplesOf(seekSeconds, sampleRate_);
    const int64_t delaySamples = samplesOf(delaySeconds, sampleRate_);
    const int count = layerCount(section);
    const float panning[5] = {pan_.GetValue(), frpan_.GetValue(), udpan_.GetValue(), 0.0f, 0.0f};
    for (int i = 0; i < count; ++i) {
        if (handles[i].IsEmpty() || !voices.Exists(handles[i])) {
            continue;
        }
        // A layer the seek has passed starts at once inside its material
        // (its voice was made there); a later one waits for its place.
        const int64_t layerStart = section.GetLayer(i).GetStartSample();
        int64_t offset = layerStart - seekSamples;
        if (seekSeconds > 0.0f) {
            offset = std::max<int64_t>(0, offset);
        }
        voices.SetStartDelay(handles[i], clampToInt32(offset + delaySamples));
        voicevalues::SetPanning(voices, handles[i], panning);
        const int result = voices.Play(handles[i]);
        if (result != 0) {
            StopVoices(handles, i);
            return result;
        }
    }
    return 0;
}

void Music::StartTiming(const MabFile::Section& section, int32_t startSample) {
    currentMeterIndex_ = -1;
    currentTiming_ = Timing{-1, 0, 0};
    nextTiming_ = currentTiming_;
    currentMeter_.Clear();
    if (section.GetMeterCount() > 0) {
        const int64_t first = section.GetMeter(0).GetStartSample();
        const int64_t end = section.GetEndSample();
        if (startSample > first && startSample < end) {
            currentMeterIndex_ = meterHoldingSample(section, startSample);
            SetMeterOfSection(currentSection_, currentMeterIndex_);
            currentTiming_ = currentMeter_.GetTimingFromSample(startSample);
            nextTiming_ = currentTiming_;
        } else if (startSample >= end) {
            currentMeter_.SetRange(clampToInt32(end), -1, sampleRate_);
        } else {
            // Before the first meter: the pickup.
            currentMeter_.SetRange(0, clampToInt32(first), sampleRate_);
        }
    }
    previousCurrentTiming_ = currentTiming_;
    previousNextTiming_ = nextTiming_;
}

int Music::SetMeterOfSection(int sectionIndex, int meter) {
    if (sectionIndex < 0 || sectionIndex >= data_.GetSectionCount()) {
        VONA_LOG_ERROR("Invalid section index:%d", sectionIndex);
        currentMeter_.Clear();
        return -1;
    }
    return currentMeter_.SetMeter(data_.GetSection(sectionIndex), meter, sampleRate_);
}

int32_t Music::GetSampleOfTiming(const MabFile::Section& section, Timing timing) {
    if (section.IsNull() || atOrBeforeStart(timing)) {
        return 0;
    }
    int meter = 0;
    for (int i = 1; i < section.GetMeterCount(); ++i) {
        if (!(timing < MeterStartTiming(section.GetMeter(i)))) {
            meter = i;
        }
    }
    currentMeter_.SetMeter(section, meter, sampleRate_);
    return currentMeter_.GetSampleFromTiming(timing);
}

int Music::GetCurrentSample(int32_t* out) const {
    return SectionPosition(currentSection_, currentVoices_, currentVoiceCount_, out);
}

int Music::GetTransitionCurrentSample(int32_t* out) const {
    // After the swap the "next" voices play the section that was left.
    if (transitionState_ == 5 || transitionState_ == 6) {
        return SectionPosition(nextSection_, nextVoices_, nextVoiceCount_, out);
    }
    if (transitionState_ == 7) {
        return SectionPosition(previousSection_, nextVoices_, nextVoiceCount_, out);
    }
    return -1;
}

int Music::SectionPosition(int sectionIndex, const VonaHandle (&handles)[kMaxLayers], int voiceCount,
                           int32_t* out) const {
    const MabFile::Section section = data_.GetSection(sectionIndex);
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
                          WholeSamples<int64_t>(voices.GetPlayPosition(handles[i]));
        const int kind = layer.GetKind();
        if (kind == kLayerOwnsPosition || (kind == kLayerFollowsSection && !loops)) {
            *out = clampToInt32(p);
            return 0;
        }
        if (kind == kLayerFollowsSection && layer.GetLength() >= section.GetEndSample()) {
            const int64_t loopStart = section.GetLoopStartSample();
            const int64_t loopEnd = section.GetLoopEndSample();
            // An empty loop region has nothing to wrap into.
            if (p < loopEnd || loopEnd <= loopStart) {
                *out = clampToInt32(p);
            } else {
                const uint32_t length = static_cast<uint32_t>(loopEnd - loopStart);
                *out = clampToInt32(loopStart + static_cast<uint32_t>(p - loopStart) % length);
            }
            return 0;
        }
        largest = anyPlaying ? std::max(largest, p) : p;
        anyPlaying = true;
    }
    if (!anyPlaying) {
        return -1;
    }
    *out = clampToInt32(largest);
    return 0;
}

void Music::StopVoices(VonaHandle* handles, int count) {
    for (int i = 0; i < count; ++i) {
        if (!handles[i].IsEmpty()) {
            VoiceLayer::Get().Stop(handles[i]);
            handles[i].Clear();
        }
    }
}

void Music::StopAllVoices() {
    StopVoices(currentVoices_, currentVoiceCount_);
    StopVoices(nextVoices_, nextVoiceCount_);
    StopSound(&transitionSound_);
    StopSound(&modeSound_);
}

void Music::PauseAllVoices() {
    ForEachVoice([](const VonaHandle& voice) { VoiceLayer::Get().Pause(voice); });
}

void Music::ResumeAllVoices() {
    ForEachVoice([](const VonaHandle& voice) { VoiceLayer::Get().Resume(voice); });
}

}  // namespace TAVO::Sd::Magi
