// The end of a won battle: a defeated monster's rewards and drops, the
// stolen item, the results display walk, the experience and level-ups and
// the tech learning.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/BattleImageAddresses.h"
#include "battle/flow/BattleMainEndings.h"
#include "battle/flow/results/BattleExperience.h"
#include "battle/flow/results/BattleResultsDisplay.h"
#include "battle/flow/results/BattleRewards.h"
#include "battle/flow/results/BattleTechLearning.h"
#include "core/map/Work2A000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/PlayData.h"
#include "core/tables/PartyTables.h"
#include "platform/Crt.h"
#include "tests/battle/BattleEffectFixture.h"

namespace {

using effecttest::EffectBattle;
using Message = battletest::RecordingBattleMenu::Message;

// Monster id -> gain row (experience, gold, item, second item; tech points).
void setGain(EffectBattle& h, int id, int32_t exp, int32_t gold, int32_t item, int32_t second, uint8_t points) {
    auto& rows = h.common().technicTables.monsterGain.rows;
    // Grows the table when the id lies beyond its end and never shrinks it, so gains set earlier
    // for other monsters remain.
    if (rows.size() <= static_cast<size_t>(id)) rows.resize(static_cast<size_t>(id) + 1);
    rows[static_cast<size_t>(id)].values[0] = exp;
    rows[static_cast<size_t>(id)].values[1] = gold;
    rows[static_cast<size_t>(id)].values[2] = item;
    rows[static_cast<size_t>(id)].values[3] = second;
    rows[static_cast<size_t>(id)].byte = points;
}

// Monster slots begin at unit 3. Both id arrays are filled with the same number, so the monster
// counts as unchanged from its base form.
void setMonster(EffectBattle& h, int slot, int id) {
    h.state().at(BattleState::kUnitBaseIds + 3 + slot) = id;
    h.state().at(BattleState::kUnitIds + 3 + slot) = id;
}

// Items that drop for sure are found from entry 3 on, and chance items from entry 0 on.
int32_t wonItem(EffectBattle& h, int i) { return h.state().at(BattleState::kWonItems + i); }

// The first two monsters add up to 30 + 70 = 100 experience, 12 + 8 = 20 gold and 4 + 3 = 7 tech
// points. The third gives nothing, yet its slot is marked too, so the stored mask has bits 0 to 2
// set: 0x07.
TEST(BattleRewardsTest, DefeatedMonstersSumRewardsAndMarkTheirSlots) {
    EffectBattle h;
    bflow::clearBattleResults(*h.battle);
    setGain(h, 20, 30, 12, 0, 0, 4);
    setGain(h, 21, 70, 8, 0, 0, 3);
    setMonster(h, 0, 20);
    setMonster(h, 1, 21);
    setMonster(h, 2, 21);
    h.state().at(BattleState::kMonsterAiFlags + 2) = 0x40;  // left the fight: gives nothing
    for (int u : {3, 4, 5}) bflow::awardMonsterRewards(*h.battle, u);
    EXPECT_EQ(h.state().at(BattleState::kExperienceTotal), 100);
    EXPECT_EQ(h.state().at(BattleState::kGoldWon), 20);
    EXPECT_EQ(h.state().at(BattleState::kBattleTechPoints), 7);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(h.state().at(BattleState::kMonsterSlotDefeated + k), k < 3 ? 1 : 0) << k;
    bflow::storeDefeatedMonsterMask(*h.battle);
    EXPECT_EQ(h.image().read8(0x101EE), 0x07);
    // A new fight clears the marks.
    bflow::clearBattleResults(*h.battle);
    EXPECT_EQ(h.state().at(BattleState::kMonsterSlotDefeated), 0);
    EXPECT_EQ(h.state().at(BattleState::kExperienceTotal), 0);
}

TEST(BattleRewardsTest, SureItemsAreRecordedOnceAndAFourthIsDropped) {
    EffectBattle h;
    bflow::clearBattleResults(*h.battle);
    // The same item is written to both item columns, which makes the drop certain. The three
    // 0x4001 take one entry between them, 0x4002 and 0x4003 fill the other two, and 0x4004 finds
    // no room.
    const int32_t items[] = {0x4001, 0x4001, 0x4001, 0x4002, 0x4003, 0x4004};
    for (int k = 0; k < 6; ++k) {
        setGain(h, 30 + k, 1, 1, items[k], items[k], 0);
        setMonster(h, k, 30 + k);
        bflow::awardMonsterRewards(*h.battle, 3 + k);
    }
    EXPECT_EQ(wonItem(h, 3), 0x4001);
    EXPECT_EQ(wonItem(h, 4), 0x4002);
    EXPECT_EQ(wonItem(h, 5), 0x4003);
    EXPECT_EQ(wonItem(h, 0), 0) << "sure items never go to the chance entries";
    EXPECT_EQ(h.state().at(BattleState::kResultFlags) & 0x20, 0x20);
}

TEST(BattleRewardsTest, ChanceItemsNeedTheCommonItemAndTheDraw) {
    struct Case {
        const char* name;
        int32_t rewardFlags;
        uint8_t tableByte;  // the draw is the byte % 100
        int32_t want;
    };
    const Case cases[] = {
        {"draw 10 drops it", 0x40, 10, 0x4005},
        {"draw 95 does not", 0x40, 95, 0},
        {"the common item was stolen", 0x00, 10, 0},
    };
    for (const Case& c : cases) {
        EffectBattle h;
        bflow::clearBattleResults(*h.battle);
        h.randomBytes({c.tableByte});
        // The two item columns differ here, so the drop depends on the draw and a won item lands
        // in entry 0.
        setGain(h, 40, 1, 1, 0x4005, 0x4006, 0);
        setMonster(h, 0, 40);
        // Bit 0x40 says that the common item is still there to be won. The third case repeats the
        // draw of 10 without the bit, so the missing item can be put down to the bit alone.
        h.state().at(BattleState::kMonsterRewardFlags) = c.rewardFlags;
        bflow::awardMonsterRewards(*h.battle, 3);
        EXPECT_EQ(wonItem(h, 0), c.want) << c.name;
    }
}

TEST(BattleRewardsTest, RareMonstersNeverDropTheirTableItem) {
    int dropped = 0;
    // Seeded once, outside the loops: the sequence is the same on every run but goes on from
    // battle to battle. Seeding inside would repeat one draw.
    platform::crt::srand(7);
    for (int id = 224; id <= 229; ++id) {
        for (int n = 0; n < 50; ++n) {
            EffectBattle h;
            bflow::clearBattleResults(*h.battle);
            // Equal item columns would mean a sure drop for an ordinary monster, so an empty entry
            // 3 shows that ids 224 to 229 pass the table item by. What they may drop instead lies
            // in 0x302B to 0x3030 and goes to entry 0.
            setGain(h, id, 5, 6, 0x4007, 0x4007, 1);
            setMonster(h, 0, id);
            bflow::awardMonsterRewards(*h.battle, 3);
            EXPECT_EQ(h.state().at(BattleState::kExperienceTotal), 5);
            EXPECT_EQ(h.state().at(BattleState::kGoldWon), 6);
            EXPECT_EQ(h.state().at(BattleState::kBattleTechPoints), 1);
            EXPECT_EQ(wonItem(h, 3), 0) << id;
            const int32_t item = wonItem(h, 0);
            if (item != 0) {
                ++dropped;
                EXPECT_GE(item, 0x302B);
                EXPECT_LE(item, 0x3030);
            }
        }
    }
    // 6 ids * 50 battles are 300 trials, about 3 drops at one in a hundred. The wide bound keeps
    // the test from hanging on exact draws.
    EXPECT_LT(dropped, 30) << "about one drop in a hundred";
}

TEST(BattleRewardsTest, StolenBattleItemGoesToTheThiefsReservedRecord) {
    EffectBattle h;
    auto& menu = h.common().itemTables.itemMenuData.rows;
    menu.resize(4);
    // The low part of the item id picks the row, so 0x4002 is row 2. The top bit of the first
    // byte, 0x80, is the battle-use mark; it is removed before the remaining 0x05 goes into the
    // reserved record.
    menu[2] = {0x80 | 0x05, 0, 33};  // usable in battle
    menu[3] = {0x05, 0, 44};         // not usable in battle
    h.state().at(BattleState::kActingUnit) = 0;
    // Set beforehand so that the check below can see the gain clear it.
    h.state().at(BattleState::kNoTargetFlag) = 1;
    bflow::gainStolenItem(*h.battle, 0x4002);
    EXPECT_EQ(h.state().at(BattleState::kNoTargetFlag), 0);
    EXPECT_EQ(h.work().reservedItem[0][0], 0x4002);
    EXPECT_EQ(h.work().reservedItem[0][1], 33);
    EXPECT_EQ(h.work().reservedItem[0][2], 0x05);
    EXPECT_EQ(h.work().reservedItem[0][3], 1);
    EXPECT_EQ(h.state().at(BattleState::kItemResult) & 2, 2);
    // A usable item goes into the thief's record and not into the inventory, whereas 0x4003, which
    // has no battle use, is added to the inventory at once.
    EXPECT_EQ(h.common().getItemCount(0x4002), 0);
    bflow::gainStolenItem(*h.battle, 0x4003);
    EXPECT_EQ(h.common().getItemCount(0x4003), 1);
    // A second usable item does not overwrite the first: it goes back to the
    // battle item list.
    bflow::gainStolenItem(*h.battle, 0x4002);
    bool listed = false;
    for (const auto& entry : h.game().battleData.itemList) listed |= entry[0] == 0x4002 && entry[3] == 1;
    EXPECT_TRUE(listed);
}

// ---- The results display.

struct ResultsWalk {
    int calls = 0;
    std::vector<int> steps;  // the step each call started at
};

// Runs the display from its start until it reports the end. The step is noted before each call,
// since the call itself may change it. The cap turns a display that never ends into a failed
// expectation instead of a hang.
ResultsWalk walkResults(EffectBattle& h, int cap = 2000) {
    ResultsWalk walk;
    bflow::startResultsDisplay(*h.battle);
    while (walk.calls < cap) {
        walk.steps.push_back(h.battle->turn.resultsStep);
        ++walk.calls;
        if (bflow::showBattleResults(*h.battle)) break;
    }
    return walk;
}

// The odd steps are the waits after a message. With no message they are passed over, and the walk
// takes 17 calls, steps 0 to 32 by twos.
TEST(BattleResultsDisplayTest, NothingToShowWalksTheEvenStepsToTheEnd) {
    EffectBattle h;
    bflow::clearBattleResults(*h.battle);
    for (int m = 0; m < 3; ++m) h.state().at(BattleState::kUnitIds + m) = m;
    const ResultsWalk walk = walkResults(h);
    std::vector<int> want;
    for (int s = 0; s <= 32; s += 2) want.push_back(s);
    EXPECT_EQ(walk.steps, want);
    EXPECT_TRUE(h.menu->messages.empty());
}

TEST(BattleResultsDisplayTest, MessagesComeInOrderWithTheirValues) {
    EffectBattle h;
    bflow::clearBattleResults(*h.battle);
    h.image().write8(battleimage::kMessageDurations + 4, 3);  // message speed 4: 3 frames
    h.game().optionData.messageSpeed = 4;
    h.state().at(BattleState::kUnitIds + 0) = 2;
    // 0xFFFF marks an empty party slot, so the level and tech messages come from slot 0 alone,
    // which holds character 2.
    h.state().at(BattleState::kUnitIds + 1) = 0xFFFF;
    h.state().at(BattleState::kUnitIds + 2) = 0xFFFF;
    h.state().at(BattleState::kResultFlags) = 0x80 | 0x40 | 0x20;
    h.state().at(BattleState::kExperienceTotal) = 120;
    h.state().at(BattleState::kGoldWon) = 55;
    // The entries between the two items are 0 and are skipped, so two items give two messages
    // wherever they lie in the list.
    h.state().at(BattleState::kWonItems + 1) = 0x1003;  // kind 1: names from 111
    h.state().at(BattleState::kWonItems + 4) = 0x4002;  // kind 4: names from 259
    h.state().at(BattleState::kLevelFlags) = 0x80;
    h.state().at(BattleState::kLevelsGained) = 3;
    // 0x08 announces single techs, 0x04 pair techs and 0x02 a trio tech; the lists below supply
    // the techs themselves.
    h.state().at(BattleState::kTechLearnFlags) = 0x08 | 0x04 | 0x02;
    h.state().at(BattleState::kLearnedList + 0) = 17;
    h.state().at(BattleState::kPairList + 0) = 60;
    h.state().at(BattleState::kPairList + 1) = 61;
    h.state().at(BattleState::kTrioTech) = 105;
    const ResultsWalk walk = walkResults(h);
    EXPECT_EQ(walk.steps.back(), 32);
    // Eleven messages: one for experience, one for gold, two items, three levels, one single tech,
    // two pair techs and one trio tech. The level count is used up while its messages are shown,
    // which is why it is 0 afterwards.
    const std::vector<Message> want = {{6, 37}, {6, 39}, {6, 40}, {6, 40}, {6, 41}, {6, 41},
                                       {6, 41}, {6, 42}, {6, 43}, {6, 43}, {6, 44}};
    EXPECT_EQ(h.menu->messages, want);
    EXPECT_EQ(h.state().at(BattleState::kLevelsGained), 0);
    EXPECT_EQ(h.state().at(BattleState::kPairCount), 2);
    EXPECT_EQ(h.menu->messageCharacter, 2);
}

TEST(BattleResultsDisplayTest, DecideCutsTheDelayShort) {
    struct Case {
        const char* name;
        bool decide;
        int wantCalls;
    };
    // One message with a delay of 10: waiting it out takes the delay and 16
    // clear frames; Decide on the first wait frame leaves only the 16.
    const Case cases[] = {{"no Decide", false, 1 + 27 + 15 + 1}, {"Decide", true, 1 + 17 + 15 + 1}};
    for (const Case& c : cases) {
        EffectBattle h;
        bflow::clearBattleResults(*h.battle);
        h.image().write8(battleimage::kMessageDurations, 10);
        h.game().optionData.messageSpeed = 0;
        for (int m = 0; m < 3; ++m) h.state().at(BattleState::kUnitIds + m) = m;
        h.state().at(BattleState::kResultFlags) = 0x80;
        h.state().at(BattleState::kExperienceTotal) = 9;
        bflow::startResultsDisplay(*h.battle);
        int calls = 0;
        while (calls < 500) {
            // Worked out anew before every call, so the tap is true for the first wait frame and
            // false again on the next. A tap left on could cut into later steps.
            h.battle->tapConfirmed = c.decide && h.battle->turn.resultsStep == 1 && h.battle->messageDelay == 10;
            ++calls;
            if (bflow::showBattleResults(*h.battle)) break;
        }
        EXPECT_EQ(calls, c.wantCalls) << c.name;
    }
}

TEST(BattleResultsDisplayTest, TheRunAwaySoundLeavesNoDelay) {
    EffectBattle h;
    h.image().write8(battleimage::kMessageDurations, 12);
    h.game().optionData.messageSpeed = 0;
    // The first sound must leave a delay of 12 behind. Otherwise the 0 after sound 8 could not be
    // told from a delay that was never set.
    bflow::playMappedSoundAndTick(*h.battle, 3);
    EXPECT_EQ(h.battle->messageDelay, 12);
    bflow::playMappedSoundAndTick(*h.battle, 8);
    EXPECT_EQ(h.battle->messageDelay, 0);
    EXPECT_EQ(h.image().read8(battleimage::kMessageMarker), 0x10);
}

// ---- Experience.

struct ExpParty : EffectBattle {
    // Characters 0 to 2 stand in the slots of the same number and the other four are outside the
    // party. Everyone starts at level 1 with 10 points to go, the amount the tests count from.
    ExpParty() {
        clearBattleResults();
        for (int m = 0; m < 3; ++m) state().at(BattleState::kUnitIds + m) = m;
        for (int c = 0; c < 7; ++c) {
            common().characters[c].level() = 1;
            common().characters[c].expToNext() = 10;
            common().characters[c].experience() = 0;
            state().at(BattleState::kMemberSlotOfChar + c) = c < 3 ? c : 0xFF;
        }
    }
    void clearBattleResults() { bflow::clearBattleResults(*battle); }
};

TEST(BattleExperienceTest, MembersGainLevelsAndTheRestTakeAShare) {
    ExpParty h;
    // Exactly the points for levels 2, 3 and 4: the 10 still missing, then the table entries for
    // levels 2 and 3. Reaching level 4 shows that an exact match is enough for a level.
    const int32_t threeLevels = 10 + kExpToNextLevel[2] + kExpToNextLevel[3];
    h.state().at(BattleState::kExperienceTotal) = threeLevels;
    h.state().at(BattleState::kUnitIds + 2) = 0xFFFF;
    h.work().setUnitByte(1, 29, 0x80);  // defeated
    // The mask runs from the top bit down, 0x80 >> character, so 0x10 is character 3.
    h.common().names.characterMask() = 0x80 | 0x40 | 0x10;  // 0, 1 and 3 have joined
    bflow::awardExperience(*h.battle);
    EXPECT_EQ(h.common().characters[0].level(), 4);
    EXPECT_EQ(h.state().at(BattleState::kLevelsGained + 0), 3);
    EXPECT_EQ(h.state().at(BattleState::kLevelFlags + 0), 0x80);
    EXPECT_EQ(h.work().unitByte(0, 18), 4);
    EXPECT_EQ(h.common().characters[1].experience(), threeLevels) << "a defeated member keeps the points";
    EXPECT_EQ(h.common().characters[1].level(), 1);
    EXPECT_EQ(h.common().characters[1].expToNext(), 10);
    EXPECT_EQ(h.state().at(BattleState::kLevelsGained + 1), 0);
    EXPECT_EQ(h.state().at(BattleState::kLevelsGained + 2), 0);
    // The reserve gets 15/20 of the total, three quarters, with the multiplication done first and
    // the fraction dropped.
    EXPECT_EQ(h.common().characters[3].experience(), threeLevels * 15 / 20);
    EXPECT_EQ(h.common().characters[4].experience(), 0) << "not joined";
    EXPECT_EQ(h.state().at(BattleState::kResultFlags) & 0x80, 0x80);
}

TEST(BattleExperienceTest, ReserveSharesAndTheCap) {
    struct Case {
        int32_t total, before, wantReserve, wantMember;
    };
    // The reserve share is 100 * 15 / 20 = 75, 45 / 20 = 2 for a total of 3, and 15 / 20 = 0 for a
    // total of 1. In the last case both sums pass 9,999,999 and stop there.
    const Case cases[] = {
        {100, 0, 75, 100},
        {3, 0, 2, 3},
        {1, 0, 0, 1},
        {100, 9999990, 9999999, 9999999},
    };
    for (const Case& c : cases) {
        ExpParty h;
        h.state().at(BattleState::kExperienceTotal) = c.total;
        h.common().names.characterMask() = 0x80 | 0x08;  // member 0 and reserve character 4
        h.common().characters[0].experience() = c.before;
        h.common().characters[4].experience() = c.before;
        // At level 99 no further level is gained, so the case looks at the experience totals
        // alone.
        h.common().characters[0].level() = 99;
        h.common().characters[4].level() = 99;
        bflow::awardExperience(*h.battle);
        EXPECT_EQ(h.common().characters[4].experience(), c.wantReserve) << c.total;
        EXPECT_EQ(h.common().characters[0].experience(), c.wantMember) << c.total;
        EXPECT_EQ(h.state().at(BattleState::kLevelsGained), 0);
    }
}

TEST(BattleExperienceTest, AZeroTotalStillMarksTheReserve) {
    ExpParty h;
    h.state().at(BattleState::kExperienceTotal) = 0;
    // The empty reserve has to be tried first: the second award sets the flag, and nothing here
    // clears it in between.
    h.common().names.characterMask() = 0;
    bflow::awardExperience(*h.battle);
    EXPECT_EQ(h.state().at(BattleState::kResultFlags) & 0x80, 0);
    h.common().names.characterMask() = 0x02;  // character 6 in reserve
    bflow::awardExperience(*h.battle);
    EXPECT_EQ(h.state().at(BattleState::kResultFlags) & 0x80, 0x80);
}

TEST(BattleExperienceTest, AUnitIdThatIsNoCharacterEndsTheAward) {
    ExpParty h;
    h.state().at(BattleState::kExperienceTotal) = 50;
    h.state().at(BattleState::kUnitIds + 0) = 0x12;  // no character: nothing to spend on
    bflow::awardExperience(*h.battle);
    EXPECT_EQ(h.state().at(BattleState::kLevelsGained), 0);
}

// ---- Tech learning.

struct LearnParty : EffectBattle {
    LearnParty() {
        bflow::clearBattleResults(*battle);
        for (int m = 0; m < 3; ++m) state().at(BattleState::kUnitIds + m) = 0xFFFF;
        common().technicTables.technicBase.rows.resize(130);
    }
    // Sets up a member who knows the first `learned` techs of character c and still needs `needed`
    // points for the next. The character number goes into both the unit ids and unit byte 0, and
    // the two must agree.
    void member(int slot, int c, int learned, int needed) {
        state().at(BattleState::kUnitIds + slot) = c;
        work().setUnitByte(slot, 0, static_cast<uint8_t>(c));
        work().setUnitWord(slot, 45, static_cast<uint16_t>(needed));
        common().startRecord[c] = learned;
    }
    // The total is a 24-bit number in three bytes, high byte first.
    int32_t pointTotal(int slot) const {
        return work().unitByte(slot, 22) << 16 | work().unitByte(slot, 23) << 8 | work().unitByte(slot, 24);
    }
    // Each slot has eight places, and 0xFF marks an unused one. They are kept in order, so the
    // result also shows the order of learning.
    std::vector<int32_t> learned(int slot) const {
        std::vector<int32_t> out;
        for (int i = 0; i < 8; ++i) {
            const int32_t t = state().at(BattleState::kLearnedList + 8 * slot + i);
            if (t != 0xFF) out.push_back(t);
        }
        return out;
    }
};

TEST(BattleTechLearningTest, SingleTechsAreBoughtInOrder) {
    struct Case {
        const char* name;
        int character, learned, needed, pool;
        std::vector<int32_t> wantTechs;
        int wantNeeded, wantTotal;
    };
    // The tech number is 8 * character + learned + 1, so character 5 with one tech learns 42.
    // There 70 of the 100 points are left, and they lower the next price of 100 to 30. In the last
    // case 500 - 100 = 400 is still needed and nothing is learned.
    const Case cases[] = {
        // 30 paid, 70 left buys the next (50), 20 left buys the cost-0 one
        // and goes against the 150 after it.
        {"a remainder pays on", 1, 0, 30, 100, {9, 10, 11}, 130, 100},
        {"a remainder too small is spent", 5, 1, 30, 100, {42}, 30, 100},
        {"pool 0 with nothing needed learns", 3, 3, 0, 0, {28}, 400, 0},
        {"the eighth tech adds nothing to the total", 6, 7, 10, 100, {56}, 90, 0},
        {"not enough", 0, 2, 500, 100, {}, 400, 100},
    };
    for (const Case& c : cases) {
        LearnParty h;
        h.member(0, c.character, c.learned, c.needed);
        h.state().at(BattleState::kBattleTechPoints) = c.pool;
        bflow::learnTechsAfterBattle(*h.battle);
        EXPECT_EQ(h.learned(0), c.wantTechs) << c.name;
        EXPECT_EQ(h.work().unitWord(0, 45), c.wantNeeded) << c.name;
        EXPECT_EQ(h.pointTotal(0), c.wantTotal) << c.name;
        EXPECT_EQ(h.common().startRecord[c.character], c.learned + static_cast<int>(c.wantTechs.size())) << c.name;
        // The pool must come out unchanged, because the next member is to spend the same full
        // amount.
        EXPECT_EQ(h.state().at(BattleState::kBattleTechPoints), c.pool) << c.name;
        EXPECT_EQ((h.state().at(BattleState::kTechLearnFlags) & 0x08) != 0, !c.wantTechs.empty()) << c.name;
        int32_t bits = 0;
        // The learned bits run from the top down: three techs starting from none give 0x80 | 0x40
        // | 0x20 = 0xE0.
        for (int n = c.learned; n < c.learned + static_cast<int>(c.wantTechs.size()); ++n) bits |= 0x80 >> n;
        EXPECT_EQ(h.common().startRecord[7 + c.character], bits) << c.name;
    }
}

TEST(BattleTechLearningTest, TheEighthTechMarksTheMemberAndTheNextGetsTheFullPool) {
    LearnParty h;
    h.member(0, 6, 7, 10);
    h.member(1, 2, 0, 100);
    h.state().at(BattleState::kBattleTechPoints) = 100;
    bflow::learnTechsAfterBattle(*h.battle);
    // Bit 0x10 of unit byte 2 notes that the member has completed all eight techs. The next member
    // needs 100 and learns tech 17, which works only with the whole pool of 100.
    EXPECT_EQ(h.work().unitByte(0, 2) & 0x10, 0x10);
    EXPECT_EQ(h.learned(1), (std::vector<int32_t>{17}));
    EXPECT_EQ(h.pointTotal(1), 100);
}

TEST(BattleTechLearningTest, AClosedConditionalTechTakesNoPoints) {
    LearnParty h;
    h.member(0, 2, 1, 20);
    // 0x80 in the first column makes the tech conditional. The 50 points would cover the 20
    // needed, but while the tech is closed the price stays at 20 and only the member's point total
    // grows.
    h.common().technicTables.technicBase.rows[18][0] = 0x80;  // tech 8*2 + 1 + 1
    h.state().at(BattleState::kBattleTechPoints) = 50;
    bflow::learnTechsAfterBattle(*h.battle);
    EXPECT_TRUE(h.learned(0).empty());
    EXPECT_EQ(h.work().unitWord(0, 45), 20);
    EXPECT_EQ(h.state().at(BattleState::kResultFlags) & 0x10, 0);
    EXPECT_EQ(h.pointTotal(0), 50);
    // Bit number equals character number, so 1 << 2 opens the condition for character 2.
    h.battle->play->vars[480] = 1 << 2;  // opened for character 2
    bflow::learnTechsAfterBattle(*h.battle);
    // Its cost-0 successor comes with it.
    EXPECT_EQ(h.learned(0), (std::vector<int32_t>{18, 19}));
}

TEST(BattleTechLearningTest, GroupMasksOfThePartyAreSorted) {
    struct Case {
        int ids[3];
        int32_t want[4];
    };
    // Characters 0, 2 and 5 have the bits 0x80, 0x20 and 0x04, which give the pairs 0xA0, 0x84 and
    // 0x24 and the trio 0xA4, in rising order whatever the party order. An empty slot adds no bit:
    // characters 1 and 3 give 0x40 and 0x10 alone and 0x50 twice.
    const Case cases[] = {
        {{0, 2, 5}, {0x24, 0x84, 0xA0, 0xA4}},
        {{5, 0, 2}, {0x24, 0x84, 0xA0, 0xA4}},
        {{1, 0xFFFF, 3}, {0x10, 0x40, 0x50, 0x50}},
    };
    for (const Case& c : cases) {
        LearnParty h;
        for (int k = 0; k < 3; ++k) h.state().at(BattleState::kUnitIds + k) = c.ids[k];
        bflow::buildPartyGroupMasks(*h.battle);
        for (int g = 0; g < 4; ++g) EXPECT_EQ(h.state().at(BattleState::kGroupMasks + g), c.want[g]) << c.ids[0] << " " << g;
    }
}

TEST(BattleTechLearningTest, CombinationTechsFollowTheRequirements) {
    LearnParty h;
    h.member(0, 0, 4, 500);
    h.member(1, 2, 2, 500);
    h.member(2, 5, 3, 500);
    auto& tables = h.game().battleData.playerTables;
    // Pair 2+5 (mask 0x24): techs 60-62; trio 0+2+5 (0xA4): techs 103-104.
    tables.comboIndex.rows = {{{0x24, 60, 3}, 0}, {{0xA4, 103, 2}, 9}, {{0xFF, 0, 0}, 0}};
    // Requirements three bytes a tech, the members in ascending character
    // order: 60 needs 2 and 3, 61 needs 2 and 4, 62 needs 1 and 1 (but is
    // conditional); 103 needs 4, 2, 3 and 104 needs 4, 2, 3.
    tables.comboObtain.rows = {{2, 3, 0}, {2, 4, 0}, {1, 1, 0}, {4, 2, 3}, {4, 2, 3}};
    h.common().technicTables.technicBase.rows[62][0] = 0x80;
    bflow::learnTechsAfterBattle(*h.battle);
    // Characters 2 and 5 know 2 and 3 techs. That is enough for 60, but 61 asks for 4 of character
    // 5, and 62 is closed. Both trio techs are learned, and kTrioTech keeps the later one, 104.
    EXPECT_EQ(h.state().at(BattleState::kPairList), 60);
    EXPECT_EQ(h.state().at(BattleState::kPairList + 1), 0xFF);
    EXPECT_EQ(h.state().at(BattleState::kTrioTech), 104);
    EXPECT_EQ(h.state().at(BattleState::kTechLearnFlags + 2), 0x04 | 0x02) << "all in the highest slot";
    EXPECT_EQ(h.common().startRecord[14 + (60 - 57) / 3], 0x80);   // 60: word 15 bit 0x80
    EXPECT_EQ(h.common().startRecord[14 + (61 - 57) / 3] & 0x40, 0);
    EXPECT_EQ(h.common().startRecord[29 + 103 - 102], 0x80);
    EXPECT_EQ(h.common().startRecord[29 + 104 - 102], 0x80);
    // Learned once: a second battle lists nothing new.
    bflow::learnTechsAfterBattle(*h.battle);
    EXPECT_EQ(h.state().at(BattleState::kPairList), 0xFF);
    EXPECT_EQ(h.state().at(BattleState::kTrioTech), 0xFF);
}

TEST(BattleTechLearningTest, ThePairListStopsAtTen) {
    LearnParty h;
    h.member(0, 0, 0, 500);
    h.member(1, 1, 0, 500);
    auto& tables = h.game().battleData.playerTables;
    tables.comboIndex.rows = {{{0xC0, 57, 12}, 0}};
    // Requirements of 0 let all twelve techs, 57 to 68, through at once. The list takes ten of
    // them, 57 to 66, while 67 and 68 are learned without being listed.
    tables.comboObtain.rows.assign(12, {0, 0, 0});
    bflow::learnTechsAfterBattle(*h.battle);
    EXPECT_EQ(h.state().at(BattleState::kPairCount), 10);
    EXPECT_EQ(h.state().at(BattleState::kPairList + 9), 66);
    // All twelve are learned all the same.
    EXPECT_EQ(h.common().startRecord[14 + (68 - 57) / 3] & (0x80 >> ((68 - 57) % 3)), 0x80 >> ((68 - 57) % 3));
}

}  // namespace
