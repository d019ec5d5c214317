// The 64-bit handle of every engine object: word 0 holds the type (bits 0-7)
// and the slot index (bits 16-31), word 1 the manager's serial.
#pragma once

#include <cstdint>

namespace TAVO::Sd {

enum HandleType : int {
    kHandleBank = 1,
    kHandleSound = 2,
    kHandleSequence = 3,
    kHandleTrack = 4,
    kHandleVoice = 5,
    kHandleLayerObject = 7,
    kHandleMusic = 8,
    kHandleInstrument = 9,
};

class VonaHandle {
public:
    VonaHandle() = default;
    static VonaHandle Make(int type, int slot, uint32_t serial);

    void Set(uint32_t word0, uint32_t word1) {
        w0 = word0;
        w1 = word1;
    }
    void Clear() { w0 = w1 = 0; }
    bool IsEmpty() const { return w0 == 0 && w1 == 0; }
    int GetType() const { return static_cast<int>(w0 & 0xFF); }
    int GetSlot() const { return static_cast<int>(w0 >> 16); }
    uint32_t GetSerial() const { return w1; }
    // Both words as one number, word 1 high (the form used in log lines).
    uint64_t ToU64() const { return static_cast<uint64_t>(w1) << 32 | w0; }
    VonaHandle MakeIndexed(int n) const;
    bool operator==(const VonaHandle& other) const { return w0 == other.w0 && w1 == other.w1; }
    bool operator!=(const VonaHandle& other) const { return !(*this == other); }

    // Operations queued for the update thread; see the return codes.
    int Play(float fadeTime, float startOffset, int curve) const;
    int Stop(float fadeTime, int curve) const;
    int Pause(float fadeTime, int curve) const;
    int Resume(float fadeTime, int curve) const;
    int SetVolume(float volume, float fadeTime, int curve) const;
    int SetPitch(float pitch, float fadeTime) const;
    int StopBankSounds(float fadeTime) const;
    int SetNextSection(int section) const;
    int SetMode(int mode) const;
    // A music moved to a timing (bar, beat, unit) of a section: at once, or
    // at the next exit sync point with a crossfade of fadeTime seconds
    // entered offset seconds around the timing; SyncTo keeps the musical
    // position and crossfades.
    int JumpToTiming(int section, int bar, int beat, int unit) const;
    int SetNextSectionAndTiming(int section, int bar, int beat, int unit, float offset, float fadeTime,
                                bool useTransitionSound) const;
    int SyncTo(int section, float crossfadeTime) const;
    int Start(int method) const;
    int End(int method) const;

    // Queries and bank operations.
    int GetState() const;
    int GetPlayTime(float* seconds) const;
    // callback: a Driver::SoundListener told when the sound starts and ends, or null.
    int CreateSound(VonaHandle* out, int index, void* callback, int userValue, int extraValue) const;
    bool IsBankLoaded() const;
    int GetBankRefCount() const;
    int DestroyBank(bool noWait) const;

    uint32_t w0 = 0;
    uint32_t w1 = 0;
};

}  // namespace TAVO::Sd
