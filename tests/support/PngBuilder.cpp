/*
 * Builds PNG files in memory: the signature, then an IHDR, one IDAT and an empty IEND chunk, each
 * framed by a big-endian length and a CRC. makePatternPng fills a pixel buffer and leaves the
 * encoding to makeRgbaPng.
 */
#include "tests/support/PngBuilder.h"

#include <zlib.h>

#include <string>

namespace testsupport {

namespace {

void putBe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    putBe32(out, static_cast<uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length, so its start is taken after the
    // length is written.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBe32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

}  // namespace

std::vector<uint8_t> makeRgbaPng(int width, int height, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    putBe32(header, static_cast<uint32_t>(width));
    putBe32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter method, no interlace
    chunk(out, "IHDR", header);
    std::vector<uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        // The rows are copied unchecked, so rgba must hold at least width * height * 4 bytes.
        const auto row = rgba.begin() + static_cast<std::ptrdiff_t>(y) * width * 4;
        raw.insert(raw.end(), row, row + width * 4);
    }
    // compressBound gives the worst-case size; compress then sets size to the bytes it used, and
    // the buffer is cut to that.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(size);
    compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(size);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

std::vector<uint8_t> makePatternPng(int width, int height, uint8_t alpha) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Every fourth byte is an alpha. Byte 37 is a green one and gets 259 - 256 = 3.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = (i % 4 == 3) ? alpha : static_cast<uint8_t>(i * 7);
    return makeRgbaPng(width, height, rgba);
}

}  // namespace testsupport
