// State of the world's screen overlays that the native calls switch on: the
// shape, the bars and the silhouette (drawn by the overlay routines).
#pragma once

#include <cstdint>

struct WorldOverlayState {
    uint8_t shapeOn = 0;
    uint8_t shapeKind = 0;  // 0 dot, 1 two half discs
    uint8_t barAnimation = 0;
    uint8_t barsOn = 0;
    uint8_t barIndex = 0;
    uint8_t barStep = 0;
    uint8_t silhouetteState = 0;
    uint8_t silhouetteCounter = 0;
    uint8_t silhouettePulse = 0;
    uint8_t silhouetteStarted = 0;
    // The dissolving picture: the 16-byte stipple source, one 8 x 8 bit
    // record per picture quarter, and the pixels the picture has sunk.
    static constexpr int kSilhouetteRecords = 64;
    static constexpr int kSilhouetteRecordBytes = 8;
    uint8_t silhouetteSource[2 * kSilhouetteRecordBytes] = {};
    uint8_t silhouettePixels[kSilhouetteRecords][kSilhouetteRecordBytes] = {};
    int32_t silhouetteShift = 0;
};
