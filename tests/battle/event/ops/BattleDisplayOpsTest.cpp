// The battle event's display, colour and line-wave ops run through the
// event op table: shadow level, fixed colour, window edges, layer shadows,
// window reset, effect colours, the palette-animation channel with its
// spreading, the line waves and the path triangle.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/BattleImageAddresses.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/layers/BattleScanlineAddresses.h"
#include "battle/event/ops/BattleDisplayOpAddresses.h"
#include "battle/event/ops/BattleEventOpTable.h"
#include "core/map/Work27000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/state/BattleState.h"
#include "tests/battle/BattleHarness.h"

namespace {

using battletest::BattleHarness;
namespace ev = evimage;
namespace di = dispimage;
namespace sc = scanimage;

constexpr uint32_t kDisplayOpAt = 0x9100;  // the first operand byte in the script bank

// Googletest builds a new fixture, and with it a new harness, for each test, so no state passes
// from one test to another. Within a test the battle image persists between run() calls. The table
// loops therefore seed their state again at the top of each pass, and some later steps rely on
// what an earlier run left behind.
class BattleDisplayOpsTest : public ::testing::Test {
protected:
    uint32_t byte(uint32_t at) const { return h.image().read8(at); }
    uint32_t word(uint32_t at) const { return h.image().read16(at); }
    // The writers can be const because they change the image that the harness hands out, not the
    // harness member itself.
    void set(uint32_t at, uint32_t v) const { h.image().write8(at, v); }
    void setWord(uint32_t at, uint32_t v) const { h.image().write16(at, v); }
    void setEvent(int id) const { setWord(battleimage::kBattleEventId, static_cast<uint32_t>(id)); }
    // Runs op `op` as the interpreter does: PC on the first operand, and on
    // the last operand afterwards.
    void run(int op, const std::vector<uint8_t>& operands) {
        // The operands go into the image first, because the op reads them from the script through
        // the PC and bank that are set next.
        h.poke(ev::kScriptBank, kDisplayOpAt, operands);
        setWord(ev::kWorkPc, kDisplayOpAt);
        set(ev::kWorkBank, ev::kScriptBank);
        // The table starts at op 0x80, so op 0x8E is entry 14.
        bevent::dispatchEventOp(*h.battle, op - 0x80);
        // With n operands the PC must end at 0x9100 + n - 1: the seven operands of op 0x8E end at
        // 0x9106, while an op with one operand leaves the PC where it was. A wrong count of
        // consumed operands shows up here, whatever the op itself did.
        EXPECT_EQ(word(ev::kWorkPc), kDisplayOpAt + operands.size() - 1) << "op " << op << " ends on its last operand";
    }
    // A sine table of the battle data with a distinct byte at every angle.
    void fillSine() const {
        // The factor 7 is odd, so the 256 results are all different modulo 256: angle 0 gives 3,
        // angle 1 gives 10, and angle 37 wraps to 6. An op that reads a neighbouring angle
        // therefore reads a different byte.
        for (uint32_t a = 0; a < 256; ++a) set(sc::kSineMagnitudes + a, (a * 7 + 3) & 0xFF);
    }
    // Expected wave value for angle a and amplitude m: the high byte of magnitude times amplitude,
    // negated as a byte in the upper half circle. For a = 0x80 and m = 0x40 the table byte is
    // 0x83, 131 * 64 >> 8 is 32, and the result is -32. Only the low byte of a counts, so callers
    // may pass sums that run past 0xFF.
    int32_t product(uint32_t a, uint32_t m) const {
        const uint32_t p = (byte(sc::kSineMagnitudes + (a & 0xFF)) * m) >> 8;
        return static_cast<int8_t>((a & 0xFF) < 0x80 ? p : (0x100 - p) & 0xFF);
    }

