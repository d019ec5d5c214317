// Mode changes of a playing music: to another mode at the sync point its
// transition parameters name (switched at once or faded over a time, with
// an optional transition sound), and the blend towards a fixed mix of two
// modes.
#include "sound/engine/music/MusicMode.h"

#include "sound/engine/Log.h"
#include "sound/engine/formats/MabInstrument.h"
#include "sound/engine/music/Music.h"
#include "sound/engine/music/MusicInstruments.h"
#include "sound/engine/music/MusicParameters.h"
#include "sound/engine/music/MusicPlay.h"
#include "sound/engine/music/MusicSync.h"
#include "sound/engine/music/WholeSamples.h"
#include "sound/engine/objects/Bank.h"
#include "sound/engine/objects/FadeArguments.h"
#include "sound/engine/objects/VoiceLayer.h"

#include <algorithm>
#include <cmath>

namespace TAVO::Sd::Magi {
namespace {

// Mode-change states.
constexpr int kModeNone = 0;      // not playing: changes are refused
constexpr int kModeIdle = 1;      // the current mode is the target mode
constexpr int kModeWaitSync = 2;  // waiting for the change sample, then fading
constexpr int kModeFading = 3;    // the blend fade runs towards the target
constexpr int kModeWaitSwitch = 4;  // switched at once at the change sample
constexpr int kModeBlend = 5;     // towards a fixed mix; stays there
constexpr int kModePrepare = 6;   // a transition sound's stream (never: banks are in memory)
constexpr int kModeWaitVoice = 7;  // the previous mode transition sound still sounds
// Instrument selection type whose material is the sync point's marker value.
constexpr int kSelectByMarkerValue = 5;
// Selector bit: the longest lead-in of the instrument's materials.
constexpr int kLongestLeadIn = 0x8000;
// The blend fade follows the music's pitch, but never slower than this
// share of real time.
constexpr float kMinBlendSpeed = 0.1f;

}  // namespace

namespace mmode {

void CompleteModeChange(Music& m) {
    if (m.modeChangeState_ == kModeWaitSwitch) {
        m.currentMode_ = m.targetMode_;
        m.blend_ = 0.0f;
        m.weightA_ = 0.0f;
        m.weightB_ = 0.0f;
        mparams::Rebase(m, 1.0f);
        // Both sets are now the new mode at once.
        m.setA_ = m.setB_;
        m.nextA_ = m.nextB_;
        m.weightA_ = m.weightB_;
        m.blendFade_.Reset(1.0f);
        mparams::ApplyAllParameters(m);
        m.modeChangeState_ = kModeIdle;
    }
    m.modeChangeSample_ = -1;
    m.modeChangeSyncSample_ = -1;
}

void UpdateModeChange(Music& m) {
    if (!m.modeSound_.IsEmpty() && !Driver::VoiceLayer::Get().Exists(m.modeSound_)) {
        m.modeSound_.Clear();
        m.modeMaterial_ = -1;
    }
    switch (m.modeChangeState_) {
    case kModeWaitSync:
        if (m.modeChangeSample_ >= 0 && m.currentSample_ >= m.modeChangeSample_) {
            const MabFile::ModeTransitionParam param =
                m.data_.GetMode(m.currentMode_).GetTransitionParam(m.targetMode_);
            mparams::Rebase(m, 1.0f);
            const float time = param.IsNull() ? 0.0f
                                              : m.currentMeter_.ConvertTime(param.GetFadeTime(), param.GetTimeUnit(),
                                                                          kTimeSeconds);
            m.blendFade_.SetTarget(1.0f, std::max(0.0f, time), param.IsNull() ? 0 : param.GetFadeCurve(), false);
            m.modeChangeSample_ = -1;
            m.modeChangeState_ = kModeFading;
        }
        break;
    case kModeFading:
        if (m.blendFade_.active == 0) {
            m.setA_ = m.setB_;
            m.nextA_ = m.nextB_;
            m.weightA_ = m.weightB_ = 0.0f;
            m.currentMode_ = m.targetMode_;
            m.blend_ = 0.0f;
            m.blendFade_.Reset(0.0f);
            m.modeChangeSyncSample_ = -1;
            m.modeChangeState_ = kModeIdle;
        }
        break;
    case kModeWaitSwitch:
        // The switch lands in the first update whose position has passed
        // the change sample.
        if (m.modeChangeSample_ >= 0 && m.currentSample_ >= m.modeChangeSample_) {
            CompleteModeChange(m);
        }
        break;
    case kModePrepare:
    case kModeWaitVoice:
        if (m.modeSound_.IsEmpty()) {
            const int target = m.targetMode_;
            m.modeChangeState_ = kModeIdle;
            m.targetMode_ = m.currentMode_;
            if (m.SetMode(target) != 0) {
                m.modeChangeState_ = kModeIdle;
            }
        }
        break;
    default:
        break;
    }
}

void AdvanceBlend(Music& m, float elapsed) {
    if (m.blendFade_.active == 0) {
        return;
    }
    m.blendFade_.Advance(elapsed * std::max(m.GetPitch(), kMinBlendSpeed));
    mparams::ApplyModeBlend(m);
}

}  // namespace mmode

int Music::BlendToMode(int mode, float blend, float time) {
    if (state_ == kBuilt || state_ == kInitialized || state_ == kEnded || modeChangeState_ == kModeNone) {
        VONA_LOG_ERROR("Not appropriate state for transition. state_ = %d", state_.load());
        return -1;
    }
    if (state_ == kWaitReady || state_ == kWaitStreams) {
        return -1;
    }
    if (mode < 0 || mode >= data_.GetModeCount()) {
        VONA_LOG_ERROR("Invalid mode index = %d", mode);
        return -1;
    }
    targetMode_ = mode;
    blend_ = std::clamp(std::isfinite(blend) ? blend : 0.0f, 0.0f, 1.0f);
    modeChangeSample_ = -1;
    modeChangeSyncSample_ = -1;
    mparams::Rebase(*this, blend_);
    blendFade_.SetTarget(1.0f, Driver::fadeargs::fadeSeconds(time), 0, false);
    modeChangeState_ = kModeBlend;
    return 0;
}

int Music::SetMode(int mode) {
    if (state_ == kInitialized || mplay::WaitsToStart(*this)) {
        currentMode_ = mode;
        targetMode_ = mode;
        blend_ = 1.0f;
        return 0;
    }
    if (state_ == kBuilt || state_ == kEnded || modeChangeState_ == kModeNone) {
        VONA_LOG_ERROR("Not appropriate state for transition. state_ = %d", state_.load());
        return -1;
    }
    if (data_.IsNull() || mode < 0 || mode >= data_.GetModeCount()) {
        VONA_LOG_ERROR("Invalid mode index = %d", mode);
        return -1;
    }
    if (mode == targetMode_ && modeChangeState_ != kModeBlend && modeChangeState_ != kModePrepare &&
        modeChangeState_ != kModeWaitVoice) {
        return 0;  // already on the way
    }
    // A mode transition sound that has not begun to sound is dropped.
    if (!modeSound_.IsEmpty() && !minstrument::SoundStarted(modeSound_)) {
        minstrument::StopSound(&modeSound_);
    }
    int from = currentMode_;
    if (mode == from) {
        if (modeChangeState_ == kModeIdle) {
            return 0;
        }
        if (modeChangeState_ == kModeFading || modeChangeState_ == kModeBlend) {
            from = targetMode_;  // the change runs back from where it was heading
        } else {
            modeChangeSample_ = -1;
            modeChangeState_ = kModeIdle;
            targetMode_ = mode;
            return 0;
        }
    }
    if (mode == from) {
        VONA_LOG_ERROR("Music::SetMode fromModeIndex == targetModeIndex == %d", mode);
        return -1;
    }
    const MabFile::ModeTransitionParam param = data_.GetMode(from).GetTransitionParam(mode);
    const int syncType = param.IsNull() ? 1 : param.GetSyncType();
    if (!msync::HasMarkerPoints(*this, syncType)) {
        return -1;
    }
    const int unit = param.IsNull() ? kTimeSeconds : param.GetTimeUnit();
    const float offset = param.IsNull() ? 0.0f : param.GetOffset();
    const float t = currentMeter_.ConvertTime(offset, unit, kTimeSamples);
    int32_t lead = WholeSamples<int32_t>(-t);
    const int instrument = param.IsNull() ? -1 : param.GetInstrument();
    if (instrument >= 0) {
        lead = std::max(lead, WholeSamples<int32_t>(static_cast<float>(sampleRate_) *
                                                   minstrument::InstrumentLength(*this, instrument, kLongestLeadIn)));
    }
    SampleDelay found;
    const int result = msync::CalcSampleDelay(*this, &found, syncType, lead);
    if (result != 0) {
        VONA_LOG_ERROR("CalcSampleDelay failed! result = %d", result);
        return result;
    }
    int material = -1;
    if (instrument >= 0) {
        if (!modeSound_.IsEmpty()) {
            // The previous mode's sound plays out first.
            currentMode_ = from;
            blend_ = 1.0f;
            targetMode_ = mode;
            modeChangeState_ = kModeWaitVoice;
            return 0;
        }
        const int count =
            bank_ == nullptr ? 0 : bank_->GetMabFile().GetInstrumentChunk().Get(instrument).GetMaterialCount();
        if (count > 0 && bank_->GetMabFile().GetInstrumentChunk().Get(instrument).GetSelectionType() ==
                             kSelectByMarkerValue) {
            if (found.markerValue < 0 || found.markerValue >= count) {
                VONA_LOG_ERROR("Music::SetMode invalid instrument index = %d", found.markerValue);
                return -1;
            }
            material = found.markerValue;
        } else {
            material = minstrument::ChooseInstrumentMaterial(*this, instrument, 0);
        }
    }
    currentMode_ = from;
    targetMode_ = mode;
    blend_ = 1.0f;
    modeChangeSyncSample_ = found.syncSample;
    // An offset at the largest sample count leaves the change at the end of
    // the range, never wrapped round to before the sync point.
    modeChangeSample_ = ClampedSample(static_cast<int64_t>(found.syncSample) + WholeSamples<int32_t>(t));
    const float fadeTime = param.IsNull() ? 0.0f : param.GetFadeTime();
    modeChangeState_ = fadeTime <= 0.0f ? kModeWaitSwitch : kModeWaitSync;
    if (instrument >= 0 && material >= 0) {
        modeInstrument_ = instrument;
        modeMaterial_ = material;
        minstrument::CreateTransitionSound(*this, instrument, material,
                              static_cast<float>(static_cast<int64_t>(found.delay) + lead) /
                                  static_cast<float>(sampleRate_),
                              &modeSound_);
    }
    return 0;
}

}  // namespace TAVO::Sd::Magi
