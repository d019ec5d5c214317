// The demo game played through as a player would, with the default keys and
// nothing else: from the start of the program and its title through the
// opening, Wick Cottage (Aunt Hesk, her lesson, the chest) and out onto
// Lantern Row. The walk sets no game state, script variable or scene
// result; it reads them to check each stop. At every stop it writes the
// window's picture into the build folder's "playthrough" folder and checks
// what the player sees; where the stop has music it checks that the output
// is not silent.
#include <gtest/gtest.h>

#include <string>

#include "app/AppDelegate.h"
#include "app/title/TitleMenuMode.h"
#include "core/state/GameWork.h"
#include "menu/nameentry/NameEdit.h"
#include "menu/nameentry/NameInputScene.h"
#include "shell/SceneFlow.h"
#include "sound/game/SoundPort.h"
#include "tests/app/gl/DemoCottageRoute.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoPlayThroughStops.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/sound/MixTestSupport.h"
#include "tools/demodata/field/DemoCottage.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "tools/demodata/sound/DemoSoundBank.h"
#include "ui/input/PadButton.h"

namespace demoplaythrough {

namespace WASAPI = TAVO::Sd::Driver::WASAPI;

using apptest::idle;
using apptest::tap;
using apptest::waitForScene;

constexpr int kPlaySceneLimit = 900;
// Frames for the title's menu to open after its opening is skipped.
constexpr int kPlayTitleMenuFrames = 10;
// A picture with fewer colours than this among its samples is blank.
constexpr int kPlayPictureColours = 3;
constexpr int kHeroLearnedWord = 7;  // startRecord: the hero's learned single techs

// Checks the stop's picture: taken and not blank.
void expectPicture(apptest::PlayThroughStops& stops, const char* name) {
    EXPECT_GE(apptest::PlayThroughStops::colours(stops.shoot(name)), kPlayPictureColours) << name << " is blank";
}

// Checks that the stop is heard.
void expectHeard(apptest::PlayThroughStops& stops, const char* name) {
    EXPECT_GT(stops.listen(), apptest::kCapturedAudible) << name << " is silent";
}

// From the start of the program to the title's menu.
void titleStop(apptest::PadWalk& walk, apptest::PlayThroughStops& stops) {
    ASSERT_TRUE(walk.run({
        waitForScene(kSceneLogo, kPlaySceneLimit),
        apptest::tapUntilScene(PadButton::kDecide, kSceneTitle, kPlaySceneLimit),
        tap(PadButton::kDecide),
        tap(PadButton::kDecide),
        idle(kPlayTitleMenuFrames),
    })) << walk.failure();
    EXPECT_TRUE(isTitleEntryShown(kTitleEntryNewGame, currentTitleMenuFacts()));
    expectPicture(stops, "title");
}

// New Game, the manual and the mode select, the five pages of the opening
// credits and the hero's name, kept as Pell.
void openingStops(apptest::PadWalk& walk, apptest::PlayThroughStops& stops) {
    ASSERT_TRUE(walk.run({
        tap(PadButton::kDecide),
        waitForScene(kSceneManual, kPlaySceneLimit),
        apptest::tapUntilScene(PadButton::kDecide, kSceneModeSelect, kPlaySceneLimit),
        tap(PadButton::kDown),
        tap(PadButton::kDown),
        tap(PadButton::kDown),
        tap(PadButton::kDecide),
        waitForScene(kSceneField, kPlaySceneLimit),
        waitForScene(kSceneOpeningCredits, kPlaySceneLimit),
        idle(45),
    })) << walk.failure();
    expectPicture(stops, "opening-credits");
    ASSERT_TRUE(walk.run({waitForScene(kSceneNameEntry, apptest::kOpeningCreditsFrames + kPlaySceneLimit), idle(2)}))
        << walk.failure();
    auto* entry = apptest::runningLayer<NameInputScene>();
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->nameEdit, nullptr);
    EXPECT_EQ(entry->nameEdit->getText(), "Pell");
    expectPicture(stops, "name-entry");
    ASSERT_TRUE(apptest::walkOpeningToCottage(walk, kPlaySceneLimit)) << walk.failure();
    EXPECT_EQ(gameWork->commonData.names.names[demofield::kHeroNameSlot], "Pell");
}

// Wick Cottage: its music, Aunt Hesk's lines, her lesson and her question,
// and the chest's Mint Tonic.
void cottageStops(apptest::PadWalk& walk, apptest::PlayThroughStops& stops) {
    EXPECT_EQ(currentSceneId, kSceneField);
    EXPECT_EQ(gameWork->playData.mapId, demofield::kCottageMap);
    EXPECT_EQ(soundPortState.currentMusic, demosound::kCottageMusic);
    expectPicture(stops, "wick-cottage");
    expectHeard(stops, "Wick Cottage");

    ASSERT_TRUE(walk.run({tap(PadButton::kUp), idle(4)})) << walk.failure();
    ASSERT_TRUE(apptest::decideToText(walk, demofield::kPellLearned)) << walk.failure();
    EXPECT_NE(gameWork->commonData.startRecord[kHeroLearnedWord] & demofield::kSparkRingBit, 0);
    expectPicture(stops, "spark-ring-lesson");
    ASSERT_TRUE(apptest::decideToText(walk, demofield::kKeeperAsks)) << walk.failure();
    ASSERT_TRUE(apptest::awaitChoices(walk));
    expectPicture(stops, "aunt-hesk-asks");
    ASSERT_TRUE(apptest::answerHesk(walk, true)) << walk.failure();

    ASSERT_TRUE(apptest::openCottageChest(walk)) << walk.failure();
    ASSERT_TRUE(apptest::decideToText(walk, demofield::kPellFoundTonic)) << walk.failure();
    EXPECT_EQ(gameWork->commonData.getItemCount(demofield::kMintTonic), 1);
    expectPicture(stops, "cottage-chest");
    ASSERT_TRUE(apptest::decideUntilClosed(walk)) << walk.failure();
    expectPicture(stops, "cottage-chest-open");
}

// Out of the west door onto Lantern Row, to its own music.
void lanternRowStop(apptest::PadWalk& walk, apptest::PlayThroughStops& stops) {
    ASSERT_TRUE(apptest::leaveCottageForLanternRow(walk)) << walk.failure();
    EXPECT_EQ(gameWork->playData.mapId, demofield::kLanternRowMap);
    EXPECT_EQ(soundPortState.currentMusic, demofield::kLanternRowMusic);
    expectPicture(stops, "lantern-row");
    expectHeard(stops, "Lantern Row");
}

TEST(DemoPlayThroughGLTest, TheDemoGameOnThePadAlone) {
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    mixtest::CaptureFactory devices;
    WASAPI::SetDeviceFactory(devices.Make());
    apptest::PlayThroughStops stops(MERIDIAN_PLAYTHROUGH_DIR, devices);
    {
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching()) << "no display: run under xvfb-run";
        apptest::PadWalk walk(app);
        titleStop(walk, stops);
        if (!HasFatalFailure()) openingStops(walk, stops);
        if (!HasFatalFailure()) cottageStops(walk, stops);
        if (!HasFatalFailure()) lanternRowStop(walk, stops);

        app.applicationWillTerminate();
        shutdownGame();
    }
    apptest::DemoLaunch::finish();
}

}  // namespace demoplaythrough
