// The world context's frame: time to logic steps, the object loop and its
// carry rules, the frame step's register and input copies, the mode switch
// with the minimap and the menu's return, the weather latch and the results
// handed to the scene flow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/map/Work26000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "sound/game/SoundPort.h"
#include "tests/ui/MenuFixture.h"
#include "tests/world/WorldTestWork.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "world/WorldButtonRules.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldModes.h"
#include "world/objects/WorldObject.h"

namespace {

using namespace worldimage;
using worldobj::fieldAddress;
using worldobj::recordOffset;

// A key no table knows: the object stays and ages once per step.
constexpr uint32_t kIdleRoutine = 0x1234;
// The player's behaviour key.
constexpr uint32_t kPlayerRoutine = 0x3404;

class WorldFrameTest : public ::testing::Test {
protected:
    void putObject(int k, uint32_t routine) { t.image->write16(fieldAddress(recordOffset(k), worldobj::kRoutine), routine); }
    uint32_t routineOf(int k) { return t.image->read16(fieldAddress(recordOffset(k), worldobj::kRoutine)); }
    uint32_t ageOf(int k) { return t.image->read16(fieldAddress(recordOffset(k), worldobj::kAge)); }

    worldtest::WorldTestWork t;
    WorldImpl& w = *t.world;
};

TEST_F(WorldFrameTest, FrameTimeBecomesOneToTenStepsWithTheRestCarried) {
    // The first frame after construction runs one step and draws with dt 0.
    w.takeFrameTime(0.5f);
    EXPECT_EQ(w.stepsThisFrame, 1);
    EXPECT_EQ(w.frameSeconds, 0.0f);
    EXPECT_EQ(w.dtRemainder, 0.0f);
    struct Case {
        float carried;
        float dt;
        int steps;
        float remainder;
    };
    const Case cases[] = {
        {0.0f, WorldImpl::clampFrameSeconds(0.25f), 1, 0.0f},               // a long frame counts as one step
        {0.0f, WorldImpl::clampFrameSeconds(0.2f), 10, 0.2f - 10.0f / 60.0f},  // not above the threshold: 12 -> 10
        {0.0f, 1.0f / 120.0f, 1, -1.0f / 120.0f},                           // a short frame still steps
        {1.0f / 30.0f, 1.0f / 120.0f, 2, 1.0f / 120.0f},                    // the carried rest adds up
        {0.0f, 1.0f, 10, 1.0f - 10.0f / 60.0f},                             // at most ten steps
    };
    for (const Case& c : cases) {
        w.dtRemainder = c.carried;
        w.takeFrameTime(c.dt);
        EXPECT_EQ(w.stepsThisFrame, c.steps) << c.dt;
        EXPECT_NEAR(w.dtRemainder, c.remainder, 1e-4f) << c.dt;
        EXPECT_EQ(w.frameSeconds, c.dt);
    }
}

TEST_F(WorldFrameTest, EveryLogicStepRunsTheObjectLoopOnce) {
    putObject(0, kIdleRoutine);
    putObject(63, kIdleRoutine);
    w.update(0.1f);  // first frame: one step
    EXPECT_EQ(ageOf(0), 1u);
    EXPECT_EQ(t.map.lastDt, 0.0f);
    w.update(0.1f);  // six steps
    EXPECT_EQ(ageOf(0), 7u);
    EXPECT_EQ(ageOf(63), 7u);
    EXPECT_EQ(routineOf(0), kIdleRoutine);
    EXPECT_EQ(t.map.advances, 2);
    EXPECT_FLOAT_EQ(t.map.lastDt, 0.1f);
    // Each step hides every console sprite.
    EXPECT_EQ(t.image->read8(kSpriteTable + 1), kSpriteHiddenY);
    EXPECT_EQ(t.image->read8(kSpriteTable + 4 * 127 + 1), kSpriteHiddenY);
}

TEST_F(WorldFrameTest, CarrySetFreesTheRecordExceptForTheFollower) {
    // The location probe leaves bit 7 of its request byte as the carry.
    t.image->write8(kProbeRequest, 0x82);
    putObject(0, 0x3264);
    putObject(1, kIdleRoutine);
    w.stepsThisFrame = 1;
    w.firstStepOfFrame = 1;
    w.updateObjects();
    EXPECT_EQ(routineOf(0), 0u);
    EXPECT_EQ(ageOf(0), 0u);
    // The next behaviour starts with carry clear: an unknown key leaves it
    // so, and its record stays and ages.
    EXPECT_EQ(routineOf(1), kIdleRoutine);
    EXPECT_EQ(ageOf(1), 1u);

    // So does a script object stopping on its first opcode with opcode 6
    // (which leaves carry as it was), right after a script that ended with
    // opcode 82 (carry set, freed).
    constexpr uint32_t kScriptObjectRoutine = 0x0F63;
    constexpr uint32_t kEndAt = 0x0700;
    constexpr uint32_t kHaltAt = 0x0701;
    constexpr uint8_t kOpScriptEnd = 82;
    constexpr uint8_t kOpHalt = 6;
    t.image->write8(0x10000 + kEndAt, kOpScriptEnd);
    t.image->write8(0x10000 + kHaltAt, kOpHalt);
    const uint32_t scripts[2][2] = {{4, kEndAt}, {5, kHaltAt}};
    for (const auto& [slot, at] : scripts) {
        putObject(static_cast<int>(slot), kScriptObjectRoutine);
        t.image->write16(fieldAddress(recordOffset(static_cast<int>(slot)), worldobj::kScriptAddress), at);
        t.image->write8(fieldAddress(recordOffset(static_cast<int>(slot)), worldobj::kScriptBank), 1);
    }
    w.updateObjects();
    EXPECT_EQ(routineOf(4), 0u);
    EXPECT_EQ(routineOf(5), kScriptObjectRoutine);
    EXPECT_EQ(ageOf(5), 1u);
    putObject(1, 0);
    putObject(5, 0);
    EXPECT_EQ(w.firstStepOfFrame, 1);

    // A follower whose event script ends reports the end as its carry: the
    // record stays and ages, and the frame's first step is over.
    constexpr uint32_t kScriptAt = 0x0600;
    constexpr uint8_t kOpEnd = 82;
    t.image->write8(0x10000 + kScriptAt, kOpEnd);
    t.image->write8(kProbeRequest, 1);
    t.image->write8(kProbeLast, 1);
    const uint32_t follower = recordOffset(2);
    putObject(2, kFollowerRoutine);
    t.image->write8(fieldAddress(follower, worldobj::kMemberIndex), 1);
    t.image->write8(fieldAddress(follower, worldobj::kState), 1);  // runs its script (1 + 4 x probe state 1)
    t.image->write16(fieldAddress(follower, worldobj::kScriptAddress), kScriptAt);
    t.image->write8(fieldAddress(follower, worldobj::kScriptBank), 1);
    w.updateObjects();
    EXPECT_EQ(routineOf(2), kFollowerRoutine);
    EXPECT_EQ(ageOf(2), 1u);
    EXPECT_EQ(w.firstStepOfFrame, 0);
    EXPECT_EQ(t.image->read16(kCurrentRoutine), kFollowerRoutine);
    EXPECT_EQ(t.image->read16(kCurrentObject), follower);

    // Once done it keeps still with the carry clear.
    w.firstStepOfFrame = 1;
    putObject(3, kFollowerRoutine);
    t.image->write8(fieldAddress(recordOffset(3), worldobj::kMemberIndex), 2);
    w.updateObjects();
    EXPECT_EQ(w.firstStepOfFrame, 1);
    EXPECT_EQ(ageOf(2), 2u);
    EXPECT_EQ(ageOf(3), 1u);
}

TEST_F(WorldFrameTest, FrameStepCopiesRegistersScanlineWordsAndBrightness) {
    MemoryImage& m = *t.image;
    m.write8(kBgModeShadow, 0x09);
    m.write8(kMosaicShadow, 0x0F);
    for (uint32_t i = 0; i < 15; ++i) m.write8(kWindowShadows + i, 0x40 + i);
    m.write8(kFixedBlue, 0x11);
    m.write8(kFixedGreen, 0x12);
    m.write8(kFixedRed, 0x13);
    for (uint32_t i = 0; i < 10; ++i) m.write16(kLineScrollWords + 2 * i, 0x1000 + i);
    m.write16(kScanlineWord, 0xBEEF);
    m.write8(kBrightnessShadowA, 0x80);
    t.work->playData.brightness = 16;
    m.write8(kChangeFlags, 0xFF);
    w.stepsThisFrame = 1;
    w.frameStep();
    EXPECT_EQ(m.read8(kRegBgMode), 0x09u);
    EXPECT_EQ(m.read8(kRegMosaic), 0x0Fu);
    EXPECT_EQ(m.read8(0x123), 0x40u);
    EXPECT_EQ(m.read8(0x131), 0x4Eu);
    EXPECT_EQ(m.read8(kRegFixedColour), 0x13u | 0x20u);  // red is written last
    const uint32_t lineTargets[10] = {0x26A36, 0x26A39, 0x26A43, 0x26A46, 0x26A50,
                                      0x26A53, 0x26A5D, 0x26A60, 0x26A6A, 0x26A6D};
    for (uint32_t i = 0; i < 10; ++i) EXPECT_EQ(m.read16(lineTargets[i]), 0x1000 + i);
    for (uint32_t a : {0x28919u, 0x2891Cu, 0x2891Fu, 0x28922u}) EXPECT_EQ(m.read16(a), 0xBEEFu);
    EXPECT_EQ(m.read8(kRegBrightness), 0x8Fu);  // brightness 16 counts as 15
    EXPECT_EQ(m.read8(kChangeFlags), 0u);
}

TEST_F(WorldFrameTest, ScanlineBufferIsClearedWhenTheTransferIsOff) {
    std::memset(w.scanlineBuffer, 0x5A, sizeof w.scanlineBuffer);
    t.image->write8(kHdmaShadow, 0x01);
    w.frameStep();
    EXPECT_EQ(w.hdmaOn, 1);
    EXPECT_EQ(w.scanlineBuffer[895], 0x5A);
    EXPECT_EQ(t.image->read8(kRegHdmaEnable), 0x01u);
    t.image->write8(kHdmaShadow, 0x02);
    w.frameStep();
    EXPECT_EQ(w.hdmaOn, 0);
    EXPECT_EQ(w.scanlineBuffer[0], 0);
    EXPECT_EQ(w.scanlineBuffer[895], 0);
}

TEST_F(WorldFrameTest, SelectComesFromThePadOrTheWorldMenu) {
    menutest::FakePad pad;
    VirtualController* saved = activeVirtualController;
    activeVirtualController = &pad;
    struct Case {
        uint32_t pressed;
        int menuButtons;
        uint32_t select;
    };
    const Case cases[] = {{0, 0, 0}, {0x04, 0, 1}, {0, 0x04, 1}, {0x01, 0x40, 0}};
    for (const Case& c : cases) {
        pad.pressed = c.pressed;
        w.menuButtons = c.menuButtons;
        w.frameStep();
        EXPECT_EQ(t.image->read8(kSelectPressed), c.select) << c.pressed << " " << c.menuButtons;
    }
    activeVirtualController = saved;
}

TEST_F(WorldFrameTest, CameraFollowsTheLayerPairOfTheWorld) {
    t.image->write16(kLayer1ScrollX, 100);
    t.image->write16(kLayer1ScrollY, 40);
    t.image->write16(kLayer2ScrollX, 300);
    t.image->write16(kLayer2ScrollY, 8);
    w.frameStep();
    EXPECT_EQ(t.map.cameraX, -100.0f);
    EXPECT_EQ(t.map.cameraY, 232.0f);
    w.worldIndex = 5;
    w.frameStep();
    EXPECT_EQ(t.map.cameraX, -300.0f);
    EXPECT_EQ(t.map.cameraY, 200.0f);
}

TEST_F(WorldFrameTest, MinimapOpensInModeSixAndClosesWithOneSoundBackToWalking) {
    t.image->write8(kWorldMode, kWorldModeMinimap);
    soundPort()->lastSoundPortCommand = SoundPortCommand{};
    w.update(1.0f / 60.0f);
    EXPECT_EQ(t.map.opens, 1);
    EXPECT_EQ(w.minimapOpen, 1);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0x19);
    // While the minimap is shown only the map advances, without weather.
    const int advances = t.map.advances;
    putObject(0, kIdleRoutine);
    EXPECT_TRUE(w.waitForMinimap(0.02f));
    EXPECT_EQ(t.map.advances, advances + 1);
    EXPECT_FALSE(t.map.lastWeather);
    EXPECT_EQ(t.map.lastColourMath, 0);
    EXPECT_EQ(ageOf(0), 0u);

