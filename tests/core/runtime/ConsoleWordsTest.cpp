// The colour and word conversions every mode's translated code shares.
#include <cstdint>

#include <gtest/gtest.h>

#include "core/runtime/Bgr555.h"
#include "core/runtime/WordMath.h"

namespace {

TEST(ConsoleWordsTest, Bgr555WidensEachComponentAndKeepsTheAlpha) {
    struct Case {
        uint16_t word;
        uint8_t alpha;
        uint8_t r, g, b;
    };
    // Five bits widen to eight so that 31 becomes 255; shifting left by three alone would stop at
    // 248. In 0x0C63 each component is 3, and 3 * 255 / 31 is 24.67, cut to 24.
    const Case cases[] = {
        {0x0000, 255, 0, 0, 0},
        {0x7FFF, 128, 255, 255, 255},
        {0xFFFF, 0, 255, 255, 255},       // bit 15 plays no part
        {0x001F, 255, 255, 0, 0},         // red from bit 0
        {0x03E0, 255, 0, 255, 0},         // green from bit 5
        {0x7C00, 255, 0, 0, 255},         // blue from bit 10
        {0x0C63, 255, 24, 24, 24},        // 3 of 31 truncates to 24
    };
    for (const Case& c : cases) {
        const cocos2d::Color4B colour = bgr555ToColor4B(c.word, c.alpha);
        EXPECT_EQ(colour.r, c.r) << std::hex << c.word;
        EXPECT_EQ(colour.g, c.g) << std::hex << c.word;
        EXPECT_EQ(colour.b, c.b) << std::hex << c.word;
        EXPECT_EQ(colour.a, c.alpha) << std::hex << c.word;
    }
    EXPECT_EQ(bgr555ToColor4B(0x001F).a, 255);
}

TEST(ConsoleWordsTest, Signed16ReadsTheLowWordWithItsSign) {
    struct Case {
        uint32_t value;
        int32_t expected;
    };
    // Bits above 15 are dropped before the sign is taken from bit 15: 0x12345 becomes 0x2345,
    // 0x8000 becomes 0x8000 - 0x10000 = -32768, and 0xFFFFFFFE is read as 0xFFFE, which is -2.
    const Case cases[] = {
        {0x0000, 0}, {0x7FFF, 32767}, {0x8000, -32768}, {0xFFFF, -1}, {0x12345, 0x2345}, {0xFFFFFFFE, -2},
    };
    for (const Case& c : cases) EXPECT_EQ(signed16(c.value), c.expected) << std::hex << c.value;
}

}  // namespace
