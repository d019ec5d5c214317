// The scanline table ops run through the event op table: column copies
// and mirrors between the two buffers, the line-shift tables, the bands
// and strips, the squash ramp, the three wave ops, the shift of the window
// edges and the window fills.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "battle/BattleImageAddresses.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/layers/BattleScanlineAddresses.h"
#include "battle/event/layers/BattleScanlineOps.h"
#include "battle/event/ops/BattleEventOpTable.h"
#include "core/map/Work23000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/runtime/Asm.h"
#include "tests/battle/BattleHarness.h"

namespace {

using battletest::BattleHarness;
using battletest::ImageSnapshot;
namespace ev = evimage;
namespace sc = scanimage;

// Checks ops that rewrite the per-scanline window and scroll tables by seeding the harness's
// memory image, running one op and reading the bytes back. Ops with an operand go through run(),
// while the last two tests call the bevent functions directly. The parity of the frame count picks
// the buffer, odd for B and even for A, so it has to be set before the op runs. The strip and band
// counters are shared by several ops, as a radius, a ramp position or a wave's damping and phase,
// so a value left by one op changes what the next one writes.
constexpr uint32_t kScanOperandAt = 0x9000;  // the operand byte in the script bank

// GoogleTest builds a new fixture, and so a new harness, for each test; within a test, image bytes
// carry over from one run to the next.
class BattleScanlineOpsTest : public ::testing::Test {
protected:
    uint32_t byte(uint32_t at) const { return h.image().read8(at); }
    uint32_t word(uint32_t at) const { return h.image().read16(at); }
    void set(uint32_t at, uint32_t v) const { h.image().write8(at, v); }
    void setWord(uint32_t at, uint32_t v) const { h.image().write16(at, v); }
    // Runs op `op` with its operand as the interpreter does: PC on the operand.
    void run(int op, int operand) {
        h.poke(ev::kScriptBank, kScanOperandAt, {static_cast<uint8_t>(operand)});
        setWord(ev::kWorkPc, kScanOperandAt);
        set(ev::kWorkBank, ev::kScriptBank);
        // The dispatch table starts at op 0x80, so op 0xB2 is index 0x32.
        bevent::dispatchEventOp(*h.battle, op - 0x80);
        EXPECT_EQ(word(ev::kWorkPc), kScanOperandAt) << "op " << op << " leaves PC on its operand";
    }
    void oddFrame() const { setWord(battleimage::kFrameCount, 1); }
    // Address of a scanline's window entry: the first 4-byte entry of a buffer is skipped, then
    // each scanline has window 1's left and right edge and window 2's left and right edge.
    // Scanline 215 starts at buffer + 864. Read as a word, a window has its left edge in the low
    // byte. The scroll tests index the same buffers from entry 0, without this skip.
    static uint32_t window(uint32_t buffer, uint32_t scanline) { return buffer + 4 + 4 * scanline; }
    // A signed wave product: +/-(S[a] * m) >> 8 as a sign-extended byte.
    int32_t product(uint32_t a, uint32_t m) const {
        // The table holds magnitudes only, so the sign comes from the half turn: angles from 0x80
        // up negate the product. The cast then reads the byte as signed, so a product of 0x80 or
        // more in the first half also turns negative.
        const uint32_t p = (byte(sc::kSineMagnitudes + (a & 0xFF)) * m) >> 8;
        return static_cast<int8_t>((a & 0xFF) < 0x80 ? p : (0x100 - p) & 0xFF);
    }

