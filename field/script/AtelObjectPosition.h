// An object's position words kept together: the 16-bit position in 1/16
// pixel, its tile (bits 8-15) and its fraction (bits 0-7).
#pragma once

#include "core/state/AtelObject.h"
#include "field/script/AtelObjectWords.h"

inline void setAtelPosition(AtelObject& o, int x, int y) {
    constexpr int kPositionMask = 0xFFFF;
    constexpr int kFractionMask = 0xFF;
    x &= kPositionMask;
    y &= kPositionMask;
    o.v[atelword::kPosX] = x;
    o.v[atelword::kTileX] = x >> 8;
    o.v[atelword::kXFraction] = x & kFractionMask;
    o.v[atelword::kPosY] = y;
    o.v[atelword::kTileY] = y >> 8;
    o.v[atelword::kYFraction] = y & kFractionMask;
}
