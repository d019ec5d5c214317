// The macros a sound runs when it starts (kind 0), stops (1) and ends (3).
// The macro interpreter installs itself here; until one is installed every
// macro does nothing.
#pragma once

namespace TAVO::Sd::Driver {

class SoundBase;

// 0, 4 when the sound must not start, or -1 for a macro number out of range.
using SoundMacroRunner = int (*)(SoundBase& sound, int kind);

int RunSoundMacro(SoundBase& sound, int kind);
void InstallSoundMacroRunner(SoundMacroRunner runner);

}  // namespace TAVO::Sd::Driver
