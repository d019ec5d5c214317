// The demo's chest, people, doors and gate answer a player who walks up to
// them as players do: a key held down until Pell stops by himself (he has
// walked into what he went to) or, from below, until his head meets it on
// the screen, then let go, and X pressed once. Each is walked up to from
// several places, so that the walks end on different pixels (a diagonal
// step on the way changes where a walk at a run comes to rest): the chest
// opens and says so, Aunt Hesk, the bell's keeper and the ferryman speak,
// and the doors and the gate let Pell through when he walks straight at
// them, wherever his figure stands level with them; the street's door lets
// him in where a player stops with his figure in its doorway.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "field/script/AtelObjectWords.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoCottageRoute.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLanternRowRoute.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/DemoWalkFordRoute.h"
#include "tests/app/gl/FieldMapPixels.h"
#include "tests/app/gl/FieldMessageSteps.h"
#include "tests/app/gl/PadWalk.h"
#include "tools/demodata/field/DemoCottage.h"
#include "tools/demodata/field/DemoFieldFigure.h"
#include "tools/demodata/field/DemoFieldLines.h"
#include "tools/demodata/field/DemoFieldMap.h"
#include "tools/demodata/field/DemoFord.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "tools/demodata/field/DemoStoreRoom.h"
#include "tools/demodata/world/DemoWorldIsland.h"
#include "ui/input/PadButton.h"

