// Owns every sequence: made when a sound adds one, advanced once per update
// pass (under the manager's lock) and deleted once ended.
#pragma once

#include "platform/Locks.h"
#include "sound/engine/VonaHandle.h"
#include "sound/engine/formats/SabFile.h"

namespace TAVO::Sd::Driver {

class Sequence;

class SequenceManager {
public:
    static int Initialize(int capacity);
    static int Finalize();
    // The sequence's Initialize result; -1 with an empty handle when full.
    static int CreateSequence(VonaHandle* out, const VonaHandle& sound, const SabFile::Sequence& data);
    static platform::thread::CriticalSection& GetLock();
    // The caller holds GetLock() (or is the update thread).
    static Sequence* GetSequence(const VonaHandle& handle);
    static void Update(float elapsed);
    static int GetUsedCount();
    static int GetCapacity();
    static void Dump();
};

}  // namespace TAVO::Sd::Driver
