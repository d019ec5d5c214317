// The colour the era select's warp picture is multiplied with, and the dip
// in its opacity while that colour changes.
#pragma once

#include <cstdint>

#include "engine/base/Types.h"

// Seven tint colours, cycled: each held 8 s, then faded into the next over
// 4 s, the picture dimming in the first half of the fade.
extern const cocos2d::Color3B warpTintPalette[7];

struct WarpTint {
    int tintIndex = 0;
    float tintTimer = 0.0f;
    uint8_t tintFading = 1;
    int dimOffset = 0;  // -16..0
    cocos2d::Color3B tint{0, 0, 0};

    // The tint step, then the dim offset.
    void step(float dt);
    // The picture's opacity for the dim offset.
    int opacity() const { return (dimOffset + 16) * 127 / 16 + 128; }
};
