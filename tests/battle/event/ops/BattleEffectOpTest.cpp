// Op 0x80's sub-codes through the event op table: the gradients and their
// darkness, the gradient rotation, the preset triangles, the scanline
// clear, the 16-piece sprite with its hiding rule, the bob, the sine
// line-shift table, the particles and the small palette and work helpers.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/BattleImageAddresses.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/ops/BattleEventOpTable.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleWork.h"
#include "tests/battle/BattleHarness.h"

namespace battletest {
namespace {

namespace ev = evimage;

constexpr uint32_t kEffectOperandAt = 0x9200;
// Three tables of 32 four-byte entries lie back to back, 0x80 apart. An entry holds a line count
// in byte 0 and a colour value in byte 1.
constexpr uint32_t kBlue = 0x29B06, kGreen = 0x29B86, kRed = 0x29C06;
constexpr uint32_t kDarkness = 0x2AD04;

// Runs the sub-codes of a single op against the raw image. Addresses are given as plain numbers,
// so the tests pin the memory layout as well as the results. State carries over between run()
// calls within a test, and several tests depend on that order.
class BattleEffectOpTest : public ::testing::Test {
protected:
    uint32_t byte(uint32_t at) const { return h.image().read8(at); }
    uint32_t word(uint32_t at) const { return h.image().read16(at); }
    void set(uint32_t at, uint32_t v) const { h.image().write8(at, v); }
    void setWord(uint32_t at, uint32_t v) const { h.image().write16(at, v); }
    // Stores the low word first, so the lowest byte of v lands at the lowest address.
    void put32(uint32_t at, uint32_t v) const {
        setWord(at, v & 0xFFFF);
        setWord(at + 2, v >> 16);
    }
    void run(int operand) {
        h.poke(ev::kScriptBank, kEffectOperandAt, {static_cast<uint8_t>(operand)});
        setWord(ev::kWorkPc, kEffectOperandAt);
        set(ev::kWorkBank, ev::kScriptBank);
        // Entry 0 of the table is op 0x80. The sub-code is its one operand, hence the PC has
        // nowhere to move.
        bevent::dispatchEventOp(*h.battle, 0);
        EXPECT_EQ(word(ev::kWorkPc), kEffectOperandAt) << "sub-code " << operand << " leaves PC on its operand";
    }
    // Vertex k (A, B, C) of triangle vertex set 0 as {x, y}.
    std::vector<uint32_t> vertex(uint32_t k) const { return {byte(0x2AAEA + 4 * k), byte(0x2AAEC + 4 * k)}; }

