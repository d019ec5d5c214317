// The warp's memory-image cells and constant tables, shared by the warp
// routines and the warp drawing.
#pragma once

#include <cmath>
#include <cstdint>

namespace fieldwarp {

constexpr uint32_t kWarpPhase = 0x00123;          // 3 opening, 0 running, 2 closing, 8 dark
constexpr uint8_t kWarpPhaseOpening = 3;
constexpr uint8_t kWarpPhaseRunning = 0;
constexpr uint8_t kWarpPhaseClosing = 2;
constexpr uint8_t kWarpPhaseDark = 8;

constexpr int kWarpTableSize = 32;
constexpr int kWarpColourWeights = 32;

// The hole's and the disc's radius by frame counter & 31.
inline constexpr int kWarpRadiusTable[kWarpTableSize] = {
    2, 3, 3, 4, 5, 6, 7, 8, 9, 11, 12, 14, 16, 18, 20, 22, 25, 28, 31, 34, 38, 42, 47, 52, 59, 66, 74, 84, 96, 110, 127, 150,
};
// Kind 3's brightness by the pulse position's high byte.
inline constexpr int kWarpBrightnessTable[kWarpTableSize] = {
    15, 14, 12, 10, 8, 6, 4, 2, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15, 15, 15, 15, 15, 15, 15, 15,
};
// How strongly background colour 16 + k pulses.
inline constexpr int kWarpColourWeightTable[kWarpColourWeights] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 18, 20, 22, 22, 20, 18, 16, 14, 12, 10, 8, 7, 6, 5, 4, 3, 2, 1, 0,
};

// The console's sine of a 256-step turn, amplitude 127, rounded.
inline int warpSine(int k) {
    constexpr double kTurn = 2.0 * 3.14159265358979323846 / 256.0;
    return static_cast<int>(std::lround(127.0 * std::sin(kTurn * (k & 0xFF))));
}

}  // namespace fieldwarp
