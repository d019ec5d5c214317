// The sound control's engine calls passed straight to the sound engine's
// public interface.
#pragma once

#include "sound/game/SoundEngine.h"

// Implements the SoundEngine interface on top of the real engine. It has no fields of its own, so
// one shared instance serves all callers, and what a call acts on comes entirely from the handles
// and arguments passed in. A changed signature in SoundEngine must be changed here too, or the
// override markers stop the build.
class VonaSoundEngine : public SoundEngine {
public:
    int create(const TAVO::Sd::AudioSettings& settings) override;
    int destroy() override;
    int loadBank(Handle* out, uint8_t* data, size_t size, TAVO::Sd::Driver::BankCallback* callback,
                 void* userData) override;
    int getBankRefCount(const Handle& bank) override;
    int destroyBank(const Handle& bank, bool noWait) override;
    int stopBankSounds(const Handle& bank, float fadeTime) override;
    int createSound(const Handle& bank, Handle* out, int index) override;
    int play(const Handle& sound, float fadeTime, float startOffset, int curve) override;
    int stop(const Handle& sound, float fadeTime, int curve) override;
    int pause(const Handle& sound, float fadeTime, int curve) override;
    int setPitch(const Handle& sound, float pitch, float fadeTime) override;
    int setVolume(const Handle& sound, float volume, float fadeTime, int curve) override;
    int getState(const Handle& sound) override;
    int getPlayTime(const Handle& sound, float* seconds) override;
};
