// The race on the demo data: from a game saved in Cinder Ford
// (DemoSavedStart.h), where the ferryman, talked to, opens the race
// (special event 0) once he has said how it is steered, naming the keys.
// The pad boosts with Cancel and holds R through their keys; the ground
// sampled from the demo course shows below the horizon and the display's
// words and numbers stand on clear sky; once the player is past the line
// (the test moves the player near it rather than racing the whole course)
// the end wait's list ends the event, the game goes back to the ford and
// the ferryman tells the result. The ferryman's own win (the test moves him
// near the line) ends the race too, and is told. In both looks the start
// shows its line and both boats on the water, which they keep while they
// row, with the display's units in one place; and a whole race rowed with
// held keys at a player's pace is told as it went: lost by rowing alone,
// won by steering clear of the ferryman and pulling hard late.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/2d/RenderTexture.h"
#include "engine/base/Director.h"
#include "engine/base/Utils.h"
#include "engine/renderer/Image.h"
#include "event/engine/SpecialEventRaceAddresses.h"
#include "event/engine/SpecialEventRaceState.h"
#include "event/engine/SpecialEventScene.h"
#include "event/scenes/race/SceneSpecialRace.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/DemoWalkFordRoute.h"
#include "tests/app/gl/FieldMessageSteps.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/RacePicture.h"
#include "tests/app/gl/RaceSteering.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/app/gl/ScreenChecks.h"
#include "tools/demodata/field/DemoFieldLines.h"
#include "ui/input/PadButton.h"

