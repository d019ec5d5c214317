// The whole program on demo data that lacks the file a place needs to show
// anything: a field map's description, or the world's event script (which
// fades the world in). A saved game on that place, loaded from the title,
// shows a notice naming the missing file with the key hint instead of a
// black screen every key is lost on; the place stays stopped under it, the
// next key goes back to the title, and the title's New Game still starts.
// The title's in-engine demo on such a place goes back to the title by
// itself, without the notice.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "app/AppDelegate.h"
#include "app/title/TitleMenuMode.h"
#include "app/title/TitleScene.h"
#include "core/state/GameWork.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoMenuSteps.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneLabels.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/app/gl/ScreenChecks.h"
#include "tests/support/FreshLogOnce.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "tools/demodata/world/DemoWorldIsland.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"

// The two places are suites of their own: ctest runs a display suite as one
// test, and the two run side by side.
namespace unloadableplace_gl {

using apptest::idle;
using apptest::tap;
using apptest::waitForScene;

constexpr int kSceneLimit = 900;
// Frames the place runs after it is entered before the notice is read: the
// field's and the world's fade-in time.
constexpr int kPlaceSettleFrames = 70;
// Frames the notice is watched untouched: the place does not go on.
constexpr int kNoticeWatchFrames = 60;

// A place of the demo, the file it is played without, and where the save
// puts the leader.
struct MissingPlaceFile {
    const char* name;  // of the notice's picture
    const char* file;
    int scene;  // the scene the place shows in
    int map;
    int x;
    int y;
    int facing;
};

const MissingPlaceFile kLanternRowDescription = {
    "field-map",           "Game/field/Mapinfo/mapinfo_1.dat", kSceneField,           demofield::kLanternRowMap,
    demofield::kRowArrivalX, demofield::kRowArrivalY,          demofield::kFacingDown};
const MissingPlaceFile kWorldEventScript = {
    "world",                        "Game/world/esl/Event_0000.dat", kSceneWorld,
    demoworld::kWorldMap,           demoworld::kGateArrivalColumn,   demoworld::kGateArrivalRow,
    demoworld::kGateArrivalFacing};

// On the title: its menu, then up from Load (where it opens while a slot
// holds a save) to New Game, and on to the manual.
bool newGameFromTitle(apptest::PadWalk& walk) {
    return apptest::decideUntilTitleMenu(walk) &&
           apptest::pickTitleEntry(walk, kTitleEntryNewGame, PadButton::kUp) &&
           walk.run({waitForScene(kSceneManual, kSceneLimit)});
}

void playWithout(const MissingPlaceFile& place) {
    testsupport::freshLogOnce();
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    launch.missingFilesExpected = true;
    std::error_code ec;
    ASSERT_TRUE(std::filesystem::remove(launch.data.path() + place.file, ec)) << place.file;
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::writeSaveAfterOpening(place.map, place.x, place.y, place.facing));
        // The title's menu opens on Load: the slot, then the saved place.
        ASSERT_TRUE(apptest::walkToTitlesFirstEntry(walk, kSceneLimit) &&
                    walk.run({waitForScene(kSceneLoadFromTitle, kSceneLimit), idle(apptest::kMenuStepSettle)}) &&
                    apptest::acceptSlot(walk) &&
                    walk.run({waitForScene(place.scene, kSceneLimit), idle(kPlaceSettleFrames)}))
            << walk.failure();

        const bool keyboard = currentVirtualController().keyboardLastUsed();
        const std::string hint = keyboard ? "Press a key to return to the title."
                                          : "Press a button to return to the title.";
        EXPECT_TRUE(apptest::sceneShowsText("This place could not be loaded:"));
        EXPECT_TRUE(apptest::sceneShowsText(std::string(place.file) + " is missing."));
        EXPECT_TRUE(apptest::sceneShowsText(hint));
        EXPECT_FALSE(apptest::shotIsFlat(apptest::sceneShot(place.name, "UNLOADABLE_PLACE_SHOTS")))
            << "the notice's window is not drawn";

        // Untouched, the notice stays and the place does not go on.
        ASSERT_TRUE(walk.run({idle(kNoticeWatchFrames)})) << walk.failure();
        EXPECT_EQ(currentSceneId, place.scene);
        EXPECT_TRUE(apptest::sceneShowsText(hint));

        // A key: the title, and its New Game starts.
        ASSERT_TRUE(walk.run({tap(PadButton::kCancel), waitForScene(kSceneTitle, kSceneLimit)})) << walk.failure();
        ASSERT_TRUE(newGameFromTitle(walk)) << walk.failure();
    });
    apptest::DemoLaunch::finish();
}

TEST(UnloadableFieldMapGLTest, AMapWithoutItsDescriptionNamesItAndAKeyGoesToTheTitle) {
    playWithout(kLanternRowDescription);
}

TEST(UnloadableFieldMapGLTest, TheTitlesDemoOnAMapTheDataLacksGoesBackToTheTitleByItself) {
    testsupport::freshLogOnce();
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    launch.missingFilesExpected = true;  // the title's demo map is none of the demo's
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(walk.run({waitForScene(kSceneLogo, kSceneLimit),
                              apptest::tapUntilScene(PadButton::kDecide, kSceneTitle, kSceneLimit)}))
            << walk.failure();
        // The title itself never starts its demo on data without its map;
        // started there all the same, no key is pressed from here on.
        ASSERT_FALSE(hasTitleDemoMap());
        startTitleDemo();
        ASSERT_TRUE(walk.run({waitForScene(kSceneField, kSceneLimit)})) << walk.failure();
        bool noticeShown = false;
        EXPECT_TRUE(apptest::idleUntil(
            walk,
            [&] {
                noticeShown = noticeShown || apptest::sceneShowsText("This place could not be loaded:");
                return currentSceneId == kSceneTitle;
            },
            kSceneLimit))
            << "the demo stays on the map it cannot show";
        EXPECT_FALSE(noticeShown);
        EXPECT_EQ(gameWork->commonData.demoActive, 0);
    });
    apptest::DemoLaunch::finish();
}

TEST(UnloadableWorldGLTest, AWorldWithoutItsEventScriptNamesItAndAKeyGoesToTheTitle) {
    playWithout(kWorldEventScript);
}

}  // namespace unloadableplace_gl
