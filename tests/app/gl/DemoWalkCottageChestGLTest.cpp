// Wick Cottage gives the hero what the fight on Lantern Row needs, by play:
// Aunt Hesk teaches Spark Ring on the first talk (and only then), and the
// chest holds a Mint Tonic that it gives once; opened again it is empty,
// and it is still open after the party has been out and come back.
#include <gtest/gtest.h>

#include <string>

#include "app/AppDelegate.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "field/script/AtelObjectWords.h"
#include "tests/app/gl/DemoCottageRoute.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/PadWalk.h"
#include "tools/demodata/field/DemoCottage.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "ui/input/PadButton.h"

namespace {

using apptest::idle;
using apptest::tap;

constexpr int kChestWalkLimit = 900;
constexpr int kHeroLearnedWord = 7;  // startRecord: the hero's learned single techs

// The chest opened with decide from the tile below it: what the window says
// and what the bag then holds.
void expectChestSays(apptest::PadWalk& walk, const char* text, int tonics) {
    ASSERT_TRUE(apptest::openCottageChest(walk))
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
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    {
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching()) << "no display: run under xvfb-run";
        apptest::PadWalk walk(app);
        ASSERT_TRUE(apptest::walkNewGameToField(walk, kChestWalkLimit)) << walk.failure();
        CommonData& common = gameWork->commonData;
        ASSERT_EQ(common.startRecord[kHeroLearnedWord] & demofield::kSparkRingBit, 0) << "a new hero knows no tech";
        ASSERT_EQ(common.getItemCount(demofield::kMintTonic), 0);
        const AtelObject* chest = apptest::cottageChestObject();
        ASSERT_NE(chest, nullptr) << "no chest in the cottage";
        EXPECT_NE(chest->v[atelword::kDirection], apptest::kCottageChestOpenFacing) << "the chest starts closed";

        // The first talk: her lines, the lesson, then the question.
        ASSERT_TRUE(walk.run({tap(PadButton::kUp), idle(4)})) << walk.failure();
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

        // The chest: the tonic once, then empty.
        expectChestSays(walk, demofield::kPellFoundTonic, 1);
        expectChestSays(walk, demofield::kChestEmpty, 1);

        // Out to Lantern Row and back in: still open, still empty.
        ASSERT_TRUE(apptest::leaveCottageForLanternRow(walk)) << walk.failure();
        ASSERT_TRUE(apptest::walkThroughDoor(walk, PadButton::kUp, demofield::kCottageMap)) << walk.failure();
        chest = apptest::cottageChestObject();
        ASSERT_NE(chest, nullptr);
        EXPECT_EQ(chest->v[atelword::kDirection], apptest::kCottageChestOpenFacing) << "the chest closed again";
        expectChestSays(walk, demofield::kChestEmpty, 1);

        app.applicationWillTerminate();
        shutdownGame();
    }
    apptest::DemoLaunch::finish();
}

}  // namespace
