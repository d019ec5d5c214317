// The world map stop of the demo game: from a new game on the field, the
// field's world result leads through the delay scene to the world scene,
// which starts on a cleared work area. World 0's event script fades the
// picture in from black, lets the party walk, creates the player and counts
// half-seconds in its object. The leader shows on the island, walks one
// grid step at a time in eight directions with the pad and stops where the
// open sea begins, also when walking diagonally along it. The world's menu
// button pushes the menu over it; closing the menu brings the world back
// walking, with its logic and its script running again.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/AppDelegate.h"
#include "core/GameWork.h"
#include "core/MemoryImage.h"
#include "engine/Image.h"
#include "engine/LayerColor.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneShot.h"
#include "ui/PadButton.h"
#include "ui/VirtualStick.h"
#include "ui/VirtualStick4.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldModes.h"
#include "world/WorldObject.h"
#include "world/WorldScene.h"

namespace {

using apptest::hold;
using apptest::idle;
using apptest::tap;
using apptest::tapUntilScene;
using apptest::waitForScene;

constexpr int kWorldWalkLimit = 900;
// Frames the world runs before it is looked at.
constexpr int kWorldWalkFrames = 30;
// World 0's event script: an object running bank 1 from 0x400 that counts
// half-seconds in its byte 0x22 after a fade-in of one second.
constexpr uint32_t kWorldWalkScriptRoutine = 0x0F63;
constexpr uint32_t kWorldWalkScriptFirst = 0x0400;
constexpr uint32_t kWorldWalkScriptLast = 0x040F;
constexpr uint32_t kWorldWalkCounter = 0x22;
constexpr int kWorldWalkFadeFrames = 60;
// The player's behaviour key.
constexpr uint32_t kWorldWalkPlayerRoutine = 0x3404;
// Where the field's gate puts the party on the world: tile (96, 70), in
// the middle of the island below its road, facing down.
constexpr int kWorldWalkEntryColumn = 96;
constexpr int kWorldWalkEntryRow = 70;
constexpr uint32_t kWorldWalkTilePixels = 8;
// One grid step takes 8 logic steps; a walk holds a little longer and then
// waits for the step under way to end.
constexpr int kWorldWalkHoldFrames = 10;
constexpr int kWorldWalkSettleFrames = 12;
// Long enough to reach the shore from the entry point.
constexpr int kWorldWalkToShoreFrames = 300;
// The leader's coat colour in the demo's party picture.
constexpr int kWorldWalkCoat[3] = {0xE0, 0x60, 0x20};
constexpr int kWorldWalkColourTolerance = 8;
constexpr int kWorldWalkFigurePixels = 20;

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

// The record offset of the player's object, or 0.
uint32_t worldPlayerObject() {
    for (int k = 0; k < worldobj::kRecordCount; ++k) {
        const uint32_t x = worldobj::recordOffset(k);
        if (memoryImage->read16(worldobj::fieldAddress(x, worldobj::kRoutine)) == kWorldWalkPlayerRoutine) return x;
    }
    return 0;
}

uint32_t scriptCount(uint32_t x) { return memoryImage->read8(worldobj::fieldAddress(x, kWorldWalkCounter)); }

int playerX(uint32_t x) { return static_cast<int>(memoryImage->read16(worldobj::fieldAddress(x, worldobj::kPosX))); }
int playerY(uint32_t x) { return static_cast<int>(memoryImage->read16(worldobj::fieldAddress(x, worldobj::kPosY))); }

// Pixels of the shot in the leader's coat colour.
int coatPixels(cocos2d::Image* shot) {
    if (shot == nullptr) return 0;
    const unsigned char* p = shot->getData();
    const size_t pixels = static_cast<size_t>(shot->getWidth()) * static_cast<size_t>(shot->getHeight());
    int count = 0;
    for (size_t i = 0; i < pixels; ++i, p += 4) {
        if (std::abs(p[0] - kWorldWalkCoat[0]) <= kWorldWalkColourTolerance &&
            std::abs(p[1] - kWorldWalkCoat[1]) <= kWorldWalkColourTolerance &&
            std::abs(p[2] - kWorldWalkCoat[2]) <= kWorldWalkColourTolerance) {
            ++count;
        }
    }
    return count;
}

int sign(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

TEST(DemoWalkWorldGLTest, TheLeaderWalksTheIslandAndTheMenuComesBackToIt) {
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    {
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching()) << "no display: run under xvfb-run";
        apptest::PadWalk walk(app);
        ASSERT_TRUE(apptest::walkNewGameToField(walk, kWorldWalkLimit)) << walk.failure();

        // The gate at the end of the field's last map hands the world result
        // and the world's entry point (its map data comes with the field's
        // map jumps).
        gameWork->playData.entryX = kWorldWalkEntryColumn;
        gameWork->playData.entryY = kWorldWalkEntryRow;
        gameWork->playData.entryDirection = 1;
        SceneFlow::advance(1);
        ASSERT_TRUE(walk.run({waitForScene(kSceneWorld, kWorldWalkLimit), idle(kWorldWalkFrames)})) << walk.failure();
        WorldScene* world = apptest::runningLayer<WorldScene>();
        ASSERT_NE(world, nullptr);
        WorldImpl& impl = *world->impl;
        EXPECT_EQ(impl.leaving, 0);
        EXPECT_EQ(memoryImage->read8(worldimage::kWorldMode), static_cast<uint32_t>(kWorldModeWalk));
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

        // The leader stands at the entry point and shows.
        const uint32_t player = worldPlayerObject();
        ASSERT_NE(player, 0u);
        EXPECT_EQ(playerX(player), static_cast<int>(kWorldWalkEntryColumn * kWorldWalkTilePixels));
        EXPECT_EQ(playerY(player), static_cast<int>(kWorldWalkEntryRow * kWorldWalkTilePixels));
        EXPECT_GE(coatPixels(apptest::sceneShot("world-stand", "MERIDIAN_SHOT_DIR")), kWorldWalkFigurePixels);

        // Eight directions, one grid step or two each, back where it began.
        const struct {
            uint32_t buttons;
            int dx, dy;
        } moves[] = {
            {PadButton::kUp, 0, -1},
            {PadButton::kDown, 0, 1},
            {PadButton::kLeft, -1, 0},
            {PadButton::kRight, 1, 0},
            {PadButton::kUp | PadButton::kLeft, -1, -1},
            {PadButton::kDown | PadButton::kRight, 1, 1},
            {PadButton::kUp | PadButton::kRight, 1, -1},
            {PadButton::kDown | PadButton::kLeft, -1, 1},
        };
        for (const auto& m : moves) {
            const int x0 = playerX(player);
            const int y0 = playerY(player);
            ASSERT_TRUE(walk.run({hold(m.buttons, kWorldWalkHoldFrames), idle(kWorldWalkSettleFrames)})) << walk.failure();
            const int dx = playerX(player) - x0;
            const int dy = playerY(player) - y0;
            EXPECT_EQ(sign(dx), m.dx) << m.buttons;
            EXPECT_EQ(sign(dy), m.dy) << m.buttons;
            EXPECT_EQ(dx % static_cast<int>(kWorldWalkTilePixels), 0) << m.buttons;
            EXPECT_EQ(dy % static_cast<int>(kWorldWalkTilePixels), 0) << m.buttons;
        }
        EXPECT_GE(coatPixels(apptest::sceneShot("world-walk", "MERIDIAN_SHOT_DIR")), kWorldWalkFigurePixels);

        // Down to the shore: the open sea stops the leader.
        ASSERT_TRUE(walk.run({hold(PadButton::kDown, kWorldWalkToShoreFrames), idle(kWorldWalkSettleFrames)}))
            << walk.failure();
        const int shoreX = playerX(player);
        const int shoreY = playerY(player);
        EXPECT_GT(shoreY, static_cast<int>(kWorldWalkEntryRow * kWorldWalkTilePixels));
        const int below = shoreY / static_cast<int>(kWorldWalkTilePixels);
        const int column = shoreX / static_cast<int>(kWorldWalkTilePixels);
        EXPECT_NE((impl.tileAttributeAt(column - 1, below) | impl.tileAttributeAt(column, below)) & 3, 0)
            << "the tiles below the leader block";
        ASSERT_TRUE(walk.run({hold(PadButton::kDown, kWorldWalkHoldFrames), idle(kWorldWalkSettleFrames)}))
            << walk.failure();
        EXPECT_EQ(playerY(player), shoreY);
        // Diagonally along the shore only the free part of the step is made.
        ASSERT_TRUE(walk.run({hold(PadButton::kDown | PadButton::kLeft, kWorldWalkHoldFrames),
                              idle(kWorldWalkSettleFrames)}))
            << walk.failure();
        EXPECT_EQ(playerY(player), shoreY);
        EXPECT_LE(playerX(player), shoreX);
        EXPECT_GE(coatPixels(apptest::sceneShot("world-shore", "MERIDIAN_SHOT_DIR")), kWorldWalkFigurePixels);

        // The menu button asks for the menu: it is pushed over the world;
        // leaving it brings the world back walking and running.
        const uint32_t countBeforeMenu = scriptCount(script);
        ASSERT_TRUE(walk.run({tapUntilScene(PadButton::kY, kSceneMenu, kWorldWalkLimit)})) << walk.failure();
        ASSERT_TRUE(walk.run({
            tapUntilScene(PadButton::kCancel, kSceneWorld, kWorldWalkLimit),
            idle(kWorldWalkFrames),
        })) << walk.failure();
        ASSERT_EQ(apptest::runningLayer<WorldScene>(), world);
        EXPECT_EQ(impl.leaving, 0);
        EXPECT_EQ(memoryImage->read8(worldimage::kWorldMode), static_cast<uint32_t>(kWorldModeWalk));
        EXPECT_GE(scriptCount(script), countBeforeMenu);
        EXPECT_EQ(activeVirtualStick, static_cast<VirtualStick*>(world->stick));
        EXPECT_EQ(worldPlayerObject(), player);
        const int yBeforeUp = playerY(player);
        ASSERT_TRUE(walk.run({hold(PadButton::kUp, kWorldWalkHoldFrames), idle(kWorldWalkSettleFrames)}))
            << walk.failure();
        EXPECT_LT(playerY(player), yBeforeUp);

        app.applicationWillTerminate();
        shutdownGame();
    }
    apptest::DemoLaunch::finish();
}

}  // namespace