namespace demointeract {

using apptest::hold;
using apptest::idle;
using apptest::tap;

constexpr int kInteractSceneLimit = 900;
// Frames at most a walk up to something takes (a few tiles at a run), and
// the frames Pell stands still before the player lets go of the key.
constexpr int kApproachLimit = 240;
constexpr int kStillFrames = 3;
// The gap between Pell's head and what he walks up to that a player still
// sees as the two meeting (and lets go of the key).
constexpr int kMeetingGapPixels = 3;
constexpr uint32_t kUpRight = PadButton::kUp | PadButton::kRight;
constexpr uint32_t kUpLeft = PadButton::kUp | PadButton::kLeft;
constexpr uint32_t kDownRight = PadButton::kDown | PadButton::kRight;
constexpr uint32_t kDownLeft = PadButton::kDown | PadButton::kLeft;

// Where a walk up to something starts: the tile the player walks to first,
// then a few frames of a key (a diagonal step changes the pixel a walk at a
// run ends on), then the key held towards it.
struct Approach {
    const char* what;
    int column;
    int row;
    uint32_t step;  // 0: none
    int stepFrames;
    uint32_t toward;
};

std::string whereTheLeaderIs() {
    const auto [x, y] = apptest::fieldLeaderAt();
    return "the leader stands at (" + std::to_string(x) + ", " + std::to_string(y) + ") on map " +
           std::to_string(gameWork->playData.mapId);
}

bool walkToStart(apptest::PadWalk& walk, const Approach& a) {
    return apptest::walkFieldTo(walk, a.column, a.row) &&
           (a.stepFrames == 0 || walk.run({hold(a.step, a.stepFrames)})) && walk.run({idle(4)});
}

// Holds `toward` until Pell has stood still for a few frames (he has walked
// into what he went to) or the field has left its map through a door.
bool walkUntilStopped(apptest::PadWalk& walk, uint32_t toward) {
    const int map = gameWork->playData.mapId;
    std::pair<int, int> last{-1, -1};
    int still = 0;
    return walk.holdUntil(
        toward,
        [&] {
            if (gameWork->playData.mapId != map || apptest::fieldLeader() == nullptr) return true;
            const std::pair<int, int> now = apptest::fieldLeaderAt();
            still = now == last ? still + 1 : 0;
            last = now;
            return still >= kStillFrames;
        },
        kApproachLimit);
}

// Holds `toward` until the top of Pell's figure, on the screen, is no more
// than a few pixels below the map row `top` (in position units), or the
// field has left the map; then lets go.
bool walkUntilHeadReaches(apptest::PadWalk& walk, uint32_t toward, int top) {
    const int map = gameWork->playData.mapId;
    return walk.holdUntil(
        toward,
        [map, top] {
            if (gameWork->playData.mapId != map || apptest::fieldLeader() == nullptr) return true;
            const int head = apptest::fieldLeaderAt().second - demofield::kWalkerHeight * apptest::kMapUnitsPerPixel;
            return head - kMeetingGapPixels * apptest::kMapUnitsPerPixel <= top;
        },
        kApproachLimit);
}

// Holds up until Pell's head meets the feet of `target` on the screen.
bool walkUpUntilHeadMeets(apptest::PadWalk& walk, const AtelObject& target) {
    return walkUntilHeadReaches(walk, PadButton::kUp, target.v[atelword::kPosY]);
}

// Decide pressed once: `says` (its first line of the window) is drawn.
void expectDecideAnswers(apptest::PadWalk& walk, const std::string& says, const std::string& what) {
    ASSERT_TRUE(walk.run({tap(PadButton::kDecide)})) << what << ": " << walk.failure();
    EXPECT_TRUE(apptest::awaitMessageDrawn(walk, apptest::firstWindowLine(says)))
        << what << ": decide did not answer with \"" << says << "\"; " << whereTheLeaderIs();
}

// Walks up to it from `a` until Pell stops, then decide once: `says` is
// drawn. The pixel Pell stopped on goes into `stops`.
void walkUpAndDecide(apptest::PadWalk& walk, const Approach& a, const std::string& says,
                     std::set<std::pair<int, int>>& stops) {
    ASSERT_TRUE(walkToStart(walk, a)) << a.what << ": " << walk.failure();
    ASSERT_TRUE(walkUntilStopped(walk, a.toward)) << a.what << ": " << walk.failure();
    stops.insert(apptest::fieldLeaderAt());
    expectDecideAnswers(walk, says, a.what);
}

// Someone to talk to: her script object, the walks up to her from below
// and then from the east (which end beside her, so they come last), the
// first line she says and how her talk is read to its end from there.
struct Person {
    int object;
    std::vector<Approach> fromBelow;
    std::vector<Approach> fromTheEast;
    const char* says;
    bool (*finishTalk)(apptest::PadWalk& walk);
};

// Walks up to her from each place, and once more from below letting go as
// soon as Pell's head meets her feet; decide once each time. The pixels
// the walks stopped on go into `stops`.
void walkUpToPerson(apptest::PadWalk& walk, const Person& p, std::set<std::pair<int, int>>& stops) {
    for (const Approach& a : p.fromBelow) {
        walkUpAndDecide(walk, a, p.says, stops);
        ASSERT_TRUE(p.finishTalk(walk)) << a.what << ": " << walk.failure();
    }
    const Approach& below = p.fromBelow.back();
    ASSERT_TRUE(walkToStart(walk, below)) << walk.failure();
    ASSERT_TRUE(walkUpUntilHeadMeets(walk, gameWork->commonData.fieldObjects[p.object])) << walk.failure();
    expectDecideAnswers(walk, p.says, std::string(below.what) + ", let go as Pell's head met her feet");
    ASSERT_TRUE(p.finishTalk(walk)) << walk.failure();
    for (const Approach& a : p.fromTheEast) {
        walkUpAndDecide(walk, a, p.says, stops);
        ASSERT_TRUE(p.finishTalk(walk)) << a.what << ": " << walk.failure();
    }
}

// Aunt Hesk's talk, from her first line on: her lesson (the first time),
// her question, no, and what she says to it.
bool finishHesksTalk(apptest::PadWalk& walk) {
    return apptest::decideToText(walk, demofield::kKeeperAsks) && apptest::awaitChoices(walk) &&
           apptest::answerHesk(walk, false);
}

// Aunt Hesk stands a tile north of where the cottage starts the party. (The
// walks to the starts go along the row first, then along the column.)
constexpr int kHeskColumn = demofield::kStartTileX;
constexpr int kHeskRow = demofield::kStartTileY - 1;
const Person kHesk = {
    demofield::kHeskObject,
    {
        {"Hesk from below, two tiles away", kHeskColumn, kHeskRow + 2, 0, 0, PadButton::kUp},
        {"Hesk from below, after two steps aside", kHeskColumn, kHeskRow + 2, kDownLeft, 2, PadButton::kUp},
        {"Hesk from below, three tiles and a step aside", kHeskColumn, kHeskRow + 3, kUpRight, 1, PadButton::kUp},
    },
    {
        {"Hesk from the east, low on her row", kHeskColumn + 2, kHeskRow, 0, 0, PadButton::kLeft},
        {"Hesk from the east, high on her row", kHeskColumn + 3, kHeskRow, kUpLeft, 3, PadButton::kLeft},
    },
    demofield::kKeeperSays,
    finishHesksTalk,
};

// The chest stands in the cottage's north-east corner and opens from below.
const std::vector<Approach> kChestApproaches = {
    {"the chest from two tiles below", demofield::kChestTileX, demofield::kChestTileY + 2, 0, 0, PadButton::kUp},
    {"the chest from three tiles below, a step aside", demofield::kChestTileX, demofield::kChestTileY + 3, kUpLeft, 1,
     PadButton::kUp},
    {"the chest from four tiles below, two steps aside", demofield::kChestTileX, demofield::kChestTileY + 4,
     kDownRight, 2, PadButton::kUp},
};

TEST(DemoInteractCottageGLTest, HeskAnswersOneDecideWhereverTheWalkUpToHerStops) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCottage(walk, kInteractSceneLimit)) << walk.failure();
        std::set<std::pair<int, int>> heskStops;
        walkUpToPerson(walk, kHesk, heskStops);
        if (HasFatalFailure()) return;
        EXPECT_GE(heskStops.size(), 4u) << "the walks up to Hesk ended on too few pixels to tell";
    });
}

