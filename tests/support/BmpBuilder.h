#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {

// A 4- or 8-bit BMP file as the paletted loader reads it: the 14-byte file
// header, a 40-byte info header, the palette (B, G, R, 0 per entry) and the
// pixels. `rows` holds the stored rows bottom-up and packed, (width x bits +
// 7) / 8 bytes each; every whole row is written padded to the format's
// 4-byte stride, and a partial row at the end is written as it is.
std::vector<uint8_t> makePalettedBmp(int32_t width, int32_t height, uint16_t bits,
                                     const std::vector<uint32_t>& paletteRgb, const std::vector<uint8_t>& rows,
                                     uint32_t usedColours);

}  // namespace testsupport
