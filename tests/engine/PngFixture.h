/*
 * Encodes raw samples into a PNG byte vector through libpng, with nothing written to disk: header
 * and optional palette chunks go first, then the image one row at a time.
 */
#pragma once

// Builds small PNG files in memory with libpng, for picture tests.

#include <png.h>

#include <vector>

namespace enginetest {

// colorType: PNG_COLOR_TYPE_*; pixels packed per channel at bitDepth 8 (16:
// each sample is written as two equal bytes). palette/trns used for palette.
inline std::vector<unsigned char> makePng(int width, int height, int colorType, const std::vector<unsigned char>& pixels,
                                          int bitDepth = 8, const std::vector<png_color>& palette = {},
                                          const std::vector<unsigned char>& trns = {}) {
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng hands over its output in pieces, so the callback appends each one to the vector it
    // gets back as its io pointer.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t len) {
            auto* v = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + len);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bitDepth, colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Both chunks must be set before png_write_info, which writes them ahead of the image data.
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!trns.empty()) png_set_tRNS(png, info, trns.data(), static_cast<int>(trns.size()), nullptr);
    png_write_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<unsigned char> row(rowBytes);
    // pixels must hold height unpadded rows of equal length, and height must not be 0, as it
    // divides here.
    const size_t srcRow = pixels.size() / static_cast<size_t>(height);
    for (int y = 0; y < height; ++y) {
        const unsigned char* src = pixels.data() + srcRow * static_cast<size_t>(y);
        if (bitDepth == 16) {
            // A sample v becomes v * 257, so 0x80 turns into 0x8080, and byte order makes no
            // difference.
            for (size_t i = 0; i < srcRow; ++i) row[2 * i] = row[2 * i + 1] = src[i];
        } else {
            std::copy(src, src + rowBytes, row.begin());
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace enginetest
