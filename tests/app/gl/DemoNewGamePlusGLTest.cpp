// The demo game's clear result, played on. A game saved on the world and
// cleared at Cinder Ford's bell keeps its clear in its slot; the title's
// Load brings it back onto the world, whole (the world reads its header out
// of the demo's own header bank, not out of what the ending left behind),
// and the title's New Game+ turns it into a new game that keeps the clears
// and starts in Wick Cottage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/title/TitleMenuMode.h"
#include "core/state/GameWork.h"
#include "menu/pages/TopPageCommands.h"
#include "menu/saveload/SaveLoadHost.h"
#include "menu/saveload/SaveLoadPage.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoEndingRoute.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoMenuSteps.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/DemoWalkFordRoute.h"
#include "tests/app/gl/MenuHostPage.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/app/gl/ScreenChecks.h"
#include "tests/app/gl/StderrCapture.h"
#include "tests/support/FreshLogOnce.h"
#include "tests/support/ScratchFolder.h"
#include "tools/demodata/field/DemoCottage.h"
#include "ui/input/PadButton.h"

namespace demonewgameplus_gl {

using apptest::idle;
using apptest::tap;
using apptest::waitForScene;

constexpr int kClearSlot = 1;
constexpr int kSceneLimit = 900;
// Frames the right button is held on the world: a few grid steps.
constexpr int kWorldWalkFrames = 40;

// What the log says when a world reads a header the data does not hold.
const char* const kForeignHeaderNotes[] = {"not in the bank table", "no event script"};

// On the title: decide until its menu is open, then the entry, the load page
// and the clear slot's confirm, answered Yes.
bool loadClearSlotFromTitle(apptest::PadWalk& walk, int entry) {
    if (!apptest::decideUntilTitleMenu(walk) || !apptest::pickTitleEntry(walk, entry) ||
        !walk.run({waitForScene(kSceneLoadFromTitle, kSceneLimit), idle(apptest::kMenuStepSettle)})) {
        return false;
    }
    auto* host = apptest::runningLayer<SaveLoadHost>();
    auto* page = host != nullptr ? dynamic_cast<nsMenu::SaveLoadPage*>(host->page) : nullptr;
    return page != nullptr && apptest::moveSlotCursor(walk, *page, kClearSlot) && apptest::acceptSlot(walk);
}

TEST(DemoNewGamePlusGLTest, TheClearedGameLoadsOntoTheWorldAndNewGamePlusStartsInTheCottage) {
    testsupport::ScratchFolder logs;
    testsupport::freshLogOnce();
    apptest::StderrCapture capture(logs.path() + "stderr.txt");
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        // On the world with Dov, the menu saves into the clear slot; the road
        // leads into Cinder Ford, whose bell ends the game, and the clear
        // result goes straight into the slot the game was saved in.
        ASSERT_TRUE(apptest::enterWorldAtGate(walk, true)) << walk.failure();
        ASSERT_TRUE(apptest::openGameMenu(walk) && apptest::openTopCommand(walk, nsMenu::kCommandSave))
            << walk.failure();
        auto* save = apptest::menuHostPage<nsMenu::SaveLoadPage>();
        ASSERT_NE(save, nullptr);
        ASSERT_TRUE(apptest::moveSlotCursor(walk, *save, kClearSlot) && apptest::acceptSlot(walk) &&
                    walk.run({idle(apptest::kMenuStepSaveFrames)}) && apptest::backToTopPage(walk) &&
                    apptest::closeGameMenu(walk, kSceneWorld))
            << walk.failure();
        ASSERT_TRUE(apptest::walkUpToGatePlace(walk) && apptest::walkRoadToCinderFord(walk) &&
                    walk.run({tap(PadButton::kDecide), waitForScene(kSceneField, kSceneLimit),
                              idle(apptest::kFieldReturnFrames)}) &&
                    apptest::talkToBellKeeper(walk))
            << walk.failure();
        apptest::endingToTitleThroughTheClearSave(walk);
        ASSERT_FALSE(testing::Test::HasFatalFailure());

        // Load: the world where the game was saved, drawn, and the leader
        // walks on it.
        ASSERT_TRUE(loadClearSlotFromTitle(walk, kTitleEntryLoad) &&
                    walk.run({waitForScene(kSceneWorld, kSceneLimit), idle(apptest::kRoadWorldSettleFrames)}))
            << walk.failure();
        EXPECT_EQ(gameWork->commonData.names.clearCount(), 1);
        EXPECT_FALSE(apptest::shotIsFlat(apptest::readRunningScene())) << "the world is one flat colour";
        const int column = apptest::roadLeaderColumn();
        ASSERT_TRUE(walk.run({apptest::hold(PadButton::kLeft, kWorldWalkFrames)})) << walk.failure();
        EXPECT_NE(apptest::roadLeaderColumn(), column) << "the leader does not walk on the loaded world";

        // New Game+ of the same slot: a new game that keeps the clear, from
        // the opening's name entry into the cottage.
        SceneFlow::advance(0);
        ASSERT_TRUE(walk.run({waitForScene(kSceneTitle, kSceneLimit)}) &&
                    loadClearSlotFromTitle(walk, kTitleEntryNewGamePlus) &&
                    walk.run({waitForScene(kSceneField, kSceneLimit)}) &&
                    apptest::walkOpeningToCottage(walk, kSceneLimit))
            << walk.failure();
        EXPECT_EQ(gameWork->playData.mapId, demofield::kCottageMap);
        EXPECT_EQ(gameWork->commonData.names.clearCount(), 1);
        EXPECT_NE(apptest::fieldLeader(), nullptr);
        EXPECT_FALSE(apptest::shotIsFlat(apptest::readRunningScene())) << "the cottage is one flat colour";
    });
    const std::vector<std::string> lines = capture.lines();
    capture.restore();
    for (const std::string& line : lines) {
        for (const char* note : kForeignHeaderNotes) {
            EXPECT_EQ(line.find(note), std::string::npos) << line;
        }
    }
}

}  // namespace demonewgameplus_gl