    t.map.viewShown = false;
    soundPort()->lastSoundPortCommand = SoundPortCommand{};
    EXPECT_TRUE(w.waitForMinimap(0.02f));
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0x19);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.p1, 0);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.p2, 0x80);
    EXPECT_EQ(t.image->read8(kWorldMode), static_cast<uint32_t>(kWorldModeWalk));
    EXPECT_EQ(w.minimapOpen, 0);
    EXPECT_EQ(ageOf(0), 0u);  // that frame runs no logic
    soundPort()->lastSoundPortCommand = SoundPortCommand{};
    EXPECT_FALSE(w.waitForMinimap(0.02f));
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0);
}

TEST_F(WorldFrameTest, ModeSwitchActsOnceAfterTheLogicSteps) {
    struct Case {
        int mode;
        uint32_t brightness;  // the brightness byte an entrance exit waits on
        std::vector<int> results;
        int modeAfter;
        bool leaves;
    };
    const Case cases[] = {
        {kWorldModeLoaded, 0x0F, {}, kWorldModeLoaded, false},
        {kWorldModeWalk, 0x0F, {}, kWorldModeWalk, false},
        {kWorldModeAuto, 0x0F, {}, kWorldModeAuto, false},
        {kWorldModeDestination, 0x0F, {kWorldResultField}, kWorldModeDestination, true},
        {kWorldModeEntrance, 0x0F, {}, kWorldModeEntrance, false},
        {kWorldModeEntrance, 0x00, {kWorldResultField}, kWorldModeEntrance, true},
        {kWorldModeHalt, 0x0F, {}, kWorldModeHalt, false},
        // Mode 5 found at the start of a frame: the menu has returned.
        {kWorldModeMenu, 0x0F, {}, kWorldModeWalk, false},
        {kWorldModeEraSelect, 0x0F, {kWorldResultEraSelect}, kWorldModeWalk, false},
        {kWorldModeIdle, 0x0F, {}, kWorldModeIdle, false},
        {kWorldModeEnding, 0x0F, {kWorldResultClearSave}, kWorldModeEnding, true},
        {0xFF, 0x0F, {}, 0xFF, false},
    };
    for (const Case& c : cases) {
        worldtest::WorldTestWork fresh;
        WorldImpl& world = *fresh.world;
        world.stepsThisFrame = 1;
        fresh.image->write8(kWorldMode, static_cast<uint32_t>(c.mode));
        fresh.image->write8(kBrightnessShadowB, c.brightness);
        world.runMode();
        EXPECT_EQ(fresh.results, c.results) << c.mode;
        EXPECT_EQ(fresh.image->read8(kWorldMode), static_cast<uint32_t>(c.modeAfter)) << c.mode;
        EXPECT_EQ(world.leaving != 0, c.leaves) << c.mode;
    }
}