TEST(DemoInteractCottageGLTest, TheChestAnswersOneDecideWhereverTheWalkUpToItStops) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCottage(walk, kInteractSceneLimit)) << walk.failure();
        const AtelObject* chest = apptest::cottageChestObject();
        ASSERT_NE(chest, nullptr);

        std::set<std::pair<int, int>> chestStops;
        const char* says = demofield::kPellFoundTonic;
        for (const Approach& a : kChestApproaches) {
            walkUpAndDecide(walk, a, says, chestStops);
            ASSERT_TRUE(apptest::decideUntilClosed(walk)) << a.what << ": " << walk.failure();
            EXPECT_EQ(gameWork->commonData.getItemCount(demofield::kMintTonic), 1) << a.what;
            says = demofield::kChestEmpty;
        }
        EXPECT_GE(chestStops.size(), 2u) << "the walks up to the chest ended on one pixel";
        ASSERT_TRUE(walkToStart(walk, kChestApproaches[2])) << walk.failure();
        ASSERT_TRUE(walkUpUntilHeadMeets(walk, *chest)) << walk.failure();
        expectDecideAnswers(walk, demofield::kChestEmpty, "the chest, Pell's head at its foot");
        ASSERT_TRUE(apptest::decideUntilClosed(walk)) << walk.failure();
    });
}

// A door's walk: from `a` straight at the door until the field leaves the
// map; it leads to `to`, and the way back is the door there, held `back`.
struct DoorWalk {
    Approach approach;
    int to;
    uint32_t back;
};

