// The first stop of the demo game (tools/demodata/README.md): the program
// starts on the demo data, and the player skips the logo and the demo movie,
// opens the title menu, picks New Game and goes through the manual and the
// mode select to the field, with the keyboard only; past the opening, the
// field loads the first map, Wick Cottage, from its files, and the lamps'
// colours cycle. On the field the menu button opens the menu over it and closing the menu
// brings the field back. The cottage's script makes Pell the leader's body,
// placed on the cottage floor, which walks while a direction is held, and
// sends a second figure walking along the floor's lower row; the cottage's
// keeper, a tile north of the leader, says its line when talked to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/AppDelegate.h"
#include "core/state/GameWork.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/renderer/Texture2D.h"
#include "field/FieldScene.h"
#include "field/context/FieldContext.h"
#include "field/objects/Character.h"
#include "field/render/FieldMap.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/AtelObjectWords.h"
#include "shell/SceneFlow.h"
#include "sound/game/SoundPort.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/FieldMapPixels.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneShot.h"
#include "tools/demodata/field/DemoCottage.h"
#include "tools/demodata/sound/DemoSoundBank.h"
#include "ui/input/PadButton.h"
#include "ui/message/MsgWindow.h"

namespace {

using apptest::tap;
using apptest::tapUntilScene;
using apptest::waitForScene;

// Most frames any one step may take: the logo alone lasts nine seconds.
constexpr int kSceneLimit = 900;

// The field context of the running field scene, or null.
FieldContext* runningField() {
    cocos2d::Scene* scene = cocos2d::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return nullptr;
    for (cocos2d::Node* child : scene->getChildren()) {
        if (auto* field = dynamic_cast<FieldScene*>(child)) return field->fieldContext.get();
    }
    return nullptr;
}

// The field map of the running field scene, or null.
FieldMap* runningFieldMap() {
    FieldContext* field = runningField();
    return field != nullptr ? field->fieldMap : nullptr;
}

// Wick Cottage's lamp colours: palette animation rotates output colours
// 17-23, which start as the source colours.
constexpr int kFlameFirst = 17;
constexpr int kFlameColours = 7;
bool flameMoved() {
    const CommonData& common = gameWork->commonData;
    for (int i = kFlameFirst; i < kFlameFirst + kFlameColours; ++i) {
        const cocos2d::Color4B& out = common.paletteBanks[2][i];
        const cocos2d::Color4B& source = common.paletteBanks[0][i];
        if (out.r != source.r || out.g != source.g || out.b != source.b) return true;
    }
    return false;
}

using apptest::mapPixelShown;
using apptest::mapShowsColour;
using apptest::ShownColour;

TEST(DemoWalkGLTest, NewGameReachesTheField) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(walk.run({
            waitForScene(kSceneLogo, kSceneLimit),
            // Decide skips the logo and the demo movie.
            tapUntilScene(PadButton::kDecide, kSceneTitle, kSceneLimit),
            // The first decide skips the title's opening, the second opens
            // the menu on New Game, the third picks it.
            tap(PadButton::kDecide),
            tap(PadButton::kDecide),
            apptest::idle(10),
            tap(PadButton::kDecide),
            waitForScene(kSceneManual, kSceneLimit),
            tapUntilScene(PadButton::kDecide, kSceneModeSelect, kSceneLimit),
            // Past the three settings rows to the row that starts the game.
            tap(PadButton::kDown),
            tap(PadButton::kDown),
            tap(PadButton::kDown),
            tap(PadButton::kDecide),
            waitForScene(kSceneField, kSceneLimit),
        })) << walk.failure();

        // The new game started on map 0, with the opening credits to come.
        ASSERT_NE(gameWork, nullptr);
        EXPECT_EQ(gameWork->playData.mapId, 0);
        EXPECT_EQ(gameWork->commonData.titleReturnCode, 0);
        // The opening (the credits, then the hero's name) brings the field
        // back on the cottage.
        ASSERT_TRUE(apptest::walkOpeningToCottage(walk, kSceneLimit)) << walk.failure();

