// One update pass of a music: waiting musics start, a playing one follows
// its position through its section's meters and loop, a fading stop ends
// at silence, pausing completes, and the fades reach the voices.
#include "sound/engine/Log.h"
#include "sound/engine/music/Music.h"

#include <algorithm>

namespace TAVO::Sd::Magi {
namespace {

// A section never has more meters than this: bounds the meter walk of one
// update even for a section whose meters do not advance.
constexpr int kMaxMeterSteps = 0x10000;

}  // namespace

void Music::Update(float elapsed) {
    switch (state_) {
    case kWaitReady:
    case kRetryAdmission:
    case kWaitStreams:
        if (IsReady()) {
            // A section asked for while waiting is the one that starts.
            if (requestedSection_ >= 0 && requestedSection_ < data_.GetSectionCount()) {
                currentSection_ = requestedSection_;
                requestedSection_ = -1;
            }
            CorePlay(0.0f);
        } else {
            // Only banks held in memory exist: nothing is streamed in, so a
            // music that is not ready only waits for its start method's data.
            if (pendingStartMethod_ >= 0 && !data_.IsNull()) {
                const int method = pendingStartMethod_;
                pendingStartMethod_ = -1;
                Start(method);
            }
            return;
        }
        break;
    case kPlaying:
        UpdatePlaying();
        break;
    case kStopping:
        // Silent, or a volume that is not a number (a damaged bank's): the
        // stop is done, or the music would hold its voices and bank forever.
        if (!(GetVolume() > 0.0f)) {
            StopAllVoices();
            state_ = kEnded;
            requestedSection_ = -1;
            return;
        }
        break;
    default:
        return;
    }
    if (state_ == kEnded) {
        return;
    }
    if ((pauseState_ == kPausing || pauseState_ == kPaused) && PausesWithFade() && pauseDelayFade_.active != 0) {
        pauseDelayFade_.Advance(elapsed);
        if (pauseDelayFade_.GetValue() <= 0.0f && pauseCount_ <= 0) {
            ResumeAllVoices();
            pauseState_ = kNotPaused;
        }
    }
    if (pauseState_ == kPausing && pauseFade_.GetValue() <= 0.0f) {
        PauseAllVoices();
        pauseState_ = kPaused;
    }
    if ((pauseState_ != kPaused || state_ == kStopping) && !data_.IsNull()) {
        UpdateParameters(elapsed);
    }
}

void Music::UpdatePlaying() {
    if (nextSection_ < 0 && currentMeter_.endSample_ < 0) {
        // Past the last section: the music ends with its last voice.
        int32_t sample = 0;
        if (GetCurrentSample(&sample) == 0) {
            currentSample_ = sample;
        } else {
            StopAllVoices();
            state_ = kEnded;
            return;
        }
    } else {
        UpdateNonLoopVoiceReplay();
        UpdateTransition();
        if (state_ == kEnded) {
            return;
        }
        UpdateTiming();
        if (state_ == kEnded) {
            return;
        }
        RunTimingCallbacks();
    }
    UpdateModeChange();
    UpdateAutomation();
    if (reverbEnd_.valid != 0) {
        UpdateReverbEnd();
    }
}

void Music::UpdateTiming() {
    previousCurrentTiming_ = currentTiming_;
    previousNextTiming_ = nextTiming_;
    int32_t sample = 0;
    if (GetCurrentSample(&sample) != 0) {
        if (nextSection_ >= 0 && nextSection_ != currentSection_ && transitionState_ > 4) {
            return;
        }
        StopAllVoices();
        state_ = kEnded;
        return;
    }
    const int32_t previous = currentSample_;
    currentSample_ = sample;
    // A section whose voices still wait in their start delay reads
    // negative: that is no wrap to the loop start.
    if (sample < previous && previous >= 0 && sample >= 0) {
        LoopStep();
    }
    const MabFile::Section section = data_.GetSection(currentSection_);
    const int64_t end = section.GetEndSample();
    for (int step = 0; step < kMaxMeterSteps && sample >= currentMeter_.endSample_; ++step) {
        if (sample >= end) {
            if (nextSection_ < 0 || transitionState_ == 9) {
                currentMeter_.SetRange(static_cast<int32_t>(end), -1, sampleRate_);
                currentTiming_ = Timing::FromWord(section.GetEndTiming());
                currentTiming_.RoundUpToBar();
                nextTiming_ = currentTiming_;
                return;
            }
            if (nextSection_ != currentSection_ && transitionState_ > 4) {
                return;
            }
            // Said once as the end is passed, not on every later pass.
            if (previous < end) {
                VONA_LOG_INFO("Music::UpdateTiming exceeded exitPoint. currentSample = %d, exitPoint = %d", sample,
                              static_cast<int>(end));
            }
            return;
        }
        const int next = currentMeterIndex_ + 1;
        if (next >= section.GetMeterCount()) {
            const int32_t from = currentMeter_.endSample_;
            currentMeter_.Clear();
            currentMeter_.SetRange(from, static_cast<int32_t>(end), sampleRate_);
            VONA_LOG_ERROR("Next meter not found. currentSample = %d", sample);
            break;
        }
        currentMeterIndex_ = next;
        SetMeterOfSection(currentSection_, next);
        currentTiming_ = currentMeter_.startTiming;
        nextTiming_ = currentTiming_;
    }
    if (!currentMeter_.HasGrid()) {
        sampleOffset_ = sample - currentMeter_.startSample_;
        return;
    }
    currentTiming_ = currentMeter_.GetTimingFromSample(sample);
    for (int step = 0; step < kMaxMeterSteps && !(currentTiming_ < currentMeter_.endTiming); ++step) {
        currentTiming_.Decrement(currentMeter_);
    }
    sampleOffset_ = sample - currentMeter_.GetSampleFromTiming(currentTiming_);
    const int32_t halfUnit = currentMeter_.samplesPerUnit / 2;
    nextTiming_ = currentTiming_;
    if (sampleOffset_ > halfUnit) {
        nextTiming_.Increment(currentMeter_);
    }
    if (static_cast<int64_t>(sample) + halfUnit >= currentMeter_.endSample_) {
        const bool furtherMeter = currentMeterIndex_ + 1 < section.GetMeterCount();
        nextTiming_ = furtherMeter || nextSection_ != currentSection_ ? currentMeter_.endTiming
                                                                      : Timing::FromWord(section.GetLoopStartTiming());
    }
}

void Music::LoopStep() {
    const MabFile::Section section = data_.GetSection(currentSection_);
    if (section.IsNull()) {
        return;
    }
    // Positions kept in this section's samples move back by a pass.
    const int64_t loopStart = section.GetLoopStartSample();
    const int64_t loopEnd = section.GetLoopEndSample();
    if (loopEnd > loopStart) {
        for (int32_t* position : {&exitPoint_, &modeChangeSample_, &modeChangeSyncSample_, &reverbEnd_.entrySample}) {
            if (*position < 0 || (position == &reverbEnd_.entrySample && reverbEnd_.valid == 0)) {
                continue;
            }
            int64_t x = *position;
            if (x < loopEnd) {
                x += loopStart - loopEnd;
            }
            const int64_t into = (x - loopStart) % (loopEnd - loopStart);
            *position = static_cast<int32_t>(std::max<int64_t>(0, loopStart + into));
        }
    }
    if (modeChangeState_ == 4 && modeChangeSample_ >= 0 && currentSample_ >= modeChangeSample_) {
        CompleteModeChange();
    }
    RestartAutomationAt(currentSection_, currentSample_, &automation_, &automationIndex_);
    ++loopCount_;
    currentMeterIndex_ = section.GetLoopMeterIndex();
    SetMeterOfSection(currentSection_, currentMeterIndex_);
}

int Music::AddTimingCallback(int syncType, int value) {
    for (int id = 0; id < kMaxTimingCallbacks; ++id) {
        TimingCallback& node = timingCallbacks_[id];
        if (!node.used) {
            node = TimingCallback{syncType, 0, value, true};
            return id;
        }
    }
    return -1;
}

int Music::RemoveTimingCallback(int id) {
    if (id < 0 || id >= kMaxTimingCallbacks || !timingCallbacks_[id].used) {
        return -1;
    }
    timingCallbacks_[id].used = false;
    return 0;
}

int Music::GetTimingCallbackCount() const {
    int count = 0;
    for (const TimingCallback& node : timingCallbacks_) {
        count += node.used ? 1 : 0;
    }
    return count;
}

void Music::UpdateParameters(float elapsed) {
    AdvanceBlend(elapsed);
    UpdateZeroOne();
    bool volumeRan = volumeDirty_ != 0;
    for (CurvedDynamicValue<4>* fade : {&volume_, &playFade_, &pauseFade_, &macroVolume_, &incomingFade_,
                                        &outgoingFade_, &automation_, &nextAutomation_}) {
        volumeRan = volumeRan || fade->active != 0;
        fade->Advance(elapsed);
    }
    for (DynamicValue<4>& fade : layerVolume_) {
        volumeRan = volumeRan || fade.active != 0;
        fade.Advance(elapsed);
    }
    if (volumeRan) {
        volumeDirty_ = 0;
        ApplyVolume();
    }
    const bool tempoRan = pitchDirty_ != 0 || tempoFactor_.active != 0;
    const bool pitchRan = tempoRan || pitch_.active != 0;
    pitch_.Advance(elapsed);
    tempoFactor_.Advance(elapsed);
    if (pitchRan) {
        pitchDirty_ = 0;
        ApplyPitch();
    }
    if (pan_.active != 0) {
        pan_.Advance(elapsed);
        frpan_.Advance(elapsed);
        udpan_.Advance(elapsed);
        ApplyPanning();
    }
    if (pitchShiftEnabledDirty_ != 0) {
        pitchShiftEnabledDirty_ = 0;
        ApplyPitchShiftEnabled();
    }
    if (tempoRan) {
        ApplyGranularPitch();
    }
    if (lowpassEnabledDirty_ != 0) {
        lowpassEnabledDirty_ = 0;
        ApplyLowpassEnabled();
    }
    const bool lowpassRan = lowpassValueDirty_ != 0 || lowpass_.active != 0;
    lowpass_.Advance(elapsed);
    if (lowpassRan) {
        lowpassValueDirty_ = 0;
        ApplyLowpassValue();
    }
    zeroOneSlot_[0].Advance(elapsed);
    zeroOneSlot_[1].Advance(elapsed);
    if (sendFade_.active != 0) {
        sendFade_.Advance(elapsed);
        ApplySend();
    }
    if (state_ == kPlaying || state_ == kStopping) {
        playTime_.store(playTime_.load() + elapsed);
    }
}

}  // namespace TAVO::Sd::Magi
