// What a music's parameters do to its voices: the mode's mix for the
// current section, the volume of each layer voice (fades, section volume,
// volume automation, layer volumes), pitch with the tempo factor, panning
// and lowpass; and the per-voice setters that public calls reach.
#include "sound/engine/music/MusicParameters.h"

#include "sound/engine/Log.h"
#include "sound/engine/music/Music.h"
#include "sound/engine/music/MusicEnding.h"
#include "sound/engine/music/MusicInstruments.h"
#include "sound/engine/music/MusicVoiceValues.h"
#include "sound/engine/music/MusicVoices.h"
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
// Music header flag: the music's tempo factor changes its speed.
constexpr int kTempoChangeBit = 0x01;

// Weight 0 gives from and weight 1 gives to. The weight is not clamped, so one outside 0 to 1
// extrapolates. From 0.2 to 1.0 at 0.25 gives 0.4.
float mixValue(float from, float to, float weight) {
    return from + (to - from) * weight;
}

// A switch of a mix: on towards a set that has it once the mix has begun,
// and kept from the set it leaves until the mix is complete.
uint8_t mixSwitch(uint8_t from, uint8_t to, float weight) {
    if (to != 0) {
        return weight > 0.0f || from != 0 ? 1 : 0;
    }
    // The comparison is exact: at weight 0.99 a switch being left is still on, and only 1.0 itself
    // drops it.
    return weight != 1.0f && from != 0 ? 1 : 0;
}

// Volumes, pitch, lowpass and tempo move linearly while the two switches jump by mixSwitch. The
// result is a fresh set, so a caller may store it over one of the inputs, as Rebase does with
// setA_.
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

