// A battle on the demo game's first map: the cottage's monster starts a
// battle from its script once script variable 3 is 1. The field takes its
// snapshot, the battle layer opens over the cottage, and when it has gone
// the field comes back with the party where it stood and the monster's
// script past its battle.
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "core/GameWork.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "field/AtelObjectWords.h"
#include "field/Character.h"
#include "field/FieldContext.h"
#include "field/FieldScene.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/PadWalk.h"
#include "ui/PadButton.h"

namespace demobattle {

using apptest::tap;

constexpr int kBattleSceneLimit = 900;
constexpr int kBattleVariableInt = 512 + 2 * 3;  // script variable 3
constexpr int kMonsterObject = 4;
constexpr int kBattleFrameLimit = 1200;

// The field context of the running field scene, or null.
FieldContext* battleField() {
    auto* scene = apptest::runningLayer<FieldScene>();
    return scene != nullptr ? scene->fieldContext.get() : nullptr;
}

TEST(DemoBattleGLTest, ScriptedBattleOpensAndReturnsToTheCottage) {
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    {
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching()) << "no display: run under xvfb-run";
        apptest::PadWalk walk(app);
        ASSERT_TRUE(apptest::walkNewGameToField(walk, kBattleSceneLimit)) << walk.failure();
        ASSERT_TRUE(walk.run({apptest::idle(40)})) << walk.failure();

        FieldContext* field = battleField();
        ASSERT_NE(field, nullptr);
        ASSERT_EQ(gameWork->playData.partyObjects[0], 2);
        const AtelObject& leader = gameWork->commonData.fieldObjects[1];
        const AtelObject& monster = gameWork->commonData.fieldObjects[kMonsterObject];
        EXPECT_EQ(monster.v[atelword::kRunClass], 5);
        const int leaderX = leader.v[atelword::kTileX];
        const int leaderY = leader.v[atelword::kTileY];
        const int32_t leaderPosX = leader.v[atelword::kPosX];

        // The monster asks for its battle: the field takes the monster in
        // view and the battle layer opens over the cottage.
        gameWork->playData.vars[kBattleVariableInt] = 1;
        bool opened = false;
        for (int frame = 0; frame < 120 && !opened; ++frame) {
            ASSERT_TRUE(walk.run({apptest::idle(1)})) << walk.failure();
            opened = field->battle != nullptr;
        }
        ASSERT_TRUE(opened) << "no battle layer";
        EXPECT_EQ(gameWork->playData.battleMonstersA[0], 2 * kMonsterObject);
        EXPECT_EQ(field->subState, FieldContext::kBattleRunning);
        EXPECT_EQ(gameWork->battleData.participantCharacters[0], field->npcCharacters[1]);

        // The battle runs to its end (decide answers whatever it asks).
        bool back = false;
        for (int frame = 0; frame < kBattleFrameLimit && !back; frame += 10) {
            ASSERT_TRUE(walk.run({tap(PadButton::kDecide), apptest::idle(9)})) << walk.failure();
            back = field->battle == nullptr && field->subState == FieldContext::kBattleStart;
        }
        ASSERT_TRUE(back) << "the battle did not end";
        ASSERT_TRUE(walk.run({apptest::idle(10)})) << walk.failure();

        // The field is back: running, the party where it stood and shown,
        // the script read again and the monster's battle done.
        EXPECT_EQ(battleField(), field);
        EXPECT_EQ(field->mode, FieldContext::kModeRunning);
        EXPECT_EQ(gameWork->commonData.battleActive, 0);
        EXPECT_EQ(gameWork->playData.fieldRequest & kRequestBattle, 0);
        EXPECT_EQ(gameWork->playData.vars[kBattleVariableInt], 0);
        EXPECT_EQ(leader.v[atelword::kTileX], leaderX);
        EXPECT_EQ(leader.v[atelword::kTileY], leaderY);
        EXPECT_EQ(leader.v[atelword::kPosX], leaderPosX);
        ASSERT_NE(field->npcCharacters[1], nullptr);
        EXPECT_TRUE(field->npcCharacters[1]->visible);

        app.applicationWillTerminate();
        shutdownGame();
    }
    apptest::DemoLaunch::finish();
}

}  // namespace demobattle
