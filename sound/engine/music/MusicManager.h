// Owns every music: made into blocks of a pool sized for the music object,
// found by handle or by bank and music number, updated once per pass and
// released once ended. Keeps the voice tracks that all musics reserve
// within the engine's music track budget (a warning when exceeded).
#pragma once

#include "platform/Locks.h"
#include "sound/engine/VonaHandle.h"
#include "sound/engine/formats/MabFile.h"

namespace TAVO::Sd::Driver {
class Bank;
}

namespace TAVO::Sd::Magi {

class Music;
class MusicListener;

class MusicManager {
public:
    // Bit 30 of a music number: the low bits are the music's own number,
    // looked up among the bank's musics.
    static constexpr int kSearchByNumber = 0x40000000;

    // 0, or -1 for no capacity or no memory.
    static int Initialize(int trackBudget, int capacity);
    static int Finalize();
    static bool IsInitialized();

    // 0 with the handle written, or negative: no free block, a bank that
    // holds no valid music bank, a number out of range, or the music's own
    // initialisation failing (its code). The listener (optional) hears what
    // the music does; the game makes its musics without one.
    static int CreateMusic(VonaHandle* out, Driver::Bank* bank, int number, int userValue, int extraValue,
                           MusicListener* listener = nullptr);

    // The caller holds GetLock() while it uses the result.
    static platform::thread::CriticalSection& GetLock();
    static Music* GetMusic(const VonaHandle& handle);
    // key = bank number * 65536 + music number.
    static Music* FindMusic(int key);

    static void StopAll();
    static void StopBank(const Driver::Bank* bank, float fadeTime);
    static void StopBankNow(const Driver::Bank* bank);
    static void Update(float elapsed);

    static int GetUsedCount();
    static int GetPeak();
    static uint32_t GetTrackSum();
    // The voice tracks a music reserves: its widest section, the width the
    // running maximum had before its last raise, and one each for section
    // and mode transition instruments.
    static int CountTracks(const MabFile::Music& music);
};

}  // namespace TAVO::Sd::Magi