namespace {

using apptest::hold;
using apptest::idle;
using apptest::waitForScene;

constexpr int kRaceWalkLimit = 900;
constexpr uint32_t kRaceEventWord = 0x2E384;
constexpr uint32_t kRaceBoostsLeft = 0x2E09A;
constexpr uint32_t kRacePlayerDistanceHigh = 0x2E053;
constexpr uint32_t kRaceFinishHigh = 8;
// The boats wait on the line while the picture fades in (two seconds),
// then the start's boost time runs out (128 steps).
constexpr int kRaceFadeInFrames = 122;
constexpr int kRaceStartBoostFrames = kRaceFadeInFrames + 150;
constexpr uint32_t kRacePlayerHidden = 0x2E063;  // a boat is drawn only while its word is 0
constexpr uint32_t kRaceRivalHidden = 0x2E088;
constexpr uint32_t kRaceWinner = 0x2E380;  // 1 the player, 2 the ferryman, 0 none or told
constexpr uint32_t kRaceNearLineLow = 0xF000;  // with the high word 7: a moment before the line
constexpr int kRaceEndLimit = 4000;           // frames from the finish to the ford at most
// The ferryman's steering line as a keyboard player with the default keys
// reads it.
constexpr const char* kRaceSteeringKeys = "[A] and [D] steer the boat.\\[C] pulls hard: three bursts a race.";
// Frames the pad is held while the result shows: a tile's walk and more.
constexpr int kRaceHeldStillFrames = 24;
// The display's band, the top fifth of the window (the sky's top lines),
// and the demo's cloud colour: fewer than one pixel in kRaceCloudShare of
// the band may be cloud (a text's edge may blend near it).
constexpr float kRaceDisplayBand = 0.2f;
constexpr int kRaceCloud[3] = {245, 245, 250};
constexpr int kRaceCloudTolerance = 2;
constexpr int kRaceCloudShare = 100;

TEST(DemoRaceGLTest, RaceRunsWithThePadShowsTheGroundAndEndsOnTheField) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCinderFord(walk, apptest::kRoadSceneLimit)) << walk.failure();
        ASSERT_TRUE(apptest::talkToFerryman(walk)) << walk.failure();
        // He says how the race is steered, naming the keys a keyboard
        // player steers and pulls with (the walk plays on the keys).
        ASSERT_TRUE(apptest::decideToText(walk, demofield::kRaceChallenge)) << walk.failure();
        EXPECT_TRUE(apptest::awaitMessageDrawn(walk, demofield::kRaceChallenge));
        ASSERT_TRUE(apptest::decideToText(walk, kRaceSteeringKeys)) << walk.failure();
        EXPECT_TRUE(apptest::awaitMessageDrawn(walk, kRaceSteeringKeys)) << "the steering keys are not drawn";
        apptest::sceneShot("race-steering", "MERIDIAN_SHOT_DIR");
        ASSERT_TRUE(walk.run({apptest::tapUntilScene(PadButton::kDecide, kSceneSpecialEvent, kRaceWalkLimit), idle(60)}))
            << walk.failure();
        EXPECT_EQ(memoryImage->read8(kRaceEventWord), demoford::kRaceKind);
        auto* host = apptest::runningLayer<SpecialEventScene>();
        ASSERT_NE(host, nullptr);
        auto* race = dynamic_cast<SceneSpecialRace*>(host->event.get());
        ASSERT_NE(race, nullptr);
        EXPECT_FALSE(race->course.empty()) << "the demo course is loaded";
        // At the start the river, its banks and floats and the boats show:
        // many colours below the horizon, the two boats drawn.
        cocos2d::Image* start = apptest::sceneShot("race-start", "MERIDIAN_SHOT_DIR");
        ASSERT_NE(start, nullptr);
        const cocos2d::Size win = cocos2d::Director::getInstance()->getWinSize();
        EXPECT_GT(apptest::shotColourCount(start, cocos2d::Rect(0, 0, win.width, win.height / 2)), 2)
            << "the ground is more than a flat field";
        EXPECT_EQ(memoryImage->read16(kRacePlayerHidden), 0u) << "the player's boat shows";
        EXPECT_EQ(memoryImage->read16(kRaceRivalHidden), 0u) << "the ferryman's boat shows";
        EXPECT_FALSE(race->playerSprite.unloaded) << "the boats' pictures loaded";
        EXPECT_FALSE(race->hudLabels.unloaded) << "the display's words loaded";

        // The fade-in and the start's boost time run out; then boost and
        // steer right for a while.
        ASSERT_TRUE(walk.run({idle(kRaceStartBoostFrames), hold(PadButton::kCancel, 4), hold(PadButton::kR, 60)}))
            << walk.failure();
        EXPECT_EQ(memoryImage->read16(kRaceBoostsLeft), 2u) << "the boost key spends a boost";
        EXPECT_GT(memoryImage->read16(kRacePlayerDistanceHigh) * 0x10000u + memoryImage->read16(0x2E051), 0u);

        // The ground below the horizon shows the course (no course pixel is black).
        cocos2d::Image* shot = apptest::sceneShot("race", "MERIDIAN_SHOT_DIR");
        ASSERT_NE(shot, nullptr);
        const int w = shot->getWidth();
        const int h = shot->getHeight();
        const unsigned char* px = shot->getData() + (static_cast<size_t>(h - h / 8) * w + w / 2) * 4;
        EXPECT_GT(px[0] + px[1] + px[2], 60) << "ground at the bottom middle";

        // The display's words and numbers, written over the sky's top,
        // stand on clear sky: no cloud under them.
        const cocos2d::Rect display(0, win.height * (1.0f - kRaceDisplayBand), win.width, win.height * kRaceDisplayBand);
        const int band = apptest::countShotPixels(shot, display, [](int, int, int) { return true; });
        const int cloud = apptest::countShotPixels(shot, display, [](int r, int g, int b) {
            return std::abs(r - kRaceCloud[0]) <= kRaceCloudTolerance && std::abs(g - kRaceCloud[1]) <= kRaceCloudTolerance &&
                   std::abs(b - kRaceCloud[2]) <= kRaceCloudTolerance;
        });
        EXPECT_LT(cloud * kRaceCloudShare, band) << "clouds under the display";

        // Near the line; the race finishes and the end wait returns to the field.
        memoryImage->write16(kRacePlayerDistanceHigh, kRaceFinishHigh - 1);
        ASSERT_TRUE(walk.run({waitForScene(kSceneField, 4000)})) << walk.failure();
        EXPECT_EQ(gameWork->playData.mapId, demoford::kFordMap);

        // Back at the ford the ferryman tells the result (the player won),
        // the party held still while he speaks; then the pad has it again.
        EXPECT_TRUE(apptest::awaitMessageDrawn(walk, demofield::kRaceWon)) << "the race's result is not told";
        apptest::sceneShot("race-result", "MERIDIAN_SHOT_DIR");
        const int column = apptest::fieldLeaderTile(atelword::kTileX);
        ASSERT_TRUE(walk.run({hold(PadButton::kLeft, kRaceHeldStillFrames)})) << walk.failure();
        EXPECT_EQ(apptest::fieldLeaderTile(atelword::kTileX), column) << "the leader walked while the result showed";
        ASSERT_TRUE(apptest::decideUntilClosed(walk)) << walk.failure();
        ASSERT_TRUE(walk.run({hold(PadButton::kLeft, kRaceHeldStillFrames), idle(10)})) << walk.failure();
        EXPECT_LT(apptest::fieldLeaderTile(atelword::kTileX), column) << "the pad does not move the leader again";
        ASSERT_TRUE(walk.run({idle(120)})) << walk.failure();
        EXPECT_EQ(gameWork->playData.msgRequestState, 0) << "the result is told once";
        EXPECT_EQ(memoryImage->read8(kRaceWinner), 0u) << "the result told is kept";
    });
}

