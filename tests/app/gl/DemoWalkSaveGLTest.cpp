// The in-game menu's Save on the demo data: from a new game on the field the
// menu button opens the menu on its top page, the Save command opens the
// save page, and saving into a numbered slot through its confirm writes the
// running game into that slot's file.
#include <gtest/gtest.h>

#include <memory>

#include "app/AppDelegate.h"
#include "core/GameWork.h"
#include "core/SaveData.h"
#include "core/SaveFiles.h"
#include "menu/MenuHost.h"
#include "menu/SaveLoadPage.h"
#include "menu/TopPage.h"
#include "menu/TopPageCommands.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/PadWalk.h"
#include "ui/CustomButton.h"
#include "ui/PadButton.h"

namespace {

using apptest::idle;
using apptest::tap;
using apptest::tapUntilScene;

constexpr int kSaveWalkLimit = 900;
// Frames for the page's one-frame and 1/120 s hand-overs and the confirm's
// slide in or out.
constexpr int kSaveWalkSettle = 20;
// Frames for a save: its two half-second texts and the confirm sliding out.
constexpr int kSaveWalkSaveFrames = 120;
// The play variable whose top bit is the save point's menu lock.
constexpr int kSaveWalkLockVariable = 463;
constexpr int32_t kSaveWalkLockBit = 0x80;
// The gold the party carries when it saves, to find it in the slot again.
constexpr int32_t kSaveWalkGold = 2468;
// The slot saved into: two rows down from the first.
constexpr int kSaveWalkSlot = 2;

// The page the menu shows, as a T, or null.
template <typename T>
T* menuPage() {
    auto* host = apptest::runningLayer<MenuHost>();
    return host != nullptr ? dynamic_cast<T*>(host->currentPage) : nullptr;
}

TEST(DemoWalkSaveGLTest, TheMenusSaveWritesTheRunningGameIntoASlot) {
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    {
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching()) << "no display: run under xvfb-run";
        apptest::PadWalk walk(app);
        ASSERT_TRUE(apptest::walkNewGameToField(walk, kSaveWalkLimit)) << walk.failure();
        ASSERT_NE(gameWork, nullptr);
        // Entering the field autosaves; the numbered slots are all empty.
        for (int slot = 0; slot < kAutoSaveSlot; ++slot) ASSERT_FALSE(existsSaveFile(slot)) << slot;

        // The party stands at a save point: the field's save-point script
        // sets the menu lock, which offers Save in place of Save and Quit.
        gameWork->playData.vars[kSaveWalkLockVariable] |= kSaveWalkLockBit;
        gameWork->commonData.names.money() = kSaveWalkGold;

        // The menu opens on its top page with the cursor on the first
        // command; Save is offered, Save and Quit is not.
        ASSERT_TRUE(walk.run({
            tapUntilScene(PadButton::kY, kSceneMenu, kSaveWalkLimit),
            idle(kSaveWalkSettle),
        })) << walk.failure();
        auto* top = menuPage<nsMenu::TopPage>();
        ASSERT_NE(top, nullptr);
        ASSERT_EQ(top->commandButtons.size(), static_cast<size_t>(nsMenu::kTopCommandCount));
        ASSERT_NE(top->commandManager, nullptr);
        EXPECT_NE(top->statusBar, nullptr);
        EXPECT_EQ(top->commandManager->getFocus(), nsMenu::kCommandEquipment);
        EXPECT_TRUE(nsMenu::isTopCommandEnabled(nsMenu::kCommandSave));
        EXPECT_FALSE(nsMenu::isTopCommandEnabled(nsMenu::kCommandSaveAndQuit));

        // Up wraps from the first command to Save, the last one, passing
        // over nothing; decide opens the save page on the first slot.
        ASSERT_TRUE(walk.run({tap(PadButton::kUp)})) << walk.failure();
        EXPECT_EQ(top->commandManager->getFocus(), nsMenu::kCommandSave);
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(kSaveWalkSettle)})) << walk.failure();
        auto* page = menuPage<nsMenu::SaveLoadPage>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->mode, nsMenu::kModeSlotSave);
        EXPECT_EQ(page->cursorSlot, 0);
        ASSERT_GT(page->summaries.size(), static_cast<size_t>(kSaveWalkSlot));
        EXPECT_FALSE(page->summaries[kSaveWalkSlot].valid);

        // Down to the slot, decide opens the confirm on "No"; Up to "Yes"
        // and decide saves, and the confirm goes away again.
        ASSERT_TRUE(walk.run({tap(PadButton::kDown), tap(PadButton::kDown)})) << walk.failure();
        EXPECT_EQ(page->cursorSlot, kSaveWalkSlot);
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(kSaveWalkSettle)})) << walk.failure();
        EXPECT_TRUE(page->confirmOpen);
        ASSERT_NE(page->confirmManager, nullptr);
        EXPECT_EQ(page->confirmManager->getFocus(), 1);
        ASSERT_TRUE(walk.run({tap(PadButton::kUp), tap(PadButton::kDecide), idle(kSaveWalkSaveFrames)}))
            << walk.failure();
        ASSERT_EQ(menuPage<nsMenu::SaveLoadPage>(), page);
        EXPECT_FALSE(page->confirmOpen);
        EXPECT_TRUE(page->summaries[kSaveWalkSlot].valid);
        EXPECT_EQ(page->summaries[kSaveWalkSlot].mapId, gameWork->playData.mapId);

        // The slot's file holds the running game; no other numbered slot
        // was written.
        for (int slot = 0; slot < kAutoSaveSlot; ++slot) {
            EXPECT_EQ(existsSaveFile(slot), slot == kSaveWalkSlot) << slot;
        }
        auto record = std::make_unique<SaveData>();
        ASSERT_EQ(loadSaveSlot(kSaveWalkSlot, *record), 0);
        EXPECT_EQ(record->location[0], gameWork->playData.mapId);
        EXPECT_EQ(record->location[1], gameWork->playData.entryX);
        EXPECT_EQ(record->location[2], gameWork->playData.entryY);
        EXPECT_EQ(record->names.money(), kSaveWalkGold);
        // The clock runs on after the save.
        EXPECT_LE(record->names.playTimeSeconds, gameWork->commonData.names.playTimeSeconds);
        EXPECT_EQ(record->menuSlot(), kSaveWalkSlot);
        EXPECT_EQ(gameWork->commonData.configData.lastSavedSlot, kSaveWalkSlot);

        // Cancel leaves the page for the top page, on Save again; cancel
        // there closes the menu and the field comes back.
        ASSERT_TRUE(walk.run({tap(PadButton::kCancel), idle(kSaveWalkSettle)})) << walk.failure();
        top = menuPage<nsMenu::TopPage>();
        ASSERT_NE(top, nullptr);
        ASSERT_NE(top->commandManager, nullptr);
        EXPECT_EQ(top->commandManager->getFocus(), nsMenu::kCommandSave);
        ASSERT_TRUE(walk.run({tapUntilScene(PadButton::kCancel, kSceneField, kSaveWalkLimit)})) << walk.failure();

        app.applicationWillTerminate();
        shutdownGame();
    }
    apptest::DemoLaunch::finish();
}

}  // namespace
