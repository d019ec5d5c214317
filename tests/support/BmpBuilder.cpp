/*
 * Writes a paletted BMP from packed rows, header fields first and pixels last. Sizes and offsets
 * in the header are computed from the bytes really written, while width, height, bit depth and
 * colour count are copied from the arguments unchecked. A test can therefore make a header that
 * disagrees with its contents.
 */
#include "tests/support/BmpBuilder.h"

#include <algorithm>

#include "core/files/PalettedBmp.h"

namespace testsupport {

namespace {

// Writes the low bytes of value, lowest first, over bytes that already exist.
void put(std::vector<uint8_t>& out, size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

std::vector<uint8_t> makePalettedBmp(int32_t width, int32_t height, uint16_t bits,
                                     const std::vector<uint32_t>& paletteRgb, const std::vector<uint8_t>& rows,
                                     uint32_t usedColours) {
    // A header that lies about the width (a test of the loader's checks)
    // gets its bytes unpadded.
    const size_t across = width > 0 ? static_cast<size_t>(width) : 0;
    const size_t rowBytes = static_cast<size_t>(bmpPackedRowBytes(across, bits));
    const size_t stride = static_cast<size_t>(bmpRowStride(across, bits));
    // With no row size to cut by, the rows go in as given. The loop below is skipped then, since a
    // step of zero would never end.
    std::vector<uint8_t> pixels = rowBytes == 0 ? rows : std::vector<uint8_t>();
    for (size_t at = 0; rowBytes != 0 && at < rows.size(); at += rowBytes) {
        const size_t n = std::min(rowBytes, rows.size() - at);
        pixels.insert(pixels.end(), rows.begin() + static_cast<std::ptrdiff_t>(at),
                      rows.begin() + static_cast<std::ptrdiff_t>(at + n));
        // Only a whole row is padded. At 8 bits and width 5 a row is 5 bytes and its stride 8, so
        // 12 input bytes become 8 + 8 + 2 = 18.
        if (n == rowBytes) pixels.resize(pixels.size() + stride - rowBytes, 0);
    }
    const size_t paletteBytes = 4 * paletteRgb.size();
    const size_t pixelOffset = 54 + paletteBytes;
    std::vector<uint8_t> out(pixelOffset, 0);
    out[0] = 'B';
    out[1] = 'M';
    put(out, 2, static_cast<uint32_t>(pixelOffset + pixels.size()), 4);
    put(out, 10, static_cast<uint32_t>(pixelOffset), 4);
    put(out, 14, 40, 4);
    // A negative width or height keeps its two's complement bits.
    put(out, 18, static_cast<uint32_t>(width), 4);
    put(out, 22, static_cast<uint32_t>(height), 4);
    put(out, 26, 1, 2);
    put(out, 28, bits, 2);
    put(out, 34, static_cast<uint32_t>(pixels.size()), 4);
    // Not compared with the palette's size, so the two may differ.
    put(out, 46, usedColours, 4);
    for (size_t i = 0; i < paletteRgb.size(); ++i) {
        const uint32_t rgb = paletteRgb[i];
        // Entries come as 0xRRGGBB, so 0x112233 is stored as 33 22 11 and the fourth byte stays 0.
        out[54 + 4 * i] = static_cast<uint8_t>(rgb);            // blue
        out[54 + 4 * i + 1] = static_cast<uint8_t>(rgb >> 8);   // green
        out[54 + 4 * i + 2] = static_cast<uint8_t>(rgb >> 16);  // red
    }
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

}  // namespace testsupport
