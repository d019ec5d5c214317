// The title's Load on the demo data: with a journey saved in slot 0 the
// title menu opens on Load, the classic load page lists the slot under its
// whole help line, and the load brings the saved game into the game work on
// the way to the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/AppDelegate.h"
#include "core/save/SaveData.h"
#include "core/save/SaveFiles.h"
#include "core/state/GameWork.h"
#include "menu/saveload/MenuNodeSaveLoadSteam.h"
#include "menu/saveload/SaveLoadGameSteamScene.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoMenuSteps.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneLabels.h"
#include "tests/app/gl/WindowLayoutChecks.h"

namespace {

using apptest::waitForScene;

constexpr int kLoadWalkLimit = 900;
constexpr int32_t kSavedGold = 4321;
// Frames the load page's help line may take to come out (30 letters a
// second).
constexpr int kLoadHelpFrames = 600;
// The demo's help line of the load page.
const char* const kLoadHelpLine = "Choose a journey to load.";

TEST(DemoWalkLoadGLTest, TheTitlesLoadBringsTheSavedJourneyBack) {
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    {
        auto record = std::make_unique<SaveData>();
        record->names.money() = kSavedGold;
        record->location[0] = 1;  // Lantern Row
        record->names.w[0] = 0;
        for (int k = 1; k < 9; ++k) record->names.w[k] = 0x80;
        ASSERT_EQ(writeSaveSlot(0, *record), 0);
    }
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        // The title's menu opens on Load: a slot holds a save.
        ASSERT_TRUE(apptest::walkToTitlesFirstEntry(walk, kLoadWalkLimit) &&
                    walk.run({waitForScene(kSceneLoadFromTitle, kLoadWalkLimit), apptest::idle(10)}))
            << walk.failure();

        auto* host = apptest::runningLayer<SaveLoadGameSteamScene>();
        ASSERT_NE(host, nullptr);
        auto* page = dynamic_cast<nsMenu::MenuNodeSaveLoadSteam*>(host->page);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->summaries[0].valid);
        EXPECT_EQ(page->summaries[0].mapId, 1);

        // The help line comes out whole on its window, and every text of
        // the page stays inside its own (the list's rows are stacked with
        // their rims over each other's).
        ASSERT_TRUE(apptest::idleUntil(walk, [] { return !apptest::helpLineComingOut(); }, kLoadHelpFrames))
            << "the help line never came out whole";
        const std::vector<apptest::PlacedLabel> labels = apptest::placedLabels();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const apptest::PlacedLabel& p) {
            return p.onWindow && p.text == kLoadHelpLine;
        })) << "no whole help line on a window";
        apptest::expectWindowLayout("load", apptest::WindowRules{true, false});

        // The slot, the slide, then Up to the first button and decide.
        ASSERT_TRUE(apptest::acceptSlot(walk) && walk.run({waitForScene(kSceneField, kLoadWalkLimit)}))
            << walk.failure();
        ASSERT_NE(gameWork, nullptr);
        EXPECT_EQ(gameWork->commonData.names.money(), kSavedGold);
        EXPECT_EQ(gameWork->playData.mapId, 1);
        EXPECT_EQ(gameWork->commonData.configData.lastSavedSlot, 0);
    });
    apptest::DemoLaunch::finish();
}

}  // namespace
