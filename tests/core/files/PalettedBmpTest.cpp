/*
 * Checks the decoding of 4-bit and 8-bit BMP bytes into a colour palette and RGBA texels whose red
 * channel carries the palette index. The tests build files in memory, decode them and read the
 * result back through red(), which counts y from the top while the file stores the bottom row
 * first. They cover nibble order, padded row strides, palette entries beyond the used colours and
 * headers that disagree with the data. A refused file must leave the caller's palette as it was.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/files/PalettedBmp.h"
#include "tests/support/BmpBuilder.h"

using cocos2d::Color4B;
using testsupport::makePalettedBmp;

namespace {

// Texels take four bytes each, row after row from the top, so with width 8 pixel (1, 1) has its
// red byte at 4 * (8 + 1) = 36.
uint8_t red(const PalettedBmpPixels& p, int x, int y) { return p.texels[4 * (y * p.width + x)]; }

TEST(PalettedBmpTest, FourBitRowsArePackedBottomUpHighNibbleFirst) {
    // Width 8, height 2: stored row 0 is the bottom row, row 1 the top.
    const std::vector<uint8_t> pixels = {0x12, 0x34, 0x56, 0x78, 0x3A, 0xBC, 0xDE, 0xF0};
    // Three colours are passed but the last argument declares only two as used, which is why entry
    // 2 is expected black below and not 0x708090.
    const auto file = makePalettedBmp(8, 2, 4, {0x102030, 0x405060, 0x708090}, pixels, 2);
    std::vector<Color4B> palette;
    PalettedBmpPixels out;
    ASSERT_TRUE(decodePalettedBmp(file.data(), file.size(), palette, out));
    ASSERT_EQ(out.width, 8);
    ASSERT_EQ(out.height, 2);
    // A 4-bit index sits in the high nibble of red: the top row starts with byte 0x3A, so index 3
    // reads as 0x30 and index 10 as 0xA0.
    EXPECT_EQ(red(out, 0, 0), 0x30);
    EXPECT_EQ(red(out, 1, 0), 0xA0);
    EXPECT_EQ(red(out, 7, 0), 0x00);
    EXPECT_EQ(red(out, 0, 1), 0x10);
    EXPECT_EQ(red(out, 1, 1), 0x20);
    for (size_t i = 0; i < out.texels.size(); i += 4) {
        EXPECT_EQ(out.texels[i + 1] | out.texels[i + 2] | out.texels[i + 3], 0);
    }
    // The palette is filled to the 16 entries that four bits can address, so no index in a texel
    // can point past its end.
    ASSERT_EQ(palette.size(), 16u);
    EXPECT_EQ(palette[0], Color4B(0x10, 0x20, 0x30, 0));  // index 0 transparent
    EXPECT_EQ(palette[1], Color4B(0x40, 0x50, 0x60, 255));
    EXPECT_EQ(palette[2], Color4B(0, 0, 0, 255));  // beyond the used colours: opaque black
    EXPECT_EQ(palette[15], Color4B(0, 0, 0, 255));
}

TEST(PalettedBmpTest, EightBitPaletteAndTexels) {
    const auto file8 = makePalettedBmp(4, 2, 8, std::vector<uint32_t>(256, 0xFFFFFF), {1, 2, 3, 4, 5, 6, 7, 8}, 256);
    // Starts with a stale entry, so the size check below also shows that decoding replaces the
    // palette and does not append to it.
    std::vector<Color4B> palette = {Color4B(9, 9, 9, 9)};
    PalettedBmpPixels out;
    ASSERT_TRUE(decodePalettedBmp(file8.data(), file8.size(), palette, out));
    EXPECT_EQ(palette.size(), 256u);
    EXPECT_EQ(palette[0], Color4B(255, 255, 255, 0));
    // Eight-bit indices are stored in red unshifted, unlike the 4-bit ones. The top row is the
    // second stored one, 5 to 8.
    EXPECT_EQ(red(out, 0, 0), 5);
    EXPECT_EQ(red(out, 3, 0), 8);
    EXPECT_EQ(red(out, 0, 1), 1);
}

// Stored rows are padded to whole 4-byte words. Each width is written with
// the padding filled by 0xEE, so a reader that takes rows packed, or steps
// by the wrong stride, shows a wrong index.
TEST(PalettedBmpTest, RowsStepByTheFormatsPaddedStride) {
    // The stride is the packed row rounded up to a multiple of four: 9 pixels at 4 bits pack into
    // 5 bytes and take 8, and 17 pack into 9 and take 12.
    const struct { int width; uint16_t bits; size_t stride; } cases[] = {
        {1, 4, 4}, {3, 4, 4}, {7, 4, 4}, {8, 4, 4}, {9, 4, 8}, {17, 4, 12},
        {1, 8, 4}, {3, 8, 4}, {4, 8, 4}, {5, 8, 8}, {13, 8, 16},
    };
    constexpr int kHeight = 3;
    constexpr uint8_t kPadding = 0xEE;
    for (const auto& c : cases) {
        EXPECT_EQ(bmpRowStride(static_cast<uint64_t>(c.width), c.bits), c.stride) << c.width << "@" << c.bits;
        const size_t used = static_cast<size_t>(bmpPackedRowBytes(static_cast<uint64_t>(c.width), c.bits));
        // Index of pixel (x, stored row r): distinct per row, within 4 bits.
        auto index = [&](int x, int r) { return static_cast<uint8_t>((x + 5 * r + 1) & 0x0F); };
        std::vector<uint8_t> pixels;
        for (int r = 0; r < kHeight; ++r) {
            std::vector<uint8_t> row(c.stride, kPadding);
            // The used bytes must be cleared of the 0xEE filler first, because the 4-bit branch
            // ORs its nibbles in.
            for (size_t i = 0; i < used; ++i) row[i] = 0;
            for (int x = 0; x < c.width; ++x) {
                if (c.bits == 8) {
                    row[static_cast<size_t>(x)] = index(x, r);
                } else {
                    // Even x goes into the high nibble and odd x into the low one. With an odd
                    // width the last low nibble stays 0.
                    row[static_cast<size_t>(x / 2)] |= static_cast<uint8_t>(index(x, r) << ((x & 1) ? 0 : 4));
                }
            }
            pixels.insert(pixels.end(), row.begin(), row.end());
        }
        // Written by hand (not through the builder) so the layout is the
        // format's own, then read back.
        auto file = makePalettedBmp(c.width, kHeight, c.bits, {0x010203}, {}, 1);
        // Built without pixels, the file ends where its pixel data has to begin, so its size is
        // the offset of the first stored row.
        const size_t pixelOffset = file.size();
        file.insert(file.end(), pixels.begin(), pixels.end());
        std::vector<Color4B> palette;
        PalettedBmpPixels out;
        ASSERT_TRUE(decodePalettedBmp(file.data(), file.size(), palette, out)) << c.width << "@" << c.bits;
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < c.width; ++x) {
                // Picture row y is stored row kHeight - 1 - y, so the top left pixel comes from
                // stored row 2: index 11, which reads as 0xB0 at 4 bits.
                const uint8_t want = c.bits == 8 ? index(x, kHeight - 1 - y) : index(x, kHeight - 1 - y) << 4;
                if (red(out, x, y) != want) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << c.width << "@" << c.bits;

        // The builder the other tests use writes the same bytes from packed rows.
        std::vector<uint8_t> packed;
        for (int r = 0; r < kHeight; ++r) {
            const auto from = pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(r) * c.stride);
            packed.insert(packed.end(), from, from + static_cast<std::ptrdiff_t>(used));
        }
        const auto built = makePalettedBmp(c.width, kHeight, c.bits, {0x010203}, packed, 1);
        ASSERT_EQ(built.size(), file.size()) << c.width << "@" << c.bits;
        for (size_t i = pixelOffset; i < built.size(); ++i) {
            if ((i - pixelOffset) % c.stride >= used) continue;  // the builder pads with 0, not 0xEE
            EXPECT_EQ(built[i], file[i]) << c.width << "@" << c.bits << " byte " << i;
        }

        // The last row may end the file without its padding; a byte less is
        // too short.
        file.resize(file.size() - (c.stride - used));
        EXPECT_TRUE(decodePalettedBmp(file.data(), file.size(), palette, out)) << c.width << "@" << c.bits;
        file.pop_back();
        EXPECT_FALSE(decodePalettedBmp(file.data(), file.size(), palette, out)) << c.width << "@" << c.bits;
    }
}

TEST(PalettedBmpTest, LyingHeadersAreRejectedWithoutTouchingThePalette) {
    const std::vector<uint8_t> pixels(32, 0x11);
    // Eight by four pixels at 8 bits fill all 32 bytes without padding, so losing a single byte
    // already cuts into the last row.
    auto base = [&] { return makePalettedBmp(8, 4, 8, {0x010203}, pixels, 1); };
    using Bytes = std::vector<uint8_t>;
    // Each entry damages one little-endian header field or the file's length. Height 200 would
    // need 1600 bytes where 32 exist, and 0xFFFFFFFC is a height of -4. Bit count 0x108 keeps 8 in
    // its low byte, so a reader of that byte alone would accept it.
    const struct {
        const char* name;
        void (*damage)(Bytes&);
    } cases[] = {
        {"pixels run past the end", [](Bytes& f) { f.pop_back(); }},
        {"height larger than the data", [](Bytes& f) { f[22] = 200; }},
        {"huge width", [](Bytes& f) { f[18] = 0xFF, f[19] = 0xFF, f[20] = 0xFF, f[21] = 0x7F; }},
        {"negative height", [](Bytes& f) { f[22] = 0xFC, f[23] = 0xFF, f[24] = 0xFF, f[25] = 0xFF; }},
        {"zero width", [](Bytes& f) { f[18] = 0; }},
        {"32 bits per pixel", [](Bytes& f) { f[28] = 32; }},
        {"bit count 0x108", [](Bytes& f) { f[29] = 1; }},
        {"info header past the end", [](Bytes& f) { f[14] = 0xF0, f[15] = 0xFF, f[16] = 0xFF, f[17] = 0xFF; }},
        {"more used colours than stored", [](Bytes& f) { f[46] = 0, f[47] = 1; }},
        {"pixel offset past the end", [](Bytes& f) { f[10] = 0xFF, f[11] = 0xFF; }},
        {"not a BMP", [](Bytes& f) { f[0] = 'X'; }},
        {"header cut short", [](Bytes& f) { f.resize(40); }},
    };
    for (const auto& c : cases) {
        Bytes file = base();
        c.damage(file);
        std::vector<Color4B> palette = {Color4B(1, 2, 3, 4)};
        PalettedBmpPixels out;
        EXPECT_FALSE(decodePalettedBmp(file.data(), file.size(), palette, out)) << c.name;
        EXPECT_EQ(palette.size(), 1u) << c.name;
        EXPECT_TRUE(out.texels.empty()) << c.name;
    }
    std::vector<Color4B> palette;
    PalettedBmpPixels out;
    // The undamaged file must decode, otherwise the rejections above could come from the base file
    // and not from the damage.
    const auto good = base();
    EXPECT_TRUE(decodePalettedBmp(good.data(), good.size(), palette, out));
    EXPECT_FALSE(decodePalettedBmp(nullptr, 0, palette, out));
}

}  // namespace
