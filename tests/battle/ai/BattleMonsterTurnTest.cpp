// The turn step as scenarios: a member queued for command input, a monster
// that waits for its act-now byte, a monster's hit landing once, a bite
// landing after a member's item turn, a monster's action followed by the
// reactions of the monsters it hit (only the first eight, none after a
// confused actor, from beyond with op 0x20), the combination cancel and the
// special fight's command.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleImageAddresses.h"
#include "battle/ai/BattleMonsterTurn.h"
#include "core/map/Work20000.h"
#include "core/map/Work23000.h"
#include "core/map/Work27000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "tests/battle/BattleAiFixture.h"

namespace {

using aitest::AiFixture;
using aitest::AiScript;

constexpr int kTurnKind = 12;
constexpr int kActorId = 0x20;   // the monster in slot 0 (unit 3)
constexpr int kReactorId = 0x25; // the monsters that react

// A fight with member 0 present, the acting monster in slot 0 and the
// monsters given; the turn timer of `ready` has run out on a timer step.
struct TurnFixture : AiFixture {
    TurnFixture(const AiScript& actor, const AiScript& reactor, std::initializer_list<int> reactors) {
        useScripts(AiScript().end().end(), {{kActorId, actor}, {kReactorId, reactor}});
        actorScript = wk().aiScriptOffsets[1];
        reactorScript = wk().aiScriptOffsets[2];
        setUnit(0, 1, 50);
        setUnit(3, kActorId, 100);
        for (int u : reactors) setUnit(u, kReactorId, 100);
        image().write8(turnimage::kStepCounter, 1);
        st().at(BattleState::kUnitTimerCursor + kTurnKind) = 1;
        st().at(BattleState::kRandomUnitOrder) = 3;
        st().at(BattleState::kUnitCount) = 11;
        st().at(BattleState::kUnitTimerBase + kTurnKind * 11 + 3) = 40;
        fillRandomTable(std::vector<uint8_t>(256, 0));
        for (int k = 0; k < 8; ++k) st().at(BattleState::kRandomMonsterOrder + k) = k;
    }
    // The acting monster's prepared action: the first of its action list.
    void actorPrepared(int watched) const {
        const int list = actorScript + 5;
        slotWord(BattleState::kAiChosenBlock, 0) = 0;
        slotWord(BattleState::kAiActionCursor, 0) = list;
        slotWord(BattleState::kAiActionCursorSaved, 0) = list;
        slotWord(BattleState::kAiActionQueued, 0) = 1;
        image().write8(turnimage::kWatchedUnit + 3, static_cast<uint32_t>(watched));
    }
    // One turn step, finishing every sequence and wait it asks for and
    // resuming it as the battle's pass does (which leaves the defeat
    // handling to the turn step's actions).
    void runTurn() {
        battleai::monsterTurn(*battle);
        for (int guard = 0; guard < 20 && (battle->sequencePending || battle->specialWaitPending); ++guard) {
            if (onSequence) onSequence();
            battle->sequenceDone = battle->sequencePending;
            battle->specialWaitDone = battle->specialWaitPending;
            battle->sequencePending = battle->specialWaitPending = false;
            battleai::monsterTurn(*battle);
            battle->sequenceDone = battle->specialWaitDone = false;
        }
        EXPECT_FALSE(battle->sequencePending || battle->specialWaitPending);
    }
    int messagesOf(int id) const {
        return static_cast<int>(std::count(menu->messages.begin(), menu->messages.end(),
                                           battletest::RecordingBattleMenu::Message{14, id}));
    }
    int actorScript = 0;
    int reactorScript = 0;
    std::function<void()> onSequence;
};

// The acting monster attacks the unit it watches.
AiScript attacker() {
    AiScript s;
    s.block({0x00, 0, 0, 0}, {0x01, 2, 0x01, 0}).end().end();
    return s;
}

// A reactor whose reaction shows message `message` (condition `cond`).
AiScript reactor(int cond, int message) {
    AiScript s;
    s.block({0x00, 0, 0, 0}, {0x0F, 0, 0, 0x0F, 0, 0}).end();
    s.block({cond, 0, 0, 0}, {0x0F, message, 0}).end();
    return s;
}

TEST(BattleMonsterTurn, AReadyMemberIsQueuedForCommandInput) {
    TurnFixture f(attacker(), reactor(0x00, 1), {});
    f.st().at(BattleState::kRandomUnitOrder) = 0;
    f.st().at(BattleState::kUnitTimerFlags + kTurnKind * 11 + 0) = 0x81;
    f.runTurn();
    EXPECT_EQ(f.wk().memberCommands[0][0], 1);
    EXPECT_EQ(f.image().read8(turnimage::kRoutineMember), 0);
    EXPECT_EQ(f.image().read16(turnimage::kReadyUnit), 0);
    EXPECT_EQ(f.image().read16(turnimage::kMemberNumber), 0);
    EXPECT_EQ(f.st().at(BattleState::kTurnOutcomeFlag), 0) << "no controlling status: the member acts normally";
}

TEST(BattleMonsterTurn, AWaitingMonsterActsOnlyOnceItsActNowByteIsSet) {
    for (int actNow : {0, 1}) {
        TurnFixture f(attacker(), reactor(0x00, 1), {});
        f.actorPrepared(0);
        f.image().write8(turnimage::kWaitMode + 3, 1);
        f.image().write8(turnimage::kActNow + 3, static_cast<uint32_t>(actNow));
        f.runTurn();
        EXPECT_EQ(f.image().read8(turnimage::kActNow + 3), 0) << actNow;
        const int turnCount = f.st().at(BattleState::kUnitTimerCount + kTurnKind * 11 + 3);
        EXPECT_EQ(turnCount, actNow == 1 ? 40 : 0) << "the turn timer reloads only after acting";
        EXPECT_EQ(f.st().at(BattleState::kUnitTimerFlags + kTurnKind * 11 + 3), actNow == 1 ? 1 : 0);
    }
}

// The monster's attack on member 0 lands once: the action runs the defeat
// handling when its sequence has played, and nothing else runs it again.
TEST(BattleMonsterTurn, AnActionsHitCountsOnceAfterItsSequence) {
    TurnFixture f(attacker(), reactor(0x00, 1), {});
    f.actorPrepared(0);
    bool hit = false;
    f.onSequence = [&f, &hit] {
        if (hit) return;
        hit = true;
        const int record = BattleState::kHitRecords;  // line 0, unit 0: 7 damage
        f.st().at(record) = 7;
        f.st().at(record + 3) = 0;
    };
    f.runTurn();
    ASSERT_TRUE(hit) << "the attack played no sequence";
    EXPECT_EQ(f.wk().unitWord(0, 3), 43);
}

// Member 0, hurt, drinks a tonic (10 x 3 HP) on one turn step; on the next
// the monster, whose turn has come meanwhile, bites him for 7. Each lands
// once, as the pass resumes the turn steps: the tonic heals 30 and the bite
// still takes its 7 afterwards.
TEST(BattleMonsterTurn, ABiteLandsAfterAMembersItemTurn) {
    constexpr int32_t kTonic = 0x4001;  // item kind 4, row 1
    constexpr int kHurt = 20;
    constexpr int kMaxHp = 70;
    constexpr int kHeal = 30;
    constexpr int kBite = 7;
    TurnFixture f(attacker(), reactor(0x00, 1), {});
    f.common().itemTables.itemInfoData.rows = {{}, {0x80, 0x80, 3, 10}};  // HP: base 10 x 3
    f.setUnit(0, 1, kHurt, kMaxHp);
    // The tonic is member 0's confirmed command, first in the ready queue.
    int32_t* command = f.wk().memberCommands[0];
    command[0] = 0x40;  // waiting, ready parity clear
    command[1] = 0x40;  // an item
    command[3] = 0;     // on himself
    command[5] = 0xFF;  // no partners
    command[6] = kTonic;
    f.st().at(BattleState::kMemberCommandState + 0) = 0x80;
    f.wk().commandOrder[0] = 0;
    f.wk().commandOrder[1] = f.wk().commandOrder[2] = 0xFF;
    f.wk().commandOrderCount = 1;
    // The monster's timer has not run out yet: the member's turn comes first.
    f.st().at(BattleState::kUnitTimerCount + kTurnKind * 11 + 3) = 5;
    f.runTurn();
    ASSERT_EQ(f.wk().unitWord(0, 3), kHurt + kHeal) << "the tonic did not heal once";
    ASSERT_EQ(f.wk().memberCommands[0][0], 0) << "the item's turn did not end";

    // Its timer has run out: the monster bites.
    f.st().at(BattleState::kUnitTimerCursor + kTurnKind) = 1;
    f.st().at(BattleState::kUnitTimerCount + kTurnKind * 11 + 3) = 0;
    f.actorPrepared(0);
    bool bitten = false;
    f.onSequence = [&f, &bitten] {
        if (bitten) return;
        bitten = true;
        f.st().at(BattleState::kHitRecords) = kBite;  // line 0, unit 0
        f.st().at(BattleState::kHitRecords + 3) = 0;
    };
    f.runTurn();
    ASSERT_TRUE(bitten) << "the monster did not bite";
    EXPECT_EQ(f.wk().unitWord(0, 3), kHurt + kHeal - kBite);
}

// The monster's attack on monster 8 lands once, though 8's reaction then
// shows a message and the reaction's action resumes after its wait.
TEST(BattleMonsterTurn, AHitCountsOnceThroughTheReactionAfterIt) {
    TurnFixture f(attacker(), reactor(0x00, 7), {8});
    f.actorPrepared(8);
    bool hit = false;
    f.onSequence = [&f, &hit] {
        if (hit) return;
        hit = true;
        const int record = BattleState::kHitRecords + 8 * 4;  // line 0, unit 8: 7 damage
        f.st().at(record) = 7;
        f.st().at(record + 3) = 0;
    };
    f.runTurn();
    ASSERT_TRUE(hit) << "the attack played no sequence";
    EXPECT_EQ(f.messagesOf(7), 1) << "the reaction did not run";
    EXPECT_EQ(f.wk().unitWord(8, 3), 93);
}

// The reacting monster (slot 5) is fifth in no list: its reaction state is
// kept in its own slot. Its reaction list begins with a random branch, whose
// preparation moves the slot's cursor into the reaction rules; the cursor
// and the wait mode the reaction's move set come back afterwards, and the
// actor's slot (the reaction's place in the list) is left alone.
TEST(BattleMonsterTurn, AReactionKeepsItsStateInTheReactingSlot) {
    AiScript mover;
    mover.block({0x00, 0, 0, 0}, {0x0F, 0, 0, 0x0F, 0, 0}).end();
    mover.block({0x00, 0, 0, 0}, {0x04, 0x00, 0, 0x01, 9, 0x0F, 0, 0, 0x0F, 0, 0, 0x0F, 0, 0}).end();
    TurnFixture f(attacker(), mover, {8});
    f.actorPrepared(8);
    const int secondAction = f.reactorScript + 5 + 3;
    f.slotWord(BattleState::kAiChosenBlock, 5) = 0;
    f.slotWord(BattleState::kAiActionCursor, 5) = secondAction;
    f.slotWord(BattleState::kAiActionCursorSaved, 5) = secondAction;
    f.image().write8(turnimage::kWaitMode + 8, 3);
    f.image().write8(turnimage::kWaitMode + 3, 0);
    f.runTurn();
    EXPECT_EQ(f.image().read8(turnimage::kWatchedUnit + 8), 0) << "the reaction's move ran";
    EXPECT_EQ(f.slotWord(BattleState::kAiActionCursor, 5), secondAction);
    EXPECT_EQ(f.image().read8(turnimage::kWaitMode + 8), 3);
    EXPECT_EQ(f.image().read8(turnimage::kWaitMode + 3), 0);
    EXPECT_EQ(f.slotWord(BattleState::kAiActionCursor, 0), f.actorScript + 5) << "the actor's list starts over";
    EXPECT_EQ(f.st().at(BattleState::kReactionPhase), 0);
    EXPECT_EQ(f.st().at(BattleState::kActingUnit), 3);
}

TEST(BattleMonsterTurn, OnlyTheFirstEightAffectedUnitsReact) {
    TurnFixture f(attacker(), reactor(0x00, 7), {4, 5, 6, 7, 8, 9, 10});
    f.actorPrepared(8);
    const int affected[11] = {8, 4, 5, 6, 7, 9, 10, 4, 5, 6, 0xFF};
    for (int i = 1; i < 11; ++i) f.st().at(BattleState::kActionTargets + i) = affected[i];
    // Each reaction's tech name times out before the next one, so every
    // reaction puts its name up again.
    f.image().write8(battleimage::kMessageDurations + static_cast<uint32_t>(f.game().optionData.messageSpeed), 1);
    f.runTurn();
    EXPECT_EQ(f.messagesOf(7), 8);
}

TEST(BattleMonsterTurn, AConfusedActorProvokesNoReaction) {
    TurnFixture f(attacker(), reactor(0x00, 7), {8});
    f.actorPrepared(8);
    f.wk().setUnitByte(3, 30, 0x04);
    f.runTurn();
    EXPECT_EQ(f.messagesOf(7), 0);
}

// A monster the action takes out reacts from beyond when its reaction rules
// begin with op 0x20; otherwise it is marked and the defeat handling runs.
TEST(BattleMonsterTurn, ADefeatedMonsterReactsOnlyThroughOp0x20) {
    for (int cond : {0x20, 0x00}) {
        TurnFixture f(attacker(), reactor(cond, 7), {8});
        f.actorPrepared(8);
        f.onSequence = [&f] { f.wk().setUnitWord(8, 3, 0); };  // the attack defeats it
        f.runTurn();
        EXPECT_EQ(f.messagesOf(7), cond == 0x20 ? 1 : 0) << cond;
        // Either way its defeat is handled once, and latched.
        EXPECT_EQ(f.wk().departedMarks[8], 1) << cond;
        EXPECT_EQ(f.slotWord(BattleState::kMonsterHitLatch, 5), 1) << cond;
        EXPECT_EQ(f.st().at(BattleState::kUnitIds + 8), 0xFFFF) << cond;
    }
}

TEST(BattleMonsterTurn, ABrokenCombinationCancelsEveryMemberInIt) {
    AiFixture f;
    f.setUnit(0, 1, 10);
    f.setUnit(1, 2, 10);
    f.setUnit(2, 3, 10);
    f.wk().memberCommands[0][5] = 0xFF;
    f.wk().memberCommands[1][5] = 0xF2;  // member 1 with member 2
    f.wk().memberCommands[2][5] = 0xFF;
    f.wk().setUnitByte(2, 30, 0x02);
    for (int m = 0; m < 3; ++m) {
        f.wk().memberCommands[m][1] = 0x20;
        f.st().at(BattleState::kMemberReadyMarks + m) = 1;
    }
    battleai::cancelBrokenComboCommands(*f.battle);
    EXPECT_EQ(f.st().at(BattleState::kComboCancel + 0), 0);
    EXPECT_EQ(f.st().at(BattleState::kComboCancel + 1), 1);
    EXPECT_EQ(f.st().at(BattleState::kComboCancel + 2), 1);
    for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(f.wk().memberCommands[m][1], m == 0 ? 0x20 : 0) << "member " << m;
        EXPECT_EQ(f.st().at(BattleState::kMemberReadyMarks + m), m == 0 ? 1 : 0) << "member " << m;
    }
}

