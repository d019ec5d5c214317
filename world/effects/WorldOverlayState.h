// State of the world's screen overlays: what the native calls switch on (the
// shape, the cut-out, the bars and the silhouette, drawn by the overlay
// routines of WorldScreenOverlays.h), the colour of the shapes and bars, and
// the painter that draws them.
#pragma once

#include <cstdint>
#include <memory>

class WorldOverlayPainter;

struct WorldOverlayState {
    // Shapes and bars are drawn in this colour (RGBA 0..1), set by the
    // window state every frame.
    float overlayColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int32_t windowState = 0;
    uint8_t shapeOn = 0;
    uint8_t shapeKind = 0;  // 0 dot, 1 two half discs, 2 flat ellipse
    int32_t shapeLayerA = 0;  // the overlay layers (0 or 1) that show the shape and bars
    int32_t shapeLayerB = 0;
    int32_t shapeX = 0;  // console pixels, published by the event routines
    int32_t shapeY = 0;
    int32_t shapeSize = 0;
    // The cut-out erases a shape from layer 0 for one frame.
    uint8_t cutOutOn = 0;
    int32_t cutOutX = 0;
    int32_t cutOutY = 0;
    int32_t cutOutSize = 0;
    uint8_t barAnimation = 0;  // 1: the bars narrow
    uint8_t barsOn = 0;
    uint8_t barIndex = 0;
    uint8_t barStep = 0;
    struct Bar {
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t length = 0;
        int32_t mode = 0;  // 1: one frame, 2: two frames
    };
    Bar bars[2];
    uint8_t silhouetteState = 0;  // 0 none, 1 pulsing silhouette, 2 dissolving picture
    // Frames since the silhouette started; the pulse periods run past 255.
    int32_t silhouetteCounter = 0;
    int32_t silhouettePulse = 0;
    int32_t silhouetteGrey = 0;  // grey level (0..255) of the pieces this frame
    uint8_t silhouetteStarted = 0;
    float silhouetteRotation = 0.0f;  // degrees of the wave
    // The dissolving picture: the 16-byte stipple source, one 8 x 8 bit
    // record per picture quarter, and the pixels the picture has sunk.
    static constexpr int kSilhouetteRecords = 64;
    static constexpr int kSilhouetteRecordBytes = 8;
    uint8_t silhouetteSource[2 * kSilhouetteRecordBytes] = {};
    uint8_t silhouettePixels[kSilhouetteRecords][kSilhouetteRecordBytes] = {};
    int32_t silhouetteShift = 0;
    // The drawing side: kept targets and textures, made on the first frame
    // that has a map layer to draw into.
    std::unique_ptr<WorldOverlayPainter, void (*)(WorldOverlayPainter*)> overlayPainter{nullptr, nullptr};
};
