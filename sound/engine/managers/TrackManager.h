// Owns every track: made when a sequence keys on (material tracks at most
// the settings' track count), advanced once per update pass and deleted once
// ended.
#pragma once

#include "platform/Locks.h"
#include "sound/engine/VonaHandle.h"

namespace TAVO::Sd::Driver {

class Track;
struct TrackCreation;

class TrackManager {
public:
    static constexpr int kVoiceLimitReached = 5;

    static int Initialize(int capacity, int materialTrackLimit);
    static int Finalize();
    // The track's Initialize result; 5 (nothing made) when the material
    // tracks are at their limit; -1 when full or for an unknown track type.
    static int CreateTrack(VonaHandle* out, const TrackCreation& creation);
    static platform::thread::CriticalSection& GetLock();
    static Track* GetTrack(const VonaHandle& handle);
    static void Update(float elapsed);
    static int GetUsedCount();
    static int GetMaterialTrackCount();
    static int GetCapacity();
    static void Dump();
};

}  // namespace TAVO::Sd::Driver
