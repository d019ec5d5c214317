// The sprite priorities of an object's lower and upper half: from its own
// priority code, or, when that code has bit 7, from the chip it stands on.
#pragma once

#include "core/state/AtelObject.h"
#include "field/script/AtelObjectFields.h"

// a and b are attribute bytes C and B of the chip: bit 6 puts the lower or
// upper half in front.
inline void computeObjectPriority(AtelObject& o, int a, int b) {
    constexpr int kFromChip = 0x80;
    constexpr int kInFrontBit = 0x40;
    constexpr int kNormal = 0x20;
    constexpr int kInFront = 0x30;
    constexpr int kLowerCode = 0x30;
    constexpr int kUpperCode = 3;
    const int k = o.v[atelword::kDrawPriority];
    if ((k & kFromChip) != 0) {
        o.v[atelword::kLowerPriority] = (a & kInFrontBit) != 0 ? kInFront : kNormal;
        o.v[atelword::kUpperPriority] = (b & kInFrontBit) != 0 ? kInFront : kNormal;
    } else {
        o.v[atelword::kLowerPriority] = k & kLowerCode;
        o.v[atelword::kUpperPriority] = (k & kUpperCode) << 4;
    }
    o.v[atelword::kDrawWord] = o.v[atelword::kUpperPriority] << 8 | o.v[atelword::kLowerPriority];
}
