#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {

// A 4- or 8-bit BMP file in the packed form the paletted loader reads: the
// 14-byte file header, a 40-byte info header, the palette (B, G, R, 0 per
// entry) and the pixel bytes as given (stored rows bottom-up, no padding).
std::vector<uint8_t> makePalettedBmp(int32_t width, int32_t height, uint16_t bits,
                                     const std::vector<uint32_t>& paletteRgb, const std::vector<uint8_t>& pixels,
                                     uint32_t usedColours);

}  // namespace testsupport
