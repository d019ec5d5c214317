// The demo game's ending, to the title: from Cinder Ford, where the bell's
// keeper rings the bell and starts the high-speed ending once the lamps are
// lit (the world part of the way there handed as DemoWalkFordRoute.h does
// until the field's gate leads there), and from the cottage, whose watcher
// starts it once its script variable is 1. The ending waits for the confirm and goes on to the staff roll, which is
// skipped once its skip shows; the clear-result save shows the result and
// the keepsake notice, and its "Yes" opens the save page in its
// clear-result mode, whose save writes the clear into a numbered slot and
// goes back to the title, which offers the saved game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/AppDelegate.h"
#include "app/title/TitleMenuMode.h"
#include "core/save/SaveData.h"
#include "core/save/SaveFiles.h"
#include "core/state/GameWork.h"
#include "event/ending/SaveEndingResultScene.h"
#include "event/ending/StaffRollScene.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventScene.h"
#include "menu/saveload/SaveLoadHost.h"
#include "menu/saveload/SaveLoadPage.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoWalkFordRoute.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneShot.h"
#include "tools/demodata/DemoEnding.h"
#include "ui/input/PadButton.h"

namespace demoending_gl {

using apptest::idle;
using apptest::tap;
using apptest::tapUntilScene;
using apptest::waitForScene;

constexpr int kEndingSceneLimit = 900;
constexpr int kEndingVariableInt = 512 + 2 * demoending::kEndingVariable;
// Frames the ending streams before the confirm.
constexpr int kEndingStreamFrames = 120;
constexpr int kEndingStreamMode = 20;  // the high-speed ending's scene mode
// The staff roll's skip shows after five seconds and a fade.
constexpr int kEndingSkipFrames = 6 * 60;
// Frames for a dialog's 1/120 s hand-over or the save page's slide.
constexpr int kEndingSettle = 20;
// Frames for a save: its two half-second texts and the confirm sliding out.
constexpr int kEndingSaveFrames = 120;
// The mark a clear result leaves in play variable 507, which a save record
// keeps at entry (507 + 512) mod 1024.
constexpr int kEndingClearRecordEntry = (507 + 512) % 1024;
constexpr int32_t kEndingClearMark = 0x45;

// The first staff-roll picture's fill (the demo's placeholder of seed 24).
constexpr uint8_t kEndingFirstPictureColour[3] = {184, 92, 71};
constexpr int kEndingColourTolerance = 16;

// The shot shows colour at (fx, fy), fractions of its size from the top left.
bool shows(cocos2d::Image* shot, float fx, float fy, const uint8_t (&colour)[3]) {
    const int x = static_cast<int>(fx * static_cast<float>(shot->getWidth()));
    const int y = static_cast<int>(fy * static_cast<float>(shot->getHeight()));
    const unsigned char* p = shot->getData() + (static_cast<size_t>(y) * shot->getWidth() + x) * 4;
    for (int c = 0; c < 3; ++c) {
        if (std::abs(static_cast<int>(p[c]) - static_cast<int>(colour[c])) > kEndingColourTolerance) return false;
    }
    return true;
}

// From the field, where the high-speed ending has been asked for, to the
// title: the ending, the staff roll, the clear-result save into a numbered
// slot and the title.
void endingToTitleThroughTheClearSave(apptest::PadWalk& walk) {
    // The field hands over to the special event, the high-speed ending,
    // with the ending word set.
    ASSERT_TRUE(walk.run({waitForScene(kSceneSpecialEvent, kEndingSceneLimit), idle(kEndingStreamFrames)}))
        << walk.failure();
    EXPECT_EQ(gameWork->commonData.commonBlock[demoending::kEndingWordEntry] & 0x3F, demoending::kEndingNumber);
    auto* host = apptest::runningLayer<SpecialEventScene>();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->type, demoending::kHighSpeedKind);
    ASSERT_NE(host->event, nullptr) << "the event data did not load";
    EXPECT_EQ(host->event->sceneMode, kEndingStreamMode);
    EXPECT_FALSE(host->reported) << "the ending waits for the confirm";