void walkThroughAndBack(apptest::PadWalk& walk, const DoorWalk& d, std::set<std::pair<int, int>>& starts) {
    const Approach& a = d.approach;
    const int from = gameWork->playData.mapId;
    ASSERT_TRUE(walkToStart(walk, a)) << a.what << ": " << walk.failure();
    starts.insert(apptest::fieldLeaderAt());
    const std::string before = whereTheLeaderIs();
    ASSERT_TRUE(walkUntilStopped(walk, a.toward)) << a.what << ": " << walk.failure();
    ASSERT_EQ(gameWork->playData.mapId, d.to) << a.what << ": the way was shut; it started as " << before
                                               << " and " << whereTheLeaderIs();
    ASSERT_TRUE(apptest::awaitFieldArrival(walk, d.to)) << a.what << ": " << walk.failure();
    ASSERT_TRUE(apptest::walkThroughDoor(walk, d.back, from)) << a.what << ": no way back; " << whereTheLeaderIs();
}

// The cottage's doors are in its side walls, three chips tall: Pell walks at
// them along the rows his figure stands level with them on.
constexpr int kDoorMiddle = demofield::kDoorwayRows / 2;
constexpr int kDoorBottom = demofield::kDoorwayRows - 1;
const std::vector<DoorWalk> kCottageDoorWalks = {
    {{"the west door along its top row", 3, demofield::kCottageDoorY, 0, 0, PadButton::kLeft},
     demofield::kLanternRowMap, PadButton::kUp},
    {{"the west door along its middle row", 4, demofield::kCottageDoorY + kDoorMiddle, kDownRight, 2,
      PadButton::kLeft},
     demofield::kLanternRowMap, PadButton::kUp},
    {{"the west door along its bottom row", 3, demofield::kCottageDoorY + kDoorBottom, kUpRight, 1,
      PadButton::kLeft},
     demofield::kLanternRowMap, PadButton::kUp},
    {{"the west door high on its top row", 2, demofield::kCottageDoorY, kUpRight, 4, PadButton::kLeft},
     demofield::kLanternRowMap, PadButton::kUp},
    {{"the east door along its top row", 12, demostore::kCottageEastDoorY, 0, 0, PadButton::kRight},
     demostore::kStoreMap, PadButton::kLeft},
    {{"the east door along its bottom row", 11, demostore::kCottageEastDoorY + kDoorBottom, kUpLeft, 2,
      PadButton::kRight},
     demostore::kStoreMap, PadButton::kLeft},
};

TEST(DemoInteractDoorsGLTest, TheCottagesDoorsLetPellThroughWhereverHeWalksStraightAtThem) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCottage(walk, kInteractSceneLimit)) << walk.failure();
        std::set<std::pair<int, int>> starts;
        for (const DoorWalk& d : kCottageDoorWalks) {
            walkThroughAndBack(walk, d, starts);
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(starts.size(), kCottageDoorWalks.size());
    });
}

// Lantern Row's cottage door stands in the house fronts, one chip tall. A
// player walks up at it and lets go as soon as Pell's figure fills the
// doorway (the top of his figure level with the door's top), at a run or at
// a walk (cancel held), straight from below or after a step aside: he goes
// in. Coming out again he stands below the door, and stays on the street.
// The door's top, in position units.
constexpr int kStreetDoorTop = demofield::kRowDoorY * demofield::kChipSide * apptest::kMapUnitsPerPixel;
const std::vector<Approach> kStreetDoorApproaches = {
    {"the street door at a run from where the door puts Pell", demofield::kRowArrivalX, demofield::kRowArrivalY, 0,
     0, PadButton::kUp},
    {"the street door at a walk from two tiles below", demofield::kRowArrivalX, demofield::kRowArrivalY + 2, 0, 0,
     PadButton::kUp | PadButton::kCancel},
    {"the street door at a run, after a step aside", demofield::kRowArrivalX, demofield::kRowArrivalY + 2, kDownLeft, 2,
     PadButton::kUp},
    {"the street door at a walk, after a step aside", demofield::kRowArrivalX, demofield::kRowArrivalY + 1, kDownRight,
     3, PadButton::kUp | PadButton::kCancel},
};


