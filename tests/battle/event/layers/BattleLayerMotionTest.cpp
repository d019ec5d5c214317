// The layer motion ops through the event op table: the bounce's rise and
// fall step by step on both channels, the shake table's fill and its
// pairs, the jitter box and the orbit on its three sine curves, growing or
// from the orbit table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "battle/BattleImageAddresses.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/layers/BattleLayerMotionAddresses.h"
#include "battle/event/layers/BattleScanlineAddresses.h"
#include "battle/event/ops/BattleEventOpTable.h"
#include "core/map/Work23000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "tests/battle/BattleHarness.h"

namespace {

using battletest::BattleHarness;
namespace ev = evimage;
namespace mo = motionimage;

constexpr uint32_t kMotionOperandsAt = 0x9200;  // the first operand byte in the script bank

class BattleLayerMotionTest : public ::testing::Test {
protected:
    BattleLayerMotionTest() {
        h.fillRandomTable();
        for (uint32_t a = 0; a < 256; ++a) {
            set(scanimage::kSineMagnitudes + a, static_cast<uint32_t>(std::lround(255 * std::fabs(std::sin(a * 3.14159265358979 / 128)))));
        }
    }
    uint32_t byte(uint32_t at) const { return h.image().read8(at); }
    uint32_t word(uint32_t at) const { return h.image().read16(at); }
    void set(uint32_t at, uint32_t v) const { h.image().write8(at, v); }
    void setWord(uint32_t at, uint32_t v) const { h.image().write16(at, v); }
    // Runs op `op` on channel `channel` as the interpreter does: PC on the
    // first operand; checks that it leaves PC on the last one.
    void run(int op, std::initializer_list<uint8_t> operands, uint32_t channel = 0) {
        h.poke(ev::kScriptBank, kMotionOperandsAt, operands);
        setWord(ev::kWorkPc, kMotionOperandsAt);
        set(ev::kWorkBank, ev::kScriptBank);
        setWord(ev::kWorkChannel, channel * ev::kChannelStride);
        bevent::dispatchEventOp(*h.battle, op - 0x80);
        EXPECT_EQ(word(ev::kWorkPc), kMotionOperandsAt + operands.size() - 1) << "op " << op;
    }
    static uint32_t channel(uint32_t k) { return ev::kChannels + k * ev::kChannelStride; }
    void frame(uint32_t f) const { setWord(battleimage::kFrameCount, f); }
    // The signed sine byte of the event ops from the image's magnitudes.
    uint32_t sine(uint32_t a, uint32_t m) const {
        const uint32_t s = byte(scanimage::kSineMagnitudes + (a & 0xFF));
        const uint32_t magnitude = (m & 0x80) != 0 ? 0x100 - m : m;
        const uint32_t p = (s * magnitude) >> 8;
        return ((a ^ m) & 0x80) != 0 ? (0x100 - p) & 0xFF : p;
    }

