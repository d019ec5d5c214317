// One object sprite the world logic hands to the map layer: the picture
// cell, the place in the sprite target, mirroring, the drawing pass (tag),
// the sprite palette (16 colours, RGBA) or none, and the crop line.
#pragma once

#include <cstdint>

struct WorldSpriteDraw {
    int list = 0;
    int col = 0;
    int row = 0;
    float x = 0.0f;
    float y = 0.0f;
    bool flipX = false;
    bool flipY = false;
    int tag = 0;
    const uint32_t* palette = nullptr;  // null: drawn as the picture is
    // When set, the sprite is cut at cropLimit - its height (in pixels).
    bool crop = false;
    float cropLimit = 0.0f;
};
