// The in-game menu's Save on the demo data: from a new game on the field the
// menu button opens the menu on its top page, the Save command opens the
// save page, and saving into a numbered slot through its confirm writes the
// running game into that slot's file. Later the menu's Save and Quit goes
// to the title, whose Load brings that slot back into the field.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/title/TitleMenuMode.h"
#include "app/title/TitleScene.h"
#include "core/save/SaveData.h"
#include "core/save/SaveFiles.h"
#include "core/state/GameWork.h"
#include "menu/MenuHost.h"
#include "menu/pages/TopPage.h"
#include "menu/pages/TopPageCommands.h"
#include "menu/saveload/SaveLoadHost.h"
#include "menu/saveload/SaveLoadPage.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoMenuSteps.h"
#include "tests/app/gl/MenuHostPage.h"
#include "tests/app/gl/PadWalk.h"
#include "ui/input/PadButton.h"

namespace {

using apptest::idle;
using apptest::tap;
using apptest::tapUntilScene;
using apptest::waitForScene;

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
// The gold left when the game is saved and quit later.
constexpr int32_t kSaveWalkSpentGold = 1357;
// The slot saved into: two rows down from the first.
constexpr int kSaveWalkSlot = 2;

TEST(DemoWalkSaveGLTest, TheMenusSaveWritesASlotThatTheTitleLoadsBack) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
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
        ASSERT_TRUE(apptest::openGameMenu(walk)) << walk.failure();
        auto* top = apptest::menuHostPage<nsMenu::TopPage>();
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
        auto* page = apptest::menuHostPage<nsMenu::SaveLoadPage>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->mode, nsMenu::kModeSlotSave);
        EXPECT_EQ(page->cursorSlot, 0);
        ASSERT_GT(page->summaries.size(), static_cast<size_t>(kSaveWalkSlot));
        EXPECT_FALSE(page->summaries[kSaveWalkSlot].valid);

        // Down to the slot, decide opens the confirm on "No"; Up to "Yes"
        // and decide saves, and the confirm goes away again.
        ASSERT_TRUE(apptest::moveSlotCursor(walk, *page, kSaveWalkSlot)) << walk.failure();
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(kSaveWalkSettle)})) << walk.failure();
        EXPECT_TRUE(page->confirmOpen);
        ASSERT_NE(page->confirmManager, nullptr);
        EXPECT_EQ(page->confirmManager->getFocus(), 1);
        ASSERT_TRUE(apptest::answerSlotConfirmYes(walk) && walk.run({idle(kSaveWalkSaveFrames)})) << walk.failure();
        ASSERT_EQ(apptest::menuHostPage<nsMenu::SaveLoadPage>(), page);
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
        ASSERT_TRUE(apptest::backToTopPage(walk)) << walk.failure();
        top = apptest::menuHostPage<nsMenu::TopPage>();
        ASSERT_NE(top, nullptr);
        ASSERT_NE(top->commandManager, nullptr);
        EXPECT_EQ(top->commandManager->getFocus(), nsMenu::kCommandSave);
        ASSERT_TRUE(apptest::closeGameMenu(walk, kSceneField)) << walk.failure();

        // Away from the save point, with gold spent, the menu offers Save
        // and Quit in place of Save: Up from the first command passes over
        // Save to it. Its page opens at the question; "Yes" writes the
        // autosave slot, and a decide on the message goes to the title.
        gameWork->playData.vars[kSaveWalkLockVariable] &= ~kSaveWalkLockBit;
        gameWork->commonData.names.money() = kSaveWalkSpentGold;
        ASSERT_TRUE(apptest::openGameMenu(walk) && walk.run({tap(PadButton::kUp)})) << walk.failure();
        top = apptest::menuHostPage<nsMenu::TopPage>();
        ASSERT_NE(top, nullptr);
        ASSERT_NE(top->commandManager, nullptr);
        EXPECT_EQ(top->commandManager->getFocus(), nsMenu::kCommandSaveAndQuit);
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(kSaveWalkSettle)})) << walk.failure();
        page = apptest::menuHostPage<nsMenu::SaveLoadPage>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->mode, nsMenu::kModeSaveAndQuit);
        EXPECT_TRUE(page->confirmOpen);
        ASSERT_TRUE(
            apptest::answerSlotConfirmYes(walk) &&
            walk.run({idle(kSaveWalkSaveFrames), tapUntilScene(PadButton::kDecide, kSceneTitle, kSaveWalkLimit)}))
            << walk.failure();
        ASSERT_TRUE(existsSaveFile(kAutoSaveSlot));

        // Back from a game the title skips its opening: the first decide
        // opens its menu, on Resume (the last save was the autosave). Load
        // is two rows down past New Game.
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(kSaveWalkSettle)})) << walk.failure();
        auto* title = apptest::runningLayer<TitleScene>();
        ASSERT_NE(title, nullptr);
        ASSERT_EQ(title->getModeIndex(), TitleScene::kTitleMenuMode);
        auto* titleMenu = dynamic_cast<TitleMenuMode*>(title->getMode(TitleScene::kTitleMenuMode));
        ASSERT_NE(titleMenu, nullptr);
        ASSERT_NE(titleMenu->getManager(), nullptr);
        EXPECT_EQ(titleMenu->getManager()->getFocus(), kTitleEntryResume);
        ASSERT_TRUE(walk.run({tap(PadButton::kDown), tap(PadButton::kDown)})) << walk.failure();
        EXPECT_EQ(titleMenu->getManager()->getFocus(), kTitleEntryLoad);

        // The load page starts on the first slot; two rows down is the slot
        // saved at the save point, and its "Yes" loads it into the game on
        // the way to the field.
        ASSERT_TRUE(walk.run({
            tap(PadButton::kDecide),
            waitForScene(kSceneLoadFromTitle, kSaveWalkLimit),
            idle(kSaveWalkSettle),
        })) << walk.failure();
        auto* load = apptest::runningLayer<SaveLoadHost>();
        ASSERT_NE(load, nullptr);
        page = dynamic_cast<nsMenu::SaveLoadPage*>(load->page);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->mode, nsMenu::kModeSlotLoad);
        EXPECT_EQ(page->cursorSlot, 0);
        ASSERT_TRUE(apptest::moveSlotCursor(walk, *page, kSaveWalkSlot)) << walk.failure();
        ASSERT_TRUE(apptest::acceptSlot(walk) && walk.run({waitForScene(kSceneField, kSaveWalkLimit)}))
            << walk.failure();
        EXPECT_EQ(gameWork->commonData.names.money(), kSaveWalkGold);
        EXPECT_EQ(gameWork->playData.mapId, record->location[0]);
        EXPECT_EQ(gameWork->commonData.configData.lastSavedSlot, kSaveWalkSlot);
    });
}

}  // namespace
