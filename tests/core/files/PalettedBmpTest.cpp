#include <gtest/gtest.h>

#include <vector>

#include "core/files/PalettedBmp.h"
#include "tests/support/BmpBuilder.h"

using cocos2d::Color4B;
using testsupport::makePalettedBmp;

namespace {

uint8_t red(const PalettedBmpPixels& p, int x, int y) { return p.texels[4 * (y * p.width + x)]; }

TEST(PalettedBmpTest, FourBitRowsArePackedBottomUpHighNibbleFirst) {
    // Width 8, height 2: stored row 0 is the bottom row, row 1 the top.
    const std::vector<uint8_t> pixels = {0x12, 0x34, 0x56, 0x78, 0x3A, 0xBC, 0xDE, 0xF0};
    const auto file = makePalettedBmp(8, 2, 4, {0x102030, 0x405060, 0x708090}, pixels, 2);
    std::vector<Color4B> palette;
    PalettedBmpPixels out;
    ASSERT_TRUE(decodePalettedBmp(file.data(), file.size(), palette, out));
    ASSERT_EQ(out.width, 8);
    ASSERT_EQ(out.height, 2);
    EXPECT_EQ(red(out, 0, 0), 0x30);
    EXPECT_EQ(red(out, 1, 0), 0xA0);
    EXPECT_EQ(red(out, 7, 0), 0x00);
    EXPECT_EQ(red(out, 0, 1), 0x10);
    EXPECT_EQ(red(out, 1, 1), 0x20);
    for (size_t i = 0; i < out.texels.size(); i += 4) {
        EXPECT_EQ(out.texels[i + 1] | out.texels[i + 2] | out.texels[i + 3], 0);
    }
    ASSERT_EQ(palette.size(), 16u);
    EXPECT_EQ(palette[0], Color4B(0x10, 0x20, 0x30, 0));  // index 0 transparent
    EXPECT_EQ(palette[1], Color4B(0x40, 0x50, 0x60, 255));
    EXPECT_EQ(palette[2], Color4B(0, 0, 0, 255));  // beyond the used colours: opaque black
    EXPECT_EQ(palette[15], Color4B(0, 0, 0, 255));
}

TEST(PalettedBmpTest, EightBitAndOddFourBitWidths) {
    const auto file8 = makePalettedBmp(3, 2, 8, std::vector<uint32_t>(256, 0xFFFFFF), {1, 2, 3, 4, 5, 6}, 256);
    std::vector<Color4B> palette = {Color4B(9, 9, 9, 9)};
    PalettedBmpPixels out;
    ASSERT_TRUE(decodePalettedBmp(file8.data(), file8.size(), palette, out));
    EXPECT_EQ(palette.size(), 256u);
    EXPECT_EQ(palette[0], Color4B(255, 255, 255, 0));
    EXPECT_EQ(red(out, 0, 0), 4);
    EXPECT_EQ(red(out, 2, 0), 6);
    EXPECT_EQ(red(out, 0, 1), 1);

    // Width 3 at 4 bits: rows start at byte (r * 3) / 2; the last nibble of a
    // row's last byte is dropped.
    const auto file4 = makePalettedBmp(3, 2, 4, {}, {0x12, 0x34, 0x56}, 0);
    ASSERT_TRUE(decodePalettedBmp(file4.data(), file4.size(), palette, out));
    EXPECT_EQ(red(out, 0, 1), 0x10);
    EXPECT_EQ(red(out, 2, 1), 0x30);
    EXPECT_EQ(red(out, 0, 0), 0x30);  // stored row 1 starts at byte 1
    EXPECT_EQ(red(out, 2, 0), 0x50);
}

TEST(PalettedBmpTest, LyingHeadersAreRejectedWithoutTouchingThePalette) {
    const std::vector<uint8_t> pixels(32, 0x11);
    auto base = [&] { return makePalettedBmp(8, 4, 8, {0x010203}, pixels, 1); };
    using Bytes = std::vector<uint8_t>;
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
    const auto good = base();
    EXPECT_TRUE(decodePalettedBmp(good.data(), good.size(), palette, out));
    EXPECT_FALSE(decodePalettedBmp(nullptr, 0, palette, out));
}

}  // namespace
