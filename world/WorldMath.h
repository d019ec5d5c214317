// The small routines the world behaviours share: the two sine lookups, the
// angle toward a point and the rectangle outcode.
#pragma once

#include <cstdint>

class WorldImpl;

namespace worldmath {

// The signed sine of the angle in lengthReg() (256 steps a turn), back in
// lengthReg().
void sin256(WorldImpl& w);
// The sine of value (1024 steps a turn) from a half-turn table.
int sin1024Of(const uint8_t* table, int value);
void sin1024(WorldImpl& w, int32_t& value);
// The angle from point A toward the target point, the shorter way round the
// wrapping world.
void angleTo(WorldImpl& w);
// Which sides of a rectangle of rows and columns a cell lies outside.
void rectOutcode(WorldImpl& w);

}  // namespace worldmath