    // The confirm fades it out and the staff roll starts; its skip
    // ends it once it shows.
    ASSERT_TRUE(walk.run({tapUntilScene(PadButton::kDecide, kSceneStaffRoll, kEndingSceneLimit)}))
        << walk.failure();
    auto* roll = apptest::runningLayer<StaffRollScene>();
    ASSERT_NE(roll, nullptr);
    ASSERT_TRUE(walk.run({idle(kEndingSkipFrames)})) << walk.failure();
    // The first picture has faded in on the left; the right, where the
    // text rolls up from below, is still dark there.
    cocos2d::Image* rollShot = apptest::sceneShot("staff-roll", "ENDING_GL_DUMP");
    ASSERT_NE(rollShot, nullptr);
    EXPECT_TRUE(shows(rollShot, 0.2f, 0.75f, kEndingFirstPictureColour)) << "the first picture";
    EXPECT_TRUE(shows(rollShot, 0.75f, 0.5f, {0, 0, 0})) << "the dark right half";
    ASSERT_TRUE(walk.run({tapUntilScene(PadButton::kDecide, kSceneClearResultSave, kEndingSceneLimit)}))
        << walk.failure();
    EXPECT_EQ(gameWork->commonData.names.clearCount(), 1);
    EXPECT_NE(gameWork->commonData.configData.endingsReached, 0u) << "the ending's bit is set";

    // The result and the keepsake notice, each closed by decide; the
    // save question opens on "No": left to "Yes" and decide opens the
    // save page in its clear-result mode.
    ASSERT_NE(apptest::runningLayer<SaveEndingResultScene>(), nullptr);
    ASSERT_TRUE(walk.run({idle(kEndingSettle), tap(PadButton::kDecide), idle(kEndingSettle),
                          tap(PadButton::kDecide), idle(kEndingSettle), tap(PadButton::kLeft),
                          tap(PadButton::kDecide), waitForScene(kSceneSave, kEndingSceneLimit),
                          idle(kEndingSettle)}))
        << walk.failure();
    auto* saveHost = apptest::runningLayer<SaveLoadHost>();
    ASSERT_NE(saveHost, nullptr);
    auto* page = dynamic_cast<nsMenu::SaveLoadPage*>(saveHost->page);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->mode, nsMenu::kModeClearResult);
    const int slot = page->cursorSlot;
    ASSERT_GE(slot, 0);
    ASSERT_LT(slot, kAutoSaveSlot);

    // Decide on the slot opens the confirm on "No"; up to "Yes" and
    // decide saves, and the program goes back to the title.
    ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(kEndingSettle), tap(PadButton::kUp),
                          tap(PadButton::kDecide), idle(kEndingSaveFrames),
                          waitForScene(kSceneTitle, kEndingSceneLimit)}))
        << walk.failure();
    ASSERT_TRUE(existsSaveFile(slot));
    auto record = std::make_unique<SaveData>();
    ASSERT_EQ(loadSaveSlot(slot, *record), 0);
    EXPECT_EQ(record->names.clearCount(), 1);
    EXPECT_EQ(record->vars[kEndingClearRecordEntry], kEndingClearMark);
}

TEST(DemoEndingGLTest, CottageToTitleThroughTheHighSpeedEndingAndTheClearSave) {
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    {
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching()) << "no display: run under xvfb-run";
        apptest::PadWalk walk(app);
        ASSERT_TRUE(apptest::walkNewGameToField(walk, kEndingSceneLimit)) << walk.failure();
        ASSERT_TRUE(walk.run({idle(40)})) << walk.failure();
        ASSERT_NE(gameWork, nullptr);
        ASSERT_EQ(gameWork->commonData.names.clearCount(), 0);

        // The watcher sees its variable: the ending word is set and the
        // field hands over to the special event, the high-speed ending.
        gameWork->playData.vars[kEndingVariableInt] = 1;
        endingToTitleThroughTheClearSave(walk);

        app.applicationWillTerminate();
        shutdownGame();
    }
    apptest::DemoLaunch::finish();
}

// A suite of its own: ctest runs each display suite as one test, and the
// walk along the road takes its own share of the time limit.
TEST(DemoEndingFordGLTest, CinderFordsBellEndsTheGameAndTheTitleOffersTheSavedGame) {
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    {
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching()) << "no display: run under xvfb-run";
        apptest::PadWalk walk(app);
        ASSERT_TRUE(apptest::walkNewGameToCinderFord(walk)) << walk.failure();
        ASSERT_EQ(gameWork->commonData.names.clearCount(), 0);
        ASSERT_TRUE(apptest::talkToBellKeeper(walk)) << walk.failure();
        endingToTitleThroughTheClearSave(walk);
        ASSERT_FALSE(testing::Test::HasFatalFailure());

        // The title offers the saved game and puts its cursor on it.
        const TitleMenuFacts facts = currentTitleMenuFacts();
        EXPECT_TRUE(isTitleEntryShown(kTitleEntryLoad, facts));
        EXPECT_EQ(titleFirstFocus(facts), kTitleEntryLoad);

        app.applicationWillTerminate();
        shutdownGame();
    }
    apptest::DemoLaunch::finish();
}

}  // namespace demoending_gl
