// The whole program with one sound bank of the demo data cut short. The
// title's own music bank cut short leaves a title that stays put and takes
// the player's keys (its music never plays, so no attract demo starts, and
// none ever starts on a map the data lacks). A bank of each other kind cut
// short, in a start of its own (a menu effect, a field's music, a tune-box
// track, the music the gallery's films return to), leaves the program where
// the bank is asked for, taking the player's keys. Each time the log names
// the bank once. Every bank
// the demo data holds, cut short, goes through the sound loader in
// DemoDataBanksCutShortTest, without a start of the program each.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/extras/GalleryResultTable.h"
#include "app/extras/GalleryScene.h"
#include "core/state/GameWork.h"
#include "core/tables/StaticTables.h"
#include "menu/gallery/SoundTestTracks.h"
#include "shell/SceneFlow.h"
#include "sound/game/SoundFile.h"
#include "tests/app/gl/DemoGalleryRoute.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/StderrCapture.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/FreshLogOnce.h"
#include "tests/support/ScratchFolder.h"
#include "tools/demodata/sound/DemoSoundBank.h"
#include "ui/input/PadButton.h"
#include "ui/menu/MenuSound.h"

namespace damagedsoundbank_gl {

using apptest::idle;
using apptest::tap;
using apptest::tapUntilScene;
using apptest::waitForScene;

constexpr int kSceneLimit = 900;
// Frames the title is watched untouched: longer than its opening and a
// short piece of music.
constexpr int kTitleWatchFrames = 900;
constexpr int kTitleMenuOpenFrames = 10;
// Frames a gallery page is given to settle.
constexpr int kPageSettle = 8;
// The title's music bank (music 0x30).
const char* const kTitleMusicBank = "Sound/BGM/BGM_30.sab";
// The tune box's row played: its second track, whose air is the tune box's
// own.
constexpr int kTuneBoxRow = 1;

// The scenes an untouched title may show: itself and the demo movie.
bool isTitleOrMovie(int scene) { return scene == kSceneTitle || scene == kSceneDemoMovie; }

// From the start to the title, watching it untouched for `watch` frames
// (it must stay on the title or the demo movie), then the menu's New Game
// to the manual: the player's keys work.
void titleThenNewGame(apptest::PadWalk& walk, int watch) {
    ASSERT_TRUE(walk.run({waitForScene(kSceneLogo, kSceneLimit), tapUntilScene(PadButton::kDecide, kSceneTitle,
                                                                                kSceneLimit)}))
        << walk.failure();
    std::set<int> seen;
    for (int frame = 0; frame < watch; ++frame) {
        ASSERT_TRUE(walk.run({idle(1)})) << walk.failure();
        seen.insert(currentSceneId);
    }
    for (int scene : seen) EXPECT_TRUE(isTitleOrMovie(scene)) << "the untouched title went to scene " << scene;
    if (currentSceneId != kSceneTitle) {
        ASSERT_TRUE(walk.run({tapUntilScene(PadButton::kDecide, kSceneTitle, kSceneLimit)})) << walk.failure();
    }
    EXPECT_EQ(gameWork->commonData.demoActive, 0);
    // Decide skips the title's opening, opens its menu and picks New Game.
    ASSERT_TRUE(walk.run({tap(PadButton::kDecide), tap(PadButton::kDecide), idle(kTitleMenuOpenFrames),
                          tap(PadButton::kDecide), waitForScene(kSceneManual, kSceneLimit)}))
        << walk.failure();
}

// New Game to the field's first start on the cottage, whose script goes on
// to the opening's credits.
void newGameToField(apptest::PadWalk& walk) {
    ASSERT_TRUE(apptest::walkNewGameToOpening(walk, kSceneLimit)) << walk.failure();
    ASSERT_TRUE(walk.run({waitForScene(kSceneOpeningCredits, kSceneLimit)})) << walk.failure();
}

// The kind of page the running gallery shows; -1 when no gallery runs.
int galleryKind() {
    const GalleryScene* gallery = apptest::runningLayer<GalleryScene>();
    return gallery != nullptr ? gallery->currentKind : -1;
}

// Into the gallery (the settings hold the demo's ending, so its pages open).
void intoGallery(apptest::PadWalk& walk) {
    const int endingRow = apptest::demoEndingRow();
    ASSERT_GE(endingRow, 0) << "the demo's ending is not in the ending table";
    gameWork->commonData.configData.endingsReached = endingTable[endingRow].mask;
    ASSERT_TRUE(apptest::walkStartToGallery(walk, kSceneLimit)) << walk.failure();
    ASSERT_EQ(galleryKind(), kGalleryTop);
}

// The gallery's films page, its first film played and skipped, and back to
// the categories.
void galleryFilmAndBack(apptest::PadWalk& walk) {
    ASSERT_NO_FATAL_FAILURE(intoGallery(walk));
    ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(kPageSettle)})) << walk.failure();
    ASSERT_EQ(galleryKind(), kGalleryMovieTop);
    ASSERT_TRUE(walk.run({tap(PadButton::kDecide), waitForScene(kSceneMovie, kSceneLimit),
                          tapUntilScene(PadButton::kCancel, kSceneGallery, kSceneLimit), idle(kPageSettle)}))
        << walk.failure();
    EXPECT_EQ(galleryKind(), kGalleryMovieTop);
    ASSERT_TRUE(walk.run({tap(PadButton::kCancel), idle(kPageSettle)})) << walk.failure();
    EXPECT_EQ(galleryKind(), kGalleryTop);
}

