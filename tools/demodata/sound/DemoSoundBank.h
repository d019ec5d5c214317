// The demo data's sound banks: one sound that plays 16-bit PCM samples
// (-1..1) once or looping whole, in the music or the effect category of the
// demo engine configuration; and music banks of one interactive music whose
// single section loops on itself.
#pragma once

#include <vector>

#include "event/engine/SpecialEventRaceSounds.h"
#include "field/script/ops/AtelSoundOpcodes.h"
#include "tools/demodata/sound/SoundBankWriter.h"

namespace demosound {

constexpr int kSampleRate = 22050;  // every demo material's rate
constexpr int kMusicCategory = 0;
constexpr int kEffectCategory = 1;
// Bank numbers, distinct for every bank that may be loaded at once.
constexpr int kMusicBankBase = 0x100;
constexpr int kEffectBankBase = 0x200;
// The effect the field plays when a script gives the party an item (the
// cottage chest's Mint Tonic).
constexpr int kFieldItemSound = atelsound::kItemGetEffect;
// The music the demo cottage map names (music 0 would stop the music).
constexpr int kCottageMusic = 2;
// The bump the race sends on every frame while the boats touch.
constexpr int kRaceBumpSound = racesound::kBumpEffect;

soundwriter::ByteVector soundBank(int bankNumber, int category, const char* name, const std::vector<double>& samples,
                                  bool looping);
// The same bank around a material made elsewhere (its codec, rate and loop
// as it says).
soundwriter::ByteVector soundBankOf(int bankNumber, int category, const char* name,
                                    const soundwriter::MaterialSpec& material);
// One music of one section that plays the samples and loops back to its
// start, counted in 4/4 bars at `tempo` beats a minute (the samples should
// last whole bars); its end method fades it out over half a second.
soundwriter::ByteVector loopingMusicBank(int bankNumber, int category, const std::vector<double>& samples,
                                         float tempo);

}  // namespace demosound
