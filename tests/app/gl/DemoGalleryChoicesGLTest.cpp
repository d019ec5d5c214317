// The gallery of a player who has reached the demo's ending, every page and
// choice walked with the keyboard: every film played and skipped, every
// sketch in the viewer, every track of the tune box, the endings with the
// ending's page and "Watch again", which plays the ending over from its
// night at the ford (the bell rung and the lamps along the river lit) and
// comes back to the page. Each page has its music, the ending has one name
// in the list, on its page and in the clear result, and nothing the walk
// reaches is missing: no line of the log names a file the data lacks, and
// no notice says a place could not be loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/extras/GalleryEndingVisit.h"
#include "app/extras/GalleryResultTable.h"
#include "app/extras/GalleryScene.h"
#include "core/MsgData.h"
#include "core/state/GameWork.h"
#include "core/tables/StaticTables.h"
#include "menu/gallery/GalleryNodeIllustTop.h"
#include "menu/gallery/GalleryPageKit.h"
#include "menu/gallery/SoundTestTracks.h"
#include "shell/SceneFlow.h"
#include "sound/game/SoundFile.h"
#include "sound/game/SoundPort.h"
#include "tests/app/gl/DemoGalleryRoute.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoWalkFordRoute.h"
#include "tests/app/gl/MissingFileLog.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SaveFolderFiles.h"
#include "tests/app/gl/SceneLabels.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/app/gl/ScreenChecks.h"
#include "tests/app/gl/StderrCapture.h"
#include "tests/support/ScratchFolder.h"
#include "tools/demodata/DemoEnding.h"
#include "ui/input/PadButton.h"

namespace gallerychoices_gl {

using apptest::idle;
using apptest::tap;
using apptest::tapUntilScene;
using apptest::waitForScene;

constexpr int kChoicesSceneLimit = 900;
constexpr int kPageSettle = 8;
// The ending's night at the ford rings the bell and lights the four lamps
// in about four seconds; its epilogue stands with its card some twelve
// seconds later. The bounds are well above both.
constexpr int kReplayFieldLimit = 600;
constexpr int kReplayCardLimit = 1500;
cocos2d::Image* screenshot(const char* name) { return apptest::sceneShot(name, "GALLERY_GL_DUMP"); }

// The music is loaded for the sound port.
bool musicLoaded(int music) {
    const SoundPort* port = soundPort();
    const SoundFile* file = port != nullptr ? port->bgmSoundFiles[music] : nullptr;
    return file != nullptr && file->data != nullptr;
}

// Taps `button` `times` times.
std::vector<apptest::WalkStep> taps(uint32_t button, int times) {
    return std::vector<apptest::WalkStep>(static_cast<size_t>(times), tap(button));
}

// Whether a label of the running scene reads text whole.
bool sceneShowsLabel(const std::string& text) {
    for (const apptest::PlacedLabel& label : apptest::placedLabels()) {
        if (label.text == text) return true;
    }
    return false;
}

// A label of the running scene that puts a name in brackets, as a second
// name for what the page shows: "(...)".
std::string bracketedName() {
    for (const apptest::PlacedLabel& label : apptest::placedLabels()) {
        const std::string& t = label.text;
        if (t.size() > 2 && t.front() == '(' && t.back() == ')') return t.substr(1, t.size() - 2);
    }
    return std::string();
}

TEST(DemoGalleryChoicesGLTest, EveryPageAndChoiceFindsWhatItNeeds) {
    const int endingRow = apptest::demoEndingRow();
    ASSERT_GE(endingRow, 0) << "the demo's ending is not in the ending table";
    testsupport::ScratchFolder logFolder;
    apptest::StderrCapture capture((std::filesystem::path(logFolder.path()) / "log.txt").string());
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;

    apptest::runDemoProgram([&](AppDelegate& app) {
        ASSERT_NE(gameWork, nullptr);
        // The settings remember the demo's ending, as its staff roll leaves them.
        gameWork->commonData.configData.endingsReached = endingTable[endingRow].mask;
        apptest::PadWalk walk(app);
        ASSERT_TRUE(apptest::walkStartToGallery(walk, kChoicesSceneLimit)) << walk.failure();
        GalleryScene* gallery = apptest::runningLayer<GalleryScene>();
        ASSERT_NE(gallery, nullptr);
        EXPECT_TRUE(musicLoaded(GalleryScene::kGalleryMusic)) << "the category page's music";
        screenshot("categories");

        // Films: each plays over the gallery and is skipped (the cancel
        // button); the list is there again, on the film just played.
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(kPageSettle)})) << walk.failure();
        ASSERT_EQ(gallery->currentKind, kGalleryMovieTop);
        for (int row = 0; row < kMovieFileCount; ++row) {
            ASSERT_TRUE(walk.run({tap(PadButton::kDecide), waitForScene(kSceneMovie, kChoicesSceneLimit),
                                  tapUntilScene(PadButton::kCancel, kSceneGallery, kChoicesSceneLimit),
                                  idle(kPageSettle)}))
                << walk.failure() << " film " << row + 1;
            EXPECT_EQ(gallery->currentKind, kGalleryMovieTop) << "film " << row + 1;
            ASSERT_TRUE(walk.run({tap(PadButton::kDown)})) << walk.failure();
        }
        EXPECT_TRUE(musicLoaded(GalleryScene::kGalleryMusic)) << "the film list's music";
        ASSERT_TRUE(walk.run({tap(PadButton::kCancel), idle(kPageSettle)})) << walk.failure();