// The tune box (the category below the films), a track played from its
// row, and back to the categories (a cancel first stops a track the page
// still shows as playing).
void tuneBoxTrackAndBack(apptest::PadWalk& walk) {
    ASSERT_NO_FATAL_FAILURE(intoGallery(walk));
    ASSERT_TRUE(walk.run({tap(PadButton::kDown), tap(PadButton::kDecide), idle(kPageSettle)})) << walk.failure();
    ASSERT_EQ(galleryKind(), kGallerySoundTop);
    for (int row = 0; row < kTuneBoxRow; ++row) ASSERT_TRUE(walk.run({tap(PadButton::kDown)})) << walk.failure();
    ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(kPageSettle)})) << walk.failure();
    EXPECT_EQ(galleryKind(), kGallerySoundTop);
    ASSERT_TRUE(walk.run({tap(PadButton::kCancel), idle(kPageSettle)})) << walk.failure();
    if (galleryKind() == kGallerySoundTop) {
        ASSERT_TRUE(walk.run({tap(PadButton::kCancel), idle(kPageSettle)})) << walk.failure();
    }
    EXPECT_EQ(galleryKind(), kGalleryTop);
}

// The lines of the log that name the file.
int linesNaming(const std::vector<std::string>& lines, const std::string& file) {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&file](const std::string& line) { return line.find(file) != std::string::npos; }));
}

// Starts the program with bank cut short, runs walk in it and checks that
// the log names the bank once (it was asked for, and refused once).
void playWithBankCutShort(const std::string& bank, const std::function<void(apptest::PadWalk&)>& walk) {
    testsupport::freshLogOnce();
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    launch.missingFilesExpected = true;
    ASSERT_TRUE(testsupport::damageFile(launch.data.path(), bank, testsupport::Damage::kCutShort, &error)) << error;
    testsupport::ScratchFolder logs;
    apptest::StderrCapture capture(logs.path() + "stderr.txt");
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& pad) { walk(pad); });
    const std::vector<std::string> lines = capture.lines();
    capture.restore();
    apptest::DemoLaunch::finish();
    EXPECT_EQ(linesNaming(lines, bank), 1) << "the log does not name the bank once";
}

TEST(DamagedSoundBankGLTest, TheTitleWithItsMusicBankCutShortTakesKeysAndStartsNewGame) {
    playWithBankCutShort(kTitleMusicBank, [](apptest::PadWalk& walk) { titleThenNewGame(walk, kTitleWatchFrames); });
}

// A bank of one kind and the walk to where it is asked for.
struct BankKind {
    std::string (*bank)();
    void (*walk)(apptest::PadWalk&);
};

std::string cursorEffectBank() { return SoundFile::bankPath(menuSoundEffect(menusound::kCursor), SoundFile::kEffect); }
std::string cottageMusicBank() { return SoundFile::bankPath(demosound::kCottageMusic, SoundFile::kMusic); }
std::string tuneBoxTrackBank() { return SoundFile::bankPath(soundTestTrackTable[kTuneBoxRow].music, SoundFile::kMusic); }
std::string galleryMusicBank() { return SoundFile::bankPath(GalleryScene::kGalleryMusic, SoundFile::kMusic); }
void titleMenuToNewGame(apptest::PadWalk& walk) { titleThenNewGame(walk, 0); }

// A kind as a test parameter is named by its bank.
void PrintTo(const BankKind& kind, std::ostream* out) { *out << kind.bank(); }

// Each kind is a suite of its own, so that ctest runs the walks side by side.
class DamagedSoundBankKindGLTest : public ::testing::TestWithParam<BankKind> {};

TEST_P(DamagedSoundBankKindGLTest, TheBankCutShortLeavesTheProgramWhereItIsAskedFor) {
    const std::string bank = GetParam().bank();
    SCOPED_TRACE(bank);
    playWithBankCutShort(bank, GetParam().walk);
}

INSTANTIATE_TEST_SUITE_P(MenuEffect, DamagedSoundBankKindGLTest,
                         ::testing::Values(BankKind{cursorEffectBank, titleMenuToNewGame}));
INSTANTIATE_TEST_SUITE_P(FieldMusic, DamagedSoundBankKindGLTest,
                         ::testing::Values(BankKind{cottageMusicBank, newGameToField}));
INSTANTIATE_TEST_SUITE_P(TuneBoxTrack, DamagedSoundBankKindGLTest,
                         ::testing::Values(BankKind{tuneBoxTrackBank, tuneBoxTrackAndBack}));
INSTANTIATE_TEST_SUITE_P(FilmListMusic, DamagedSoundBankKindGLTest,
                         ::testing::Values(BankKind{galleryMusicBank, galleryFilmAndBack}));

}  // namespace damagedsoundbank_gl
