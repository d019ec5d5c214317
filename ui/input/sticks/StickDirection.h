// Direction bits of an analogue stick position.
#pragma once

#include <cstdint>

// The button-word direction bits for a stick at (x, y), y growing upwards:
// one direction within 20.78 degrees of an axis, the diagonal between 20.78
// and 69.22 degrees. The caller applies its own dead zone first.
uint32_t stickAngleToDirection(float x, float y);
