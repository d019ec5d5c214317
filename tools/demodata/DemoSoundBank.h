// The demo data's sound banks: one sound that plays 16-bit PCM samples
// (-1..1) once or looping whole, in the music or the effect category of the
// demo engine configuration.
#pragma once

#include <vector>

#include "tools/demodata/SoundBankWriter.h"

namespace demosound {

constexpr int kSampleRate = 22050;  // every demo material's rate
constexpr int kMusicCategory = 0;
constexpr int kEffectCategory = 1;
// Bank numbers, distinct for every bank that may be loaded at once.
constexpr int kMusicBankBase = 0x100;
constexpr int kEffectBankBase = 0x200;

soundwriter::ByteVector soundBank(int bankNumber, int category, const char* name, const std::vector<double>& samples,
                                  bool looping);

}  // namespace demosound