namespace mparams {

bool HasTempoChange(const Music& m) {
    return !m.data_.IsNull() && m.data_.GetVersion() >= 1 && (m.data_.GetFlags() & kTempoChangeBit) != 0;
}

// The mode blend comes first because calls after it read what it stores, such as the mode's
// lowpass, tempo and switches. It also raises the five dirty flags, so they can be cleared only at
// the end.
void ApplyAllParameters(Music& m) {
    ApplyModeBlend(m);
    ApplyVolume(m);
    ApplyPitch(m);
    ApplyLowpassEnabled(m);
    ApplyLowpassValue(m);
    ApplyPitchShiftEnabled(m);
    ApplyGranularPitch(m);
    ApplyPanning(m);
    mending::ApplySend(m);
    m.volumeDirty_ = 0;
    m.pitchDirty_ = 0;
    m.lowpassEnabledDirty_ = 0;
    m.lowpassValueDirty_ = 0;
    m.pitchShiftEnabledDirty_ = 0;
}

// Reads one mode's values for one section into a set. Only the layer volumes depend on the
// section; the rest belong to the mode as a whole.
Music::ModeParameters ModeParametersOf(const Music& m, int mode, int section) {
    Music::ModeParameters set;
    const MabFile::Mode view = m.data_.IsNull() ? MabFile::Mode() : m.data_.GetMode(mode);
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
    for (int i = 0; i < Music::kMaxLayers; ++i) {
        // A mode without an entry for this section leaves its layers at full volume instead of
        // muting them.
        set.layerVolume[i] = param.IsNull() ? 1.0f : param.GetLayerVolume(i);
    }
    return set;
}

Music::ModeParameters MixModes(const Music& m, int from, int to, int section, float weight) {
    return mixSets(ModeParametersOf(m, from, section), ModeParametersOf(m, to, section), weight);
}

// Builds the two ends that blendFade_ runs between, both from the same pair of modes but at
// weightA_ and weightB_. With weights 0 and 1, a is the current mode alone and b the target mode
// alone.
void BuildModeSets(const Music& m, int section, Music::ModeParameters* a, Music::ModeParameters* b) {
    if (section < 0 || section >= m.data_.GetSectionCount()) {
        *a = Music::ModeParameters();
        *b = Music::ModeParameters();
        return;
    }
    *a = MixModes(m, m.currentMode_, m.targetMode_, section, m.weightA_);
    *b = MixModes(m, m.currentMode_, m.targetMode_, section, m.weightB_);
}

// Starts a new blend from wherever the running one stands, so the mix does not jump. With weights
// 0 and 1 and the fade at 0.5, Rebase to 0 leaves weightA_ at 0.5 and weightB_ at 0, and the next
// blend runs from 0.5 back.
void Rebase(Music& m, float weight) {
    const float b = m.blendFade_.GetValue();
    // The A sides take in the old B sides before those are overwritten; the other order would lose
    // the position reached.
    m.setA_ = mixSets(m.setA_, m.setB_, b);
    m.weightA_ = mixValue(m.weightA_, m.weightB_, b);
    m.weightB_ = weight;
    m.setB_ = MixModes(m, m.currentMode_, m.targetMode_, m.currentSection_, weight);
    // After the swap the "next" sets belong to the section being left.
    const int other = m.transitionState_ == 7 ? m.previousSection_ : m.nextSection_;
    if (other < 0 || other >= m.data_.GetSectionCount() || m.nextVoiceCount_ == 0) {
        m.nextA_ = Music::ModeParameters();
        m.nextB_ = Music::ModeParameters();
    } else {
        m.nextA_ = mixSets(m.nextA_, m.nextB_, b);
        m.nextB_ = MixModes(m, m.currentMode_, m.targetMode_, other, weight);
    }
    // The fade restarts at 0 because the mix reached is now the A side; left at its old value it
    // would count that progress twice.
    m.blendFade_.Reset(0.0f);
}

void ApplyModeBlend(Music& m) {
    const float b = m.blendFade_.GetValue();
    const Music::ModeParameters mixed = mixSets(m.setA_, m.setB_, b);
    m.modeVolume_ = mixed.volume;
    m.modePitch_ = mixed.pitch;
    m.modeLowpass_ = mixed.lowpass;
    m.modeTempo_ = mixed.tempo;
    m.modeLowpassEnabled_ = mixed.lowpassEnabled;
    m.modePitchShiftEnabled_ = mixed.pitchShiftEnabled;
    m.volumeDirty_ = 1;
    m.pitchDirty_ = 1;
    m.lowpassValueDirty_ = 1;
    m.lowpassEnabledDirty_ = 1;
    m.pitchShiftEnabledDirty_ = 1;
}

// Each layer voice gets its layer's share times a gain common to its section. Base 0.8, section
// volume 0.5 and automation 1 give a gain of 0.4, and a layer at 0.5 then sounds at 0.2.
void ApplyVolume(Music& m) {
    const float base = m.GetVolume();
    const float b = m.blendFade_.GetValue();
    const MabFile::Section current = m.data_.GetSection(m.currentSection_);
    const float currentVolume = current.IsNull() ? 1.0f : current.GetVolume();
    float currentGain = base * currentVolume * m.automation_.GetValue();
    float nextGain = base * m.nextAutomation_.GetValue();
    // The incoming section follows the incoming fade, the outgoing one the
    // outgoing fade; after the swap the "next" voices are the old section.
    switch (m.transitionState_) {
    // In state 5 the playing section keeps its full gain while the next one already follows
    // incomingFade_; the outgoing fade joins in state 6.
    case 5:
    case 6: {
        const MabFile::Section next = m.data_.GetSection(m.nextSection_);
        nextGain *= (next.IsNull() ? 1.0f : next.GetVolume()) * m.incomingFade_.GetValue();
        if (m.transitionState_ == 6) {
            currentGain *= m.outgoingFade_.GetValue();
        }
        break;
    }
    case 7: {
        const MabFile::Section previous = m.data_.GetSection(m.previousSection_);
        nextGain *= (previous.IsNull() ? 1.0f : previous.GetVolume()) * m.outgoingFade_.GetValue();
        currentGain *= m.incomingFade_.GetValue();
        break;
    }
    case 9:
        // Both voice groups share one gain here, with nextAutomation_ in place of automation_. The
        // products formed above are replaced, not multiplied further.
        currentGain = currentVolume * m.outgoingFade_.GetValue() * m.nextAutomation_.GetValue() * base;
        nextGain = currentGain;
        break;
    default:
        break;
    }
    VoiceLayer& voices = VoiceLayer::Get();
    for (int i = 0; i < m.currentVoiceCount_; ++i) {
        if (!m.currentVoices_[i].IsEmpty()) {
            // zeroOneLayer_ scales the current voices alone; the next voices below take only the
            // mode mix and layerVolume_.
            const float layer = mixValue(m.setA_.layerVolume[i], m.setB_.layerVolume[i], b) * m.zeroOneLayer_[i] *
                                m.layerVolume_[i].GetValue();
            voicevalues::SetVolume(voices, m.currentVoices_[i], layer * currentGain);
        }
    }
    for (int i = 0; i < m.nextVoiceCount_; ++i) {
        if (!m.nextVoices_[i].IsEmpty()) {
            // The next voices have their own pair of sets because a mode's layer volumes can
            // differ from section to section.
            const float layer =
                mixValue(m.nextA_.layerVolume[i], m.nextB_.layerVolume[i], b) * m.layerVolume_[i].GetValue();
            voicevalues::SetVolume(voices, m.nextVoices_[i], layer * nextGain);
        }
    }
    // The transition and mode sounds follow the music's base volume and their instrument, but no
    // section volume, automation or crossfade.
    if (!m.transitionSound_.IsEmpty()) {
        voicevalues::SetVolume(voices, m.transitionSound_,
                         minstrument::InstrumentVolume(m, m.transitionInstrument_, m.transitionMaterial_) * base);
    }
    if (!m.modeSound_.IsEmpty()) {
        voicevalues::SetVolume(voices, m.modeSound_, minstrument::InstrumentVolume(m, m.modeInstrument_, m.modeMaterial_) * base);
    }
}

void ApplyPitch(Music& m) {
    const float pitch = m.GetPitch();
    mvoices::ForEachVoice(m, [&](const VonaHandle& voice) { voicevalues::SetPitch(VoiceLayer::Get(), voice, pitch); });
}

void ApplyPanning(Music& m) {
    const float values[5] = {m.pan_.GetValue(), m.frpan_.GetValue(), m.udpan_.GetValue(), 0.0f, 0.0f};
    mvoices::ForEachVoice(m, [&](const VonaHandle& voice) { voicevalues::SetPanning(VoiceLayer::Get(), voice, values); });
}

void ApplyLowpassEnabled(Music& m) {
    // Either the music's own switch or the mode's is enough, so turning one off leaves the filter
    // on while the other holds.
    const bool on = m.lowpassEnabled_ != 0 || m.modeLowpassEnabled_ != 0;
    mvoices::ForEachVoice(m, [&](const VonaHandle& voice) { VoiceLayer::Get().SetLowpassEnabled(voice, on); });
}

void ApplyLowpassValue(Music& m) {
    // The factors multiply: 0.5 from the music and 0.5 from the mode give 0.25 when
    // zeroOneLowpass_ is 1.
    const float value = m.lowpass_.GetValue() * m.modeLowpass_ * m.zeroOneLowpass_;
    mvoices::ForEachVoice(m, [&](const VonaHandle& voice) { voicevalues::SetLowpassValue(VoiceLayer::Get(), voice, value); });
}

void ApplyPitchShiftEnabled(Music& m) {
    if (!HasTempoChange(m)) {
        return;
    }
    const bool on = m.pitchShiftEnabled_ != 0 || m.modePitchShiftEnabled_ != 0;
    mvoices::ForEachVoice(m, [&](const VonaHandle& voice) { VoiceLayer::Get().SetPitchShiftEnabled(voice, on); });
}

void ApplyGranularPitch(Music& m) {
    if (!HasTempoChange(m)) {
        return;
    }
    // The voices play faster by the tempo factor (GetPitch); the shifter
    // takes the pitch back by its inverse, with grains of a length that
    // follows the beat.
    const float speed = m.tempoFactor_.GetValue() * m.modeTempo_;
    // Written as a negation so that NaN is turned away too; zero would make the inverse below
    // infinite.
    if (!(speed > 0.0f)) {
        return;
    }
    // At speed 1.25 the ratio is 0.8, and at tempo 120 the grain rate is 0.025 / 0.8 * 120 = 3.75,
    // against 3 at speed 1.
    const float ratio = 1.0f / speed;
    const float tempo = m.currentMeter_.isValid != 0 && m.currentMeter_.tempo > 0.0f ? m.currentMeter_.tempo
                                                                                  : kMusicGrainDefaultTempo;
    const float grainRate = kMusicGrainBeatFactor / ratio * tempo;
    mvoices::ForEachVoice(
        m, [&](const VonaHandle& voice) { voicevalues::SetGranularPitch(VoiceLayer::Get(), voice, ratio, grainRate); });
}

}  // namespace mparams

