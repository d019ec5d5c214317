/*
 * Sizes a pixel buffer and zeroes every texel, so no old picture survives.
 */
#include "field/render/LayerPixelBuffer.h"

void LayerPixelBuffer::reset(int newWidth, int newHeight) {
    width = newWidth > 0 ? newWidth : 0;
    height = newHeight > 0 ? newHeight : 0;
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), LayerPixel{});
}
