// The music object's own operations: its set-up and teardown, and the
// sound-object interface (stop, pause and resume, the fades callers set,
// the volume and pitch it plays at).
#include "sound/engine/music/Music.h"

#include "sound/engine/EngineConfig.h"
#include "sound/engine/Log.h"
#include "sound/engine/music/MusicParameters.h"
#include "sound/engine/music/MusicPlay.h"
#include "sound/engine/music/MusicVoices.h"
#include "sound/engine/objects/Bank.h"
#include "sound/engine/objects/FadeArguments.h"
#include "sound/engine/objects/SoundMacros.h"
#include "sound/engine/objects/VoiceLayer.h"

#include <cmath>

namespace TAVO::Sd::Magi {
namespace {

// Lowest version accepted, not the only one: a section header of version 7 or above passes
// CheckVersion, 6 is refused.
constexpr int kReadableSectionVersion = 7;
constexpr int kReadableModeVersion = 2;
constexpr int kFinishMacro = 3;
// End method types.
constexpr int kEndFadeOut = 1;
constexpr int kEndNextSection = 2;
constexpr int kEndReverb = 3;
using Driver::fadeargs::configCurve;
using Driver::fadeargs::fadePanning;
using Driver::fadeargs::fadeSeconds;
using Driver::fadeargs::fadeTowards;
using Driver::fadeargs::kMaxPitch;
using Driver::fadeargs::kMinPitch;
using Driver::fadeargs::within;

}  // namespace

// Takes over the creation values, sets each fade to its resting level, then checks the data before
// taking the bank. A refused music therefore has no bank reference to give back and never reaches
// kInitialized, the state HandOver demands of a next music.
int Music::Initialize(const MusicCreation& creation) {
    bankHandle_ = creation.bank != nullptr ? creation.bank->GetHandle() : VonaHandle();
    data_ = creation.data;
    listener_ = creation.listener;
    number_ = creation.number;
    userValue_ = creation.userValue;
    userValue2_ = creation.userValue2;
    volume_.Reset(1.0f);
    // The play fade is a factor of GetVolume, so at 0 the music stays silent until a start raises
    // it; SetNextMusic sets it straight to 1.
    playFade_.Reset(0.0f);
    // The pause, macro and automation fades start open: a music is not
    // silenced by fades nobody has set.
    pauseFade_.Reset(1.0f);
    macroVolume_.Reset(1.0f);
    pitch_.Reset(1.0f);
    pan_.Reset(0.0f);
    frpan_.Reset(1.0f);
    udpan_.Reset(0.0f);
    zeroOneSlot_[0].Reset(0.0f);
    zeroOneSlot_[1].Reset(0.0f);
    lowpass_.Reset(1.0f);
    automation_.Reset(1.0f);
    nextAutomation_.Reset(1.0f);
    incomingFade_.Reset(1.0f);
    outgoingFade_.Reset(1.0f);
    blendFade_.Reset(0.0f);
    sendFade_.Reset(0.0f);
    tempoFactor_.Reset(1.0f);
    for (DynamicValue<4>& layer : layerVolume_) {
        layer.Reset(1.0f);
    }
    pauseDelayFade_.Reset(0.0f);
    currentMeter_.Clear();
    // Data may still be null for a bank that fills later; then neither the sample rate nor the
    // versions are read here.
    if (!data_.IsNull()) {
        sampleRate_ = static_cast<int>(data_.GetSampleRate());
        if (CheckVersion() != 0) {
            return kVersionRefused;
        }
    }
    bank_ = creation.bank;
    if (bank_ != nullptr) {
        bank_->AddRef();
    }
    state_ = kInitialized;
    return 0;
}

int Music::CheckVersion() const {
    const int section = data_.GetSection(currentSection_).GetVersion();
    if (section < kReadableSectionVersion) {
        VONA_LOG_ERROR(
            "Music::CheckVersion failed, section header is not readable version! version = %d, readable = %d", section,
            kReadableSectionVersion);
        return -1;
    }
    const int mode = data_.GetMode(currentMode_).GetVersion();
    if (mode < kReadableModeVersion) {
        VONA_LOG_ERROR("Music::CheckVersion failed, mode header is not readable version! version = %d, readable = %d",
                       mode, kReadableModeVersion);
        return -1;
    }
    return 0;
}

// The order matters: the finish macro runs while the bank reference is still held, and the
// listener hears of the release before that reference is dropped.
void Music::Teardown() {
    Driver::RunSoundMacro(*this, kFinishMacro);
    // The streams the music held go back to the bank's reader, emptied.
    if (ReleaseBankStreams() == 0) {
        bank_->ResetStreams();
    }
    if (listener_ != nullptr) {
        listener_->OnReleased(userValue_);
    }
    if (bank_ != nullptr) {
        bank_->Release();
        // With the pointer cleared, a second teardown cannot release the same reference again.
        bank_ = nullptr;
    }
}

// The curve index is ignored, so the -1 passed by StopNow, End and UpdateReverbEnd selects
// nothing.
int Music::Stop(float fadeTime, int) {
    return mplay::FadeOutStop(*this, fadeTime);
}

void Music::StopNow() {
    Stop(0.0f, -1);
    // Even a zero fade can leave the music in kStopping; the stop is then completed within this
    // call instead of in a later update.
    if (state_ == kStopping) {
        mplay::EndStop(*this);
    }
}

int Music::End(int method) {
    if (data_.IsNull()) {
        VONA_LOG_ERROR("musicData_ is not streamed yet.");
        return -1;
    }
    // Indices run from 0 to count - 1: with three methods, 2 is accepted and 3 is refused.
    if (method < 0 || method >= data_.GetEndMethodCount()) {
        VONA_LOG_ERROR("Invalid method index = %d", method);
        return -1;
    }
    const MabFile::EndMethod end = data_.GetEndMethod(method);
    switch (end.GetType()) {
    case kEndFadeOut:
        return mplay::FadeOutStop(*this, end.GetFadeTime());
    case kEndNextSection:
        return SetNextSection(end.GetSection());
    case kEndReverb:
        return ReverbEnd(end.GetAuxSendIndex(), end.GetSendFadeInTime(), end.GetStopFadeTime());
    default:
        VONA_LOG_ERROR("Music::End unknown method type = %d, try stop.", end.GetType());
        // The music is stopped although the result is -1, so a caller must not read -1 as "nothing
        // changed".
        Stop(0.0f, -1);
        return -1;
    }
}

// Pauses nest through pauseCount_. Only the first one starts a fade, later ones just count: after
// two Pause calls the first Resume lowers the count from 2 to 1 and the music stays paused, the
// second brings it back.
int Music::Pause(float fadeTime, int curveIndex) {
    fadeTime = fadeSeconds(fadeTime);
    if (pauseCount_ < 1) {
        pauseFade_.SetTarget(0.0f, fadeTime, configCurve(curveIndex), false);
        if (mplay::PausesWithFade(*this)) {
            if (pauseDelayFade_.active != 0) {
                // Paused again while a resume still waits: hold where it is.
                pauseDelayFade_.Reset(pauseDelayFade_.GetValue());
                mvoices::PauseAllVoices(*this);
                pauseState_ = kPaused;
                // This branch returns early and must count its own pause; at a count of 0 the next
                // Resume would do nothing.
                ++pauseCount_;
                return 0;
            }
            // The value climbs to fadeTime in fadeTime seconds, so it measures how long the pause
            // fade has run. Starting from 0 with a 2 second fade, a Resume after 0.5 seconds reads
            // about 0.5.
            pauseDelayFade_.SetTarget(fadeTime, fadeTime, 0, false);
        }
        if (fadeTime <= 0.0f) {
            mvoices::PauseAllVoices(*this);
            pauseState_ = kPaused;
        } else {
            // The voices keep running while the fade lowers them; kPausing tells Resume that they
            // have not been halted yet.
            pauseState_ = kPausing;
        }
    }
    ++pauseCount_;
    return 0;
}

int Music::Resume(float fadeTime, int curveIndex) {
    fadeTime = fadeSeconds(fadeTime);
    if (pauseCount_ == 1) {
        pauseFade_.SetTarget(1.0f, fadeTime, configCurve(curveIndex), false);
        if (!mplay::PausesWithFade(*this)) {
            mvoices::ResumeAllVoices(*this);
            pauseState_ = kNotPaused;
        } else {
            // The voices wait as long as the pause fade had run.
            const float waited = pauseDelayFade_.GetValue();
            // Runs the measured time back down to 0 in that same time, so the value left is the
            // wait that remains. Pause relies on this when it freezes the value.
            pauseDelayFade_.SetTarget(0.0f, waited, 0, false);
            if (waited <= 0.0f) {
                mvoices::ResumeAllVoices(*this);
                pauseState_ = kNotPaused;
            } else if (pauseState_ == kPausing) {
                // Resumed in the middle of the pause fade: the voices still sound, so they are
                // halted for the wait. The fade restarts from 0 because the one set above began at
                // the half-lowered level.
                mvoices::PauseAllVoices(*this);
                pauseState_ = kPaused;
                mvoices::ForEachVoice(
                    *this, [](const VonaHandle& voice) { Driver::VoiceLayer::Get().SetVolume(voice, 0.0f); });
                pauseFade_.Reset(0.0f);
                pauseFade_.SetTarget(1.0f, fadeTime, configCurve(curveIndex), false);
            }
        }
    }
    // A surplus Resume leaves the count at 0; below that, the next Pause would not bring it to 1
    // and its Resume would be missed.
    if (pauseCount_ > 0) {
        --pauseCount_;
    }
    return 0;
}

int Music::SetMacroVolume(float target, float time) {
    return Driver::fadeargs::fadeMacroVolume(macroVolume_, target, time);
}

int Music::SetVolume(float target, float time, int curveIndex) {
    // Out-of-range targets are refused, not clamped: 1.2 returns -1 and a fade already running
    // goes on untouched.
    if (!within(target, 0.0f, 1.0f)) {
        VONA_LOG_WARN("Music::SetVolume failed range over %f", static_cast<double>(target));
        return -1;
    }
    return volume_.SetTarget(target, fadeSeconds(time), configCurve(curveIndex), false);
}

int Music::SetPitch(float target, float time) {
    if (!within(target, kMinPitch, kMaxPitch)) {
        VONA_LOG_WARN("Music::SetPitch failed range over %f", static_cast<double>(target));
        return -1;
    }
    return pitch_.SetTarget(target, fadeSeconds(time), 0, false);
}

int Music::SetPanning(float pan, float frpan, float udpan, float time) {
    // Data with a fixed position ignores panning but still reports 0. Without data the values are
    // accepted.
    if (!data_.IsNull() && data_.IsFixPos()) {
        return 0;
    }
    return fadePanning(pan_, frpan_, udpan_, pan, frpan, udpan, time);
}

int Music::SetPanningRateLimited(bool on) {
    SetFlag(kPanningRateLimitFlag, on);
    return 0;
}

int Music::SetVolumeRateLimited(bool on) {
    SetFlag(kVolumeRateLimitFlag, on);
    return 0;
}

int Music::SetLowpassEnabled(bool on) {
    lowpassEnabled_ = on ? 1 : 0;
    lowpassEnabledDirty_ = 1;
    return 0;
}

int Music::SetLowpassValue(float target, float time) {
    return fadeTowards(lowpass_, target, 0.0f, 1.0f, time);
}

int Music::SetZeroOneSlot(int index, float target, float time) {
    if (index < 0 || index > 1 || !std::isfinite(target)) {
        return -1;
    }
    DynamicValue<4>& slot = zeroOneSlot_[index];
    time = fadeSeconds(time);
    // A fade already heading for this target is kept if it ends no later than asked. With 0.2
    // seconds left, a request for 1 second changes nothing, while one for 0.1 restarts the fade to
    // arrive sooner.
    if (slot.target == target && slot.duration - slot.elapsed <= time) {
        return 0;
    }
    return slot.SetTarget(target, time, 0, false);
}

// HandOver starts a next music only when this holds, and otherwise parks the transition.
bool Music::IsReady() const {
    return !data_.IsNull() && bank_ != nullptr && bank_->IsReady();
}

float Music::GetVolume() const {
    const float dataVolume = data_.IsNull() ? 0.0f : data_.GetVolume();
    return dataVolume * volume_.GetValue() * playFade_.GetValue() * pauseFade_.GetValue() * macroVolume_.GetValue() *
           categoryVolume_ * modeVolume_ * zeroOneVolume_;
}

float Music::GetPitch() const {
    const float pitch = pitch_.GetValue() * categoryPitch_ * modePitch_ * zeroOnePitch_;
    // A music whose tempo may change plays faster with its tempo factor
    // (the granular pitch shift brings the pitch back).
    if (mparams::HasTempoChange(*this)) {
        // With a pitch of 1, a tempo factor of 1.5 and a mode tempo of 1 this returns 1.5.
        return pitch * tempoFactor_.GetValue() * modeTempo_;
    }
    return pitch;
}

int Music::GetPanning(float* pan, float* frpan, float* udpan) const {
    *pan = pan_.GetValue();
    *frpan = frpan_.GetValue();
    *udpan = udpan_.GetValue();
    return 0;
}

float Music::GetZeroOneSlot(int index) const {
    // An index outside 0 and 1 reads as 0, which looks the same as a slot resting at 0.
    return index >= 0 && index <= 1 ? zeroOneSlot_[index].GetValue() : 0.0f;
}

}  // namespace TAVO::Sd::Magi
