// The unit timer events (rearm, the status end at the tenth expiry, the
// periodic damage and regeneration postings, the speed rule) and the unit
// presence (removal, the automatic revival, the party-gone flag, a dropped
// command giving its item back).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleImageAddresses.h"
#include "battle/ai/BattleUnitPresence.h"
#include "battle/ai/BattleUnitTimers.h"
#include "battle/flow/results/BattleDefeats.h"
#include "core/map/Work23000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleData.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"
#include "tests/battle/BattleAiFixture.h"

namespace {

using aitest::AiFixture;

constexpr int kUnitsPerKind = 11;
constexpr int kHit = BattleState::kHitRecords;

// A fight whose timer of `kind` found unit `unit` due.
struct TimerFixture : AiFixture {
    TimerFixture(int kind, int unit) : kind(kind), unit(unit) {
        setUnit(unit, unit < 3 ? 1 : 0x20, 100, 999);
        st().at(BattleState::kRandomUnitOrder) = unit;
        st().at(BattleState::kUnitTimerCursor + kind) = 1;
        st().at(BattleState::kPendingTimerKinds) = 0x1000 >> kind;
        flag() = 0x81;
        repeats() = 10;
    }
    int32_t& flag() const { return st().at(BattleState::kUnitTimerFlags + kind * kUnitsPerKind + unit); }
    int32_t& count() const { return st().at(BattleState::kUnitTimerCount + kind * kUnitsPerKind + unit); }
    int32_t& base() const { return st().at(BattleState::kUnitTimerBase + kind * kUnitsPerKind + unit); }
    int32_t& repeats() const { return st().at(BattleState::kUnitTimerRepeats + kind * kUnitsPerKind + unit); }
    bool pendingBit() const { return (st().at(BattleState::kPendingTimerKinds) & (0x1000 >> kind)) != 0; }
    int kind;
    int unit;
};

TEST(BattleUnitTimers, StatusTimersRearmAndEndTheStatusAtTheTenthExpiry) {
    struct Case {
        int kind;
        int byte;
        int bit;
    };
    const Case cases[] = {{0, 30, 0x80}, {2, 30, 0x20}, {3, 32, 0x80}, {4, 32, 0x40}, {5, 33, 0x40}, {10, 33, 0x04}};
    for (const Case& c : cases) {
        TimerFixture f(c.kind, 4);
        f.base() = 30;
        f.wk().setUnitByte(4, c.byte, static_cast<uint8_t>(c.bit | 0x01));
        for (int expiry = 1; expiry <= 10; ++expiry) {
            f.flag() = 0x81;
            f.count() = 0;
            f.st().at(BattleState::kPendingTimerKinds) = 0x1000 >> c.kind;
            battleai::unitTimerEvent(*f.battle, c.kind);
            EXPECT_FALSE(f.pendingBit()) << c.kind;
            EXPECT_EQ(f.count(), 30) << c.kind;
            const bool last = expiry == 10;
            EXPECT_EQ(f.flag(), last ? 0 : 1) << c.kind << " expiry " << expiry;
            EXPECT_EQ(f.wk().unitByte(4, c.byte), last ? 0x01 : (c.bit | 0x01)) << c.kind << " expiry " << expiry;
        }
        EXPECT_EQ(f.repeats(), 10);
        EXPECT_EQ(f.image().read16(turnimage::kStatusVisualUnit), 4);
        EXPECT_EQ(std::count(f.calls.begin(), f.calls.end(), "updateUnitStatusVisual"), 1);
    }
}

TEST(BattleUnitTimers, PeriodicDamagePostsMaxHpOverStrengthAndRaisesTheSequence) {
    TimerFixture f(1, 5);
    f.base() = 30;
    f.wk().setUnitByte(5, 30, 0x40);
    f.wk().setUnitByte(5, 55, 20);
    f.st().at(BattleState::kTargetIndex) = 5;
    battleai::unitTimerEvent(*f.battle, 1);
    EXPECT_TRUE(f.battle->sequencePending);
    EXPECT_EQ(f.count(), 50);
    EXPECT_EQ(f.flag(), 1);
    EXPECT_TRUE(f.pendingBit()) << "the battle flow takes the bit after the sequence";
    EXPECT_EQ(f.st().at(BattleState::kAmount), 55);  // 999 / (20 / 2 + 8)
    EXPECT_EQ(f.st().at(kHit + 5 * 4), 55);
    EXPECT_EQ(f.st().at(BattleState::kResultRecords + 5 * 4), 55);
    EXPECT_EQ(f.st().at(BattleState::kResultRecords + 5 * 4 + 2), 3);
    EXPECT_EQ(f.st().at(BattleState::kActionNumber), 127);
    EXPECT_EQ(f.st().at(BattleState::kActionKind), 2);
    EXPECT_EQ(f.st().at(BattleState::kActionAux1), 128);
    EXPECT_EQ(f.image().read16(turnimage::kActorRecord), 5 * 0x80);
    // Without the status only the pending bit goes; the timer stays due.
    TimerFixture gone(1, 5);
    battleai::unitTimerEvent(*gone.battle, 1);
    EXPECT_FALSE(gone.battle->sequencePending);
    EXPECT_FALSE(gone.pendingBit());
    EXPECT_EQ(gone.flag(), 0x81);
}

// A posting fills the result record at the place of the action's current
// target (result selector and target index); the hit record is the posted
// unit's own.
TEST(BattleUnitTimers, PostingFillsTheCurrentTargetsResultRecord) {
    struct Case {
        int targetIndex;
        int selector;
    };
    const Case cases[] = {{5, 0}, {2, 0}, {8, 1}};
    for (const Case& c : cases) {
        TimerFixture f(1, 5);
        f.wk().setUnitByte(5, 30, 0x40);
        f.wk().setUnitByte(5, 55, 20);
        f.st().at(BattleState::kTargetIndex) = c.targetIndex;
        f.st().at(BattleState::kResultSelector) = c.selector;
        battleai::unitTimerEvent(*f.battle, 1);
        const int place = c.selector * 44 + c.targetIndex * 4;
        EXPECT_EQ(f.image().read16(turnimage::kRecordOffset), static_cast<uint32_t>(place)) << c.targetIndex;
        EXPECT_EQ(f.st().at(BattleState::kResultRecords + place), 55) << c.targetIndex;
        EXPECT_EQ(f.st().at(BattleState::kResultRecords + place + 2), 3) << c.targetIndex;
        if (c.targetIndex != 5) {
            EXPECT_EQ(f.st().at(BattleState::kResultRecords + c.selector * 44 + 5 * 4), 0) << c.targetIndex;
        }
        EXPECT_EQ(f.st().at(kHit + 5 * 4), 55) << c.targetIndex;
    }
}

TEST(BattleUnitTimers, KindsEightAndNineRearmByTheSpeedRule) {
    struct Case {
        int kind;
        int base;
        int byte30, byte32, byte37;
        int want;
    };
    const Case cases[] = {
        {9, 100, 0x20, 0, 0, 200},    // hasted
        {9, 200, 0x20, 0, 0, 144},    // hasted, 8 bits
        {9, 100, 0, 0x80, 0, 50},     // slowed
        {8, 100, 0x20, 0, 0x80, 200}, // both: haste wins
        {8, 77, 0, 0, 0, 77},
    };
    for (const Case& c : cases) {
        TimerFixture f(c.kind, 6);
        f.base() = c.base;
        f.wk().setUnitByte(6, 30, static_cast<uint8_t>(c.byte30));
        f.wk().setUnitByte(6, 32, static_cast<uint8_t>(c.byte32));
        f.wk().setUnitByte(6, 37, static_cast<uint8_t>(c.byte37));
        battleai::unitTimerEvent(*f.battle, c.kind);
        EXPECT_EQ(f.count(), c.want) << c.kind << " " << c.base;
        EXPECT_EQ(f.flag(), 1) << "a due timer runs again";
        EXPECT_FALSE(f.pendingBit());
    }
}

TEST(BattleUnitTimers, RegenerationHealsFiveAtEveryTenthExpiry) {
    TimerFixture f(9, 0);
    f.base() = 20;
    f.wk().setUnitByte(0, 38, 0x20);
    f.repeats() = 2;
    battleai::unitTimerEvent(*f.battle, 9);
    EXPECT_FALSE(f.battle->sequencePending);
    battleai::unitTimerEvent(*f.battle, 9);
    EXPECT_TRUE(f.battle->sequencePending);
    EXPECT_EQ(f.repeats(), 10);
    EXPECT_EQ(f.st().at(BattleState::kAmount), -5);
    EXPECT_EQ(f.st().at(kHit + 0), -5);
    EXPECT_EQ(f.st().at(kHit + 2), 0xC000);
    EXPECT_EQ(f.st().at(kHit + 3), 0xC0);
}

TEST(BattleUnitTimers, TheDefeatTimerHandsTheUnitToTheDefeatProcessing) {
    TimerFixture f(8, 7);
    f.wk().setUnitByte(7, 30, 0x10);
    constexpr int kHpWord = 3;
    f.wk().setUnitWord(7, kHpWord, 10);
    battleai::unitTimerEvent(*f.battle, 8);
    // The posted hit of 1 goes through the defeat processing at once.
    EXPECT_EQ(f.st().at(BattleState::kEffectUnit), 7);
    EXPECT_EQ(f.wk().unitWord(7, kHpWord), 9);
}

// The records of an earlier action (30 damage to member 2, already applied
// in this pass) stay until a preparation clears them; an event's own hit
// starts from cleared records, so its handling leaves member 2 alone.
TEST(BattleUnitTimers, AnEventsHitDoesNotCountAnEarlierActionAgain) {
    constexpr int kHpWord = 3;
    constexpr int kMpWord = 7;
    constexpr int kMaxMpWord = 9;
    for (int kind : {8, 9, 1}) {
        TimerFixture f(kind, 7);
        f.setUnit(2, 3, 70, 999);
        f.wk().setUnitByte(7, 30, kind == 8 ? 0x10 : 0x40);  // doom, or poison
        f.wk().setUnitByte(7, 33, 0x20);                     // regeneration
        f.wk().setUnitByte(7, 55, 20);
        f.repeats() = 1;
        f.wk().setUnitWord(7, kMpWord, 10);
        f.wk().setUnitWord(7, kMaxMpWord, 50);
        f.st().at(kHit + 2 * 4) = 30;  // line 0, member 2
        battleai::unitTimerEvent(*f.battle, kind);
        // The pass applies a posted amount once its sequence has played.
        if (f.battle->sequencePending) bflow::processDefeats(*f.battle);
        EXPECT_EQ(f.wk().unitWord(2, kHpWord), 70) << "kind " << kind;
        const bool ownHit = f.wk().unitWord(7, kHpWord) != 100 || f.wk().unitWord(7, kMpWord) != 10;
        EXPECT_TRUE(ownHit) << "kind " << kind << " changed nothing";
    }
}

TEST(BattleUnitPresence, RemovalMarksAndTheRevivalByTech122) {
    {  // A member at 0 HP with the revival mark comes back through tech 122.
        AiFixture f;
        f.setUnit(0, 4, 0);
        f.setUnit(1, 5, 30);
        f.wk().setUnitByte(0, 34, 0x80);
        f.wk().setUnitByte(0, 57, 20);
        // The message's delay comes from the message speed's duration.
        f.game().optionData.messageSpeed = 0;
        f.image().write8(battleimage::kMessageDurations, 12);
        battleai::processDepartedUnits(*f.battle);
        EXPECT_TRUE(f.battle->sequencePending);
        EXPECT_EQ(f.st().at(BattleState::kActionNumber), 122);
        EXPECT_EQ(f.st().at(BattleState::kActionTechNumber), 122);
        EXPECT_EQ(f.st().at(kHit + 0), -100);
        EXPECT_EQ(f.st().at(BattleState::kTargetMask), 0x8000);
        EXPECT_EQ(f.wk().unitByte(0, 34) & 0x80, 0) << "the mark is used up";
        f.battle->sequencePending = false;
        f.battle->sequenceDone = true;
        battleai::processDepartedUnits(*f.battle);
        f.battle->sequenceDone = false;
        EXPECT_TRUE(f.battle->specialWaitPending);
        EXPECT_EQ(f.battle->specialWaitFrames, 12);
        EXPECT_EQ(f.menu->messages, (std::vector<battletest::RecordingBattleMenu::Message>{{6, 49}}));
        EXPECT_EQ(f.menu->messageCharacter, 4);
        f.battle->specialWaitPending = false;
        f.battle->specialWaitDone = true;
        battleai::processDepartedUnits(*f.battle);
        f.battle->specialWaitDone = false;
        EXPECT_FALSE(f.battle->sequencePending || f.battle->specialWaitPending);
        EXPECT_EQ(f.image().read8(turnimage::kPartyGone), 0);
    }
    {  // Without the mark the member stays out and its gauge is reset.
        AiFixture f;
        f.setUnit(1, 5, 0);
        f.st().at(BattleState::kUnitTimerBase + 12 * 11 + 1) = 33;
        f.wk().memberCommands[1][1] = 0x10;
        battleai::processDepartedUnits(*f.battle);
        EXPECT_FALSE(f.battle->sequencePending);
        EXPECT_EQ(f.st().at(BattleState::kUnitIds + 1), 0xFFFF);
        EXPECT_EQ(f.wk().unitByte(1, 29), 0x80);
        EXPECT_EQ(f.wk().gaugeMax[1], 33);
        EXPECT_EQ(f.st().at(BattleState::kUnitTimerCount + 12 * 11 + 1), 33);
        EXPECT_EQ(f.st().at(BattleState::kActingUnit), 1) << "a held command hands it the turn";
        EXPECT_EQ(f.image().read8(turnimage::kPartyGone), 1) << "nobody is left";
    }
    {  // A monster at 0 HP is marked once; a latched one is not.
        for (int latch : {0, 1}) {
            AiFixture f;
            f.setUnit(0, 1, 10);
            f.setUnit(4, 0x20, 0);
            f.slotWord(BattleState::kMonsterHitLatch, 1) = latch;
            battleai::processDepartedUnits(*f.battle);
            EXPECT_EQ(f.slotWord(BattleState::kMonsterWasHit, 1), latch == 0 ? 1 : 0);
            EXPECT_EQ(f.st().at(BattleState::kAnyMonsterHit), latch == 0 ? 1 : 0);
            EXPECT_EQ(f.st().at(BattleState::kUnitIds + 4), 0xFFFF);
        }
    }
    {  // A monster that has gone and whose watched unit has gone too forgets its choice.
        AiFixture f;
        f.setUnit(0, 1, 10);
        f.setUnit(5, 0x20, 0);
        f.image().write8(turnimage::kWatchedUnit + 5, 1);
        f.slotWord(BattleState::kAiMatchedOp, 2) = 3;
        f.slotWord(BattleState::kAiActionQueued, 2) = 1;
        battleai::processDepartedUnits(*f.battle);
        EXPECT_EQ(f.slotWord(BattleState::kAiMatchedOp, 2), 255);
        EXPECT_EQ(f.slotWord(BattleState::kAiActionQueued, 2), 0);
    }
}

// A member who can no longer act drops its confirmed command; a reserved
// item goes back to the battle item list, to a new entry when the list no
// longer holds it, and into the inventory when the list is full.
TEST(BattleUnitPresence, ADroppedCommandGivesItsItemBack) {
    struct Case {
        const char* name;
        bool inList;
        bool listFull;
        int wantListCount;
        int wantInventory;
    };
    const Case cases[] = {
        {"entry present", true, false, 3, 0},
        {"entry gone: a new one", false, false, 1, 0},
        {"list full: the inventory", false, true, -1, 1},
    };
    constexpr int32_t kItem = 0x1005;
    for (const Case& c : cases) {
        AiFixture f;
        f.setUnit(0, 1, 10);
        auto& list = f.game().battleData.itemList;
        if (c.listFull) {
            for (int i = 0; i < BattleData::kItemListEntries; ++i) list[i][0] = 0x1100 + i;
        }
        if (c.inList) {
            list[4][0] = kItem;
            list[4][3] = 2;
        }
        f.wk().setUnitByte(0, 30, 0x80);
        f.st().at(BattleState::kMemberCommandState) = 0x81;
        f.wk().memberCommands[0][0] = 0x40;
        f.wk().memberCommands[0][1] = 0x40;
        f.wk().memberCommands[0][6] = kItem;
        battleai::dropDisabledUnitAction(*f.battle, 0);
        EXPECT_EQ(f.st().at(BattleState::kMemberCommandState), 0) << c.name;
        EXPECT_EQ(f.wk().memberCommands[0][0], 0) << c.name;
        EXPECT_EQ(f.wk().memberCommands[0][1] & 0x40, 0) << c.name;
        int listCount = -1;
        for (const auto& e : list) {
            if (e[0] == kItem) listCount = e[3];
        }
        EXPECT_EQ(listCount, c.wantListCount) << c.name;
        EXPECT_EQ(f.common().getItemCount(kItem), c.wantInventory) << c.name;
    }
    // A member who can act keeps its command.
    AiFixture able;
    able.setUnit(0, 1, 10);
    able.st().at(BattleState::kMemberCommandState) = 0x81;
    battleai::dropDisabledUnitAction(*able.battle, 0);
    EXPECT_EQ(able.st().at(BattleState::kMemberCommandState), 0x81);
}

}  // namespace
