// Owns every instrument of the engine when the settings ask for instruments:
// 32 at most, found by handle, updated once per pass and released once
// ended. An engine whose settings ask for none has no instrument manager:
// nothing is made and instrument handles never resolve.
#pragma once

#include "platform/Locks.h"
#include "sound/engine/VonaHandle.h"

namespace TAVO::Sd::Driver {
class Bank;
}

namespace TAVO::Sd::Magi {

class Instrument;
class MusicListener;

class InstrumentManager {
public:
    // Instruments that can exist at once, whatever count the settings ask.
    static constexpr int kCapacity = 32;

    // Sets the manager up for a count that is not 0: 0, or -1 for a count
    // of 0 or no memory.
    static int Initialize(int instrumentCount);
    static int Finalize();
    static bool IsInitialized();

    // Makes instrument `index` of a music bank's instruments: 0 with the
    // handle written, or -1 (no room, not a music bank, an index out of
    // range). The listener (optional) hears when it starts and goes.
    static int CreateInstrument(VonaHandle* out, Driver::Bank* bank, int index, int userValue,
                                MusicListener* listener = nullptr);

    // The caller holds GetLock() while it uses the result.
    static platform::thread::CriticalSection& GetLock();
    static Instrument* GetInstrument(const VonaHandle& handle);

    static void StopAll();
    static void StopBank(const Driver::Bank* bank, float fadeTime);
    static void StopBankNow(const Driver::Bank* bank);
    static void Update(float elapsed);
    static int GetUsedCount();
};

}  // namespace TAVO::Sd::Magi