TEST(DemoInteractStreetDoorGLTest, TheStreetDoorTakesPellInWhereAPlayerStopsInItsDoorway) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToLanternRow(walk, kInteractSceneLimit)) << walk.failure();
        for (const Approach& a : kStreetDoorApproaches) {
            ASSERT_TRUE(walkToStart(walk, a)) << a.what << ": " << walk.failure();
            const std::string before = whereTheLeaderIs();
            ASSERT_TRUE(walkUntilHeadReaches(walk, a.toward, kStreetDoorTop)) << a.what << ": " << walk.failure();
            const std::string stopped = whereTheLeaderIs();
            ASSERT_TRUE(walk.run({idle(kStillFrames)})) << walk.failure();
            ASSERT_EQ(gameWork->playData.mapId, demofield::kCottageMap)
                << a.what << ": the door did not answer; it started as " << before << " and stopped as " << stopped;
            ASSERT_TRUE(apptest::awaitFieldArrival(walk, demofield::kCottageMap)) << a.what << ": " << walk.failure();
            ASSERT_TRUE(apptest::leaveCottageForLanternRow(walk)) << a.what << ": " << walk.failure();
            ASSERT_TRUE(walk.run({idle(kApproachLimit)})) << walk.failure();
            EXPECT_EQ(gameWork->playData.mapId, demofield::kLanternRowMap) << "coming out took Pell back in";
            EXPECT_EQ(apptest::fieldLeaderTile(atelword::kTileX), demofield::kRowArrivalX);
            EXPECT_EQ(apptest::fieldLeaderTile(atelword::kTileY), demofield::kRowArrivalY);
        }
    });
}

// The gate stands in the hedge that closes the street's east end, three
// chips tall; the way back is the world's Lantern Row Gate place.
const std::vector<Approach> kGateApproaches = {
    {"the gate along its top row", 27, demofield::kGateY, 0, 0, PadButton::kRight},
    {"the gate along its middle row", 26, demofield::kGateY + kDoorMiddle, kDownRight, 2, PadButton::kRight},
    {"the gate along its bottom row, a step aside", 28, demofield::kGateY + kDoorBottom, kUpRight, 1,
     PadButton::kRight},
};

bool backFromTheWorld(apptest::PadWalk& walk) {
    return walk.run({apptest::waitForScene(kSceneWorld, kInteractSceneLimit), idle(apptest::kRoadWorldSettleFrames)}) &&
           apptest::walkUpToGatePlace(walk) &&
           walk.run({tap(PadButton::kDecide), apptest::waitForScene(kSceneField, kInteractSceneLimit)}) &&
           apptest::awaitFieldArrival(walk, demofield::kLanternRowMap);
}

TEST(DemoInteractGateGLTest, LanternRowsGateLetsPellThroughWhereverHeWalksStraightAtIt) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToLanternRow(walk, kInteractSceneLimit)) << walk.failure();
        // Down the street clear of the mite's row, then east.
        ASSERT_TRUE(apptest::walkColumnThenRow(walk, demofield::kRowArrivalX, apptest::kRowWalkRow)) << walk.failure();
        for (const Approach& a : kGateApproaches) {
            ASSERT_TRUE(walkToStart(walk, a)) << a.what << ": " << walk.failure();
            const std::string before = whereTheLeaderIs();
            ASSERT_TRUE(walkUntilStopped(walk, a.toward)) << a.what << ": " << walk.failure();
            ASSERT_NE(gameWork->playData.mapId, demofield::kLanternRowMap)
                << a.what << ": the gate was shut; it started as " << before << " and " << whereTheLeaderIs();
            ASSERT_TRUE(backFromTheWorld(walk)) << a.what << ": " << walk.failure();
        }
    });
}