TEST(BattleMonsterTurn, TheSpecialFightsCommandFollowsItsVariant) {
    struct Case {
        int variant;
        int target, partners, tech;
    };
    const Case cases[] = {{0, 7, 0xF1, 66}, {1, 9, 0xF2, 58}, {2, 3, 0xFF, 40}};
    for (const Case& c : cases) {
        AiFixture f;
        f.image().write8(turnimage::kSpecialFightVariant, static_cast<uint32_t>(c.variant));
        battleai::setupSpecialFightCommand(*f.battle);
        const int32_t* rec = f.wk().memberCommands[0];
        EXPECT_EQ((std::vector<int32_t>(rec, rec + 7)), (std::vector<int32_t>{0x41, 0x20, 1, c.target, 0, c.partners, c.tech}));
        EXPECT_EQ(f.wk().commandOrder[0], 0);
        EXPECT_EQ(f.wk().commandOrderCount, 1);
        EXPECT_EQ(f.wk().gaugeMax[2], 48);
    }
    AiFixture other;
    other.image().write8(turnimage::kSpecialFightVariant, 3);
    battleai::setupSpecialFightCommand(*other.battle);
    EXPECT_EQ(other.wk().memberCommands[0][6], 0) << "another variant leaves the record";
}

TEST(BattleMonsterTurn, InTheSpecialFightEveryRequestSetsAllCommandStates) {
    TurnFixture f(attacker(), reactor(0x00, 1), {});
    f.common().battleStartFlags = 0x20;
    f.wk().commandOrder[0] = f.wk().commandOrder[1] = f.wk().commandOrder[2] = 0xFF;
    f.st().at(BattleState::kRandomUnitOrder) = 1;
    f.setUnit(1, 2, 50);
    f.st().at(BattleState::kUnitTimerFlags + kTurnKind * 11 + 1) = 0x81;
    f.runTurn();
    EXPECT_EQ(f.st().at(BattleState::kMemberCommandState + 1), 0x81);
    EXPECT_EQ(f.st().at(BattleState::kMemberCommandState + 2), 0x81);
    EXPECT_EQ(f.st().at(BattleState::kMemberCommandState + 0), 0) << "member 0 carried out the fixed combination";
    EXPECT_EQ(f.wk().commandOrderCount, 0);
}

TEST(BattleMonsterTurn, AStepWithoutTimersStillKeepsTheBooks) {
    TurnFixture f(attacker(), reactor(0x00, 1), {});
    f.image().write8(turnimage::kStepCounter, 2);
    f.slotWord(BattleState::kAiChosenBlock, 0) = 255;
    f.runTurn();
    EXPECT_EQ(f.slotWord(BattleState::kAiActionQueued, 0), 1) << "the monster chose an action";
    EXPECT_EQ(f.slotWord(BattleState::kAiActionCursor, 0), f.actorScript + 5);
}

}  // namespace