TEST_F(WorldFrameTest, MenuReturnsToAWalkingWorldThatDrawsAgain) {
    putObject(0, kIdleRoutine);
    w.update(1.0f / 60.0f);
    // The player asks for the menu (Y) during the logic steps.
    menutest::FakePad pad;
    VirtualController* saved = activeVirtualController;
    activeVirtualController = &pad;
    putObject(1, kPlayerRoutine);
    t.image->write8(kWorldMode, kWorldModeWalk);
    pad.pressed = PadButton::kY;
    w.update(1.0f / 60.0f);
    pad.pressed = 0;
    EXPECT_EQ(t.results, std::vector<int>{kWorldResultMenu});
    EXPECT_EQ(t.image->read8(kWorldMode), static_cast<uint32_t>(kWorldModeMenu));
    EXPECT_EQ(w.leaving, 0);
    const int advances = t.map.advances;
    const uint32_t age = ageOf(0);
    // The first frame after the menu scene is popped restores and walks on:
    // the logic runs, the map draws and no second menu is asked for.
    w.directPage() = 3;
    w.update(1.0f / 60.0f);
    EXPECT_EQ(t.image->read8(kWorldMode), static_cast<uint32_t>(kWorldModeWalk));
    EXPECT_EQ(w.directPage(), 0);
    EXPECT_EQ(t.results, std::vector<int>{kWorldResultMenu});
    EXPECT_EQ(t.map.advances, advances + 1);
    EXPECT_GT(ageOf(0), age);
    activeVirtualController = saved;
}

