// The event ops' fixed-point helpers: signed sines of the battle data's sine
// magnitude table, the three-axis turn of a model vertex, and the division,
// product and normalising routines on the work words of the direct page.
// Angles are bytes, 256 steps to the turn, 0x80-0xFF counting as negative;
// factors are signed bytes.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleWordMath.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventArithmetic.h"
#include "battle/event/BattleEventEffectAddresses.h"
#include "core/map/Work20000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"

namespace bevmath {

constexpr int kNegative = 0x80;     // sign bit of an angle or a factor byte
constexpr int kQuarterTurn = 64;    // cosine = sine a quarter turn on
constexpr int kDivideSteps = 16;    // the restoring division's shift count
constexpr int kByteShift = 8;       // 8.8 fixed point
constexpr int kWordTopBit = 15;
constexpr int kSpreadSourceStep = 2;   // copyWordsSpread: words next to each other ...
constexpr int kSpreadTargetStep = 4;   // ... into every other word
constexpr int kSpreadCountPerWord = 6;  // the count counts six per word copied

using bword::negate8;
inline uint32_t magnitude8(uint32_t v) { return (v & kNegative) != 0 ? negate8(v) : v & 0xFF; }

}  // namespace bevmath

int bevent::sineMagnitude(const SceneBattle& b, int angle) {
    return static_cast<int>(b.rd8(efximage::kSineMagnitudes + (static_cast<uint32_t>(angle) & 0xFF)));
}

void bevent::signedSineProduct(SceneBattle& b, int angle, int factor) {
    using namespace bevmath;
    const uint32_t s = static_cast<uint32_t>(bevent::sineMagnitude(b, angle));
    const uint32_t m = magnitude8(static_cast<uint32_t>(factor));
    b.wr8(battleimage::kHwMulA, s);
    b.wr8(battleimage::kHwMulB, m);
    b.wr16(battleimage::kHwProduct, s * m);
    const bool oneNegative = ((static_cast<uint32_t>(angle) ^ static_cast<uint32_t>(factor)) & Asm::kNegative) != 0;
    b.p = static_cast<uint8_t>(oneNegative ? (b.p | Asm::kCarry) : (b.p & ~Asm::kCarry));
}

int bevent::signedSine(SceneBattle& b, int angle, int factor) {
    bevent::signedSineProduct(b, angle, factor);
    const uint32_t high = b.rd8(battleimage::kHwProduct + 1);
    return static_cast<int>((b.p & Asm::kCarry) != 0 ? bevmath::negate8(high) : high);
}

int bevent::halfSineScale(SceneBattle& b, int angle) {
    const uint32_t m = b.rd8(efximage::kRadiusFactor);
    const uint32_t t = ((static_cast<uint32_t>(bevent::sineMagnitude(b, angle)) >> 1) * m) >> bevmath::kByteShift;
    return static_cast<int>((angle & bevmath::kNegative) != 0 ? bevmath::negate8(t) : t);
}

int bevent::halfSineScaleTwice(SceneBattle& b, int angle) {
    b.wr8(efximage::kWorkAlpha, static_cast<uint32_t>(bevent::sineMagnitude(b, static_cast<int>(b.rd8(efximage::kSquashAngle)))));
    const uint32_t m = b.rd8(efximage::kRadiusFactor);
    const uint32_t t = ((static_cast<uint32_t>(bevent::sineMagnitude(b, angle)) >> 1) * m) >> bevmath::kByteShift;
    const uint32_t r = (t * b.rd8(efximage::kWorkAlpha)) >> bevmath::kByteShift;
    return static_cast<int>((angle & bevmath::kNegative) != 0 ? bevmath::negate8(r) : r);
}

