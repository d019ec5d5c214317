// Memory-image places of the layer motion ops: the per-channel bounce,
// shake and orbit bytes (offsets from the channel's base, image 0x2AA32 +
// X), and the shared orbit work bytes and table. A channel runs one of
// bounce, shake and orbit at a time: they share the bytes from + 0x48.
#pragma once

#include <cstdint>

namespace motionimage {

// Offsets from the channel's base.
constexpr uint32_t kChBouncePhase = 0x20;    // word: 0 rising, otherwise falling
constexpr uint32_t kChBounceBase = 0x22;     // word: scroll offset y at the start
constexpr uint32_t kChBounceSpeed = 0x48;    // word V
constexpr uint32_t kChBounceGravity = 0x4A;  // word G
constexpr uint32_t kChBounceFraction = 0x4C;  // word F
constexpr uint32_t kChBounceHeight = 0x4E;   // word H
constexpr uint32_t kChShakeY = 0x48;         // three y bytes of the shake pairs
constexpr uint32_t kChShakeX = 0x4B;         // and the three x bytes
constexpr uint32_t kChOrbitPhase1 = 0x4D;
constexpr uint32_t kChOrbitPhase2 = 0x4E;
constexpr uint32_t kChOrbitPhase3 = 0x4F;

// The orbit's work bytes, set right before each step.
constexpr uint32_t kOrbitTable = 0x31C5B;       // + 4e: amplitudes a1-a4 of entry e (battle data)

}  // namespace motionimage
