// The event-script opcodes that hand the sound port a request, and the
// effect the item opcode plays with its item.
#pragma once

#include <cstdint>

namespace atelsound {

constexpr uint8_t kEffectOpcode = 0xE8;       // s: effect s on the first effect channel
constexpr uint8_t kMusicOpcode = 0xEA;        // m: music m, remembered as the current music
constexpr uint8_t kPortCommandOpcode = 0xEC;  // c a b: port command c with a and b
constexpr uint8_t kItemOpcode = 0xCA;         // lo hi: one item into the bag, with kItemGetEffect
constexpr uint8_t kItemGetEffect = 4;

}  // namespace atelsound
