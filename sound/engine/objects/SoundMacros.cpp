/*
 * Keeps the one installed macro runner in an atomic, so it can be swapped while another thread
 * runs macros; a later install replaces the earlier.
 */
#include "sound/engine/objects/SoundMacros.h"

#include <atomic>

namespace TAVO::Sd::Driver {
namespace {

std::atomic<SoundMacroRunner> gRunner{nullptr};

}  // namespace

int RunSoundMacro(SoundBase& sound, int kind) {
    const SoundMacroRunner runner = gRunner.load();
    return runner != nullptr ? runner(sound, kind) : 0;
}

void InstallSoundMacroRunner(SoundMacroRunner runner) {
    gRunner.store(runner);
}

}  // namespace TAVO::Sd::Driver
