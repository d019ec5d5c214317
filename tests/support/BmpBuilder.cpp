#include "tests/support/BmpBuilder.h"

namespace testsupport {

namespace {

void put(std::vector<uint8_t>& out, size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

std::vector<uint8_t> makePalettedBmp(int32_t width, int32_t height, uint16_t bits,
                                     const std::vector<uint32_t>& paletteRgb, const std::vector<uint8_t>& pixels,
                                     uint32_t usedColours) {
    const size_t paletteBytes = 4 * paletteRgb.size();
    const size_t pixelOffset = 54 + paletteBytes;
    std::vector<uint8_t> out(pixelOffset, 0);
    out[0] = 'B';
    out[1] = 'M';
    put(out, 2, static_cast<uint32_t>(pixelOffset + pixels.size()), 4);
    put(out, 10, static_cast<uint32_t>(pixelOffset), 4);
    put(out, 14, 40, 4);
    put(out, 18, static_cast<uint32_t>(width), 4);
    put(out, 22, static_cast<uint32_t>(height), 4);
    put(out, 26, 1, 2);
    put(out, 28, bits, 2);
    put(out, 34, static_cast<uint32_t>(pixels.size()), 4);
    put(out, 46, usedColours, 4);
    for (size_t i = 0; i < paletteRgb.size(); ++i) {
        const uint32_t rgb = paletteRgb[i];
        out[54 + 4 * i] = static_cast<uint8_t>(rgb);            // blue
        out[54 + 4 * i + 1] = static_cast<uint8_t>(rgb >> 8);   // green
        out[54 + 4 * i + 2] = static_cast<uint8_t>(rgb >> 16);  // red
    }
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

}  // namespace testsupport
