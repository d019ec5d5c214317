// What a music's parameters do to its voices: the mode's mix for the
// current section, the volume of each layer voice (fades, section volume,
// volume automation, layer volumes), pitch with the tempo factor, panning
// and lowpass; and the per-voice setters that public calls reach.
#include "sound/engine/Log.h"
#include "sound/engine/music/Music.h"
#include "sound/engine/music/MusicVoiceValues.h"
#include "sound/engine/objects/FadeArguments.h"
#include "sound/engine/objects/VoiceLayer.h"

#include <algorithm>
#include <cmath>

namespace TAVO::Sd::Magi {
namespace {

using Driver::VoiceLayer;

// Mode flags.
constexpr int kModeLowpassBit = 0x01;
constexpr int kModePitchShiftBit = 0x04;  // mode header version 1 and later
// The granular shifter's grain rate is this factor over the pitch ratio,
// times the tempo in beats a minute; before a section's first meter the
// tempo counts as 120.
constexpr float kMusicGrainBeatFactor = 0.025f;
constexpr float kMusicGrainDefaultTempo = 120.0f;

}  // namespace

Music::ModeParameters Music::ModeParametersOf(int mode, int section) const {
    ModeParameters set;
    const MabFile::Mode view = data_.IsNull() ? MabFile::Mode() : data_.GetMode(mode);
    if (view.IsNull()) {
        // No such mode: the music plays unweighted rather than silent.
        std::fill(std::begin(set.layerVolume), std::end(set.layerVolume), 1.0f);
        return set;
    }
    set.volume = view.GetVolume();
    set.pitch = view.GetPitchRatio();
    set.lowpass = view.GetLowpassFactor();
    set.tempo = view.GetGranularPitchFactor();
    set.lowpassEnabled = (view.GetFlags() & kModeLowpassBit) != 0 ? 1 : 0;
    set.pitchShiftEnabled = view.GetVersion() >= 1 && (view.GetFlags() & kModePitchShiftBit) != 0 ? 1 : 0;
    const MabFile::ModeParam param = view.GetSectionParam(section);
    for (int i = 0; i < kMaxLayers; ++i) {
        set.layerVolume[i] = param.IsNull() ? 1.0f : param.GetLayerVolume(i);
    }
    return set;
}

namespace {

float mixValue(float from, float to, float weight) {
    return from + (to - from) * weight;
}

// A switch of a mix: on towards a set that has it once the mix has begun,
// and kept from the set it leaves until the mix is complete.
uint8_t mixSwitch(uint8_t from, uint8_t to, float weight) {
    if (to != 0) {
        return weight > 0.0f || from != 0 ? 1 : 0;
    }
    return weight != 1.0f && from != 0 ? 1 : 0;
}

Music::ModeParameters mixSets(const Music::ModeParameters& a, const Music::ModeParameters& b, float weight) {
    Music::ModeParameters mixed;
    mixed.volume = mixValue(a.volume, b.volume, weight);
    mixed.pitch = mixValue(a.pitch, b.pitch, weight);
    mixed.lowpass = mixValue(a.lowpass, b.lowpass, weight);
    mixed.tempo = mixValue(a.tempo, b.tempo, weight);
    mixed.lowpassEnabled = mixSwitch(a.lowpassEnabled, b.lowpassEnabled, weight);
    mixed.pitchShiftEnabled = mixSwitch(a.pitchShiftEnabled, b.pitchShiftEnabled, weight);
    for (int i = 0; i < Music::kMaxLayers; ++i) {
        mixed.layerVolume[i] = mixValue(a.layerVolume[i], b.layerVolume[i], weight);
    }
    return mixed;
}

}  // namespace

Music::ModeParameters Music::MixModes(int from, int to, int section, float weight) const {
    return mixSets(ModeParametersOf(from, section), ModeParametersOf(to, section), weight);
}

void Music::BuildModeSets(int section, ModeParameters* a, ModeParameters* b) const {
    if (section < 0 || section >= data_.GetSectionCount()) {
        *a = ModeParameters();
        *b = ModeParameters();
        return;
    }
    *a = MixModes(currentMode_, targetMode_, section, weightA_);
    *b = MixModes(currentMode_, targetMode_, section, weightB_);
}

void Music::Rebase(float weight) {
    const float b = blendFade_.GetValue();
    setA_ = mixSets(setA_, setB_, b);
    weightA_ = mixValue(weightA_, weightB_, b);
    weightB_ = weight;
    setB_ = MixModes(currentMode_, targetMode_, currentSection_, weight);
    // After the swap the "next" sets belong to the section being left.
    const int other = transitionState_ == 7 ? previousSection_ : nextSection_;
    if (other < 0 || other >= data_.GetSectionCount() || nextVoiceCount_ == 0) {
        nextA_ = ModeParameters();
        nextB_ = ModeParameters();
    } else {
        nextA_ = mixSets(nextA_, nextB_, b);
        nextB_ = MixModes(currentMode_, targetMode_, other, weight);
    }
    blendFade_.Reset(0.0f);
}

void Music::ApplyModeBlend() {
    const float b = blendFade_.GetValue();
    const ModeParameters mixed = mixSets(setA_, setB_, b);
    modeVolume_ = mixed.volume;
    modePitch_ = mixed.pitch;
    modeLowpass_ = mixed.lowpass;
    modeTempo_ = mixed.tempo;
    modeLowpassEnabled_ = mixed.lowpassEnabled;
    modePitchShiftEnabled_ = mixed.pitchShiftEnabled;
    volumeDirty_ = 1;
    pitchDirty_ = 1;
    lowpassValueDirty_ = 1;
    lowpassEnabledDirty_ = 1;
    pitchShiftEnabledDirty_ = 1;
}

void Music::ApplyVolume() {
    const float base = GetVolume();
    const float b = blendFade_.GetValue();
    const MabFile::Section current = data_.GetSection(currentSection_);
    const float currentVolume = current.IsNull() ? 1.0f : current.GetVolume();
    float currentGain = base * currentVolume * automation_.GetValue();
    float nextGain = base * nextAutomation_.GetValue();
    // The incoming section follows the incoming fade, the outgoing one the
    // outgoing fade; after the swap the "next" voices are the old section.
    switch (transitionState_) {
    case 5:
    case 6: {
        const MabFile::Section next = data_.GetSection(nextSection_);
        nextGain *= (next.IsNull() ? 1.0f : next.GetVolume()) * incomingFade_.GetValue();
        if (transitionState_ == 6) {
            currentGain *= outgoingFade_.GetValue();
        }
        break;
    }
    case 7: {
        const MabFile::Section previous = data_.GetSection(previousSection_);
        nextGain *= (previous.IsNull() ? 1.0f : previous.GetVolume()) * outgoingFade_.GetValue();
        currentGain *= incomingFade_.GetValue();
        break;
    }
    case 9:
        currentGain = currentVolume * outgoingFade_.GetValue() * nextAutomation_.GetValue() * base;
        nextGain = currentGain;
        break;
    default:
        break;
    }
    VoiceLayer& voices = VoiceLayer::Get();
    for (int i = 0; i < currentVoiceCount_; ++i) {
        if (!currentVoices_[i].IsEmpty()) {
            const float layer = mixValue(setA_.layerVolume[i], setB_.layerVolume[i], b) * zeroOneLayer_[i] *
                                layerVolume_[i].GetValue();
            voicevalues::SetVolume(voices, currentVoices_[i], layer * currentGain);
        }
    }
    for (int i = 0; i < nextVoiceCount_; ++i) {
        if (!nextVoices_[i].IsEmpty()) {
            const float layer = mixValue(nextA_.layerVolume[i], nextB_.layerVolume[i], b) * layerVolume_[i].GetValue();
            voicevalues::SetVolume(voices, nextVoices_[i], layer * nextGain);
        }
    }
    if (!transitionSound_.IsEmpty()) {
        voicevalues::SetVolume(voices, transitionSound_, InstrumentVolume(transitionInstrument_, transitionMaterial_) * base);
    }
    if (!modeSound_.IsEmpty()) {
        voicevalues::SetVolume(voices, modeSound_, InstrumentVolume(modeInstrument_, modeMaterial_) * base);
    }
}

void Music::ApplyPitch() {
    const float pitch = GetPitch();
    ForEachVoice([&](const VonaHandle& voice) { voicevalues::SetPitch(VoiceLayer::Get(), voice, pitch); });
}

void Music::ApplyPanning() {
    const float values[5] = {pan_.GetValue(), frpan_.GetValue(), udpan_.GetValue(), 0.0f, 0.0f};
    ForEachVoice([&](const VonaHandle& voice) { voicevalues::SetPanning(VoiceLayer::Get(), voice, values); });
}

void Music::ApplyLowpassEnabled() {
    const bool on = lowpassEnabled_ != 0 || modeLowpassEnabled_ != 0;
    ForEachVoice([&](const VonaHandle& voice) { VoiceLayer::Get().SetLowpassEnabled(voice, on); });
}

void Music::ApplyLowpassValue() {
    const float value = lowpass_.GetValue() * modeLowpass_ * zeroOneLowpass_;
    ForEachVoice([&](const VonaHandle& voice) { voicevalues::SetLowpassValue(VoiceLayer::Get(), voice, value); });
}

void Music::ApplyPitchShiftEnabled() {
    if (!HasTempoChange()) {
        return;
    }
    const bool on = pitchShiftEnabled_ != 0 || modePitchShiftEnabled_ != 0;
    ForEachVoice([&](const VonaHandle& voice) { VoiceLayer::Get().SetPitchShiftEnabled(voice, on); });
}

void Music::ApplyGranularPitch() {
    if (!HasTempoChange()) {
        return;
    }
    // The voices play faster by the tempo factor (GetPitch); the shifter
    // takes the pitch back by its inverse, with grains of a length that
    // follows the beat.
    const float speed = tempoFactor_.GetValue() * modeTempo_;
    if (!(speed > 0.0f)) {
        return;
    }
    const float ratio = 1.0f / speed;
    const float tempo = currentMeter_.isValid != 0 && currentMeter_.tempo > 0.0f ? currentMeter_.tempo
                                                                                  : kMusicGrainDefaultTempo;
    const float grainRate = kMusicGrainBeatFactor / ratio * tempo;
    ForEachVoice([&](const VonaHandle& voice) { voicevalues::SetGranularPitch(VoiceLayer::Get(), voice, ratio, grainRate); });
}

int Music::AutomationIndexIn(int sectionIndex, int64_t sample) const {
    const MabFile::Section section = data_.GetSection(sectionIndex);
    int index = -1;
    for (int i = 0; i < section.GetVolumeAutomationCount(); ++i) {
        if (static_cast<int64_t>(section.GetVolumeAutomation(i).GetSample()) < sample) {
            index = i;
        }
    }
    return index;
}

void Music::StartAutomationOf(int sectionIndex, int32_t startSample, CurvedDynamicValue<4>* fade, int* index) {
    const MabFile::Section section = data_.GetSection(sectionIndex);
    *index = AutomationIndexIn(sectionIndex, startSample);
    if (*index < 0 || sampleRate_ <= 0) {
        fade->Reset(1.0f);
        return;
    }
    const MabFile::VolumeAutomation point = section.GetVolumeAutomation(*index);
    const float from = *index > 0 ? section.GetVolumeAutomation(*index - 1).GetVolume() : 1.0f;
    fade->Reset(from);
    fade->curveView = ConfigFile::Curve();
    fade->DynamicValue<4>::SetTarget(point.GetVolume(), point.GetFadeTime(), point.GetCurve(), false);
    // The start lies inside the point's fade: it has run that far already.
    fade->Advance(static_cast<float>(startSample - static_cast<int64_t>(point.GetSample())) /
                  static_cast<float>(sampleRate_));
}

void Music::RestartAutomationAt(int sectionIndex, int64_t sample, CurvedDynamicValue<4>* fade, int* index) {
    const MabFile::Section section = data_.GetSection(sectionIndex);
    *index = AutomationIndexIn(sectionIndex, sample);
    if (*index < 0 || sampleRate_ <= 0) {
        return;
    }
    const MabFile::VolumeAutomation point = section.GetVolumeAutomation(*index);
    const float into = static_cast<float>(sample - static_cast<int64_t>(point.GetSample())) /
                       static_cast<float>(sampleRate_);
    const float left = point.GetFadeTime() - into;
    fade->curveView = ConfigFile::Curve();
    fade->DynamicValue<4>::SetTarget(point.GetVolume(), left > 0.0f ? left : 0.0f, point.GetCurve(), false);
}

void Music::StepAutomation(int sectionIndex, int64_t sample, CurvedDynamicValue<4>* fade, int* index) {
    const MabFile::Section section = data_.GetSection(sectionIndex);
    const int next = *index + 1;
    if (next >= section.GetVolumeAutomationCount()) {
        return;
    }
    const MabFile::VolumeAutomation point = section.GetVolumeAutomation(next);
    if (sample < static_cast<int64_t>(point.GetSample())) {
        return;
    }
    fade->curveView = ConfigFile::Curve();
    fade->DynamicValue<4>::SetTarget(point.GetVolume(), point.GetFadeTime(), point.GetCurve(), false);
    *index = next;
}

void Music::UpdateAutomation() {
    StepAutomation(currentSection_, currentSample_, &automation_, &automationIndex_);
    if (transitionState_ == 6 || transitionState_ == 7) {
        const int section = transitionState_ == 7 ? previousSection_ : nextSection_;
        StepAutomation(section, transitionCurrentSample_, &nextAutomation_, &nextAutomationIndex_);
    }
}

int Music::SetPitchShiftEnabled(bool on) {
    pitchShiftEnabled_ = on ? 1 : 0;
    pitchShiftEnabledDirty_ = 1;
    return 0;
}

int Music::SetTempoFactor(float target, float time) {
    if (!std::isfinite(target) || target <= 0.0f) {
        VONA_LOG_WARN("Music::SetTempoFactor failed range over %f", static_cast<double>(target));
        return -1;
    }
    return tempoFactor_.SetTarget(target, Driver::fadeargs::fadeSeconds(time), 0, false);
}

int Music::SetLayerVolume(int layer, float volume, float time) {
    if (layer < 0 || layer >= kMaxLayers) {
        VONA_LOG_ERROR("SetLayerVolume index out of range. index = %d", layer);
        return -1;
    }
    if (!std::isfinite(volume)) {
        return -1;
    }
    return layerVolume_[layer].SetTarget(volume, Driver::fadeargs::fadeSeconds(time), 0, false);
}

}  // namespace TAVO::Sd::Magi
