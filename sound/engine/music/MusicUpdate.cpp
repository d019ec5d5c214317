// One update pass of a music: waiting musics start, a playing one follows
// its position through its section's meters and loop, a fading stop ends
// at silence, pausing completes, and the fades reach the voices.
#include "sound/engine/music/MusicUpdate.h"

#include "sound/engine/Log.h"
#include "sound/engine/music/Music.h"
#include "sound/engine/music/MusicAutomation.h"
#include "sound/engine/music/MusicEnding.h"
#include "sound/engine/music/MusicMode.h"
#include "sound/engine/music/MusicParameters.h"
#include "sound/engine/music/MusicPlay.h"
#include "sound/engine/music/MusicSync.h"
#include "sound/engine/music/MusicTransition.h"
#include "sound/engine/music/MusicVoices.h"
#include "sound/engine/music/MusicZeroOne.h"
#include "sound/engine/music/WholeSamples.h"

#include <algorithm>

namespace TAVO::Sd::Magi {
namespace {

// A section never has more meters than this: bounds the meter walk of one
// update even for a section whose meters do not advance.
constexpr int kMaxMeterSteps = 0x10000;
// Timing callbacks of sync types 1 to this one (the section's exit) fire
// on grid points; the eight after it on the points of marker lists 0..7.
constexpr int kCallbackSyncExit = 11;

}  // namespace

namespace mupdate {

// Compares this pass's timing with the one UpdateTiming saved before it moved, so it has to run
// after UpdateTiming. A callback fires on a change of timing, not on every update spent at the
// same grid point.
void RunTimingCallbacks(Music& m) {
    if (m.listener_ == nullptr) {
        return;
    }
    const MabFile::Section section = m.data_.GetSection(m.currentSection_);
    for (const Music::TimingCallback& node : m.timingCallbacks_) {
        if (!node.used) {
            continue;
        }
        const Timing& timing = node.kind == 0 ? m.currentTiming_ : m.nextTiming_;
        const Timing& previous = node.kind == 0 ? m.previousCurrentTiming_ : m.previousNextTiming_;
        if (timing == previous) {
            continue;
        }
        if (node.syncType >= 1 && node.syncType <= kCallbackSyncExit) {
            Timing rounded = timing;
            rounded.FloorToGrid(node.syncType);
            // Flooring leaves a timing unchanged only if it already lies on the grid of that sync
            // type, so equality here means "on a grid point".
            if (rounded == timing) {
                m.listener_->OnTiming(timing, node.value);
            }
        } else if (node.syncType >= kCallbackSyncExit + 1 && node.syncType <= kCallbackSyncExit + 8) {
            // Sync type 12 reads marker list 0 and sync type 19 reads list 7. A list the section
            // lacks counts as having no points.
            const MabFile::Marker marker = section.GetMarker(node.syncType - kCallbackSyncExit - 1);
            const int points = marker.IsNull() ? 0 : marker.GetPointCount();
            for (int i = 0; i < points; ++i) {
                const Timing point = Timing::FromWord(marker.GetPoint(i).GetTiming());
                if (point == timing) {
                    m.listener_->OnTiming(timing, node.value);
                    break;
                }
                // Stopping at the first later point relies on the list being in ascending order; a
                // matching point placed after a later one would not be found.
                if (point > timing) {
                    break;
                }
            }
        }
    }
}

void UpdatePlaying(Music& m) {
    // An end sample of -1 is the mark UpdateTiming and StartTiming leave once the section's end is
    // passed. With no next section there are no meters left to follow, so only the ring-out of the
    // voices is watched.
    if (m.nextSection_ < 0 && m.currentMeter_.endSample_ < 0) {
        // Past the last section: the music ends with its last voice.
        int32_t sample = 0;
        if (mvoices::GetCurrentSample(m, &sample) == 0) {
            m.currentSample_ = sample;
        } else {
            mvoices::StopAllVoices(m);
            m.state_ = Music::kEnded;
            return;
        }
    } else {
        // Layers that ran out are replaced first, then the transition moves on, and only then is
        // the position read. The state is checked after each of the last two, because an ended
        // music has no voices left for the callbacks, mode change and automation below.
        mvoices::UpdateNonLoopVoiceReplay(m);
        mtransition::UpdateTransition(m);
        if (m.state_ == Music::kEnded) {
            return;
        }
        UpdateTiming(m);
        if (m.state_ == Music::kEnded) {
            return;
        }
        RunTimingCallbacks(m);
    }
    mmode::UpdateModeChange(m);
    mautomation::UpdateAutomation(m);
    if (m.reverbEnd_.valid != 0) {
        mending::UpdateReverbEnd(m);
    }
}

void UpdateTiming(Music& m) {
    // Saved before any early return, so that a pass which leaves the timing alone shows
    // RunTimingCallbacks no change.
    m.previousCurrentTiming_ = m.currentTiming_;
    m.previousNextTiming_ = m.nextTiming_;
    int32_t sample = 0;
    if (mvoices::GetCurrentSample(m, &sample) != 0) {
        // While a switch to a different section is past state 4, a section without a readable
        // position is tolerated and the pass just ends. In every other case no position means that
        // the music is over.
        if (m.nextSection_ >= 0 && m.nextSection_ != m.currentSection_ && m.transitionState_ > 4) {
            return;
        }
        mvoices::StopAllVoices(m);
        m.state_ = Music::kEnded;
        return;
    }
    const int32_t previous = m.currentSample_;
    m.currentSample_ = sample;
    // A section whose voices still wait in their start delay reads
    // negative: that is no wrap to the loop start.
    if (sample < previous && previous >= 0 && sample >= 0) {
        // The position went backwards, for example from 95000 to 1200, so the section has looped.
        // currentSample_ already holds the new value here, and LoopStep depends on that.
        LoopStep(m);
    }
    const MabFile::Section section = m.data_.GetSection(m.currentSection_);
    const int64_t end = section.GetEndSample();
    // Steps through every meter the position has passed since the last update, so a long update
    // that skips several short meters still lands in the right one.
    for (int step = 0; step < kMaxMeterSteps && sample >= m.currentMeter_.endSample_; ++step) {
        if (sample >= end) {
            if (m.nextSection_ < 0 || m.transitionState_ == 9) {
                // The -1 end sends later passes to the ring-out branch of UpdatePlaying when no
                // section follows. The return is needed, since any position from 0 up would also
                // be at or past -1 and keep the loop going.
                m.currentMeter_.SetRange(ClampedSample(end), -1, m.sampleRate_);
                m.currentTiming_ = Timing::FromWord(section.GetEndTiming());
                m.currentTiming_.RoundUpToBar();
                m.nextTiming_ = m.currentTiming_;
                return;
            }
            if (m.nextSection_ != m.currentSection_ && m.transitionState_ > 4) {
                return;
            }
            // Said once as the end is passed, not on every later pass.
            if (previous < end) {
                VONA_LOG_INFO("Music::UpdateTiming exceeded exitPoint. currentSample = %d, exitPoint = %d", sample,
                              static_cast<int>(end));
            }
            return;
        }
        // In the pickup the index is -1, so the first step leads to meter 0.
        const int next = m.currentMeterIndex_ + 1;
        if (next >= section.GetMeterCount()) {
            // The old end is read before Clear wipes it. The range made from it reaches to the
            // section's end, so following updates neither step nor log again until that end is
            // reached.
            const int32_t from = m.currentMeter_.endSample_;
            m.currentMeter_.Clear();
            m.currentMeter_.SetRange(from, ClampedSample(end), m.sampleRate_);
            VONA_LOG_ERROR("Next meter not found. currentSample = %d", sample);
            break;
        }
        m.currentMeterIndex_ = next;
        mvoices::SetMeterOfSection(m, m.currentSection_, next);
        // Replaced further down when the meter has a grid; without one, the meter's start stays
        // the current timing.
        m.currentTiming_ = m.currentMeter_.startTiming;
        m.nextTiming_ = m.currentTiming_;
    }
    if (!m.currentMeter_.HasGrid()) {
        m.sampleOffset_ = ClampedSample(static_cast<int64_t>(sample) - m.currentMeter_.startSample_);
        return;
    }
    m.currentTiming_ = m.currentMeter_.GetTimingFromSample(sample);
    // The sample lies before the meter's end, so its timing must as well. A timing computed at or
    // past the end is taken back unit by unit until it fits.
    for (int step = 0; step < kMaxMeterSteps && !(m.currentTiming_ < m.currentMeter_.endTiming); ++step) {
        m.currentTiming_.Decrement(m.currentMeter_);
    }
    m.sampleOffset_ = ClampedSample(static_cast<int64_t>(sample) - m.currentMeter_.GetSampleFromTiming(m.currentTiming_));
    const int32_t halfUnit = m.currentMeter_.samplesPerUnit / 2;
    m.nextTiming_ = m.currentTiming_;
    // nextTiming_ is the nearest unit, not always the following one. With 6000 samples per unit,
    // an offset of 3000 keeps the current unit and 3001 moves on to the next.
    if (m.sampleOffset_ > halfUnit) {
        m.nextTiming_.Increment(m.currentMeter_);
    }
    // Within half a unit of the meter's end the nearest point is that end. In the last meter of a
    // section that repeats itself, it is the loop start's timing instead, because that is what
    // sounds next.
    if (static_cast<int64_t>(sample) + halfUnit >= m.currentMeter_.endSample_) {
        const bool furtherMeter = m.currentMeterIndex_ + 1 < section.GetMeterCount();
        m.nextTiming_ = furtherMeter || m.nextSection_ != m.currentSection_ ? m.currentMeter_.endTiming
                                                                      : Timing::FromWord(section.GetLoopStartTiming());
    }
}

void LoopStep(Music& m) {
    const MabFile::Section section = m.data_.GetSection(m.currentSection_);
    if (section.IsNull()) {
        return;
    }
    // Positions kept in this section's samples move back by a pass.
    const int64_t loopStart = section.GetLoopStartSample();
    const int64_t loopEnd = section.GetLoopEndSample();
    if (loopEnd > loopStart) {
        for (int32_t* position :
             {&m.exitPoint_, &m.modeChangeSample_, &m.modeChangeSyncSample_, &m.reverbEnd_.entrySample}) {
            // A negative position means none is set and has to stay negative. The reverb end keeps
            // its own valid flag, so its sample is ignored while that is 0.
            if (*position < 0 || (position == &m.reverbEnd_.entrySample && m.reverbEnd_.valid == 0)) {
                continue;
            }
            int64_t x = *position;
            if (x < loopEnd) {
                x += loopStart - loopEnd;
            }
            // With a loop from 1000 to 9000, a position of 10000 folds to 2000. One at 5000 goes
            // back a full pass to -3000 and is held at 0, which makes it due at once.
            const int64_t into = (x - loopStart) % (loopEnd - loopStart);
            *position = ClampedSample(std::max<int64_t>(0, loopStart + into));
        }
    }
    // Both sides are already in the new pass: the target was moved back above and the position was
    // stored by UpdateTiming. A mode change whose moment fell just before the wrap is completed
    // here.
    if (m.modeChangeState_ == 4 && m.modeChangeSample_ >= 0 && m.currentSample_ >= m.modeChangeSample_) {
        mmode::CompleteModeChange(m);
    }
    mautomation::RestartAutomationAt(m, m.currentSection_, m.currentSample_, &m.automation_, &m.automationIndex_);
    ++m.loopCount_;
    // The meter walk only goes forward, so without this reset the section's last meter would stay
    // in force after the jump back.
    m.currentMeterIndex_ = section.GetLoopMeterIndex();
    mvoices::SetMeterOfSection(m, m.currentSection_, m.currentMeterIndex_);
}

int GetTimingCallbackCount(const Music& m) {
    int count = 0;
    for (const Music::TimingCallback& node : m.timingCallbacks_) {
        count += node.used ? 1 : 0;
    }
    return count;
}

void UpdateParameters(Music& m, float elapsed) {
    mmode::AdvanceBlend(m, elapsed);
    mzeroone::UpdateZeroOne(m);
    bool volumeRan = m.volumeDirty_ != 0;
    for (CurvedDynamicValue<4>* fade : {&m.volume_, &m.playFade_, &m.pauseFade_, &m.macroVolume_, &m.incomingFade_,
                                        &m.outgoingFade_, &m.automation_, &m.nextAutomation_}) {
        // Activity is read before Advance, so the update in which a fade finishes still hands its
        // last value to the voices.
        volumeRan = volumeRan || fade->active != 0;
        fade->Advance(elapsed);
    }
    for (DynamicValue<4>& fade : m.layerVolume_) {
        volumeRan = volumeRan || fade.active != 0;
        fade.Advance(elapsed);
    }
    if (volumeRan) {
        m.volumeDirty_ = 0;
        mparams::ApplyVolume(m);
    }
    // A tempo change also alters the pitch, so it forces ApplyPitch; a running pitch fade alone
    // does not bring on the granular pitch below.
    const bool tempoRan = m.pitchDirty_ != 0 || m.tempoFactor_.active != 0;
    const bool pitchRan = tempoRan || m.pitch_.active != 0;
    m.pitch_.Advance(elapsed);
    m.tempoFactor_.Advance(elapsed);
    if (pitchRan) {
        m.pitchDirty_ = 0;
        mparams::ApplyPitch(m);
    }
    // pan_ alone decides for all three axes: frpan_ and udpan_ move only while pan_ is active.
    if (m.pan_.active != 0) {
        m.pan_.Advance(elapsed);
        m.frpan_.Advance(elapsed);
        m.udpan_.Advance(elapsed);
        mparams::ApplyPanning(m);
    }
    if (m.pitchShiftEnabledDirty_ != 0) {
        m.pitchShiftEnabledDirty_ = 0;
        mparams::ApplyPitchShiftEnabled(m);
    }
    if (tempoRan) {
        mparams::ApplyGranularPitch(m);
    }
    if (m.lowpassEnabledDirty_ != 0) {
        m.lowpassEnabledDirty_ = 0;
        mparams::ApplyLowpassEnabled(m);
    }
    const bool lowpassRan = m.lowpassValueDirty_ != 0 || m.lowpass_.active != 0;
    m.lowpass_.Advance(elapsed);
    if (lowpassRan) {
        m.lowpassValueDirty_ = 0;
        mparams::ApplyLowpassValue(m);
    }
    m.zeroOneSlot_[0].Advance(elapsed);
    m.zeroOneSlot_[1].Advance(elapsed);
    if (m.sendFade_.active != 0) {
        m.sendFade_.Advance(elapsed);
        mending::ApplySend(m);
    }
    if (m.state_ == Music::kPlaying || m.state_ == Music::kStopping) {
        // Load and store are two separate steps, so this relies on no other writer adding to the
        // time in between.
        m.playTime_.store(m.playTime_.load() + elapsed);
    }
}

}  // namespace mupdate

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
            // The outcome is read from state_: a music that could not sound is left ended by
            // EndUnstarted and caught below the switch, while one that started gets its parameters
            // in this same pass.
            mvoices::CorePlay(*this, 0.0f);
        } else {
            // Only banks held in memory exist: nothing is streamed in, so a
            // music that is not ready only waits for its start method's data.
            if (pendingStartMethod_ >= 0 && !data_.IsNull()) {
                const int method = pendingStartMethod_;
                // Cleared before Start, so a method that Start itself may leave pending is not
                // wiped afterwards.
                pendingStartMethod_ = -1;
                Start(method);
            }
            return;
        }
        break;
    case kPlaying:
        mupdate::UpdatePlaying(*this);
        break;
    case kStopping:
        // Silent, or a volume that is not a number (a damaged bank's): the
        // stop is done, or the music would hold its voices and bank forever.
        // A section change asked for before the fade ended goes with it.
        if (!(GetVolume() > 0.0f)) {
            mplay::EndStop(*this);
            return;
        }
        break;
    default:
        return;
    }
    if (state_ == kEnded) {
        return;
    }
    if ((pauseState_ == kPausing || pauseState_ == kPaused) && mplay::PausesWithFade(*this) &&
        pauseDelayFade_.active != 0) {
        // Advanced here and not in UpdateParameters, which is skipped for a paused music; the
        // delay would otherwise stand still. The voices resume only if no pause request is still
        // counted.
        pauseDelayFade_.Advance(elapsed);
        if (pauseDelayFade_.GetValue() <= 0.0f && pauseCount_ <= 0) {
            mvoices::ResumeAllVoices(*this);
            pauseState_ = kNotPaused;
        }
    }
    // The voices are halted only once the pause fade is silent. A resume just above has already
    // changed the state, so it is not undone here.
    if (pauseState_ == kPausing && pauseFade_.GetValue() <= 0.0f) {
        mvoices::PauseAllVoices(*this);
        pauseState_ = kPaused;
    }
    // Fades freeze while paused, except in a stopping music: its volume must go on falling, or the
    // kStopping case would never see silence.
    if ((pauseState_ != kPaused || state_ == kStopping) && !data_.IsNull()) {
        mupdate::UpdateParameters(*this, elapsed);
    }
}

// The id is the index of the first free slot, and -1 means that all are taken. Slots are reused,
// so an id kept after its removal can come to name a later callback.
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

}  // namespace TAVO::Sd::Magi
