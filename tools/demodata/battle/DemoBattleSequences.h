// The demo fight's action sequences as the battle data image holds them: the
// party's two sequences and the animation index every action of the fight
// reads, at console bank 4 of the image. The battle event group lays these
// bytes into the image it writes; the battle sequence group writes the
// tables that lead each action to them and the mite's own sequence.
#pragma once

#include <cstdint>
#include <vector>

namespace demobattle {

// Bank-4 addresses (image 0x40000 + address).
constexpr uint32_t kPartyBlowSequence = 0x0000;   // the blow: its figure, then the end
constexpr uint32_t kPartyEventSequence = 0x0010;  // a tech or an item: its battle event, its figure, the end
constexpr uint32_t kAnimationIndex = 0x0100;      // the animation index of every action
constexpr int kAnimationEntries = 16;             // an index holds sixteen animations

// The bank's bytes from address 0 up to the end of the animation index.
std::vector<uint8_t> demoPartySequenceBank();

}  // namespace demobattle
