#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Types.h"

// Decoding of 4- and 8-bit BMP pictures whose texels keep the palette index
// (drawn later with a palette shader): 8 bits give (index, 0, 0, 0), 4 bits
// give (index * 16, 0, 0, 0). Stored rows are padded to whole 4-byte words
// (bmpRowStride), bottom-up in the file, top-down in the result; the last
// row's padding may be missing. Every header field is checked against the
// file before use.
struct PalettedBmpPixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> texels;  // width * height * 4 bytes, RGBA
};

// Bytes one stored row of a BMP takes: width x bits rounded up to whole
// 32-bit words. Writers of the game's pictures use it too, so what they
// write and what the game reads agree for every width.
uint64_t bmpRowStride(uint64_t width, uint32_t bits);
// Bytes of one row's pixels without the padding: width x bits rounded up to
// whole bytes.
uint64_t bmpPackedRowBytes(uint64_t width, uint32_t bits);

// Fills out and the caller's palette (resized to 2^bits entries, new entries
// opaque black; the used colours from the file; entry 0 transparent).
// False, with both untouched, for anything but a sound 4- or 8-bit picture
// whose palette and pixels lie inside the file.
bool decodePalettedBmp(const uint8_t* bytes, size_t size, std::vector<cocos2d::Color4B>& palette, PalettedBmpPixels& out);
