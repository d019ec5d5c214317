// A battle on the demo game's second map: Lantern Row's monster, the
// bramble mite, starts a battle from its script once the leader walks up
// beside it. The field takes its snapshot with the mite as battle record 0,
// the battle layer opens over the street and shows it with the mite drawn
// as its foe, the mite's tech selects background effect 0, and when the
// mite has fallen the field comes back with the party where it stood and
// the mite gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "app/AppDelegate.h"
#include "battle/Battle.h"
#include "battle/SceneBattle.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "field/FieldScene.h"
#include "field/context/FieldContext.h"
#include "field/objects/Character.h"
#include "field/script/AtelObjectFields.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoBattleStart.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneShot.h"
#include "ui/input/PadButton.h"

namespace demobattle {

using apptest::tap;

constexpr int kBattleSceneLimit = 900;
constexpr int kMonsterObject = 4;
constexpr int kBattleFrameLimit = 1200;
constexpr int kMiteMonsterId = 93;     // the NPC sprite the mite wears: its monster id
constexpr int kTechFrameLimit = 600;  // frames for the mite to cast its tech
// The battle's own brightness (0 dark - 15 full), which the field's
// brightness overlay shows while a battle runs.
constexpr uint32_t kBattleBrightness = 0x29B00;
constexpr int kFullBrightness = 15;
constexpr int kMiteUnit = 3;  // the first monster slot
// Two of the demo mite's colours that nothing else on the battle screen has.
constexpr int kMiteHighlight[3] = {0x60, 0xA8, 0x48};
constexpr int kMiteEyes[3] = {0xF0, 0xE0, 0x60};

// Whether the picture shows colour (r, g, b) within a small tolerance at
// any of its pixels.
bool shotShowsColour(cocos2d::Image* shot, int r, int g, int b) {
    constexpr int kTolerance = 6;
    if (shot == nullptr) return false;
    const unsigned char* p = shot->getData();
    const size_t pixels = static_cast<size_t>(shot->getWidth()) * static_cast<size_t>(shot->getHeight());
    for (size_t i = 0; i < pixels; ++i, p += 4) {
        if (std::abs(p[0] - r) <= kTolerance && std::abs(p[1] - g) <= kTolerance && std::abs(p[2] - b) <= kTolerance) {
            return true;
        }
    }
    return false;
}

TEST(DemoBattleGLTest, ScriptedBattleOpensAndReturnsToLanternRow) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCottage(walk, kBattleSceneLimit)) << walk.failure();

        // The monster asks for its battle: the field takes the monster in
        // view and the battle layer opens over the street.
        // The settings' fastest battle speed: the fight's turns come soonest.
        gameWork->optionData.battleSpeed = apptest::kFastestBattleSpeed;
        auto* battle = apptest::startDemoBattle(walk);
        ASSERT_NE(battle, nullptr) << "no battle layer " << walk.failure();
        FieldContext* field = apptest::demoBattleField();
        ASSERT_NE(field, nullptr);
        ASSERT_EQ(gameWork->playData.partyObjects[0], 2);
        const AtelObject& leader = gameWork->commonData.fieldObjects[1];
        const AtelObject& monster = gameWork->commonData.fieldObjects[kMonsterObject];
        EXPECT_EQ(monster.v[atelword::kRunClass], 5);
        const int leaderX = leader.v[atelword::kTileX];
        const int leaderY = leader.v[atelword::kTileY];
        const int32_t leaderPosX = leader.v[atelword::kPosX];
        EXPECT_EQ(gameWork->playData.battleMonstersA[0], 2 * kMonsterObject);
        EXPECT_EQ(field->subState, FieldContext::kBattleRunning);
        EXPECT_EQ(gameWork->battleData.participantCharacters[0], field->npcCharacters[1]);
        // The mite is battle record 0 and its sprite the first monster's.
        EXPECT_EQ(monster.v[atelword::kRecordCode], 0x40);
        EXPECT_EQ(gameWork->playData.battleMonstersB[0], 2 * kMonsterObject);
        EXPECT_EQ(gameWork->sharedStateData.monsterRecords[0].monsterId, kMiteMonsterId);
        EXPECT_EQ(gameWork->sharedStateData.monsterRecords[0].inFight, 1);
        EXPECT_EQ(gameWork->battleData.participantCharacters[3], field->npcCharacters[kMonsterObject]);
        BattleScreen& screen = battle->scene->screen;
        ASSERT_NE(screen.battleCharacter, nullptr) << "the battle's own sprite sheet";

        // The mite casts its tech: its effect selects background effect 0.
        bool selected = false;
        for (int frame = 0; frame < kTechFrameLimit && !selected && field->battle != nullptr; ++frame) {
            ASSERT_TRUE(walk.run({apptest::idle(1)})) << walk.failure();
            selected = screen.background.currentTexture != nullptr;
        }
        ASSERT_TRUE(selected) << "no background effect selected";
        EXPECT_EQ(screen.backgroundNumber, 0);

        // The battle is shown over the street at full brightness: the
        // street's light cobbles are on the screen.
        EXPECT_EQ(memoryImage->read8(kBattleBrightness), kFullBrightness);
        ASSERT_TRUE(walk.run({apptest::idle(2)})) << walk.failure();
        cocos2d::Image* shot = apptest::sceneShot("battle", "FIELD_GL_DUMP");
        EXPECT_TRUE(shotShowsColour(shot, 17 * 255 / 31, 16 * 255 / 31, 14 * 255 / 31)) << "the street's cobbles";

        // The foe is drawn by the battle (while it runs, the field's sprite
        // passes give way to the battle's object planes): the mite's object
        // is in the screen's draw list, and its highlight and eye colours
        // show while its sprite is shown and go when it is hidden.
        EXPECT_NE(std::find(std::begin(screen.drawList), std::end(screen.drawList), kMiteUnit), std::end(screen.drawList));
        EXPECT_TRUE(shotShowsColour(shot, kMiteHighlight[0], kMiteHighlight[1], kMiteHighlight[2])) << "the mite's highlight";
        EXPECT_TRUE(shotShowsColour(shot, kMiteEyes[0], kMiteEyes[1], kMiteEyes[2])) << "the mite's eyes";
        Character* mite = field->npcCharacters[kMonsterObject];
        ASSERT_NE(mite, nullptr);
        mite->visible = false;
        ASSERT_TRUE(walk.run({apptest::idle(2)})) << walk.failure();
        cocos2d::Image* hidden = apptest::sceneShot("battle-no-foe", "FIELD_GL_DUMP");
        EXPECT_FALSE(shotShowsColour(hidden, kMiteHighlight[0], kMiteHighlight[1], kMiteHighlight[2])) << "the colour is the mite's";
        mite->visible = true;

        // The battle runs to its end (decide answers whatever it asks).
        bool back = false;
        for (int frame = 0; frame < kBattleFrameLimit && !back; frame += 10) {
            ASSERT_TRUE(walk.run({tap(PadButton::kDecide), apptest::idle(9)})) << walk.failure();
            back = field->battle == nullptr && field->subState == FieldContext::kBattleStart;
        }
        ASSERT_TRUE(back) << "the battle did not end";
        ASSERT_TRUE(walk.run({apptest::idle(10)})) << walk.failure();

        // The field is back: running, the party where it stood and shown,
        // the script read again and the fallen mite gone from the street.
        EXPECT_EQ(apptest::demoBattleField(), field);
        EXPECT_EQ(field->mode, FieldContext::kModeRunning);
        EXPECT_EQ(gameWork->commonData.battleActive, 0);
        EXPECT_EQ(gameWork->playData.fieldRequest & kRequestBattle, 0);
        EXPECT_EQ(monster.v[atelword::kVisible], 0);
        EXPECT_NE(monster.v[atelword::kRunInterval] & atelword::kDisabledBit, 0);
        EXPECT_EQ(leader.v[atelword::kTileX], leaderX);
        EXPECT_EQ(leader.v[atelword::kTileY], leaderY);
        EXPECT_EQ(leader.v[atelword::kPosX], leaderPosX);
        ASSERT_NE(field->npcCharacters[1], nullptr);
        EXPECT_TRUE(field->npcCharacters[1]->visible);
    });
}

}  // namespace demobattle
