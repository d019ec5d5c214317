// The colour, palette and screen ops on the palette banks: colour copy with
// its mirror copy, the sprite-palette flip and swap, the shake set-up, the
// effect colours through their checked accessor, the decoding of the
// sequences' screen-effect block (also through sequence op 0x80), the
// cycle-colour park and load, and the whitening routines.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/BattleImageAddresses.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventStart.h"
#include "battle/event/layers/BattleScanlineAddresses.h"
#include "battle/event/ops/BattleColourOps.h"
#include "battle/event/ops/BattleEventOpTable.h"
#include "battle/sequence/BattleSequence.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "tests/battle/BattleHarness.h"
#include "tests/battle/BattleSequenceFixture.h"

namespace battletest {
namespace {

namespace ev = evimage;
namespace sc = scanimage;

// Runs ops on three parallel palette banks and on the effect bytes of the memory image, then
// compares colours, animation channels and bytes with worked values. Colours are reached through a
// 16-entry row map: entries 0 to 7 lead to background rows, and entries 8 to 15 to sprite rows,
// which start at colour 256. The tests seed the map and the banks first, since an op's target
// follows from both. Some ops build on the state of an earlier one, so the order of runs within a
// test matters. The final test reaches the effect block through a sequence script instead of a
// direct call.
constexpr uint32_t kColourOperandAt = 0x9100;  // the first operand byte in the script bank

cocos2d::Color4B grey(uint8_t v) { return cocos2d::Color4B(v, v, v, 255); }

// Keeps one harness per test; the helpers reach its memory image, its palette banks and its row
// map directly, so a test can seed state without running an op.
class BattleColourOpsTest : public ::testing::Test {
protected:
    uint32_t byte(uint32_t at) const { return h.image().read8(at); }
    void set(uint32_t at, uint32_t v) const { h.image().write8(at, v); }
    // Runs event op `op` as the interpreter does: PC on its first operand;
    // returns how far the op moved the PC.
    int run(int op, const std::vector<uint8_t>& operands) {
        h.poke(ev::kScriptBank, kColourOperandAt, operands);
        h.image().write16(ev::kWorkPc, kColourOperandAt);
        set(ev::kWorkBank, ev::kScriptBank);
        bevent::dispatchEventOp(*h.battle, op - 0x80);
        // The op ends on its last operand byte, so the distance is the operand count minus one: 1
        // for two operands, 0 for one and -1 for none.
        return static_cast<int>(h.image().read16(ev::kWorkPc)) - static_cast<int>(kColourOperandAt);
    }
    // Hands out a reference, so the tests both seed and read a bank through it. Index 0 to 255 is
    // background; sprite row r starts at 256 + 16 * r, and 1280 colours leave room for 64 sprite
    // rows.
    cocos2d::Color4B& colour(int bank, int index) const { return h.common().paletteBanks[bank][index]; }
    void fillBanks() const {
        for (int bank = 0; bank < 3; ++bank) {
            // Red and green hold the low and high byte of the index and blue the bank, so a colour
            // tells where it came from. Colour 1279 is 0x4FF and gets red 0xFF, green 4.
            for (int i = 0; i < 1280; ++i) colour(bank, i) = cocos2d::Color4B(static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(bank), 255);
        }
    }
    // Compares all four components in each bank, so an op that updates just one bank or drops the
    // alpha fails here.
    void expectAllBanks(int index, cocos2d::Color4B expected, const char* what) const {
        for (int bank = 0; bank < 3; ++bank) {
            const cocos2d::Color4B c = colour(bank, index);
            EXPECT_TRUE(c.r == expected.r && c.g == expected.g && c.b == expected.b && c.a == expected.a)
                << what << ": colour " << index << " bank " << bank << " is " << int(c.r) << "," << int(c.g) << "," << int(c.b);
        }
    }
    int32_t* rowMap() const { return h.game().battleData.paletteRowMap; }

