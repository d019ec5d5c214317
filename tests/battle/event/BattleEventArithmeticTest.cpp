// The event arithmetic against wider-precision references: signed sines of
// the battle data's magnitude table, the three-axis turn of a vertex, the
// 16-bit division and the 8 x 16 product, the normalised quotient; and the
// triangle model ops that turn, swing, grow and draw the two objects.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/event/BattleEventArithmetic.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "tests/battle/EventOpFixture.h"

namespace {

using eventoptest::EventOpTest;
using eventoptest::kPi;
namespace fx = efximage;

struct Turned {
    double x, y, z;
};

// The turn of rotateVertex in double precision: beta about y, alpha about
// x, gamma about z, angles in 256ths of a turn.
Turned referenceTurn(double x, double y, double z, int alpha, int beta, int gamma) {
    auto s = [](int a) { return std::sin(a * kPi / 128.0); };
    auto c = [](int a) { return std::cos(a * kPi / 128.0); };
    const double x1 = x * c(beta) + z * s(beta);
    const double z1 = -x * s(beta) + z * c(beta);
    const double y2 = y * c(alpha) - z1 * s(alpha);
    const double z2 = y * s(alpha) + z1 * c(alpha);
    const double y3 = y2 * c(gamma) + x1 * s(gamma);
    const double x3 = x1 * c(gamma) - y2 * s(gamma);
    return {x3, y3, z2};
}

int signedByte(uint32_t v) { return static_cast<int8_t>(static_cast<uint8_t>(v)); }

class BattleEventArithmeticTest : public EventOpTest {
protected:
    void SetUp() override { fillSineMagnitudes(); }

