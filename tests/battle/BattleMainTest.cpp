// The battle main routine on the harness: the set-up's random orders, the
// pass with its timer countdown and dispatch, and the three endings with
// what they write back and the outro's sound commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/flow/BattleFlowAddresses.h"
#include "battle/flow/BattleMainSteps.h"
#include "battle/flow/BattleSetup.h"
#include "battle/flow/results/BattleEndPoses.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "tests/battle/BattleHarness.h"

namespace {

using battletest::BattleHarness;

constexpr int kMainNoUnit = 0xFFFF;

// Battle frame steps run so far: each counts two logic frames.
int frameSteps(const BattleHarness& h) { return static_cast<int>(h.image().read8(flowimage::kFrameStepCount)) / 2; }

// A harness with a running battle: party units 0-2 and monster units 3-4,
// every timer stopped, the pass counter at `passCounter`.
struct RunningBattle : BattleHarness {
    explicit RunningBattle(int passCounter = 0) {
        BattleState& s = state();
        for (int u = 0; u < 11; ++u) s.at(BattleState::kUnitIds + u) = s.at(BattleState::kUnitBaseIds + u) = kMainNoUnit;
        for (int u : {0, 1, 2}) s.at(BattleState::kUnitIds + u) = s.at(BattleState::kUnitBaseIds + u) = u;
        for (int u : {3, 4}) s.at(BattleState::kUnitIds + u) = s.at(BattleState::kUnitBaseIds + u) = 7;
        for (int u = 0; u < 11; ++u) s.at(BattleState::kRandomUnitOrder + u) = u;
        // Everyone stands: the presence update at the start of a pass would
        // take a unit at 0 HP out of the fight.
        // The presence update also starts every present unit's turn timer;
        // a long count keeps the turns out of the way.
        for (int u = 0; u < 5; ++u) {
            game().battleData.work.setUnitWord(u, 3, 50);
            counter(12, u) = 200;
        }
        image().write8(flowimage::kPassCounter, static_cast<uint32_t>(passCounter));
        battle->battleMainState = bmainstep::kStateRunning;
    }
    BattleState& state() const { return game().battleData.state; }
    int32_t& flag(int kind, int unit) const { return state().at(BattleState::kUnitTimerFlags + 11 * kind + unit); }
    int32_t& counter(int kind, int unit) const { return state().at(BattleState::kUnitTimerCount + 11 * kind + unit); }
};

TEST(BattleMainTest, CountdownFreezesOnKindZeroAndDispatchesOnOddPasses) {
    struct Case {
        const char* name;
        int passCounter;        // before the pass adds one
        int kind0Flag;          // unit 1's kind-0 timer
        int kind0Count;
        int turnCount;          // unit 1's kind-12 timer
        int wantTurnCount;
        int wantKind0Count;
        bool wantExpired;
        int wantTurns;          // turn steps run (each gives the ready member its status turn)
    };
    const Case cases[] = {
        {"even pass counts, no dispatch", 1, 0, 0, 2, 1, 0, false, 0},
        {"odd pass expires and dispatches", 0, 0, 0, 1, 0, 0, true, 1},
        {"kind 0 running counts for the turn", 0, 1, 5, 9, 9, 3, false, 0},
        {"kind 0 runs out, the turn expires with it", 0, 1, 2, 9, 9, 0, true, 1},
    };
    for (const Case& c : cases) {
        RunningBattle h(c.passCounter);
        h.flag(12, 1) = 1;
        h.counter(12, 1) = c.turnCount;
        h.flag(0, 1) = c.kind0Flag;
        h.counter(0, 1) = c.kind0Count;
        // The status behind the kind-0 timer, which the status refresh mirrors.
        if (c.kind0Flag != 0) h.game().battleData.work.setUnitByte(1, 30, 0x80);
        EXPECT_FALSE(h.battle->battleMain()) << c.name;
        EXPECT_EQ(h.counter(12, 1), c.wantTurnCount) << c.name;
        EXPECT_EQ(h.counter(0, 1), c.wantKind0Count) << c.name;
        EXPECT_EQ((h.flag(12, 1) & 0x80) != 0, c.wantExpired) << c.name;
        // A turn step queues the ready member for its command.
        EXPECT_EQ(h.game().battleData.work.memberCommands[1][0] != 0, c.wantTurns == 1) << c.name;
        EXPECT_EQ(h.game().battleData.work.partyGauges[1], c.wantTurnCount) << c.name;
    }
}

TEST(BattleMainTest, AnOpenListStopsEveryTimerInWaitModeOnly) {
    // The battle mode of the settings (OptionData word 5: 0 Active, 1 Wait),
    // as the set-up reads it, and the command window: only Wait with a tech
    // or item list open holds the timers; the main command window never does.
    struct Case {
        const char* name;
        int32_t battleMode;
        int32_t windowMode;
        bool held;
    };
    const Case cases[] = {
        {"Wait, item list", 1, 2, true},
        {"Wait, tech list", 1, 1, true},
        {"Wait, command window", 1, 0, false},
        {"Active, item list", 0, 2, false},
        {"Active, tech list", 0, 1, false},
    };
    for (const Case& c : cases) {
        RunningBattle h;
        h.game().optionData.battleMode = c.battleMode;
        bflow::prepareBattlefield(*h.battle);
        h.flag(12, 0) = 1;
        h.counter(12, 0) = 5;
        h.game().battleData.work.commandWindowMode = c.windowMode;
        // Every member's pending command is checked while the timers are
        // held: member 2 can no longer act.
        for (int m = 0; m < 3; ++m) h.state().at(BattleState::kMemberCommandState + m) = 0x81;
        h.game().battleData.work.setUnitByte(2, 30, 0x80);
        h.battle->battleMain();
        EXPECT_EQ(h.counter(12, 0), c.held ? 5 : 4) << c.name;
        EXPECT_EQ(h.state().at(BattleState::kMemberCommandState + 0), 0x81) << c.name;
        EXPECT_EQ(h.state().at(BattleState::kMemberCommandState + 2), c.held ? 0 : 0x81) << c.name;
        // The list closed, the fight goes on.
        h.game().battleData.work.commandWindowMode = 0;
        h.battle->battleMain();
        EXPECT_EQ(h.counter(12, 0), c.held ? 4 : 3) << c.name;
    }
}

TEST(BattleMainTest, PendingKindsFollowTheRandomOrderAndAHandlerSuspends) {
    RunningBattle h;
    // Units 2 and 0 have run out on kind 1; the order starts at unit 2.
    h.state().at(BattleState::kRandomUnitOrder + 0) = 2;
    h.state().at(BattleState::kRandomUnitOrder + 1) = 0;
    h.flag(1, 2) = 0x81;
    h.flag(1, 0) = 0x81;
    // Unit 2 is poisoned: its periodic damage plays a sequence.
    h.game().battleData.work.setUnitByte(2, 30, 0x40);
    EXPECT_FALSE(h.battle->battleMain());
    EXPECT_EQ(h.state().at(BattleState::kUnitTimerCursor + 1), 1);  // moved past unit 2
    EXPECT_NE(h.state().at(BattleState::kPendingTimerKinds) & 0x800, 0);
    EXPECT_EQ(h.battle->turn.mainTimerKind, 1);
    // The sequence has played: kind 1's bit goes, and the dispatch goes on.
    h.battle->sequencePending = false;
    h.battle->sequenceDone = true;
    h.calls.clear();
    // The sequence's hit record is applied and its results cleared.
    BattleWork& w = h.game().battleData.work;
    w.setUnitWord(3, 3, 100);
    w.setUnitWord(3, 5, 100);
    h.state().at(BattleState::kHitRecords + 3 * 4) = 5;
    h.state().at(BattleState::kResultRecords + 3 * 4) = 5;
    const int stepsBefore = frameSteps(h);
    h.battle->battleMain();
    EXPECT_EQ(h.state().at(BattleState::kPendingTimerKinds) & 0x800, 0);
    EXPECT_EQ(w.unitWord(3, 3), 95);
    EXPECT_EQ(h.state().at(BattleState::kResultRecords + 3 * 4), 0);
    EXPECT_EQ(frameSteps(h), stepsBefore);  // no new pass was started
}

TEST(BattleMainTest, SetUpTerminatesOnARandomTableOfZeros) {
    BattleHarness h;  // the random table is all zeros, as in the demo data
    for (int s = 0; s < 3; ++s) {
        h.game().playData.partyOrder[s] = s;
        h.common().characters[s].hp() = 10;  // the party stands
    }
    EXPECT_FALSE(h.battle->battleMain());  // the set-up's first call
    EXPECT_FALSE(h.battle->battleMain());  // the resumed set-up: the start poses play
    EXPECT_EQ(h.battle->specialWaitMode, SceneBattle::kWaitPartyPoses);
    h.battle->specialWaitPending = false;
    h.battle->specialWaitDone = true;
    EXPECT_FALSE(h.battle->battleMain());  // the first pass
    EXPECT_EQ(h.battle->battleMainState, bmainstep::kStateRunning);
    std::vector<int32_t> order;
    for (int x = 0; x < 11; ++x) order.push_back(h.game().battleData.state.at(BattleState::kRandomUnitOrder + x));
    std::vector<int32_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(h.game().battleData.state.at(BattleState::kAiMatchedOp + 7), 255);
}

TEST(BattleMainTest, VictoryGivesCappedGoldAndEndsAfterTheResults) {
    RunningBattle h;
    for (int u = 3; u < 11; ++u) h.state().at(BattleState::kUnitIds + u) = h.state().at(BattleState::kUnitBaseIds + u) = kMainNoUnit;
    h.common().names.money() = 9999990;
    h.state().at(BattleState::kGoldWon) = 50;
    h.state().at(BattleState::kWonItems) = 0x4003;
    h.common().characters[2].hp() = 0;
    h.common().characters[2].maxHp() = 40;
    EXPECT_FALSE(h.battle->battleMain());
    EXPECT_TRUE(h.battle->specialWaitPending);
    EXPECT_EQ(h.battle->specialWaitMode, SceneBattle::kWaitPartyPoses) << "the victory pose first";
    EXPECT_EQ(h.image().read16(0x23DF1), 40u);
    h.battle->specialWaitPending = false;
    h.battle->specialWaitDone = true;
    EXPECT_FALSE(h.battle->battleMain());
    EXPECT_TRUE(h.battle->specialWaitPending);
    EXPECT_EQ(h.battle->specialWaitMode, SceneBattle::kWaitResults);
    EXPECT_EQ(h.common().names.money(), 9999999);
    EXPECT_EQ(h.menu->battleOver, 1);  // recorded only
    EXPECT_EQ(h.game().battleData.work.resultMarker, 0xFF);
    h.battle->specialWaitPending = false;
    h.battle->specialWaitDone = true;
    EXPECT_TRUE(h.battle->battleMain());
    EXPECT_EQ(h.battle->battleMainState, bmainstep::kStateOver);
    EXPECT_EQ(h.common().getItemCount(0x4003), 1);
    EXPECT_EQ(h.state().at(BattleState::kResultFlags) & 0x60, 0x60);
    EXPECT_EQ(h.common().characters[2].hp(), 1);
    EXPECT_EQ(h.game().playData.vars[492], 0);
    EXPECT_TRUE(h.battle->battleMain());  // over stays over
}

// The victory end reports whether it started the pose's wait; the ending
// waits for the pose only then, and otherwise shows the results at once.
TEST(BattleMainTest, VictoryEndReportsThePoseAndTheEndingWaitsOnlyForIt) {
    struct Case {
        int32_t startFlags;
        int wantResult;
    };
    for (const Case c : {Case{0x00, 1}, Case{0x01, 0}}) {
        RunningBattle direct;
        direct.common().battleStartFlags = c.startFlags;
        EXPECT_EQ(bflow::finishVictory(*direct.battle), c.wantResult) << c.startFlags;
        EXPECT_EQ(direct.battle->specialWaitPending, c.wantResult == 1) << c.startFlags;

        RunningBattle h;
        for (int u = 3; u < 11; ++u) h.state().at(BattleState::kUnitIds + u) = h.state().at(BattleState::kUnitBaseIds + u) = kMainNoUnit;
        h.common().battleStartFlags = c.startFlags;
        EXPECT_FALSE(h.battle->battleMain());
        ASSERT_TRUE(h.battle->specialWaitPending);
        EXPECT_EQ(h.battle->specialWaitMode, c.wantResult == 1 ? SceneBattle::kWaitPartyPoses : SceneBattle::kWaitResults)
            << c.startFlags;
        EXPECT_EQ(h.menu->battleOver, c.wantResult == 1 ? 0 : 1) << c.startFlags;
    }
}

TEST(BattleMainTest, RunAwayShowsItsTextPlaysTheSequenceAndSendsTheOutro) {
    RunningBattle h;
    h.game().battleData.work.escapeCounter = 1;
    EXPECT_FALSE(h.battle->battleMain());
    EXPECT_EQ(h.menu->messages, (std::vector<battletest::RecordingBattleMenu::Message>{{6, 45}}));
    EXPECT_EQ(h.game().battleData.work.unitByte(5, 29), 0x80);
    EXPECT_EQ(h.battle->specialWaitFrames, 16);
    h.battle->specialWaitPending = false;
    h.battle->specialWaitDone = true;
    EXPECT_FALSE(h.battle->battleMain());
    EXPECT_TRUE(h.battle->sequencePending);
    EXPECT_EQ(h.state().at(BattleState::kSequenceRequest + 3), 0x79);
    h.battle->sequencePending = false;
    h.battle->specialWaitDone = false;
    h.battle->sequenceDone = true;
    h.battle->portCommands.clear();
    EXPECT_TRUE(h.battle->battleMain());
    // Outro: the music fades, and the field's music returns.
    ASSERT_FALSE(h.battle->portCommands.empty());
    EXPECT_EQ(h.battle->portCommands.front(), (battletest::PortCommand{0x81, 0x10, 0}));
}

TEST(BattleMainTest, SpecialFightIgnoresTheEscapeButtonsAndMarksFieldObjects) {
    RunningBattle h;
    h.common().battleStartFlags = 0x20;
    h.game().battleData.work.escapeCounter = 1;
    EXPECT_FALSE(h.battle->battleMain());
    EXPECT_EQ(h.battle->turn.mainSubState, bmainstep::kPassStart);
    // Every monster still standing has its field object marked.
    int standing = 0;
    for (int k = 0; k < BattleState::kMonsterSlots; ++k) {
        if ((h.state().at(BattleState::kMonsterBaseIds + k) & 0xFFFF) == 0xFFFF) continue;
        ++standing;
        EXPECT_EQ(h.game().sharedStateData.monsterRecords[k].flags, 0x40) << "slot " << k;
    }
    EXPECT_GT(standing, 0);
}

TEST(BattleMainTest, EscapeEndingTakesThePartyOutAndRunsEightFrameSteps) {
    RunningBattle h;
    const int stepsBefore = frameSteps(h);
    // No member is left standing: the presence update raises the flag that
    // selects this ending.
    for (int u = 0; u < 3; ++u) h.game().battleData.work.setUnitWord(u, 3, 0);
    // The escape pose plays as a special wait; the ending goes on after it.
    EXPECT_FALSE(h.battle->battleMain());
    EXPECT_TRUE(h.battle->specialWaitPending);
    EXPECT_EQ(h.battle->specialWaitMode, SceneBattle::kWaitPartyPoses);
    EXPECT_EQ(h.image().read16(0x23DF1), 32u);
    EXPECT_EQ(h.image().read8(0x23DDE), 1u) << "absent members pose too";
    h.battle->specialWaitPending = false;
    h.battle->specialWaitDone = true;
    EXPECT_TRUE(h.battle->battleMain());
    EXPECT_EQ(h.game().playData.vars[492], 1);
    // One frame step for the pass, eight for the running off.
    EXPECT_EQ(frameSteps(h) - stepsBefore, 9);
}

}  // namespace
