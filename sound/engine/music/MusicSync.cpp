// Sync points and next-section requests: where the next beat, bar, marker
// or exit of the current section lies, how long a transition needs, and the
// gate that decides whether a request runs now or waits.
#include "sound/engine/music/MusicSync.h"

#include "sound/engine/Log.h"
#include "sound/engine/music/Music.h"
#include "sound/engine/music/MusicInstruments.h"
#include "sound/engine/music/MusicPlay.h"
#include "sound/engine/music/MusicTransition.h"
#include "sound/engine/music/MusicVoices.h"
#include "sound/engine/music/WholeSamples.h"

#include <algorithm>

namespace TAVO::Sd::Magi {
namespace {

// Sync types of sections and mode transitions.
constexpr int kSyncInvalid = 0;
constexpr int kSyncImmediate = 1;  // now + lead, no musical grid
constexpr int kSyncExit = 11;      // the section's end sample
constexpr int kSyncFirstMarker = 12;  // 12..19: the next point of marker list 0..7
constexpr int kSyncLastMarker = 19;
// SyncTo keeps this much lead on top of the crossfade, so a crossfade of 0
// still has time to start the new voices.
constexpr float kSyncToMinimumLead = 0.2f;
// Bounds one search over meters, grid points, marker points and loop
// passes, so a section whose grid does not advance cannot hang the update.
constexpr int kMaxSyncSearchSteps = 0x10000;
// Transition states in which a request is stored or refused outright.
constexpr int kTransitionInvalid = 0;
constexpr int kTransitionIdle = 1;
constexpr int kTransitionNextMusic = 8;

// A section that names itself as its successor is how the data expresses a loop.
bool syncLoopsOnItself(const MabFile::Section& section) {
    return section.GetNextSection() == section.GetIndex();
}

// Widened before subtracting so that the difference cannot overflow. It can be zero or negative,
// so the searches test it before they wrap.
int64_t syncLoopLength(const MabFile::Section& section) {
    return static_cast<int64_t>(section.GetLoopEndSample()) - static_cast<int64_t>(section.GetLoopStartSample());
}

Timing endTimingRoundedUp(const MabFile::Section& section) {
    Timing t = Timing::FromWord(section.GetEndTiming());
    t.RoundUpToBar();
    return t;
}

// The zero timing stands for no particular timing asked for, which the bridge and the gate below
// rely on.
bool isZeroTiming(const Timing& t) {
    return t.bar == 0 && t.beat == 0 && t.unit == 0;
}

}  // namespace

namespace msync {

int ExitSyncType(const Music& m) {
    return m.data_.GetSection(m.currentSection_).GetSyncType();
}

// Converts a timing with the meter that holds it, since the conversion to samples belongs to a
// meter. With meters starting at bars 0, 4 and 8, bar 5 uses the second one.
int SampleOfTimingIn(const Music& m, int sectionIndex, Timing timing) {
    const MabFile::Section section = m.data_.GetSection(sectionIndex);
    // A timing at or before the very start maps to sample 0, as does an unknown section.
    if (section.IsNull() || timing.bar < 0 || (timing.bar == 0 && timing.beat <= 0 && timing.unit <= 0)) {
        return 0;
    }
    int meter = 0;
    // There is no early exit: the last meter whose start is not after the timing wins, which
    // relies on the meters being in ascending order.
    for (int i = 1; i < section.GetMeterCount(); ++i) {
        if (!(timing < MeterStartTiming(section.GetMeter(i)))) {
            meter = i;
        }
    }
    MeterState state;
    state.SetMeter(section, meter, m.sampleRate_);
    return state.GetSampleFromTiming(timing);
}

// Entry, fades and curve come from the section to be entered, while the sync type is the caller's;
// SetNextSection passes that of the section being left.
SectionRequest RequestFromSection(const Music& m, int section, int syncType) {
    const MabFile::Section target = m.data_.GetSection(section);
    SectionRequest request;
    request.section = section;
    request.syncType = syncType;
    request.entrySample = static_cast<int32_t>(target.GetEntrySample());
    request.fadeInTime = target.GetFadeInTime();
    request.fadeOutTime = target.GetFadeOutTime();
    request.fadeOutDelay = target.GetFadeOutDelay();
    request.sampleRate = m.sampleRate_;
    request.useTransitionSound = 1;
    request.fadeCurve = target.GetFadeCurve();
    request.valid = 1;
    request.syncTiming = Timing::FromWord(target.GetPlayTiming());
    return request;
}

// Finds how many samples to wait so that a start taking lead samples lands on the sync point. At
// sample 48000 with a lead of 9600, a point at 96000 gives a delay of 38400. Returns 0 on success,
// kNoSyncPoint when no point is left, and -1 on an error.
int CalcSampleDelay(Music& m, SampleDelay* result, int syncType, int32_t lead) {
    if (syncType == kSyncInvalid) {
        VONA_LOG_ERROR("Music::CalcSampleDelay Invalid Sync Type!!");
        return -1;
    }
    if (m.state_ != Music::kPlaying) {
        VONA_LOG_ERROR("Music::CalcSampleDelay Invalid State!! %d", m.state_.load());
        return -1;
    }
    int32_t current = 0;
    if (mvoices::GetCurrentSample(m, &current) != 0) {
        VONA_LOG_ERROR("Music::CalcSampleDelay Failed to get currentSample!");
        return -1;
    }
    result->currentSample = current;
    result->delay = 0;
    result->markerValue = 0;
    const MabFile::Section section = m.data_.GetSection(m.currentSection_);
    const int64_t end = section.GetEndSample();
    const int64_t loopLength = syncLoopLength(section);
    const bool wraps = syncLoopsOnItself(section) && loopLength > 0;
    if (syncType == kSyncImmediate) {
        // The delay stays 0; only the timing of the landing sample has to be worked out.
        int64_t s = static_cast<int64_t>(current) + lead;
        MeterState meter;
        meter.SetMeter(section, 0, m.sampleRate_);
        if (s <= meter.startSample_) {
            result->syncTiming = Timing();
        } else if (s >= end && !wraps) {
            result->syncTiming = endTimingRoundedUp(section);
        } else {
            if (s >= end) {
                const int64_t loopStart = section.GetLoopStartSample();
                // Folds the sample back into the loop: with a start of 1000 and a length of 4000,
                // sample 5500 becomes 1500.
                s = loopStart + (s - loopStart) % loopLength;
            }
            int holding = 0;
            for (int i = 1; i < section.GetMeterCount(); ++i) {
                if (section.GetMeter(i).GetStartSample() <= s) {
                    holding = i;
                }
            }
            meter.SetMeter(section, holding, m.sampleRate_);
            result->syncTiming = meter.GetTimingFromSample(ClampedSample(s));
        }
    } else if (syncType == kSyncExit) {
        int64_t d = end - current - lead;
        // Below 0 the exit is too near for the lead. In a loop whole passes are added, rounded up:
        // -500 with a loop of 4000 adds one pass and gives 3500, while -4500 adds two and gives
        // 3500 as well.
        if (d < 0) {
            if (!wraps) {
                return Music::kNoSyncPoint;
            }
            // The exit of the first pass that ends far enough ahead.
            d += (-d + loopLength - 1) / loopLength * loopLength;
        }
        result->delay = ClampedSample(d);
        result->syncTiming = endTimingRoundedUp(section);
    } else if ((syncType >= kGridOneUnit && syncType <= kGridEightBars) ||
               (syncType >= kSyncFirstMarker && syncType <= kSyncLastMarker)) {
        SyncSearch search;
        search.section = m.currentSection_;
        search.current = current;
        search.reference = m.currentTiming_;
        search.meterIndex = std::max(m.currentMeterIndex_, 0);
        const bool grid = syncType <= kGridEightBars;
        int found = grid ? FindGridSyncPoint(m, result, syncType, lead, search)
                         : FindMarkerSyncPoint(m, result, syncType, lead, search);
        int moved = 0;
        // The point found may lie beyond an exit already scheduled. SearchPastExit then replaces
        // it, and moved holds the outcome of the second search, which may be a failure.
        if (found == 0 && SearchPastExit(m, result, syncType, lead, search, &moved) != 0) {
            found = moved;
        }
        if (found != 0) {
            return found;
        }
    } else {
        VONA_LOG_ERROR("Unknown syncType = %d", syncType);
        return -1;
    }
    // Shared by all branches that succeed: the landing sample is summed in 64 bits and only then
    // clamped.
    result->syncSample = ClampedSample(static_cast<int64_t>(current) + lead + result->delay);
    return 0;
}

// The grid walk: meter by meter from the current one, then around the loop.
int FindGridSyncPoint(Music& m, SampleDelay* result, int syncType, int32_t lead, SyncSearch search) {
    const MabFile::Section section = m.data_.GetSection(search.section);
    const int64_t loopLength = syncLoopLength(section);
    const bool wraps = syncLoopsOnItself(section) && loopLength > 0;
    // After a wrap the current sample is moved back by the loop length, so
    // positions of the next pass compare in the section's own samples.
    int64_t current = search.current;
    // The walk moves local copies, so search still describes the real position if ExitAsSyncPoint
    // has to use it.
    Timing reference = search.reference;
    int meterIndex = search.meterIndex;
    MeterState meter;
    for (int steps = 0; steps < kMaxSyncSearchSteps; ++steps) {
        if (meterIndex >= section.GetMeterCount()) {
            if (!wraps) {
                return ExitAsSyncPoint(m, result, lead, search);
            }
            // The walk resumes in the meter and at the timing of the loop's start. With a loop
            // from 1000 to 5000 and current at 4800, current becomes 800, so a point at 1200 lies
            // 400 ahead: 200 to the loop's end and 200 after its start.
            meterIndex = section.GetLoopMeterIndex();
            reference = Timing::FromWord(section.GetLoopStartTiming());
            current -= loopLength;
            continue;
        }
        if (meter.SetMeter(section, meterIndex, m.sampleRate_) != 0) {
            ++meterIndex;
            continue;
        }
        const int64_t wanted = current + lead;
        if (meter.HasGrid()) {
            Timing candidate = meter.QuantizeTiming(syncType, reference);
            for (; steps < kMaxSyncSearchSteps && candidate < meter.endTiming; ++steps) {
                // A candidate before the meter's start or before the reference is passed over, but
                // the grid still advances from it.
                if (!(candidate < meter.startTiming) && !(candidate < reference)) {
                    const int64_t sample = meter.GetSampleFromTiming(candidate);
                    if (sample > meter.endSample_) {
                        break;
                    }
                    // Candidates ascend, so the first one not before wanted is the nearest that
                    // leaves room for the lead.
                    if (sample >= wanted) {
                        result->delay = ClampedSample(sample - wanted);
                        result->syncTiming = candidate;
                        return 0;
                    }
                }
                const Timing before = candidate;
                candidate.AdvanceByGrid(syncType, meter);
                if (!(before < candidate)) {
                    break;  // a grid that does not move on has no later point
                }
            }
            // The next meter must not offer a point earlier than this meter's end.
            reference = meter.endTiming;
        } else if (wanted < meter.startSample_) {
            // A meter without a grid offers just its two edges: its start while that is still
            // ahead, otherwise its end.
            result->delay = ClampedSample(std::max<int64_t>(0, meter.startSample_ - wanted));
            result->syncTiming = meter.startTiming;
            return 0;
        } else if (wanted < meter.endSample_) {
            result->delay = ClampedSample(meter.endSample_ - wanted);
            result->syncTiming = meter.endTiming;
            return 0;
        }
        ++meterIndex;
    }
    // Only an exhausted step budget leads here; running out of meters without a loop returns
    // through ExitAsSyncPoint.
    VONA_LOG_ERROR("Music::CalcSampleDelay found no sync point of type %d", syncType);
    return -1;
}

// The marker walk: the points of one marker list in order, then around the
// loop.
int FindMarkerSyncPoint(Music& m, SampleDelay* result, int syncType, int32_t lead, SyncSearch search) {
    const MabFile::Section section = m.data_.GetSection(search.section);
    // Type 12 is list 0, so type 14 reads list 2.
    const int list = syncType - kSyncFirstMarker;
    const MabFile::Marker marker = section.GetMarker(list);
    const int points = marker.IsNull() ? 0 : marker.GetPointCount();
    if (points <= 0) {
        VONA_LOG_ERROR("There is no marker! index = %d", list);
        return -1;
    }
    const int64_t loopLength = syncLoopLength(section);
    const bool wraps = syncLoopsOnItself(section) && loopLength > 0;
    int64_t current = search.current;
    MeterState meter;
    // Starts at no meter so that the first point sets one up; later points reuse it while their
    // meter is the same.
    int meterIndex = -1;
    int steps = 0;
    for (int pass = 0; steps < kMaxSyncSearchSteps; ++pass) {
        for (int i = 0; i < points && steps < kMaxSyncSearchSteps; ++i, ++steps) {
            const MabFile::MarkerPoint point = marker.GetPoint(i);
            if (point.GetMeterIndex() != meterIndex) {
                meterIndex = point.GetMeterIndex();
                meter.SetMeter(section, meterIndex, m.sampleRate_);
            }
            const int64_t candidate = meter.GetMarkerSample(point);
            // The first point that fits is taken, so the list has to be in ascending order for it
            // to be the nearest.
            if (candidate - current - lead >= 0) {
                result->delay = ClampedSample(candidate - current - lead);
                result->syncTiming = Timing::FromWord(point.GetTiming());
                result->markerValue = point.GetValue();
                return 0;
            }
        }
        if (!wraps) {
            return ExitAsSyncPoint(m, result, lead, search);
        }
        current -= loopLength;
    }
    VONA_LOG_ERROR("Music::CalcSampleDelay found no sync point of type %d", syncType);
    return -1;
}

int ExitAsSyncPoint(Music& m, SampleDelay* result, int32_t lead, const SyncSearch& search) {
    // Past the last point of a section that does not loop: only a
    // scheduled exit of the current section is left.
    if (m.exitPoint_ < 0 || search.movedOn) {
        // exitPoint_ counts in the samples of the section playing, so a search that has moved on
        // to the next section cannot use it.
        return Music::kNoSyncPoint;
    }
    const int64_t delay = static_cast<int64_t>(m.exitPoint_) - search.current - lead;
    // The exit can serve as the sync point only while the lead still fits before it.
    if (delay < 0) {
        return Music::kNoSyncPoint;
    }
    result->delay = ClampedSample(delay);
    result->syncTiming = m.exitTiming_;
    return 0;
}

// Returns 1 when it has taken over and *found holds the result. Returns 0 when the point already
// found stands, because it comes no later than the exit or no valid transition is scheduled.
int SearchPastExit(Music& m, SampleDelay* result, int syncType, int32_t lead, const SyncSearch& search, int* found) {
    const int64_t sync = search.current + lead + result->delay;
    if (m.exitPoint_ < 0 || search.movedOn || sync <= m.exitPoint_ || m.nextSection_ < 0 ||
        m.nextSection_ >= m.data_.GetSectionCount() || m.activeRequest_.valid == 0) {
        return 0;
    }
    // A transition is scheduled before the point: the point is searched in
    // the section being entered, whose entry falls on the exit.
    SyncSearch next;
    next.section = m.nextSection_;
    // The position is restated in the next section's samples so that the entry falls on the exit:
    // entry 2000, exit 10000 and current 7000 give -1000, and 3000 samples later the two positions
    // are 2000 and 10000.
    next.current = static_cast<int64_t>(m.activeRequest_.entrySample) - (m.exitPoint_ - search.current);
    next.reference = m.activeRequest_.syncTiming;
    next.movedOn = true;
    const MabFile::Section section = m.data_.GetSection(m.nextSection_);
    int meter = 0;
    for (int i = 1; i < section.GetMeterCount(); ++i) {
        if (static_cast<int64_t>(section.GetMeter(i).GetStartSample()) <= m.activeRequest_.entrySample) {
            meter = i;
        }
    }
    next.meterIndex = meter;
    if (syncType >= kSyncFirstMarker) {
        // A missing marker list in the next section counts as no point left, not as the error
        // FindMarkerSyncPoint would report.
        if (section.GetMarker(syncType - kSyncFirstMarker).IsNull()) {
            *found = Music::kNoSyncPoint;
            return 1;
        }
        *found = FindMarkerSyncPoint(m, result, syncType, lead, next);
    } else {
        *found = FindGridSyncPoint(m, result, syncType, lead, next);
    }
    return 1;
}

// First settles how much time is needed ahead of the entry, then finds the sync point that leaves
// that much. It may rewrite the request to play a bridge section, and the output values are
// written only on success.
int CheckTransitionTime(Music& m, SectionRequest* request, float* delaySeconds, int32_t* syncSample, Timing* syncTiming,
                               int32_t* currentSample) {
    const int requestedFirst = request->section;
    const MabFile::Section requested = m.data_.GetSection(request->section);
    const int bridge = requested.GetBridgeSection();
    if (bridge >= 0 && bridge != m.currentSection_ && isZeroTiming(request->syncTiming) &&
        bridge < m.data_.GetSectionCount()) {
        // The bridge plays first; the first requested section's entry stays
        // what must fall on the sync point.
        request->section = bridge;
        // entrySample is left alone, so the bridge is played from its start and the whole entry
        // offset counts as pickup.
        request->seekSample = 0;
    }
    const int rate = request->sampleRate > 0 ? request->sampleRate : m.sampleRate_;
    if (rate <= 0) {
        return -1;
    }
    // The time that plays before the entry: entry 24000 and seek 0 at 48000 give 0.5 seconds.
    const float pickup = static_cast<float>(static_cast<int64_t>(request->entrySample) - request->seekSample) /
                         static_cast<float>(rate);
    // The transition sound of the section first asked for leads in.
    float soundLead = 0.0f;
    const MabFile::Section asked = m.data_.GetSection(requestedFirst);
    if (request->useTransitionSound != 0 && asked.GetTransitionInstrument() >= 0) {
        const int material = minstrument::ChooseInstrumentMaterial(m, asked.GetTransitionInstrument(), 0);
        soundLead = material >= 0 ? minstrument::InstrumentLength(m, asked.GetTransitionInstrument(), material) : 0.0f;
    }
    // The longer of the two has to fit: a sound of 1.5 seconds over a pickup of 0.5 gives 72000
    // samples at 48000.
    const int32_t lead = WholeSamples<int32_t>(static_cast<float>(rate) * std::max(soundLead, pickup));
    SampleDelay found;
    bool synced = false;
    // A request tied to a timing tries that timing first; if it can no longer be reached, the
    // search by sync type below takes its place.
    if (request->syncToTiming != 0) {
        int32_t current = 0;
        if (mvoices::GetCurrentSample(m, &current) != 0) {
            VONA_LOG_ERROR("Music::CheckTransitionTime Failed to get currentSample!");
            return -1;
        }
        const MabFile::Section section = m.data_.GetSection(m.currentSection_);
        int64_t sync = SampleOfTimingIn(m, m.currentSection_, request->syncTiming);
        if (!syncLoopsOnItself(section) && sync < current) {
            sync += syncLoopLength(section);
        }
        const int64_t delay = sync - current - lead;
        if (delay < 0) {
            VONA_LOG_WARN("Music::CheckTransitionTime Failed to sync to (%d,%d,%d)", request->syncTiming.bar,
                          request->syncTiming.beat, request->syncTiming.unit);
        } else {
            found.currentSample = current;
            found.delay = ClampedSample(delay);
            found.syncSample = ClampedSample(sync);
            found.syncTiming = request->syncTiming;
            synced = true;
        }
    }
    if (!synced) {
        const int result = CalcSampleDelay(m, &found, request->syncType, lead);
        if (result == Music::kNoSyncPoint) {
            VONA_LOG_WARN("Transition failed because there remains no time for transition. keep playing");
            // A transition in state 2 is given up together with its prepared section. The pending
            // request is cleared in any state, so it is not tried again.
            if (m.transitionState_ == 2) {
                m.preparedSection_ = -1;
                m.transitionState_ = 3;
            }
            m.pendingRequest_ = SectionRequest();
            return result;
        }
        if (result != 0) {
            m.pendingRequest_ = SectionRequest();
            VONA_LOG_ERROR("CalcSampleDelay failed! result = %d", result);
            return result;
        }
    }
    *currentSample = found.currentSample;
    *syncSample = found.syncSample;
    *syncTiming = found.syncTiming;
    *delaySeconds = static_cast<float>(found.delay) / static_cast<float>(rate);
    // The delay runs to where the longer lead begins. When that is the sound, the section starts
    // later: 1.5 against 0.5 seconds adds 1.0, so that its entry still falls on the sync point.
    if (soundLead > pickup) {
        *delaySeconds += soundLead - pickup;
    }
    return 0;
}

// Checks the section playing, since that is where the point is searched first, and lets
// GateRequest refuse the request before it is stored or run.
bool HasMarkerPoints(const Music& m, int syncType) {
    if (syncType < kSyncFirstMarker || syncType > kSyncLastMarker) {
        return true;  // not a marker sync
    }
    const MabFile::Section section = m.data_.GetSection(m.currentSection_);
    const int list = syncType - kSyncFirstMarker;
    if (list >= section.GetMarkerCount()) {
        VONA_LOG_ERROR("Invalid marker index = %d, numMarkers = %d", list, section.GetMarkerCount());
        return false;
    }
    if (section.GetMarker(list).GetPointCount() <= 0) {
        VONA_LOG_ERROR("There is no marker! index = %d", list);
        return false;
    }
    return true;
}

void ClearPendingRequest(Music& m) {
    m.pendingRequest_ = SectionRequest();
    m.requestedSection_ = -1;
}

// Returns -1 for a refusal. With 0, executeNow tells whether the caller is to run the request at
// once; otherwise it has been stored or needs nothing more.
int GateRequest(Music& m, const SectionRequest& request, bool* executeNow) {
    *executeNow = false;
    if (m.state_ == Music::kInitialized) {
        m.currentSection_ = request.section;
        return 0;
    }
    if (m.state_ == Music::kBuilt || m.state_ == Music::kEnded ||
        (m.nextSection_ < 0 && m.currentMeter_.endSample_ < 0)) {
        VONA_LOG_ERROR("Not appropriate state for transition. state_ = %d", m.state_.load());
        return -1;
    }
    if (mplay::WaitsToStart(m)) {
        // The section the start will use.
        m.requestedSection_ = request.section;
        m.pendingRequest_ = request;
        return 0;
    }
    if (request.section < 0 || request.section >= m.data_.GetSectionCount()) {
        VONA_LOG_ERROR("Invalid section index = %d", request.section);
        return -1;
    }
    // The timing must be zero: a request for a timing within the playing section is a jump and
    // goes on below.
    if (request.section == m.currentSection_ && isZeroTiming(request.syncTiming)) {
        // Back to the section that plays: nothing waits any longer, and a
        // transition not yet sounding is called off.
        m.pendingRequest_ = SectionRequest();
        if (m.transitionState_ == 5) {
            mtransition::CancelScheduled(m);
            m.activeRequest_ = SectionRequest();
            // The section's own successor applies again in place of the cancelled target.
            m.nextSection_ = m.data_.GetSection(m.currentSection_).GetNextSection();
        } else if (m.transitionState_ == 6) {
            // Already crossfading: the way back is taken once it is done.
            m.pendingRequest_ = request;
        }
        return 0;
    }
    // Already on the way to that section beyond state 5, so asking again changes nothing.
    if (request.section == m.nextSection_ && isZeroTiming(request.syncTiming) && m.transitionState_ > 5) {
        return 0;
    }
    if (!HasMarkerPoints(m, request.syncType)) {
        return -1;
    }
    switch (m.transitionState_) {
    case kTransitionInvalid:
        VONA_LOG_ERROR("Transition state is invalid!");
        return -1;
    // When idle only an immediate sync runs now; a request for a later point is stored below.
    case kTransitionIdle:
        *executeNow = request.syncType == kSyncImmediate;
        break;
    case 2:
    case 4:
        *executeNow = true;
        break;
    case 5:
        // Rescheduled unless the transition sound already sounds.
        *executeNow = !minstrument::SoundStarted(m.transitionSound_);
        break;
    case kTransitionNextMusic:
    case kTransitionNextMusic + 1:
        VONA_LOG_ERROR("SetNextSection canceled! Transitioning to next music...");
        return -1;
    default:
        break;
    }
    if (!*executeNow) {
        m.pendingRequest_ = request;  // carried out at the next evaluation
    }
    return 0;
}

bool IsRequestTarget(const Music& m, int section, const char* withoutData) {
    if (m.data_.IsNull()) {
        VONA_LOG_ERROR("%s", withoutData);
        return false;
    }
    if (section < 0 || section >= m.data_.GetSectionCount()) {
        VONA_LOG_ERROR("Invalid section index = %d", section);
        return false;
    }
    return true;
}

}  // namespace msync

int Music::SetNextSection(int section) {
    if (data_.IsNull()) {
        // The range cannot be checked without data, so the index is stored as given.
        requestedSection_ = section;
        pendingRequest_ = SectionRequest();
        pendingRequest_.section = section;
        return 0;
    }
    if (section < 0 || section >= data_.GetSectionCount()) {
        VONA_LOG_ERROR("Invalid section index = %d", section);
        return -1;
    }
    return mtransition::CoreSetNextSection(*this,
                                           msync::RequestFromSection(*this, section, msync::ExitSyncType(*this)));
}

int Music::JumpToTiming(int section, Timing timing) {
    if (state_ != kPlaying && state_ != kRetryAdmission && state_ != kStopping) {
        return -1;
    }
    if (section < 0 || section >= data_.GetSectionCount()) {
        VONA_LOG_ERROR("Invalid section index = %d", section);
        return -1;
    }
    const int32_t sample = msync::SampleOfTimingIn(*this, section, timing);
    SectionRequest request;
    request.section = section;
    request.syncType = kSyncImmediate;
    // Seek and entry are the same sample, so the jump has no pickup and starts right at the
    // timing.
    request.seekSample = sample;
    request.entrySample = sample;
    request.sampleRate = sampleRate_;
    request.valid = 1;
    request.syncTiming = timing;
    return mtransition::CoreSetNextSection(*this, request);
}

int Music::SetNextSectionAndTiming(int section, Timing timing, float offset, float fadeTime, bool useTransitionSound) {
    if (!msync::IsRequestTarget(*this, section,
                                "musicData_ is not streamed yet. Please use PlayFrom(timing, ...) instead.")) {
        return -1;
    }
    const MabFile::Section target = data_.GetSection(section);
    const Timing end = Timing::FromWord(target.GetEndTiming());
    // Landing exactly on the end is allowed only in a section that loops, where music still
    // follows.
    if (timing > end || (timing == end && !syncLoopsOnItself(target))) {
        VONA_LOG_ERROR("SetNextSectionAndTiming timing is over EndTiming!!");
        return -1;
    }
    const int32_t entry = msync::SampleOfTimingIn(*this, section, timing);
    // Both terms fit 32 bits, so the sum cannot overflow in 64.
    int64_t seek = static_cast<int64_t>(entry) + WholeSamples<int32_t>(static_cast<float>(sampleRate_) * offset);
    float fade = fadeTime;
    // With entry 24000, offset -1.0 and rate 48000 the seek would be -24000; the fade loses those
    // 0.5 seconds and playback starts at 0.
    if (seek < 0) {
        // The part before the section's start is faded over instead.
        fade += static_cast<float>(seek) / static_cast<float>(sampleRate_);
        seek = 0;
    }
    SectionRequest request;
    request.section = section;
    request.syncType = msync::ExitSyncType(*this);
    request.seekSample = ClampedSample(seek);
    request.entrySample = entry;
    request.fadeInTime = fade;
    request.fadeOutTime = fade;
    request.fadeOutDelay = offset;
    request.sampleRate = sampleRate_;
    request.useTransitionSound = useTransitionSound ? 1 : 0;
    request.valid = 1;
    request.syncTiming = timing;
    return mtransition::CoreSetNextSection(*this, request);
}

// Enters the target at the same musical timing the playing section will have reached at its next
// sync point, folded into the target's loop if need be.
int Music::SyncTo(int section, float crossfadeTime) {
    if (!msync::IsRequestTarget(*this, section, "musicData_ is not streamed yet.")) {
        return -1;
    }
    SampleDelay found;
    const int32_t lead = WholeSamples<int32_t>((crossfadeTime + kSyncToMinimumLead) * static_cast<float>(sampleRate_));
    if (msync::CalcSampleDelay(*this, &found, msync::ExitSyncType(*this), lead) != 0) {
        VONA_LOG_ERROR("Music::SyncTo failed to CalcSampleDelay");
        return -1;
    }
    const MabFile::Section target = data_.GetSection(section);
    const Timing end = Timing::FromWord(target.GetEndTiming());
    const bool loops = syncLoopsOnItself(target);
    Timing destination = found.syncTiming;
    if (loops) {
        const Timing loopStart = Timing::FromWord(target.GetLoopStartTiming());
        // Folds a timing past the end back by whole loop lengths in bars: loop start 8, end 16 and
        // bar 18 give bar 10.
        while (!(destination < end)) {
            // With the loop start not before the end, a turn would not bring the bar down and the
            // loop might not finish, so the fold stops and the range check below decides.
            if (loopStart.bar >= end.bar) {
                VONA_LOG_ERROR("Music::SyncTo endTiming.Bar(%d) <= loopStartTiming.Bar(%d) !?", end.bar, loopStart.bar);
                break;
            }
            destination.bar = static_cast<int16_t>(destination.bar + loopStart.bar - end.bar);
        }
    }
    if (destination > end || (destination == end && !loops)) {
        VONA_LOG_ERROR("Music::SyncTo syncDestinationTiming (%d, %d, %d) is over EndTiming.", destination.bar,
                       destination.beat, destination.unit);
        return -1;
    }
    const int32_t entry = msync::SampleOfTimingIn(*this, section, destination);
    // The target starts a crossfade's length before its entry, and the fade is shortened when less
    // than that lies before it: entry 24000 and 1.0 second at 48000 leave a fade of 0.5 and a seek
    // of 0.
    const int64_t seek = static_cast<int64_t>(entry) -
                         WholeSamples<int32_t>(static_cast<float>(sampleRate_) * crossfadeTime);
    const float fade = seek < 0 ? crossfadeTime + static_cast<float>(seek) / static_cast<float>(sampleRate_)
                                : crossfadeTime;
    SectionRequest request;
    request.section = section;
    request.syncType = msync::ExitSyncType(*this);
    request.seekSample = ClampedSample(std::max<int64_t>(0, seek));
    request.entrySample = entry;
    request.fadeInTime = fade;
    request.fadeOutTime = fade;
    request.fadeOutDelay = -fade;
    request.sampleRate = sampleRate_;
    request.valid = 1;
    // This is the timing in the section playing, not destination: syncToTiming makes
    // CheckTransitionTime look it up there, so the point found above is tried before any new
    // search.
    request.syncTiming = found.syncTiming;
    request.syncToTiming = 1;
    return mtransition::CoreSetNextSection(*this, request);
}

}  // namespace TAVO::Sd::Magi
