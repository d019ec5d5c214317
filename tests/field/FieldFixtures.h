#pragma once

// Small fixtures shared by the field tests: a chip store whose every chip
// has pixels of its own, and helpers that tell which chip a buffer shows.

#include <cstdint>
#include <memory>

#include "field/render/FieldChipStore.h"
#include "field/render/LayerPixelBuffer.h"

namespace fieldfix {

// Pixel (x, y) of pixel page p in the patterned store: never 0 except at
// pixel (0, 0) of every chip, so zero-pixel handling shows.
inline std::uint8_t patternPixel(int page, int x, int y) {
    if (x % 16 == 0 && y % 16 == 0) {
        return 0;
    }
    return static_cast<std::uint8_t>(1 + (page * 71 + (y / 16) * 29 + (x / 16) * 13 + (y % 16) * 5 + (x % 16)) % 254);
}

inline std::unique_ptr<FieldChipStore> patternedStore() {
    auto store = std::make_unique<FieldChipStore>();
    for (int p = 0; p < FieldChipStore::kPageCount; ++p) {
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                store->pixelPages[p][y * 256 + x] = patternPixel(p, x, y);
            }
        }
    }
    return store;
}

inline LayerPixelBuffer makeBuffer(int width, int height, std::uint8_t fill = 0) {
    LayerPixelBuffer buffer;
    buffer.reset(width, height);
    for (LayerPixel& p : buffer.pixels) {
        p.r = fill;
    }
    return buffer;
}

inline std::uint8_t red(const LayerPixelBuffer& buffer, int x, int y) {
    return buffer.pixels[static_cast<std::size_t>(y) * buffer.width + x].r;
}

// True when the 16 x 16 block at (destX, destY) shows chip `chip` of pixel
// page `pixelPage`: every non-zero chip pixel is there, and every zero chip
// pixel reads `zeroReads` (0 in copy mode, the background in overlay mode).
inline bool showsChip(const LayerPixelBuffer& buffer, int pixelPage, int chip, int destX, int destY,
                      int zeroReads) {
    const int sx = 16 * (chip % 16);
    const int sy = 16 * (chip / 16);
    for (int i = 0; i < 16; ++i) {
        for (int j = 0; j < 16; ++j) {
            const int want = patternPixel(pixelPage, sx + j, sy + i);
            const LayerPixel& got = buffer.pixels[static_cast<std::size_t>(destY + i) * buffer.width + destX + j];
            if (got.g != 0 || got.b != 0 || got.a != 0) {
                return false;
            }
            if (got.r != (want != 0 ? want : zeroReads)) {
                return false;
            }
        }
    }
    return true;
}

// True when every pixel of the 16 x 16 block at (x, y) has red `value`.
inline bool blockIs(const LayerPixelBuffer& buffer, int x, int y, int value) {
    for (int i = 0; i < 16; ++i) {
        for (int j = 0; j < 16; ++j) {
            if (red(buffer, x + j, y + i) != value) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace fieldfix
