// The battle flow's turn routines: command cancels, monster action
// parameters, the turns of units under a controlling status (including a
// fixed-random fight that must end) and the accessory reactions.
#include <gtest/gtest.h>

#include <cstdint>

#include "battle/flow/BattleFlowCommands.h"
#include "battle/flow/effects/BattleEffectAddresses.h"
#include "battle/flow/results/BattleDefeats.h"
#include "core/map/Work29000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "tests/battle/BattleEffectFixture.h"

namespace {

using effecttest::EffectBattle;

// Each timer array holds rows of 11 units, so kTurn + u is unit u's entry in row 12: kTurn + 1 =
// 133 for unit 1. The base, count and flag arrays share this index.
constexpr int kTurn = 12 * 11;  // the turn timers' first entry

// The two cases differ in the ready mark alone, so the mark decides whether the cancel does
// anything. The rest of the record is identical, including the item that has to be given back.
TEST(BattleFlowCommandsTest, CancellingAMemberCommand) {
    struct Case {
        const char* name;
        int readyMark;
        bool changed;
    };
    const Case cases[] = {{"not ready: nothing changes", 0, false}, {"ready: cancelled", 1, true}};
    for (const Case& c : cases) {
        EffectBattle h;
        int32_t* rec = h.work().memberCommands[1];
        rec[0] = 0x40;
        rec[1] = 0x40;  // an item command
        rec[5] = 0x02;
        rec[6] = 0x4003;
        // The stack's id equals rec[6], which is how the refund finds it: a cancelled command
        // raises the amount from 2 to 3, an ignored one leaves 2.
        h.game().battleData.itemList[0][0] = 0x4003;
        h.game().battleData.itemList[0][3] = 2;
        h.state().at(BattleState::kMemberReadyMarks + 1) = c.readyMark;
        h.state().at(BattleState::kUnitTimerBase + kTurn + 1) = 0x130;
        h.state().at(BattleState::kUnitTimerFlags + kTurn + 1) = 0x81;
        bflow::cancelMemberCommand(*h.battle, 1);
        EXPECT_EQ(rec[1], c.changed ? 0 : 0x40) << c.name;
        EXPECT_EQ(rec[5], c.changed ? 0xFF : 0x02) << c.name;
        EXPECT_EQ(h.game().battleData.itemList[0][3], c.changed ? 3 : 2) << c.name;
        if (c.changed) {
            // The whole base 0x130 comes back here, not its low byte 0x30, and the flags end at 0,
            // not 1. cancelCommandParticipants differs on both points, so the two cancels cannot
            // share one restart step.
            EXPECT_EQ(h.state().at(BattleState::kUnitTimerCount + kTurn + 1), 0x130);
            EXPECT_EQ(h.work().gaugeCounter[1], 0x130);
            EXPECT_EQ(h.work().gaugeMax[1], 0x130);
            EXPECT_EQ(h.state().at(BattleState::kUnitTimerFlags + kTurn + 1), 0);
            EXPECT_EQ(h.state().at(BattleState::kMemberReadyMarks + 1), 0);
        }
    }
}

// The cancelled members' turn timers count again from the low byte of their
// bases and run (flag 1), even from a base byte of 0x80 or more, which as a
// flag would read as already expired.
TEST(BattleFlowCommandsTest, CancellingTheParticipantsRestartsTheirTimersRunning) {
    EffectBattle h;
    // The low bytes are 0x30, 0x31 and 0xA2. Member 2's has bit 7 set, the value that would read
    // as expired if it landed in the flags.
    const int32_t bases[] = {0x130, 0x131, 0x1A2};
    for (int m = 0; m < 3; ++m) {
        h.work().memberCommands[m][1] = 0x20;
        h.state().at(BattleState::kUnitTimerBase + kTurn + m) = bases[m];
        h.state().at(BattleState::kMemberReadyMarks + m) = 1;
    }
    // Members 0 and 2 take part and member 1 does not. Member 1 has a command and a ready mark as
    // well, so the participant flag alone must protect it.
    h.state().at(BattleState::kParticipantFlags + 0) = 1;
    h.state().at(BattleState::kParticipantFlags + 2) = 1;
    bflow::cancelCommandParticipants(*h.battle);
    for (int m = 0; m < 3; ++m) {
        const bool cancelled = m != 1;
        EXPECT_EQ(h.work().memberCommands[m][1], cancelled ? 0 : 0x20) << m;
        // Member 1's count stays at the 0 it started with, since its timer must not be reloaded.
        EXPECT_EQ(h.state().at(BattleState::kUnitTimerCount + kTurn + m), cancelled ? bases[m] & 0xFF : 0) << m;
        EXPECT_EQ(h.state().at(BattleState::kUnitTimerFlags + kTurn + m), cancelled ? 1 : 0) << m;
        EXPECT_EQ(h.state().at(BattleState::kMemberReadyMarks + m), cancelled ? 0 : 1) << m;
    }
}

TEST(BattleFlowCommandsTest, MonsterActionParametersFillTheDescriptor) {
    EffectBattle h;
    auto& techs = h.game().battleData.monsterTables.techBase.rows;
    // Eight rows make index 7 the last valid one, matching the action id used below.
    techs.resize(8);
    techs[7].bytes[2] = 0x11;
    techs[7].bytes[3] = 0x22;
    h.state().at(BattleState::kActionId) = 7;
    bflow::loadMonsterTechParams(*h.battle);
    EXPECT_EQ(h.state().at(BattleState::kLineBase), 77);
    // The descriptor mixes two sources: tech bytes 2 and 3 land in its bytes 0 and 2, while byte 1
    // takes the action id itself. Byte 3 must end as 0. Byte 2 is the one the guard accessory is
    // matched against in AccessoryReactions.
    EXPECT_EQ(h.image().read8(effimage::kActionDescriptor), 0x11u);
    EXPECT_EQ(h.image().read8(effimage::kActionDescriptor + 1), 7u);
    EXPECT_EQ(h.image().read8(effimage::kActionDescriptor + 2), 0x22u);
    EXPECT_EQ(h.image().read8(effimage::kActionDescriptor + 3), 0u);
}

// The status turn of unit `unit` until it ends, finishing any attack
// sequence it starts as the frame loop would. False when it never ends.
bool runStatusTurn(EffectBattle& h, int unit) {
    // The limit turns a turn that keeps asking for sequences into a false result. It does not
    // interrupt a loop inside a single call.
    for (int i = 0; i < 8; ++i) {
        // The second argument is the unit's number times 128, so 384 for unit 3; it has to name
        // the same unit as the third.
        bflow::monsterStatusTurn(*h.battle, unit * 128, unit);
        if (!h.battle->sequencePending) return true;
        // Clearing the pending mark and setting the done mark is the handshake that lets the next
        // call resume the turn instead of starting it again. Defeats are processed in between,
        // after the strike and before the turn goes on.
        h.battle->sequencePending = false;
        h.battle->sequenceDone = true;
        bflow::processDefeats(*h.battle);
    }
    return false;
}

TEST(BattleFlowCommandsTest, ControllingStatusesTakeTheTurn) {
    struct Case {
        const char* name;
        int unit;
        int byte33, byte30;
        bool specialFight;
        int wantOutcome;
        int wantTargetFirst, wantTargetLast;  // the range the attack may aim at; -1 none
    };
    const Case cases[] = {
        {"no status: the unit acts normally", 0, 0, 0, false, 0, -1, -1},
        {"a controlled member strikes a monster", 0, 0x80, 0, false, 1, 3, 4},
        {"a controlled monster loses its turn", 3, 0x80, 0, false, 1, -1, -1},
        {"a confused member strikes anyone but itself", 0, 0, 0x04, false, 1, 3, 4},
        // The special fight's draw is always the lower bound: unit 3 is gone,
        // so the first unit standing after it is taken instead of drawing
        // forever.
        {"a fixed-random fight with unit 3 absent ends", 0, 0x80, 0, true, 1, 4, 4},
    };
    for (const Case& c : cases) {
        EffectBattle h;
        h.work().setUnitByte(c.unit, 33, static_cast<uint8_t>(c.byte33));
        h.work().setUnitByte(c.unit, 30, static_cast<uint8_t>(c.byte30));
        // Start flag 0x20 fixes the draws. With the lower bound 3 drawn each time and slot 3
        // emptied by 0xFFFF, drawing again could not give another unit, so the expected range
        // shrinks to unit 4.
        if (c.specialFight) {
            h.common().battleStartFlags = 0x20;
            h.state().at(BattleState::kUnitIds + 3) = 0xFFFF;
        }
        // 0xFF marks the list as untouched, so another value afterwards was written by the turn,
        // and the rows without a strike can check that nothing was.
        h.state().at(BattleState::kTargetList) = 0xFF;
        ASSERT_TRUE(runStatusTurn(h, c.unit)) << c.name;
        EXPECT_EQ(h.state().at(BattleState::kTurnOutcomeFlag), c.wantOutcome) << c.name;
        // The flag is expected on each row that uses up the turn, even where a target was struck.
        // Here it says that the normal action is skipped, not that the strike found nobody.
        EXPECT_EQ(h.state().at(BattleState::kNoTargetFlag) != 0, c.wantOutcome != 0) << c.name;
        const int target = h.state().at(BattleState::kTargetList);
        if (c.wantTargetFirst < 0) {
            EXPECT_EQ(target, 0xFF) << c.name;
        } else {
            // A range is checked because the unit drawn may be either monster; the fixed fight
            // narrows it to one.
            EXPECT_GE(target, c.wantTargetFirst) << c.name;
            EXPECT_LE(target, c.wantTargetLast) << c.name;
            EXPECT_EQ(h.state().at(BattleState::kActingUnit), c.unit) << c.name;
        }
    }
}

TEST(BattleFlowCommandsTest, AConfusedMemberAloneWithNobodyElseStillEnds) {
    EffectBattle h;
    h.common().battleStartFlags = 0x20;  // every draw is 0, the member itself
    // Units 1 to 10 are emptied, so the fixed draw 0 and the search after it find no unit other
    // than the confused member. The turn has to give up instead of searching on.
    for (int u = 1; u < 11; ++u) h.state().at(BattleState::kUnitIds + u) = 0xFFFF;
    h.work().setUnitByte(0, 30, 0x04);
    h.state().at(BattleState::kTargetList) = 0xFF;
    ASSERT_TRUE(runStatusTurn(h, 0));
    EXPECT_EQ(h.state().at(BattleState::kTurnOutcomeFlag), 1) << "the turn is used up";
    EXPECT_EQ(h.state().at(BattleState::kTargetList), 0xFF) << "nobody to strike";
}

// Sets up a pending reaction: unit 4 has acted on the party, and the target list names member 0
// followed by 0xFF fillers. The chance of 100 takes luck out of the result, so each test varies
// just the conditions it is about.
struct ReactionBattle : EffectBattle {
    ReactionBattle() {
        state().at(BattleState::kTargetsParty) = 1;
        state().at(BattleState::kTokenTargets) = 0;
        state().at(BattleState::kTokenTargets + 1) = 0xFF;
        state().at(BattleState::kTokenTargets + 2) = 0xFF;
        work().setUnitByte(0, 75, 0x40);
        work().setUnitByte(0, 78, 100);  // always reacts
        image().write8(turnimage::kReadyUnit, 4);
        // 50 is far from 1, the count that stands for an immediate turn, so the two outcomes
        // cannot be confused.
        state().at(BattleState::kUnitTimerCount + kTurn) = 50;
    }
};

TEST(BattleFlowCommandsTest, AccessoryReactions) {
    struct Case {
        const char* name;
        int strikeBack;  // unit byte 77
        int accessory;
        int descriptorByte;
        bool wantStrike, wantTurnNow;
    };
    // Byte 77 turns the early turn into a counter. Accessory 0x302D then cancels the counter when
    // the action's byte is 0x20 but not when it is 0x10, and a cancelled counter does not fall
    // back to the early turn.
    const Case cases[] = {
        {"the turn comes at once", 0, 0, 0, false, true},
        {"a counter strikes back", 0x80, 0, 0, true, false},
        {"a guard accessory ignores a matching action", 0x80, 0x302D, 0x20, false, false},
        {"the guard lets other actions through", 0x80, 0x302D, 0x10, true, false},
    };
    for (const Case& c : cases) {
        ReactionBattle h;
        h.work().setUnitByte(0, 77, static_cast<uint8_t>(c.strikeBack));
        h.state().at(BattleState::kUnitAccessory) = c.accessory;
        h.image().write8(effimage::kActionDescriptor + 2, static_cast<uint32_t>(c.descriptorByte));
        // The attacker starts as the acting unit, so a counter shows as the acting unit changing
        // from 4 to 0.
        h.state().at(BattleState::kActingUnit) = 4;
        h.state().at(BattleState::kTargetList) = 0xFF;
        bflow::checkAccessoryReactions(*h.battle);
        // A counter needs two calls: the first requests the sequence, the second finishes the
        // reaction once it has played. Rows without a counter are done after the first.
        if (h.battle->sequencePending) {
            h.battle->sequencePending = false;
            h.battle->sequenceDone = true;
            bflow::checkAccessoryReactions(*h.battle);
            h.battle->sequenceDone = false;
        }
        EXPECT_FALSE(h.battle->sequencePending) << c.name;
        // The request is used up on each row, even when the guard suppresses the reaction;
        // otherwise the same action would be answered again.
        EXPECT_EQ(h.state().at(BattleState::kTargetsParty), 0) << c.name;
        const bool struck = h.state().at(BattleState::kActingUnit) == 0;
        EXPECT_EQ(struck, c.wantStrike) << c.name;
        if (struck) {
            // The counter is aimed back at unit 4, the unit that acted.
            EXPECT_EQ(h.state().at(BattleState::kTargetList), 4) << c.name;
        }
        EXPECT_EQ(h.state().at(BattleState::kUnitTimerCount + kTurn) == 1, c.wantTurnNow) << c.name;
    }
}

TEST(BattleFlowCommandsTest, NoRequestNoReaction) {
    ReactionBattle h;
    // Everything else is still set for a certain reaction, so the cleared request alone must stop
    // it, leaving both the actor and the timer as they were.
    h.state().at(BattleState::kTargetsParty) = 0;
    h.state().at(BattleState::kActingUnit) = 4;
    bflow::checkAccessoryReactions(*h.battle);
    EXPECT_EQ(h.state().at(BattleState::kActingUnit), 4);
    EXPECT_EQ(h.state().at(BattleState::kUnitTimerCount + kTurn), 50);
}

}  // namespace
