// A music's instruments: the transition sound of a section or a mode
// change is a material of an instrument of the bank, chosen by the
// instrument's rule and started so that its lead-in falls on the sync
// point.
#include "sound/engine/music/MusicInstruments.h"

#include "sound/engine/Log.h"
#include "sound/engine/formats/MabInstrument.h"
#include "sound/engine/music/Music.h"
#include "sound/engine/music/MusicVoiceValues.h"
#include "sound/engine/music/WholeSamples.h"
#include "sound/engine/objects/Bank.h"
#include "sound/engine/objects/VoiceLayer.h"
#include "sound/engine/support/Random.h"

#include <algorithm>
#include <cstdint>

namespace TAVO::Sd::Magi {
namespace {

using Driver::VoiceLayer;

// Selector bit: the instrument's own selection rule (value 0).
constexpr int kSelectByRule = 0x8000;

}  // namespace

namespace minstrument {

// Music::SetMode asks with the selector bit set, before any material is chosen, so that the sync
// point it finds lies far enough ahead for whichever material is picked later. Without the bit,
// selector is a plain material index.
float InstrumentLength(const Music& m, int instrument, int selector) {
    if (m.bank_ == nullptr || !m.bank_->IsReady()) {
        return 0.0f;
    }
    const MabFile::Instrument record = m.bank_->GetMabFile().GetInstrumentChunk().Get(instrument);
    if (record.IsNull()) {
        return 0.0f;
    }
    // A sample rate of 0 would divide by zero, so such a material counts as having no lead-in. As
    // an example, 24000 lead-in samples at a rate of 48000 give 0.5 seconds.
    auto lengthOf = [](const MabFile::InstrumentMaterial& material) {
        return material.IsNull() || material.GetSampleRate() == 0
                   ? 0.0f
                   : static_cast<float>(material.GetLeadInSamples()) / static_cast<float>(material.GetSampleRate());
    };
    if ((selector & kSelectByRule) != 0) {
        float longest = 0.0f;
        for (int i = 0; i < record.GetMaterialCount(); ++i) {
            longest = std::max(longest, lengthOf(record.GetMaterial(i)));
        }
        return longest;
    }
    return lengthOf(record.GetMaterial(selector));
}

// Returns -1 when the bank is not ready or the instrument is null; Music::SetMode then changes the
// mode without a transition sound.
int ChooseInstrumentMaterial(const Music& m, int instrument, int value) {
    if (m.bank_ == nullptr || !m.bank_->IsReady()) {
        return -1;
    }
    const MabFile::Instrument record = m.bank_->GetMabFile().GetInstrumentChunk().Get(instrument);
    return record.IsNull() ? -1 : record.ChooseMaterial(value, Random::Engine());
}

// The fallback of 1.0 is neutral in a product, so a caller can multiply by the result without
// checking it first.
float InstrumentVolume(const Music& m, int instrument, int material) {
    if (m.bank_ == nullptr || instrument < 0) {
        return 1.0f;
    }
    const MabFile::InstrumentMaterial record =
        m.bank_->GetMabFile().GetInstrumentChunk().Get(instrument).GetMaterial(material);
    return record.IsNull() ? 1.0f : record.GetVolume();
}

// The voice gets its loop, delay and the music's current values before Play, so it never sounds
// without them. Each failing path leaves out empty, so IsEmpty() tells a caller whether there is a
// sound to follow.
int CreateTransitionSound(Music& m, int instrument, int material, float secondsToSync, VonaHandle* out) {
    out->Clear();
    if (m.bank_ == nullptr || !m.bank_->IsReady()) {
        return -1;
    }
    const MabFile::InstrumentMaterial record =
        m.bank_->GetMabFile().GetInstrumentChunk().Get(instrument).GetMaterial(material);
    if (record.IsNull()) {
        return -1;
    }
    const AudioBinaryFile::MaterialChunk materials = m.bank_->GetAudioBinaryFile().GetMaterialChunk();
    const AudioBinaryFile::Material sample =
        materials.IsNull() ? AudioBinaryFile::Material() : materials.GetMaterial(record.GetMaterialIndex());
    VoiceLayer& voices = VoiceLayer::Get();
    if (voices.CreateVoice(out, m.handle_, m.bank_, sample, 0.0f) != 0) {
        VONA_LOG_ERROR("failed to create effect voice! materialIndex = %d", record.GetMaterialIndex());
        out->Clear();
        return -1;
    }
    voices.SetLoop(*out, true);
    // The lead-in of the sound falls on the sync point.
    const int64_t delay = WholeSamples<int32_t>(static_cast<float>(record.GetSampleRate()) * secondsToSync) -
                          static_cast<int64_t>(record.GetLeadInSamples());
    // At 48000 samples per second, 2 seconds to the sync point and a lead-in of 24000 give 96000 -
    // 24000 = 72000 samples of delay. With only 0.25 seconds left the result is 12000 - 24000 =
    // -12000, which is clamped to 0: the sound starts at once and its lead-in ends after the sync
    // point.
    voices.SetStartDelay(*out, static_cast<int32_t>(std::clamp<int64_t>(delay, 0, INT32_MAX)));
    voicevalues::SetVolume(voices, *out, m.GetVolume() * record.GetVolume());
    voicevalues::SetPitch(voices, *out, m.GetPitch());
    voices.SetLowpassEnabled(*out, m.lowpassEnabled_ != 0 || m.modeLowpassEnabled_ != 0);
    voicevalues::SetLowpassValue(voices, *out, m.lowpass_.GetValue() * m.modeLowpass_ * m.zeroOneLowpass_);
    const float panning[5] = {m.pan_.GetValue(), m.frpan_.GetValue(), m.udpan_.GetValue(), 0.0f, 0.0f};
    voicevalues::SetPanning(voices, *out, panning);
    const int played = voices.Play(*out);
    // A voice that was created but refused to play is stopped here, because clearing the handle
    // gives up the only reference this function hands out.
    if (played != 0) {
        voices.Stop(*out);
        out->Clear();
        return played;
    }
    // A sound created while the music is paused is paused too, or it would be heard over the
    // halted music.
    if (m.pauseState_ == Music::kPaused) {
        voices.Pause(*out);
    }
    return 0;
}

// A negative play position counts as not started, as do an empty handle and a voice that is gone.
// Music::SetMode drops a sound that has not started and lets a started one play out.
bool SoundStarted(const VonaHandle& sound) {
    VoiceLayer& voices = VoiceLayer::Get();
    return !sound.IsEmpty() && voices.Exists(sound) && voices.GetPlayPosition(sound) >= 0.0;
}

// Clearing the handle makes a second call do nothing.
void StopSound(VonaHandle* sound) {
    if (!sound->IsEmpty()) {
        VoiceLayer::Get().Stop(*sound);
        sound->Clear();
    }
}

}  // namespace minstrument

}  // namespace TAVO::Sd::Magi
