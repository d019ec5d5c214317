// The play commands and start methods of a music: where it starts (a time,
// a timing, a section and mode) and when (at once, or once it is ready).
#include "sound/engine/Log.h"
#include "sound/engine/music/Music.h"
#include "sound/engine/objects/FadeArguments.h"

namespace TAVO::Sd::Magi {
namespace {

// Start method types.
constexpr int kStartSection = 1;         // a section and mode from its top
constexpr int kStartSectionAtTime = 2;  // with a fade-in from a time inside it
constexpr int kStartTiming = 3;          // from a timing, with a fade-in

}  // namespace

void Music::StartPlayFade(float fadeInTime) {
    playFade_.SetTarget(1.0f, Driver::fadeargs::fadeSeconds(fadeInTime), ConfigFile::Curve(), false);
}

bool Music::ClearPlayRequest(int section, int mode) {
    if (state_ != kInitialized) {
        return false;
    }
    currentSection_ = section;
    currentMode_ = mode;
    targetMode_ = mode;
    blend_ = 0.0f;
    requestedSection_ = -1;
    return true;
}

int Music::Play(float fadeInTime, float startSeconds) {
    if (state_ != kInitialized) {
        return -1;
    }
    StartPlayFade(fadeInTime);
    seekType_ = kSeekSeconds;
    startSeconds_ = startSeconds;
    if (IsReady()) {
        return CorePlay(0.0f);
    }
    state_ = kWaitReady;
    return 0;
}

int Music::PlayFromSection(int section, int mode, float fadeInTime, float startSeconds) {
    if (!ClearPlayRequest(section, mode)) {
        return -1;
    }
    return Play(fadeInTime, startSeconds);
}

int Music::PlayFrom(Timing timing, float fadeInTime, int section, int mode) {
    if (!ClearPlayRequest(section, mode)) {
        return -1;
    }
    seekType_ = kSeekTiming;
    startTiming_ = timing;
    timingFadeInTime_ = fadeInTime;
    if (IsReady()) {
        return CorePlay(0.0f);
    }
    state_ = kWaitReady;
    return 0;
}

int Music::Start(int method) {
    if (state_ != kInitialized && state_ != kWaitReady) {
        return -1;
    }
    if (data_.IsNull()) {
        pendingStartMethod_ = method;
        state_ = kWaitReady;
        return 0;
    }
    if (method < 0 || method >= data_.GetStartMethodCount()) {
        VONA_LOG_ERROR("Invalid method index = %d", method);
        return -1;
    }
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
        VONA_LOG_ERROR("Music::Start unknown method type = %d, try stop.", start.GetType());
        return -1;
    }
}

bool Music::WaitsToStart() const {
    return state_ == kWaitReady || state_ == kRetryAdmission || state_ == kWaitStreams;
}

float Music::GetSeekTimingSec() {
    if (seekType_ != kSeekTiming) {
        VONA_LOG_ERROR("GetSeekTimingSec seekType_ is not SEEK_TYPE_TIMING.");
        return 0.0f;
    }
    if (sampleRate_ <= 0) {
        return 0.0f;
    }
    const int32_t sample = GetSampleOfTiming(data_.GetSection(currentSection_), startTiming_);
    return static_cast<float>(sample) / static_cast<float>(sampleRate_);
}

}  // namespace TAVO::Sd::Magi