TEST_F(WorldFrameTest, EntranceExitReportsOnceTheScreenIsDark) {
    t.image->write8(kWorldMode, kWorldModeEntrance);
    t.image->write8(kBrightnessShadowB, 0x0F);
    w.exitStarted = 1;
    w.update(1.0f / 60.0f);
    EXPECT_TRUE(t.results.empty());
    EXPECT_EQ(t.map.advances, 1);
    t.image->write8(kBrightnessShadowB, 0);
    w.update(1.0f / 60.0f);
    EXPECT_EQ(t.results, std::vector<int>{kWorldResultField});
    // From then on nothing of the world is drawn.
    EXPECT_EQ(t.map.advances, 1);
}

TEST(WorldResultsTest, OnlyResultsThatReplaceTheSceneStopTheWorld) {
    struct Case {
        int result;
        bool leaves;
    };
    const Case cases[] = {{kWorldResultField, true},    {kWorldResultMenu, false},
                          {kWorldResultClearSave, true}, {kWorldResultEraSelect, false}};
    for (const Case& c : cases) {
        worldtest::WorldTestWork fresh;
        WorldImpl& world = *fresh.world;
        world.handResult(c.result);
        EXPECT_EQ(fresh.results, std::vector<int>{c.result});
        EXPECT_EQ(world.leaving != 0, c.leaves) << c.result;
        // The world draws again when the pushed scene returns.
        world.update(1.0f / 60.0f);
        EXPECT_EQ(fresh.map.advances, c.leaves ? 0 : 1) << c.result;
    }
}

