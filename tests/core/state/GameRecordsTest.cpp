/*
 * Checks the plain records of the game state: what clearing resets, which named accessors share a
 * word with an array, and what happens at the edges of each range. The tests write through one
 * view and read through another, so a shifted offset shows as a wrong value. Access outside a
 * range is harmless by design here: reads give 0, null, -1 or an empty string, and writes are
 * dropped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <utility>

#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/CharaData.h"
#include "core/state/FieldMapLayers.h"
#include "core/state/ItemSlot.h"
#include "core/state/NameData.h"
#include "core/state/OptionData.h"
#include "core/state/SharedStateData.h"

namespace {

TEST(GameRecordsTest, ClearsFollowTheirRecords) {
    CharaData c;
    c.v[10] = 5;
    c.clear();
    EXPECT_EQ(c.v[10], 0);
    EXPECT_EQ(c.v[71], -1);
    c.weapon() = 0x0012;
    EXPECT_EQ(c.v[33], 0x0012);
    // The status words start at v[45], so entry 8 is v[53].
    c.status()[8] = 40;  // defence
    EXPECT_EQ(c.v[53], 40);

    NameData n;
    n.names[3] = "Name";
    n.money() = 500;
    n.spare = 7;
    // All the low 32 bits are zero, so a clear that covered only half of the value would be
    // noticed.
    n.playTimeSeconds = 1LL << 40;
    n.nameEntryMask = 0x200;
    n.clear();
    EXPECT_EQ(n.names[3], "");
    EXPECT_EQ(n.w[11], 0);
    EXPECT_EQ(n.spare, 7);  // neither cleared nor saved
    EXPECT_EQ(n.playTimeSeconds, 0);
    EXPECT_EQ(n.nameEntryMask, 0);
    n.names[9] = "Short";
    EXPECT_EQ(n.getName(9), "Short");
    EXPECT_EQ(n.getName(10), "");
    EXPECT_EQ(n.getName(-1), "");

    OptionData o;
    o.battleSpeed = 4;
    o.moveModeState = 2;
    EXPECT_EQ(o.word(1), 4);
    EXPECT_EQ(o.word(26), 2);
    o.setWord(19, 0);
    EXPECT_EQ(o.classicUi, 0);
    o.setWord(32, 9);  // out of range: nothing
    EXPECT_EQ(o.word(32), 0);
    EXPECT_EQ(o.word(-1), 0);
    o.clear();
    // Words 19 and 21 are switched on by default, so clearing sets them to 1 rather than 0.
    for (int i = 0; i < OptionData::kWords; ++i) EXPECT_EQ(o.word(i), (i == 19 || i == 21) ? 1 : 0) << i;

    SharedStateData s;
    s.monsterRecords[7].screenY = 1;
    s.snapshotSpare[1] = 4;
    s.rememberedCommands[0][0] = 2;
    s.sharedRecords[4][5] = 3;
    s.clearHead();
    EXPECT_EQ(s.monsterRecords[7].screenY, 0);
    EXPECT_EQ(s.snapshotSpare[1], 0);
    EXPECT_EQ(s.rememberedCommands[0][0], 2);  // after the cleared 448 bytes
    EXPECT_EQ(s.sharedRecords[4][5], 3);
}

TEST(GameRecordsTest, MapGridsAnswerOnlyInsideTheirSize) {
    TileLayer layer;
    EXPECT_EQ(layer.chipAt(0, 0), nullptr);
    layer.resize(3, 2);
    ASSERT_EQ(layer.cells().size(), 6u);
    *layer.chipAt(2, 1) = 0x1FF;
    EXPECT_EQ(layer.cells()[5], 0x1FF);  // row-major: y * width + x
    // One step past each side. Without the check on x, (3, 0) would land on cell 3, which is
    // really (0, 1).
    for (const auto& xy : {std::pair{3, 0}, std::pair{-1, 0}, std::pair{0, 2}, std::pair{0, -1}}) {
        EXPECT_EQ(layer.chipAt(xy.first, xy.second), nullptr) << xy.first << "," << xy.second;
    }
    // A negative width counts as 0, which leaves a grid without cells.
    layer.resize(-4, 5);
    EXPECT_EQ(layer.width(), 0);
    EXPECT_EQ(layer.chipAt(0, 0), nullptr);
}

TEST(GameRecordsTest, BattleRecordsKeepTheirReachToTheirOwnWords) {
    static_assert(!std::is_copy_constructible_v<BattleWork> && !std::is_copy_assignable_v<BattleWork>,
                  "the battle work is reached through a pointer, never copied");
    auto work = std::make_unique<BattleWork>();
    // Each unit has 128 bytes and words are stored low byte first, so 0xEF goes to byte 10 * 128 +
    // 126 and 0xBE to the one after it.
    work->setUnitWord(10, 126, 0xBEEF);
    EXPECT_EQ(work->units[10 * 128 + 126], 0xEF);
    EXPECT_EQ(work->unitWord(10, 126), 0xBEEF);
    // The write is dropped as a whole, so byte 127 keeps its 0xBE, whereas reading the same word
    // still returns the half that exists.
    work->setUnitWord(10, 127, 0x1234);  // would run past the last record
    work->setUnitByte(11, 0, 9);
    work->setUnitByte(0, -1, 9);
    EXPECT_EQ(work->unitByte(10, 127), 0xBE);
    EXPECT_EQ(work->unitByte(11, 0), 0);
    EXPECT_EQ(work->unitWord(10, 127), 0xBE);  // the byte past the record reads 0

    auto state = std::make_unique<BattleState>();
    // The two ranges overlap: this word is also entry 15 of the defeat marks. Whoever sets one
    // changes the other.
    state->at(BattleState::kMonsterWasHit + 7) = 1;
    EXPECT_EQ(state->words[BattleState::kDefeatMarks + 5 + 10], 1);  // unit 10's defeat mark
    // Writing through the returned reference must stay harmless out of range, and later reads
    // there must still give 0.
    state->at(BattleState::kWords) = 5;
    state->at(-1) = 5;
    EXPECT_EQ(state->at(BattleState::kWords), 0);
    state->clear();
    EXPECT_EQ(state->at(BattleState::kMonsterWasHit + 7), 0);
}

TEST(GameRecordsTest, ItemIdsMapToTheirKindsSlots) {
    // The top hex digit is the kind and the other three the index in it; the slot is the kind's
    // first slot plus that index. 0x1031 is kind 1, index 49: 111 + 49 = 160. An index past its
    // kind gives -1 instead of running on, so 0x006F does not reach slot 111, which belongs to
    // 0x1000.
    const struct { int32_t id; int slot; } rows[] = {
        {0x0000, 0},   {0x0001, 1},   {0x006E, 110}, {0x006F, -1},  {0x1000, 111}, {0x1031, 160},
        {0x1032, -1},  {0x2026, 199}, {0x3000, 200}, {0x303A, 258}, {0x4000, 259}, {0x402A, 301},
        {0x5000, 302}, {0x502C, 346}, {0x502D, -1},  {0x6000, -1},  {0xF000, -1},  {-1, -1},
    };
    for (const auto& r : rows) EXPECT_EQ(inventorySlotOfItem(r.id), r.slot) << std::hex << r.id;
    // The kinds fill the inventory without a gap, so changing one count means changing
    // kInventorySlots as well.
    int total = 0;
    for (int k = 0; k < kItemKindCount; ++k) total += kItemKindSlotCount[k];
    EXPECT_EQ(total, kInventorySlots);
}

}  // namespace