    BattleHarness h;
};

// Op 0x90 keeps a level in the high nibble of its byte. The operand's low nibble is the amount,
// bit 7 turns it into a subtraction, and the operand's high nibble becomes the new low nibble:
// 0x4A with operand 0x32 gives level 4 + 2 and low nibble 3, so 0x63. Op 0x9C treats d as a signed
// change to the low five bits and keeps the top three: 0x3E plus 5 stops at 31 and gives 0x3F.
TEST_F(BattleDisplayOpsTest, ShadowLevelAndFixedColourClamp) {
    struct Case {
        int op;
        uint8_t b, d;
        uint32_t before, after;
        const char* what;
    };
    const Case cases[] = {
        {0x90, 0x83, 0, 0x20, 0x08, "level 2 - 3 stops at 0; low nibble 8"},
        {0x90, 0x05, 0, 0xE0, 0xF0, "level 14 + 5 stops at 15"},
        {0x90, 0x32, 0, 0x4A, 0x63, "level 4 + 2; low nibble from the operand"},
        {0x9C, 0x40, 0, 0x9F, 0x40, "d 0 stores b"},
        {0x9C, 0x00, 0xFE, 0x41, 0x40, "intensity 1 - 2 stops at 0; channels kept"},
        {0x9C, 0x00, 5, 0x3E, 0x3F, "intensity 30 + 5 stops at 31"},
        {0x9C, 0x00, 2, 0xA3, 0xA5, "intensity 3 + 2"},
    };
    for (const Case& c : cases) {
        const uint32_t at = c.op == 0x90 ? di::kLevelShadow : battleimage::kColourByte;
        set(at, c.before);
        if (c.op == 0x90) {
            // Op 0x90 takes one operand and op 0x9C two. Passing the wrong number would fail the
            // PC check in run().
            run(c.op, {c.b});
        } else {
            run(c.op, {c.b, c.d});
        }
        EXPECT_EQ(byte(at), c.after) << c.what;
    }
}

TEST_F(BattleDisplayOpsTest, WindowEdgeWords) {
    struct Case {
        int op;
        uint8_t b;
        uint32_t window1, window2, setting;
    };
    // A word that neither op writes as an edge pair, so a window 2 that was left alone can be told
    // from one that was rewritten.
    const uint32_t keep = 0x1234;
    // An edge word holds the left edge in its low byte and the right edge in its high byte. 0x00FF
    // has left 255 and right 0 and so encloses nothing, 0xFF00 spans the whole line, and 0xFFFF
    // leaves just the last column. Op 0x94 sets both windows alike. Op 0x98 touches window 2 only
    // in the case with operand 0x80.
    const Case cases[] = {
        {0x94, 0x08, 0x00FF, 0x00FF, 0x08},
        {0x94, 0x37, 0xFF00, 0xFF00, 0x37},
        {0x98, 0x80, 0xFF00, 0xFFFF, 0x00},
        {0x98, 0x30, 0x00FF, keep, 0x30},
        {0x98, 0x7F, 0x00FF, keep, 0x3F},
        {0x98, 0x10, 0xFF00, keep, 0x10},
    };
    for (const Case& c : cases) {
        setWord(di::kWindow1Edges, keep);
        setWord(di::kWindow2Edges, keep);
        run(c.op, {c.b});
        EXPECT_EQ(word(di::kWindow1Edges), c.window1) << c.op << " " << int(c.b);
        EXPECT_EQ(word(di::kWindow2Edges), c.window2) << c.op << " " << int(c.b);
        // The two ops store their operand in different bytes. Op 0x94 stores it whole, while op
        // 0x98 keeps the low six bits, so 0x7F is stored as 0x3F and 0x80 as 0.
        EXPECT_EQ(byte(c.op == 0x94 ? ev::kWindowSetting1 : ev::kWindowLogic), c.setting) << c.op << " " << int(c.b);
    }
}

TEST_F(BattleDisplayOpsTest, LayerShadowsByMap) {
    struct Case {
        int map, event;
        uint8_t a;
        uint32_t sub, math, mathLayers;
    };
    // Maps 422 and 219 leave the three bytes alone in event 0x40, but the same map 422 in event
    // 0x41 is written normally. On map 397 the first operand is cut by the layer mask, 0x17 & 0x03
    // = 0x03, whereas map 100 stores 0x17 as it is.
    const Case cases[] = {
        {422, 0x40, 0x00, 0xAA, 0xAA, 0xAA},  // keeps all three
        {219, 0x40, 0x00, 0xAA, 0xAA, 0xAA},
        {422, 0x41, 0x00, 0x00, 0x55, 0x03},
        {397, 0x40, 0x17, 0x03, 0x55, 0x03},  // masked by the layer mask
        {100, 0x40, 0x17, 0x17, 0x55, 0x03},  // other maps: a unmasked
    };
    for (const Case& c : cases) {
        h.game().playData.mapId = c.map;
        setEvent(c.event);
        set(ev::kLayerMask, 0x03);
        set(ev::kSubLayers, 0xAA);
        set(ev::kColourMathControl, 0xAA);
        set(ev::kColourMathLayers, 0xAA);
        // The seeds of 0xAA differ from each value the op can write here, so a skipped write is
        // visible. The third operand is masked in each case that writes it: 0x1F & 0x03 = 0x03.
        run(0x93, {c.a, 0x55, 0x1F});
        EXPECT_EQ(byte(ev::kSubLayers), c.sub) << c.map;
        EXPECT_EQ(byte(ev::kColourMathControl), c.math) << c.map;
        EXPECT_EQ(byte(ev::kColourMathLayers), c.mathLayers) << c.map;
    }
}

TEST_F(BattleDisplayOpsTest, ResetWindowsMarksOneLayerAndFillsByKind) {
    struct Case {
        uint8_t k;
        int layer;
        uint32_t window1, window2;  // edges of a scanline, left | right << 8
    };
    // A kind of 4 or more wraps onto the four layers and never marks a
    // byte past them.
    const Case cases[] = {
        {0, 0, 0x00FF, 0x00FF}, {1, 1, 0x00FF, 0x4433}, {2, 2, 0x2211, 0x00FF}, {3, 3, 0xFF00, 0x4433}, {0x86, 2, 0x2211, 0x00FF},
    };
    // A scanline takes four bytes, the window 1 word followed by the window 2 word, so this is the
    // entry with index 101.
    const uint32_t line = sc::kBufferA + 4 + 4 * 100;  // even frame: buffer A
    for (const Case& c : cases) {
        BattleScreen& s = h.battle->screen;
        for (int i = 0; i < 4; ++i) s.maskClearLayers[i] = 0;
        for (int i = 0; i < 3; ++i) s.changeFlags[i] = 0;
        // The held flags are the latched copies that the op clears. The live triangle flag is set
        // too, to show that it survives.
        for (int w = 0; w < 2; ++w) s.heldTriangleEnabled[w] = s.heldShapeEnabled[w] = s.heldQuadEnabled[w] = 1;
        s.triangleEnabled[0] = 1;
        setWord(line, 0x2211);
        setWord(line + 2, 0x4433);
        run(0x88, {c.k});
        for (int i = 0; i < 4; ++i) EXPECT_EQ(s.maskClearLayers[i], i == c.layer ? 1 : 0) << int(c.k) << " layer " << i;
        EXPECT_EQ(s.changeFlags[0], 0) << int(c.k);
        for (int w = 0; w < 2; ++w) EXPECT_EQ(s.heldTriangleEnabled[w] + s.heldShapeEnabled[w] + s.heldQuadEnabled[w], 0);
        EXPECT_EQ(s.triangleEnabled[0], 1) << "only the latched flags";
        EXPECT_EQ(word(line), c.window1) << int(c.k);
        EXPECT_EQ(word(line + 2), c.window2) << int(c.k);
    }
    // None of the kinds run so far raised the request. It is event 0x2E that makes the same op ask
    // for the mask clear.
    EXPECT_EQ(h.battle->screen.maskClearRequest, 0);
    setEvent(0x2E);
    run(0x88, {0});
    EXPECT_EQ(h.battle->screen.maskClearRequest, 1);
}

TEST_F(BattleDisplayOpsTest, EffectColoursStopTheSpecialColourOnlyInTheFirstEvent) {
    BattleData& data = h.game().battleData;
    // Event 5 runs first and must leave the flag at 1; event 0 then clears it. The colour is
    // written to both entries in either event.
    for (int e : {5, 0}) {
        data.specialColourFlag = 1;
        setEvent(e);
        run(0xB9, {0x2F});
        EXPECT_EQ(byte(ev::kEffectColourEntries), 0x2Fu);
        EXPECT_EQ(byte(ev::kEffectColourEntries + 1), 0x2Fu);
        EXPECT_EQ(data.specialColourFlag, e == 0 ? 0 : 1) << e;
    }
}

TEST_F(BattleDisplayOpsTest, PalAnimaChannelFields) {
    PalAnimaChannel* ch = h.common().palAnimaChannels;
    h.game().battleData.paletteRowMap[3] = 6;
    h.game().battleData.paletteRowMap[8] = 8;
    setEvent(0x10);
    // The first byte splits into type 0x40 and p6 0x0A. In 0x35 the row is 3 and the colour 5; row
    // 3 maps to 6, so the first colour is 101. The low three bits of 0x7F pick the channel and the
    // rest, 0x78, is the step. The last byte, 0x93, splits into tick 9 and period 3.
    run(0x8E, {0x4A, 0x35, 0x0C, 0x21, 0x22, 0x7F, 0x93});
    const PalAnimaChannel& r = ch[4];  // 11 - (0x7F & 7)
    EXPECT_EQ(r.type, 0x40);
    EXPECT_EQ(r.p6, 0x0A);
    EXPECT_EQ(r.firstColour, 16 * 6 + 5);
    EXPECT_EQ(r.count, 0x0C);
    EXPECT_EQ(r.p7, 0x21);
    EXPECT_EQ(r.p8, 0x22);
    EXPECT_EQ(r.step, 0x78);
    EXPECT_EQ(r.period, 0x03);
    EXPECT_EQ(r.tick, 0x09);

    // Rows from 8 up are sprite palettes and lie 256 colours further on: row 8 maps to itself, so
    // 0x85 gives 256 + 128 + 5 = 389. The low bits of the sixth operand are 0, which selects
    // channel 11.
    run(0x8E, {0x40, 0x85, 0x0C, 0x21, 0x22, 0x00, 0x00});
    EXPECT_EQ(ch[11].firstColour, 256 + 16 * 8 + 5) << "a sprite palette colour";

    // Channel 4 is still running from the first call, so a type of 0 proves that this call stopped
    // it and did not start it again.
    setEvent(0x44);
    run(0x8E, {0x40, 0x35, 0x0C, 0x21, 0xFF, 0x07, 0x00});
    EXPECT_EQ(ch[4].type, 0) << "stays stopped without a target";
}

TEST_F(BattleDisplayOpsTest, PalAnimaSpreadsOverFreeChannelsUpToTheLastRow) {
    struct Case {
        uint8_t b1;
        int busy;                    // channels 15 down to this one busy beforehand (16: none)
        std::vector<int> rows;       // rows spread to, in channels 15, 14, ...
        int countLeft;
    };
    // The count of 0x40 covers four rows of 16 colours. For each following row that gets a free
    // channel, 16 colours leave the main channel, so countLeft is 64 - 16 * (channels taken). Row
    // 9 with nothing busy fills channels 15, 14 and 13 and keeps 16. Row 14 can pass on only row
    // 15 and keeps 48.
    const Case cases[] = {
        {0x90, 16, {10, 11, 12}, 16},
        {0xE0, 16, {15}, 48},  // rows past 15 do not exist
        {0xD0, 16, {14, 15}, 32},
        {0x90, 14, {}, 32},    // 15 and 14 busy: 13 takes row 10, 12 row 11
        {0x90, 12, {}, 64},
        {0x80, 16, {}, 64},    // row 8 does not spread
    };
    for (const Case& c : cases) {
        PalAnimaChannel* ch = h.common().palAnimaChannels;
        for (int i = 12; i < 16; ++i) ch[i] = PalAnimaChannel{};
        // A nonzero type is what makes a channel busy. With busy at 16 the loop does not run and
        // the four channels stay free.
        for (int i = 15; i >= c.busy; --i) ch[i].type = 0x30;
        // The map shifts each row by one, so a raw row number used in place of the mapped one
        // gives a wrong first colour. Row 10 maps to 11, which is colour 16 * 27 = 432, and row 15
        // wraps to 0.
        for (int i = 0; i < 16; ++i) h.game().battleData.paletteRowMap[i] = (i + 1) & 15;
        setEvent(0x10);
        run(0x8E, {0x40, c.b1, 0x40, 0, 0, 0x07, 0});
        EXPECT_EQ(ch[4].count, c.countLeft) << int(c.b1) << " busy from " << c.busy;
        int next = c.busy == 16 ? 15 : c.busy - 1;
        // Here the spreading starts at channel 13. Both free channels are taken, so there is no
        // leftover channel to check.
        if (c.busy == 14) {
            EXPECT_EQ(ch[13].firstColour, 16 * (h.game().battleData.paletteRowMap[10] + 16));
            EXPECT_EQ(ch[12].firstColour, 16 * (h.game().battleData.paletteRowMap[11] + 16));
            EXPECT_EQ(ch[12].count, 16);
            continue;
        }
        for (int row : c.rows) {
            EXPECT_EQ(ch[next].type, 0x40) << int(c.b1);
            EXPECT_EQ(ch[next].firstColour, 16 * (h.game().battleData.paletteRowMap[row] + 16)) << int(c.b1) << " row " << row;
            EXPECT_EQ(ch[next].count, 16);
            --next;
        }
        // Channels that the spreading did not need must stay free. When 12 to 15 were all busy,
        // next starts at 11 and neither loop runs; the count alone is checked.
        for (; next >= 12; --next) EXPECT_EQ(ch[next].type, 0) << int(c.b1) << " channel " << next;
    }
}

TEST_F(BattleDisplayOpsTest, PalAnimaSwapBorrowsTheTargetsColoursInTheWorkBank) {
    struct Case {
        int map;
        int32_t targets;
        uint8_t attribute;  // of unit 4
        int row;
    };
    // Target bit 0x0800 is 0x8000 >> 4, hence unit 4. Its palette number sits in bits 1 to 3 of
    // the attribute: 0xFE gives 7 and row 8 + 7 = 15, and 0x04 gives 2 and row 10. On map 555 the
    // attribute is not used and the row is 4 + 5 = 9.
    const Case cases[] = {
        {100, 0x0800, 0xFE, 15},  // unit 4; the palette number is masked to the eight sprite palettes
        {100, 0x0800, 0x04, 10},
        {555, 0x0800, 0x04, 9},   // a monster's row is its unit number + 5
        {100, 0x0000, 0x04, 9},   // no target
    };
    CommonData& common = h.common();
    for (int i = 0; i < 16; ++i) h.game().battleData.paletteRowMap[i] = i;
    for (const Case& c : cases) {
        // Each colour carries its own index, low byte in r and high byte in g, so a copied colour
        // tells where it came from: index 496 reads as r 0xF0 and g 1. The banks are refilled for
        // each case because the op overwrites a row of bank 1.
        for (int i = 0; i < CommonData::kPaletteColors; ++i) {
            for (int bank = 0; bank < 3; ++bank) common.paletteBanks[bank][i] = cocos2d::Color4B(uint8_t(i), uint8_t(i >> 8), uint8_t(bank), 255);
        }
        h.game().playData.mapId = c.map;
        h.battle->state->at(BattleState::kTargetMask) = c.targets;
        set(di::kUnitPaletteAttribute + 4, c.attribute);
        setEvent(0x89);
        // The operands carry 0xFF and 0x12 for p7 and p8, yet the channel must end with 0 in both.
        run(0x8E, {0x50, 0x35, 0x08, 0xFF, 0x12, 0x00, 0x00});
        EXPECT_EQ(common.palAnimaChannels[11].p7, 0);
        EXPECT_EQ(common.palAnimaChannels[11].p8, 0);
        const int to = 256 + 16 * h.game().battleData.paletteRowMap[12];
        const int from = 256 + 16 * h.game().battleData.paletteRowMap[c.row];
        // The first and last colour of the row show that all 16 move, not just the start.
        for (int k : {0, 15}) {
            EXPECT_EQ(common.paletteBanks[1][to + k].r, uint8_t(from + k)) << c.map << " " << c.targets;
            EXPECT_EQ(common.paletteBanks[1][to + k].g, uint8_t((from + k) >> 8));
            EXPECT_EQ(common.paletteBanks[2][to + k].r, uint8_t(to + k)) << "the output bank stays";
            EXPECT_EQ(common.paletteBanks[0][to + k].r, uint8_t(to + k)) << "the source bank stays";
        }
    }
}

TEST_F(BattleDisplayOpsTest, LineWaveTableAndLayers) {
    fillSine();
    struct Case {
        uint8_t b0, m, b2;
        uint32_t frame, phaseBefore, phaseAfter, entries, mode;
        uint32_t layers[3];
    };
    // The top bits of b0 choose the layers and its low bits form the frame mask. The low bits of
    // b2 are the phase step, and bit 7 selects the fine wave with 64 groups. In the last case the
    // phase wraps as a byte: 0xFE + 3 gives 0x01.
    const Case cases[] = {
        {0xE3, 0x40, 0x05, 4, 10, 15, 32, 2, {1, 1, 1}},   // frame 4 is a multiple of 4: the phase moves
        {0xE3, 0x40, 0x05, 5, 10, 10, 32, 2, {1, 1, 1}},   // frame 5 is not
        {0x40, 0x80, 0x83, 7, 0xFE, 0x01, 64, 3, {0, 1, 0}},  // mask 0 moves every frame; fine wave
    };
    for (const Case& c : cases) {
        // One group more than the fine wave fills, so the group just past the end can be checked
        // at both sizes.
        for (uint32_t j = 0; j < 65; ++j) setWord(di::kLineWaveOffsets + 4 * j, 0xBEEF);
        setWord(battleimage::kFrameCount, c.frame);
        set(di::kLineWavePhase, c.phaseBefore);
        run(0x8F, {c.b0, c.m, c.b2});
        EXPECT_EQ(byte(di::kLineWavePhase), c.phaseAfter);
        // Either size covers one full circle: 32 groups of 8 or 64 groups of 4.
        const uint32_t angleStep = c.entries == 64 ? 4 : 8;
        for (uint32_t j = 0; j < c.entries; ++j) {
            // The table is built from the phase after it has moved. In the first case group 0 uses
            // angle 15, whose table byte is 108, and 108 * 64 >> 8 gives 27.
            const uint32_t a = (c.phaseAfter + j * angleStep) & 0xFF;
            ASSERT_EQ(word(di::kLineWaveOffsets + 4 * j), static_cast<uint32_t>(product(a, c.m)) & 0xFFFF) << j;
        }
        EXPECT_EQ(word(di::kLineWaveOffsets + 4 * c.entries), 0xBEEFu) << "only " << c.entries << " groups";
        EXPECT_EQ(byte(battleimage::kBackgroundLineMode), c.mode);
        EXPECT_EQ(word(di::kLineWaveLayer1), c.layers[0]);
        EXPECT_EQ(word(di::kLineWaveLayer2), c.layers[1]);
        EXPECT_EQ(word(di::kLineWaveLayer3), c.layers[2]);
    }
    set(battleimage::kEventDisplayKeep, 0x81);  // display style 1: layer 1 stays still
    run(0x8F, {0xE3, 0x40, 0x05});
    EXPECT_EQ(word(di::kLineWaveLayer1), 0u);
    EXPECT_EQ(word(di::kLineWaveLayer3), 1u);
}

TEST_F(BattleDisplayOpsTest, FixedTwoAxisWaveOnBufferA) {
    fillSine();
    setWord(ev::kChannels + ev::kChScrollBaseY, 0x0100);
    setWord(ev::kChannels + ev::kChScrollOffsetY, 0x0010);
    setWord(battleimage::kFrameCount, 0x0150);
    for (uint32_t e = 0; e < 224; ++e) {
        setWord(sc::kBufferA + 4 * e, 0xBEEF);
        setWord(sc::kBufferA + 4 * e + 2, 0xBEEF);
    }
    run(0xB3, {0x99});
    for (uint32_t e : {0u, 1u, 57u, 210u, 211u}) {
        const uint32_t j = e / 2;
        const uint32_t t1 = (4 * 0x50 + j) & 0xFF;
        const uint32_t t2 = (0x50 + j) & 0xFF;
        EXPECT_EQ(word(sc::kBufferA + 4 * e), static_cast<uint32_t>(product(t1, 50)) & 0xFFFF) << e;
        const int32_t raised = static_cast<int8_t>((static_cast<uint32_t>(product(t2, 15)) + 0x20) & 0xFF);
        EXPECT_EQ(word(sc::kBufferA + 4 * e + 2), static_cast<uint32_t>(0x0110 + raised) & 0xFFFF) << e;
    }
    EXPECT_EQ(word(sc::kBufferA + 4 * 212), 0xBEEFu) << "lines 0-211 only";
}

TEST_F(BattleDisplayOpsTest, PathTriangleGrowsTheSlots) {
    SceneBattle& b = *h.battle;
    BattleScreen& s = b.screen;
    const uint32_t value0 = ev::kChannels + ev::kChValueBytes;
    setWord(di::kPathPoints + 2 * 5, 0x3040);  // point 5: (0x40, 0x30)

    // Bit 7 of f only stores a.
    setWord(ev::kWorkChannel, 0);
    b.events.pathTriangleStep = 6;
    run(0x97, {0x21, 0x01, 0x82});
    EXPECT_EQ(byte(value0 + 1), 0x21u);
    EXPECT_EQ(byte(di::kPathLastIndex), 0u);
    EXPECT_EQ(b.events.pathTriangleStep, 6);

    // Channel 1 with bit 1 clear: slot 2 takes the edge, nothing else.
    setWord(ev::kWorkChannel, 0x10);
    set(value0 + 0x10, 3);
    // The op adds b to the channel's value byte and uses the sum as the point index: 3 + 2 = 5.
    // Point 5 is (0x40, 0x30) and the fixed point is (0x80, 0x70), so both axes step by +1 over a
    // distance of 0x40. In these words x is the low byte and y the high byte.
    run(0x97, {0, 2, 0});
    EXPECT_EQ(byte(value0 + 0x10), 5u);
    EXPECT_EQ(byte(di::kPathLastIndex), 5u);
    EXPECT_EQ(word(di::kPathFirstPoint), 0x3040u);
    EXPECT_EQ(word(di::kPathSecondPoint), 0x7080u);
    EXPECT_EQ(word(di::kPathStepSigns), 0x0101u);
    EXPECT_EQ(word(di::kPathStepSizes), 0x4040u);
    EXPECT_EQ(std::vector<int>(s.triangleX[2], s.triangleX[2] + 3), (std::vector<int>{0x40, 0x80, 0x40}));
    EXPECT_EQ(std::vector<int>(s.triangleY[2], s.triangleY[2] + 3), (std::vector<int>{0x30, 0x70, 0x40}));
    EXPECT_EQ(s.secondTriangleEnabled[0], 0);
    EXPECT_EQ(b.events.pathTriangleStep, 6);

    // Channel 0: the slot starts at the first point, so its far corner
    // moves on beyond the second.
    setWord(ev::kWorkChannel, 0);
    set(value0, 4);
    // The value byte was set to 4 so that the sum is point 5 again. The second corner moves on by
    // the edge length, from (0x80, 0x70) to (0xC0, 0xB0), and the third lands on the same spot.
    // Only this path, with bit 1 clear on channel 0, turns on the four flags and advances the
    // step.
    run(0x97, {0, 1, 0});
    EXPECT_EQ(std::vector<int>(s.triangleX[2], s.triangleX[2] + 3), (std::vector<int>{0x40, 0xC0, 0xC0}));
    EXPECT_EQ(std::vector<int>(s.triangleY[2], s.triangleY[2] + 3), (std::vector<int>{0x30, 0xB0, 0xB0}));
    EXPECT_EQ(s.triangleEnabled[0] + s.triangleEnabled[1] + s.secondTriangleEnabled[0] + s.secondTriangleEnabled[1], 4);
    EXPECT_EQ(b.events.pathTriangleStep, 7);

    // A slot at neither point pulls its first corner back.
    const int xs[3] = {10, 20, 5};
    for (int k = 0; k < 3; ++k) s.triangleX[3][k] = s.triangleY[3][k] = xs[k];
    set(value0, 4);
    // The step is now 7, so slot 3 is worked on. The third corner matches the first point less the
    // edge length, (0x40 - 0x40, 0x30 - 0x40) = (0, -16): corners may go negative and are not
    // clamped.
    run(0x97, {0, 1, 0});
    EXPECT_EQ(std::vector<int>(s.triangleX[3], s.triangleX[3] + 3), (std::vector<int>{5, 20, 0}));
    EXPECT_EQ(std::vector<int>(s.triangleY[3], s.triangleY[3] + 3), (std::vector<int>{5, 20, -16}));

    // A point below the fixed one: the fixed point comes first.
    setWord(di::kPathPoints + 2 * 9, 0x9020);
    set(value0, 8);
    // Point 9 is (0x20, 0x90), and its y lies below 0x70, so the order swaps. The edge now runs
    // left by 0x60, sign 0xFF, and down by 0x20, sign 0x01. The work position starts at the first
    // point.
    run(0x97, {0, 1, 0});
    EXPECT_EQ(word(di::kPathFirstPoint), 0x7080u);
    EXPECT_EQ(word(di::kPathSecondPoint), 0x9020u);
    EXPECT_EQ(word(di::kPathStepSigns), 0x01FFu);
    EXPECT_EQ(word(di::kPathStepSizes), 0x2060u);
    EXPECT_EQ(byte(di::kPathWorkX), 0x80u);
    EXPECT_EQ(byte(di::kPathWorkY), 0x70u);
}

}  // namespace
