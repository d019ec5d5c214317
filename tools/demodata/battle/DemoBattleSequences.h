// The demo fight's action sequences as the battle data image holds them: the
// party's three sequences and the animation index every action of the fight
// reads, at console bank 4 of the image. The battle event group lays these
// bytes into the image it writes; the battle sequence group writes the
// tables that lead each action to them and the mite's own sequence. Each
// action plays its sound as its figure shows (battle effects, which the
// battle sounds group writes).
#pragma once

#include <cstdint>
#include <vector>

namespace demobattle {

// Bank-4 addresses (image 0x40000 + address).
constexpr uint32_t kPartyBlowSequence = 0x0000;  // the blow: its sound and figure, then the end
constexpr uint32_t kPartyTechSequence = 0x0010;  // a tech: its battle event, its sound and figure, the end
constexpr uint32_t kPartyItemSequence = 0x0020;  // an item: the same with the item's sound
constexpr uint32_t kAnimationIndex = 0x0100;     // the animation index of every action
constexpr int kAnimationEntries = 16;            // an index holds sixteen animations

// The actions' sounds: the blow's thump, Spark Ring's crackle, the mite's
// snapping bite and the Mint Tonic, which sounds as it does from the menu
// (an effect of the first eleven, which both sets share).
constexpr int kBlowSound = 0x40;
constexpr int kSparkRingSound = 0x43;
constexpr int kBiteSound = 0x45;
constexpr int kTonicSound = 6;

// The bank's bytes from address 0 up to the end of the animation index.
std::vector<uint8_t> demoPartySequenceBank();

}  // namespace demobattle
