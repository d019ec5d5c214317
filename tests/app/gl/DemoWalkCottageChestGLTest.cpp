// Wick Cottage gives the hero what the fight on Lantern Row needs, by play:
// Aunt Hesk teaches Spark Ring on the first talk (and only then), and the
// chest holds a Mint Tonic that it gives once (opened from beside it as
// well as from below); opened again it is empty, and it is still open after
// the party has been out and come back. What
// the player sees says so too: Pell turns to face Aunt Hesk, steps while he
// walks, and the chest's closed lid shows open once it has been opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "field/script/AtelObjectWords.h"
#include "tests/app/gl/DemoCottageRoute.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/FieldMapPixels.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/PeopleColours.h"
#include "tests/app/gl/SceneShot.h"
#include "tools/demodata/field/DemoCottage.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "tools/demodata/field/DemoPeople.h"
#include "ui/input/PadButton.h"

namespace {

using apptest::idle;
using apptest::tap;

constexpr int kChestWalkLimit = 900;
constexpr int kHeroLearnedWord = 7;  // startRecord: the hero's learned single techs

// The figures' boxes on their feet (console pixels), and the open chest's
// glint.
constexpr int kPellWidth = 16;
constexpr int kPellHeight = 32;
constexpr int kChestSide = 16;
constexpr int kFacingUp = 0;
constexpr int kFacingDown = 1;
constexpr apptest::ShownColour kChestGlint{0xF0, 0xE0, 0x90};
// The cottage's walker, in a figure of its own: a picture every few frames
// while it walks.
constexpr int kStepLooks = 8;
constexpr int kStepLookFrames = 3;

// A walker's figure on the screen: for each pixel of its box, which of
// its colours it shows (-1 none), so that the floor behind it does not
// count.
std::vector<int> walkerFigureLooks(cocos2d::Image* shot, const AtelObject* o, const demofield::WalkerColours& colours) {
    FieldContext* field = apptest::cottageField();
    if (o == nullptr || field == nullptr) return {};
    return apptest::colourMask(apptest::figurePixels(field->fieldMap, shot, *o, kPellWidth, kPellHeight),
                               apptest::walkerShownColours(colours));
}

std::vector<int> pellLooks(cocos2d::Image* shot) {
    return walkerFigureLooks(shot, apptest::fieldLeader(), demofield::kPellColours);
}

std::vector<int> walkerLooks(cocos2d::Image* shot) {
    return walkerFigureLooks(shot, &gameWork->commonData.fieldObjects[demofield::kCottageWalkerObject],
                             demofield::kCottageWalkerColours);
}

std::vector<apptest::ShownColour> chestLooks(cocos2d::Image* shot) {
    const AtelObject* chest = apptest::cottageChestObject();
    FieldContext* field = apptest::cottageField();
    if (chest == nullptr || field == nullptr) return {};
    return apptest::figurePixels(field->fieldMap, shot, *chest, kChestSide, kChestSide);
}

bool showsColour(const std::vector<apptest::ShownColour>& pixels, const apptest::ShownColour& c) {
    const std::vector<int> mask = apptest::colourMask(pixels, {c});
    return std::find(mask.begin(), mask.end(), 0) != mask.end();
}

// The chest opened with decide from the tile below it, or from beside it:
// what the window says and what the bag then holds.
enum class ChestSide { kBelow, kBeside };
void expectChestSays(apptest::PadWalk& walk, const char* text, int tonics, ChestSide side = ChestSide::kBelow) {
    ASSERT_TRUE(side == ChestSide::kBelow ? apptest::openCottageChest(walk) : apptest::openCottageChestFromBeside(walk))
        << walk.failure() << " the leader is at " << apptest::fieldLeaderTile(atelword::kTileX) << ","
        << apptest::fieldLeaderTile(atelword::kTileY);
    EXPECT_TRUE(apptest::decideToText(walk, text)) << text;
    EXPECT_TRUE(apptest::decideUntilClosed(walk));
    EXPECT_EQ(gameWork->commonData.getItemCount(demofield::kMintTonic), tonics);
    const AtelObject* chest = apptest::cottageChestObject();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->v[atelword::kDirection], apptest::kCottageChestOpenFacing) << "the lid is down";
}

