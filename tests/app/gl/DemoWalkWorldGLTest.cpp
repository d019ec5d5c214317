// The world map stop of the demo game, as far as the world shows today: from
// a new game on the field, the field's world result leads through the delay
// scene to the world scene, which starts on a cleared work area. World 0's
// event script fades the picture in from black and counts half-seconds in
// its object (the party comes with the world's behaviours). The world's menu
// request pushes the menu over it; closing the menu brings the world back
// walking, with its logic and its script running again.
#include <gtest/gtest.h>

#include <cstring>

#include "app/AppDelegate.h"
#include "core/GameWork.h"
#include "core/MemoryImage.h"
#include "engine/LayerColor.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/PadWalk.h"
#include "ui/PadButton.h"
#include "ui/VirtualStick.h"
#include "ui/VirtualStick4.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldModes.h"
#include "world/WorldObject.h"
#include "world/WorldScene.h"

namespace {

using apptest::idle;
using apptest::tapUntilScene;
using apptest::waitForScene;

constexpr int kWorldWalkLimit = 900;
// Frames the world runs before it is looked at.
constexpr int kWorldWalkFrames = 30;
// A behaviour key no table knows: its object stays and ages every step.
constexpr uint32_t kWorldWalkIdleRoutine = 0x1234;
// The player's behaviour key.
constexpr uint32_t kWorldWalkPlayerRoutine = 0x3404;
// World 0's event script: an object running bank 1 from 0x400 that counts
// half-seconds in its byte 0x22 after a fade-in of one second.
constexpr uint32_t kWorldWalkScriptRoutine = 0x0F63;
constexpr uint32_t kWorldWalkScriptFirst = 0x0400;
constexpr uint32_t kWorldWalkScriptLast = 0x0408;
constexpr uint32_t kWorldWalkCounter = 0x22;
constexpr int kWorldWalkFadeFrames = 60;

uint32_t idleObjectAge() {
    return memoryImage->read16(worldobj::fieldAddress(worldobj::recordOffset(0), worldobj::kAge));
}

// The record offset of the object running the world's event script, or 0.
uint32_t worldScriptObject() {
    for (int k = 0; k < worldobj::kRecordCount; ++k) {
        const uint32_t x = worldobj::recordOffset(k);
        const uint32_t at = memoryImage->read16(worldobj::fieldAddress(x, worldobj::kScriptAddress));
        if (memoryImage->read16(worldobj::fieldAddress(x, worldobj::kRoutine)) == kWorldWalkScriptRoutine &&
            memoryImage->read8(worldobj::fieldAddress(x, worldobj::kScriptBank)) == 1 && at >= kWorldWalkScriptFirst &&
            at <= kWorldWalkScriptLast) {
            return x;
        }
    }
    return 0;
}

uint32_t scriptCount(uint32_t x) { return memoryImage->read8(worldobj::fieldAddress(x, kWorldWalkCounter)); }

TEST(DemoWalkWorldGLTest, FieldReachesTheWorldAndTheMenuComesBackToIt) {
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    {
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching()) << "no display: run under xvfb-run";
        apptest::PadWalk walk(app);
        ASSERT_TRUE(apptest::walkNewGameToField(walk, kWorldWalkLimit)) << walk.failure();

        // The gate at the end of the field's last map hands the world result
        // (its map data comes with the field's map jumps).
        SceneFlow::advance(1);
        ASSERT_TRUE(walk.run({waitForScene(kSceneWorld, kWorldWalkLimit), idle(kWorldWalkFrames)})) << walk.failure();
        WorldScene* world = apptest::runningLayer<WorldScene>();
        ASSERT_NE(world, nullptr);
        WorldImpl& impl = *world->impl;
        EXPECT_EQ(impl.leaving, 0);
        EXPECT_EQ(memoryImage->read8(worldimage::kWorldMode), static_cast<uint32_t>(kWorldModeLoaded));
        EXPECT_EQ(activeVirtualStick, static_cast<VirtualStick*>(world->stick));
        // The world's event script fades the picture in from black over a
        // second and then counts in its object.
        ASSERT_NE(world->fadeLayer, nullptr);
        EXPECT_LT(world->fadeLayer->getOpacity(), 255);
        ASSERT_TRUE(walk.run({idle(kWorldWalkFadeFrames)})) << walk.failure();
        EXPECT_EQ(world->fadeLayer->getOpacity(), 0);
        const uint32_t script = worldScriptObject();
        ASSERT_NE(script, 0u);
        EXPECT_GE(scriptCount(script), 1u);
        EXPECT_EQ(impl.scriptFaults, 0);

        // An object of the world runs once per logic step.
        memoryImage->write16(worldobj::fieldAddress(worldobj::recordOffset(0), worldobj::kRoutine),
                             kWorldWalkIdleRoutine);
        ASSERT_TRUE(walk.run({idle(kWorldWalkFrames)})) << walk.failure();
        const uint32_t ageBeforeMenu = idleObjectAge();
        EXPECT_GE(ageBeforeMenu, static_cast<uint32_t>(kWorldWalkFrames));

        // The player routine asks for the menu (mode 5) during a logic step:
        // the menu is pushed over the world; leaving it brings the world back
        // walking and running.
        memoryImage->write16(worldobj::fieldAddress(worldobj::recordOffset(1), worldobj::kRoutine),
                             kWorldWalkPlayerRoutine);
        impl.standInHook = [](const char* routine) {
            if (std::strcmp(routine, "playerBehaviour") == 0) memoryImage->write8(worldimage::kWorldMode, kWorldModeMenu);
        };
        ASSERT_TRUE(walk.run({waitForScene(kSceneMenu, kWorldWalkLimit)})) << walk.failure();
        impl.standInHook = nullptr;
        memoryImage->write16(worldobj::fieldAddress(worldobj::recordOffset(1), worldobj::kRoutine), 0);
        ASSERT_TRUE(walk.run({
            tapUntilScene(PadButton::kCancel, kSceneWorld, kWorldWalkLimit),
            idle(kWorldWalkFrames),
        })) << walk.failure();
        ASSERT_EQ(apptest::runningLayer<WorldScene>(), world);
        EXPECT_EQ(impl.leaving, 0);
        EXPECT_EQ(memoryImage->read8(worldimage::kWorldMode), static_cast<uint32_t>(kWorldModeWalk));
        EXPECT_GT(idleObjectAge(), ageBeforeMenu + static_cast<uint32_t>(kWorldWalkFrames) / 2);
        EXPECT_GE(scriptCount(script), 3u);
        EXPECT_EQ(activeVirtualStick, static_cast<VirtualStick*>(world->stick));

        app.applicationWillTerminate();
        shutdownGame();
    }
    apptest::DemoLaunch::finish();
}

}  // namespace