    BattleHarness h;
};

TEST_F(BattleScanlineOpsTest, ColumnCopiesAndMirrorsBetweenBuffers) {
    // Each byte of A encodes its scanline and its place in the entry, so a copy from a wrong line
    // or column shows. Scanline 0 holds 0, 10, 20, 30. The 0xEE in B marks bytes no op has
    // written.
    for (uint32_t s = 0; s < 224; ++s) {
        for (uint32_t k = 0; k < 4; ++k) {
            set(window(sc::kBufferA, s) + k, (s + 10 * k) & 0xFF);
            set(window(sc::kBufferB, s) + k, 0xEE);
        }
    }
    oddFrame();  // the current buffer is B, the other A
    run(0xB2, 0x81);  // column 1 (window 2); bit 7 ignored
    EXPECT_EQ(byte(window(sc::kBufferB, 0) + 2), 20u);
    EXPECT_EQ(byte(window(sc::kBufferB, 215) + 3), (215u + 30) & 0xFF);
    EXPECT_EQ(byte(window(sc::kBufferB, 216) + 2), 0xEEu) << "216 scanlines";
    EXPECT_EQ(byte(window(sc::kBufferB, 5)), 0xEEu) << "the other column stays";
    const BattleScreen& s = h.battle->screen;
    // Besides the table bytes, the copy leaves all four mask-clear entries and the first change
    // flag of the screen at 1.
    EXPECT_EQ(std::vector<int>(s.maskClearLayers, s.maskClearLayers + 4), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(s.changeFlags[0], 1);

    // Mirroring complements both edges and swaps them, since the old right edge becomes the new
    // left one. On scanline 100, A's window 1 is (100, 110) and B's window 2 becomes (145, 155).
    // Unlike the plain copy, this op reaches scanline 223.
    run(0xCF, 0);  // window 2 of B = window 1 of A mirrored
    for (uint32_t line : {0u, 100u, 223u}) {
        EXPECT_EQ(byte(window(sc::kBufferB, line) + 2), 0xFF ^ byte(window(sc::kBufferA, line) + 1)) << line;
        EXPECT_EQ(byte(window(sc::kBufferB, line) + 3), 0xFF ^ byte(window(sc::kBufferA, line))) << line;
    }
    // Column 1: window 1 of B = window 2 of A mirrored, within each
    // scanline's own entry; past B's last scanline lie the window settings.
    const uint32_t pastB = window(sc::kBufferB, 224);
    set(pastB, 0x5A);
    set(pastB + 1, 0x5B);
    set(pastB + 2, 0x5C);
    run(0xCF, 1);
    for (uint32_t line : {0u, 100u, 223u}) {
        EXPECT_EQ(byte(window(sc::kBufferB, line)), 0xFF ^ byte(window(sc::kBufferA, line) + 3)) << line;
        EXPECT_EQ(byte(window(sc::kBufferB, line) + 1), 0xFF ^ byte(window(sc::kBufferA, line) + 2)) << line;
        EXPECT_EQ(byte(window(sc::kBufferB, line) + 2), 0xFF ^ byte(window(sc::kBufferA, line) + 1)) << "window 2 stays, " << line;
    }
    EXPECT_EQ(std::vector<uint32_t>({byte(pastB), byte(pastB + 1), byte(pastB + 2)}), (std::vector<uint32_t>{0x5A, 0x5B, 0x5C}));
    // A column past window 2 names no window: nothing anywhere changes.
    {
        // The snapshot is taken while the script byte still holds operand 1, and the last run
        // leaves 2 there, so exactly that address must differ. The work PC and bank are rewritten
        // with the values they already had.
        const ImageSnapshot before(h.image());
        run(0xCF, 2);
        run(0xCF, 0x83);
        run(0xB2, 2);
        const uint32_t operandByte = Asm::bankBase(ev::kScriptBank) + kScanOperandAt;
        EXPECT_EQ(before.changed(h.image()), (std::vector<uint32_t>{operandByte})) << "only the script byte";
    }

    // The even frame turns the copy round, from B to A. A's window 2 on scanline 216 still holds
    // its seed (236, 246), the word 0xF6EC, which is how the last check sees that the copy
    // stopped.
    setWord(battleimage::kFrameCount, 2);  // current A, other B
    for (uint32_t line = 0; line < 224; ++line) setWord(window(sc::kBufferB, line), 0x4030);
    run(0xDB, 0);
    EXPECT_EQ(word(window(sc::kBufferA, 0) + 2), 0x4030u);
    EXPECT_EQ(word(window(sc::kBufferA, 215) + 2), 0x4030u);
    EXPECT_NE(word(window(sc::kBufferA, 216) + 2), 0x4030u) << "216 scanlines";
}

TEST_F(BattleScanlineOpsTest, LineShiftTables) {
    struct Case {
        uint32_t amountBefore;
        int operand;
        uint32_t amount;
    };
    // The amount is a byte that adds up over runs: 250 + 10 wraps to 4. Operand 0xFF is not added,
    // which would give 9, but leaves the 10, while 0x80 and 0x90 bring the amount to 0.
    for (const Case c : {Case{10, 5, 15}, Case{250, 10, 4}, Case{10, 0xFF, 10}, Case{10, 0x80, 0}, Case{10, 0x90, 0}}) {
        set(sc::kLineShiftAmount, c.amountBefore);
        run(0xE7, c.operand);
        EXPECT_EQ(byte(sc::kLineShiftAmount), c.amount) << c.operand;
        EXPECT_EQ(byte(battleimage::kBackgroundLineMode), 3u);
        EXPECT_EQ(byte(sc::kLineShiftOperand), static_cast<uint32_t>(c.operand));
        // Both tables have 32 entries of two words, so the second starts 0x80 bytes after the
        // first. It takes the negated amount, 0xFFF1 for 15, and the second word of an entry is 0.
        // The first and last entries stand for the rest.
        for (uint32_t t : {0u, 31u}) {
            EXPECT_EQ(word(0x2EA00 + 4 * t), c.amount);
            EXPECT_EQ(word(0x2EA02 + 4 * t), 0u);
            EXPECT_EQ(word(0x2EA80 + 4 * t), (0x10000 - c.amount) & 0xFFFF);
            EXPECT_EQ(word(0x2EA82 + 4 * t), 0u);
        }
    }
}

TEST_F(BattleScanlineOpsTest, WindowBandGrowsAboutTheMiddle) {
    struct Case {
        uint32_t height;
        int operand;
        int first, end;  // scanlines written: first .. end - 1 (none when equal)
    };
    // The operand is added to the height before the band is drawn, from 106 - height up to but not
    // including 106 + height. Height 3 gives 103 to 108, and 100 + 6 gives 0 to 211. With 110 the
    // start would be -4 and is cut to 0, while the end still moves on to 216.
    for (const Case c : {Case{0, 0, 0, 0}, Case{0, 3, 103, 109}, Case{100, 6, 0, 212}, Case{110, 0, 0, 216}}) {
        for (uint32_t s = 0; s < 224; ++s) setWord(window(sc::kBufferA, s), 0x0000);
        set(sc::kGrowBandHeight, c.height);
        set(sc::kGrowBandEdge, 0x30);
        run(0xE8, c.operand);
        for (int s = 0; s < 224; ++s) {
            const bool in = s >= c.first && s < c.end;
            // The right edge mirrors the left one: 0xFF - 0x30 = 0xCF, stored in the high byte.
            ASSERT_EQ(word(window(sc::kBufferA, static_cast<uint32_t>(s))), in ? 0xCF30u : 0u)
                << "height " << c.height << " + " << c.operand << " scanline " << s;
        }
    }
}

TEST_F(BattleScanlineOpsTest, StripAndBandAboutTrackedPoint) {
    set(sc::kTrackedPoint0X, 3);
    std::vector<uint32_t> strips;
    // The counter starts at 0 and grows by one per run until it reaches 8. The tenth run therefore
    // draws the same strip as the ninth. The edges are the point's x minus and plus the counter,
    // with the left one held at 0.
    for (int run_ = 0; run_ < 10; ++run_) {
        run(0xEE, 0);
        strips.push_back(word(window(sc::kBufferA, 0)));
        ASSERT_EQ(word(window(sc::kBufferA, 223)), strips.back());
    }
    // (left, right) as right << 8 | left: (3,3), (2,4), (1,5), (0,6), (0,7) ... (0,11) from k = 8 on.
    EXPECT_EQ(strips, (std::vector<uint32_t>{0x0303, 0x0402, 0x0501, 0x0600, 0x0700, 0x0800, 0x0900, 0x0A00, 0x0B00, 0x0B00}));
    set(sc::kTrackedPoint0X, 250);
    set(sc::kStripCounter, 8);
    // 250 - 8 = 0xF2 is the left edge; 250 + 8 = 258 does not fit in a byte, and without the limit
    // the right edge would wrap to 2.
    run(0xEE, 0);
    EXPECT_EQ(word(window(sc::kBufferA, 0)), 0xFFF2u) << "the right edge stops at 0xFF";

    for (uint32_t s = 0; s < 224; ++s) setWord(window(sc::kBufferA, s) + 2, 0x00FF);
    set(sc::kTrackedPoint0Y, 220);
    set(sc::kBandCounter, 9);
    // Operand 1 opens window 2 over its full width on the lines around the point's y. With 220 and
    // counter 9 the band starts at 211, and its lower end is cut at the last scanline, 223. The
    // counter stays at 9, its upper limit.
    run(0xEE, 1);
    EXPECT_EQ(byte(sc::kBandCounter), 9u);
    EXPECT_EQ(word(window(sc::kBufferA, 210) + 2), 0x00FFu);
    EXPECT_EQ(word(window(sc::kBufferA, 211) + 2), 0xFF00u);
    EXPECT_EQ(word(window(sc::kBufferA, 223) + 2), 0xFF00u);
    set(sc::kTrackedPoint0Y, 40);
    set(sc::kBandCounter, 0);
    for (uint32_t s = 0; s < 224; ++s) setWord(window(sc::kBufferA, s) + 2, 0x00FF);
    // The counter is used first and raised afterwards, so this run draws nothing but still leaves
    // 1 for the next.
    run(0xEE, 1);
    for (uint32_t s = 0; s < 224; ++s) ASSERT_EQ(word(window(sc::kBufferA, s) + 2), 0x00FFu) << "k 0: an empty band";
    EXPECT_EQ(byte(sc::kBandCounter), 1u);
}

TEST_F(BattleScanlineOpsTest, SquashRampShrinksAndStaysInBufferA) {
    // The ramp starts at 192 minus the count and falls by one per entry down to 0, in the second
    // word of each entry. Count 190 gives 2, 1, 0.
    setWord(sc::kStripCounter, 190);
    run(0xEC, 0);
    EXPECT_EQ(word(sc::kBufferA + 2), 2u);
    EXPECT_EQ(word(sc::kBufferA + 4 + 2), 1u);
    EXPECT_EQ(word(sc::kBufferA + 8 + 2), 0u);
    EXPECT_EQ(word(sc::kStripCounter), 191u);
    // The marker 0x7777 tells a written 0 from an entry that was left alone.
    setWord(sc::kBufferA + 2, 0x7777);
    setWord(sc::kBufferA + 4 + 2, 0x7777);
    setWord(sc::kStripCounter, 192);
    run(0xEC, 0);
    EXPECT_EQ(word(sc::kBufferA + 2), 0u) << "192: only entry 0";
    EXPECT_EQ(word(sc::kBufferA + 4 + 2), 0x7777u);
    setWord(sc::kStripCounter, 0x00FF);
    run(0xEC, 0);
    EXPECT_EQ(word(sc::kStripCounter), 0x0100u) << "the count is a word";
    setWord(sc::kBufferB + 2, 0x5555);
    // 192 - 193 is 255 as a byte, so the ramp would need 256 entries to reach 0. It ends after
    // entry 223 instead, where the value is 255 - 223 = 32.
    setWord(sc::kStripCounter, 193);  // n wraps to 255
    run(0xEC, 0);
    EXPECT_EQ(word(sc::kBufferA + 2), 255u);
    EXPECT_EQ(word(sc::kBufferA + 4 * 223 + 2), 32u);
    EXPECT_EQ(word(sc::kBufferB + 2), 0x5555u) << "buffer B is left alone";
}

TEST_F(BattleScanlineOpsTest, WaveOpsLayDampedSineOverBufferA) {
    // A sine magnitude table of 0..255 over a half turn.
    for (uint32_t a = 0; a < 256; ++a) {
        set(sc::kSineMagnitudes + a, static_cast<uint32_t>(std::lround(255 * std::fabs(std::sin(a * 3.14159265358979 / 128)))));
    }
    // Base and offset are summed to the resting position the waves swing about: x 0x0110 and y
    // 0x0022.
    setWord(ev::kChannels + ev::kChScrollBaseX, 0x0100);
    setWord(ev::kChannels + ev::kChScrollOffsetX, 0x0010);
    setWord(ev::kChannels + ev::kChScrollBaseY, 0x0020);
    setWord(ev::kChannels + ev::kChScrollOffsetY, 0x0002);
    // Op 0xED takes its x base from this table, one word every 8 bytes, where the other two wave
    // ops use the channel's scroll position.
    for (uint32_t j = 0; j < 106; ++j) setWord(0x2C500 + 8 * j, 0x0200 + j);
    setWord(battleimage::kFrameCount, 0x0135);  // f = 0x35
    struct Case {
        int op, operand;
        uint32_t damping, phase;  // 0x2AD3A, 0x2AD3B before
        uint32_t t1, t2, m1, m2;
        bool baseTable;
    };
    const uint32_t f = 0x35;
    // The operand is added to the damping first, and the amplitude is 0x60 minus the result: 0x10
    // + 0x08 gives 0x48. Op 0xED halves the y amplitude, 0x50 to 0x28. Op 0xF3 takes its angles
    // from the phase counter plus 0xA8 instead of the frame byte. The y angle starts at twice the
    // x angle, but both advance by one per step.
    const Case cases[] = {
        {0xED, 0x10, 0x00, 0, 2 * f, 4 * f, 0x50, 0x28, true},
        {0xEB, 0x08, 0x10, 0, 2 * f, 4 * f, 0x48, 0x48, false},
        // Damping past 0x60 wraps the amplitude to 0xF0; the product is
        // taken as the console does, a signed byte, so the wave turns over.
        {0xEB, 0x30, 0x40, 0, 2 * f, 4 * f, 0xF0, 0xF0, false},
        {0xF3, 0x00, 0x00, 7, 2 * (7 + 0xA8), 4 * (7 + 0xA8), 0x60, 0x60, false},
    };
    for (const Case& c : cases) {
        set(sc::kStripCounter, c.damping);
        set(sc::kBandCounter, c.phase);
        run(c.op, c.operand);
        EXPECT_EQ(byte(sc::kStripCounter), (c.damping + static_cast<uint32_t>(c.operand)) & 0xFF);
        // Each of the 106 steps fills two neighbouring entries, so step 105 writes entries 210 and
        // 211. For op 0xED, step 0 has x angle 0x6A: (131 * 0x50) >> 8 = 40, so x is 0x0228. Its y
        // angle is 212, in the negative half: (225 * 0x28) >> 8 = 35, and 0x22 - 35 wraps to
        // 0xFFFF.
        for (uint32_t j : {0u, 1u, 50u, 105u}) {
            const uint32_t base = c.baseTable ? 0x0200 + j : 0x0110;
            const uint32_t x = (base + static_cast<uint32_t>(product(c.t1 + j, c.m1))) & 0xFFFF;
            const uint32_t y = (0x0022 + static_cast<uint32_t>(product(c.t2 + j, c.m2))) & 0xFFFF;
            for (uint32_t e : {2 * j, 2 * j + 1}) {
                EXPECT_EQ(word(sc::kBufferA + 4 * e), x) << "op " << c.op << " entry " << e;
                EXPECT_EQ(word(sc::kBufferA + 4 * e + 2), y) << "op " << c.op << " entry " << e;
            }
        }
        // Only op 0xF3 advances the phase counter; the other two leave it as they found it.
        EXPECT_EQ(byte(sc::kBandCounter), c.op == 0xF3 ? c.phase + 1 : c.phase);
    }
    // Pass 0 of the wrapped wave at a quarter turn: (255 x 0xF0) >> 8 = 0xEF,
    // read as -17, so the line sits left of the layer, not far right of it.
    setWord(battleimage::kFrameCount, 0x20);  // t1 = 0x40
    set(sc::kStripCounter, 0x70);
    run(0xEB, 0);
    EXPECT_EQ(word(sc::kBufferA), (0x0110u - 17u) & 0xFFFF);
    setWord(sc::kBufferA + 4 * 212, 0x9999);
    run(0xEB, 0);
    EXPECT_EQ(word(sc::kBufferA + 4 * 212), 0x9999u) << "lines 0-211 only";
}

TEST_F(BattleScanlineOpsTest, ShiftWindowLinesMovesOpenWindowEdges) {
    // The three shift tables overlap: window 1 reads 0x2EA00 + u, window 2
    // 0x2EA20 + u (buffer A) or 0x2EA40 + u (buffer B).
    for (uint32_t i = 0; i < 0x80; ++i) set(0x2EA00 + i, i);
    for (uint32_t s = 0; s < 224; ++s) {
        setWord(window(sc::kBufferB, s), 0x2010);  // window 1 (0x10, 0x20)
        setWord(window(sc::kBufferB, s) + 2, 0x00FF);  // window 2 off
    }
    // Left edge 0xE0 and right edge 0xF0 on one line give window 2 an open span there, while its
    // other lines stay closed.
    setWord(window(sc::kBufferB, 60) + 2, 0xF0E0);
    oddFrame();
    setWord(battleimage::kBattleEventId, 1);
    // The shift is added to both edges of an open window, so its width stays the same. Scanline 50
    // is two lines into the range and moves (0x10, 0x20) to (0x12, 0x22). Scanline 175 is 127
    // lines in, yet its shift is 63.
    bevent::shiftWindowLines(*h.battle);
    EXPECT_EQ(word(window(sc::kBufferB, 47)), 0x2010u) << "from scanline 48";
    EXPECT_EQ(word(window(sc::kBufferB, 48)), 0x2010u) << "shift 0";
    EXPECT_EQ(word(window(sc::kBufferB, 50)), 0x2212u);
    EXPECT_EQ(word(window(sc::kBufferB, 175)), 0x2010u + 0x0101 * 63);
    EXPECT_EQ(word(window(sc::kBufferB, 176)), 0x2010u) << "to scanline 175";
    EXPECT_EQ(word(window(sc::kBufferB, 50) + 2), 0x00FFu) << "an off window stays off";
    // The shift is 0x4C: 0xE0 + 0x4C keeps 0x2C and 0xF0 + 0x4C keeps 0x3C, with no carry from the
    // left edge into the right.
    EXPECT_EQ(word(window(sc::kBufferB, 60) + 2), 0x3C2Cu) << "0x40 + 12 added; the edges wrap";

    // Event 114: buffer A's line offsets from the signed table bytes.
    setWord(battleimage::kBattleEventId, 114);
    for (uint32_t e = 0; e < 256; ++e) set(0x2EA00 + e, e);
    // The frame count is still odd, yet this event writes to buffer A. Entry e takes table byte 16
    // + e, sign-extended to a word, so entry 223 reads 239 and becomes -17. The entry's second
    // word is set to 0.
    bevent::shiftWindowLines(*h.battle);
    EXPECT_EQ(word(sc::kBufferA), 16u);
    EXPECT_EQ(word(sc::kBufferA + 4 * 112), 0xFF80u) << "byte 128 is -128";
    EXPECT_EQ(word(sc::kBufferA + 4 * 223), 0xFFEFu) << "byte 239";
    EXPECT_EQ(word(sc::kBufferA + 4 * 223 + 2), 0u);
}

TEST_F(BattleScanlineOpsTest, WindowFillsWriteTheCurrentBuffer) {
    struct Case {
        void (*fill)(SceneBattle& b);
        uint32_t window1, window2;
    };
    // Full means left 0 and right 0xFF; off puts the left edge past the right one. 0x7777 stands
    // for a window the fill must not touch.
    const Case cases[] = {{&bevent::fillWindow1Full, 0xFF00, 0x7777},
                          {&bevent::fillWindow1Off, 0x00FF, 0x7777},
                          {&bevent::fillWindow2Off, 0x7777, 0x00FF},
                          {&bevent::fillWindowsOff, 0x00FF, 0x00FF}};
    for (const Case& c : cases) {
        // Both buffers are refilled for each case, as the values of the previous fill would
        // otherwise hide a missing or stray write.
        for (uint32_t s = 0; s < 224; ++s) {
            for (uint32_t buffer : {sc::kBufferA, sc::kBufferB}) {
                setWord(window(buffer, s), 0x7777);
                setWord(window(buffer, s) + 2, 0x7777);
            }
        }
        oddFrame();
        c.fill(*h.battle);
        for (uint32_t s : {0u, 223u}) {
            EXPECT_EQ(word(window(sc::kBufferB, s)), c.window1);
            EXPECT_EQ(word(window(sc::kBufferB, s) + 2), c.window2);
            EXPECT_EQ(word(window(sc::kBufferA, s)), 0x7777u) << "the other buffer stays";
        }
    }
}

}  // namespace
