// How a music leaves: handed over to a next music at its exit sync point
// (the next one starts so that its entry falls there, this one fades out
// and ends), or the reverb end (an aux send opens at the sync point, then
// the music fades out while its reverb rings on).
#include "sound/engine/music/MusicEnding.h"

#include "sound/engine/Log.h"
#include "sound/engine/music/Music.h"
#include "sound/engine/music/MusicInstruments.h"
#include "sound/engine/music/MusicManager.h"
#include "sound/engine/music/MusicSync.h"
#include "sound/engine/music/MusicTransition.h"
#include "sound/engine/music/MusicVoiceValues.h"
#include "sound/engine/music/MusicVoices.h"
#include "sound/engine/music/WholeSamples.h"
#include "sound/engine/objects/VoiceLayer.h"

#include <algorithm>

namespace TAVO::Sd::Magi {
namespace {

using Driver::VoiceLayer;

constexpr int kEndNextMusicTrans = 8;  // waiting for the next music to be ready
constexpr int kEndNextMusic = 9;       // the next music plays, this one fades out
constexpr int kEndEvaluate = 2;
constexpr int kEndScheduled = 5;
// End method type whose send is kept closed until its reverb end runs.
constexpr int kEndMethodReverb = 3;

}  // namespace

namespace mending {

int HandOver(Music& m) {
    switch (m.transitionState_) {
    case 1:
    case 3:
    case 6:
    case 7:
        return 0;  // taken up when the state next becomes 2
    case kEndScheduled:
        if (minstrument::SoundStarted(m.transitionSound_)) {
            return 0;
        }
        mtransition::CancelScheduled(m);
        m.transitionState_ = kEndScheduled;  // the hand-over below moves on from here
        break;
    default:
        break;
    }
    Music* next = MusicManager::GetMusic(m.nextMusic_);
    if (next == nullptr) {
        m.nextMusic_.Clear();
        return -1;
    }
    if (next->state_ != Music::kInitialized) {
        // Only a music that has not played yet can be started here.
        VONA_LOG_ERROR("NextMusic CorePlay failed!!");
        m.nextMusic_.Clear();
        return -1;
    }
    if (!next->IsReady()) {
        mtransition::SetTransitionState(m, kEndNextMusicTrans);
        return 0;
    }
    const MabFile::Section entry = next->data_.GetSection(next->currentSection_);
    const int nextRate = next->sampleRate_ > 0 ? next->sampleRate_ : m.sampleRate_;
    const int32_t lead = WholeSamples<int32_t>(static_cast<double>(m.sampleRate_) *
                                              (static_cast<double>(entry.GetEntrySample()) / nextRate));
    SampleDelay found;
    if (msync::CalcSampleDelay(m, &found, msync::ExitSyncType(m), lead) != 0) {
        // No sync point left: the next music starts at once.
        found.delay = 0;
        mvoices::GetCurrentSample(m, &found.currentSample);
        found.syncSample = ClampedSample(static_cast<int64_t>(found.currentSample) + lead);
        found.syncTiming = m.currentTiming_;
    }
    if (mvoices::CorePlay(*next, m.sampleRate_ > 0 ? static_cast<float>(found.delay) / static_cast<float>(m.sampleRate_)
                                                   : 0.0f) != 0) {
        VONA_LOG_ERROR("NextMusic CorePlay failed!!");
        return -1;
    }
    m.exitPoint_ = found.syncSample;
    m.exitTiming_ = found.syncTiming;
    // The next music's section is entered without a fade-in or sound.
    SectionRequest request = msync::RequestFromSection(*next, next->currentSection_, msync::ExitSyncType(m));
    request.fadeInTime = 0.0f;
    request.useTransitionSound = 0;
    request.syncTiming = Timing();
    m.activeRequest_ = request;
    mtransition::UpdateRemainingLoopCount(m);
    mtransition::SetTransitionState(m, kEndNextMusic);
    return 0;
}

void UpdateNextMusicPrepare(Music& m) {
    Music* next = MusicManager::GetMusic(m.nextMusic_);
    if (next != nullptr && next->IsReady()) {
        HandOver(m);
        return;
    }
    // Only banks held in memory exist: a next music that is not ready now
    // never becomes ready, so the hand-over is given up.
    m.nextMusic_.Clear();
    mtransition::SetTransitionState(m, kEndEvaluate);
}

void UpdateNextMusic(Music& m) {
    mtransition::UpdateRemainingLoopCount(m);
    Music* next = MusicManager::GetMusic(m.nextMusic_);
    int32_t sample = 0;
    if (next == nullptr || mvoices::GetCurrentSample(*next, &sample) != 0) {
        if (next == nullptr && m.outgoingFade_.GetValue() > 0.0f && m.outgoingFade_.active == 0) {
            // The next music is gone: this one fades as it would have.
            m.outgoingFade_.curveView = ConfigFile::Curve();
            m.outgoingFade_.DynamicValue<4>::SetTarget(0.0f, m.activeRequest_.fadeOutTime, m.activeRequest_.fadeCurve,
                                                       false);
        }
        if (m.outgoingFade_.GetValue() > 0.0f) {
            return;
        }
    } else {
        mtransition::StartOutgoingFadeAt(m, sample);
    }
    if (m.outgoingFade_.GetValue() <= 0.0f) {
        m.nextMusic_.Clear();
        mvoices::StopAllVoices(m);
        m.state_ = Music::kEnded;
    }
}

void UpdateReverbEnd(Music& m) {
    if (m.sendFade_.active == 0 && m.sendFade_.GetValue() <= 0.0f && m.currentSample_ >= m.reverbEnd_.entrySample) {
        m.sendFade_.SetTarget(1.0f, m.reverbEnd_.fadeInTime, 0, false);
    }
    if (m.sendFade_.GetValue() >= 1.0f && m.state_ == Music::kPlaying) {
        m.Stop(m.reverbEnd_.fadeOutTime, -1);
    }
}

void ApplySend(Music& m) {
    if (m.data_.IsNull()) {
        return;
    }
    VoiceLayer& voices = VoiceLayer::Get();
    if (m.sendIndex_ < 1) {
        // The sends that reverb ends open stay shut until then.
        for (int i = 0; i < m.data_.GetEndMethodCount(); ++i) {
            const MabFile::EndMethod method = m.data_.GetEndMethod(i);
            if (method.GetType() == kEndMethodReverb) {
                const int send = method.GetAuxSendIndex();
                mvoices::ForEachVoice(m,
                                      [&](const VonaHandle& voice) { voices.SetSendLevel(voice, send, 0.0f, false); });
            }
        }
        return;
    }
    const float level = m.sendFade_.GetValue();
    mvoices::ForEachVoice(m, [&](const VonaHandle& voice) { voicevalues::SetSendLevel(voices, voice, m.sendIndex_, level, true); });
}

}  // namespace mending

int Music::SetNextMusic(const VonaHandle& next, int section, int mode) {
    Music* music = MusicManager::GetMusic(next);
    if (music == nullptr || music == this) {
        VONA_LOG_ERROR("Music::SetNextMusic can't find nextMusic");
        return -1;
    }
    if (state_ != kRetryAdmission && state_ != kPlaying && state_ != kStopping) {
        VONA_LOG_ERROR("Not appropriate state for transition. state_ = %d", state_.load());
        return -1;
    }
    if (transitionState_ == 0 || transitionState_ == kEndNextMusicTrans || transitionState_ == kEndNextMusic) {
        VONA_LOG_ERROR("Not appropriate state for transition. transitionState_ = %d", transitionState_);
        return -1;
    }
    pendingRequest_ = SectionRequest();
    music->playFade_.Reset(1.0f);
    music->currentSection_ = section;
    music->currentMode_ = mode;
    music->targetMode_ = mode;
    music->seekType_ = kSeekSeconds;
    music->startSeconds_ = 0.0;
    music->blend_ = 0.0f;
    nextMusic_ = next;
    return mending::HandOver(*this);
}

int Music::ReverbEnd(int sendIndex, float sendFadeTime, float stopFadeTime) {
    if (data_.IsNull()) {
        VONA_LOG_ERROR("musicData_ is not streamed yet.");
        return -1;
    }
    if (sendIndex < 1 || sendIndex > data_.GetAuxSendCount()) {
        VONA_LOG_ERROR("Invalid sendIndex = %d", sendIndex);
        return -1;
    }
    if (reverbEnd_.valid != 0) {
        VONA_LOG_ERROR("Already executing reverb end!");
        return -1;
    }
    SampleDelay found;
    const int32_t lead = WholeSamples<int32_t>(static_cast<float>(sampleRate_) * std::max(0.0f, sendFadeTime));
    if (msync::CalcSampleDelay(*this, &found, msync::ExitSyncType(*this), lead) != 0) {
        VONA_LOG_ERROR("Music::ReverbEnd failed to CalcSampleDelay");
        return -1;
    }
    sendIndex_ = sendIndex;
    SectionRequest record;
    record.entrySample = ClampedSample(static_cast<int64_t>(found.currentSample) + found.delay);
    record.fadeInTime = sendFadeTime;
    record.fadeOutTime = stopFadeTime;
    record.syncType = msync::ExitSyncType(*this);
    record.syncTiming = found.syncTiming;
    record.sampleRate = sampleRate_;
    record.valid = 1;
    reverbEnd_ = record;
    sendFade_.Reset(0.0f);
    pendingRequest_ = SectionRequest();
    return 0;
}

}  // namespace TAVO::Sd::Magi
