// Cinder Ford, the demo game's seventh stop, from a game saved in the ford
// (DemoSavedStart.h; DemoWalkWorldGLTest walks the world's road there). The
// party stands at the ford's east end, the ford's music plays, the river
// and the ferry's lit lamp show. Talked to, the bell's keeper asks whether
// to ring the bell, which ends the game: no leaves the party at the ford;
// yes rings it, the four lamps along the river light one at a time from
// west to east, and the high-speed ending starts. With Dov in the party,
// who stands on Pell's spot on arrival and again after a race until Pell
// walks, Pell is drawn in front of him, whole. The gap in the east hedge
// leads back out to the world, beside the ford; in a 1280 x 720 window,
// which shows more hedge beyond the map's edges, the grass runs through all
// the hedge shown beside either gap, and the west one leads out too, on the
// road on the other side of the stones.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "core/state/PlayData.h"
#include "engine/base/Director.h"
#include "engine/base/UserDefault.h"
#include "engine/base/Utils.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Image.h"
#include "event/engine/SpecialEventRaceAddresses.h"
#include "event/engine/SpecialEventScene.h"
#include "field/FieldScene.h"
#include "field/context/FieldContext.h"
#include "field/render/FieldMap.h"
#include "field/script/AtelObjectWords.h"
#include "shell/SceneFlow.h"
#include "sound/game/SoundPort.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLanternRowRoute.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/DemoWalkFordRoute.h"
#include "tests/app/gl/FieldMapPixels.h"
#include "tests/app/gl/FieldMessageSteps.h"
#include "tests/app/gl/LabelInPicture.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneLabels.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/app/gl/ScreenChecks.h"
#include "tests/app/gl/StackedPartyChecks.h"
#include "tools/demodata/DemoEnding.h"
#include "tools/demodata/field/DemoFieldLines.h"
#include "tools/demodata/field/DemoFieldMap.h"
#include "tools/demodata/field/DemoFord.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "tools/demodata/world/DemoWorldIsland.h"
#include "ui/input/PadButton.h"

