/*
 * Turns a paletted BMP into RGBA texels that carry the palette index in red, together with a
 * separate colour table. decodePalettedBmp() first checks the header, the palette range and the
 * pixel range, and writes to the caller's objects only after that. The two row functions supply
 * the sizes: the stride steps from row to row, while the packed size bounds the last row.
 */
#include "core/files/PalettedBmp.h"

namespace {

constexpr size_t kHeaderBytes = 50;        // up to the used-colour count at 46
constexpr int64_t kMaxSide = 8192;
// The area limit is tighter than the side limit: 8192 x 2048 is exactly 16777216 texels and
// passes, 8192 x 8192 does not.
constexpr int64_t kMaxTexels = 16 << 20;

uint32_t u16At(const uint8_t* b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t u32At(const uint8_t* b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

}  // namespace

// Nine pixels of 4 bits are 36 bits, so (36 + 31) / 32 = 2 words, or 8 bytes; bmpPackedRowBytes()
// gives 5 for the same row.
uint64_t bmpRowStride(uint64_t width, uint32_t bits) {
    constexpr uint64_t kWordBits = 32;
    constexpr uint64_t kWordBytes = 4;
    return (width * bits + kWordBits - 1) / kWordBits * kWordBytes;
}

uint64_t bmpPackedRowBytes(uint64_t width, uint32_t bits) {
    constexpr uint64_t kByteBits = 8;
    return (width * bits + kByteBits - 1) / kByteBits;
}

bool decodePalettedBmp(const uint8_t* bytes, size_t size, std::vector<cocos2d::Color4B>& palette, PalettedBmpPixels& out) {
    if (!bytes || size < kHeaderBytes || bytes[0] != 'B' || bytes[1] != 'M') return false;
    const uint64_t pixelOffset = u16At(bytes, 10);
    const uint64_t infoSize = u32At(bytes, 14);
    const int64_t width = static_cast<int32_t>(u32At(bytes, 18));
    // Read as signed, so a negative height, which marks a top-down BMP, fails the check below.
    const int64_t height = static_cast<int32_t>(u32At(bytes, 22));
    const uint32_t bits = u16At(bytes, 28);
    const uint64_t usedColours = u32At(bytes, 46);
    if (bits != 4 && bits != 8) return false;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || width * height > kMaxTexels) return false;

    const uint64_t paletteSize = uint64_t{1} << bits;
    const uint64_t fileEntries = usedColours < paletteSize ? usedColours : paletteSize;
    const uint64_t paletteStart = 14 + infoSize;
    if (paletteStart + 4 * fileEntries > size) return false;

    const uint64_t w = static_cast<uint64_t>(width), h = static_cast<uint64_t>(height);
    const uint64_t stride = bmpRowStride(w, bits);
    // A file may end right after the last row's pixels, without its padding.
    const uint64_t pixelBytes = (h - 1) * stride + bmpPackedRowBytes(w, bits);
    if (pixelOffset + pixelBytes > size) return false;

    palette.resize(paletteSize, cocos2d::Color4B(0, 0, 0, 255));
    for (uint64_t i = 0; i < fileEntries; ++i) {
        const uint8_t* e = bytes + paletteStart + 4 * i;
        // Palette entries are stored blue, green, red; the fourth byte is ignored.
        palette[i] = cocos2d::Color4B(e[2], e[1], e[0], 255);
    }
    palette[0].a = 0;

    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.texels.assign(w * h * 4, 0);
    const uint8_t* pixels = bytes + pixelOffset;
    for (uint64_t k = 0; k < h; ++k) {
        // With 3 rows, the top output row (k = 0) comes from stored row 2.
        const uint64_t row = h - 1 - k;
        uint8_t* dst = out.texels.data() + k * w * 4;
        const uint8_t* src = pixels + row * stride;
        if (bits == 8) {
            for (uint64_t x = 0; x < w; ++x) dst[4 * x] = src[x];
        } else {
            for (uint64_t x = 0; x < w; ++x) {
                const uint8_t byte = src[x / 2];
                // The left pixel sits in the high half: byte 0xA3 gives 0xA0, then 0x30.
                dst[4 * x] = (x & 1) ? static_cast<uint8_t>(byte << 4) : static_cast<uint8_t>(byte & 0xF0);
            }
        }
    }
    return true;
}
