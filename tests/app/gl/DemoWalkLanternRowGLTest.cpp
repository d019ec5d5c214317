// The door of the third stop (tools/demodata/README.md): from where the
// opening leaves the leader in Wick Cottage, the player walks west onto the
// door in the wall and comes out on Lantern Row, the second map, in front
// of the cottage's door there, to Lantern Row's own music; walking back up
// onto that door leads into the cottage again, just inside its door.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/AppDelegate.h"
#include "core/state/GameWork.h"
#include "field/FieldScene.h"
#include "field/logic/FieldContext.h"
#include "field/render/FieldMap.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/AtelObjectWords.h"
#include "shell/SceneFlow.h"
#include "sound/game/SoundPort.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneShot.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "tools/demodata/sound/DemoSoundBank.h"
#include "ui/input/PadButton.h"

namespace {

using apptest::hold;
using apptest::idle;

constexpr int kRowWalkLimit = 900;
constexpr int kArrivalFrames = 300;  // the field leaves one map and fades the next in
constexpr int kBrightnessFull = 15;
constexpr int kWalkFrames = 400;     // seven tiles at a pixel a frame, with time to spare
constexpr int kHoldStep = 6;

const AtelObject* leaderBody() {
    const int operand = gameWork->playData.partyObjects[0];
    if (operand < 0 || (operand & 0x80) != 0) return nullptr;
    return &gameWork->commonData.fieldObjects[operand / 2];
}

// Holds `direction` a few frames at a time until the field has left its
// map (so the key is not held into the next one), then lets frames pass
// until it shows map `map` at full brightness.
bool walkUntilMap(apptest::PadWalk& walk, uint32_t direction, int map) {
    const int from = gameWork->playData.mapId;
    for (int frame = 0; frame < kWalkFrames && gameWork->playData.mapId == from; frame += kHoldStep) {
        if (!walk.run({hold(direction, kHoldStep)})) return false;
    }
    for (int frame = 0; frame < kArrivalFrames; ++frame) {
        if (gameWork->playData.mapId == map && gameWork->playData.brightness == kBrightnessFull &&
            currentSceneId == kSceneField && leaderBody() != nullptr) {
            return walk.run({idle(10)});
        }
        if (!walk.run({idle(1)})) return false;
    }
    return false;
}

TEST(DemoWalkLanternRowGLTest, TheCottageDoorLeadsToLanternRowAndBack) {
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    {
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching()) << "no display: run under xvfb-run";
        apptest::PadWalk walk(app);
        ASSERT_TRUE(apptest::walkNewGameToField(walk, kRowWalkLimit)) << walk.failure();
        ASSERT_EQ(gameWork->playData.mapId, demofield::kCottageMap);
        EXPECT_EQ(soundPortState.currentMusic, demosound::kCottageMusic);

        // West along the leader's row to the door in the wall.
        ASSERT_TRUE(walkUntilMap(walk, PadButton::kLeft, demofield::kLanternRowMap)) << "Lantern Row did not open";
        const AtelObject* leader = leaderBody();
        ASSERT_NE(leader, nullptr);
        EXPECT_EQ(leader->v[atelword::kTileX], demofield::kRowArrivalX);
        EXPECT_EQ(leader->v[atelword::kTileY], demofield::kRowArrivalY);
        EXPECT_EQ(soundPortState.currentMusic, demofield::kLanternRowMusic) << "Lantern Row plays its own music";
        auto* scene = apptest::runningLayer<FieldScene>();
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(scene->fieldContext, nullptr);
        ASSERT_NE(scene->fieldContext->fieldMap, nullptr);
        EXPECT_EQ(scene->fieldContext->fieldMap->layerSet.layerWidth[0], demofield::kLanternRowWidth);
        apptest::sceneShot("lantern-row", "MERIDIAN_SHOTS");

        // Up onto the cottage's door: back inside, by the west door.
        ASSERT_TRUE(walkUntilMap(walk, PadButton::kUp, demofield::kCottageMap))
            << "the cottage did not open again; the leader is at " << leader->v[atelword::kTileX] << ","
            << leader->v[atelword::kTileY] << " on map " << gameWork->playData.mapId;
        leader = leaderBody();
        ASSERT_NE(leader, nullptr);
        EXPECT_EQ(leader->v[atelword::kTileX], demofield::kCottageArrivalX);
        EXPECT_EQ(leader->v[atelword::kTileY], demofield::kCottageArrivalY);
        EXPECT_EQ(soundPortState.currentMusic, demosound::kCottageMusic);

        app.applicationWillTerminate();
        shutdownGame();
    }
    apptest::DemoLaunch::finish();
}

}  // namespace