// Her question answered no and what she says to it read.
bool declineTheBell(apptest::PadWalk& walk) {
    return apptest::awaitChoices(walk) && apptest::answerBellKeeper(walk, false) && apptest::decideUntilClosed(walk);
}

// Cinder Ford's keeper stands by the bell post, west of her.
const Person kBellKeeper = {
    demoford::kKeeperObject,
    {
        {"the keeper from below, a tile away", demoford::kKeeperColumn, demoford::kKeeperRow + 1, 0, 0,
         PadButton::kUp},
        {"the keeper from below, two tiles and a step aside", demoford::kKeeperColumn, demoford::kKeeperRow + 2,
         kUpLeft, 1, PadButton::kUp},
    },
    {
        {"the keeper from the east, low on her row", demoford::kKeeperColumn + 3, demoford::kKeeperRow, 0, 0,
         PadButton::kLeft},
        {"the keeper from the east, high on her row", demoford::kKeeperColumn + 2, demoford::kKeeperRow, kUpLeft, 3,
         PadButton::kLeft},
    },
    demofield::kBellAsks,
    declineTheBell,
};

TEST(DemoInteractFordGLTest, TheBellsKeeperAnswersOneDecideWhereverTheWalkUpToHerStops) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCinderFord(walk, kInteractSceneLimit)) << walk.failure();
        std::set<std::pair<int, int>> stops;
        walkUpToPerson(walk, kBellKeeper, stops);
        if (HasFatalFailure()) return;
        EXPECT_GE(stops.size(), 3u) << "the walks up to the keeper ended on too few pixels to tell";
    });
}

// The ferryman at the landing opens the race once his lines are read, so
// each walk up to him is a game of its own. The ford's entry lies straight
// below him.
struct FerrymanWalk {
    const char* name;
    Approach approach;
    bool untilHeadMeets;  // let go as Pell's head meets his feet, not where Pell stops
};
const FerrymanWalk kFerrymanWalks[] = {
    {"FromTheEntry",
     {"the ferryman from the ford's entry", demoford::kEntryColumn, demoford::kEntryRow, 0, 0, PadButton::kUp},
     false},
    {"FromTheEntryUntilHeadMeets",
     {"the ferryman from the ford's entry, let go as Pell's head met his feet", demoford::kEntryColumn,
      demoford::kEntryRow, 0, 0, PadButton::kUp},
     true},
    {"FromBelow",
     {"the ferryman from below, a step aside", demoford::kFerrymanColumn, demoford::kFerrymanRow + 2, kDownLeft, 1,
      PadButton::kUp},
     false},
    {"FromTheWest",
     {"the ferryman from the west", demoford::kFerrymanColumn - 3, demoford::kFerrymanRow, kUpRight, 2,
      PadButton::kRight},
     false},
};

class DemoInteractFerrymanGLTest : public testing::TestWithParam<FerrymanWalk> {};

TEST_P(DemoInteractFerrymanGLTest, TheFerrymanAnswersOneDecideWhereTheWalkUpToHimStops) {
    const FerrymanWalk& w = GetParam();
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCinderFord(walk, kInteractSceneLimit)) << walk.failure();
        if (w.untilHeadMeets) {
            const AtelObject& ferryman = gameWork->commonData.fieldObjects[demoford::kFerrymanObject];
            ASSERT_TRUE(walkToStart(walk, w.approach)) << walk.failure();
            ASSERT_TRUE(walkUpUntilHeadMeets(walk, ferryman)) << walk.failure();
            expectDecideAnswers(walk, demofield::kRaceChallenge, w.approach.what);
        } else {
            std::set<std::pair<int, int>> stops;
            walkUpAndDecide(walk, w.approach, demofield::kRaceChallenge, stops);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Approaches, DemoInteractFerrymanGLTest, testing::ValuesIn(kFerrymanWalks),
                         [](const testing::TestParamInfo<FerrymanWalk>& info) { return std::string(info.param.name); });

}  // namespace demointeract
