// Palette cycles: the first step of a channel just started, the records a
// channel steps through frame by frame into OBJ palette 0 of the work and
// output banks, a closed gate, and the last sprite palette at the bank end.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleTables.h"
#include "battle/sequence/BattlePaletteCycle.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "tests/battle/BattleSequenceFixture.h"

namespace battletest {
namespace {

class BattlePaletteCycleTest : public SequenceTest {
protected:
    static constexpr uint32_t kColourTable = 0x100;  // offset of the action's colour table in bank 3

    BattlePaletteCycleTest() {
        CommonData& c = h.common();
        for (int i = 0; i < 3 * 4; ++i) c.colorTables[kBattleColor4Table].push_back(colour(i));
        for (int i = 0; i < 7 * 4; ++i) c.colorTables[kBattleColor8Table].push_back(colour(100 + i));
        w.colourOffset = kColourTable;
        // Records: 0 unused, 1 = three colours of set 0 from entry 1, 2 =
        // seven colours of set 1 from entry 5.
        h.poke(3, kColourTable, {0, 0, 0, 0x00, 1, 0x81, 3, 0x83});
        gameWork->battleData.paletteRowMap[8] = 2;
    }
    static cocos2d::Color4B colour(int i) { return cocos2d::Color4B(static_cast<uint8_t>(i), 1, 2, 255); }
    void startChannel(int k, int period, int first, int last) const {
        w.sequenceGates[k] = 1;
        w.paletteCycleTimer[k] = 1;
        w.paletteCycleStep[k] = 255;
        w.paletteCyclePeriod[k] = period;
        w.paletteCycleFirst[k] = first;
        w.paletteCycleLast[k] = last;
    }
    // Red of colour c of sprite palette 2 in bank `bank`.
    int red(int bank, int c) const { return h.common().paletteBanks[bank][256 + 32 + c].r; }
};

TEST_F(BattlePaletteCycleTest, ChannelStepsThroughItsRecordsEveryPeriod) {
    startChannel(0, 2, 1, 2);
    bseq::stepPaletteCycles(b);  // first step: 255 + 1 passes the last, back to record 1
    EXPECT_EQ(w.paletteCycleStep[0], 0);
    for (int bank : {1, 2}) {
        EXPECT_EQ(red(bank, 1), 0);
        EXPECT_EQ(red(bank, 3), 2);
    }
    EXPECT_EQ(h.common().paletteBanks[0][256 + 32 + 3].r, 0);  // the source bank stays
    EXPECT_EQ(red(2, 5), 0);
    bseq::stepPaletteCycles(b);  // waits out the period
    EXPECT_EQ(red(2, 5), 0);
    bseq::stepPaletteCycles(b);  // record 2: set 1 of the seven-colour sets from entry 5
    EXPECT_EQ(red(1, 5), 107);
    EXPECT_EQ(red(2, 11), 113);
    EXPECT_EQ(red(2, 12), 0);
    h.common().paletteBanks[2][256 + 32 + 1].r = 77;
    bseq::stepPaletteCycles(b);
    bseq::stepPaletteCycles(b);  // past the last record: record 1 again
    EXPECT_EQ(w.paletteCycleStep[0], 0);
    EXPECT_EQ(red(2, 1), 0);
}

TEST_F(BattlePaletteCycleTest, SameRecordEveryPeriodAndClosedGatesKeepTheirColours) {
    startChannel(1, 1, 2, 2);
    for (int frame = 0; frame < 3; ++frame) {
        h.common().paletteBanks[2][256 + 32 + 5].r = 1;
        bseq::stepPaletteCycles(b);
        EXPECT_EQ(red(2, 5), 107) << frame;
    }
    w.sequenceGates[1] = 0;
    h.common().paletteBanks[2][256 + 32 + 5].r = 1;
    bseq::stepPaletteCycles(b);
    EXPECT_EQ(red(2, 5), 1);
}

TEST_F(BattlePaletteCycleTest, LastSpritePaletteStopsAtTheBankEnd) {
    gameWork->battleData.paletteRowMap[8] = 63;
    startChannel(2, 1, 3, 3);  // seven colours from entry 13: 1277-1283
    bseq::stepPaletteCycles(b);
    EXPECT_EQ(h.common().paletteBanks[1][1277].r, 121);
    EXPECT_EQ(h.common().paletteBanks[2][1279].r, 123);
    // A set past the colour table writes nothing.
    h.poke(3, kColourTable + 6, {40, 0x83});
    h.common().paletteBanks[2][1277].r = 5;
    bseq::stepPaletteCycles(b);
    EXPECT_EQ(h.common().paletteBanks[2][1277].r, 5);
}

}  // namespace
}  // namespace battletest
