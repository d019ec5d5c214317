// The cottage's store room (tools/demodata/README.md): through the door in
// the cottage's east wall and back, and a field where nothing moves: once
// the party stands still there, a frame shows nothing new, so the GL back
// end draws nothing and the window keeps the last frame, which still shows
// the room. With Dov in the party, who comes in at each door standing on
// Pell's spot until Pell walks, Pell is drawn in front of him, whole, in
// the cottage and in the store room.
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "core/PalAnimaSteps.h"
#include "core/state/GameWork.h"
#include "engine/base/Director.h"
#include "engine/renderer/GLBackend.h"
#include "engine/renderer/Renderer.h"
#include "field/script/AtelObjectWords.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoCottageRoute.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/app/gl/ScreenChecks.h"
#include "tests/app/gl/StackedPartyChecks.h"
#include "tools/demodata/field/DemoFieldMap.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "tools/demodata/field/DemoStoreRoom.h"
#include "ui/input/PadButton.h"

namespace {

using apptest::idle;

constexpr int kStoreWalkLimit = 900;
// Frames the room runs after the party has come in, before it is watched:
// the figures finish their steps and the fade is over.
constexpr int kStoreSettleFrames = 60;
// Frames watched while the party stands still.
constexpr int kStillFrames = 60;
// The first flame colour of the map's palette row (row 1), which the
// palette animation turns on every map, the store room's too.
constexpr int kFlameColour = demofield::kPaletteRowColours + demofield::kFlameFirst;

cocos2d::GLBackend* glBackend() {
    return dynamic_cast<cocos2d::GLBackend*>(cocos2d::Director::getInstance()->getRenderer()->getBackend());
}

// The pale coils of wick on the crates (the planks, walls and figures are
// darker or bluer).
bool wickColour(int r, int g, int b) { return r > 170 && g > 160 && b > 100 && r > b + 30; }

TEST(DemoWalkStoreRoomGLTest, TheCottagesEastDoorLeadsIntoTheStoreRoomAndBack) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCottage(walk, kStoreWalkLimit)) << walk.failure();
        ASSERT_TRUE(apptest::walkIntoStoreRoom(walk)) << walk.failure();
        EXPECT_EQ(apptest::fieldLeaderTile(atelword::kTileX), demostore::kStoreArrivalX);
        EXPECT_EQ(apptest::fieldLeaderTile(atelword::kTileY), demostore::kStoreArrivalY);
        cocos2d::Image* room = apptest::sceneShot("store-room", "MERIDIAN_SHOTS");
        ASSERT_NE(room, nullptr);
        EXPECT_FALSE(apptest::shotIsFlat(room));
        EXPECT_GT(apptest::countShotPixels(room, cocos2d::Rect(cocos2d::Vec2::ZERO,
                                                               cocos2d::Director::getInstance()->getWinSize()),
                                           wickColour),
                  0)
            << "no wick crate in the room";

        // Back through the store room's door: the cottage puts the party just
        // inside its east door, not mid-floor as at a new game's start.
        ASSERT_TRUE(apptest::walkThroughDoor(walk, PadButton::kLeft, demofield::kCottageMap)) << walk.failure();
        EXPECT_EQ(apptest::fieldLeaderTile(atelword::kTileX), demostore::kCottageBackX);
        EXPECT_EQ(apptest::fieldLeaderTile(atelword::kTileY), demostore::kCottageBackY);
    });
}

TEST(DemoWalkStoreRoomGLTest, AStillRoomDrawsNothingAndKeepsItsPicture) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCottage(walk, kStoreWalkLimit)) << walk.failure();
        ASSERT_TRUE(apptest::walkIntoStoreRoom(walk)) << walk.failure();
        ASSERT_TRUE(walk.run({idle(kStoreSettleFrames)})) << walk.failure();
        cocos2d::GLBackend* gl = glBackend();
        ASSERT_NE(gl, nullptr);
        gl->resetDrawCallCount();
        // The palette animation goes on turning the flame colours, which no
        // chip of the room shows.
        const cocos2d::Color4B* output = gameWork->commonData.paletteBanks[palanima::kOutputBank];
        const cocos2d::Color4B first = output[kFlameColour];
        bool turned = false;
        for (int frame = 0; frame < kStillFrames; ++frame) {
            ASSERT_TRUE(walk.run({idle(1)})) << walk.failure();
            const cocos2d::Color4B now = output[kFlameColour];
            turned = turned || now.r != first.r || now.g != first.g || now.b != first.b;
        }
        EXPECT_TRUE(turned) << "the palette animation stood still";
        EXPECT_EQ(gl->getDrawCallCount(), 0) << "a still frame drew anew";
        EXPECT_EQ(currentSceneId, kSceneField);

        cocos2d::Image* room = apptest::sceneShot("store-room-still", "MERIDIAN_SHOTS");
        ASSERT_NE(room, nullptr);
        EXPECT_FALSE(apptest::shotIsFlat(room));
    });
}

// A suite of its own, so that each display suite stays short.
TEST(DemoWalkStoreRoomPartyGLTest, PellStandsWholeInFrontOfDovAtTheCottageAndStoreRoomDoors) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        // Dov has joined on Lantern Row; the cottage's door is right above
        // the leader.
        ASSERT_TRUE(apptest::walkSavedGameToLanternRowAfterTheMite(walk, kStoreWalkLimit)) << walk.failure();
        ASSERT_TRUE(apptest::walkThroughDoor(walk, PadButton::kUp, demofield::kCottageMap)) << walk.failure();
        apptest::expectPellWholeInFrontOfDov("cottage-party-arrival");
        ASSERT_TRUE(apptest::walkIntoStoreRoom(walk)) << walk.failure();
        apptest::expectPellWholeInFrontOfDov("store-room-party-arrival");
    });
}

}  // namespace
