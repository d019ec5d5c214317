/*
 * Checks that clearing the saved game records resets the fields it should and leaves the others
 * alone, and that item ids map to inventory slots. Each record is filled through accessors or
 * fields, cleared, then read back through its raw words, so the accessor layout is pinned as well.
 */
#include <gtest/gtest.h>

#include "core/CharaData.h"
#include "core/ItemSlot.h"
#include "core/NameData.h"
#include "core/OptionData.h"
#include "core/WorldBlocks.h"

namespace {

TEST(GameRecordsTest, ClearsFollowTheirRecords) {
    CharaData c;
    c.v[10] = 5;
    c.clear();
    EXPECT_EQ(c.v[10], 0);
    EXPECT_EQ(c.v[71], -1);
    c.weapon() = 0x0012;
    EXPECT_EQ(c.v[33], 0x0012);
    // The status view starts at v[45], so index 8 lands on v[53].
    c.status()[8] = 40;  // defence
    EXPECT_EQ(c.v[53], 40);

    NameData n;
    n.names[3] = "Name";
    n.money() = 500;
    n.spare = 7;
    // Bit 40 lies above the low 32 bits, so a clear that reset only the low half would leave it
    // set.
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
    for (int i = 0; i < OptionData::kWords; ++i) EXPECT_EQ(o.word(i), (i == 19 || i == 21) ? 1 : 0) << i;

    SharedStateData s;
    s.words[10] = 1;
    s.words[200] = 2;
    s.sharedRecords[4][5] = 3;
    // Of the words checked, only the one at 10 is reset; word 200 and the shared records must
    // survive.
    s.clearHead();
    EXPECT_EQ(s.words[10], 0);
    EXPECT_EQ(s.words[200], 2);
    EXPECT_EQ(s.sharedRecords[4][5], 3);
}

TEST(GameRecordsTest, ItemIdsMapToTheirKindsSlots) {
    const struct { int32_t id; int slot; } rows[] = {
        {0x0000, 0},   {0x0001, 1},   {0x006E, 110}, {0x006F, -1},  {0x1000, 111}, {0x1031, 160},
        {0x1032, -1},  {0x2026, 199}, {0x3000, 200}, {0x303A, 258}, {0x4000, 259}, {0x402A, 301},
        {0x5000, 302}, {0x502C, 346}, {0x502D, -1},  {0x6000, -1},  {0xF000, -1},  {-1, -1},
    };
    // The top hex digit picks the kind and the rest counts within it: 0x1031 is 111 + 49 = slot
    // 160, while 0x1032 is past its kind's end and gives -1.
    for (const auto& r : rows) EXPECT_EQ(inventorySlotOfItem(r.id), r.slot) << std::hex << r.id;
    int total = 0;
    for (int k = 0; k < kItemKindCount; ++k) total += kItemKindSlotCount[k];
    EXPECT_EQ(total, kInventorySlots);
}

}  // namespace
