// The battle host: data loading at set-up, the tick's steps, pause and end,
// the pad and touch hand-over to the memory image, and the battle layer's
// step counts and touch handling on the engine.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "battle/Battle.h"
#include "battle/BattleImageAddresses.h"
#include "battle/BattleRoutines.h"
#include "battle/SceneBattle.h"
#include "battle/menu/BattleMenu.h"
#include "core/map/Work20000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleState.h"
#include "engine/events/Touch.h"
#include "tests/battle/BattleFixture.h"
#include "tests/ui/EngineScene.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"

namespace {

using battletest::Bytes;

class TestPad : public VirtualController {
public:
    uint32_t getHeld() const override { return 0; }
    uint32_t getPressed() const override { return pressed; }
    uint32_t getReleased() const override { return released; }
    uint32_t getRepeated() const override { return repeated; }
    void reset() override { pressed = released = repeated = 0; }
    void clearRepeat() override { ++repeatClears; }
    uint32_t pressed = 0;
    uint32_t released = 0;
    uint32_t repeated = 0;
    int repeatClears = 0;
};

// Takes every monster out of the fight for good (the presence update
// brings back a unit whose starting id is still set), so the next pass wins it.
void endByVictory(GameWork& work) {
    for (int u = 3; u < 11; ++u) {
        work.battleData.state.at(BattleState::kUnitIds + u) = 0xFFFF;
        work.battleData.state.at(BattleState::kUnitBaseIds + u) = 0xFFFF;
    }
}

// Stops every unit's turn timer, so the battle runs until the test ends it.
void stopTurns(GameWork& work) {
    for (int u = 0; u < 11; ++u) work.battleData.state.at(BattleState::kUnitTimerFlags + 12 * 11 + u) = 0;
}

// A party of one standing member; with `monsterHp` the monsters' table rows
// give every monster that many hit points, so none falls at the first
// presence update.
void standParty(GameWork& work, int monsterHp) {
    work.playData.partyOrder[0] = 0;
    work.commonData.characters[0].maxHp() = 50;
    work.commonData.characters[0].hp() = 50;
    auto& rows = work.commonData.technicTables.monsterData.rows;
    rows.resize(monsterHp > 0 ? 256 : 0);
    for (auto& row : rows) row.value = monsterHp;
}

// The host with its main routine counted (the logic thread counts, the
// test reads while the logic is parked).
class CountingRoutines final : public BattleRoutines {
public:
    bool battleMain(SceneBattle& b) override {
        ++calls;
        return BattleRoutines::battleMain(b);
    }
    std::atomic<int> calls{0};
};

class CountingBattle : public SceneBattle {
public:
    CountingBattle(MemoryImage* image, GameWork* work) : SceneBattle(image, work) { routines = &counting; }
    CountingBattle(const CountingBattle&) = delete;
    CountingBattle& operator=(const CountingBattle&) = delete;
    int battleMainCalls() const { return counting.calls; }

private:
    CountingRoutines counting;
};

// A host that has run its set-up: files loaded, the logic thread waiting.
class BattleHostTest : public ::testing::Test {
protected:
    void SetUp() override { activeVirtualController = &pad; }
    void TearDown() override {
        scene.reset();
        activeVirtualController = nullptr;
    }
    void start() {
        standParty(*t.work, 100);
        scene = std::make_unique<CountingBattle>(t.image, t.work.get());
        ASSERT_TRUE(scene->init(nullptr));
        stopTurns(*t.work);
        passStartPoses();
    }
    // Ticks one frame at a time until the party's start poses have played.
    void passStartPoses() {
        scene->framesThisTick = 1;
        for (int i = 0; i < 200 && scene->specialWaitPending; ++i) scene->tick();
        ASSERT_FALSE(scene->specialWaitPending);
        scene->tick();  // the set-up resumes after the poses
        ASSERT_FALSE(scene->specialWaitDone);
    }
    battletest::BattleTestWork t;
    TestPad pad;
    std::unique_ptr<CountingBattle> scene;
};

TEST_F(BattleHostTest, InitLoadsTheBattleFilesIntoBoundedAreas) {
    Bytes big;
    for (uint32_t i = 0; i < battleimage::kBattleDataImageSize + 64; ++i) big.u8(static_cast<int>(i * 7));
    t.write("Game/battle/TORVAK6.BIN", big);
    t.write("Game/battle/MonSeqDat.bin", Bytes().bytes({1, 2, 3}));
    t.write("Game/battle/BgEffectColor.bin", Bytes().bytes({9, 8}));
    start();
    EXPECT_EQ(t.image->read8(battleimage::kBattleDataImage + 1), 7);
    EXPECT_EQ(t.image->read8(0x5FFFF), static_cast<uint8_t>((battleimage::kBattleDataImageSize - 1) * 7));
    EXPECT_EQ(t.work->battleData.work.monSeqData, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(scene->bgEffectColors, (std::vector<uint8_t>{9, 8}));
    EXPECT_NE(t.image->read8(battleimage::kRandomIndex), 0);
    EXPECT_EQ(scene->menu->effectSprites[BattleMenu::kActingMemberMarker].cel, 1);  // init prefilled
    EXPECT_EQ(t.work->battleData.paletteRowMap[15], 15);
}

TEST_F(BattleHostTest, MissingBattleImageLeavesTheAreaUnchanged) {
    t.image->fill(battleimage::kBattleDataImage, 0xAA, battleimage::kBattleDataImageSize);
    start();
    EXPECT_EQ(t.image->read8(battleimage::kBattleDataImage), 0xAA);
    EXPECT_EQ(t.image->read8(0x5FFFF), 0xAA);
    EXPECT_TRUE(t.work->battleData.work.monSeqData.empty());
    EXPECT_TRUE(scene->isLogicParked());
}

TEST_F(BattleHostTest, ShortBattleImageLeavesZerosAfterItNotOlderBanks) {
    // The area also holds banks the world and the field load: a cut file
    // must not leave their bytes for the battle to read as its own.
    const std::vector<int> cutLengths = {3, 0};
    for (const int length : cutLengths) {
        SCOPED_TRACE(length);
        scene.reset();
        t.image->fill(battleimage::kBattleDataImage, 0xAA, battleimage::kBattleDataImageSize);
        Bytes cut;
        for (int i = 0; i < length; ++i) cut.u8(0x11 * (i + 1));
        t.write("Game/battle/TORVAK6.BIN", cut);
        start();
        for (int i = 0; i < length; ++i) EXPECT_EQ(t.image->read8(battleimage::kBattleDataImage + i), 0x11 * (i + 1));
        EXPECT_EQ(t.image->read8(battleimage::kBattleDataImage + length), 0);
        EXPECT_EQ(t.image->read8(battleimage::kBattleDataImage + battleimage::kBattleDataImageSize / 2), 0);
        EXPECT_EQ(t.image->read8(battleimage::kBattleDataImage + battleimage::kBattleDataImageSize - 1), 0);
    }
}

TEST_F(BattleHostTest, TickRunsTheGrantedStepsPausesAndEnds) {
    start();
    const int before = scene->battleMainCalls();  // the set-up's first call
    scene->framesThisTick = 4;
    EXPECT_TRUE(scene->tick());
    EXPECT_EQ(scene->battleMainCalls(), before + 4);
    EXPECT_EQ(scene->stepIndex, 4);
    EXPECT_EQ(scene->menu->windowMode, 0);  // the update entered the command window
    // Start pauses: no step, the menu still updates and shows the pause.
    pad.pressed = PadButton::kStart;
    EXPECT_TRUE(scene->tick());
    EXPECT_TRUE(scene->paused);
    EXPECT_EQ(scene->battleMainCalls(), before + 4);
    EXPECT_TRUE(scene->menu->isPaused());
    // During the title's demo Start does not unpause (nor pause).
    t.work->commonData.demoActive = 1;
    EXPECT_TRUE(scene->tick());
    EXPECT_TRUE(scene->paused);
    t.work->commonData.demoActive = 0;
    EXPECT_TRUE(scene->tick());
    EXPECT_FALSE(scene->paused);
    EXPECT_EQ(scene->battleMainCalls(), before + 8);
    pad.pressed = 0;
    // With no monster left the fight is won: the victory pose and the
    // results display play, and the step that ends the battle is the last.
    endByVictory(*t.work);
    scene->framesThisTick = 10;
    int ticks = 0;
    while (scene->tick() && ticks < 40) ++ticks;
    EXPECT_LT(ticks, 40);
    EXPECT_TRUE(scene->finished);
    const int atEnd = scene->battleMainCalls();
    EXPECT_FALSE(scene->tick());
    EXPECT_EQ(scene->battleMainCalls(), atEnd);
}

// Monsters without table data have no hit points: the first presence update
// takes them out and the fight is won, so a battle on such data never hangs.
TEST_F(BattleHostTest, ABattleAgainstMonstersWithoutDataEndsByItself) {
    standParty(*t.work, 0);
    scene = std::make_unique<CountingBattle>(t.image, t.work.get());
    ASSERT_TRUE(scene->init(nullptr));
    scene->framesThisTick = 1;
    int ticks = 0;
    // The start poses, the victory pose and the results display take their
    // frames; the fight still ends by itself.
    while (scene->tick() && ticks < 400) ++ticks;
    EXPECT_LT(ticks, 400);
    EXPECT_TRUE(scene->finished);
    EXPECT_EQ(scene->battleMainState, 2);
    EXPECT_EQ(t.work->playData.vars[492], 0);  // won, not escaped
}

TEST_F(BattleHostTest, ReadInputSetsButtonsOnReleaseAndNeverClears) {
    start();
    t.image->write8(battleimage::kButtons, 0x01);  // a bit left by the logic
    pad.released = PadButton::kDecide | PadButton::kL;
    pad.repeated = PadButton::kUp;
    pad.pressed = PadButton::kUp;
    scene->touchInput.word.fetch_or(PadButton::kCancel | PadButton::kRight);
    scene->readInput();
    EXPECT_EQ(t.image->read8(battleimage::kButtons), 0x01 | 0x80 | 0x20 | 0x08);
    // Taking the released buttons resets the pad, so its repeat of Up is
    // gone this frame; the touch's Right stays.
    EXPECT_EQ(t.image->read8(battleimage::kDirections), 0x01);
    EXPECT_EQ(scene->touchInput.word.load(), 0u);
    EXPECT_EQ(pad.released, 0u);  // the released buttons were taken (reset)
    EXPECT_EQ(pad.repeatClears, 0);
    // While a list menu has the pad, released buttons are left to it.
    t.image->write8(battleimage::kButtons, 0);
    scene->touchInput.listMenuOpen = 1;
    pad.released = PadButton::kDecide;
    pad.pressed = PadButton::kLeft;
    scene->readInput();
    EXPECT_EQ(t.image->read8(battleimage::kButtons), 0);
    EXPECT_EQ(pad.released, PadButton::kDecide);
    EXPECT_EQ(pad.repeatClears, 1);
    // Nothing during the title's demo.
    t.work->commonData.demoActive = 1;
    scene->touchInput.word.fetch_or(PadButton::kDecide);
    scene->readInput();
    EXPECT_EQ(t.image->read8(battleimage::kButtons), 0);
}

TEST_F(BattleHostTest, NoTapIsLostBetweenTheTouchWriterAndTheReader) {
    start();
    constexpr int kTaps = 2000;
    std::atomic<bool> writerDone{false};
    std::thread writer([&] {
        for (int i = 0; i < kTaps; ++i) {
            scene->touchInput.word.fetch_or(PadButton::kDecide);
            while (scene->touchInput.word.load() != 0) std::this_thread::yield();
        }
        writerDone = true;
    });
    // The reader runs until every tap is seen or the writer has finished and
    // nothing is left to read: a lost tap ends the loop short, however
    // slowly either thread is scheduled.
    int seen = 0;
    while (seen < kTaps) {
        const bool finished = writerDone.load() && scene->touchInput.word.load() == 0;
        t.image->write8(battleimage::kButtons, 0);
        scene->readInput();
        if (t.image->read8(battleimage::kButtons) & battleimage::kButtonDecide) ++seen;
        if (finished) break;
    }
    writer.join();
    EXPECT_EQ(seen, kTaps);
}

TEST_F(BattleHostTest, SpecialWaitRunsItsFramesThenResumesOnce) {
    start();
    const int calls = scene->battleMainCalls();
    scene->specialWaitPending = true;
    scene->specialWaitMode = SceneBattle::kWaitFrames;
    scene->specialWaitFrames = 16;
    scene->tapConfirmed = true;
    for (int step = 0; step < 16; ++step) {
        EXPECT_FALSE(scene->specialWaitDone) << "step " << step;
        EXPECT_FALSE(scene->runFrame());
    }
    EXPECT_FALSE(scene->specialWaitPending);
    EXPECT_TRUE(scene->specialWaitDone);
    EXPECT_FALSE(scene->tapConfirmed);
    EXPECT_EQ(scene->battleMainCalls(), calls);  // the main routine waited
    scene->runFrame();                          // resumes and clears the flag
    EXPECT_EQ(scene->battleMainCalls(), calls + 1);
    EXPECT_FALSE(scene->specialWaitDone);
    // A sequence plays until its driver reports the end.
    scene->sequencePending = true;
    scene->screen.effectLayer = 0;  // a sequence frame puts the composite back on layer 2
    scene->runFrame();
    EXPECT_FALSE(scene->sequencePending);
    EXPECT_TRUE(scene->sequenceDone);
    EXPECT_EQ(scene->screen.effectLayer, 2);
}

TEST_F(BattleHostTest, UnitPositionsGoToTheMenu) {
    start();
    BattleWork& work = t.work->battleData.work;
    work.unitBaseX[4] = 100;
    work.unitBaseY[4] = 50;
    t.image->write8(battleimage::kUnitOffsetX + 4, 0xFE);  // -2
    t.image->write8(battleimage::kUnitOffsetY + 4, 3);
    t.image->write8(battleimage::kUnitScreenX + 4, 200);
    t.image->write8(battleimage::kUnitScreenY + 4, 10);
    scene->syncObjectPositions();
    EXPECT_EQ(scene->menu->unitPositions[4], cocos2d::Vec2(298, 63));
    EXPECT_EQ(scene->menu->unitHomePositions[4], cocos2d::Vec2(298, 63));
    work.unitBaseX[4] = 0;
    scene->syncObjectPositions();
    EXPECT_EQ(scene->menu->unitPositions[4], cocos2d::Vec2(198, 63));
    EXPECT_EQ(scene->menu->unitHomePositions[4], cocos2d::Vec2(298, 63));  // set once
}

TEST(BattleStepsTest, FrameTimeToLogicSteps) {
    const struct {
        float dt;
        float rest;
        bool fast;
        int steps;
        float restAfter;
    } cases[] = {
        {0.5f, 0.0f, false, 10, 0.5f - 10.0f / 60.0f},
        {0.5f, 0.0f, true, 12, 0.5f - 10.0f / 60.0f},
        {0.001f, 0.0f, false, 1, 0.001f - 1.0f / 60.0f},
        {0.001f, 0.0f, true, 2, 0.001f - 1.0f / 60.0f},
        {1.0f / 60.0f, 0.0f, false, 1, 0.0f},
        {0.06f, 0.0f, true, 6, 0.01f},
        {0.001f, -0.0157f, false, 1, -0.0147f - 1.0f / 60.0f},  // a rest below zero still runs one
        {5.0f, 0.0f, false, 10, 5.0f - 10.0f / 60.0f},           // no long-frame rule
    };
    for (const auto& c : cases) {
        float rest = c.rest;
        EXPECT_EQ(Battle::stepsForFrame(c.dt, rest, c.fast), c.steps) << "dt " << c.dt << " fast " << c.fast;
        EXPECT_NEAR(rest, c.restAfter, 1e-4) << "dt " << c.dt;
    }
}

// The battle layer on the engine: touches and the factory seam.
class BattleLayerTest : public uitest::EngineScene {
protected:
    void SetUp() override {
        EngineScene::SetUp();
        t = std::make_unique<battletest::BattleTestWork>();
        standParty(*t->work, 100);
        registerBattleScenes();
        battle = static_cast<Battle*>(fieldBattleLayerFactory()());
        ASSERT_NE(battle, nullptr);
        battle->retain();
        stopTurns(*t->work);
        // The party's start poses play first.
        for (int i = 0; i < 200 && battle->scene->specialWaitPending; ++i) battle->update(1.0f / 60);
    }
    void TearDown() override {
        if (battle != nullptr) battle->release();
        setFieldBattleLayerFactory(nullptr);
        t.reset();
        EngineScene::TearDown();
    }
    void touchAt(float x, float y) { touch.moveTo(cocos2d::Vec2(x, y)); }
    uint32_t takeWord() { return battle->scene->touchInput.word.exchange(0); }

    std::unique_ptr<battletest::BattleTestWork> t;
    Battle* battle = nullptr;
    cocos2d::Touch touch;
};

TEST_F(BattleLayerTest, HeldDragRepeatsAfterTheDelayThenEveryInterval) {
    touch.setTouchInfo(1, cocos2d::Vec2(100, 100));
    EXPECT_TRUE(battle->onTouchBegan(&touch, nullptr));
    touchAt(100, 105);
    battle->onTouchMoved(&touch, nullptr);
    EXPECT_EQ(takeWord(), PadButton::kUp);
    battle->onTouchMoved(&touch, nullptr);  // still inside the first delay
    EXPECT_EQ(takeWord(), 0u);
    battle->update(0.25f);
    battle->update(0.2f);  // 0.45 s held
    battle->onTouchMoved(&touch, nullptr);
    EXPECT_EQ(takeWord(), PadButton::kUp);
    EXPECT_NEAR(battle->repeatTimer, 0.25f, 1e-4);
    battle->onTouchMoved(&touch, nullptr);
    EXPECT_EQ(takeWord(), 0u);
    battle->repeatTimer = 0.41f;  // just past the next repeat
    battle->onTouchMoved(&touch, nullptr);
    EXPECT_EQ(takeWord(), PadButton::kUp);
    // A new direction restarts the delay.
    battle->repeatTimer = 0.4f;
    touchAt(94, 100);
    battle->onTouchMoved(&touch, nullptr);
    EXPECT_EQ(takeWord(), PadButton::kLeft);
    EXPECT_EQ(battle->repeatTimer, 0.0f);
    // Lifting after a drag confirms nothing.
    battle->onTouchEnded(&touch, nullptr);
    EXPECT_EQ(takeWord(), 0u);
    EXPECT_FALSE(battle->scene->tapConfirmed);
}

TEST_F(BattleLayerTest, TapConfirmsAndPauseIgnoresMovesAndLifts) {
    touch.setTouchInfo(1, cocos2d::Vec2(50, 50));
    battle->onTouchBegan(&touch, nullptr);
    touchAt(52, 47);  // within the threshold: still a tap
    battle->onTouchMoved(&touch, nullptr);
    battle->onTouchEnded(&touch, nullptr);
    EXPECT_EQ(takeWord(), PadButton::kDecide);
    EXPECT_TRUE(battle->scene->tapConfirmed);
    battle->scene->tapConfirmed = false;
    battle->scene->paused = true;
    EXPECT_TRUE(battle->onTouchBegan(&touch, nullptr));
    touchAt(50, 80);
    battle->onTouchMoved(&touch, nullptr);
    battle->onTouchEnded(&touch, nullptr);
    EXPECT_EQ(takeWord(), 0u);
    EXPECT_FALSE(battle->scene->tapConfirmed);
}

TEST_F(BattleLayerTest, UpdateRunsStepsAndTheEndStopsTheLayer) {
    SceneBattle& s = *battle->scene;
    s.menu->keepTechList = 1;
    battle->update(0.5f);
    EXPECT_TRUE(battle->isRunning());
    // Half a second is more than one update runs: the step cap, every step
    // granted to the logic.
    EXPECT_EQ(s.framesThisTick, s.menu->hasSpeedToggle() && s.menu->speedIndex() != 0 ? 12 : 10);
    EXPECT_EQ(s.stepIndex, s.framesThisTick);
    EXPECT_EQ(s.screen.dissolveStep, s.framesThisTick);
    EXPECT_EQ(s.menu->keepTechList, 0);  // the redraw ran
    EXPECT_TRUE(battle->isLogicParked());
    endByVictory(*t->work);
    for (int i = 0; i < 40 && battle->isRunning(); ++i) battle->update(0.1f);
    EXPECT_FALSE(battle->isRunning());
    s.stepIndex = -1;
    battle->update(0.02f);
    EXPECT_EQ(s.stepIndex, -1) << "an ended battle grants no step";
}

TEST_F(BattleLayerTest, ShakeGeneratorsReachTheFieldPicture) {
    SceneBattle& s = *battle->scene;
    for (uint8_t& b : s.gameWork->commonData.randomTable) b = 0x80;
    // Both generators on (a new sample every frame, amplitude held), routed
    // to the first layer's x and y.
    const uint8_t generators[16] = {1, 0, 0, 1, 0, 0xFF, 0x40, 0x40, 1, 0, 0, 1, 0, 0xFF, 0x20, 0x20};
    s.image->writeBytes(0x2ACB0, generators, sizeof generators);
    s.image->write8(0x2ACC0, 0xC0);
    int x = -1, y = -1;
    battle->update(1.0f / 60);
    ASSERT_TRUE(battle->isLogicParked());
    battle->getShake(x, y);
    EXPECT_EQ(x, (0x80 * 0x40) >> 8);
    EXPECT_EQ(y, (0x80 * 0x20) >> 8);
}

TEST_F(BattleLayerTest, DestroyedInTheMiddleOfABattle) {
    battle->update(0.1f);
    ASSERT_TRUE(battle->isRunning());
    battle->release();  // the logic thread is stopped and joined
    battle = nullptr;
}

}  // namespace