namespace {

using apptest::idle;
using apptest::waitForScene;

constexpr int kFordLimit = 900;
// The river's dark water (5-bit 4, 9, 20) as the screen shows it, and how
// many of its pixels show at least: three rows of the map's width.
constexpr int kFordWater[3] = {33, 74, 164};
constexpr int kFordColourTolerance = 10;
constexpr int kFordWaterPixels = 2000;
// Frames the bell's event takes at most: the bell, four lamps, the wait.
constexpr int kFordEventFrames = 1800;
// Frames watched after no: longer than the bell's event would take to light
// its first lamp.
constexpr int kFordNoAnswerFrames = 90;

int colourCount(cocos2d::Image* shot, const int (&rgb)[3]) {
    if (shot == nullptr) return 0;
    const unsigned char* p = shot->getData();
    const size_t pixels = static_cast<size_t>(shot->getWidth()) * static_cast<size_t>(shot->getHeight());
    int count = 0;
    for (size_t i = 0; i < pixels; ++i, p += 4) {
        if (std::abs(p[0] - rgb[0]) <= kFordColourTolerance && std::abs(p[1] - rgb[1]) <= kFordColourTolerance &&
            std::abs(p[2] - rgb[2]) <= kFordColourTolerance) {
            ++count;
        }
    }
    return count;
}

// How many of the lamps along the river are lit, and whether they are the
// westmost ones.
struct LitLamps {
    int count = 0;
    bool westFirst = true;
};

LitLamps litLamps() {
    LitLamps lit;
    bool darkSeen = false;
    for (size_t k = 0; k < std::size(demoford::kLampColumns); ++k) {
        if (apptest::fordLampChip(k) == demoford::kChipLitLamp) {
            ++lit.count;
            if (darkSeen) lit.westFirst = false;
        } else {
            darkSeen = true;
        }
    }
    return lit;
}

TEST(DemoWalkFordGLTest, TheKeeperAsksFirstAndYesRingsTheBellLightsTheLampsAndStartsTheEnding) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCinderFord(walk, apptest::kRoadSceneLimit)) << walk.failure();
        ASSERT_EQ(gameWork->playData.mapId, demoford::kFordMap);
        EXPECT_EQ(apptest::fieldLeaderTile(atelword::kTileX), demoworld::kCinderFordEntryColumn);
        EXPECT_EQ(apptest::fieldLeaderTile(atelword::kTileY), demoworld::kCinderFordEntryRow);
        EXPECT_EQ(soundPort()->soundPortState.currentMusic, demoford::kFordMusic);
        EXPECT_TRUE(isPortMusicPlaying()) << "the ford's music bank did not start";
        EXPECT_EQ(litLamps().count, 0);
        EXPECT_GE(colourCount(apptest::sceneShot("ford", "MERIDIAN_SHOT_DIR"), kFordWater), kFordWaterPixels)
            << "the river does not show";

        // The keeper asks first, since the bell ends the game; no leaves
        // the party at the ford, the lamps dark.
        ASSERT_TRUE(apptest::askBellKeeper(walk)) << walk.failure();
        const std::string question = std::string(demofield::kBellAsks) + "\\" + demofield::kBellNo + "\\" +
                                     demofield::kBellYes;
        EXPECT_TRUE(apptest::awaitMessageDrawn(walk, question)) << "the bell's question is not drawn";
        apptest::sceneShot("ford-bell-question", "MERIDIAN_SHOT_DIR");
        // Up reaches the first choice, no, wherever the cursor starts.
        ASSERT_TRUE(walk.run({apptest::tap(PadButton::kUp), apptest::tap(PadButton::kDecide)})) << walk.failure();
        ASSERT_TRUE(apptest::decideToText(walk, apptest::firstWindowLine(demofield::kBellNotYet))) << walk.failure();
        EXPECT_TRUE(apptest::awaitMessageDrawn(walk, demofield::kBellNotYet));
        ASSERT_TRUE(apptest::decideUntilClosed(walk)) << walk.failure();
        ASSERT_TRUE(walk.run({idle(kFordNoAnswerFrames)})) << walk.failure();
        EXPECT_EQ(currentSceneId, kSceneField) << "no ended the game";
        EXPECT_EQ(gameWork->playData.mapId, demoford::kFordMap);
        EXPECT_EQ(litLamps().count, 0) << "the lamps lit on no";
        EXPECT_NE(gameWork->commonData.commonBlock[demoending::kEndingWordEntry] & 0x3F, demoending::kEndingNumber);

        // Asked again, yes: the keeper rings the bell; the lamps light one
        // at a time, west first.
        ASSERT_TRUE(apptest::talkToBellKeeper(walk)) << walk.failure();
        EXPECT_EQ(apptest::fieldLeaderTile(atelword::kDirection), 2) << "the leader faces the keeper";
        EXPECT_EQ(soundPort()->soundPortState.channelNumber[1], demoford::kBellEffect) << "the bell did not ring";
        std::vector<int> counts;
        bool shot = false;
        for (int n = 0; n < kFordEventFrames && currentSceneId == kSceneField && counts.size() < 5; ++n) {
            const LitLamps lit = litLamps();
            EXPECT_TRUE(lit.westFirst);
            if (counts.empty() || counts.back() != lit.count) counts.push_back(lit.count);
            if (lit.count == 2 && !shot) shot = apptest::sceneShot("ford-lamps", "MERIDIAN_SHOT_DIR") != nullptr;
            ASSERT_TRUE(walk.run({idle(1)})) << walk.failure();
        }
        EXPECT_EQ(counts, (std::vector<int>{0, 1, 2, 3, 4})) << "the lamps light one by one";

        // The ending word is set and the high-speed ending runs.
        ASSERT_TRUE(walk.run({waitForScene(kSceneSpecialEvent, kFordLimit)})) << walk.failure();
        EXPECT_EQ(gameWork->commonData.commonBlock[demoending::kEndingWordEntry] & 0x3F, demoending::kEndingNumber);
        auto* host = apptest::runningLayer<SpecialEventScene>();
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(host->type, demoending::kHighSpeedKind);
    });
}

