// Memory-image bytes of the battle flow's small routines that no other
// battle area names: the message sounds, the status turns, the accessory
// reactions and the party pose animation of the set-up and the endings.
#pragma once

#include <cstdint>

namespace resultimage {

constexpr uint32_t kMessageSounds = 0x5EE99;     // + message sound: sound id, 0xFF none
constexpr uint32_t kMessageSoundCount = 14;      // the message sounds the battle plays, 0-13

}  // namespace resultimage
