// Whether an object operand is one of the three party members.
#pragma once

#include "core/state/PlayData.h"

namespace fieldparty {

constexpr int kPartySlots = 3;
constexpr int kEmptySlotBit = 0x80;  // a party slot without an object
constexpr int kOperandMask = 0x7E;   // object operands are even, 0-126

inline bool isPartyMember(const PlayData& play, int operand) {
    for (int s = 0; s < kPartySlots; ++s) {
        if ((play.partyObjects[s] & kEmptySlotBit) == 0 && (play.partyObjects[s] & kOperandMask) == operand) return true;
    }
    return false;
}

}  // namespace fieldparty