// Frames for the race to open after the ferryman's lines, and for it to end
// once the player's boat is near the line.
constexpr int kFordRaceOpenFrames = 60;
constexpr int kFordRaceEndLimit = 4000;

TEST(DemoWalkFordPartyGLTest, PellStandsWholeInFrontOfDovOnArrivalAndAfterARace) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::writeSaveAfterOpening(
            demoford::kFordMap, demoford::kEntryColumn, demoford::kEntryRow, demoford::kEntryFacing,
            [](PlayData& play) { play.partyOrder[1] = demofield::kDovCharacter; }));
        ASSERT_TRUE(apptest::walkSavedGameToField(walk, kFordLimit)) << walk.failure();
        ASSERT_EQ(gameWork->playData.mapId, demoford::kFordMap);
        apptest::expectPellWholeInFrontOfDov("ford-party-arrival");

        // The ferryman's race, the player's boat moved near the line: back
        // at the ford the party stands on the entry again while he tells
        // the result.
        ASSERT_TRUE(apptest::talkToFerryman(walk) &&
                    apptest::decideToText(walk, apptest::firstWindowLine(demofield::kRaceChallenge)) &&
                    walk.run({apptest::tapUntilScene(PadButton::kDecide, kSceneSpecialEvent, kFordLimit),
                              idle(kFordRaceOpenFrames)}))
            << walk.failure();
        memoryImage->write16(raceaddr::kPlayer.distance + 2, raceaddr::kFinishHigh - 1);
        ASSERT_TRUE(walk.run({waitForScene(kSceneField, kFordRaceEndLimit)})) << walk.failure();
        ASSERT_TRUE(apptest::awaitMessageDrawn(walk, demofield::kRaceWon)) << "the race's result is not told";
        apptest::expectPellWholeInFrontOfDov("ford-party-after-race");
        ASSERT_TRUE(apptest::decideUntilClosed(walk)) << walk.failure();
    });
}

// The hedge's leaves (5-bit 4, 11, 4) as the screen shows them.
const apptest::ShownColour kFordHedgeLeaf{33, 90, 33};
constexpr int kFordChipPixels = 16;
// Frames watched on the world after the party comes out: long enough for
// a place that took it straight back in to have faded the world out.
constexpr int kFordOutWatchFrames = 120;
// Frames the field takes to start from the world: it counts the brightness
// it inherits down, unseen, before it fades the ford in.
constexpr int kFordEnterFadeFrames = 30;

// Whether the ford's picture shows colour c in the chip at (column, row);
// the column may lie beyond the map's edges.
bool fordChipShows(cocos2d::Image* shot, int column, int row, const apptest::ShownColour& c,
                   const apptest::PicturePlacement& at = apptest::scenePicture()) {
    auto* field = apptest::runningLayer<FieldScene>();
    FieldMap* map = field != nullptr && field->fieldContext != nullptr ? field->fieldContext->fieldMap : nullptr;
    return apptest::mapShowsColour(map, shot, column * kFordChipPixels, row * kFordChipPixels, kFordChipPixels,
                                   kFordChipPixels, c, at);
}

// Whether the ford's picture shows the hedge's leaves in the chip at
// (column, row).
bool fordChipShowsHedge(cocos2d::Image* shot, int column, int row,
                        const apptest::PicturePlacement& at = apptest::scenePicture()) {
    return fordChipShows(shot, column, row, kFordHedgeLeaf, at);
}

