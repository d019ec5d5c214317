// The field's battle hand-over: a battle refused for want of monsters lets
// the script go on at once; an accepted one keeps the request for the
// battle layer, and afterwards the field restores the music through the
// port in its fixed order, or starts the game over after a lost fight.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/map/Work20000.h"
#include "field/context/FieldSoundPort.h"
#include "field/script/ops/FieldServiceAddresses.h"
#include "tests/field/AtelScriptFixture.h"

namespace {

using Command = std::array<uint8_t, 4>;

class FieldBattleHandOverTest : public ateltest::AtelFixture {
protected:
    void SetUp() override {
        AtelFixture::SetUp();
        setFieldPortCommandReceiver([this](const uint8_t c[4]) { commands.push_back({c[0], c[1], c[2], c[3]}); });
        // Object 0 asks for a battle, then counts in variable 1.
        loadScript();
        context->mode = FieldContext::kModeRunning;
        context->logicFrames = 1;
        play().brightness = kBrightnessFull;
        play().partyObjects[0] = play().partyObjects[1] = play().partyObjects[2] = kNoObject;
        state->work->fieldScrollData.viewLeft = 0;
        state->work->fieldScrollData.viewTop = 0;
    }
    void TearDown() override {
        setFieldPortCommandReceiver(nullptr);
        AtelFixture::TearDown();
    }
    // The map's script is read again after every battle that was not lost;
    // the tests' own script has no file, so each fight loads it anew.
    void loadScript() {
        load(3, {{"start"}, {"idle"}, {"idle"}}, "start: .db 0xD8 0x01 0x00\n inc 1\n halt\nidle: ret\n");
        ASSERT_EQ(interp->initObjects(), kAtelRun);
    }
    void requestBattle(int setup) {
        play().opcodeBudget = 1;
        interp->runObject(0);
        state->work->sharedStateData.battleSetup = setup;
        ASSERT_NE(play().fieldRequest & kRequestBattle, 0);
    }
    // The battle opcode also asks for the scroll alignment, which takes the
    // first field step; the battle hand-over runs in the second.
    void stepToBattle() {
        context->step();
        context->step();
    }
    void monsterInView() {
        AtelObject& m = obj(2);
        m.v[atelword::kVisible] = 0x80;
        m.v[atelword::kRunClass] = 5;
        m.v[atelword::kTileX] = 3;
        m.v[atelword::kTileY] = 3;
        m.v[3] = 0x40;
    }
    std::vector<Command> commands;
};

TEST_F(FieldBattleHandOverTest, ARefusedBattleLetsTheScriptGoOn) {
    requestBattle(0);
    stepToBattle();
    EXPECT_EQ(play().fieldRequest & kRequestBattle, 0);
    EXPECT_NE(play().fieldDone & kDoneBattle, 0);
    play().opcodeBudget = 2;
    interp->runObject(0);
    EXPECT_EQ(var(1), 1);
    EXPECT_EQ(play().fieldDone & kDoneBattle, 0);
}

TEST_F(FieldBattleHandOverTest, AfterAWonBattleTheMusicComesBackInOrder) {
    monsterInView();
    requestBattle(0);
    state->image->write8(0x12000, 3);
    stepToBattle();
    EXPECT_EQ(context->subState, FieldContext::kBattleRunning);
    EXPECT_NE(play().fieldRequest & kRequestBattle, 0);  // the field scene adds the battle layer
    EXPECT_EQ(state->image->read8(0x12000), 3);          // the script's object count is kept
    EXPECT_EQ(play().battleMonstersA[0], 4);

    // The battle layer has gone.
    state->image->write8(serviceimage::kCurrentMusic, 0x23);
    play().vars[492] = 0;
    context->subState = FieldContext::kBattleFinished;
    context->step();
    EXPECT_EQ(context->subState, FieldContext::kBattleStart);
    EXPECT_EQ(context->mode, FieldContext::kModeRunning);
    EXPECT_EQ(play().fieldRequest & kRequestBattle, 0);
    EXPECT_NE(play().fieldDone & kDoneBattle, 0);
    const std::vector<Command> expected = {
        {0x81, 0, 0, 0xFF}, {0x11, 0x23, 0, 0}, {0x81, 0x40, 0xFF, 0xFF}, {0x82, 0, 0xFF, 0}, {0x83, 0, 0xFF, 0},
    };
    EXPECT_EQ(commands, expected);
    EXPECT_NE(state->image->read8(0x2E147) & 0x02, 0);
}

TEST_F(FieldBattleHandOverTest, SetUpBitsDecideTheEndOfTheFight) {
    struct Case {
        int setup;
        int result;
        bool gameOver;
        size_t musicCommands;
    } cases[] = {
        {0x00, 1, true, 0},   // lost: the game over waits for decide
        {0x20, 1, false, 5},  // lost, but the field goes on
        {0x40, 0, false, 0},  // the battle's music keeps playing
    };
    for (const Case& c : cases) {
        commands.clear();
        context->mode = FieldContext::kModeRunning;
        context->subState = FieldContext::kBattleStart;
        play().fieldDone = 0;
        loadScript();
        monsterInView();
        requestBattle(c.setup);
        stepToBattle();
        ASSERT_EQ(context->subState, FieldContext::kBattleRunning);
        play().vars[492] = c.result;
        context->subState = FieldContext::kBattleFinished;
        context->step();
        EXPECT_EQ(context->mode, c.gameOver ? FieldContext::kModeGameOver : FieldContext::kModeRunning) << c.setup;
        EXPECT_EQ(context->subState, c.gameOver ? kAfterBattleLost : FieldContext::kBattleStart) << c.setup;
        EXPECT_EQ(commands.size(), c.musicCommands) << c.setup;
        play().vars[492] = 0;
    }
}

}  // namespace
