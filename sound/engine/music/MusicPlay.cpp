// The play commands and start methods of a music: where it starts (a time,
// a timing, a section and mode) and when (at once, or once it is ready);
// and the fading stop.
#include "sound/engine/music/MusicPlay.h"

#include "sound/engine/Log.h"
#include "sound/engine/music/Music.h"
#include "sound/engine/music/MusicSync.h"
#include "sound/engine/music/MusicVoices.h"
#include "sound/engine/objects/FadeArguments.h"
#include "sound/engine/objects/SoundMacros.h"

namespace TAVO::Sd::Magi {
namespace {

// Start method types.
constexpr int kStartSection = 1;         // a section and mode from its top
constexpr int kStartSectionAtTime = 2;  // with a fade-in from a time inside it
constexpr int kStartTiming = 3;          // from a timing, with a fade-in
constexpr int kStopMacro = 1;
// Music header flag (from header version 13): a resume waits as long as
// the pause's fade had run before the voices sound again.
constexpr int kPauseWithFadeVersion = 13;
constexpr int kPauseWithFadeBit = 0x20;

}  // namespace

namespace mplay {

int FadeOutStop(Music& m, float fadeTime) {
    // These states return 0 without effect, so a second stop neither runs the macro again nor
    // restarts the fade.
    if (m.state_ == Music::kBuilt || m.state_ == Music::kStopping || m.state_ == Music::kEnded) {
        return 0;
    }
    Driver::RunSoundMacro(m, kStopMacro);
    fadeTime = Driver::fadeargs::fadeSeconds(fadeTime);
    m.playFade_.SetTarget(0.0f, fadeTime, ConfigFile::Curve(), false);
    // Here the music ends inside this call; otherwise it stays in kStopping while the fade runs,
    // and EndStop finishes it.
    if (fadeTime <= 0.0f || m.pauseState_ == Music::kPaused) {
        mvoices::StopAllVoices(m);
        m.state_ = Music::kEnded;
    } else {
        m.state_ = Music::kStopping;
    }
    return 0;
}

void EndStop(Music& m) {
    mvoices::StopAllVoices(m);
    m.state_ = Music::kEnded;
    msync::ClearPendingRequest(m);
}

bool PausesWithFade(const Music& m) {
    return !m.data_.IsNull() && m.data_.GetVersion() >= kPauseWithFadeVersion &&
           (m.data_.GetFlags() & kPauseWithFadeBit) != 0;
}

void StartPlayFade(Music& m, float fadeInTime) {
    m.playFade_.SetTarget(1.0f, Driver::fadeargs::fadeSeconds(fadeInTime), ConfigFile::Curve(), false);
}

bool ClearPlayRequest(Music& m, int section, int mode) {
    // Refuses before anything is written, so a music already playing keeps its section and mode.
    // On success target and current mode are equal and blend_ is 0, which leaves no mode change
    // under way, and an earlier section request is dropped.
    if (m.state_ != Music::kInitialized) {
        return false;
    }
    m.currentSection_ = section;
    m.currentMode_ = mode;
    m.targetMode_ = mode;
    m.blend_ = 0.0f;
    m.requestedSection_ = -1;
    return true;
}

bool WaitsToStart(const Music& m) {
    return m.state_ == Music::kWaitReady || m.state_ == Music::kRetryAdmission || m.state_ == Music::kWaitStreams;
}

float GetSeekTimingSec(Music& m) {
    if (m.seekType_ != Music::kSeekTiming) {
        VONA_LOG_ERROR("GetSeekTimingSec seekType_ is not SEEK_TYPE_TIMING.");
        return 0.0f;
    }
    // Guards the division below: without a sample rate the seek falls back to 0. Sample 96000 at
    // 48000 gives 2 seconds.
    if (m.sampleRate_ <= 0) {
        return 0.0f;
    }
    const int32_t sample = mvoices::GetSampleOfTiming(m, m.data_.GetSection(m.currentSection_), m.startTiming_);
    return static_cast<float>(sample) / static_cast<float>(m.sampleRate_);
}

}  // namespace mplay

int Music::Play(float fadeInTime, float startSeconds) {
    if (state_ != kInitialized) {
        return -1;
    }
    // The fade and the start position are stored before the readiness check, so they are already
    // in place when a music that has to wait in kWaitReady starts later.
    mplay::StartPlayFade(*this, fadeInTime);
    seekType_ = kSeekSeconds;
    startSeconds_ = startSeconds;
    if (IsReady()) {
        return mvoices::CorePlay(*this, 0.0f);
    }
    state_ = kWaitReady;
    return 0;
}

int Music::PlayFromSection(int section, int mode, float fadeInTime, float startSeconds) {
    // The order matters: ClearPlayRequest needs kInitialized, which Play may already have left.
    if (!mplay::ClearPlayRequest(*this, section, mode)) {
        return -1;
    }
    return Play(fadeInTime, startSeconds);
}

int Music::PlayFrom(Timing timing, float fadeInTime, int section, int mode) {
    if (!mplay::ClearPlayRequest(*this, section, mode)) {
        return -1;
    }
    seekType_ = kSeekTiming;
    startTiming_ = timing;
    // Unlike Play, this does not start playFade_; the fade time is kept beside the timing.
    timingFadeInTime_ = fadeInTime;
    if (IsReady()) {
        return mvoices::CorePlay(*this, 0.0f);
    }
    state_ = kWaitReady;
    return 0;
}

int Music::Start(int method) {
    // kWaitReady is allowed so that a start put off below for lack of data can be issued again.
    if (state_ != kInitialized && state_ != kWaitReady) {
        return -1;
    }
    // Without data the index cannot be checked, so it is kept as given, and 0 only means that the
    // start was accepted.
    if (data_.IsNull()) {
        pendingStartMethod_ = method;
        state_ = kWaitReady;
        return 0;
    }
    if (method < 0 || method >= data_.GetStartMethodCount()) {
        VONA_LOG_ERROR("Invalid method index = %d", method);
        return -1;
    }
    // The play calls below refuse any state but kInitialized, so a music that was waiting has to
    // be set back first.
    state_ = kInitialized;
    const MabFile::StartMethod start = data_.GetStartMethod(method);
    switch (start.GetType()) {
    case kStartSection:
        return PlayFromSection(start.GetSection(), start.GetMode(), 0.0f, 0.0f);
    case kStartSectionAtTime:
        return PlayFromSection(start.GetSection(), start.GetMode(), start.GetFadeInTime(), start.GetStartTime());
    case kStartTiming:
        return PlayFrom(Timing::FromWord(start.GetTiming()), start.GetFadeInTime(), start.GetSection(),
                        start.GetMode());
    default:
        // The state stays kInitialized here, so the music can still be started in another way.
        VONA_LOG_ERROR("Music::Start unknown method type = %d, try stop.", start.GetType());
        return -1;
    }
}

}  // namespace TAVO::Sd::Magi