// Walks the leader out of the ford through the gap on the side `button`
// leads to: the world, the party on the road at the chip cell (column,
// row), where no place is named; it stays out, a decide pressed at once
// too.
void walkOutOfTheFord(apptest::PadWalk& walk, uint32_t button, int column, int row, const char* shotName) {
    ASSERT_TRUE(apptest::nudgeUntil(walk, button, [] { return currentSceneId != kSceneField; }) &&
                walk.run({waitForScene(kSceneWorld, kFordLimit), idle(apptest::kRoadWorldSettleFrames)}))
        << walk.failure();
    EXPECT_EQ(gameWork->playData.mapId, demoworld::kWorldMap);
    EXPECT_EQ(apptest::roadLeaderColumn(), column);
    EXPECT_EQ(apptest::roadLeaderRow(), row);
    EXPECT_FALSE(apptest::shotIsFlat(apptest::sceneShot(shotName, "MERIDIAN_SHOT_DIR")));
    EXPECT_EQ(apptest::roadPlaceNumber(), 0u);
    ASSERT_TRUE(walk.run({apptest::tap(PadButton::kDecide), idle(kFordOutWatchFrames)})) << walk.failure();
    EXPECT_EQ(currentSceneId, kSceneWorld) << "the ford took the party straight back in";
}

TEST(DemoWalkFordExitGLTest, TheGapInTheEastHedgeLeadsOutBesideTheFordAndTheStonesLeadBackIn) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCinderFord(walk, kFordLimit)) << walk.failure();
        ASSERT_EQ(gameWork->playData.mapId, demoford::kFordMap);

        // The east and west hedges show gaps where the grass runs off the
        // map, level with the party; the hedges go on above and below them.
        cocos2d::Image* ford = apptest::sceneShot("ford-way-out", "MERIDIAN_SHOT_DIR");
        for (const int column : {demoford::kExitColumn, demoford::kWestExitColumn}) {
            for (int row = demoford::kExitTopRow; row < demoford::kExitTopRow + demofield::kDoorwayRows; ++row) {
                EXPECT_FALSE(fordChipShowsHedge(ford, column, row)) << "hedge in the gap, " << column << ", " << row;
            }
            EXPECT_TRUE(fordChipShowsHedge(ford, column, demoford::kExitTopRow - 1)) << column;
            EXPECT_TRUE(fordChipShowsHedge(ford, column, demoford::kExitTopRow + demofield::kDoorwayRows)) << column;
        }

        // East through the gap: the world, the party on the road just east
        // of the stones, facing on east, where no place is named; it stays
        // out, a decide pressed at once too.
        ASSERT_NO_FATAL_FAILURE(walkOutOfTheFord(walk, PadButton::kRight, demoworld::kEastPlaceColumn + 1,
                                                 demoworld::kFordArrivalRow / 2, "ford-way-out-world"));

        // West onto the stones: the label names the ford, and the decide
        // button goes back in, to the ford's entry.
        ASSERT_TRUE(apptest::nudgeUntil(walk, PadButton::kLeft, [] {
            return apptest::roadPlaceNumber() == demoworld::kEastPlaceNumber &&
                   apptest::roadLeaderColumn() == demoworld::kEastPlaceColumn;
        })) << walk.failure();
        ASSERT_TRUE(walk.run({idle(apptest::kRoadWorldSettleFrames)})) << walk.failure();
        EXPECT_TRUE(apptest::textInPicture(demoworld::kEastPlaceName, "ford-back-name")) << "the ford's name is not drawn";
        ASSERT_TRUE(walk.run({apptest::tap(PadButton::kDecide), waitForScene(kSceneField, kFordLimit),
                              idle(kFordEnterFadeFrames)}) &&
                    apptest::awaitFieldArrival(walk, demoford::kFordMap))
            << walk.failure();
        EXPECT_EQ(apptest::fieldLeaderTile(atelword::kTileX), demoford::kEntryColumn);
        EXPECT_EQ(apptest::fieldLeaderTile(atelword::kTileY), demoford::kEntryRow);
    });
}

// The ford in a window of 1280 x 720 pixels (the settings' resolution 5),
// wider than the content area: the field draws the map's extension beyond
// its edges, more hedge beside each side's hedge.
constexpr int kFordWideWindowResolution = 5;
constexpr float kFordWideWindowWidth = 1280.0f;
constexpr float kFordWideWindowHeight = 720.0f;
// The grass's light green (5-bit 9, 20, 7) as the screen shows it.
const apptest::ShownColour kFordGrass{74, 164, 57};
// Columns looked at beyond a hedge at most: more than a window shows.
constexpr int kFordHedgeDepthLimit = 8;