    BattleHarness h;
};

TEST_F(BattleLayerMotionTest, BounceRisesSlowsFallsAndTurns) {
    const uint32_t ch0 = channel(0);
    setWord(ch0 + ev::kChScrollOffsetY, 0x0010);
    run(0xCD, {4});
    EXPECT_EQ(word(ch0 + mo::kChBounceGravity), 0x3FFFu) << "0xFFFF / 4";
    EXPECT_EQ(word(ch0 + mo::kChBounceBase), 0x0010u);
    struct Step {
        uint32_t phase;
        uint32_t speed;
        uint32_t height;
    };
    const Step steps[] = {
        {0, 0xC000, 1},      {0, 0x8001, 2},      {0, 0x4002, 2}, {0, 0x0003, 2},
        {1, 0x0003, 2},      {1, 0x4002, 2},      {1, 0x8001, 1}, {1, 0xC000, 1},
        {1, 0xFFFF, 0},      {0, 0xFFFF, 0xFFFF},  // turns up again past full speed
    };
    int i = 0;
    for (const Step& s : steps) {
        run(0xCE, {0});
        EXPECT_EQ(word(ch0 + mo::kChBouncePhase) != 0 ? 1u : 0u, s.phase) << "step " << i;
        EXPECT_EQ(word(ch0 + mo::kChBounceSpeed), s.speed) << "step " << i;
        EXPECT_EQ(word(ch0 + mo::kChBounceHeight), s.height) << "step " << i;
        EXPECT_EQ(word(ch0 + ev::kChScrollOffsetY), (0x0010 + s.height) & 0xFFFF) << "step " << i;
        ++i;
    }

    // Channel 1 moves its layer the other way.
    const uint32_t ch1 = channel(1);
    setWord(ch1 + ev::kChScrollOffsetY, 0x0010);
    run(0xCD, {4}, 1);
    for (int k = 0; k < 2; ++k) run(0xCE, {0}, 1);
    EXPECT_EQ(word(ch1 + ev::kChScrollOffsetY), 0x000Eu);
}

TEST_F(BattleLayerMotionTest, BounceOfOneOrZeroStepsStopsAtOnce) {
    for (uint8_t n : {1, 0}) {
        const uint32_t ch = channel(0);
        run(0xCD, {n});
        EXPECT_EQ(word(ch + mo::kChBounceGravity), 0xFFFFu) << int{n};
        run(0xCE, {0});
        EXPECT_EQ(word(ch + mo::kChBounceSpeed), 0u) << int{n};
        EXPECT_EQ(word(ch + mo::kChBounceHeight), 0u) << int{n};
        EXPECT_EQ(word(ch + mo::kChBouncePhase), 0u) << int{n};
        run(0xCE, {0});
        EXPECT_NE(word(ch + mo::kChBouncePhase), 0u) << int{n} << ": falling";
    }
}

TEST_F(BattleLayerMotionTest, ShakeTableFillAndPairs) {
    // Random bytes i * 37 + 11; frame byte 3. The first pick sums past 255
    // (0xFE + 3 + 1), so its carry goes into the second pick.
    frame(0x0103);
    const uint32_t ch = channel(1);
    run(0xD7, {0xFE}, 1);
    const uint32_t table[6] = {21, 8, 2, 4, 14, 0};
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(byte(ch + mo::kChShakeY + i), table[i]) << i;
    EXPECT_EQ(byte(channel(0) + mo::kChShakeY), 0u) << "channel 0's table stays";

    struct Case {
        uint8_t o;
        int32_t dy;
        int32_t dx;
    };
    const Case cases[] = {
        {0x40, 21, 4},    // add pair 0
        {0x00, -21, -4},  // subtract it
        {0x04, -21, -4},  // bit 2 is masked off
        {0x41, 8, 14},    // add pair 1
        {0x02, -2, 0},    // subtract pair 2
        // Pair numbers the mask admits past the three pairs leave the layer
        // where it is, whatever the bytes after the table hold.
        {0x03, 0, 0},
        {0x48, 0, 0},
        {0x0B, 0, 0},
        {0x4B, 0, 0},
    };
    // The bytes after the table, up to the x byte pair 11 would read.
    for (uint32_t k = 6; k <= 14; ++k) set(ch + mo::kChShakeY + k, 0x11);
    for (const Case& c : cases) {
        setWord(ch + ev::kChScrollOffsetX, 0x0100);
        setWord(ch + ev::kChScrollOffsetY, 0x0005);
        run(0xD7, {c.o}, 1);
        EXPECT_EQ(word(ch + ev::kChScrollOffsetY), static_cast<uint32_t>(0x0005 + c.dy) & 0xFFFF) << int{c.o};
        EXPECT_EQ(word(ch + ev::kChScrollOffsetX), static_cast<uint32_t>(0x0100 + c.dx) & 0xFFFF) << int{c.o};
    }
    setWord(ch + ev::kChScrollOffsetY, 0x0005);
    run(0xD7, {0x00}, 1);
    EXPECT_EQ(word(ch + ev::kChScrollOffsetY), 0xFFF0u) << "16-bit wrap below 0";
}

TEST_F(BattleLayerMotionTest, JitterPutsTheLayerInTheMaskedBox) {
    frame(3);
    const uint32_t ch = channel(0);
    struct Case {
        uint8_t x;
        uint8_t y;
        uint8_t a;
        uint32_t jx;
        uint32_t jy;
    };
    const Case cases[] = {
        {100, 50, 0x00, 100, 50},  // no mask: exactly (x, y)
        {100, 50, 0x0F, 110, 50},  // R[19] & 15 = 10, R[113] & 15 = 0
        {0xFA, 50, 0x0F, 4, 53},   // x wraps; its carry moves the second pick to R[8]
        {0, 0, 0x00, 0, 0},        // 0 negates to 0
    };
    for (const Case& c : cases) {
        run(0xDF, {c.x, c.y, c.a});
        EXPECT_EQ(word(ch + ev::kChScrollBaseX), (0x10000 - c.jx) & 0xFFFF) << int{c.x} << " " << int{c.a};
        EXPECT_EQ(word(ch + ev::kChScrollBaseY), (0x10000 - c.jy) & 0xFFFF) << int{c.x} << " " << int{c.a};
    }
}

TEST_F(BattleLayerMotionTest, OrbitAboutPointZeroFromTheTable) {
    // Orbit table entry 1: a1 = 20, a2 = 0x90 (negative), a3 = 64, a4 = 100.
    const uint32_t amplitudes[4] = {20, 0x90, 64, 100};
    for (uint32_t k = 0; k < 4; ++k) set(mo::kOrbitTable + 4 + k, amplitudes[k]);
    set(ev::kTrackedPoints, 100);
    set(ev::kTrackedPoints + 1, 60);
    set(ev::kTrackedPoints + 2, 1);  // point 1: clamped with the pair
    set(ev::kTrackedPoints + 3, 250);
    const uint32_t ch = channel(1);
    for (uint32_t step = 1; step <= 3; ++step) {
        run(0xC5, {0x41}, 1);  // entry 0x41 & 0x3F
        const uint32_t p1 = 2 * step;
        const uint32_t p2 = 5 * step;
        const uint32_t p3 = 6 * step;
        EXPECT_EQ(byte(ch + mo::kChOrbitPhase1), p1);
        EXPECT_EQ(byte(ch + mo::kChOrbitPhase2), p2);
        EXPECT_EQ(byte(ch + mo::kChOrbitPhase3), p3);
        const uint32_t sx = (sine(p3 + 64, 64) + 100 + sine(p1 + 64, 20)) & 0xFF;
        const uint32_t sy = (sine(p2, 100) + 60 + sine(p1, 0x90)) & 0xFF;
        EXPECT_EQ(word(ch + ev::kChScrollBaseX), (0x10000 - sx) & 0xFFFF) << step;
        EXPECT_EQ(word(ch + ev::kChScrollBaseY), (0x10000 - sy) & 0xFFFF) << step;
    }
    EXPECT_EQ(byte(ev::kTrackedPoints + 2), 8u) << "the point pair was clamped";
    EXPECT_EQ(byte(ev::kTrackedPoints + 3), 212u);
    EXPECT_EQ(byte(mo::kOrbitCentreX), 100u);
    EXPECT_EQ(byte(mo::kOrbitCentreY), 60u);
}

TEST_F(BattleLayerMotionTest, GrowingOrbitAndItsMirrorOnOddFrames) {
    const uint32_t ch = channel(0);
    // Right after an event start the amplitudes are 0: the layer stands at
    // (128, 135), or at its mirror on odd frames.
    frame(2);
    run(0xC4, {0});
    EXPECT_EQ(word(ch + ev::kChScrollBaseX), 0xFF80u);
    EXPECT_EQ(word(ch + ev::kChScrollBaseY), 0xFF79u);
    frame(1);
    run(0xC4, {0});
    EXPECT_EQ(word(ch + ev::kChScrollBaseX), 0xFF80u) << "0x80 negates to itself";
    EXPECT_EQ(word(ch + ev::kChScrollBaseY), 0xFF87u) << "low byte negated, high byte kept";
    EXPECT_EQ(byte(mo::kOrbitGrowth), 0u);

    // The amplitudes grow every fourth frame; a3 twice as fast.
    for (uint32_t f : {4u, 5u, 6u, 7u, 8u}) {
        frame(f);
        run(0xC4, {0});
    }
    EXPECT_EQ(byte(mo::kOrbitGrowth), 2u);
    EXPECT_EQ(byte(mo::kOrbitAmplitudes), 2u);
    EXPECT_EQ(byte(mo::kOrbitAmplitudes + 1), 2u);
    EXPECT_EQ(byte(mo::kOrbitAmplitudes + 2), 4u);
    EXPECT_EQ(byte(mo::kOrbitAmplitudes + 3), 2u);

    // An operand takes the table's amplitudes instead.
    for (uint32_t k = 0; k < 4; ++k) set(mo::kOrbitTable + 4 * 3 + k, 50 + k);
    frame(10);
    run(0xC4, {3});
    for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(byte(mo::kOrbitAmplitudes + k), 50 + k);
    EXPECT_EQ(byte(mo::kOrbitGrowth), 2u);
}

}  // namespace
