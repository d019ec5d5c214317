// Owns every sound object: made into preallocated blocks, found by handle or
// by bank and sound number, advanced once per update pass and deleted once
// ended. Group operations reach every sound.
#pragma once

#include "platform/Locks.h"
#include "sound/engine/VonaHandle.h"

namespace TAVO::Sd::Driver {

class Bank;
class Sound;
class SoundListener;

struct SoundCreateParams {
    Bank* bank = nullptr;  // the caller keeps it alive (bank lock, or a sound of it)
    int index = 0;         // record position, or 0x40000000 + the 16-bit sound id
    SoundListener* listener = nullptr;
    int userValue = 0;
    int userValue2 = 0;
    VonaHandle parentTrack;  // the sound track that makes a child sound
};

class SoundManager {
public:
    static constexpr int kSearchById = 0x40000000;

    // 0, or -1 for no capacity or no memory.
    static int Initialize(int capacity);
    static int Finalize();

    // 0 with the handle written, or -1 with it empty (no free block, no such
    // record, an empty or unknown kind, or a failing initialisation).
    static int CreateSound(VonaHandle* out, const SoundCreateParams& params);

    // The caller holds GetLock() while it uses the result.
    static platform::thread::CriticalSection& GetLock();
    static Sound* GetSound(const VonaHandle& handle);
    // (bank number << 16) | sound id; the entry found moves to the front of
    // its bucket.
    static Sound* FindByNumber(int number);

    // Group operations: update thread (or the shutdown drain) only.
    static void StopAll();
    static void StopBankSounds(const Bank* bank, float fadeTime);
    static void StopBankSoundsNow(const Bank* bank);
    static void PauseAll(float fadeTime);
    static void ResumeAll(float fadeTime);
    static void Update(float elapsed);
    // Calls visit on every listed sound (update thread: nothing is deleted
    // meanwhile); the lock is not held while a sound is visited.
    static void ForEachSound(void (*visit)(Sound& sound, void* context), void* context);
    template <class Visit>
    static void ForEachSound(Visit visit) {
        ForEachSound([](Sound& sound, void* context) { (*static_cast<Visit*>(context))(sound); }, &visit);
    }

    static int GetUsedCount();
    static int GetCapacity();
    static int GetPeak();
    static void Dump();
};

}  // namespace TAVO::Sd::Driver
