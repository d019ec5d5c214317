// The engine's lifetime and global operations.
#pragma once

#include "sound/engine/AudioSettings.h"
#include "sound/engine/VonaHandle.h"

namespace TAVO::Sd {

namespace Driver {
class BankCallback;
}

class Audio {
public:
    // 0, or the negative code of the failing step (everything started is undone).
    static int Create(const AudioSettings& settings);
    static int Destroy();
    static bool IsCreated();

    // Nested background suspension of every sound and the output.
    static int Suspend();
    static int Resume();
    static int GetSuspendCount();

    // The bytes (size as loaded) must stay valid until the callback's
    // OnDestroy; the engine writes a few runtime values into them.
    static int LoadBank(VonaHandle* out, void* bankData, size_t size, Driver::BankCallback* callback, void* userData);
    static int CreateSoundByBankNumber(VonaHandle* out, int number, void* callback, int userValue, int extraValue);
    static int FindSoundByNumber(VonaHandle* out, int number);
    static int SetEffectPreset(int preset, float fadeTime);
    static int SetExternalParameter(const char* name, float value);
    static int GetLoudness(float* out);
    static int StartLoudnessMeasure();
    static int StopLoudnessMeasure();

    // One update pass without the sleep (drains at shutdown, manual mode).
    static void UpdateOnce();

    // Voice capacity of the engine as computed at creation.
    static int GetVoiceCapacity();
    // Capacity of the sound manager: the configuration's categories + 32.
    static int GetSoundCapacity();
};

}  // namespace TAVO::Sd