        // Wick Cottage came from its files: two 16 x 16-chip layers as
        // index textures 1024 pixels wide (with the six columns of its
        // extension on each side and the field's 96-pixel margin, 544
        // pixels, to a power of two), the overlay of the walls' upper
        // halves, the chip pictures, and a palette whose flame colours
        // rotate every eight frames (so of two looks nine frames apart one
        // shows them moved).
        ASSERT_TRUE(walk.run({apptest::idle(20)})) << walk.failure();
        FieldMap* map = runningFieldMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->layerSet.layerWidth[0], 16);
        for (int layer : {0, 1, 3}) {
            ASSERT_NE(map->layerSet.layerTextures[layer], nullptr) << layer;
            EXPECT_EQ(map->layerSet.layerTextures[layer]->getPixelsWide(), 1024) << layer;
            EXPECT_EQ(map->layerSet.layerTextures[layer]->getPixelsHigh(), 256) << layer;
        }
        EXPECT_EQ(map->layerSet.layerTextures[2], nullptr);
        EXPECT_NE(map->layerSet.mapchipTextures[0], nullptr);
        EXPECT_EQ(gameWork->commonData.palAnimaChannels[0].type, 0x20);
        EXPECT_EQ(soundPort()->soundPortState.currentMusic, demosound::kCottageMusic) << "entering the cottage starts its music";
        bool moved = flameMoved();
        ASSERT_TRUE(walk.run({apptest::idle(9)})) << walk.failure();
        moved = moved || flameMoved();
        EXPECT_TRUE(moved);

        // Once the field has faded in, the menu button (Y) pushes the menu;
        // leaving it pops back to the field, which comes back at full
        // brightness with its hand-over finished.
        ASSERT_TRUE(walk.run({
            tapUntilScene(PadButton::kY, kSceneMenu, kSceneLimit),
            tapUntilScene(PadButton::kCancel, kSceneField, kSceneLimit),
            apptest::idle(10),
        })) << walk.failure();
        EXPECT_EQ(gameWork->commonData.transitionPending, 0);
        EXPECT_EQ(gameWork->playData.brightness, 15);

        // The field is drawn: the cottage's corner wall chip shows its stone
        // colour (palette 1 colour 10) in its lower half, which layer 0
        // draws, and in its upper half, which the high-priority layer draws.
        FieldMap* drawn = runningFieldMap();
        ASSERT_NE(drawn, nullptr);
        cocos2d::Image* shot = apptest::sceneShot("field", "FIELD_GL_DUMP");
        const ShownColour stone{14 * 255 / 31, 14 * 255 / 31, 15 * 255 / 31};
        for (const cocos2d::Vec2& at : {cocos2d::Vec2(2.5f, 10.5f), cocos2d::Vec2(10.5f, 2.5f)}) {
            const ShownColour got = mapPixelShown(drawn, shot, at.x, at.y);
            EXPECT_NEAR(got.r, stone.r, 3) << at.x << "," << at.y;
            EXPECT_NEAR(got.g, stone.g, 3) << at.x << "," << at.y;
            EXPECT_NEAR(got.b, stone.b, 3) << at.x << "," << at.y;
        }

        // The cottage's event script ran its start-up (story byte 2, bit 0)
        // and goes on counting its turns in 16-bit variable 1 frame by frame.
        EXPECT_EQ(gameWork->playData.vars[2] & 1, 1);
        const auto turnsCounted = [] { return gameWork->playData.vars[514] | gameWork->playData.vars[515] << 8; };
        const int32_t turns = turnsCounted();
        EXPECT_GT(turns, 0);
        ASSERT_TRUE(walk.run({apptest::idle(20)})) << walk.failure();
        EXPECT_GT(turnsCounted(), turns);

        // The script's second object became the leader's body: Pell's sprite
        // is loaded into its slot, stands where the script placed it and is
        // in the field's draw list.
        ASSERT_EQ(gameWork->playData.partyObjects[0], 2);
        FieldContext* field = runningField();
        ASSERT_NE(field, nullptr);
        ASSERT_NE(field->npcCharacters[1], nullptr);
        EXPECT_FALSE(field->npcCharacters[1]->unloaded);
        const AtelObject& leader = gameWork->commonData.fieldObjects[1];
        EXPECT_EQ(leader.v[atelword::kRunClass], 0);
        constexpr int kLeaderTileX = 7;
        constexpr int kLeaderTileY = 9;
        EXPECT_EQ(leader.v[atelword::kTileX], kLeaderTileX);
        EXPECT_EQ(leader.v[atelword::kTileY], kLeaderTileY);
        EXPECT_EQ(leader.v[atelword::kVisible], 1);
        bool listed = false;
        for (int i = 0; i < field->listCount; ++i) listed = listed || field->drawList[i] == 1;
        EXPECT_TRUE(listed);

        // The keeper stands a tile north of the leader. Turning up to face
        // it and pressing decide runs its talk function: its first line
        // opens in the message window, and decide goes through its talk
        // until the window closes, after which the keeper goes back to
        // standing.
        const AtelObject& keeper = gameWork->commonData.fieldObjects[3];
        EXPECT_EQ(keeper.v[atelword::kTileX], kLeaderTileX);
        EXPECT_EQ(keeper.v[atelword::kTileY], kLeaderTileY - 1);
        ASSERT_TRUE(walk.run({tap(PadButton::kUp), tap(PadButton::kDecide), apptest::idle(20)})) << walk.failure();
        EXPECT_EQ(leader.v[atelword::kTileY], kLeaderTileY) << "the keeper is in the way";
        ASSERT_NE(field->msgWindow, nullptr);
        EXPECT_EQ(field->msgWindow->opened, 1);
        EXPECT_EQ(gameWork->playData.msgRequestSpeaker, 2 * 3);
        EXPECT_EQ(gameWork->playData.msgRequestLine, demofield::kKeeperLine);
        bool said = false;
        for (const std::string& line : field->msgWindow->lines) said = said || line == demofield::kKeeperSays;
        EXPECT_TRUE(said) << "the keeper's line is on the window";
        // Her talk goes on to a question (down picks its first answer).
        constexpr int kCloseTries = 40;
        const auto talking = [&] {
            return gameWork->playData.msgRequestState != 0 || keeper.v[atelword::kPriorityLevel] != atelword::kBaseLevel;
        };
        for (int i = 0; i < kCloseTries && talking(); ++i) {
            if (field->msgWindow->revealState == kMsgChoosing) {
                ASSERT_TRUE(walk.run({tap(PadButton::kDown)})) << walk.failure();
            }
            ASSERT_TRUE(walk.run({tap(PadButton::kDecide), apptest::idle(4)})) << walk.failure();
        }
        EXPECT_EQ(gameWork->playData.msgRequestState, 0);
        EXPECT_EQ(field->msgWindow->opened, 0);
        ASSERT_TRUE(walk.run({apptest::idle(10)})) << walk.failure();
        EXPECT_EQ(keeper.v[atelword::kPriorityLevel], atelword::kBaseLevel);

        // Holding right walks the leader east a pixel a frame; the walker
        // has meanwhile moved along its row.
        const AtelObject& walker = gameWork->commonData.fieldObjects[2];
        const int32_t walkerStart = walker.v[atelword::kPosX];
        const int32_t leaderStart = leader.v[atelword::kPosX];
        constexpr int kHeldFrames = 30;
        constexpr int32_t kPixel = 16;  // position units per pixel
        ASSERT_TRUE(walk.run({apptest::hold(PadButton::kRight, kHeldFrames)})) << walk.failure();
        EXPECT_GE(leader.v[atelword::kPosX] - leaderStart, (kHeldFrames / 2) * kPixel);
        EXPECT_EQ(leader.v[atelword::kTileY], kLeaderTileY);
        EXPECT_EQ(leader.v[atelword::kDirection], 3);
        EXPECT_NE(walker.v[atelword::kPosX], walkerStart);
        EXPECT_EQ(walker.v[atelword::kVisible], 1);

        // The leader's whole figure shows where it now stands: its hair in
        // the upper 16 pixels above its feet, its boots in the lower.
        FieldMap* after = runningFieldMap();
        ASSERT_NE(after, nullptr);
        cocos2d::Image* walkedShot = apptest::sceneShot("field-walked", "FIELD_GL_DUMP");
        const int feetX = leader.v[atelword::kPosX] / kPixel;
        const int feetY = leader.v[atelword::kPosY] / kPixel;
        constexpr int kFigureHalf = 16;
        const ShownColour hair{0x78, 0x46, 0x28};
        const ShownColour boots{0x32, 0x28, 0x1E};
        EXPECT_TRUE(mapShowsColour(after, walkedShot, feetX - 10, feetY - 2 * kFigureHalf - 4, 20, kFigureHalf, hair));
        EXPECT_TRUE(mapShowsColour(after, walkedShot, feetX - 10, feetY - kFigureHalf + 4, 20, kFigureHalf, boots));
    });
}

}  // namespace
