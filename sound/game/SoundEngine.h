// What the game-side sound control asks of the sound engine, as one small
// interface: engine start and stop, bank loading and the handle operations
// it uses. The process runs on the real engine; tests put a recording
// stand-in in its place.
#pragma once

#include <cstddef>
#include <cstdint>

namespace TAVO::Sd {
struct AudioSettings;
class VonaHandle;
namespace Driver {
class BankCallback;
}
}  // namespace TAVO::Sd

class SoundEngine {
public:
    using Handle = TAVO::Sd::VonaHandle;

    virtual ~SoundEngine() = default;

    // Engine lifetime: 0 on success.
    virtual int create(const TAVO::Sd::AudioSettings& settings) = 0;
    virtual int destroy() = 0;

    // Banks. The bytes stay valid until the callback's OnDestroy.
    virtual int loadBank(Handle* out, uint8_t* data, size_t size, TAVO::Sd::Driver::BankCallback* callback,
                         void* userData) = 0;
    virtual int getBankRefCount(const Handle& bank) = 0;
    virtual int destroyBank(const Handle& bank, bool noWait) = 0;
    virtual int stopBankSounds(const Handle& bank, float fadeTime) = 0;
    virtual int createSound(const Handle& bank, Handle* out, int index) = 0;

    // Sounds.
    virtual int play(const Handle& sound, float fadeTime, float startOffset, int curve) = 0;
    virtual int stop(const Handle& sound, float fadeTime, int curve) = 0;
    virtual int pause(const Handle& sound, float fadeTime, int curve) = 0;
    virtual int setPitch(const Handle& sound, float pitch, float fadeTime) = 0;
    virtual int setVolume(const Handle& sound, float volume, float fadeTime, int curve) = 0;
    // 0 when the sound no longer exists or has ended.
    virtual int getState(const Handle& sound) = 0;
    virtual int getPlayTime(const Handle& sound, float* seconds) = 0;
};

// The engine the sound control talks to: the real one unless replaced.
SoundEngine& soundEngine();
// Replaces it (null puts the real engine back); returns the one replaced.
SoundEngine* setSoundEngine(SoundEngine* engine);
