// The end-of-battle bookkeeping: statuses mirrored into the timer flags,
// the confusion reset of a monster's choice, the members' double techs,
// and the write-back of the members and the battle items.
#include <gtest/gtest.h>

#include "battle/flow/results/BattleResultsStore.h"
#include "core/map/Work23000.h"
#include "core/state/BattleData.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"
#include "tests/battle/BattleAiFixture.h"

namespace {

using aitest::AiFixture;

// refreshUnitStatus copies status bits into bit 0 of a timer flag. The flags lie in rows of 11
// units, one row per kind, so kind 3 of unit 1 is at offset 3 * 11 + 1 = 34.
TEST(BattleResultsStore, StatusesSetTheTimerFlagsLowBit) {
    struct Case {
        int byte;
        int bit;
        int kind;
    };
    // Unit byte, status bit and timer kind. Byte 37 appears twice because its bits 0x80 and 0x02
    // feed different kinds, 3 and 11.
    const Case cases[] = {{37, 0x80, 3}, {32, 0x40, 4}, {38, 0x40, 5}, {30, 0x10, 8}, {33, 0x20, 9}, {37, 0x02, 11}};
    for (const Case& c : cases) {
        AiFixture f;
        f.setUnit(1, 2, 10);
        int32_t& flag = f.st().at(BattleState::kUnitTimerFlags + c.kind * 11 + 1);
        // The high bit is set in advance to prove that setting and clearing touch bit 0 alone:
        // 0x80 becomes 0x81 and then 0x80 again.
        flag = 0x80;
        f.wk().setUnitByte(1, c.byte, static_cast<uint8_t>(c.bit));
        bflow::refreshUnitStatus(*f.battle, 1);
        EXPECT_EQ(flag, 0x81) << c.kind;
        f.wk().setUnitByte(1, c.byte, 0);
        bflow::refreshUnitStatus(*f.battle, 1);
        EXPECT_EQ(flag, 0x80) << c.kind << ": the other bits stay";
    }
    AiFixture f;
    f.setUnit(2, 3, 10);
    f.wk().setUnitByte(2, 30, 0x08 | 0x02);
    f.st().at(BattleState::kUnitTimerFlags + 12 * 11 + 2) = 1;
    bflow::refreshUnitStatus(*f.battle, 2);
    EXPECT_EQ(f.wk().techLocks[2], 1);
    EXPECT_EQ(f.st().at(BattleState::kUnitTimerFlags + 12 * 11 + 2), 0) << "a stopped unit's turn timer stops";
}

// Unit 5 is monster slot 2. The choice goes to 255 when the confusion bit 0x04 appears and again
// when it disappears, but not while it merely lasts. Writing 3 back before a refresh makes a
// reset, or its absence, visible.
TEST(BattleResultsStore, ConfusionResetsAMonstersChoiceOnceEachWay) {
    AiFixture f;
    f.setUnit(5, 0x20, 10);
    int32_t& chosen = f.slotWord(BattleState::kAiChosenBlock, 2);
    f.wk().setUnitByte(5, 30, 0x04);
    chosen = 3;
    bflow::refreshUnitStatus(*f.battle, 5);
    EXPECT_EQ(chosen, 255);
    chosen = 3;
    bflow::refreshUnitStatus(*f.battle, 5);
    EXPECT_EQ(chosen, 3) << "still confused: left alone";
    f.wk().setUnitByte(5, 30, 0x80);
    bflow::refreshUnitStatus(*f.battle, 5);
    EXPECT_EQ(chosen, 255) << "no longer confused: reset again";
    EXPECT_EQ(f.image().read8(turnimage::kWaitMode + 5), 4) << "bit 0x80 sets wait mode 4";
}

// Double techs 57 onwards: tech t's participants are characters 0 and 1
// (row 1 of the member table), each paying 10 MP.
struct TechFixture : AiFixture {
    TechFixture() {
        TechnicDataTables& t = common().technicTables;
        t.technicBase.rows.resize(120);
        t.technicData1.rows.resize(120);
        t.technicMp.assign(4, 0);
        t.technicMp[2] = 10;
        t.technicMembers[1] = {0, 1, 255};
        // Columns 5 and 6 both point at technicMp[2], the 10 MP entry, one column for each of the
        // two participants.
        for (int tech = 57; tech <= 101; ++tech) {
            t.technicBase.rows[tech][0] = 1;
            t.technicBase.rows[tech][5] = 2;
            t.technicBase.rows[tech][6] = 2;
            t.technicData1.rows[tech] = {0x11, 0xC5};
        }
        for (int m = 0; m < 3; ++m) {
            setUnit(m, m, 10);
            st().at(BattleState::kMemberSlotOfChar + m) = m;
        }
        // 255 means that the character is not in the party; characters 0 to 2 sit in the slots of
        // the same number.
        for (int c = 3; c < 7; ++c) st().at(BattleState::kMemberSlotOfChar + c) = 255;
        game().battleData.resetForBattle();
    }
    // Three techs share a word, from the top bit down. Tech 58 is word 14, bit 0x80 >> 1 = 0x40;
    // tech 60 is the first of word 15, bit 0x80.
    void learn(int tech) const { common().startRecord[14 + (tech - 57) / 3] |= 0x80 >> ((tech - 57) % 3); }
};

TEST(BattleResultsStore, DoubleTechsAreEnteredWithTheirCostsAndPartners) {
    TechFixture f;
    f.learn(58);
    f.st().at(BattleState::kUnitAccessory + 1) = 0x300F;  // quarters the cost
    bflow::buildMemberTechList(*f.battle, 0);
    const int32_t* e = f.game().battleData.techEntry(0, 10);
    // Character 0 pays the full 10, character 1 a quarter of it, which comes out as 3 and not 2,
    // and 255 fills the place of the missing third participant. The table's 0xC5 is entered as
    // 0x05, without its two top bits.
    EXPECT_EQ((std::vector<int32_t>(e, e + 8)), (std::vector<int32_t>{58, 0x11, 0x05, 10, 3, 255, 0xF1, 2}));
    bflow::buildMemberTechList(*f.battle, 2);  // member 2 is not a participant
    EXPECT_EQ(f.game().battleData.techEntry(2, 10)[0], 255);
}

// Eleven techs are known, but entries 10 to 15 take just 60 to 65. Entry 16 must stay at 255: the
// list has to stop there and not run on into it.
TEST(BattleResultsStore, AtMostSixDoubleTechsByTechNumber) {
    TechFixture f;
    for (int tech = 60; tech <= 70; ++tech) f.learn(tech);
    bflow::buildMemberTechList(*f.battle, 1);
    for (int r = 0; r < 6; ++r) EXPECT_EQ(f.game().battleData.techEntry(1, 10 + r)[0], 60 + r);
    EXPECT_EQ(f.game().battleData.techEntry(1, 16)[0], 255);
}

TEST(BattleResultsStore, PartyResultsAreCappedOnTheWayBack) {
    AiFixture f;
    // Slot 0 is character 2, so the results of unit 0 must reach characters[2]. The 0x80 entries
    // are empty slots.
    f.game().playData.partyOrder[0] = 2;
    f.game().playData.partyOrder[1] = 0x80;
    f.game().playData.partyOrder[2] = 0x80;
    CharaData& c = f.common().characters[2];
    c.maxHp() = 300;
    c.maxMp() = 40;
    f.wk().setUnitWord(0, 3, 450);
    f.wk().setUnitWord(0, 7, 12);
    f.wk().setUnitByte(0, 2, 0x41);
    // 12,000,000 = 0xB71B00, high byte first.
    f.wk().setUnitByte(0, 22, 0xB7);
    f.wk().setUnitByte(0, 23, 0x1B);
    f.wk().setUnitByte(0, 24, 0x00);
    f.wk().setUnitWord(0, 45, 1234);
    bflow::storePartyResults(*f.battle);
    // HP 450 is cut to the maximum of 300, while MP 12 is under its maximum of 40 and passes
    // unchanged. The point total of 12,000,000 stops at 9,999,999.
    EXPECT_EQ(c.hp(), 300);
    EXPECT_EQ(c.mp(), 12);
    EXPECT_EQ(c.v[3], 0x41);
    EXPECT_EQ(c.pointTotal(), 9999999);
    EXPECT_EQ(c.pointsToNext(), 1234);
}

TEST(BattleResultsStore, BattleItemsGoBackWithTheReservedOnesFirst) {
    AiFixture f;
    constexpr int32_t kKept = 0x1002;
    constexpr int32_t kUsedUp = 0x1003;
    f.common().addItem(kKept, 5);
    f.common().addItem(kUsedUp, 1);
    auto& list = f.game().battleData.itemList;
    list[0][0] = kKept;
    list[0][3] = 3;
    list[1][0] = kUsedUp;
    list[1][3] = 0;
    // 0x40 in word 1 of a member's command says that an item is held in reserve, and word 6 names
    // it. Such an item has already left the list's count, so it must be added back before the
    // counts are stored.
    f.wk().memberCommands[1][1] = 0x40;
    f.wk().memberCommands[1][6] = kKept;
    bflow::storeBattleItems(*f.battle);
    // The battle count replaces the inventory count instead of adding to it: 5 becomes 3 + 1 = 4,
    // and the used-up item goes from 1 to 0.
    EXPECT_EQ(f.common().getItemCount(kKept), 4) << "three left and the reserved one";
    EXPECT_EQ(f.common().getItemCount(kUsedUp), 0);
    EXPECT_EQ(f.wk().memberCommands[1][1], 0);
}

// A reserved item counts onto the first entry that holds it; an item the
// list does not hold makes no entry and reaches the inventory neither.
TEST(BattleResultsStore, AReservedItemMakesNoEntryOfItsOwn) {
    AiFixture f;
    constexpr int32_t kTwice = 0x1004;
    constexpr int32_t kNotListed = 0x1006;
    f.common().addItem(kNotListed, 2);
    auto& list = f.game().battleData.itemList;
    list[0][0] = kTwice;
    list[0][3] = 1;
    list[1][0] = kTwice;
    list[1][3] = 0;
    f.wk().memberCommands[0][1] = 0x40;
    f.wk().memberCommands[0][6] = kNotListed;
    f.wk().memberCommands[2][1] = 0x40;
    f.wk().memberCommands[2][6] = kTwice;
    bflow::storeBattleItems(*f.battle);
    EXPECT_EQ(list[0][3], 2) << "the first entry holding the item";
    EXPECT_EQ(list[1][3], 0);
    for (const auto& e : list) EXPECT_NE(e[0], kNotListed) << "no entry is made";
    EXPECT_EQ(f.common().getItemCount(kNotListed), 2);
    // The reservation is cleared even though its item found no entry, so a later store cannot
    // count it.
    EXPECT_EQ(f.wk().memberCommands[0][1], 0);
}

}  // namespace
