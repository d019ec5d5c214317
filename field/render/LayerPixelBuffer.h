#pragma once

#include <cstdint>
#include <vector>

// One texel of a layer texture: the palette index in red, the other
// channels 0. Same four-byte r, g, b, a layout as the engine's colour type,
// so a buffer uploads as an RGBA8888 texture as it stands.
struct LayerPixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
};
static_assert(sizeof(LayerPixel) == 4);

// The pixels of one layer texture, row 0 at the top: the pixel at column x,
// row y is pixels[y * width + x].
struct LayerPixelBuffer {
    std::vector<LayerPixel> pixels;
    std::int32_t width = 0;
    std::int32_t height = 0;

    // Zero-filled buffer of the given size (a negative side counts as 0).
    void reset(int newWidth, int newHeight);
};
