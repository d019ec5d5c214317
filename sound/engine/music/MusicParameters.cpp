// What a music's parameters do to its voices: the mode's mix for the
// current section, the volume of each layer voice (fades, section volume,
// volume automation, layer volumes), pitch with the tempo factor, panning
// and lowpass; and the per-voice setters that public calls reach.
#include "sound/engine/Log.h"
#include "sound/engine/music/Music.h"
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

void Music::ApplyModeParameters() {
    modeSet_ = ModeParametersOf(currentMode_, currentSection_);
    modeVolume_ = modeSet_.volume;
    modePitch_ = modeSet_.pitch;
    modeLowpass_ = modeSet_.lowpass;
    modeTempo_ = modeSet_.tempo;
    modeLowpassEnabled_ = modeSet_.lowpassEnabled;
    modePitchShiftEnabled_ = modeSet_.pitchShiftEnabled;
    volumeDirty_ = 1;
    pitchDirty_ = 1;
    lowpassValueDirty_ = 1;
    lowpassEnabledDirty_ = 1;
    pitchShiftEnabledDirty_ = 1;
}

void Music::ApplyVolume() {
    const MabFile::Section section = data_.GetSection(currentSection_);
    const float sectionVolume = section.IsNull() ? 1.0f : section.GetVolume();
    const float gain = GetVolume() * sectionVolume * automation_.GetValue();
    VoiceLayer& voices = VoiceLayer::Get();
    for (int i = 0; i < currentVoiceCount_; ++i) {
        if (!currentVoices_[i].IsEmpty()) {
            voices.SetVolume(currentVoices_[i], modeSet_.layerVolume[i] * layerVolume_[i].GetValue() * gain);
        }
    }
}

void Music::ApplyPitch() {
    const float pitch = GetPitch();
    ForEachVoice([&](const VonaHandle& voice) { VoiceLayer::Get().SetPitch(voice, pitch); });
}

void Music::ApplyPanning() {
    const float values[5] = {pan_.GetValue(), frpan_.GetValue(), udpan_.GetValue(), 0.0f, 0.0f};
    ForEachVoice([&](const VonaHandle& voice) { VoiceLayer::Get().SetPanning(voice, values); });
}

void Music::ApplyLowpassEnabled() {
    const bool on = lowpassEnabled_ != 0 || modeLowpassEnabled_ != 0;
    ForEachVoice([&](const VonaHandle& voice) { VoiceLayer::Get().SetLowpassEnabled(voice, on); });
}

void Music::ApplyLowpassValue() {
    const float value = lowpass_.GetValue() * modeLowpass_;
    ForEachVoice([&](const VonaHandle& voice) { VoiceLayer::Get().SetLowpassValue(voice, value); });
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
    ForEachVoice([&](const VonaHandle& voice) { VoiceLayer::Get().SetGranularPitch(voice, ratio, grainRate); });
}

int Music::AutomationIndexFor(int64_t sample) const {
    const MabFile::Section section = data_.GetSection(currentSection_);
    int index = -1;
    for (int i = 0; i < section.GetVolumeAutomationCount(); ++i) {
        if (static_cast<int64_t>(section.GetVolumeAutomation(i).GetSample()) < sample) {
            index = i;
        }
    }
    return index;
}

void Music::StartAutomation(int32_t startSample) {
    const MabFile::Section section = data_.GetSection(currentSection_);
    automationIndex_ = AutomationIndexFor(startSample);
    if (automationIndex_ < 0 || sampleRate_ <= 0) {
        return;
    }
    const MabFile::VolumeAutomation point = section.GetVolumeAutomation(automationIndex_);
    const float from = automationIndex_ > 0 ? section.GetVolumeAutomation(automationIndex_ - 1).GetVolume() : 1.0f;
    automation_.Reset(from);
    automation_.curveView = ConfigFile::Curve();
    automation_.DynamicValue<4>::SetTarget(point.GetVolume(), point.GetFadeTime(), point.GetCurve(), false);
    // The start lies inside the point's fade: it has run that far already.
    automation_.Advance(static_cast<float>(startSample - static_cast<int64_t>(point.GetSample())) /
                        static_cast<float>(sampleRate_));
}

void Music::UpdateAutomation() {
    const MabFile::Section section = data_.GetSection(currentSection_);
    const int next = automationIndex_ + 1;
    if (next >= section.GetVolumeAutomationCount()) {
        return;
    }
    const MabFile::VolumeAutomation point = section.GetVolumeAutomation(next);
    if (currentSample_ < static_cast<int64_t>(point.GetSample())) {
        return;
    }
    automation_.curveView = ConfigFile::Curve();
    automation_.DynamicValue<4>::SetTarget(point.GetVolume(), point.GetFadeTime(), point.GetCurve(), false);
    automationIndex_ = next;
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