        // Sketches: every one of them in the viewer.
        ASSERT_TRUE(walk.run({tap(PadButton::kRight), tap(PadButton::kDecide), idle(kPageSettle)})) << walk.failure();
        ASSERT_EQ(gallery->currentKind, kGalleryIllustTop);
        auto* sketches = dynamic_cast<GalleryNodeIllustTop*>(gallery->currentPage);
        ASSERT_NE(sketches, nullptr);
        for (int row = 0; row < kGalleryIllustCount; ++row) {
            ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(2)})) << walk.failure();
            EXPECT_TRUE(sketches->isViewerOpen()) << "sketch " << row;
            ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(2), tap(PadButton::kDown)})) << walk.failure();
        }
        ASSERT_TRUE(walk.run({tap(PadButton::kCancel), idle(kPageSettle)})) << walk.failure();
        ASSERT_EQ(gallery->currentKind, kGalleryTop);

        // The tune box: every track from its row, then the category
        // page's music again.
        ASSERT_TRUE(walk.run({tap(PadButton::kDown), tap(PadButton::kLeft), tap(PadButton::kDecide),
                              idle(kPageSettle)}))
            << walk.failure();
        ASSERT_EQ(gallery->currentKind, kGallerySoundTop);
        for (const SoundTestTrack& track : soundTestTrackTable) {
            ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(2)})) << walk.failure();
            EXPECT_TRUE(musicLoaded(track.music)) << "tune box row " << track.number << ", music " << track.music;
            if (track.number == 1) screenshot("tune-box");
            ASSERT_TRUE(walk.run({tap(PadButton::kDown)})) << walk.failure();
        }
        ASSERT_TRUE(walk.run({tap(PadButton::kCancel), idle(2), tap(PadButton::kCancel), idle(kPageSettle)}))
            << walk.failure();
        ASSERT_EQ(gallery->currentKind, kGalleryTop);
        EXPECT_TRUE(musicLoaded(GalleryScene::kGalleryMusic)) << "back from the tune box";

        // Endings: the ending's row reads its one name, its page's banner
        // the same, with no other name for it on the page.
        ASSERT_TRUE(walk.run({tap(PadButton::kRight), tap(PadButton::kDecide), idle(kPageSettle)})) << walk.failure();
        ASSERT_EQ(gallery->currentKind, kGalleryEndingTop);
        EXPECT_TRUE(musicLoaded(GalleryScene::kEndingMusic)) << "the ending list's music";
        ASSERT_TRUE(walk.run(taps(PadButton::kDown, endingRow))) << walk.failure();
        ASSERT_TRUE(walk.run({idle(kPageSettle)})) << walk.failure();
        EXPECT_TRUE(sceneShowsLabel(demoending::kEndingTitle)) << "the list names the ending";
        screenshot("ending-list");
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(kPageSettle)})) << walk.failure();
        ASSERT_EQ(gallery->currentKind, kGalleryEndingDetail);
        EXPECT_EQ(gallery->bannerLabel->getString(), demoending::kEndingTitle);
        const std::string second = bracketedName();
        EXPECT_TRUE(second.empty() || second == demoending::kEndingTitle) << "the page also calls it " << second;
        EXPECT_EQ(msgData->getText(kGalleryEndingSlot, demoending::kEndingTitleLine), demoending::kEndingTitle)
            << "the clear result's name for it";
        screenshot("ending-page");

        // Watch again: the night at the ford, then the ending itself, which
        // the confirm on its card ends, back on the ending's page.
        const apptest::FolderFiles folderBefore = apptest::folderFiles(launch.writable.path());
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide), waitForScene(kSceneField, kChoicesSceneLimit), idle(30)}))
            << walk.failure();
        const GalleryEndingVisit* visit = findGalleryEndingVisit(demoending::kEndingTitleLine);
        ASSERT_NE(visit, nullptr);
        EXPECT_EQ(gameWork->playData.mapId, visit->mapId) << "the ending's own field map";
        EXPECT_FALSE(apptest::sceneShowsTextContaining("could not be loaded")) << "the ending's field map";
        screenshot("replay-night");
        // The bell rings and every lamp along the river takes the ferry
        // lamp's flame while the night still shows, before the ending.
        EXPECT_TRUE(apptest::idleUntil(
            walk, []() { return currentSceneId != kSceneField || apptest::allFordLampsLit(); }, kReplayFieldLimit));
        EXPECT_EQ(currentSceneId, kSceneField) << "the ending started before the lamps along the river were lit";
        EXPECT_TRUE(apptest::allFordLampsLit()) << "the night's lamps along the river";
        screenshot("replay-lamps");
        ASSERT_NE(apptest::waitForReplayCard(walk, kReplayFieldLimit, kReplayCardLimit), nullptr)
            << "the replay's high-speed ending never shows its card " << walk.failure();
        screenshot("replay-card");
        ASSERT_TRUE(walk.run({tapUntilScene(PadButton::kDecide, kSceneGallery, kChoicesSceneLimit), idle(kPageSettle)}))
            << walk.failure();
        gallery = apptest::runningLayer<GalleryScene>();
        ASSERT_NE(gallery, nullptr);
        EXPECT_EQ(gallery->currentKind, kGalleryEndingDetail);
        EXPECT_TRUE(musicLoaded(GalleryScene::kEndingMusic)) << "the ending page's music after the replay";
        EXPECT_EQ(apptest::folderChanges(folderBefore, apptest::folderFiles(launch.writable.path())), "")
            << "watching the ending again writes nothing into the save folder";

        // Back through the list to the category page and out to the title.
        ASSERT_TRUE(walk.run({tap(PadButton::kCancel), idle(kPageSettle), tap(PadButton::kCancel), idle(kPageSettle)}))
            << walk.failure();
        EXPECT_EQ(gallery->currentKind, kGalleryTop);
        ASSERT_TRUE(walk.run({tap(PadButton::kCancel), waitForScene(kSceneTitle, kChoicesSceneLimit)}))
            << walk.failure();
    });
    apptest::DemoLaunch::finish();
    capture.restore();
    EXPECT_EQ(apptest::missingFileLines(capture.lines()), "") << "the gallery asked for files the demo data lacks";
}

}  // namespace gallerychoices_gl