int Music::SetPitchShiftEnabled(bool on) {
    pitchShiftEnabled_ = on ? 1 : 0;
    pitchShiftEnabledDirty_ = 1;
    return 0;
}

int Music::SetTempoFactor(float target, float time) {
    // Zero and below are refused because ApplyGranularPitch takes the inverse of this factor times
    // the mode's tempo.
    if (!std::isfinite(target) || target <= 0.0f) {
        VONA_LOG_WARN("Music::SetTempoFactor failed range over %f", static_cast<double>(target));
        return -1;
    }
    return tempoFactor_.SetTarget(target, Driver::fadeargs::fadeSeconds(time), 0, false);
}

int Music::SetLayerVolume(int layer, float volume, float time) {
    // The limit is the fixed layer count, not the number of voices playing, so a volume can be set
    // for a layer that has no voice at the moment.
    if (layer < 0 || layer >= kMaxLayers) {
        VONA_LOG_ERROR("SetLayerVolume index out of range. index = %d", layer);
        return -1;
    }
    // A NaN or infinity would spread through the layer products in ApplyVolume.
    if (!std::isfinite(volume)) {
        return -1;
    }
    return layerVolume_[layer].SetTarget(volume, Driver::fadeargs::fadeSeconds(time), 0, false);
}

}  // namespace TAVO::Sd::Magi