TEST_F(WorldFrameTest, EraSelectionDoesNotWaitOnTheDirectPage) {
    // The world only ever sets the direct-page slot to 0, so a stale value
    // there must not hold the hand-over back.
    t.image->write8(kWorldMode, kWorldModeEraSelect);
    w.directPage() = 1;
    w.update(1.0f / 60.0f);
    EXPECT_EQ(t.results, std::vector<int>{kWorldResultEraSelect});
    EXPECT_EQ(t.image->read8(kWorldMode), static_cast<uint32_t>(kWorldModeWalk));
    EXPECT_EQ(w.leaving, 0);
    w.update(1.0f / 60.0f);
    EXPECT_EQ(t.results, std::vector<int>{kWorldResultEraSelect});
    EXPECT_EQ(t.map.advances, 2);
}

TEST_F(WorldFrameTest, VisitedWorldBitsExceptDuringTheTitleDemo) {
    const struct {
        int world;
        uint8_t demo;
        int32_t bits;
    } cases[] = {{0, 0, 0}, {1, 0, 0x01}, {2, 0, 0x02}, {3, 0, 0}, {4, 0, 0x08}, {7, 0, 0}, {1, 1, 0}};
    for (const auto& c : cases) {
        t.work->commonData.commonBlock[61] = 0x40;
        t.work->commonData.demoActive = c.demo;
        w.worldIndex = c.world;
        w.markVisitedWorld();
        EXPECT_EQ(t.work->commonData.commonBlock[61], 0x40 | c.bits) << c.world;
    }
}

TEST_F(WorldFrameTest, WeatherShowsOnceRaised) {
    // On from construction, and a raised request keeps itself latched.
    for (int frame = 0; frame < 3; ++frame) {
        w.update(1.0f / 60.0f);
        EXPECT_TRUE(t.map.lastWeather) << frame;
    }
    // Off: the map's whole-map redraw request or behaviour 0x75A6 raise it.
    w.weatherVisible = 0;
    w.redrawLatch = 0;
    w.update(1.0f / 60.0f);
    EXPECT_FALSE(t.map.lastWeather);
    t.map.redraw = true;
    w.update(1.0f / 60.0f);
    EXPECT_TRUE(t.map.lastWeather);
    t.map.redraw = false;
    w.weatherVisible = 0;
    w.redrawLatch = 0;
    putObject(0, 0x75A6);
    w.update(1.0f / 60.0f);
    EXPECT_TRUE(t.map.lastWeather);
    // The second layer variant always shows it.
    putObject(0, 0);
    w.weatherVisible = 0;
    w.redrawLatch = 0;
    w.layerVariant = 1;
    w.update(1.0f / 60.0f);
    EXPECT_TRUE(t.map.lastWeather);
    EXPECT_EQ(w.weatherVisible, 0);
}

TEST(WorldButtonRulesTest, ModeRidingFlagAndClassicInterface) {
    struct Case {
        int mode, riding, flags;
        bool classic;
        WorldButtonsShown shown;
    };
    const Case cases[] = {
        {1, 0, 0x00, false, {true, false, true}},
        {1, 2, 0x20, false, {true, true, true}},
        {1, 2, 0x1F, false, {true, false, true}},
        {1, 3, 0x20, false, {true, false, true}},
        {1, 2, 0x20, true, {true, false, false}},  // classic: no button at all
        {0, 2, 0x20, false, {false, true, true}},  // the whole layer hides outside mode 1
        {6, 0, 0x00, true, {false, false, false}},
    };
    for (const Case& c : cases) {
        const WorldButtonsShown s = worldButtonsShown(c.mode, c.riding, c.flags, c.classic);
        EXPECT_EQ(s.menuLayer, c.shown.menuLayer) << c.mode << " " << c.riding << " " << c.flags << " " << c.classic;
        EXPECT_EQ(s.mapButton, c.shown.mapButton) << c.mode << " " << c.riding << " " << c.flags << " " << c.classic;
        EXPECT_EQ(s.rightButtons, c.shown.rightButtons) << c.mode << " " << c.riding << " " << c.flags;
    }
}

}  // namespace