// The ferryman first past the line: the race still ends, and back at the
// ford he says he won.
TEST(DemoRaceGLTest, TheFerrymansWinEndsTheRaceAndIsTold) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCinderFord(walk, apptest::kRoadSceneLimit)) << walk.failure();
        ASSERT_TRUE(apptest::talkToFerryman(walk)) << walk.failure();
        ASSERT_TRUE(walk.run({apptest::tapUntilScene(PadButton::kDecide, kSceneSpecialEvent, kRaceWalkLimit),
                              idle(kRaceStartBoostFrames)}))
            << walk.failure();
        // The ferryman near the line, the player far behind.
        memoryImage->write16(raceaddr::kRival.distance + 2, kRaceFinishHigh - 1);
        memoryImage->write16(raceaddr::kRival.distance, kRaceNearLineLow);
        ASSERT_TRUE(walk.run({waitForScene(kSceneField, kRaceEndLimit)})) << "the race did not end " << walk.failure();
        EXPECT_EQ(gameWork->playData.mapId, demoford::kFordMap);
        EXPECT_TRUE(apptest::awaitMessageDrawn(walk, demofield::kRaceLost)) << "the ferryman's win is not told";
        ASSERT_TRUE(apptest::decideUntilClosed(walk)) << walk.failure();
    });
}

// The race in both looks (the classic one, a new game's default, and the
// standard one), from the ferryman's word to the start.
struct RaceLook {
    const char* name;
    int32_t classicUi;
};
constexpr RaceLook kRaceLooks[] = {{"classic", 1}, {"standard", 0}};

// Walks to the ferryman in the look, opens the race and waits until the
// picture has faded in; the race, or null.
SceneSpecialRace* openRaceInLook(apptest::PadWalk& walk, const RaceLook& look) {
    if (!apptest::walkSavedGameToCinderFord(walk, apptest::kRoadSceneLimit)) return nullptr;
    gameWork->optionData.classicUi = look.classicUi;
    if (!apptest::talkToFerryman(walk) ||
        !walk.run({apptest::tapUntilScene(PadButton::kDecide, kSceneSpecialEvent, kRaceWalkLimit), idle(kRaceFadeInFrames)})) {
        return nullptr;
    }
    auto* host = apptest::runningLayer<SpecialEventScene>();
    return host != nullptr ? dynamic_cast<SceneSpecialRace*>(host->event.get()) : nullptr;
}

// Seconds between the looks at a race a player only watches, and how many.
constexpr int kRaceLookFrames = 120;
constexpr int kRaceWatchCount = 8;
// The start line's chequer seen on the ground (the picture's lower part,
// below the display's digits): at least this many of its greys.
constexpr int kRaceChequerSeen = 30;
constexpr float kRaceGroundTop = 0.45f;

// The race's own picture drawn again as the race stands.
cocos2d::Image* redrawRace(SpecialEventScene* host, SceneSpecialRace* race) {
    host->renderTexture->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    race->draw(host->renderTexture);
    host->renderTexture->end();
    return cocos2d::utils::readTarget(host->renderTexture);
}

// A course-map marker word that puts its marker far off the picture.
constexpr int kRaceMarkerOff = -1000;
// A marker is seen where it changes a pixel by at least this much (the sum
// of the three colours' differences), on at least this many pixels.
constexpr int kRaceMarkerContrast = 120;
constexpr int kRaceMarkerSeen = 60;

