/*
 * Holds material and sound tracks together in one ObjectManager and counts the material tracks
 * separately, so they can have a limit of their own. CreateTrack raises the count and Update
 * lowers it as a material track ends, both under the manager's lock, which guards the count too.
 * Methods here call the manager while already holding that lock, so it has to be re-entrant.
 */
#include "sound/engine/managers/TrackManager.h"

#include "sound/engine/Log.h"
#include "sound/engine/managers/ObjectManager.h"
#include "sound/engine/objects/MaterialTrack.h"
#include "sound/engine/objects/SoundTrack.h"
#include "sound/mixer/Core.h"

#include <algorithm>

namespace TAVO::Sd::Driver {
namespace {

struct TrackManagerState {
    ObjectManager<Track, kHandleTrack> manager;
    int materialLimit = 0;
    int materialCount = 0;
};

TrackManagerState& trackManagerState() {
    static TrackManagerState instance;
    return instance;
}

// Both track classes are built in the same pool, so a block must fit the larger one; Construct
// returns null for a class that does not fit.
constexpr size_t kBlockSize = std::max(sizeof(MaterialTrack), sizeof(SoundTrack));
constexpr size_t kBlockAlignment = std::max({alignof(MaterialTrack), alignof(SoundTrack), size_t{4}});

}  // namespace

int TrackManager::Initialize(int capacity, int materialTrackLimit) {
    TrackManagerState& s = trackManagerState();
    platform::thread::ScopedCriticalSection guard(s.manager.GetLock());
    s.materialLimit = materialTrackLimit;
    s.materialCount = 0;
    return s.manager.Initialize(capacity, kBlockSize, kBlockAlignment);
}

int TrackManager::Finalize() {
    TrackManagerState& s = trackManagerState();
    platform::thread::ScopedCriticalSection guard(s.manager.GetLock());
    s.materialCount = 0;
    return s.manager.Finalize();
}

int TrackManager::CreateTrack(VonaHandle* out, const TrackCreation& creation) {
    out->Clear();
    TrackManagerState& s = trackManagerState();
    platform::thread::ScopedCriticalSection guard(s.manager.GetLock());
    const int type = creation.data.IsNull() ? 0 : creation.data.GetType();
    Track* track = nullptr;
    if (type == Track::kMaterial) {
        // Checked before a block is taken. With a limit of 32 and 32 counted, the next request
        // gets kVoiceLimitReached and an empty handle, even if the pool has room. Sound tracks are
        // bounded only by the pool.
        if (s.materialCount >= s.materialLimit) {
            VONA_LOG_WARN("voice overflow");
            return kVoiceLimitReached;
        }
        track = s.manager.Construct<MaterialTrack>(out);
        if (track != nullptr) {
            ++s.materialCount;
        }
    } else if (type == Track::kSound) {
        track = s.manager.Construct<SoundTrack>(out);
    } else {
        return -1;
    }
    if (track == nullptr) {
        VONA_LOG_ERROR("track exhausted!!");
        return -1;
    }
    return track->Initialize(creation);
}

platform::thread::CriticalSection& TrackManager::GetLock() {
    return trackManagerState().manager.GetLock();
}

Track* TrackManager::GetTrack(const VonaHandle& handle) {
    TrackManagerState& s = trackManagerState();
    platform::thread::ScopedCriticalSection guard(s.manager.GetLock());
    return s.manager.Get(handle);
}

void TrackManager::Update(float elapsed) {
    TrackManagerState& s = trackManagerState();
    // This lock is taken first and Core's second. Code that needs both has to keep that order, or
    // two threads could block each other.
    platform::thread::ScopedCriticalSection guard(s.manager.GetLock());
    // Voice changes of one pass reach the mix together: the render pass
    // only tries this lock.
    Core::Lock();
    s.manager.Update([&](Track* track) {
        track->Update(elapsed);
        if (track->GetState() != Track::kEnded) {
            return false;
        }
        // The type has to be read before true is returned, as the manager then destroys the track.
        if (track->GetType() == Track::kMaterial) {
            --s.materialCount;
        }
        return true;
    });
    Core::Unlock();
}

int TrackManager::GetUsedCount() {
    return trackManagerState().manager.GetUsedCount();
}

int TrackManager::GetMaterialTrackCount() {
    TrackManagerState& s = trackManagerState();
    platform::thread::ScopedCriticalSection guard(s.manager.GetLock());
    return s.materialCount;
}

int TrackManager::GetCapacity() {
    return trackManagerState().manager.GetCapacity();
}

void TrackManager::Dump() {
    TrackManagerState& s = trackManagerState();
    // Keeps tracks from being added or removed between reading the counts and logging the tracks.
    platform::thread::ScopedCriticalSection guard(s.manager.GetLock());
    VONA_LOG_INFO("[TrackManager] using(void) %d(%d)/%d", s.manager.GetUsedCount(), s.materialCount,
                  s.manager.GetCapacity());
    s.manager.ForEach([](const Track* track) { track->Dump(); });
}

}  // namespace TAVO::Sd::Driver