    BattleHarness h;
};

TEST_F(BattleColourOpsTest, CopyColourMapsRowsAndMirrorsOnlyForColoursZeroAndOne) {
    struct Case {
        const char* name;
        uint8_t s, d;
        int from, to;  // bank indices
        bool mirrors;
    };
    // An operand has the row in its high nibble and the colour in its low one. 0x12 is row 1,
    // colour 2, and with row 1 mapped to 5 it is index 82. 0x93 is row 9, colour 3, and with row 9
    // mapped to 20 it is 256 + 320 + 3 = 579.
    const Case cases[] = {
        {"row 1 to sprite row 9", 0x12, 0x93, 16 * 5 + 2, 256 + 16 * 20 + 3, false},
        {"sprite row to background row", 0xA0, 0x0F, 256 + 16 * 10, 15, false},
        {"into colour 1 mirrors", 0x34, 0x01, 16 * 3 + 4, 1, true},
        {"into colour 2 does not", 0x34, 0x02, 16 * 3 + 4, 2, false},
    };
    for (int i = 0; i < 16; ++i) rowMap()[i] = i;
    rowMap()[1] = 5;
    rowMap()[9] = 20;
    h.common().palAnimaTablesLoaded = 1;
    for (const Case& c : cases) {
        fillBanks();
        // Each bank gets its own grey, 100 to 102, to show that a bank is copied within itself and
        // not from bank 0.
        for (int bank = 0; bank < 3; ++bank) colour(bank, c.from) = grey(static_cast<uint8_t>(100 + bank));
        colour(2, 20) = grey(7);
        EXPECT_EQ(run(0xF8, {c.s, c.d}), 1) << c.name;
        for (int bank = 0; bank < 3; ++bank) EXPECT_EQ(colour(bank, c.to).r, 100 + bank) << c.name << " bank " << bank;
        // The mirror copy brings colour 20 of bank 2 to colour 176. When it does not take place,
        // 176 still has its fill value, whose red is 176.
        EXPECT_EQ(colour(2, 176).r, c.mirrors ? 7 : 176 & 0xFF) << c.name;
    }
    // Row 200 would put the target at 256 + 3200 + 3 = 3459, far beyond the 1280 colours of a
    // bank.
    rowMap()[9] = 200;  // a row map past the banks changes nothing
    fillBanks();
    run(0xF8, {0x12, 0x93});
    EXPECT_EQ(colour(0, 1279).r, 1279 & 0xFF);
}

TEST_F(BattleColourOpsTest, ShakeSetUpAndStop) {
    // After the first operand come three bytes for each generator, strength, target and period,
    // and then the routing byte. Generator 1 gets 3, 5, 2 and generator 2 gets 0, 0, 9. The phase
    // period is not among the operands and becomes 1 for both.
    EXPECT_EQ(run(0xC0, {0x00, 3, 5, 2, 0, 0, 9, 0xA8}), 7);
    const uint32_t g1 = sc::kShakeGenerator1, g2 = sc::kShakeGenerator2;
    EXPECT_EQ(byte(g1 + sc::kGenAmplitude), 3u);
    EXPECT_EQ(byte(g1 + sc::kGenTargetAmplitude), 5u);
    EXPECT_EQ(byte(g1 + sc::kGenAmplitudePeriod), 2u);
    EXPECT_EQ(byte(g1 + sc::kGenPhasePeriod), 1u);
    EXPECT_EQ(byte(g2 + sc::kGenPhasePeriod), 1u);
    EXPECT_EQ(byte(g2 + sc::kGenAmplitudePeriod), 9u);
    // 3 | 5 = 7, so the enable byte is nonzero when either value is, and a shake that starts from
    // strength 0 still runs toward its target.
    EXPECT_EQ(byte(g1 + sc::kGenEnable), 7u) << "on: strength OR target";
    EXPECT_EQ(byte(g2 + sc::kGenEnable), 0u) << "shaker 2 has neither";
    EXPECT_EQ(byte(sc::kShakeRouting), 0xA8u);

    set(g1 + sc::kGenAmplitude, 0x44);
    EXPECT_EQ(run(0xC0, {0x80, 1, 2, 3, 4, 5, 6, 7}), 7) << "a stop still skips eight operand bytes";
    EXPECT_EQ(byte(g1 + sc::kGenEnable), 0u);
    EXPECT_EQ(byte(g2 + sc::kGenEnable), 0u);
    EXPECT_EQ(byte(sc::kShakeRouting), 0u);
    EXPECT_EQ(byte(g1 + sc::kGenAmplitude), 0x44u) << "the rest of the operands is not read";

    // 0x31 >> 4 = 3 is what arrives in the window kind.
    EXPECT_EQ(run(0xBD, {0x31}), 0);
    EXPECT_EQ(byte(0x2AAD2), 3u) << "circle window 1 kind";
}

TEST_F(BattleColourOpsTest, UnitPaletteFlipAndSpritePaletteSwap) {
    // Units get even values from 0 to 14: unit 1 has 2 and unit 10 has 4. The byte after the last
    // unit is a guard against a loop that runs one too far.
    for (uint32_t u = 0; u < 11; ++u) set(0x2793C + u, 0x02 * (u & 7));
    set(0x27947, 0x55);  // past the eleven units
    set(0x27F46, 0x0E);
    // Each run toggles bit 3 of the unit bytes and of the byte at 0x27F46. After three runs, an
    // odd number, the bit is flipped: 0x0E has become 0x06. The byte at 0x28101 stands at 3 after
    // them.
    EXPECT_EQ(run(0xC9, {}), -1);
    EXPECT_EQ(run(0xC9, {}), -1);
    EXPECT_EQ(run(0xC9, {}), -1);
    EXPECT_EQ(byte(0x28101), 3u);
    EXPECT_EQ(byte(0x2793C + 1), 0x02u ^ 0x08u);
    EXPECT_EQ(byte(0x2793C + 10), 0x04u ^ 0x08u);
    EXPECT_EQ(byte(0x27947), 0x55u);
    EXPECT_EQ(byte(0x27F46), 0x06u);

    // Swap: sprite rows 13-15 with 9-11, through a rotated row map
    // (row 8 + i shows sprite palette 8 + ((i + 1) & 7)).
    for (int i = 0; i < 8; ++i) rowMap()[8 + i] = 8 + ((i + 1) & 7);
    fillBanks();
    PalAnimaChannel& seven = h.common().palAnimaChannels[7];
    struct Case {
        int32_t flags;
        int32_t first, after;
    };
    // Palette 14 is row 13, whose partner row 9 shows palette 10; palette 0
    // is on no sprite row.
    for (const Case& c : {Case{0, 0x1E5, 0x1E5}, Case{2, 0x1E5, 0x1A5}, Case{2, 0x305, 0x305}}) {
        seven.firstColour = c.first;
        h.battle->shared->mapDisplayFlags = c.flags;
        EXPECT_EQ(run(0xE1, {}), -1);
        EXPECT_EQ(seven.firstColour, c.after) << "flags " << c.flags << " first " << c.first;
    }
    EXPECT_EQ(byte(0x28101), 0u);
    // Three swaps: odd, so each pair is exchanged.
    for (int j = 0; j < 3; ++j) {
        // For j = 0 the pair starts at 480 and 416. Colour 487 must now have the red of 423, which
        // is 167.
        const int a = 256 + 16 * rowMap()[13 + j], b = 256 + 16 * rowMap()[9 + j];
        for (int bank = 0; bank < 3; ++bank) {
            EXPECT_EQ(colour(bank, a + 7).r, (b + 7) & 0xFF) << j;
            EXPECT_EQ(colour(bank, b + 15).r, (a + 15) & 0xFF) << j;
            // Blue still names the bank, so this catches a swap that copies one bank's colours
            // into the others.
            EXPECT_EQ(colour(bank, b).b, bank) << "each bank keeps its own colours";
        }
    }
}

TEST_F(BattleColourOpsTest, EffectColoursReadThroughTheCheckedAccessor) {
    // Entry 0: words 1-3 red, green, blue; entry 1 cut after its word 1.
    h.battle->bgEffectColors = {0, 0, 0x1F, 0, 0xE0, 0x03, 0x00, 0x7C, 9, 9, 0x10, 0x00, 0x1F};
    EXPECT_EQ(bevent::effectColourWord(*h.battle, 0, 3), 0x7C00);
    EXPECT_EQ(bevent::effectColourWord(*h.battle, 1, 1), 0x0010);
    EXPECT_EQ(bevent::effectColourWord(*h.battle, 1, 2), 0) << "one byte of the word lies inside";
    // Eight times this entry number does not fit in 32 bits; the accessor still has to answer 0
    // and not read from a wrapped offset.
    EXPECT_EQ(bevent::effectColourWord(*h.battle, 0xFFFFFFFFu, 1), 0);
    // Row 1 leads to bank row 4, which starts at colour 64. The first entry's words 1 to 3 go to
    // colours 9 to 11 of that row, the second entry's to 13 to 15.
    rowMap()[1] = 4;
    set(ev::kEffectColourEntries, 0xFF);  // counts as entry 0
    set(ev::kEffectColourEntries + 1, 1);
    fillBanks();
    bevent::applyEffectColors(*h.battle);
    expectAllBanks(64 + 9, cocos2d::Color4B(255, 0, 0, 255), "0xFF is entry 0");
    expectAllBanks(64 + 10, cocos2d::Color4B(0, 255, 0, 255), "0xFF is entry 0");
    expectAllBanks(64 + 11, cocos2d::Color4B(0, 0, 255, 255), "0xFF is entry 0");
    // The five-bit red 0x10 is scaled as 16 * 255 / 31 = 131, rounded down.
    expectAllBanks(64 + 13, cocos2d::Color4B(131, 0, 0, 255), "entry 1 word 1");
    expectAllBanks(64 + 14, cocos2d::Color4B(0, 0, 0, 255), "past the file: black");
    expectAllBanks(64 + 15, cocos2d::Color4B(0, 0, 0, 255), "past the file: black");
}

TEST_F(BattleColourOpsTest, ScreenEffectBlockGradientModes) {
    MemoryImage& img = h.image();
    // Three tables lie back to back: 16 bytes per mode, made of two 8-byte records, then eight
    // groups of 4 bytes, then eight groups of 2. Each has its own range of values, so a result
    // shows its source.
    for (uint32_t i = 0; i < 64; ++i) img.write8(0x4F0AA + i, 0x10 + i);
    for (uint32_t i = 0; i < 32; ++i) img.write8(0x4F0EA + i, 0xA0 + i);
    for (uint32_t i = 0; i < 16; ++i) img.write8(0x4F10A + i, 0xD0 + i);
    img.write8(0x4F0AA + 16 * 2 + 6, 0);     // mode 2 record 1: ends 0, nonzero
    img.write8(0x4F0AA + 16 * 2 + 8 + 6, 0);  // record 2: ends 0, nonzero
    struct Case {
        const char* name;
        uint8_t p1;
        uint8_t type, level, colours1, step1;
        uint8_t ends1[2], ends2[2];
    };
    // The low three bits of p1 are the level and the next three choose the group. 0x0B gives level
    // 3 and group 1, so the colours start at 0xA0 + 4 and the steps at 0xD0 + 2. 0x7F gives level
    // 7 and group 7, hence 0xBC and 0xDE.
    const Case cases[] = {
        {"plain", 0x0B, 0x40, 3, 0xA4, 0xD2, {0, 0x37}, {0, 0x3F}},
        {"bit 7: nonzero ends become 0x80", 0x80, 0x40, 0, 0xA0, 0xD0, {0, 0x80}, {0, 0x80}},
        {"bits 7 and 6: zero ends become 0x80, then exchanged", 0xC0, 0x50, 0, 0xA0, 0xD0, {0x37, 0x80}, {0x3F, 0x80}},
        {"bit 6: exchanged", 0x7F, 0x50, 7, 0xBC, 0xDE, {0x37, 0}, {0x3F, 0}},
    };
    for (const Case& c : cases) {
        // The 0xEE fill covers both 12-byte output records and the bytes up to 0x2ACE5, so a byte
        // the op skips can be told from one it writes.
        img.fill(0x2ACC1, 0xEE, 0x25);
        img.write8(0x2ACE5, 0);
        // The high nibble selects mode 2, whose records start 32 bytes into the first table; their
        // first bytes are 0x30 and 0x38.
        img.write8(0x2E053, 0x25);
        img.write8(0x2E054, c.p1);
        bevent::setScreenEffectParams(*h.battle);
        EXPECT_EQ(byte(0x2ACC2), 0x10u + 32) << c.name;
        EXPECT_EQ(byte(0x2ACCE), 0x10u + 40) << c.name;
        EXPECT_EQ(byte(0x2ACC1), c.type) << c.name;
        EXPECT_EQ(byte(0x2ACCD), c.type) << c.name;
        EXPECT_EQ(byte(0x2ACC7), c.level) << c.name;
        EXPECT_EQ(byte(0x2ACD3), c.level) << c.name;
        EXPECT_EQ(byte(0x2ACC5), c.colours1) << c.name;
        EXPECT_EQ(byte(0x2ACD2), c.colours1 + 3u) << c.name;
        EXPECT_EQ(byte(0x2ACC4), c.step1) << c.name;
        EXPECT_EQ(byte(0x2ACD0), c.step1 + 1u) << c.name;
        EXPECT_EQ(byte(0x2ACC8), c.ends1[0]) << c.name;
        EXPECT_EQ(byte(0x2ACC9), c.ends1[1]) << c.name;
        EXPECT_EQ(byte(0x2ACD4), c.ends2[0]) << c.name;
        EXPECT_EQ(byte(0x2ACD5), c.ends2[1]) << c.name;
        EXPECT_EQ(byte(0x2ACE5), 1u) << c.name;
        EXPECT_EQ(byte(0x2ACCC), 0xEEu) << c.name << ": the byte between the records stays";
    }
    // The mode 6 call runs on the marked shake block first. Mode 5 then clears just three bytes of
    // it: the two shaker enables and the layer bits at 0x2ACC0.
    img.fill(0x2ACB0, 0x33, 0x11);
    img.write8(0x2E053, 0x6F);  // modes 6-15 do nothing
    bevent::setScreenEffectParams(*h.battle);
    EXPECT_EQ(byte(0x2ACB0), 0x33u);
    img.write8(0x2E053, 0x51);  // mode 5: shake off
    bevent::setScreenEffectParams(*h.battle);
    EXPECT_EQ(byte(0x2ACB0), 0u);
    EXPECT_EQ(byte(0x2ACB8), 0u);
    EXPECT_EQ(byte(0x2ACC0), 0u);
    EXPECT_EQ(byte(0x2ACB6), 0x33u);
}

TEST_F(BattleColourOpsTest, CycleColoursParkAndLoad) {
    CommonData& common = h.common();
    fillBanks();
    // Each channel gets different values, so the checks below can tell which channel a field was
    // copied from.
    for (int k = 0; k < 6; ++k) {
        common.palAnimaChannels[k] = PalAnimaChannel{};
        common.palAnimaChannels[k].type = 0x10 + k;
        common.palAnimaChannels[k].firstColour = 100 + k;
        common.palAnimaChannels[k].p8 = 7 + k;
        common.palAnimaChannels[k].tick = 5;
    }
    // Colours 32 to 79 of bank 0 move up by 48 to 80 to 127 in all banks, and the old places turn
    // black.
    bevent::parkCycleColors(*h.battle);
    for (int i : {0, 47}) {
        expectAllBanks(80 + i, colour(0, 80 + i), "parked");
        EXPECT_EQ(colour(1, 80 + i).r, 32 + i) << "bank 0's colour in every bank";
        expectAllBanks(32 + i, cocos2d::Color4B(0, 0, 0, 255), "blackened");
    }
    // Channel 1 now holds what channel 4 had: first colour 104, moved by the same 48 as the
    // colours, and p8 = 7 + 4. The type is not copied but becomes 0x30.
    EXPECT_EQ(common.palAnimaChannels[1].firstColour, 104 + 48);
    EXPECT_EQ(common.palAnimaChannels[1].type, 0x30);
    EXPECT_EQ(common.palAnimaChannels[1].p8, 11);
    EXPECT_EQ(std::vector<uint32_t>({byte(0x2AD2F), byte(0x2AD31), byte(0x2AD32), byte(0x2AD34)}), (std::vector<uint32_t>{48, 48, 0, 0}));
    EXPECT_EQ(byte(0x2AE12), 1u);

    // 48 BGR555 words at offset 288 of the colour-level table; the last one
    // lies past a short file and reads black.
    std::vector<uint8_t> table(288 + 2 * 47, 0);
    table[288] = 0x1F;                             // colour 32: red
    table[288 + 2] = 0x00, table[288 + 3] = 0x7C;  // colour 33: blue (hi byte 0x7C)
    table[288 + 4] = 0xE0, table[288 + 5] = 0x03;  // colour 34: green
    h.battle->effectTables.lassScreenColours = table;
    // Loading goes the other way: channel 3 takes channel 0's first colour less 48, here 152. Its
    // tick restarts at 0 with period 1, although the channels were seeded with tick 5.
    common.palAnimaChannels[0].firstColour = 200;
    bevent::loadCycleColors(*h.battle);
    expectAllBanks(32, cocos2d::Color4B(255, 0, 0, 255), "red");
    expectAllBanks(33, cocos2d::Color4B(0, 0, 255, 255), "BGR555 blue");
    expectAllBanks(34, cocos2d::Color4B(0, 255, 0, 255), "green from both bytes");
    expectAllBanks(79, cocos2d::Color4B(0, 0, 0, 255), "past the table");
    const PalAnimaChannel& three = common.palAnimaChannels[3];
    EXPECT_EQ(three.firstColour, 200 - 48);
    EXPECT_EQ(three.type, 0x30);
    EXPECT_EQ(three.tick, 0);
    EXPECT_EQ(three.period, 1);
    EXPECT_EQ(std::vector<uint32_t>({byte(0x2AD32), byte(0x2AD34), byte(0x2ADC8), byte(0x2AE0F), byte(0x2AE12)}),
              (std::vector<uint32_t>{48, 48, 1, 1, 2}));
}

TEST_F(BattleColourOpsTest, Whitening) {
    // Entry i leads to row 20 + i, so map entry 2 is background row 22, where the whitening
    // starts. Its 96 colours are six rows, 22 to 27.
    for (int i = 0; i < 16; ++i) rowMap()[i] = 20 + i;
    fillBanks();
    bevent::whitenRowsDarkenSprites(*h.battle);
    const cocos2d::Color4B white(255, 255, 255, 255), black(0, 0, 0, 255);
    expectAllBanks(16 * 22, white, "first whitened");
    expectAllBanks(16 * 22 + 95, white, "last whitened");
    EXPECT_EQ(colour(0, 16 * 22 + 96).r, (16 * 22 + 96) & 0xFF);
    // Map entries 9 to 11 lead to these sprite rows. Entry 12, row 32, must keep its fill, and
    // there green 3 tells the untouched colour from black, as its red is 0 either way.
    for (int row : {29, 30, 31}) {
        expectAllBanks(256 + 16 * row, black, "darkened");
        expectAllBanks(256 + 16 * row + 15, black, "darkened");
    }
    EXPECT_EQ(colour(1, 256 + 16 * 32).r, 0);  // 0x300 & 0xFF: untouched
    EXPECT_EQ(colour(1, 256 + 16 * 32).g, 3);
    // This routine takes map entries 13 to 15, so rows 33 to 35.
    bevent::whitenSpritePalettes(*h.battle);
    for (int row : {33, 34, 35}) expectAllBanks(256 + 16 * row + 8, white, "whitened sprite palette");
    // Row 100 would start at 256 + 1600 = 1856, past the 1280 colours of a bank.
    rowMap()[15] = 100;  // outside the banks: nothing written
    bevent::whitenSpritePalettes(*h.battle);
}

using BattleColourOpsSequenceTest = SequenceTest;

// The script is written first, then slot 0 is started on it, and only then do the slots run. The
// second script byte, 0x45, selects mode 4 by its high nibble.
TEST_F(BattleColourOpsSequenceTest, ShakeFromTheSequenceBlock) {
    for (uint32_t i = 0; i < 8; ++i) img.write8(0x5F69C + i, 0x60 + i);
    for (uint32_t i = 0; i < 8; ++i) img.write8(0x5F6A4 + i, 0x70 + i);
    // The two layer tables interleave their bits, 0x80, 0x20, 0x08, 0x02 and 0x40, 0x10, 0x04,
    // 0x01, so both shakers' choices fit in one byte without overlap.
    for (uint32_t i = 0; i < 4; ++i) img.write8(0x5F6AC + i, 0x80 >> (2 * i));
    for (uint32_t i = 0; i < 4; ++i) img.write8(0x5F6B0 + i, 0x40 >> (2 * i));
    // p1 = 101 011 01: step period 5, reseed 3, layers 1; p3 = 010 110 10.
    script(0x1000, {0x80, 0x45, 0xAD, 0x3C, 0x5A, 0x91, 0x20, 1});
    startSlot(0, 0x1000);
    bseq::runSequenceSlots(b);
    // The op takes six bytes, itself included, so the slot rests on the 0x20 that follows.
    EXPECT_EQ(slotPc(0), 0x1000u + 6);
    EXPECT_EQ(img.read8(0x2ACB3), 0x63u);
    EXPECT_EQ(img.read8(0x2ACB5), 0x75u);
    // The second and fourth parameter bytes are split into nibbles: 0x3C gives 3 and 0xC for
    // shaker 1, 0x91 gives 9 and 1 for shaker 2.
    EXPECT_EQ(img.read8(0x2ACB6), 0x3u);
    EXPECT_EQ(img.read8(0x2ACB7), 0xCu);
    EXPECT_EQ(img.read8(0x2ACBB), 0x66u);
    EXPECT_EQ(img.read8(0x2ACBD), 0x72u);
    EXPECT_EQ(img.read8(0x2ACBE), 0x9u);
    EXPECT_EQ(img.read8(0x2ACBF), 0x1u);
    EXPECT_EQ(img.read8(0x2ACC0), 0x20u | 0x04u) << "shaker 1's layer bits with shaker 2's";
    // The enable bytes take the two layer bits themselves, 1 from 0xAD and 2 from 0x5A, so a
    // shaker with no layers would be off.
    EXPECT_EQ(img.read8(0x2ACB0), 1u);
    EXPECT_EQ(img.read8(0x2ACB8), 2u);
}

}  // namespace
}  // namespace battletest
