// Lantern Row, stops 3 to 6 of the demo game (tools/demodata/README.md),
// walked with the pad alone from a game saved just past the opening
// (DemoSavedStart.h). The door: from where the opening leaves the leader in
// Wick Cottage, the player walks west onto the door in the wall and comes
// out on Lantern Row, the second map, in front of the cottage's door there,
// to Lantern Row's own music; walking back up onto that door leads into the
// cottage again, just inside its door. The mite walks to and fro on the
// street and starts its battle when the leader stands beside it; after the
// fight the street comes back without it, Dov walks up beside the leader
// and says he joins, seen while he speaks (the party held still), then
// follows the leader close behind, and the mite stays gone after a visit to
// the cottage. The gate at the street's east end opens the world map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/AppDelegate.h"
#include "core/state/GameWork.h"
#include "field/FieldScene.h"
#include "field/context/FieldContext.h"
#include "field/render/FieldMap.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/AtelObjectWords.h"
#include "shell/SceneFlow.h"
#include "sound/game/SoundPort.h"
#include "tests/app/gl/DemoBattleStart.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLanternRowRoute.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/FieldMessageSteps.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/app/gl/StackedPartyChecks.h"
#include "tools/demodata/field/DemoFieldLines.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "tools/demodata/sound/DemoSoundBank.h"
#include "tools/demodata/world/DemoWorldIsland.h"
#include "ui/input/PadButton.h"

namespace {

using apptest::idle;
using apptest::tap;

constexpr int kRowWalkLimit = 900;

const AtelObject* leaderBody() { return apptest::fieldLeader(); }

TEST(DemoWalkLanternRowGLTest, TheCottageDoorLeadsToLanternRowAndBack) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCottage(walk, kRowWalkLimit)) << walk.failure();
        ASSERT_EQ(gameWork->playData.mapId, demofield::kCottageMap);
        EXPECT_EQ(soundPort()->soundPortState.currentMusic, demosound::kCottageMusic);

        // West along the leader's row to the door in the wall.
        ASSERT_TRUE(apptest::walkThroughDoor(walk, PadButton::kLeft, demofield::kLanternRowMap)) << "Lantern Row did not open";
        const AtelObject* leader = leaderBody();
        ASSERT_NE(leader, nullptr);
        EXPECT_EQ(leader->v[atelword::kTileX], demofield::kRowArrivalX);
        EXPECT_EQ(leader->v[atelword::kTileY], demofield::kRowArrivalY);
        EXPECT_EQ(soundPort()->soundPortState.currentMusic, demofield::kLanternRowMusic) << "Lantern Row plays its own music";
        auto* scene = apptest::runningLayer<FieldScene>();
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(scene->fieldContext, nullptr);
        ASSERT_NE(scene->fieldContext->fieldMap, nullptr);
        EXPECT_EQ(scene->fieldContext->fieldMap->layerSet.layerWidth[0], demofield::kLanternRowWidth);
        apptest::sceneShot("lantern-row", "MERIDIAN_SHOTS");

        // Up onto the cottage's door: back inside, by the west door.
        ASSERT_TRUE(apptest::walkThroughDoor(walk, PadButton::kUp, demofield::kCottageMap))
            << "the cottage did not open again; the leader is at " << leader->v[atelword::kTileX] << ","
            << leader->v[atelword::kTileY] << " on map " << gameWork->playData.mapId;
        leader = leaderBody();
        ASSERT_NE(leader, nullptr);
        EXPECT_EQ(leader->v[atelword::kTileX], demofield::kCottageArrivalX);
        EXPECT_EQ(leader->v[atelword::kTileY], demofield::kCottageArrivalY);
        EXPECT_EQ(soundPort()->soundPortState.currentMusic, demosound::kCottageMusic);
    });
}

constexpr int kMiteWatchFrames = 120;
constexpr int kMiteGoneFrames = 20;
constexpr int kFightFrameLimit = 3000;
constexpr int kDovFollowLimit = 300;  // frames at most for Dov to become the follower
constexpr int kDovLinesHeldFrames = 24;  // the pad held while Dov speaks: more than a tile's walk
// The follow check: three tiles at a walk, six at a run, then a moment's
// stop for the follower to close up.
constexpr int kFollowWalkFrames = 48;
constexpr int kFollowStopFrames = 12;
constexpr int kTilePixels = 16;
constexpr int kUnitsPerPixel = 16;  // an object's position units per pixel
constexpr int kRowObjectShown = 1;
constexpr int kFirstFollowerClass = 1;  // the run class of party slot 1's body

const AtelObject& rowObject(int object) { return gameWork->commonData.fieldObjects[object]; }

