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
    // The window shape and cut-out the event routines publish, in console
    // pixels, and the two bars (spots) with the overlay layers that show
    // them; a bar's mode 1 lasts one frame, 2 two frames.
    int32_t shapeLayerA = 0;
    int32_t shapeLayerB = 0;
    int32_t shapeX = 0;
    int32_t shapeY = 0;
    int32_t shapeSize = 0;
    uint8_t cutOutOn = 0;
    int32_t cutOutX = 0;
    int32_t cutOutY = 0;
    int32_t cutOutSize = 0;
    struct Bar {
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t length = 0;
        int32_t mode = 0;
    };
    Bar bars[2];
};