// The pixels a course-map marker (the player's or the ferryman's), drawn
// alone, changes clearly from the picture without markers.
int markerPixelsSeen(SpecialEventScene* host, SceneSpecialRace* race, bool player) {
    RaceState& words = race->race;
    const int keptY0 = words.raceMarkerY0, keptY1 = words.raceMarkerY1;
    const bool keptVisible = race->markersVisible;
    race->markersVisible = false;
    cocos2d::Image* without = redrawRace(host, race);
    race->markersVisible = true;
    (player ? words.raceMarkerY1 : words.raceMarkerY0) = kRaceMarkerOff;
    cocos2d::Image* with = redrawRace(host, race);
    words.raceMarkerY0 = keptY0;
    words.raceMarkerY1 = keptY1;
    race->markersVisible = keptVisible;
    if (without == nullptr || with == nullptr || without->getDataLen() != with->getDataLen()) return 0;
    int seen = 0;
    const size_t bytes = static_cast<size_t>(with->getDataLen());
    for (size_t i = 0; i + 3 < bytes; i += 4) {
        int change = 0;
        for (size_t c = 0; c < 3; ++c) change += std::abs(with->getData()[i + c] - without->getData()[i + c]);
        seen += change >= kRaceMarkerContrast ? 1 : 0;
    }
    return seen;
}

// At the start the player's boat and the ferryman's stand on the water, the
// start line's chequer across the river in front of them, and both course
// map markers stand out from what lies under them (the classic look draws
// the map over the river at the picture's bottom); while they row,
// every boat in the picture stays on the water and the units beside the
// distance and time keep their place. One look a test: each walks to the
// ford and watches the race for sixteen seconds.
class DemoRaceStartGLTest : public testing::TestWithParam<RaceLook> {};

TEST_P(DemoRaceStartGLTest, TheStartShowsTheLineAndBothBoatsStayOnTheWater) {
    const RaceLook& look = GetParam();
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        SceneSpecialRace* race = openRaceInLook(walk, look);
        ASSERT_NE(race, nullptr) << walk.failure();
        cocos2d::Image* start = apptest::sceneShot(look.classicUi != 0 ? "race-line-classic" : "race-line",
                                                   "MERIDIAN_SHOT_DIR");
        ASSERT_NE(start, nullptr);
        const std::vector<apptest::RaceBoat> boats = apptest::raceBoats(start);
        ASSERT_EQ(boats.size(), 2u) << "both boats show at the start";
        EXPECT_EQ(std::count_if(boats.begin(), boats.end(), [](const apptest::RaceBoat& b) { return b.player; }), 1)
            << "the player's boat is in view";
        for (const apptest::RaceBoat& b : boats) {
            EXPECT_TRUE(apptest::raceBoatOnWater(start, b)) << "a boat at x " << b.left << " is not on the water";
        }
        // The chequer, read in the race's own picture: where the strip
        // lies thin its squares blend into greys.
        auto* host = apptest::runningLayer<SpecialEventScene>();
        ASSERT_NE(host, nullptr);
        cocos2d::Image* own = redrawRace(host, race);
        ASSERT_NE(own, nullptr);
        const int ground = static_cast<int>(static_cast<float>(own->getHeight()) * kRaceGroundTop);
        EXPECT_GE(apptest::raceChequerGreys(own, ground), kRaceChequerSeen) << "no start line";
        EXPECT_GE(markerPixelsSeen(host, race, true), kRaceMarkerSeen) << "the player's marker is not seen";
        EXPECT_GE(markerPixelsSeen(host, race, false), kRaceMarkerSeen) << "the ferryman's marker is not seen";
        const apptest::RaceBox units = apptest::raceColourBox(start, apptest::kRaceUnitInk);
        ASSERT_GE(units.left, 0) << "the units beside the numbers are not drawn";

        bool playerSeen = false;
        for (int k = 0; k < kRaceWatchCount; ++k) {
            ASSERT_TRUE(walk.run({idle(kRaceLookFrames)})) << walk.failure();
            const std::string name = std::string(look.classicUi != 0 ? "race-rowing-classic-" : "race-rowing-") +
                                     std::to_string(k);
            cocos2d::Image* shot = apptest::sceneShot(name.c_str(), "MERIDIAN_SHOT_DIR");
            ASSERT_NE(shot, nullptr);
            for (const apptest::RaceBoat& b : apptest::raceBoats(shot)) {
                EXPECT_TRUE(apptest::raceBoatOnWater(shot, b)) << "second " << 2 * (k + 1) << ": a boat at x "
                                                               << b.left << " is off the water";
                playerSeen = playerSeen || b.player;
            }
            EXPECT_TRUE(apptest::raceColourBox(shot, apptest::kRaceUnitInk) == units)
                << "second " << 2 * (k + 1) << ": the units moved";
        }
        EXPECT_TRUE(playerSeen) << "the player's boat left the picture while rowing";
    });
}