// One side's hedge beside its way out: the map's own column and the way
// beyond it.
struct FordHedgeSide {
    const char* side;
    int edgeColumn;
    int outward;  // +1 east, -1 west
};
constexpr FordHedgeSide kFordHedgeSides[] = {
    {"east", demoford::kExitColumn, 1},
    {"west", demoford::kWestExitColumn, -1},
};

// How many columns of hedge the window shows beside a way out, counted from
// the map's own edge column outward while the chip above the gap shows the
// hedge's leaves (a column partly in the window counts).
int fordHedgeDepthShown(cocos2d::Image* window, const FordHedgeSide& s) {
    int depth = 0;
    while (depth < kFordHedgeDepthLimit &&
           fordChipShowsHedge(window, s.edgeColumn + s.outward * depth, demoford::kExitTopRow - 1,
                              apptest::windowPicture())) {
        ++depth;
    }
    return depth;
}

TEST(DemoWalkFordWindowGLTest, InAWideWindowTheGrassRunsThroughAllTheHedgeShownAndTheWestGapLeadsOut) {
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    cocos2d::UserDefault* store = cocos2d::UserDefault::getInstance();
    store->setIntegerForKey("resolution", kFordWideWindowResolution);
    store->flush();
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        const cocos2d::Size frame = cocos2d::Director::getInstance()->getOpenGLView()->getFrameSize();
        ASSERT_EQ(frame.width, kFordWideWindowWidth);
        ASSERT_EQ(frame.height, kFordWideWindowHeight);
        ASSERT_TRUE(apptest::walkSavedGameToCinderFord(walk, kFordLimit)) << walk.failure();
        ASSERT_EQ(gameWork->playData.mapId, demoford::kFordMap);

        // Either side, every column of hedge the window shows beside the
        // gap (the map's own and the one beyond it) is open grass in the
        // gap's rows, with hedge above and below: a way through, no notch.
        cocos2d::Image* window = cocos2d::utils::readFrame();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->getWidth(), static_cast<int>(kFordWideWindowWidth));
        if (const char* prefix = std::getenv("MERIDIAN_SHOT_DIR")) {
            apptest::writePicturePng(window, std::string(prefix) + "ford-window-ways-out.png");
        }
        const apptest::PicturePlacement at = apptest::windowPicture();
        const int below = demoford::kExitTopRow + demofield::kDoorwayRows;
        for (const FordHedgeSide& s : kFordHedgeSides) {
            const int depth = fordHedgeDepthShown(window, s);
            EXPECT_GE(depth, 1) << s.side << ": no hedge shown";
            for (int n = 0; n < depth; ++n) {
                const int column = s.edgeColumn + s.outward * n;
                EXPECT_TRUE(fordChipShowsHedge(window, column, below, at)) << s.side << " column " << column;
                for (int row = demoford::kExitTopRow; row < below; ++row) {
                    EXPECT_FALSE(fordChipShowsHedge(window, column, row, at))
                        << s.side << ": hedge in the way out, column " << column << " (" << n + 1 << " of " << depth
                        << " shown), row " << row;
                    EXPECT_TRUE(fordChipShows(window, column, row, kFordGrass, at))
                        << s.side << ": no grass in the way out, column " << column << ", row " << row;
                }
            }
        }

        // West through the gap: the world, the party on the road just west
        // of the stones, facing on west, where no place is named; it stays
        // out, a decide pressed at once too, and a step east onto the
        // stones is the ford's.
        ASSERT_NO_FATAL_FAILURE(walkOutOfTheFord(walk, PadButton::kLeft, demoworld::kFordWestArrivalColumn / 2,
                                                 demoworld::kFordWestArrivalRow / 2, "ford-west-way-out-world"));
        EXPECT_TRUE(apptest::nudgeUntil(walk, PadButton::kRight, [] {
            return apptest::roadPlaceNumber() == demoworld::kEastPlaceNumber &&
                   apptest::roadLeaderColumn() == demoworld::kEastPlaceColumn;
        })) << walk.failure();
    });
    apptest::DemoLaunch::finish();
}

}  // namespace