// While Dov speaks: he stands on the tile beside the leader's, on the
// leader's row, and the picture (kept as shotName) shows his green coat
// whole in his figure's box, and Pell's pale blue one whole in his.
void expectDovSeenBesideLeader(FieldContext& field, const char* shotName) {
    const AtelObject& dov = rowObject(demofield::kRowDovObject);
    const AtelObject* leader = leaderBody();
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(std::abs(dov.v[atelword::kTileX] - leader->v[atelword::kTileX]), 1)
        << shotName << ": Dov is not beside the leader";
    EXPECT_EQ(dov.v[atelword::kTileY], leader->v[atelword::kTileY]) << shotName << ": Dov is off the leader's row";
    cocos2d::Image* shot = apptest::sceneShot(shotName, "MERIDIAN_SHOTS");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(apptest::figureColourCount(field.fieldMap, shot, dov, apptest::kStackedFigureWidth,
                                         apptest::kStackedFigureHeight, apptest::kStackedDovCoat),
              apptest::kStackedWholeTunic)
        << shotName << ": Dov's coat is not seen whole";
    EXPECT_EQ(apptest::figureColourCount(field.fieldMap, shot, *leader, apptest::kStackedFigureWidth,
                                         apptest::kStackedFigureHeight, apptest::kStackedPellTunic),
              apptest::kStackedWholeTunic)
        << shotName << ": Pell's coat is not seen whole";
}

