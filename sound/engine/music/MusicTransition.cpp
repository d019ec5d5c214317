// Section transitions: a next-section request carried out. The new
// section's voices are scheduled so that its entry falls on the sync point,
// a transition sound may lead into it, the two sections crossfade, and at
// the entry the voice arrays swap and the new section becomes the current
// one.
#include "sound/engine/music/MusicTransition.h"

#include "sound/engine/Log.h"
#include "sound/engine/music/Music.h"
#include "sound/engine/music/MusicAutomation.h"
#include "sound/engine/music/MusicEnding.h"
#include "sound/engine/music/MusicInstruments.h"
#include "sound/engine/music/MusicMode.h"
#include "sound/engine/music/MusicParameters.h"
#include "sound/engine/music/MusicSync.h"
#include "sound/engine/music/MusicUpdate.h"
#include "sound/engine/music/MusicVoices.h"
#include "sound/engine/music/WholeSamples.h"
#include "sound/engine/objects/VoiceLayer.h"

#include <algorithm>

namespace TAVO::Sd::Magi {
namespace {

using Driver::VoiceLayer;

// Transition states.
constexpr int kTransStart = 1;       // playing, the first meter not known yet
constexpr int kTransEvaluate = 2;    // choose what comes next
constexpr int kTransIdle = 3;        // nothing scheduled; old voices stopping
constexpr int kTransPrepare = 4;     // waiting for streams (never: banks are in memory)
constexpr int kTransScheduled = 5;   // new voices waiting in their start delay
constexpr int kTransPreEntry = 6;    // new voices sounding, crossfade may run
constexpr int kTransPostEntry = 7;   // sections switched, old voices ending
constexpr int kTransNextMusicPrepare = 8;
constexpr int kTransNextMusic = 9;
// Used below as the sync type handed to RequestFromSection, asking for a switch at the current
// section's exit; SetTransitionState is not given this value here.
constexpr int kTransSyncExit = 11;
// Layer kind whose voice plays once per pass; other kinds loop by
// themselves and get their loop back when a scheduled exit is cancelled.
constexpr int kLayerOncePerPass = 0;
// A looping layer cut at the exit stops looping once no more than one
// pass (plus this margin) is left before the exit.
constexpr int64_t kLoopCutMargin = 128;

// The cap keeps a section with more layers than Music::kMaxLayers inside the voice arrays, which
// SwapSections walks up to that same limit.
int transLayerCount(const MabFile::Section& section) {
    return std::min(section.GetLayerCount(), Music::kMaxLayers);
}

// UpdateTransition relies on this to tell a legitimate wrap, where the play position moves
// backwards, from an error.
bool transLoopsOnItself(const MabFile::Section& section) {
    return section.GetNextSection() == section.GetIndex();
}

// Maps a position into [loopStart, loopEnd). With a loop of 1000 to 5000, 5200 becomes 1200, 500
// becomes 4500 and 4500 stays 4500.
int64_t wrapIntoLoop(int64_t x, int64_t loopStart, int64_t loopEnd) {
    const int64_t length = loopEnd - loopStart;
    if (length <= 0) {
        // An empty or inverted loop has no length to divide by, so the position comes back
        // unchanged.
        return x;
    }
    if (x < loopEnd) {
        x += loopStart - loopEnd;
    }
    // The remainder takes the sign of the dividend in C++, so a negative one gets a whole length
    // added to bring it back above loopStart.
    return std::max<int64_t>(0, loopStart + (x - loopStart) % length + ((x - loopStart) % length < 0 ? length : 0));
}

}  // namespace

namespace mtransition {

// Entry actions run once per change, since asking for the state already held does nothing. The new
// state is stored before the switch because an entry action can change it again: entering
// kTransEvaluate may schedule a section at once, so the state on return need not be the one asked
// for.
void SetTransitionState(Music& m, int state) {
    if (state == m.transitionState_) {
        return;
    }
    m.transitionState_ = state;
    switch (state) {
    case kTransEvaluate:
        EnterEvaluate(m);
        break;
    case kTransPreEntry:
        m.outgoingFade_.Reset(1.0f);
        // Without a fade-in time no ramp is started; CoreSetNextSection has already put the
        // incoming fade at 1 in that case.
        if (m.activeRequest_.fadeInTime > 0.0f) {
            m.incomingFade_.curveView = ConfigFile::Curve();
            m.incomingFade_.DynamicValue<4>::SetTarget(1.0f, m.activeRequest_.fadeInTime, m.activeRequest_.fadeCurve,
                                                       false);
        }
        break;
    case kTransPostEntry:
        // The swap has to come first: FinishSwitch and the later updates expect the new section in
        // the current slots. From here on nextVoices_ holds the outgoing voices, not the incoming
        // ones.
        SwapSections(m);
        mparams::ApplyModeBlend(m);
        FinishSwitch(m);
        break;
    case kTransNextMusic:
        m.outgoingFade_.Reset(1.0f);
        break;
    default:
        break;
    }
    m.volumeDirty_ = 1;
}

// Works down a fixed priority: a following music, then a complete pending request, then a pending
// section number alone, then the chain in the data. The first that applies ends the search. When
// none does, the state stays kTransEvaluate, for which UpdateTransition has no step, and the
// section plays on until something else asks for a change.
void EnterEvaluate(Music& m) {
    if (!m.nextMusic_.IsEmpty()) {
        mending::HandOver(m);
        return;
    }
    if (m.pendingRequest_.valid != 0) {
        // Copied because CoreSetNextSection takes its request by reference and can assign
        // m.pendingRequest_ during the call.
        const SectionRequest request = m.pendingRequest_;
        if (request.syncToTiming != 0) {
            m.SyncTo(request.section, request.fadeInTime);
        } else {
            CoreSetNextSection(m, request);
        }
        return;
    }
    if (m.pendingRequest_.section >= 0) {
        // Asked for before the data had arrived.
        const int section = m.pendingRequest_.section;
        m.pendingRequest_ = SectionRequest();
        // The pending entry is already cleared, so a number beyond the section count is dropped
        // without being tried again.
        if (section < m.data_.GetSectionCount()) {
            CoreSetNextSection(m, msync::RequestFromSection(m, section, msync::ExitSyncType(m)));
        }
        return;
    }
    // A next section equal to the current one means the section loops on itself, so there is
    // nothing to schedule.
    if (m.nextSection_ >= 0 && m.nextSection_ != m.currentSection_ && m.nextSection_ < m.data_.GetSectionCount()) {
        // The chain the data gives: on to the next section at this one's exit.
        const int result = CoreSetNextSection(m, msync::RequestFromSection(m, m.nextSection_, kTransSyncExit));
        // With no sync point the chain is given up, as -1 fails the test above on later
        // evaluations. Any other error goes to idle, from which UpdateTransition returns to
        // evaluation and tries again.
        if (result == Music::kNoSyncPoint) {
            m.nextSection_ = -1;
        } else if (result != 0) {
            SetTransitionState(m, kTransIdle);
        }
    }
}

// Turns a request into scheduled voices, or parks it. A result of 0 means the request was
// accepted, not that a transition is running: the gate may hold it back, and the prepare and
// scheduled states only store it as pending. Other results are the error of the gate, of the
// timing or of the voices.
int CoreSetNextSection(Music& m, const SectionRequest& original) {
    bool executeNow = false;
    const int gate = msync::GateRequest(m, original, &executeNow);
    if (gate != 0 || !executeNow) {
        return gate;
    }
    // A working copy, because CheckTransitionTime may alter the request, including its target
    // section; the original is still needed to know what was asked for.
    SectionRequest request = original;
    float delay = 0.0f;
    int32_t syncSample = 0;
    int32_t current = 0;
    Timing syncTiming;
    const int timed = msync::CheckTransitionTime(m, &request, &delay, &syncSample, &syncTiming, &current);
    if (timed != 0) {
        return timed;
    }
    // The target was replaced by another section that plays first. The section first asked for is
    // queued again at the end of this method.
    const bool bridged = request.section != original.section;
    // The transition sound is the one of the section first asked for.
    const MabFile::Section asked = m.data_.GetSection(original.section);
    const int instrument = request.useTransitionSound != 0 ? asked.GetTransitionInstrument() : -1;
    const MabFile::Section target = m.data_.GetSection(request.section);
    // Cleared before the steps that can fail, so an early return leaves no exit behind;
    // UpdateRemainingLoopCount takes a negative exit point as none.
    m.exitPoint_ = -1;
    m.exitTiming_ = Timing{-1, 0, 0};
    const int rate = request.sampleRate > 0 ? request.sampleRate : m.sampleRate_;
    // A seek of 24000 samples at a rate of 48000 gives 0.5 seconds.
    const float seekSeconds = static_cast<float>(request.seekSample) / static_cast<float>(rate);
    switch (m.transitionState_) {
    case kTransStart:
    case kTransEvaluate:
        // Banks are held in memory: the target section is always ready.
        if (mvoices::CoreCreateVoice(m, target, m.nextVoices_, seekSeconds) != 0) {
            VONA_LOG_ERROR("Create transitionVoice failed!");
            return -1;
        }
        break;
    case kTransPrepare:
        m.pendingRequest_ = original;
        m.preparedSection_ = request.section;
        return 0;
    case kTransScheduled:
        // Rescheduled: what was scheduled goes, and the request runs from
        // the next evaluation.
        m.pendingRequest_ = original;
        // CancelScheduled leaves pendingRequest_ alone, so the request stored above survives until
        // the old voices are gone and evaluation picks it up.
        CancelScheduled(m);
        return 0;
    default:
        VONA_LOG_ERROR("Transition failed! transitionState_ = %d", m.transitionState_);
        return -1;
    }
    m.exitPoint_ = syncSample;
    m.exitTiming_ = syncTiming;
    m.nextSection_ = request.section;
    m.preparedSection_ = -1;
    // Must be set before the state changes below, since entering kTransPreEntry reads its fade
    // time and curve from here.
    m.activeRequest_ = request;
    if (instrument >= 0) {
        m.transitionInstrument_ = instrument;
        m.transitionMaterial_ = minstrument::ChooseInstrumentMaterial(m, instrument, 0);
        // The sound is given the seconds left until the sync point: sync sample 96000 with the
        // music at 48000 and a rate of 48000 gives 1.0. The subtraction is done in 64 bits so it
        // cannot overflow.
        minstrument::CreateTransitionSound(m, instrument, m.transitionMaterial_,
                              static_cast<float>(static_cast<int64_t>(syncSample) - current) /
                                  static_cast<float>(rate),
                              &m.transitionSound_);
    }
    // Called at once because the exit may already lie within the pass now playing, and the loop
    // must be switched off before that pass ends.
    UpdateRemainingLoopCount(m);
    // The starting value has to be in place before the state change, as kTransPreEntry may give
    // this fade its target immediately.
    m.incomingFade_.Reset(request.fadeInTime > 0.0f ? 0.0f : 1.0f);
    // Without a delay the new voices sound at once, so the scheduled state is skipped.
    SetTransitionState(m, delay <= 0.0f ? kTransPreEntry : kTransScheduled);
    mautomation::StartAutomationOf(m, request.section, request.seekSample, &m.nextAutomation_, &m.nextAutomationIndex_);
    // Set before the voices are played, so that the failure branch below stops every one of them.
    m.nextVoiceCount_ = transLayerCount(target);
    mparams::BuildModeSets(m, request.section, &m.nextA_, &m.nextB_);
    mparams::ApplyAllParameters(m);
    if (mvoices::CorePlayVoice(m, request.section, m.nextVoices_, seekSeconds, delay) != 0) {
        VONA_LOG_ERROR("Play transitionVoice failed!");
        // Nothing is scheduled any more: back to idle, so the update does
        // not read a transition position that will never come.
        mvoices::StopVoices(m.nextVoices_, m.nextVoiceCount_);
        minstrument::StopSound(&m.transitionSound_);
        m.nextVoiceCount_ = 0;
        m.exitPoint_ = -1;
        m.activeRequest_ = SectionRequest();
        // The next section falls back to what the data gives for the section still playing.
        m.nextSection_ = m.data_.GetSection(m.currentSection_).GetNextSection();
        m.transitionState_ = kTransIdle;
        return -1;
    }
    int32_t now = 0;
    if (delay > 0.0f && mvoices::GetCurrentSample(m, &now) == 0 && now > current) {
        // The output kept mixing while this was worked out: the new voices
        // wait that much less.
        VoiceLayer& voices = VoiceLayer::Get();
        for (int i = 0; i < m.nextVoiceCount_; ++i) {
            // A negative play position is a voice still in its start delay. At position -4800,
            // with the music moved on from 1000 to 1512, the new delay is 4800 - 512 = 4288
            // samples; it does not go below 0.
            const double position = m.nextVoices_[i].IsEmpty() ? 0.0 : voices.GetPlayPosition(m.nextVoices_[i]);
            if (position < 0.0) {
                voices.SetStartDelay(m.nextVoices_[i],
                                     WholeSamples<int32_t>(std::max<double>(
                                         0.0, -position - (static_cast<double>(now) - current))));
            }
        }
    }
    int32_t transition = 0;
    if (mvoices::GetTransitionCurrentSample(m, &transition) != 0) {
        VONA_LOG_ERROR("Music::CoreSetNextSection (transitionState_ = %d) Failed to get transition currentSample!",
                       m.transitionState_);
        transition = -1;
    }
    // While the voices wait, the negative position is counted up towards the seek sample: -4800
    // with a seek of 24000 gives 19200, and the value reaches 24000 just as the delay runs out.
    // UpdateTransition tests for exactly that.
    if (transition < 0) {
        transition = ClampedSample(static_cast<int64_t>(transition) + request.seekSample);
    }
    m.transitionCurrentSample_ = transition;
    // After a replaced target the section first asked for waits for that section's exit; otherwise
    // the request has been carried out and nothing stays pending.
    m.pendingRequest_ = bridged ? msync::RequestFromSection(m, original.section, kTransSyncExit) : SectionRequest();
    // In a paused music the new voices and the transition sound are paused too, or they would run
    // on ahead of the current ones.
    if (m.pauseState_ == Music::kPaused) {
        for (int i = 0; i < m.nextVoiceCount_; ++i) {
            VoiceLayer::Get().Pause(m.nextVoices_[i]);
        }
        if (!m.transitionSound_.IsEmpty()) {
            VoiceLayer::Get().Pause(m.transitionSound_);
        }
    }
    return 0;
}

// Undoes a scheduled transition before its entry. nextVoiceCount_ is kept on purpose: the idle
// state uses it to watch the stopped voices until they are gone, and only then evaluates again.
void CancelScheduled(Music& m) {
    mvoices::StopVoices(m.nextVoices_, m.nextVoiceCount_);
    const MabFile::Section section = m.data_.GetSection(m.currentSection_);
    for (int i = 0; i < std::min(m.currentVoiceCount_, transLayerCount(section)); ++i) {
        // UpdateRemainingLoopCount may have switched these loops off for the exit that is now
        // cancelled; without this the section would run out.
        if (!m.currentVoices_[i].IsEmpty() && section.GetLayer(i).GetKind() != kLayerOncePerPass) {
            VoiceLayer::Get().SetLoop(m.currentVoices_[i], true);
        }
    }
    minstrument::StopSound(&m.transitionSound_);
    m.exitPoint_ = -1;
    m.transitionState_ = kTransIdle;
}

// One remaining voice, or the transition sound alone, is enough. Before the swap this looks at the
// incoming voices, after it at the outgoing ones.
bool NextVoicesAlive(Music& m) {
    VoiceLayer& voices = VoiceLayer::Get();
    for (int i = 0; i < m.nextVoiceCount_; ++i) {
        if (!m.nextVoices_[i].IsEmpty() && voices.Exists(m.nextVoices_[i])) {
            return true;
        }
    }
    return !m.transitionSound_.IsEmpty() && voices.Exists(m.transitionSound_);
}

// Starts the fade-out once the position reaches the entry plus the fade-out delay: entry 48000
// with 0.5 seconds at 48000 starts at 72000. The sample must be counted in the new section, as
// both callers do.
void StartOutgoingFadeAt(Music& m, int64_t sample) {
    const int rate = m.activeRequest_.sampleRate > 0 ? m.activeRequest_.sampleRate : m.sampleRate_;
    // Both terms fit 32 bits, so the sum cannot overflow in 64.
    const int64_t start = static_cast<int64_t>(m.activeRequest_.entrySample) +
                          WholeSamples<int32_t>(static_cast<float>(rate) * m.activeRequest_.fadeOutDelay);
    // The value test keeps a fade that has already reached 0 from being started again on the
    // following updates.
    if (m.outgoingFade_.active == 0 && m.outgoingFade_.GetValue() > 0.0f && sample >= start) {
        m.outgoingFade_.curveView = ConfigFile::Curve();
        m.outgoingFade_.DynamicValue<4>::SetTarget(0.0f, m.activeRequest_.fadeOutTime, m.activeRequest_.fadeCurve,
                                                   false);
    }
}

// Runs one step of the state machine. It first brings transitionCurrentSample_ up to date for the
// states that wait on an entry, then acts on the state. If that position cannot be read, the step
// is left out and the state stays as it is.
void UpdateTransition(Music& m) {
    bool nextAlive = false;
    if (m.transitionState_ == kTransIdle || m.transitionState_ == kTransPostEntry) {
        nextAlive = NextVoicesAlive(m);
    }
    if (m.transitionState_ == kTransScheduled || m.transitionState_ == kTransPreEntry) {
        int32_t sample = 0;
        if (mvoices::GetTransitionCurrentSample(m, &sample) != 0) {
            VONA_LOG_ERROR("Music::UpdateTransition (transitionState_ = %d) Failed to get transition currentSample!",
                           m.transitionState_);
            return;
        }
        // The same conversion as in CoreSetNextSection, so the value can be compared with the one
        // stored there.
        if (sample < 0) {
            sample = ClampedSample(static_cast<int64_t>(sample) + m.activeRequest_.seekSample);
        }
        // A position that moves backwards is accepted only from a section that loops on itself and
        // has a real loop range.
        if (sample < m.transitionCurrentSample_) {
            const MabFile::Section next = m.data_.GetSection(m.nextSection_);
            const int64_t loopStart = next.GetLoopStartSample();
            const int64_t loopEnd = next.GetLoopEndSample();
            if (!transLoopsOnItself(next) || loopEnd <= loopStart) {
                VONA_LOG_ERROR("Music::UpdateTransition (transitionState_ = %d) something wrong with "
                               "oldTransitionCurrentSample = %d, transitionCurrentSample_ = %d",
                               m.transitionState_, m.transitionCurrentSample_, sample);
                // Taking over the position anyway means the next update compares against it, so a
                // single jump is logged once.
                m.transitionCurrentSample_ = sample;
                return;
            }
            // The new section wrapped its loop before its entry.
            m.activeRequest_.entrySample = ClampedSample(wrapIntoLoop(m.activeRequest_.entrySample, loopStart, loopEnd));
            m.activeRequest_.seekSample = ClampedSample(wrapIntoLoop(m.activeRequest_.seekSample, loopStart, loopEnd));
            // The automation follows the play position back to where the wrap landed.
            mautomation::RestartAutomationAt(m, m.nextSection_, sample, &m.nextAutomation_, &m.nextAutomationIndex_);
        }
        m.transitionCurrentSample_ = sample;
    }
    switch (m.transitionState_) {
    case kTransStart:
        // The meter index is negative until a first meter is current, so evaluation waits for it.
        if (m.currentMeterIndex_ >= 0) {
            SetTransitionState(m, kTransEvaluate);
        }
        break;
    case kTransIdle:
        if (nextAlive) {
            VoiceLayer& voices = VoiceLayer::Get();
            for (int i = 0; i < m.nextVoiceCount_; ++i) {
                // Voices that exist but no longer play are already on their way out; they are not
                // stopped again, only waited for.
                if (!m.nextVoices_[i].IsEmpty() && voices.IsPlaying(m.nextVoices_[i])) {
                    voices.Stop(m.nextVoices_[i]);
                }
            }
            if (!m.transitionSound_.IsEmpty() && voices.IsPlaying(m.transitionSound_)) {
                voices.Stop(m.transitionSound_);
            }
        } else {
            m.nextVoiceCount_ = 0;
            m.transitionSound_.Clear();
            // Comes after the clearing above because evaluation can fill the next voices and the
            // transition sound again within this very call.
            SetTransitionState(m, kTransEvaluate);
        }
        break;
    case kTransPrepare:
        SetTransitionState(m, kTransEvaluate);
        break;
    case kTransScheduled:
        UpdateRemainingLoopCount(m);
        if (m.transitionCurrentSample_ >= m.activeRequest_.seekSample) {
            // Entered even if the entry has been reached too, as when seek and entry samples are
            // equal: its entry action resets the outgoing fade and starts the fade-in before the
            // sections swap.
            SetTransitionState(m, kTransPreEntry);
            if (m.transitionCurrentSample_ >= m.activeRequest_.entrySample) {
                SetTransitionState(m, kTransPostEntry);
            }
        }
        break;
    case kTransPreEntry:
        UpdateRemainingLoopCount(m);
        StartOutgoingFadeAt(m, m.transitionCurrentSample_);
        if (m.transitionCurrentSample_ >= m.activeRequest_.entrySample) {
            SetTransitionState(m, kTransPostEntry);
        }
        break;
    case kTransPostEntry: {
        int32_t sample = 0;
        if (mvoices::GetCurrentSample(m, &sample) != 0) {
            VONA_LOG_ERROR("Music::UpdateTransition (TRANSITION_STATE_POST_ENTRY) Failed to get currentSample!");
            break;
        }
        StartOutgoingFadeAt(m, sample);
        const bool soundOver = m.transitionSound_.IsEmpty() || !VoiceLayer::Get().Exists(m.transitionSound_);
        // The transition is over only when the old voices are silent or gone, the transition sound
        // has ended and the fade-in is complete. With no fade-in the incoming value is 1 from the
        // start and does not hold this up.
        if ((m.outgoingFade_.GetValue() <= 0.0f || !nextAlive) && soundOver && m.incomingFade_.GetValue() >= 1.0f) {
            mvoices::StopVoices(m.nextVoices_, m.nextVoiceCount_);
            m.transitionSound_.Clear();
            m.transitionMaterial_ = -1;
            // Kept until now because StartOutgoingFadeAt reads its fade settings from the active
            // request after the switch as well.
            m.activeRequest_ = SectionRequest();
            // With a count of 0 and no transition sound the next idle update finds nothing alive
            // and goes straight to evaluation.
            m.nextVoiceCount_ = 0;
            m.transitionState_ = kTransIdle;
        }
        break;
    }
    case kTransNextMusicPrepare:
        mending::UpdateNextMusicPrepare(m);
        break;
    case kTransNextMusic:
        mending::UpdateNextMusic(m);
        break;
    default:
        break;
    }
}

// Exchanges rather than overwrites, because the outgoing voices must stay reachable in the next
// slots while they fade. All kMaxLayers entries are swapped since the two sections may differ in
// layer count.
void SwapSections(Music& m) {
    for (int i = 0; i < Music::kMaxLayers; ++i) {
        std::swap(m.currentVoices_[i], m.nextVoices_[i]);
    }
    std::swap(m.currentVoiceCount_, m.nextVoiceCount_);
    std::swap(m.setA_, m.nextA_);
    std::swap(m.setB_, m.nextB_);
    std::swap(m.automationIndex_, m.nextAutomationIndex_);
    std::swap(m.automation_, m.nextAutomation_);
}

// Makes the new section the current one, after SwapSections has moved its voices into place. It
// renews section, position, meter and timing in that order, each built on the one before, then
// moves stored positions over and tells the listener last.
void FinishSwitch(Music& m) {
    m.previousSection_ = m.currentSection_;
    m.currentSection_ = m.nextSection_;
    const MabFile::Section section = m.data_.GetSection(m.currentSection_);
    // A pending target that has a bridge section stays the next section; otherwise the new
    // section's own chain applies.
    if (m.pendingRequest_.valid != 0 && m.data_.GetSection(m.pendingRequest_.section).GetBridgeSection() >= 0) {
        m.nextSection_ = m.pendingRequest_.section;
    } else {
        m.nextSection_ = section.GetNextSection();
    }
    m.loopCount_ = 0;
    int32_t sample = 0;
    if (mvoices::GetCurrentSample(m, &sample) == 0) {
        m.currentSample_ = sample;
    }
    // Timing in the new section: the meter holding the position, or the
    // pickup before its first meter.
    const int64_t first = section.GetMeterCount() > 0 ? section.GetMeter(0).GetStartSample() : 0;
    // A position exactly on the first meter's start still counts as pickup.
    if (m.currentSample_ > first && section.GetMeterCount() > 0) {
        int meter = 0;
        for (int i = 1; i < section.GetMeterCount(); ++i) {
            // The last meter starting at or before the position wins: with starts at 0, 96000 and
            // 192000, position 100000 gives meter 1.
            if (static_cast<int64_t>(section.GetMeter(i).GetStartSample()) <= m.currentSample_) {
                meter = i;
            }
        }
        m.currentMeterIndex_ = meter;
        mvoices::SetMeterOfSection(m, m.currentSection_, meter);
        m.currentTiming_ = m.currentMeter_.GetTimingFromSample(m.currentSample_);
    } else {
        // Index -1 marks the pickup, and the meter is given the stretch from 0 to the first
        // meter's start.
        m.currentMeterIndex_ = -1;
        m.currentMeter_.Clear();
        m.currentMeter_.SetRange(0, static_cast<int32_t>(first), m.sampleRate_);
        m.currentTiming_ = Timing();
    }
    m.nextTiming_ = m.currentTiming_;
    mupdate::RunTimingCallbacks(m);
    // Stored after the callbacks, which therefore still see the previous timings from before the
    // switch.
    m.previousCurrentTiming_ = m.currentTiming_;
    m.previousNextTiming_ = m.nextTiming_;
    // Positions kept in the old section's samples move to the new one's.
    const int64_t shift = static_cast<int64_t>(m.activeRequest_.entrySample) - m.exitPoint_;
    // Exit 96000 and entry 4800 give a shift of -91200, so 97000 becomes 5800. Negative positions
    // are unset and stay so; a set one is held at 0 or above so it does not turn into an unset
    // one.
    for (int32_t* position : {&m.modeChangeSample_, &m.modeChangeSyncSample_}) {
        if (*position >= 0) {
            *position = ClampedSample(std::max<int64_t>(0, *position + shift));
        }
    }
    // A mode change in state 4 whose sample the new position has already reached is completed now.
    if (m.modeChangeState_ == 4 && m.modeChangeSample_ >= 0 && m.currentSample_ >= m.modeChangeSample_) {
        mmode::CompleteModeChange(m);
    }
    if (m.reverbEnd_.valid != 0) {
        m.reverbEnd_.entrySample = ClampedSample(std::max<int64_t>(0, m.reverbEnd_.entrySample + shift));
    }
    // Cleared only here, because the shift above is worked out from the exit point.
    m.exitPoint_ = -1;
    m.exitTiming_ = Timing{-1, 0, 0};
    if (m.listener_ != nullptr) {
        m.listener_->OnSectionChanged(m.currentSection_);
    }
}

// Switches off the loop of layers that are cut at the exit, once their current pass is the last
// one needed. It is repeated on updates while the transition waits, and does nothing without an
// exit point.
void UpdateRemainingLoopCount(Music& m) {
    if (m.exitPoint_ < 0) {
        return;
    }
    int32_t current = 0;
    if (mvoices::GetCurrentSample(m, &current) != 0) {
        // Failing to read the position is not logged once a transition to a different section is
        // scheduled or further on.
        if (!(m.nextSection_ >= 0 && m.nextSection_ != m.currentSection_ && m.transitionState_ > 4)) {
            VONA_LOG_ERROR("Music::UpdateRemainingLoopCount Failed to get currentSample!");
        }
        return;
    }
    const int64_t remaining = static_cast<int64_t>(m.exitPoint_) - current;
    const MabFile::Section section = m.data_.GetSection(m.currentSection_);
    VoiceLayer& voices = VoiceLayer::Get();
    for (int i = 0; i < std::min(m.currentVoiceCount_, transLayerCount(section)); ++i) {
        const MabFile::Layer layer = section.GetLayer(i);
        if (!layer.CutsLoopAtExit() || m.currentVoices_[i].IsEmpty() || !voices.Exists(m.currentVoices_[i])) {
            continue;
        }
        // The layer's length stands for its material's sample count.
        const int64_t left = static_cast<int64_t>(layer.GetLength()) -
                             WholeSamples<int32_t>(voices.GetPlayPosition(m.currentVoices_[i])) + kLoopCutMargin;
        // With length 48000 and position 10000, 38128 samples are left including the margin. An
        // exit 38000 samples away switches the loop off; one 86000 away leaves it on for another
        // pass.
        if (left >= remaining) {
            voices.SetLoop(m.currentVoices_[i], false);
        }
    }
}

}  // namespace mtransition

}  // namespace TAVO::Sd::Magi
