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
    // How long the shutdown lets what plays stop as its data say (a release
    // tail, a stop fade) before it cuts whatever has not ended. A short
    // tail ends inside it as its data say; one that would take longer, or
    // never end (a damaged bank's), keeps the program's exit waiting no
    // longer than this.
    static constexpr float kShutdownTailSeconds = 0.5f;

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