    Turned turn(int x, int y, int z, int alpha, int beta, int gamma) {
        setWord(fx::kTurnX, static_cast<uint8_t>(x));
        setWord(fx::kTurnY, static_cast<uint8_t>(y));
        setWord(fx::kTurnZ, static_cast<uint8_t>(z));
        setByte(fx::kWorkAlpha, static_cast<uint32_t>(alpha));
        setByte(fx::kWorkBeta, static_cast<uint32_t>(beta));
        setByte(fx::kWorkGamma, static_cast<uint32_t>(gamma));
        bevent::rotateVertex(*h.battle);
        return {double(signedByte(byte(fx::kTurnedX))), double(signedByte(byte(fx::kTurnedY))), double(signedByte(byte(fx::kTurnedZ)))};
    }
    uint32_t objectByte(uint32_t base, uint32_t n) const { return byte(base + n); }
};

TEST_F(BattleEventArithmeticTest, SignedSineSignsAndMagnitudes) {
    const auto s = [](int a) { return static_cast<int>(eventoptest::sineMagnitude(a)); };
    struct Case {
        int angle, factor, expected;
    };
    const Case cases[] = {
        {0x90, 0x80, (s(0x90) * 0x80) >> 8},            // both negative: not negated
        {0x40, 0x7F, (255 * 127) >> 8},
        {0x40, 0x81, (0x100 - ((255 * 127) >> 8)) & 0xFF},  // a negative factor
        {0xC0, 0x10, (0x100 - ((255 * 16) >> 8)) & 0xFF},   // a negative angle
        {0x20, 0x64, (s(0x20) * 100) >> 8},
        {0x80, 0x7F, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bevent::signedSine(*h.battle, c.angle, c.factor), c.expected) << std::hex << c.angle << " " << c.factor;
        // The product form leaves the magnitude product and the sign in the carry.
        bevent::signedSineProduct(*h.battle, c.angle, c.factor);
        const int magnitude = c.factor >= 0x80 ? 0x100 - c.factor : c.factor;
        EXPECT_EQ(static_cast<int>(word(battleimage::kHwProduct)), s(c.angle) * magnitude);
        EXPECT_EQ((h.battle->p & Asm::kCarry) != 0, ((c.angle ^ c.factor) & 0x80) != 0);
    }
    for (int a = 0; a < 256; ++a) EXPECT_EQ(bevent::signedSine(*h.battle, a, 0), 0) << a;

    // The half-sine scales: ((S >> 1) * m) >> 8, the second times S of the squash angle.
    setByte(fx::kRadiusFactor, 200);
    EXPECT_EQ(bevent::halfSineScale(*h.battle, 0x40), (127 * 200) >> 8);
    EXPECT_EQ(bevent::halfSineScale(*h.battle, 0xC0), (0x100 - ((127 * 200) >> 8)) & 0xFF);
    setByte(fx::kSquashAngle, 0x20);
    EXPECT_EQ(bevent::halfSineScaleTwice(*h.battle, 0x40), (((127 * 200) >> 8) * s(0x20)) >> 8);
    EXPECT_EQ(byte(fx::kWorkAlpha), static_cast<uint32_t>(s(0x20)));
}

TEST_F(BattleEventArithmeticTest, RotateVertexFollowsTheExactTurnWithinTruncation) {
    const int coords[] = {-60, -33, -1, 0, 7, 41, 60};
    const int angles[] = {0, 13, 64, 100, 128, 170, 200, 255};
    double worst = 0;
    int checked = 0;
    for (const int x : coords) {
        for (const int z : coords) {
            const int y = (x * 3 + z) / 4;
            for (const int alpha : angles) {
                for (const int beta : {0, 37, 192}) {
                    for (const int gamma : {0, 64, 150}) {
                        const Turned got = turn(x, y, z, alpha, beta, gamma);
                        const Turned want = referenceTurn(x, y, z, alpha, beta, gamma);
                        // Each term truncates towards 0 and the table rounds:
                        // under two steps a turn, carried through three turns.
                        const double e = std::max({std::fabs(got.x - want.x), std::fabs(got.y - want.y), std::fabs(got.z - want.z)});
                        worst = std::max(worst, e);
                        EXPECT_LE(e, 6.0) << x << " " << y << " " << z << " angles " << alpha << " " << beta << " " << gamma;
                        ++checked;
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 1000);
    EXPECT_GT(worst, 0.5) << "the table and truncation do show";

    // Step 1 leaves y alone, step 3 leaves z alone: a turn about x-y only
    // keeps the z after the second turn.
    const Turned only = turn(30, 0, 50, 0, 64, 0);
    EXPECT_NEAR(only.x, 50, 2);
    EXPECT_NEAR(only.z, -30, 2);
    EXPECT_EQ(turn(30, 20, 50, 0, 0, 64).z, turn(30, 20, 50, 0, 0, 0).z) << "gamma does not move z";
}

TEST_F(BattleEventArithmeticTest, DivisionAndProductsAgainstWideReferences) {
    struct Div {
        uint32_t n, d;
    };
    const Div cases[] = {{1000, 7}, {7, 1000}, {0xFFFF, 1}, {0xFFFF, 0xFFFF}, {0xFFFF, 0x8000}, {12345, 256}, {1, 1}, {0x8001, 3}};
    for (const Div& c : cases) {
        setWord(fx::kDividend, c.n);
        setWord(fx::kDivisor, c.d);
        bevent::divide16(*h.battle);
        EXPECT_EQ(word(fx::kQuotient), c.n / c.d) << c.n << " / " << c.d;
        EXPECT_EQ(word(fx::kRemainder), c.n % c.d) << c.n << " % " << c.d;
    }
    setWord(fx::kDividend, 1000);
    setWord(fx::kDivisor, 7);
    bevent::divide16(*h.battle);
    EXPECT_EQ(word(fx::kQuotient), 142u);
    EXPECT_EQ(word(fx::kRemainder), 6u);
    for (const Div c : {Div{5, 0}, Div{0, 5}}) {
        setWord(fx::kQuotient, 0x1111);
        setWord(fx::kRemainder, 0x2222);
        setWord(fx::kDividend, c.n);
        setWord(fx::kDivisor, c.d);
        bevent::divide16(*h.battle);
        EXPECT_EQ(word(fx::kQuotient), 0u);
        EXPECT_EQ(word(fx::kRemainder), 0u);
    }

    for (const auto& [f, m] : std::vector<std::pair<uint32_t, uint32_t>>{{0xFF, 0xFFFF}, {3, 0x5555}, {0, 0xFFFF}, {0x80, 0x0100}}) {
        setByte(fx::kDividend, f);
        setWord(fx::kDivisor, m);
        bevent::multiply8by16(*h.battle);
        EXPECT_EQ(h.image().read24(fx::kQuotient), f * m) << f << " x " << m;
    }
    setByte(fx::kDividend, 0xFF);
    setWord(fx::kDivisor, 0xFFFF);
    bevent::multiply8by16(*h.battle);
    EXPECT_EQ(h.image().read24(fx::kQuotient), 16711425u);

    // The normalised quotient is 256 N / D to within the divisor bits dropped.
    struct Norm {
        uint32_t n, d, n2, d2;
    };
    const Norm norms[] = {
        {0x0050, 0x0300, 0x5000, 0x0300},  // below 0x100: up a byte
        {0x0000, 0x0040, 0x0000, 0x0040},
        {0x00FF, 0x0001, 0xFF00, 0x0001},
        {0x0100, 0x0300, 0x8000, 0x0180},  // top bit 8
        {0x1234, 0x0567, 0x91A0, 0x002B},  // top bit 12
        {0x8000, 0x1234, 0x8000, 0x0012},  // top bit 15
    };
    for (const Norm& c : norms) {
        setWord(fx::kDividend, c.n);
        setWord(fx::kDivisor, c.d);
        bevent::normaliseQuotient(*h.battle);
        EXPECT_EQ(word(fx::kDividend), c.n2) << std::hex << c.n;
        EXPECT_EQ(word(fx::kDivisor), c.d2) << std::hex << c.n;
        if (c.n != 0) {
            bevent::divide16(*h.battle);
            const double exact = 256.0 * c.n / c.d;
            EXPECT_NEAR(word(fx::kQuotient), exact, exact * 0.05 + 1) << std::hex << c.n;
        }
    }
}

TEST_F(BattleEventArithmeticTest, CopyWordsSpreadCopiesOneWordPerSixOfTheCount) {
    for (uint32_t i = 0; i < 8; ++i) setWord(0x20000 + 0x3000 + 2 * i, 0x1100 + i);
    bevent::copyWordsSpread(*h.battle, 5, 0x3000, 0x4000);
    EXPECT_EQ(word(0x24000), 0u) << "below 6 nothing is copied";
    bevent::copyWordsSpread(*h.battle, 23, 0x3000, 0x4000);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(word(0x24000 + 4 * i), 0x1100 + i);
        EXPECT_EQ(word(0x24000 + 4 * i + 2), 0u);
    }
    EXPECT_EQ(word(0x24000 + 12), 0u) << "23 / 6 = 3 words";
}

TEST_F(BattleEventArithmeticTest, ModelDrawOpsTurnTheModelRoundTheCentre) {
    // Model 1 and model 2, and object 1 centred at (120, 90) with depth 4.
    setModelVertex(1, 0, 20, 0, -10);
    setModelVertex(1, 1, -20, 30, 0);
    setModelVertex(1, 2, 0, -30, 10);
    setModelVertex(2, 0, 40, 40, 0);
    setModelVertex(2, 1, -40, 40, 0);
    setModelVertex(2, 2, 0, -40, 0);
    setByte(fx::kObjCentreX + 1, 120);
    setByte(fx::kObjCentreY + 1, 90);
    setByte(fx::kObjDepth + 1, 4);
    setByte(fx::kObjAlpha + 1, 0);
    setByte(fx::kObjBeta + 1, 64);
    setByte(fx::kObjGamma + 1, 0);
    setByte(fx::kObjScale + 1, 0xC0);

    auto expectSet = [&](uint32_t n, int model, int depth, int alpha, int beta, int gamma, const std::string& what) {
        for (uint32_t k = 0; k < 3; ++k) {
            const uint32_t at = fx::kModelTable + 16 * static_cast<uint32_t>(model) + 4 * k;
            const Turned want = referenceTurn(signedByte(byte(at)), signedByte(byte(at + 1)), signedByte(byte(at + 2) + depth), alpha, beta, gamma);
            const int x = signedByte(byte(fx::kTriangleSetX + n + 4 * k) - byte(fx::kObjCentreX + n));
            const int y = signedByte(byte(fx::kTriangleSetY + n + 4 * k) - byte(fx::kObjCentreY + n));
            EXPECT_NEAR(x, want.x, 4) << what << " vertex " << k;
            EXPECT_NEAR(y, want.y, 4) << what << " vertex " << k;
        }
    };

    // Op 0xBB: model o & 15 as object o & 1 with the object's depth.
    run({0xBB, 0x31, 0x05, 0xFF});
    EXPECT_EQ(lastFrame, 5);
    expectSet(1, 1, 4, 0, 64, 0, "op 0xBB");
    EXPECT_EQ(word(fx::kWorkScale), 0xC0u);
    // The drawn set goes on to triangle slot 1, each vertex three quarters
    // of its way from the centre (scale 0xC0); its top vertex comes first.
    EXPECT_EQ(h.battle->screen.triangleEnabled[1], 1);
    int topY = 255;
    for (uint32_t k = 0; k < 3; ++k) {
        const int y = signedByte(byte(fx::kTriangleSetY + 1 + 4 * k) - 90);
        const int scaled = 90 + (y < 0 ? -((-y * 0xC0) >> 8) : (y * 0xC0) >> 8);
        topY = scaled < topY ? scaled : topY;
    }
    EXPECT_EQ(h.battle->screen.triangleY[1][0], topY);

    // Op 0xBE: model 2 as object n with its depth.
    run({0xBE, 0x01, 0x05, 0xFF});
    expectSet(1, 2, 4, 0, 64, 0, "op 0xBE");

    // Op 0xBA: spins object o (alpha + 2, beta + 1, gamma + 1) and draws
    // model o & 15 with depth 0.
    run({0xBA, 0x01, 0x05, 0xFF});
    EXPECT_EQ(objectByte(fx::kObjAlpha, 1), 2u);
    EXPECT_EQ(objectByte(fx::kObjBeta, 1), 65u);
    EXPECT_EQ(objectByte(fx::kObjGamma, 1), 1u);
    expectSet(1, 1, 0, 2, 65, 1, "op 0xBA");
    // o = 0x11 draws model 1 as object 1, its low bit: object 1 spins
    // again and object 0 is left alone.
    run({0xBA, 0x11, 0x05, 0xFF});
    EXPECT_EQ(lastFrame, 5);
    EXPECT_EQ(byte(fx::kWorkModelOffset), 0x10u);
    EXPECT_EQ(byte(fx::kWorkDepth), 0u);
    EXPECT_EQ(objectByte(fx::kObjAlpha, 1), 4u);
    EXPECT_EQ(objectByte(fx::kObjBeta, 1), 66u);
    EXPECT_EQ(objectByte(fx::kObjGamma, 1), 2u);
    expectSet(1, 1, 0, 4, 66, 2, "op 0xBA 0x11");
    for (const uint32_t base : {fx::kObjAlpha, fx::kObjBeta, fx::kObjGamma}) {
        EXPECT_EQ(objectByte(base, 0), 0u);
    }
    // Op 0xBE takes its object from the low bit too: 3 draws object 1.
    run({0xBE, 0x03, 0x05, 0xFF});
    expectSet(1, 2, 4, 4, 66, 2, "op 0xBE 0x03");
    EXPECT_EQ(h.battle->screen.triangleEnabled[1], 1);
}

TEST_F(BattleEventArithmeticTest, TurnGrowSwingAndLowerOps) {
    // Op 0xBC n a b c z adds to the turning angles and the depth.
    setByte(fx::kObjAlpha, 0xF0);
    run({0xBC, 0x00, 0x20, 0x03, 0x04, 0x05, 0x06, 0xFF});
    EXPECT_EQ(lastFrame, 6) << "five operand bytes";
    EXPECT_EQ(objectByte(fx::kObjAlpha, 0), 0x10u);
    EXPECT_EQ(objectByte(fx::kObjBeta, 0), 3u);
    EXPECT_EQ(objectByte(fx::kObjGamma, 0), 4u);
    EXPECT_EQ(objectByte(fx::kObjDepth, 0), 5u);

    // Op 0xC2 n m a b c: a radius grows only while the sum stays below m.
    struct Grow {
        uint8_t m, radius, addend;
        uint32_t after;
    };
    // A sum past 255 counts as 255: the radius keeps its size rather than
    // wrapping round to a small one.
    for (const Grow c : {Grow{0, 10, 5, 10}, Grow{0xFF, 0xFE, 1, 0xFE}, Grow{0xFF, 0xFD, 1, 0xFE}, Grow{20, 10, 5, 15},
                         Grow{0x80, 0xF0, 0x20, 0xF0}, Grow{0xFF, 0xF0, 0x20, 0xF0}}) {
        for (uint32_t k = 0; k < 3; ++k) setByte(fx::kObjRadius0 + 2 * k + 1, c.radius);
        run({0xC2, 0x01, c.m, c.addend, 0, c.addend, 0x06, 0xFF});
        EXPECT_EQ(lastFrame, 6);
        EXPECT_EQ(objectByte(fx::kObjRadius0, 1), c.after) << int(c.m) << " " << int(c.radius) << " " << int(c.addend);
        EXPECT_EQ(objectByte(fx::kObjRadius0 + 2, 1), c.radius) << "addend 0";
        EXPECT_EQ(objectByte(fx::kObjRadius0 + 4, 1), c.after);
    }

    // Op 0xC6 n a b c d e f: the vertex angles advance and the turning
    // angles swing about d, e, f by sines of them (32, 32 and 36 steps).
    setByte(fx::kObjVertexAngle0, 0x30);
    setByte(fx::kObjVertexAngle0 + 2, 0x00);
    setByte(fx::kObjVertexAngle0 + 4, 0xB0);
    run({0xC6, 0x00, 0x10, 0x80, 0x10, 0x10, 0x20, 0x30, 0x06, 0xFF});
    EXPECT_EQ(lastFrame, 6) << "seven operand bytes";
    EXPECT_EQ(objectByte(fx::kObjVertexAngle0, 0), 0x40u);
    EXPECT_EQ(objectByte(fx::kObjVertexAngle0 + 2, 0), 0x80u);
    EXPECT_EQ(objectByte(fx::kObjVertexAngle0 + 4, 0), 0xC0u);
    EXPECT_EQ(objectByte(fx::kObjAlpha, 0), 0x10u + ((255 * 32) >> 8));
    EXPECT_EQ(objectByte(fx::kObjBeta, 0), 0x20u) << "sine 0 at a half turn";
    EXPECT_EQ(objectByte(fx::kObjGamma, 0), 0x30u - ((255 * 36) >> 8));

    // Op 0xC7 n lowers the centre by 111 - the object y byte.
    setByte(fx::kObjCentreY + 1, 100);
    setByte(evimage::kUnit3ScreenY, 101);
    run({0xC7, 0x01, 0x06, 0xFF});
    EXPECT_EQ(lastFrame, 6);
    EXPECT_EQ(objectByte(fx::kObjCentreY, 1), 90u);
}

}  // namespace
