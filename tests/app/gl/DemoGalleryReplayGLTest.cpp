// The demo's ending watched again from the gallery by a player who has
// reached it and kept a game: the replay plays a game that is not the
// player's, so it leaves the save folder as it was, file for file (the
// player's save, the settings with the ending reached, the save index and
// the achievements won so far), and back at the title the player's own
// game is the one the title offers and loads.
#include <gtest/gtest.h>

#include <string>

#include "app/AppDelegate.h"
#include "app/extras/GalleryResultTable.h"
#include "app/extras/GalleryScene.h"
#include "app/title/TitleMenuMode.h"
#include "core/save/SaveMetaDataManager.h"
#include "core/state/ConfigData.h"
#include "core/state/GameWork.h"
#include "core/tables/StaticTables.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoGalleryRoute.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoMenuSteps.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SaveFolderFiles.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "ui/input/PadButton.h"

namespace galleryreplay_gl {

using apptest::idle;
using apptest::tap;
using apptest::tapUntilScene;
using apptest::waitForScene;

constexpr int kReplaySceneLimit = 900;
// The ending's night at the ford and the ending up to its card take some
// sixteen seconds; the bound is well above.
constexpr int kReplayCardLimit = 2400;
constexpr int kPageSettle = 8;
// What the player has won before: the first progress achievement.
constexpr const char* kEarlierAchievements = "DEMO_ACHIEVEMENT_001\n";

TEST(DemoGalleryReplayGLTest, WatchAgainLeavesThePlayersRecordsAndGameAsTheyWere) {
    const int endingRow = apptest::demoEndingRow();
    ASSERT_GE(endingRow, 0) << "the demo's ending is not in the ending table";
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    launch.writable.write("achievements.txt", std::string(kEarlierAchievements));

    apptest::runDemoProgram([&](AppDelegate& app) {
        ASSERT_NE(gameWork, nullptr);
        // The player's folder: a game saved on Lantern Row in slot 0, the
        // settings remembering that slot and the demo's ending (as its staff
        // roll leaves them), the save index with the slot's time.
        ASSERT_TRUE(apptest::writeSaveAfterOpening(demofield::kLanternRowMap, demofield::kRowArrivalX,
                                                   demofield::kRowArrivalY, demofield::kFacingDown));
        ConfigData& settings = gameWork->commonData.configData;
        settings.endingsReached = endingTable[endingRow].mask;
        settings.lastSavedSlot = apptest::kSavedStartSlot;
        ASSERT_EQ(settings.save(), 0);
        ASSERT_TRUE(stampSlotSavedTime(apptest::kSavedStartSlot));

        apptest::PadWalk walk(app);
        ASSERT_TRUE(apptest::walkSavedStartToGallery(walk, kReplaySceneLimit)) << walk.failure();
        ASSERT_TRUE(apptest::walkGalleryToEndingPage(walk)) << walk.failure();
        GalleryScene* gallery = apptest::runningLayer<GalleryScene>();
        ASSERT_NE(gallery, nullptr);
        ASSERT_EQ(gallery->currentKind, kGalleryEndingDetail);
        const apptest::FolderFiles before = apptest::folderFiles(launch.writable.path());
        for (const char* name : {"save_00.bin", "common.bin", "meta.bin", "achievements.txt"}) {
            EXPECT_EQ(before.count(name), 1u) << name << " is missing from the player's folder";
        }

        // Watch again: the night at the ford, the ending to its card, and
        // the confirm on the card back to the ending's page.
        ASSERT_TRUE(apptest::watchEndingAgain(walk, kReplaySceneLimit)) << walk.failure();
        ASSERT_NE(apptest::waitForReplayCard(walk, kReplayCardLimit, kReplayCardLimit), nullptr)
            << "the replay's high-speed ending never shows its card " << walk.failure();
        ASSERT_TRUE(walk.run({tapUntilScene(PadButton::kDecide, kSceneGallery, kReplaySceneLimit), idle(kPageSettle)}))
            << walk.failure();
        gallery = apptest::runningLayer<GalleryScene>();
        ASSERT_NE(gallery, nullptr);
        EXPECT_EQ(gallery->currentKind, kGalleryEndingDetail);
        EXPECT_EQ(apptest::folderChanges(before, apptest::folderFiles(launch.writable.path())), "")
            << "watching the ending again changed the player's records";

        // Out of the gallery to the title: its menu opens on the player's
        // saved game, as before the replay, and loading it enters the
        // player's Lantern Row, not the replay's ford at night.
        ASSERT_TRUE(walk.run({tap(PadButton::kCancel), idle(kPageSettle), tap(PadButton::kCancel), idle(kPageSettle),
                              tapUntilScene(PadButton::kCancel, kSceneTitle, kReplaySceneLimit)}))
            << walk.failure();
        ASSERT_TRUE(apptest::decideUntilTitleMenu(walk));
        TitleMenuMode* menu = apptest::openTitleMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->getManager(), nullptr);
        EXPECT_EQ(menu->getManager()->getFocus(), kTitleEntryLoad) << "the title's menu opens on Load Game";
        ASSERT_TRUE(apptest::pickTitleEntry(walk, kTitleEntryLoad)) << walk.failure();
        ASSERT_TRUE(walk.run({waitForScene(kSceneLoadFromTitle, kReplaySceneLimit), idle(apptest::kMenuStepSettle)}))
            << walk.failure();
        ASSERT_TRUE(apptest::acceptSlot(walk)) << walk.failure();
        ASSERT_TRUE(walk.run({waitForScene(kSceneField, kReplaySceneLimit), idle(apptest::kFieldReturnFrames)}))
            << walk.failure();
        EXPECT_EQ(gameWork->playData.mapId, demofield::kLanternRowMap) << "the player's own game";
        EXPECT_EQ(gameWork->commonData.configData.endingsReached, endingTable[endingRow].mask);
    });
    apptest::DemoLaunch::finish();
}

}  // namespace galleryreplay_gl
