// What the two steered carriers keep between steps.
#pragma once

#include <cstdint>

struct WorldFlightState {
    // The last straight direction of the steered figure: the formation's
    // lead writes the pad bit of it (0x800 up, 0x400 down, 0x200 left,
    // 0x100 right), the carrier the direction number (0..3).
    int32_t lastStraightDirection = 0;
};
