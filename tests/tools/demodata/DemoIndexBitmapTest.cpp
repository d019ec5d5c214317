// The demo data's 4-bit index bitmaps read back through the game's own
// paletted-picture decoder with every index in place, whatever the width:
// the writer pads stored rows to 4 bytes as the reader steps over them.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/files/PalettedBmp.h"
#include "tools/demodata/field/DemoFieldFigure.h"

namespace {

TEST(DemoIndexBitmapTest, EveryWidthReadsBackAsWritten) {
    std::array<uint32_t, 16> palette{};
    for (uint32_t i = 0; i < palette.size(); ++i) palette[i] = 0x110000 * i;
    for (int width : {1, 3, 6, 7, 9, 14, 256}) {
        constexpr int kHeight = 3;
        std::vector<uint8_t> pixels(static_cast<size_t>(width * kHeight));
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i * 7 + 3) & 0x0F);
        const std::vector<uint8_t> file = demofield::demoIndexBitmap(width, kHeight, pixels, palette);
        std::vector<cocos2d::Color4B> colours;
        PalettedBmpPixels out;
        ASSERT_TRUE(decodePalettedBmp(file.data(), file.size(), colours, out)) << width;
        ASSERT_EQ(out.width, width);
        int wrong = 0;
        for (size_t i = 0; i < pixels.size(); ++i) {
            if (out.texels[4 * i] != pixels[i] << 4) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << width;
        EXPECT_EQ(colours[5], cocos2d::Color4B(0x55, 0, 0, 255)) << width;
    }
}

}  // namespace