INSTANTIATE_TEST_SUITE_P(Looks, DemoRaceStartGLTest, testing::ValuesIn(kRaceLooks),
                         [](const testing::TestParamInfo<RaceLook>& info) {
                             return std::string(info.param.classicUi != 0 ? "Classic" : "Standard");
                         });

// How a race is rowed, and what the ferryman says of it back at the ford.
struct RacePlan {
    const char* name;
    bool steersWell;        // clear of the ferryman's boat, then pulls hard, three times late in the race
    uint32_t winner;        // the race's result word while the event runs: 1 the player, 2 the ferryman
    const char* toldLine;
};
constexpr uint32_t kRacePlayerWon = 1;
constexpr uint32_t kRaceFerrymanWon = 2;
constexpr RacePlan kRacePlans[] = {
    {"rowing alone", false, kRaceFerrymanWon, demofield::kRaceLost},
    {"steering clear and pulling hard late", true, kRacePlayerWon, demofield::kRaceWon},
};
// The plan that steers: from this distance to the lamps (as the display
// shows it) it steers away from the ferryman's boat for 0.4 s and pulls
// hard, every two seconds (three times at most): the pulls near the line
// carry the boat past the ferryman too late for him to catch up.
constexpr int kRaceLateDistance = 140;
constexpr int kRaceSteerFrames = 24;
constexpr int kRacePullFrames = 6;
constexpr int kRaceBetweenPulls = 90;
constexpr int kRacePulls = 3;
constexpr int kRaceWholeRace = 2400;  // frames for a whole race and its end, at most

// Raced to the end as the plan says, the race's result follows what
// happened on the water, and back at the ford the ferryman tells it. One
// race a test: each takes half a minute or more.
class DemoRaceResultGLTest : public testing::TestWithParam<RacePlan> {};

TEST_P(DemoRaceResultGLTest, TheResultFollowsTheRaceAndIsTold) {
    const RacePlan& plan = GetParam();
    SCOPED_TRACE(plan.name);
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        SceneSpecialRace* race = openRaceInLook(walk, kRaceLooks[0]);
        ASSERT_NE(race, nullptr) << walk.failure();
        uint32_t winner = 0;
        int pulls = 0;
        for (int frame = 0; frame < kRaceWholeRace && winner == 0; ++frame) {
            if (plan.steersWell && pulls < kRacePulls && race->shownDistance <= kRaceLateDistance) {
                const uint32_t away = apptest::raceAwayFromFerryman();
                ASSERT_TRUE(walk.run({hold(away, kRaceSteerFrames), hold(PadButton::kCancel, kRacePullFrames),
                                      idle(kRaceBetweenPulls)}))
                    << walk.failure();
                ++pulls;
                continue;
            }
            ASSERT_TRUE(walk.run({idle(1)})) << walk.failure();
            winner = memoryImage->read16(kRaceWinner);
        }
        EXPECT_EQ(winner, plan.winner);
        ASSERT_TRUE(walk.run({waitForScene(kSceneField, kRaceEndLimit)})) << walk.failure();
        EXPECT_TRUE(apptest::awaitMessageDrawn(walk, plan.toldLine)) << "the ferryman does not tell the result";
        ASSERT_TRUE(apptest::decideUntilClosed(walk)) << walk.failure();
    });
}

INSTANTIATE_TEST_SUITE_P(Plans, DemoRaceResultGLTest, testing::ValuesIn(kRacePlans),
                         [](const testing::TestParamInfo<RacePlan>& info) {
                             return std::string(info.param.winner == kRacePlayerWon ? "Won" : "Lost");
                         });

}  // namespace
