// Sync points and next-section requests: where the next beat, bar, marker
// or exit of the current section lies, how long a transition needs, and the
// gate that decides whether a request runs now or waits.
#pragma once

#include <cstdint>

#include "sound/engine/music/Music.h"

namespace TAVO::Sd::Magi::msync {

// Where one sync search walks: a section, the position that stands for
// "now" in it, the timing and meter it starts from, and whether it has
// already moved past a scheduled exit into the section being entered.
struct SyncSearch {
    int section = 0;
    int64_t current = 0;
    Timing reference;
    int meterIndex = 0;
    bool movedOn = false;
};

int ExitSyncType(const Music& m);
// Forgets the pending next-section request, with the section it asked the
// start to use: nothing waits for the next evaluation any more.
void ClearPendingRequest(Music& m);
int SampleOfTimingIn(const Music& m, int sectionIndex, Timing timing);
SectionRequest RequestFromSection(const Music& m, int section, int syncType);
// The delay to the next sync point of syncType at least lead samples
// ahead: 0, -1 (logged) or Music::kNoSyncPoint. Works on its own meter
// state: the music's current meter is left as it is.
int CalcSampleDelay(Music& m, SampleDelay* result, int syncType, int32_t lead);
int FindGridSyncPoint(Music& m, SampleDelay* result, int syncType, int32_t lead, SyncSearch search);
int FindMarkerSyncPoint(Music& m, SampleDelay* result, int syncType, int32_t lead, SyncSearch search);
// A point found past the scheduled exit is searched again inside the
// section being entered; 1 when that search was made (its result in
// *found), 0 to keep the point.
int ExitAsSyncPoint(Music& m, SampleDelay* result, int32_t lead, const SyncSearch& search);
int SearchPastExit(Music& m, SampleDelay* result, int syncType, int32_t lead, const SyncSearch& search, int* found);
// The full timing of a transition for a request: the seconds until the
// new voices start, the sync sample and timing, the current sample.
// 0, or the error of CalcSampleDelay (kNoSyncPoint clears the pending
// request: the music keeps playing its section).
int CheckTransitionTime(Music& m, SectionRequest* request, float* delaySeconds, int32_t* syncSample,
                        Timing* syncTiming, int32_t* currentSample);
// A marker sync type needs a marker list with points in the current
// section (logged when not); other types pass.
bool HasMarkerPoints(const Music& m, int syncType);
int GateRequest(Music& m, const SectionRequest& request, bool* executeNow);
// Data is there and section is one of its sections; else logged.
bool IsRequestTarget(const Music& m, int section, const char* withoutData);

}  // namespace TAVO::Sd::Magi::msync