    BattleHarness h;
};

TEST_F(BattleEffectOpTest, GradientsBrightenByOneStepPerRun) {
    for (uint32_t j = 0; j < 32; ++j) set(kBlue + 4 * j + 2, 0x5A);
    set(kDarkness, 5);
    // Darkness drops by one on each run, from 5 to 2, before the values are built. An entry's
    // intensity is twice its distance from the nearer end, less the darkness and never below 0.
    // Entry 15 gives 30 - 2 = 28, and entry 30 gives 2 - 2 = 0. The top three bits name the
    // channel: 0x80 blue, 0x40 green, 0x20 red.
    for (int n = 0; n < 3; ++n) run(0x8E);  // sub-code 14, bit 7 ignored
    EXPECT_EQ(byte(kDarkness), 2u);
    struct Entry {
        uint32_t table, j, count, value;
    };
    const Entry entries[] = {
        {kBlue, 0, 4, 0x80},       {kBlue, 15, 4, 0x80 | 28}, {kBlue, 16, 4, 0x80 | 28},
        {kGreen, 1, 4, 0x40 | 0},  {kGreen, 2, 4, 0x40 | 2},  {kRed, 31, 4, 0x20},
        {kRed, 30, 4, 0x20 | 0},   {kRed, 29, 4, 0x20 | 2},
    };
    for (const Entry& e : entries) {
        EXPECT_EQ(byte(e.table + 4 * e.j), e.count) << e.table << " " << e.j;
        EXPECT_EQ(byte(e.table + 4 * e.j + 1), e.value) << e.table << " " << e.j;
    }
    EXPECT_EQ(byte(kBlue + 4 * 7 + 2), 0x5Au) << "bytes 2-3 stay";

    // Sub-code 19 lowers the darkness as well, but writes line counts of 20 where the other
    // gradients use 4. Green entry 9 becomes 18 - 1 = 17.
    run(19);
    EXPECT_EQ(byte(kDarkness), 1u);
    EXPECT_EQ(byte(0x23D9A), 1u);
    EXPECT_EQ(byte(kGreen + 4 * 9), 20u);
    EXPECT_EQ(byte(kGreen + 4 * 9 + 1), 0x40u | 17);

    run(0);  // darkness 0 first: the full gradient
    EXPECT_EQ(byte(kDarkness), 0u);
    EXPECT_EQ(byte(kRed + 4 * 15 + 1), 0x20u | 30);
    EXPECT_EQ(byte(kRed + 4 * 15), 4u);
}

TEST_F(BattleEffectOpTest, GradientValuesRotateAndDarken) {
    // Numbering the values 0 to 95 straight across the tables makes a carry from one table into
    // the next visible: the first green entry must receive 33, the value that followed it.
    for (uint32_t i = 0; i < 96; ++i) set(kBlue + 4 * i + 1, i);
    set(kBlue, 0x33);
    run(1);
    EXPECT_EQ(byte(kBlue + 1), 1u);
    EXPECT_EQ(byte(kGreen + 1), 33u) << "the tables rotate as one run of 96";
    EXPECT_EQ(byte(kRed + 4 * 31 + 1), 0u) << "the old first goes last";
    EXPECT_EQ(byte(kBlue), 0x33u) << "line counts stay";
    run(16);
    // 0xE0 is the three channel bits together with intensity 0.
    for (uint32_t t : {kBlue, kGreen, kRed}) {
        EXPECT_EQ(byte(t + 1), 0xE0u);
        EXPECT_EQ(byte(t + 4 * 31 + 1), 0xE0u);
    }
    EXPECT_EQ(byte(kBlue), 0x33u);
}

TEST_F(BattleEffectOpTest, PresetTrianglesAndAngles) {
    // Vertex set 1 interleaves with set 0 byte by byte: its bytes must come
    // through every sub-code as they were.
    const uint32_t set1[] = {0x2AAEB, 0x2AAED, 0x2AAEF, 0x2AAF1, 0x2AAF3, 0x2AAF5};
    for (uint32_t i = 0; i < 6; ++i) set(set1[i], 0xA0 + i);
    struct Step {
        int sub;
        std::vector<uint32_t> a, b, c;
    };
    // The steps run as a chain, since some sub-codes change the corners left by the one before.
    // Sub-code 3 adds 2 to B.x and takes 3 from C.x; sub-code 7 adds 2 to A.y and takes 2 from
    // B.y. Sub-codes 2 and 6 set up new triangles. After sub-code 5 the corners have moved round
    // by one place: C to A, A to B and B to C.
    const Step steps[] = {
        {2, {0x80, 0}, {0x80, 0xD4}, {0x80, 0xD4}},
        {3, {0x80, 0}, {0x82, 0xD4}, {0x7D, 0xD4}},
        {5, {0x7D, 0xD4}, {0x80, 0}, {0x82, 0xD4}},
        {6, {0, 1}, {0, 0x9F}, {0xC0, 0x50}},
        {7, {0, 3}, {0, 0x9D}, {0xC0, 0x50}},
        {3, {0, 3}, {2, 0x9D}, {0xBD, 0x50}},
    };
    for (const Step& s : steps) {
        run(s.sub);
        EXPECT_EQ(vertex(0), s.a) << s.sub;
        EXPECT_EQ(vertex(1), s.b) << s.sub;
        EXPECT_EQ(vertex(2), s.c) << s.sub;
        for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(byte(set1[i]), 0xA0 + i) << "sub-code " << s.sub << " set 1 byte " << i;
    }
    // The sums wrap inside their own bytes: C.x 1 - 3, A.y 0xFF + 2, B.y 1 - 2.
    set(0x2AAF2, 1);
    set(0x2AAEC, 0xFF);
    set(0x2AAF0, 1);
    run(3);
    // A 16-bit write would carry or borrow into the neighbouring byte, which belongs to set 1. The
    // checks below catch that.
    run(7);
    EXPECT_EQ(vertex(2), (std::vector<uint32_t>{0xFE, 0x50}));
    EXPECT_EQ(vertex(0), (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(vertex(1), (std::vector<uint32_t>{4, 0xFF}));
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(byte(set1[i]), 0xA0 + i) << "after the wraps, set 1 byte " << i;

    // Eight bytes are seeded and the inner six cleared. The last one seeded, 0x2AAEA, is already
    // A.x of set 0 and must stay.
    for (uint32_t i = 0; i < 8; ++i) set(0x2AAE3 + i, 0x11);
    run(8);
    EXPECT_EQ(byte(0x2AAE3), 0x11u);
    for (uint32_t i = 1; i <= 6; ++i) EXPECT_EQ(byte(0x2AAE3 + i), 0u);
    EXPECT_EQ(byte(0x2AAEA), 0x11u);
}

TEST_F(BattleEffectOpTest, ScanlineClearAndSmallHelpers) {
    // The fill covers one byte before and one byte after the 0x380 bytes of 224 four-byte lines,
    // so a clear that starts early or runs on is seen.
    h.image().fill(0x2A15C, 0x77, 0x382);
    set(0x2AC90, 9);
    run(4);
    EXPECT_EQ(byte(0x2A15C), 0x77u);
    EXPECT_EQ(byte(0x2A15D), 0u);
    EXPECT_EQ(byte(0x2A4DC), 0u);
    EXPECT_EQ(byte(0x2A4DD), 0x77u) << "buffer B stays";
    EXPECT_EQ(byte(0x2AC90), 0u);

    set(0x2AD00, 4);
    set(0x279B9, 7);
    run(15);
    EXPECT_EQ(byte(0x279B9), 0u);

    struct Clamp {
        uint32_t y, after;
    };
    // The byte is limited to 0x31 to 0xD4 as an unsigned number, so 0xFF comes down to 0xD4 and is
    // not taken as -1.
    for (const Clamp c : {Clamp{0, 0x31}, Clamp{0x30, 0x31}, Clamp{0x31, 0x31}, Clamp{0xD3, 0xD3}, Clamp{0xD4, 0xD4}, Clamp{0xFF, 0xD4}}) {
        set(0x23DA1, c.y);
        run(18);
        EXPECT_EQ(byte(0x23DA1), c.after) << c.y;
    }

    run(20);
    EXPECT_EQ(word(0x2AD3A), 0x60u);
    EXPECT_EQ(word(battleimage::kFrameCount), 0x40u);
    set(0x2AE10, 0xFF);
    run(25);
    EXPECT_EQ(byte(0x2AE10), 0u);
    h.battle->work->unitState[2] = 5;
    h.battle->work->unitState[3] = 5;
    h.battle->work->unitState[10] = -1;
    // Unit 3 is counted up while unit 2 is not, and a state of -1 goes up to 0 like the others.
    run(27);
    EXPECT_EQ(h.battle->work->unitState[2], 5);
    EXPECT_EQ(h.battle->work->unitState[3], 6);
    EXPECT_EQ(h.battle->work->unitState[10], 0);

    // Sub-code 17: channels 10 and 11 take the range from image 0x279D3.
    h.game().battleData.paletteRowMap[3] = 6;
    set(0x279D2, 0x01);
    set(0x279D3, 0x35);
    // The count runs from the first colour to 0x80: 0x80 - 0x35 = 75. Row 3 maps to 6, so the
    // range starts at 6 * 16 + 5 = 101. The flag byte gains bit 7 and keeps its old bits.
    run(17);
    EXPECT_EQ(byte(0x279D2), 0x81u);
    for (int c : {10, 11}) {
        EXPECT_EQ(h.common().palAnimaChannels[c].count, 0x80 - 0x35);
        EXPECT_EQ(h.common().palAnimaChannels[c].firstColour, 6 * 16 + 5);
    }
    // A first colour byte past 0x80: the count is a byte, 0x80 - 0x90
    // wrapping to 0xF0, never a negative count.
    h.game().battleData.paletteRowMap[9] = 2;
    set(0x279D3, 0x90);
    run(17);
    for (int c : {10, 11}) {
        EXPECT_EQ(h.common().palAnimaChannels[c].count, 0xF0);
        // Row 9 maps to 2 and gives colour 32, with no jump of 256 for a sprite palette as op 0x8E
        // makes for rows from 8 up.
        EXPECT_EQ(h.common().palAnimaChannels[c].firstColour, 2 * 16);
    }

    // The PC and the bank byte already hold the values that run() writes again, so they do not
    // appear as changes. Only the operand byte differs, going from 17 to 0xFF.
    const ImageSnapshot before(h.image());
    for (int sub : {29, 0x7F, 0xFF}) run(sub);
    std::vector<uint32_t> changed = before.changed(h.image());
    const uint32_t operandByte = Asm::bankBase(ev::kScriptBank) + kEffectOperandAt;
    EXPECT_EQ(changed, (std::vector<uint32_t>{operandByte})) << "sub-codes 29-127 change nothing but the script byte";
}

TEST_F(BattleEffectOpTest, SpritePiecesAtTheChannelPosition) {
    struct Case {
        const char* name;
        uint32_t py, dy;
        uint32_t y;
    };
    const Case cases[] = {
        {"on screen", 0x0010, 0x20, 0x30},
        {"bottom row shows", 0x00D0, 0x04, 0xD4},
        {"below the screen hides", 0x00D0, 0x05, 0xF0},
        {"wraps with carry: hidden", 0x00F8, 0x10, 0xF0},
        {"just above the screen stays", 0xFFF8, 0x04, 0xFC},
        {"far above hides", 0xFF10, 0x04, 0xF0},
    };
    const uint32_t channel = ev::kChannels + ev::kChannelStride;
    setWord(ev::kWorkChannel, ev::kChannelStride);
    for (const Case& c : cases) {
        // Entry e is filled with its own number, so an entry that moved can be recognised. The 16
        // pieces go in at entries 4 to 19 and push the old ones up by 16; the last 16 drop out.
        for (uint32_t e = 0; e < 128; ++e) put32(0x2E700 + 4 * e, 0x01010101 * (e & 0x7F));
        // This second table has two bits per entry, so 16 new entries take four bytes. Bytes 1 to
        // 4 become 0xAA, old byte 1 moves to 5, and old byte 27 ends up at 31.
        for (uint32_t i = 0; i < 32; ++i) set(0x2E900 + i, i);
        // A piece record is x offset, y offset, tile and attribute, from the lowest byte up. The
        // attribute is stored with 0x30 added: piece 2 ends as 0x32.
        for (uint32_t k = 0; k < 16; ++k) put32(0x22500 + 4 * k, (k << 24) | ((k + 0x40) << 16) | (c.dy << 8) | (k * 3));
        setWord(channel + ev::kChScrollBaseX, 0x0100);
        setWord(channel + ev::kChScrollOffsetX, 0x00F0);
        setWord(channel + ev::kChScrollBaseY, c.py - 2);
        setWord(channel + ev::kChScrollOffsetY, 2);
        run(9);
        EXPECT_EQ(byte(0x2E700 + 4 * 4 + 1), c.y) << c.name;
        EXPECT_EQ(byte(0x2E700 + 4 * 19 + 1), c.y) << c.name;
        EXPECT_EQ(byte(0x2E700 + 4 * 5), (0xF0u + 3) & 0xFF) << c.name << ": x of piece 1";
        // x keeps only its low byte: 0xF0 + 45 = 0x11D is stored as 0x1D.
        EXPECT_EQ(byte(0x2E700 + 4 * 19), (0xF0u + 45) & 0xFF) << c.name << ": x wraps";
        EXPECT_EQ(byte(0x2E700 + 4 * 6 + 2), 0x42u) << c.name;
        EXPECT_EQ(byte(0x2E700 + 4 * 6 + 3), 0x32u) << c.name;
        EXPECT_EQ(byte(0x2E700 + 4 * 3), 3u) << c.name << ": entries 0-3 stay";
        EXPECT_EQ(byte(0x2E700 + 4 * 20), 4u) << c.name << ": entry 4 moved to 20";
        EXPECT_EQ(byte(0x2E700 + 4 * 127), 111u) << c.name << ": entry 111 moved to 127";
        EXPECT_EQ(byte(0x2E901), 0xAAu) << c.name;
        EXPECT_EQ(byte(0x2E904), 0xAAu) << c.name;
        EXPECT_EQ(byte(0x2E905), 1u) << c.name;
        EXPECT_EQ(byte(0x2E91F), 27u) << c.name;
        EXPECT_EQ(byte(0x2E900), 0u) << c.name;
    }
}

TEST_F(BattleEffectOpTest, BobAndSineLineShifts) {
    const uint32_t channel = ev::kChannels;
    setWord(ev::kWorkChannel, 0);
    set(0x4F196 + 0xFF, 0xFE);  // -2
    set(0x4F196 + 0x00, 0x05);
    set(0x2AA79, 0xFF);
    setWord(channel + ev::kChScrollOffsetY, 1);
    run(10);
    EXPECT_EQ(word(channel + ev::kChScrollOffsetY), 0xFFFFu) << "-2 sign-extended";
    EXPECT_EQ(byte(0x2AA79), 0u) << "the counter wraps";
    // Sub-code 11 is the reverse of sub-code 10: it subtracts the table entry, 0xFFFF - 5 =
    // 0xFFFA. Both then advance the counter.
    run(11);
    EXPECT_EQ(word(channel + ev::kChScrollOffsetY), 0xFFFAu);
    EXPECT_EQ(byte(0x2AA79), 1u);

    for (uint32_t a = 0; a < 256; ++a) set(0x4F452 + a, a < 128 ? a * 2 : (a - 128) * 2);
    run(12);
    struct Line {
        uint32_t k, value;
    };
    // a = 4k: S = 2a (or 2(a - 128)), p = 12 S >> 8.
    for (const Line l : {Line{0, 0}, Line{16, 6}, Line{31, 11}, Line{32, 0}, Line{48, 0x100 - 6}, Line{64, 0}, Line{255, 0x100 - 11}}) {
        EXPECT_EQ(byte(0x2EA00 + l.k), l.value) << l.k;
    }
}

TEST_F(BattleEffectOpTest, ParticlesStartOnARandomHitAndFall) {
    h.fillRandomTable({3, 211, 250, 7});
    h.image().fill(0x2C500, 0x00, 0x750);
    setWord(0x2C500 + 4 * 9, 0x0100);
    setWord(0x2C850 + 4 * 9, 1);  // already moving
    setWord(0x2C500 + 4 * 3, 0x0008);
    // This must come before sub-code 22, because it sets the word at 0x2AD3A whose high byte is
    // the draw index.
    run(20);  // the draw index starts at 0x00 (high byte of 0x0060)
    // Three numbers are drawn, which moves the index to 3 and leaves the 7 unused. Particles with
    // a nonzero counter then lose 0x10 of height, including those started in this very run: number
    // 3 goes from 0x0008 to 0xFFF8.
    run(22);
    EXPECT_EQ(byte(0x2AD3B), 3u);
    EXPECT_EQ(word(0x2C850 + 4 * 3), 1u);
    EXPECT_EQ(word(0x2C850 + 4 * 211), 1u);
    EXPECT_EQ(word(0x2C850 + 4 * 250), 1u) << "a draw past the particles counts a word nobody reads";
    EXPECT_EQ(word(0x2C500 + 4 * 3), 0xFFF8u) << "wraps in 16 bits";
    EXPECT_EQ(word(0x2C500 + 4 * 211), 0xFFF0u);
    EXPECT_EQ(word(0x2C500 + 4 * 9), 0xF0u);
    run(21);
    for (uint32_t at : {0x2C500u, 0x2C500u + 4 * 211, 0x2C850u + 4 * 3, 0x2CB9Eu}) EXPECT_EQ(word(at), 0u) << at;
    EXPECT_EQ(word(0x2C850 + 4 * 250), 1u) << "cleared up to 0x2CB9F only";
}

TEST_F(BattleEffectOpTest, PaletteHelpersRunTheirRoutines) {
    CommonData& common = h.common();
    for (int i = 0; i < 16; ++i) h.game().battleData.paletteRowMap[i] = i;
    // The start colour is neither black nor white, so both results below show as a change.
    for (int i = 0; i < 1280; ++i) common.paletteBanks[0][i] = cocos2d::Color4B(1, 2, 3, 255);
    run(26);
    EXPECT_EQ(common.paletteBanks[1][32].r, 255) << "row 2 whitened";
    run(28);
    EXPECT_EQ(common.paletteBanks[2][256 + 16 * 13].g, 255) << "sprite palette 13 whitened";
    run(24);
    EXPECT_EQ(common.paletteBanks[0][32].r, 0) << "parked: black";
    EXPECT_EQ(common.paletteBanks[0][80].r, 255) << "parked at 80";
    run(23);
    EXPECT_EQ(byte(0x2ADC8), 1u);
}

}  // namespace
}  // namespace battletest