TEST(DemoWalkCottageChestGLTest, HeskTeachesSparkRingOnceAndTheChestGivesItsTonicOnce) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCottage(walk, kChestWalkLimit)) << walk.failure();
        CommonData& common = gameWork->commonData;
        ASSERT_EQ(common.startRecord[kHeroLearnedWord] & demofield::kSparkRingBit, 0) << "a new hero knows no tech";
        ASSERT_EQ(common.getItemCount(demofield::kMintTonic), 0);
        const AtelObject* chest = apptest::cottageChestObject();
        ASSERT_NE(chest, nullptr) << "no chest in the cottage";
        EXPECT_NE(chest->v[atelword::kDirection], apptest::kCottageChestOpenFacing) << "the chest starts closed";
        // A step down turns Pell to the room: his face shows.
        ASSERT_TRUE(walk.run({tap(PadButton::kDown), idle(4)})) << walk.failure();
        EXPECT_EQ(apptest::fieldLeaderTile(atelword::kDirection), kFacingDown);
        cocos2d::Image* start = apptest::sceneShot("cottage-figures-start", "MERIDIAN_SHOTS");
        const std::vector<int> pellStanding = pellLooks(start);
        const std::vector<apptest::ShownColour> chestClosed = chestLooks(start);
        EXPECT_FALSE(showsColour(chestClosed, kChestGlint)) << "the closed chest shows its inside";

        // The first talk: her lines, the lesson, then the question. Up turns
        // Pell back to her (she stands in his way): his figure shows his back.
        ASSERT_TRUE(walk.run({tap(PadButton::kUp), idle(4)})) << walk.failure();
        EXPECT_EQ(apptest::fieldLeaderTile(atelword::kDirection), kFacingUp);
        EXPECT_TRUE(pellLooks(apptest::sceneShot("cottage-pell-turned", "MERIDIAN_SHOTS")) != pellStanding)
            << "Pell does not turn";
        ASSERT_TRUE(apptest::decideToText(walk, demofield::kKeeperTeaches)) << walk.failure();
        ASSERT_TRUE(apptest::decideToText(walk, demofield::kPellLearned)) << walk.failure();
        EXPECT_NE(common.startRecord[kHeroLearnedWord] & demofield::kSparkRingBit, 0) << "Spark Ring is learned";
        ASSERT_TRUE(apptest::decideToText(walk, demofield::kKeeperAsks)) << walk.failure();
        ASSERT_TRUE(apptest::awaitChoices(walk));
        ASSERT_TRUE(apptest::answerHesk(walk, true)) << walk.failure();

        // The second talk (the first decide starts it) goes from her lines
        // straight to the question.
        bool lessonAgain = false;
        for (int tries = 0; tries < apptest::kCottageDecideTries && !apptest::cottageWindowShows(demofield::kKeeperAsks);
             ++tries) {
            lessonAgain = lessonAgain || apptest::cottageWindowShows(demofield::kKeeperTeaches);
            ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(4)})) << walk.failure();
        }
        EXPECT_FALSE(lessonAgain) << "the lesson is given once";
        ASSERT_TRUE(apptest::cottageWindowShows(demofield::kKeeperAsks)) << walk.failure();
        ASSERT_TRUE(apptest::awaitChoices(walk));
        ASSERT_TRUE(apptest::answerHesk(walk, false)) << walk.failure();

        // The chest, opened from beside it: the tonic once; then, from
        // below, empty.
        expectChestSays(walk, demofield::kPellFoundTonic, 1, ChestSide::kBeside);
        expectChestSays(walk, demofield::kChestEmpty, 1);

        // Out to Lantern Row and back in: still open, still empty.
        ASSERT_TRUE(apptest::leaveCottageForLanternRow(walk)) << walk.failure();
        ASSERT_TRUE(apptest::walkThroughDoor(walk, PadButton::kUp, demofield::kCottageMap)) << walk.failure();
        chest = apptest::cottageChestObject();
        ASSERT_NE(chest, nullptr);
        EXPECT_EQ(chest->v[atelword::kDirection], apptest::kCottageChestOpenFacing) << "the chest closed again";
        // Seen from the door, away from Pell: the lid is up on the glinting inside.
        const std::vector<apptest::ShownColour> chestOpen =
            chestLooks(apptest::sceneShot("cottage-chest-open", "MERIDIAN_SHOTS"));
        EXPECT_TRUE(chestOpen != chestClosed) << "the chest looks as it did closed";
        EXPECT_TRUE(showsColour(chestOpen, kChestGlint)) << "the open chest's inside does not show";

        // The cottage's walker steps as it walks its row.
        std::set<std::vector<int>> steps;
        for (int look = 0; look < kStepLooks; ++look) {
            ASSERT_TRUE(walk.run({idle(kStepLookFrames)})) << walk.failure();
            steps.insert(walkerLooks(apptest::sceneShot("cottage-walker-steps", "MERIDIAN_SHOTS")));
        }
        EXPECT_GE(steps.size(), 3u) << "the walker walks without stepping";
        expectChestSays(walk, demofield::kChestEmpty, 1);
    });
}

}  // namespace