// Turns the vertex in the turning work words by beta (x-z), alpha (y-z) and
// gamma (x-y); every sum is a byte. There is no perspective: z only feeds
// the turns, and the z left is the one after the second turn.
void bevent::rotateVertex(SceneBattle& b) {
    using namespace bevmath;
    const int x = static_cast<int>(b.rd8(efximage::kTurnX));
    const int y = static_cast<int>(b.rd8(efximage::kTurnY));
    const int z = static_cast<int>(b.rd8(efximage::kTurnZ));
    const int alpha = static_cast<int>(b.rd8(efximage::kWorkAlpha));
    const int beta = static_cast<int>(b.rd8(efximage::kWorkBeta));
    const int gamma = static_cast<int>(b.rd8(efximage::kWorkGamma));
    auto sine = [&b](int a, int v) { return static_cast<uint32_t>(bevent::signedSine(b, a & 0xFF, v & 0xFF)); };
    auto cosine = [&b](int a, int v) { return static_cast<uint32_t>(bevent::signedSine(b, (a + kQuarterTurn) & 0xFF, v & 0xFF)); };
    const uint32_t x1 = (cosine(beta, x) + sine(beta, z)) & 0xFF;
    const uint32_t z1 = (sine(beta, static_cast<int>(negate8(static_cast<uint32_t>(x)))) + cosine(beta, z)) & 0xFF;
    const uint32_t y1 = static_cast<uint32_t>(y);
    const uint32_t y2 = (cosine(alpha, static_cast<int>(y1)) - sine(alpha, static_cast<int>(z1))) & 0xFF;
    const uint32_t z2 = (sine(alpha, static_cast<int>(y1)) + cosine(alpha, static_cast<int>(z1))) & 0xFF;
    const uint32_t y3 = (cosine(gamma, static_cast<int>(y2)) + sine(gamma, static_cast<int>(x1))) & 0xFF;
    const uint32_t x3 = (cosine(gamma, static_cast<int>(x1)) - sine(gamma, static_cast<int>(y2))) & 0xFF;
    b.wr8(efximage::kTurnedX, x3);
    b.wr8(efximage::kTurnedY, y3);
    b.wr8(efximage::kTurnedZ, z2);
}

// Restoring shift-and-subtract division of two unsigned words; a dividend
// or divisor of 0 gives quotient and remainder 0.
void bevent::divide16(SceneBattle& b) {
    const uint32_t n = b.rd16(efximage::kDividend);
    const uint32_t d = b.rd16(efximage::kDivisor);
    uint32_t quotient = 0;
    uint32_t remainder = 0;
    if (n != 0 && d != 0) {
        uint32_t shifted = n;
        for (int step = 0; step < bevmath::kDivideSteps; ++step) {
            remainder = (remainder << 1) | ((shifted >> bevmath::kWordTopBit) & 1);
            shifted = (shifted << 1) & 0xFFFF;
            quotient <<= 1;
            if (remainder >= d) {
                remainder -= d;
                quotient |= 1;
            }
        }
    }
    b.wr16(efximage::kQuotient, quotient);
    b.wr16(efximage::kRemainder, remainder);
}

void bevent::multiply8by16(SceneBattle& b) {
    const uint32_t product = b.rd8(efximage::kDividend) * b.rd16(efximage::kDivisor);
    b.wr8(efximage::kQuotient, product & 0xFF);
    b.wr8(efximage::kQuotient + 1, (product >> 8) & 0xFF);
    b.wr8(efximage::kQuotient + 2, (product >> 16) & 0xFF);
}

// Scales dividend and divisor so that their quotient carries eight more
// bits: the dividend's top bit moves to bit 15 (or it moves up a byte when
// it is below 0x100) and the divisor loses the bits the dividend could not
// gain.
void bevent::normaliseQuotient(SceneBattle& b) {
    using namespace bevmath;
    uint32_t n = b.rd16(efximage::kDividend);
    uint32_t d = b.rd16(efximage::kDivisor);
    int h = -1;
    for (int bit = kWordTopBit; bit >= 0 && h < 0; --bit) {
        if ((n >> bit) & 1) h = bit;
    }
    if (h >= kByteShift) {
        n = (n << (kWordTopBit - h)) & 0xFFFF;
        d >>= (h - (kByteShift - 1));
    } else {
        n = (n << kByteShift) & 0xFFFF;
    }
    b.wr16(efximage::kDividend, n);
    b.wr16(efximage::kDivisor, d);
}

void bevent::copyWordsSpread(SceneBattle& b, int count, uint32_t source, uint32_t target) {
    using namespace bevmath;
    // The count is a word of the console routine.
    const int words = static_cast<int>((static_cast<uint32_t>(count) & 0xFFFF) / kSpreadCountPerWord);
    for (int i = 0; i < words; ++i) {
        const uint32_t from = efximage::kWorkRam + source + static_cast<uint32_t>(kSpreadSourceStep * i);
        const uint32_t to = efximage::kWorkRam + target + static_cast<uint32_t>(kSpreadTargetStep * i);
        b.wr16(to, b.rd16(from));
    }
}
