// The whole program with one sound bank of the demo data cut short. The
// title's own music bank cut short leaves a title that stays put and takes
// the player's keys (its music never plays, so no attract demo starts, and
// none ever starts on a map the data lacks); every other bank cut short in
// turn still lets the program reach the title and start a New Game.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "core/state/GameWork.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DamagedDemoFolder.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/FreshLogOnce.h"
#include "ui/input/PadButton.h"

// The two walks are suites of their own: ctest runs a display suite as one
// test, and the two run side by side.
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
// The title's music bank (music 0x30).
const char* const kTitleMusicBank = "Sound/BGM/BGM_30.sab";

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

TEST(DamagedSoundBankGLTest, TheTitleWithItsMusicBankCutShortTakesKeysAndStartsNewGame) {
    testsupport::freshLogOnce();
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    launch.missingFilesExpected = true;
    ASSERT_TRUE(testsupport::damageFile(launch.data.path(), kTitleMusicBank, testsupport::Damage::kCutShort, &error))
        << error;
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) { titleThenNewGame(walk, kTitleWatchFrames); });
    apptest::DemoLaunch::finish();
}

TEST(DamagedSoundBanksInTurnGLTest, EachBankCutShortInTurnStillReachesTheTitleAndNewGame) {
    std::vector<std::string> banks;
    {
        apptest::DemoLaunch probe;
        std::string error;
        ASSERT_TRUE(probe.prepare(&error)) << error;
        for (const std::string& file : apptest::gameDataFiles(probe.data.path())) {
            if (file.rfind("Sound/", 0) == 0) banks.push_back(file);
        }
        apptest::DemoLaunch::finish();
    }
    ASSERT_FALSE(banks.empty());
    for (const std::string& bank : banks) {
        SCOPED_TRACE(bank);
        testsupport::freshLogOnce();
        apptest::DemoLaunch launch;
        std::string error;
        ASSERT_TRUE(launch.prepare(&error)) << error;
        launch.missingFilesExpected = true;
        ASSERT_TRUE(testsupport::damageFile(launch.data.path(), bank, testsupport::Damage::kCutShort, &error))
            << error;
        apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) { titleThenNewGame(walk, 0); });
        apptest::DemoLaunch::finish();
    }
}

}  // namespace damagedsoundbank_gl
