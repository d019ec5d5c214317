/*
 * Starts one voice in time with a music and keeps its volume, pitch, lowpass and panning current
 * until it ends. Play stores its arguments in members and calls TryPlay, so a start that is held
 * back can be tried again from Update, which has no arguments for it. Once playing, Update
 * advances the fades and ApplyToVoice sends the combined values to the voice. The state becomes
 * kEnded when the voice is gone, a stop completes or a start fails, and the owner then calls
 * Release before deleting the object.
 */
#include "sound/engine/music/Instrument.h"

#include "sound/engine/Log.h"
#include "sound/engine/music/Music.h"
#include "sound/engine/music/MusicManager.h"
#include "sound/engine/music/MusicSync.h"
#include "sound/engine/music/MusicVoiceValues.h"
#include "sound/engine/music/WholeSamples.h"
#include "sound/engine/objects/Bank.h"
#include "sound/engine/objects/FadeArguments.h"
#include "sound/engine/objects/VoiceLayer.h"
#include "sound/engine/support/Random.h"

#include <cmath>

namespace TAVO::Sd::Magi {
namespace {

using Driver::fadeargs::configCurve;
using Driver::fadeargs::fadePanning;
using Driver::fadeargs::fadeSeconds;
using Driver::fadeargs::fadeTowards;
using Driver::fadeargs::kMaxPitch;
using Driver::fadeargs::kMinPitch;
using Driver::fadeargs::limitRate;
using Driver::fadeargs::within;

// Selection types whose material index is worked out from a value.
constexpr int kSelectByValue = 3;     // the instrument's value x 100, by weight
constexpr int kSelectOnTheBar = 4;    // 0 when the sync point starts a bar, else 1
constexpr float kValueToWeight = 100.0f;
constexpr float kSemitonesPerOctave = 12.0f;

}  // namespace

// A refusal returns before AddRef, so the caller can delete the object without Release; after
// success the bank reference is held until Release. playFade_ starts at 0, which holds GetVolume
// at 0 until the fade-in runs, while the other volume fades start at 1.
int Instrument::Initialize(const InstrumentCreation& creation) {
    if (creation.bank == nullptr || creation.data.IsNull()) {
        return -1;
    }
    bankHandle_ = creation.bank->GetHandle();
    data_ = creation.data;
    listener_ = creation.listener;
    userValue_ = creation.userValue;
    userValue2_ = creation.userValue2;
    volume_.Reset(1.0f);
    playFade_.Reset(0.0f);
    pauseFade_.Reset(1.0f);
    macroVolume_.Reset(1.0f);
    pitch_.Reset(1.0f);
    lowpass_.Reset(1.0f);
    pan_.Reset(0.0f);
    frpan_.Reset(1.0f);
    udpan_.Reset(0.0f);
    pauseDelayFade_.Reset(0.0f);
    bank_ = creation.bank;
    bank_->AddRef();
    state_ = kInitialized;
    return 0;
}

int Instrument::Play(const VonaHandle& music, int syncType, int semitones, float fadeTime) {
    if (state_ != kInitialized) {
        return -1;
    }
    music_ = music;
    // Only the target is set here. The fade advances once the state is kPlaying, so time spent
    // waiting for admission does not use up the fade-in.
    playFade_.SetTarget(1.0f, fadeSeconds(fadeTime), ConfigFile::Curve(), false);
    // Twelve semitones double the rate: 12 gives 2.0, 0 gives 1.0 and -12 gives 0.5. The ratio is
    // kept apart from pitch_, so a later SetPitch multiplies with it instead of replacing it.
    pitchRatio_ = std::exp2(static_cast<float>(semitones) / kSemitonesPerOctave);
    syncType_ = syncType;
    return TryPlay();
}

// Reached from Play and from the waiting states in Update. The listener gets OnStarted only after
// the voice has been told to play, while OnReleased comes from Release even when the start failed.
int Instrument::TryPlay() {
    bool started = false;
    const int result = TryStart(&started);
    if (!started) {
        return result;  // held back (the update tries again) or refused
    }
    const int created = CreateInstrumentVoice();
    if (created != 0) {
        // Nothing will sound: the manager releases the instrument.
        state_ = kEnded;
        return created;
    }
    state_ = kPlaying;
    if (listener_ != nullptr) {
        listener_->OnStarted(userValue_);
    }
    return 0;
}

// The sync point is worked out with a lead of 0, because the real lead-in is known only after this
// value has chosen the material. A failed calculation counts as off the bar and gives 1.
int Instrument::SelectionValue(Music& music) const {
    switch (data_.GetSelectionType()) {
    case kSelectOnTheBar: {
        SampleDelay next;
        const bool onTheBar = msync::CalcSampleDelay(music, &next, syncType_, 0) == 0 && next.syncTiming.beat == 0 &&
                              next.syncTiming.unit == 0;
        return onTheBar ? 0 : 1;
    }
    case kSelectByValue:
        // A value_ of 0.25 gives a selection value of 25.
        return WholeSamples<int>(value_ * kValueToWeight);
    default:
        return 0;
    }
}

int Instrument::CreateInstrumentVoice() {
    Music* music = MusicManager::GetMusic(music_);
    if (music == nullptr || bank_ == nullptr) {
        VONA_LOG_ERROR("Instrument::Play can't find the music to follow");
        return -1;
    }
    const MabFile::InstrumentMaterial entry =
        data_.GetMaterial(data_.ChooseMaterial(SelectionValue(*music), Random::Engine()));
    const AudioBinaryFile::MaterialChunk materials = bank_->GetAudioBinaryFile().GetMaterialChunk();
    // A missing entry or chunk gives a null material, and the test below then fails before
    // CreateVoice is called.
    const AudioBinaryFile::Material material = entry.IsNull() || materials.IsNull()
                                                   ? AudioBinaryFile::Material()
                                                   : materials.GetMaterial(entry.GetMaterialIndex());
    Driver::VoiceLayer& voices = Driver::VoiceLayer::Get();
    if (material.IsNull() || voices.CreateVoice(&voice_, handle_, bank_, material, 0.0f) != 0) {
        VONA_LOG_ERROR("failed to create instrument voice! materialIndex = %d",
                       entry.IsNull() ? -1 : entry.GetMaterialIndex());
        voice_.Clear();
        return -1;
    }
    // Must come before ApplyToVoice, because GetVolume multiplies by it and the voice would
    // otherwise get its first volume without the material's share.
    materialVolume_ = entry.GetVolume();
    ApplyToVoice();
    // The voice's samples per music sample, and the lead-in in music samples.
    const float ratio = music->GetSampleRate() > 0 ? static_cast<float>(material.GetSampleRate()) * pitchRatio_ /
                                                         static_cast<float>(music->GetSampleRate())
                                                   : 0.0f;
    // Written as a negation so that a NaN is refused along with 0; the ratio is a divisor just
    // below. From here on the voice exists, so each failing path has to stop it before returning.
    if (!(ratio > 0.0f)) {
        StopVoice();
        return -1;
    }
    // With material and music both at 48000 Hz and a start 12 semitones up, the ratio is 2: a
    // lead-in of 4800 material samples lasts 2400 music samples.
    const auto lead = WholeSamples<int32_t>(static_cast<float>(entry.GetLeadInSamples()) / ratio);
    SampleDelay delay;
    const int found = msync::CalcSampleDelay(*music, &delay, syncType_, lead);
    if (found != 0) {
        StopVoice();
        return found;
    }
    // The delay found is in music samples and the voice counts its own, so it is scaled back by
    // the ratio: at a ratio of 2, a delay of 10000 becomes 20000. It is set before Play so that
    // the voice starts with it in place.
    voices.SetStartDelay(voice_, WholeSamples<int32_t>(static_cast<float>(delay.delay) * ratio));
    const int played = voices.Play(voice_);
    if (played != 0) {
        StopVoice();
    }
    return played;
}

void Instrument::ApplyToVoice() {
    if (voice_.IsEmpty()) {
        return;
    }
    Driver::VoiceLayer& voices = Driver::VoiceLayer::Get();
    voicevalues::SetVolume(voices, voice_, GetVolume());
    voicevalues::SetPitch(voices, voice_, GetPitch());
    voices.SetLowpassEnabled(voice_, lowpassEnabled_ != 0);
    voicevalues::SetLowpassValue(voices, voice_, lowpass_.GetValue());
    // GetPanning fills the first three values; the last two stay 0.
    float panning[5] = {};
    GetPanning(&panning[0], &panning[1], &panning[2]);
    voicevalues::SetPanning(voices, voice_, panning);
}

// Clearing the handle makes a second call harmless, and ApplyToVoice then skips the voice.
void Instrument::StopVoice() {
    if (!voice_.IsEmpty()) {
        Driver::VoiceLayer::Get().Stop(voice_);
        voice_.Clear();
    }
}

// state_ is left alone: the instrument stays kPlaying until Update finds that the voice no longer
// exists.
int Instrument::Stop() {
    Driver::VoiceLayer& voices = Driver::VoiceLayer::Get();
    if (voice_.IsEmpty() || !voices.Exists(voice_) || !voices.IsLooping(voice_)) {
        return -1;
    }
    return voices.SetLoop(voice_, false);
}

void Instrument::Update(float elapsed) {
    Driver::VoiceLayer& voices = Driver::VoiceLayer::Get();
    switch (state_) {
    case kBuilt:
    case kInitialized:
    case kEnded:
        return;
    case kWaitReady:
    case kRetryAdmission:
    case kWaitStreams:
        // The pass ends here even when the start succeeds, so the fades and playTime_ first move
        // in the next pass.
        TryPlay();
        return;
    case kPlaying:
        if (voice_.IsEmpty() || !voices.Exists(voice_)) {
            state_ = kEnded;
            return;
        }
        break;
    default:  // stopping
        // Tested before the fades advance, so the pass that brings the fade to 0 still sends that
        // volume to the voice, and the voice is stopped one pass later. The pause test below works
        // the same way.
        if (playFade_.GetValue() <= 0.0f && playFade_.active == 0) {
            StopVoice();
            state_ = kEnded;
            return;
        }
        break;
    }
    if (pauseState_ == kPausing && pauseFade_.GetValue() <= 0.0f && pauseFade_.active == 0) {
        voices.Pause(voice_);
        pauseState_ = kPaused;
    }
    volume_.Advance(elapsed);
    playFade_.Advance(elapsed);
    pauseFade_.Advance(elapsed);
    macroVolume_.Advance(elapsed);
    pitch_.Advance(elapsed);
    lowpass_.Advance(elapsed);
    pan_.Advance(elapsed);
    frpan_.Advance(elapsed);
    udpan_.Advance(elapsed);
    ApplyToVoice();
    playTime_.store(playTime_.load() + elapsed);
}

// bank_ is cleared so that the reference taken in Initialize is given back once. The listener is
// told last, when the instrument has already let go of its bank.
void Instrument::Release() {
    ReleaseBankStreams();
    if (bank_ != nullptr) {
        bank_->Release();
        bank_ = nullptr;
    }
    if (listener_ != nullptr) {
        listener_->OnReleased(userValue_);
    }
}

int Instrument::Stop(float fadeTime, int curveIndex) {
    // A stop already under way keeps its first fade: a second call neither shortens nor restarts
    // it.
    if (state_ == kBuilt || state_ == kStopping || state_ == kEnded) {
        return 0;
    }
    fadeTime = fadeSeconds(fadeTime);
    playFade_.SetTarget(0.0f, fadeTime, configCurve(curveIndex), false);
    // A fade-out needs a voice that is running. A paused instrument, or one not yet playing, ends
    // at once whatever fade time was asked.
    if (fadeTime <= 0.0f || pauseState_ == kPaused || state_ != kPlaying) {
        StopVoice();
        state_ = kEnded;
    } else {
        state_ = kStopping;
    }
    return 0;
}

// Stop returns early when a fade-out is already running, so that case is finished here by hand.
void Instrument::StopNow() {
    Stop(0.0f, -1);
    if (state_ == kStopping) {
        StopVoice();
        state_ = kEnded;
    }
}

// Pauses nest. Only the first one starts the fade or pauses the voice; later ones just raise the
// count, so two calls to Pause need two calls to Resume.
int Instrument::Pause(float fadeTime, int curveIndex) {
    fadeTime = fadeSeconds(fadeTime);
    if (pauseCount_ < 1) {
        pauseFade_.SetTarget(0.0f, fadeTime, configCurve(curveIndex), false);
        if (fadeTime <= 0.0f) {
            Driver::VoiceLayer::Get().Pause(voice_);
            pauseState_ = kPaused;
        } else {
            pauseState_ = kPausing;
        }
    }
    ++pauseCount_;
    return 0;
}

// Acts only when the last outstanding pause is taken back. The voice resumes at once and the
// volume fades up from wherever pauseFade_ stood, and the count never drops below 0 through extra
// calls.
int Instrument::Resume(float fadeTime, int curveIndex) {
    if (pauseCount_ == 1) {
        pauseFade_.SetTarget(1.0f, fadeSeconds(fadeTime), configCurve(curveIndex), false);
        Driver::VoiceLayer::Get().Resume(voice_);
        pauseState_ = kNotPaused;
    }
    if (pauseCount_ > 0) {
        --pauseCount_;
    }
    return 0;
}

int Instrument::SetMacroVolume(float target, float time) {
    return Driver::fadeargs::fadeMacroVolume(macroVolume_, target, time);
}

int Instrument::SetVolume(float target, float time, int curveIndex) {
    if (!within(target, 0.0f, 1.0f)) {
        return -1;
    }
    return volume_.SetTarget(target, fadeSeconds(time), configCurve(curveIndex), false);
}

int Instrument::SetPitch(float target, float time) {
    return fadeTowards(pitch_, target, kMinPitch, kMaxPitch, time);
}

int Instrument::SetPanning(float pan, float frpan, float udpan, float time) {
    // A record with a fixed position ignores the request but still reports 0, so callers see no
    // failure.
    if (!data_.IsNull() && data_.IsFixPos()) {
        return 0;
    }
    return fadePanning(pan_, frpan_, udpan_, pan, frpan, udpan, time);
}

int Instrument::SetPanningRateLimited(bool on) {
    SetFlag(kPanningRateLimitFlag, on);
    limitRate(pan_, on);
    limitRate(frpan_, on);
    limitRate(udpan_, on);
    return 0;
}

int Instrument::SetVolumeRateLimited(bool on) {
    SetFlag(kVolumeRateLimitFlag, on);
    limitRate(volume_, on);
    return 0;
}

int Instrument::SetLowpassEnabled(bool on) {
    lowpassEnabled_ = on ? 1 : 0;
    return 0;
}

int Instrument::SetLowpassValue(float target, float time) {
    return fadeTowards(lowpass_, target, 0.0f, 1.0f, time);
}

bool Instrument::IsReady() const {
    return !data_.IsNull() && bank_ != nullptr && bank_->IsReady();
}

// The factors multiply, so any single 0 silences the voice. With a record volume of 0.8, a
// material volume of 0.5, a fade-in halfway at 0.5 and the rest at 1, the result is 0.2.
float Instrument::GetVolume() const {
    const float dataVolume = data_.IsNull() ? 0.0f : data_.GetVolume();
    return dataVolume * materialVolume_ * volume_.GetValue() * playFade_.GetValue() * pauseFade_.GetValue() *
           macroVolume_.GetValue() * categoryVolume_;
}

float Instrument::GetPitch() const {
    return pitch_.GetValue() * categoryPitch_ * pitchRatio_;
}

int Instrument::GetPanning(float* pan, float* frpan, float* udpan) const {
    *pan = pan_.GetValue();
    *frpan = frpan_.GetValue();
    *udpan = udpan_.GetValue();
    return 0;
}

}  // namespace TAVO::Sd::Magi
