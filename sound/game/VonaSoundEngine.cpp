/*
 * Forwards the sound control's calls one to one to the Audio class and to the methods of the
 * handles it works with, and hands each int result back unchanged. It also holds the pointer
 * through which soundEngine() finds the engine in use: the real one at first, or another
 * implementation put in place with setSoundEngine().
 */
#include "sound/game/VonaSoundEngine.h"

#include <atomic>

#include "sound/engine/Audio.h"

using TAVO::Sd::Audio;

int VonaSoundEngine::create(const TAVO::Sd::AudioSettings& settings) { return Audio::Create(settings); }

int VonaSoundEngine::destroy() { return Audio::Destroy(); }

int VonaSoundEngine::loadBank(Handle* out, uint8_t* data, size_t size, TAVO::Sd::Driver::BankCallback* callback,
                              void* userData) {
    return Audio::LoadBank(out, data, size, callback, userData);
}

int VonaSoundEngine::getBankRefCount(const Handle& bank) { return bank.GetBankRefCount(); }

int VonaSoundEngine::destroyBank(const Handle& bank, bool noWait) { return bank.DestroyBank(noWait); }

int VonaSoundEngine::stopBankSounds(const Handle& bank, float fadeTime) { return bank.StopBankSounds(fadeTime); }

int VonaSoundEngine::createSound(const Handle& bank, Handle* out, int index) {
    return bank.CreateSound(out, index, nullptr, 0, 0);
}

int VonaSoundEngine::play(const Handle& sound, float fadeTime, float startOffset, int curve) {
    return sound.Play(fadeTime, startOffset, curve);
}

int VonaSoundEngine::stop(const Handle& sound, float fadeTime, int curve) { return sound.Stop(fadeTime, curve); }

int VonaSoundEngine::pause(const Handle& sound, float fadeTime, int curve) { return sound.Pause(fadeTime, curve); }

int VonaSoundEngine::setPitch(const Handle& sound, float pitch, float fadeTime) {
    return sound.SetPitch(pitch, fadeTime);
}

int VonaSoundEngine::setVolume(const Handle& sound, float volume, float fadeTime, int curve) {
    return sound.SetVolume(volume, fadeTime, curve);
}

int VonaSoundEngine::getState(const Handle& sound) { return sound.GetState(); }

int VonaSoundEngine::getPlayTime(const Handle& sound, float* seconds) { return sound.GetPlayTime(seconds); }

namespace {

// currentEngine is never null: it starts at realEngine, and setSoundEngine() turns null into
// realEngine. That is why soundEngine() can dereference it without a check.
VonaSoundEngine realEngine;
std::atomic<SoundEngine*> currentEngine{&realEngine};

}  // namespace

SoundEngine& soundEngine() { return *currentEngine.load(); }

// Swaps in one atomic step and returns the engine used before, so a caller can put it back later.
// Ownership does not move, and references already obtained from soundEngine() still name the old
// engine, which must outlive their use.
SoundEngine* setSoundEngine(SoundEngine* engine) {
    return currentEngine.exchange(engine != nullptr ? engine : &realEngine);
}
