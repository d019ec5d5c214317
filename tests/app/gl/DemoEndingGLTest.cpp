// The demo game's ending, to the title: from Cinder Ford, where the bell's
// keeper rings the bell and starts the high-speed ending once the lamps are
// lit, and from the cottage, whose watcher starts it once its script
// variable is 1 (each from a game saved there: DemoSavedStart.h). The
// ending waits for the confirm and goes on to the staff roll, which is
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
#include "tests/app/gl/DemoEndingRoute.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/DemoWalkFordRoute.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneShot.h"
#include "tools/demodata/DemoEnding.h"
#include "ui/input/PadButton.h"

namespace demoending_gl {

using apptest::endingToTitleThroughTheClearSave;
using apptest::kEndingSceneLimit;

using apptest::tap;
using apptest::tapUntilScene;
using apptest::waitForScene;

constexpr int kEndingVariableInt = 512 + 2 * demoending::kEndingVariable;

TEST(DemoEndingGLTest, CottageToTitleThroughTheHighSpeedEndingAndTheClearSave) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCottage(walk, kEndingSceneLimit)) << walk.failure();
        ASSERT_NE(gameWork, nullptr);
        ASSERT_EQ(gameWork->commonData.names.clearCount(), 0);

        // The watcher sees its variable: the ending word is set and the
        // field hands over to the special event, the high-speed ending.
        gameWork->playData.vars[kEndingVariableInt] = 1;
        endingToTitleThroughTheClearSave(walk);
    });
}

// A suite of its own: ctest runs each display suite as one test, and the
// walk along the road takes its own share of the time limit.
TEST(DemoEndingFordGLTest, CinderFordsBellEndsTheGameAndTheTitleOffersTheSavedGame) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCinderFord(walk, apptest::kRoadSceneLimit)) << walk.failure();
        ASSERT_EQ(gameWork->commonData.names.clearCount(), 0);
        ASSERT_TRUE(apptest::talkToBellKeeper(walk)) << walk.failure();
        endingToTitleThroughTheClearSave(walk);
        ASSERT_FALSE(testing::Test::HasFatalFailure());

        // The title offers the saved game and puts its cursor on it.
        const TitleMenuFacts facts = currentTitleMenuFacts();
        EXPECT_TRUE(isTitleEntryShown(kTitleEntryLoad, facts));
        EXPECT_EQ(titleFirstFocus(facts), kTitleEntryLoad);
    });
}

}  // namespace demoending_gl
