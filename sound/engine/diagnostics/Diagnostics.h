// Realtime-edit diagnostics. The engine never opens an authoring link, so
// this is the object that answers as without one: nothing is active, every
// override lookup finds nothing, and no packet is sent or received.
#pragma once

#include <cstddef>

namespace TAVO::Sd {

class Diagnostics {
public:
    enum EditKind { kSoundEdit, kMusicEdit, kSequenceEdit, kMaterialData, kTrackData, kSequenceData, kSoundData };

    static bool IsActive();
    static const void* GetConfigEditParam();
    // -1 and a null result for every key.
    static int FindEdit(EditKind kind, int key, const void** out);
    static int SendPacket(const void* packet, size_t size);
    static bool IsReportDue();
    static void Update(float elapsed);
};

}  // namespace TAVO::Sd