// Each walk a suite of its own: ctest runs a display suite as one test, and
// the three run side by side.
TEST(DemoWalkLanternRowMiteGLTest, TheMiteFightsTheLeaderThenDovJoinsAndTheMiteStaysGone) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToLanternRow(walk, kRowWalkLimit)) << walk.failure();
        ASSERT_TRUE(apptest::walkOutToLanternRow(walk)) << walk.failure();
        FieldContext* field = apptest::lanternRowField();
        ASSERT_NE(field, nullptr);

        // The mite walks along its row, drawn with its figure.
        const AtelObject& mite = rowObject(demofield::kRowMiteObject);
        ASSERT_NE(field->npcCharacters[demofield::kRowMiteObject], nullptr) << "the mite's figure did not load";
        EXPECT_EQ(mite.v[atelword::kTileY], demofield::kMiteRow);
        int westmost = mite.v[atelword::kTileX];
        int eastmost = westmost;
        for (int frame = 0; frame < kMiteWatchFrames; ++frame) {
            ASSERT_TRUE(walk.run({idle(1)})) << walk.failure();
            westmost = std::min(westmost, mite.v[atelword::kTileX]);
            eastmost = std::max(eastmost, mite.v[atelword::kTileX]);
        }
        EXPECT_GE(westmost, demofield::kMiteWest);
        EXPECT_LE(eastmost, demofield::kMiteEast);
        EXPECT_GE(eastmost - westmost, 2) << "the mite does not walk";
        EXPECT_EQ(mite.v[atelword::kVisible] & kRowObjectShown, kRowObjectShown);
        apptest::sceneShot("lantern-row-mite", "MERIDIAN_SHOTS");
        // Dov waits by the hedge, not yet in the party.
        EXPECT_EQ(rowObject(demofield::kRowDovObject).v[atelword::kTileX], demofield::kDovX);
        EXPECT_NE(gameWork->playData.partyOrder[1], demofield::kDovCharacter);

        // Beside it, the battle opens with the mite as battle record 0 (its
        // turns come soonest: the fight's pace is not looked at here).
        gameWork->optionData.battleSpeed = apptest::kFastestBattleSpeed;
        ASSERT_TRUE(apptest::walkToMiteBattle(walk)) << "no battle " << walk.failure();
        EXPECT_EQ(mite.v[atelword::kRecordCode], demofield::kMiteRecordCode);
        EXPECT_EQ(gameWork->playData.battleMonstersB[0], 2 * demofield::kRowMiteObject);

        // The fight runs to its end (decide answers whatever it asks).
        bool back = false;
        for (int frame = 0; frame < kFightFrameLimit && !back; frame += 10) {
            ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(9)})) << walk.failure();
            back = field->battle == nullptr && field->subState == FieldContext::kBattleStart;
        }
        ASSERT_TRUE(back) << "the battle did not end";
        ASSERT_TRUE(walk.run({idle(20)})) << walk.failure();

        // The street is back without the mite, and Dov has joined: the
        // party's second member.
        EXPECT_EQ(mite.v[atelword::kVisible], 0);
        EXPECT_EQ(gameWork->playData.partyOrder[1], demofield::kDovCharacter);

        // He walks up beside the leader, says he comes along and the
        // window says he has joined, the party held still while the lines
        // show; each line comes from him, seen whole beside the leader,
        // not hidden by the window or under the leader.
        EXPECT_TRUE(apptest::awaitMessageDrawn(walk, demofield::kDovJoins)) << "Dov's joining is not told";
        expectDovSeenBesideLeader(*field, "lantern-row-dov-joins");
        const int heldColumn = apptest::fieldLeaderTile(atelword::kTileX);
        ASSERT_TRUE(walk.run({apptest::hold(PadButton::kRight, kDovLinesHeldFrames)})) << walk.failure();
        EXPECT_EQ(apptest::fieldLeaderTile(atelword::kTileX), heldColumn) << "the leader walked while Dov spoke";
        ASSERT_TRUE(apptest::decideToText(walk, demofield::kDovJoined)) << walk.failure();
        EXPECT_TRUE(apptest::awaitMessageDrawn(walk, demofield::kDovJoined));
        expectDovSeenBesideLeader(*field, "lantern-row-dov-joined");
        ASSERT_TRUE(apptest::decideUntilClosed(walk)) << walk.failure();

        // He walks as the party's first follower, his body the party's
        // second object, shown on the street.
        const AtelObject& dov = rowObject(demofield::kRowDovObject);
        apptest::idleUntil(
            walk,
            [&dov] {
                return dov.v[atelword::kRunClass] == kFirstFollowerClass &&
                       (dov.v[atelword::kVisible] & kRowObjectShown) == kRowObjectShown;
            },
            kDovFollowLimit);
        EXPECT_EQ(dov.v[atelword::kRunClass], kFirstFollowerClass);
        EXPECT_EQ(dov.v[atelword::kVisible] & kRowObjectShown, kRowObjectShown);
        EXPECT_EQ(gameWork->playData.partyObjects[1], 2 * demofield::kRowDovObject);
        ASSERT_NE(field->npcCharacters[demofield::kRowDovObject], nullptr);

        // He keeps close: after a few tiles east along the street and a
        // moment's stop he stands on the leader's row right behind him,
        // within a tile at a walk (cancel held) and two at a run.
        ASSERT_TRUE(apptest::walkColumnThenRow(walk, apptest::fieldLeaderTile(atelword::kTileX), apptest::kRowWalkRow))
            << walk.failure();
        struct Pace {
            const char* what;
            uint32_t buttons;
            int mostPixelsBehind;
        };
        const Pace paces[] = {{"walking", PadButton::kRight | PadButton::kCancel, kTilePixels},
                              {"running", PadButton::kRight, 2 * kTilePixels}};
        for (const Pace& pace : paces) {
            SCOPED_TRACE(pace.what);
            ASSERT_TRUE(walk.run({apptest::hold(pace.buttons, kFollowWalkFrames), idle(kFollowStopFrames)}))
                << walk.failure();
            const AtelObject* leader = leaderBody();
            ASSERT_NE(leader, nullptr);
            EXPECT_EQ(dov.v[atelword::kTileY], leader->v[atelword::kTileY]) << "Dov is off the leader's row";
            const int behind = (leader->v[atelword::kPosX] - dov.v[atelword::kPosX]) / kUnitsPerPixel;
            EXPECT_GT(behind, 0) << "Dov is not behind the leader";
            EXPECT_LE(behind, pace.mostPixelsBehind) << "Dov lags behind the leader";
        }

        // Into the cottage and out again: the mite stays gone, Dov follows.
        ASSERT_TRUE(apptest::walkFieldTo(walk, demofield::kRowArrivalX, demofield::kRowArrivalY)) << walk.failure();
        ASSERT_TRUE(apptest::walkThroughDoor(walk, PadButton::kUp, demofield::kCottageMap)) << walk.failure();
        ASSERT_TRUE(apptest::walkOutToLanternRow(walk)) << walk.failure();
        // The street's start-up has run once it is lit: a moment more for
        // a mite that would come back to show.
        ASSERT_TRUE(walk.run({idle(kMiteGoneFrames)})) << walk.failure();
        EXPECT_EQ(rowObject(demofield::kRowMiteObject).v[atelword::kVisible] & kRowObjectShown, 0)
            << "the mite is back";
        EXPECT_EQ(gameWork->playData.partyObjects[1], 2 * demofield::kRowDovObject);
    });
}

TEST(DemoWalkLanternRowGateGLTest, TheGateAtTheStreetsEndOpensTheWorldMap) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToLanternRow(walk, kRowWalkLimit)) << walk.failure();
        ASSERT_TRUE(apptest::walkToGate(walk)) << walk.failure();
        EXPECT_EQ(gameWork->playData.mapId, demoworld::kWorldMap);
        ASSERT_TRUE(walk.run({idle(apptest::kRoadWorldSettleFrames)})) << walk.failure();
        EXPECT_EQ(apptest::roadLeaderColumn(), demoworld::kGateArrivalColumn / 2);
        EXPECT_EQ(apptest::roadLeaderRow(), demoworld::kGateArrivalRow / 2);
        apptest::sceneShot("lantern-row-gate-world", "MERIDIAN_SHOTS");
        // Up to the place the label names: the Lantern Row Gate.
        ASSERT_TRUE(apptest::walkUpToGatePlace(walk)) << walk.failure();
    });
}

}  // namespace
