// Owns every bank: a pool of bank objects, the bank capacity divided among
// lists (one list is updated per pass), a hash table by bank number, and the
// serial counter of bank handles.
#pragma once

#include "platform/Locks.h"
#include "sound/engine/VonaHandle.h"

#include <cstddef>
#include <cstdint>

namespace TAVO::Sd::Driver {

class Bank;
class BankCallback;

class BankManager {
public:
    // 0, or -1 for no capacity or no memory.
    static int Initialize(int bankCount, int listCount);
    static int Finalize();

    // 0 with the handle written, or -1 with an empty handle. A music bank
    // handed to LoadSoundBank goes on to LoadMusicBank.
    static int LoadSoundBank(VonaHandle* out, uint8_t* file, size_t size, BankCallback* callback, void* userData);
    static int LoadMusicBank(VonaHandle* out, uint8_t* file, size_t size, BankCallback* callback, void* userData);

    // The caller holds GetLock() while it uses the results.
    static platform::thread::CriticalSection& GetLock();
    static Bank* GetBank(const VonaHandle& handle);
    static Bank* FindBankByNumber(uint32_t id);

    static void RequestFinishAll();
    // Stops what plays from every bank at once, cutting every tail and fade.
    static void StopAllNow();
    static int GetUsedCount();
    static int GetBankCount();
    static int GetBankPeak();
    static int64_t GetByteTotal();
    // Banks taken off the lists whose destroy callback is still running.
    static int GetDestroysInFlight();
    static int GetListCount();
    static void Update(float elapsed);
    static void Dump();
};

}  // namespace TAVO::Sd::Driver
