// The layout world 7 draws instead of its layout file: one value per cell,
// each cell's byte being (value - 1) modulo 256.
#pragma once

#include <cstdint>

// One cell of the built-in layout that differs from its layer's background.
struct WorldSevenCell {
    uint8_t layer;
    uint8_t row;
    uint8_t column;
    uint16_t value;
};

// The cells known so far, in layout order (WorldSevenLayoutData.cpp).
extern const WorldSevenCell kWorldSevenCells[];
extern const int kWorldSevenCellCount;

// Every other cell holds its layer's background: no chip in layer 0, chip
// byte 0 in layer 1.
constexpr uint16_t kWorldSevenBackground[2] = {1, 257};

// The byte a built-in value gives its cell (0 -> 255, 1 -> 0, 257 -> 0).
constexpr uint8_t worldSevenCellByte(int value) { return static_cast<uint8_t>((value - 1) & 0xFF); }
