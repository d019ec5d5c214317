/*
 * Runs the save and load pages in both looks through pad input and checks the files on disk, the
 * slot summaries, the running game and the result codes. Game variables and slot files are
 * prepared before a page opens, since it reads its summaries then. Decide on a row opens a
 * confirm, which starts on its second, declining button; Left in MenuNodeSaveLoad or Up in
 * MenuNodeSaveLoadSteam reaches the first, and a wait lets the busy dialog finish. Save-and-quit
 * and resume start on the confirm directly. An empty results list means that the page has not
 * reported an end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/state/ConfigData.h"
#include "engine/label/Label.h"
#include "engine/ui/ScrollView.h"
#include "menu/saveload/MenuNodeSaveLoad.h"
#include "menu/saveload/MenuNodeSaveLoadSteam.h"
#include "menu/saveload/SaveLoadRules.h"
#include "menu/saveload/SaveSlotDrawing.h"
#include "tests/menu/SaveLoadPageFixture.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/UiHelpers.h"

namespace {

using namespace nsMenu;
using savetest::SaveLoadPageTest;

// A slot save is accepted with this bit set and refused without it. Save-and-quit and clear-result
// saves do not need it.
constexpr int32_t kSavePointBit = 0x80;  // play variable 463

// Reads the money back from the slot's file, not from the running game, so it proves what was
// written. Returns -1 when the slot does not load, which cannot be mistaken for the amount
// expected.
int32_t savedMoney(int slot) {
    auto record = std::make_unique<SaveData>();
    if (loadSaveSlot(slot, *record) != 0) return -1;
    return record->names.money();
}

TEST_F(SaveLoadPageTest, SlotSaveAtASavePointWritesTheSlotAndShowsItInTheList) {
    work->playData.vars[463] = kSavePointBit;
    work->commonData.currentSlot = 5;
    work->commonData.names.money() = 500;
    writeSlot(2, 10);
    auto* page = openPage<MenuNodeSaveLoad>(kModeSlotSave, true);
    // When saving, the cursor starts on the game's current slot.
    EXPECT_EQ(page->cursorSlot, 5);
    ASSERT_EQ(page->summaries.size(), 20u);
    EXPECT_TRUE(page->summaries[2].valid);
    EXPECT_FALSE(page->summaries[5].valid);

    tap(PadButton::kDecide);
    wait(0.05f);
    ASSERT_TRUE(page->confirmOpen);
    EXPECT_EQ(page->confirmManager->getFocus(), 1);  // the second button first
    // Without this step Decide would press the second button and decline.
    tap(PadButton::kLeft);
    tap(PadButton::kDecide);
    EXPECT_NE(page->busyDialog, nullptr);
    // The file is already written while the busy dialog shows; the wait below only lets the dialog
    // run out and the list refresh.
    EXPECT_EQ(savedMoney(5), 500);
    wait(1.1f);
    EXPECT_FALSE(page->confirmOpen);
    EXPECT_EQ(page->busyDialog, nullptr);
    EXPECT_TRUE(page->summaries[5].valid);
    EXPECT_EQ(page->summaries[5].names.money(), 500);
    EXPECT_EQ(page->listManager->getFocus(), 5);
    EXPECT_EQ(work->commonData.configData.lastSavedSlot, 5);
    // A slot save returns to the list and reports no result, so the player can stay on the page.
    EXPECT_TRUE(results.empty());
}

TEST_F(SaveLoadPageTest, APageModeOutsideTheFiveIsNotSetUp) {
    // Modes run from 0 to 4: -1 and 5 lie just past either end, 23 well beyond.
    for (int mode : {-1, 5, 23}) {
        auto* page = new MenuNodeSaveLoadSteam();
        EXPECT_FALSE(page->init(mode, false)) << mode;
        // The page was made with new and never given to a parent, so the test has to free it
        // itself.
        delete page;
    }
}

TEST_F(SaveLoadPageTest, TheBusyDialogTakesEveryInputWhileASaveRuns) {
    work->playData.vars[463] = kSavePointBit;
    auto* page = openPage<MenuNodeSaveLoad>(kModeSlotSave, true);
    tap(PadButton::kDecide);
    wait(0.05f);
    tap(PadButton::kLeft);
    tap(PadButton::kDecide);
    ASSERT_NE(page->busyDialog, nullptr);
    // The status bar's buttons are another way to give input, so they are switched off for as long
    // as the dialog is up.
    EXPECT_FALSE(page->statusBar->buttonsEnabled);
    // Cancel would close the confirm and Right would move its focus; with the dialog up the
    // confirm stays open and no result is reported.
    tap(PadButton::kCancel);
    tap(PadButton::kRight);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(page->confirmOpen);
    wait(1.1f);
    EXPECT_TRUE(page->statusBar->buttonsEnabled);
    EXPECT_FALSE(page->confirmOpen);
    EXPECT_TRUE(results.empty());
}

TEST_F(SaveLoadPageTest, SlotSaveAwayFromASavePointIsRefused) {
    auto* page = openPage<MenuNodeSaveLoad>(kModeSlotSave, true);
    ASSERT_NE(page->statusBar, nullptr);
    // Variable 463 was never given the save point bit, so Decide opens no confirm and no file
    // appears. Cancel must still work afterwards.
    tap(PadButton::kDecide);
    wait(0.1f);
    EXPECT_FALSE(page->confirmOpen);
    EXPECT_FALSE(existsSaveFile(0));
    tap(PadButton::kCancel);
    EXPECT_EQ(results, (std::vector<int>{kResultBack}));
}

TEST_F(SaveLoadPageTest, AFailedSaveKeepsTheOldSummaryAndTheLastSavedSlot) {
    work->playData.vars[463] = kSavePointBit;
    work->commonData.currentSlot = 4;
    work->commonData.configData.lastSavedSlot = 2;
    blockSlot(4);  // a folder stands where the file would be: no summary, no write
    auto* page = openPage<MenuNodeSaveLoad>(kModeSlotSave);
    tap(PadButton::kDecide);
    wait(0.05f);
    tap(PadButton::kLeft);
    tap(PadButton::kDecide);
    wait(1.1f);
    EXPECT_FALSE(page->confirmOpen);
    EXPECT_FALSE(page->summaries[4].valid);
    // Only a successful save may move lastSavedSlot. It began as 2, different from the attempted
    // slot 4, so a wrong update would show.
    EXPECT_EQ(work->commonData.configData.lastSavedSlot, 2);
    EXPECT_EQ(work->commonData.currentSlot, 4);
    EXPECT_EQ(page->statusBar->lineTexts16.empty(), false);
    EXPECT_TRUE(results.empty());
    // The list takes input again.
    tap(PadButton::kCancel);
    EXPECT_EQ(results, (std::vector<int>{kResultBack}));
}

TEST_F(SaveLoadPageTest, SaveAndQuitWaitsForAnInputAfterTheSave) {
    work->commonData.currentSlot = 3;
    auto* page = openPage<MenuNodeSaveLoad>(kModeSaveAndQuit, true);
    EXPECT_TRUE(page->confirmOpen);
    // This mode has no slot list, just the one summary drawn in the confirm.
    ASSERT_EQ(page->summaries.size(), 1u);
    tap(PadButton::kLeft);
    tap(PadButton::kDecide);
    EXPECT_TRUE(existsSaveFile(kAutoSaveSlot));
    wait(0.6f);
    EXPECT_TRUE(results.empty());
    // Any result is held back until an input comes after the save. Cancel then reports the save as
    // done, not kResultBack, because the file already exists.
    tap(PadButton::kCancel);
    EXPECT_EQ(results, (std::vector<int>{kResultSavedAndQuit}));
    // The autosave becomes the last saved slot, but the game keeps its own current slot, 3.
    EXPECT_EQ(work->commonData.currentSlot, 3);
    EXPECT_EQ(work->commonData.configData.lastSavedSlot, kAutoSaveSlot);
}

// Whether a label of the page reads text and is in sight (shown, and not
// faded out through its parents).
bool showsLabel(cocos2d::Node* page, const std::string& text) {
    bool shown = false;
    forEachNodeRecursive(page, [&](cocos2d::Node* node) {
        auto* label = dynamic_cast<cocos2d::Label*>(node);
        // The displayed opacity already includes the fading of parents, whereas visibility is a
        // separate flag on each node and needs the walk below.
        if (label == nullptr || label->getString() != text || label->getDisplayedOpacity() == 0) return;
        bool visible = true;
        // The walk stops before the page, so the page's own visible flag does not count.
        for (cocos2d::Node* n = label; n != nullptr && n != page; n = n->getParent()) visible = visible && n->isVisible();
        // The same text can occur in several labels; one in sight is enough, and a hidden copy
        // does not undo it.
        shown = shown || visible;
    });
    return shown;
}

// Save and Quit asks about the game it is about to write: the confirm's row
// shows the running game's play time, not that of the autosave it replaces.
TEST_F(SaveLoadPageTest, SaveAndQuitConfirmShowsTheGameBeingSaved) {
    // The autosave is written with 60 seconds of play, then the running game is set to 3723, which
    // is 1 hour, 2 minutes and 3 seconds, so each leaves its own text.
    work->commonData.names.playTimeSeconds = 60;
    ASSERT_EQ(saveGameToSlot(kAutoSaveSlot), 0);
    work->commonData.names.playTimeSeconds = 3723;
    SaveSlotSummary older;
    older.loadFromSlot(kAutoSaveSlot);
    ASSERT_TRUE(older.valid);

    auto* page = openPage<MenuNodeSaveLoad>(kModeSaveAndQuit, true);
    ASSERT_EQ(page->summaries.size(), 1u);
    EXPECT_EQ(page->summaries[0].names.playTimeSeconds, 3723);
    const std::string running = summaryPlayTime(page->summaries[0]);
    // If both times were formatted alike, the two label checks below could not tell the games
    // apart.
    ASSERT_NE(running, summaryPlayTime(older));
    EXPECT_TRUE(showsLabel(page, running));
    EXPECT_FALSE(showsLabel(page, summaryPlayTime(older)));
}

TEST_F(SaveLoadPageTest, SaveAndQuitSecondButtonGoesBackWithoutSaving) {
    openPage<MenuNodeSaveLoad>(kModeSaveAndQuit, true);
    // Decide is pressed without moving, so it lands on the second button. With no list behind the
    // confirm, declining leaves the page.
    tap(PadButton::kDecide);
    wait(0.05f);
    EXPECT_EQ(results, (std::vector<int>{kResultBack}));
    EXPECT_FALSE(existsSaveFile(kAutoSaveSlot));
}

TEST_F(SaveLoadPageTest, ClearResultSaveIsAcceptedAnywhereAndReportsFour) {
    auto* page = openPage<MenuNodeSaveLoad>(kModeClearResult);
    tap(PadButton::kDown);
    tap(PadButton::kDecide);
    wait(0.05f);
    ASSERT_TRUE(page->confirmOpen);
    EXPECT_EQ(page->cursorSlot, 1);
    tap(PadButton::kLeft);
    tap(PadButton::kDecide);
    wait(1.1f);
    // Unlike an ordinary slot save, this mode reports its result by itself once the save is done,
    // with no further input.
    EXPECT_EQ(results, (std::vector<int>{kResultClearResultSaved}));
    EXPECT_TRUE(existsSaveFile(1));
}

TEST_F(SaveLoadPageTest, ClassicSlotLoadRestoresTheGameAndKeepsTheSlot) {
    // The arguments are the slot, the money, the value of variable 0 and the current slot stored
    // in the record, as the checks after the load show.
    writeSlot(7, 900, 80, 7);
    work->commonData.configData.lastSavedSlot = 7;
    auto* page = openPage<MenuNodeSaveLoadSteam>(kModeSlotLoad);
    // When loading, the cursor starts on the last saved slot.
    EXPECT_EQ(page->cursorSlot, 7);
    tap(PadButton::kDecide);
    wait(0.3f);  // one frame, then the slide
    ASSERT_TRUE(page->confirmOpen);
    EXPECT_FALSE(page->animating);
    tap(PadButton::kUp);
    tap(PadButton::kDecide);
    wait(1.1f);
    EXPECT_EQ(results, (std::vector<int>{kResultLoaded}));
    EXPECT_EQ(work->commonData.names.money(), 900);
    EXPECT_EQ(work->playData.vars[0], 80);
    EXPECT_EQ(work->playData.vars[97], 1);
    EXPECT_EQ(work->commonData.currentSlot, 7);
    EXPECT_EQ(work->commonData.configData.lastSavedSlot, 7);
    // The low bit of commonBlock[1] is the resume flag: clear after a slot load, set after
    // resuming the autosave.
    EXPECT_EQ(work->commonData.commonBlock[1] & 1, 0);
}

TEST_F(SaveLoadPageTest, ALoadOfASlotThatBecameUnreadableClosesTheConfirm) {
    writeSlot(0, 900);
    auto* page = openPage<MenuNodeSaveLoadSteam>(kModeSlotLoad);
    tap(PadButton::kDecide);
    wait(0.3f);
    ASSERT_TRUE(page->confirmOpen);
    // The file goes away after the page has read its summary, so the row still looks valid and the
    // load fails only when confirmed.
    deleteSaveFile(0);
    tap(PadButton::kUp);
    tap(PadButton::kDecide);
    wait(0.5f);
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(page->confirmOpen);
    EXPECT_FALSE(page->summaries[0].valid);
    // The failed load must leave the running game alone: its money stays 0 and does not become the
    // 900 that was in the slot.
    EXPECT_EQ(work->commonData.names.money(), 0);
    // The list is back and refuses the slot now.
    tap(PadButton::kDecide);
    wait(0.3f);
    EXPECT_FALSE(page->confirmOpen);
}

// A slot whose file does not load (cut short, or holding a value the game
// never keeps) is kept aside as the page opens, in either look: its row and
// the status bar say so and name the kept file, which holds the bytes the
// slot held; the slot is refused for loading, and an empty slot still says
// it is empty.
TEST_F(SaveLoadPageTest, AnUnreadableSlotIsKeptAsideAndTheStatusBarSaysSo) {
    const std::string slotFile = getSaveFileName(1);
    const std::string keptFile = slotFile + ".bad";
    // Both looks are run against both kinds of unreadable file, four passes in all; the trace
    // names the pass that failed.
    for (bool classic : {false, true}) {
        for (bool cutShort : {true, false}) {
            SCOPED_TRACE(std::string(classic ? "classic " : "standard ") + (cutShort ? "cut short" : "changed"));
            writeSlot(0, 900);
            if (cutShort) {
                files->folder.write(slotFile, std::vector<uint8_t>(10, 0x5A));
            } else {
                auto record = std::make_unique<SaveData>();
                for (int k = 0; k < 9; ++k) record->names.w[k] = 0x80;
                // writeSaveSlot accepts this record and returns 0, so the negative money is caught
                // only when the slot is read.
                record->names.money() = -1;
                ASSERT_EQ(writeSaveSlot(1, *record), 0);
            }
            // The bytes have to be taken before the page opens, because opening it moves the file
            // to its kept name.
            const std::vector<uint8_t> bytes = files->folder.read(slotFile);
            SaveLoadPage* page = classic ? static_cast<SaveLoadPage*>(openPage<MenuNodeSaveLoadSteam>(kModeSlotLoad))
                                         : openPage<MenuNodeSaveLoad>(kModeSlotLoad);
            wait(6.0f);  // the status bar's text comes out letter by letter
            EXPECT_TRUE(page->summaries[0].valid);
            EXPECT_FALSE(page->summaries[1].valid);
            EXPECT_TRUE(page->summaries[1].damaged);
            EXPECT_EQ(page->summaries[1].keptAs, keptFile);
            EXPECT_FALSE(page->summaries[2].damaged);
            EXPECT_FALSE(existsSaveFile(1));
            EXPECT_EQ(files->folder.read(keptFile), bytes) << "kept whole under its new name";
            EXPECT_EQ(countLabels(page, damagedSlotText(keptFile)), 1);
            // Of the 20 rows, slot 0 is valid and slot 1 damaged, which leaves 18 empty.
            EXPECT_EQ(countLabels(page, emptySlotText()), 18);
            ASSERT_NE(page->statusBar, nullptr);
            ASSERT_FALSE(page->statusBar->revealedTexts.empty());
            // Slots count from 0 in code and from 1 in the text, so slot 1 is announced as slot 2.
            EXPECT_EQ(page->statusBar->revealedTexts[0],
                      "Save slot 2 could not be read and was kept aside as " + keptFile + ".");
            tap(PadButton::kDown);
            tap(PadButton::kDecide);
            wait(0.3f);
            EXPECT_FALSE(page->confirmOpen);
            EXPECT_TRUE(results.empty());
            page->removeFromParent();
            // A kept file left behind would make the next pass use the name ending in .bad2 and
            // fail its check of keptAs.
            std::filesystem::remove(files->folder.path() + keptFile);
        }
    }
}

// Several unreadable slots: the status bar counts them, each row names its
// kept file, and a second file kept from the same slot takes the next free
// name, so the first is never written over.
TEST_F(SaveLoadPageTest, SeveralUnreadableSlotsAreCountedAndNeverWrittenOver) {
    // Different lengths and fill bytes let the later checks tell which file ended up under which
    // name.
    const std::vector<uint8_t> first(10, 0x11);
    const std::vector<uint8_t> second(12, 0x22);
    files->folder.write(getSaveFileName(4), first);
    files->folder.write(getSaveFileName(7), first);
    auto* page = openPage<MenuNodeSaveLoadSteam>(kModeSlotLoad);
    wait(6.0f);
    ASSERT_FALSE(page->statusBar->revealedTexts.empty());
    EXPECT_EQ(page->statusBar->revealedTexts[0], "2 saves could not be read and were kept aside; their rows say where.");
    EXPECT_EQ(countLabels(page, damagedSlotText(getSaveFileName(4) + ".bad")), 1);
    EXPECT_EQ(countLabels(page, damagedSlotText(getSaveFileName(7) + ".bad")), 1);
    page->removeFromParent();

    // Slot 4 gets a new unreadable file while its earlier .bad copy is still in the folder, which
    // forces the next free name.
    files->folder.write(getSaveFileName(4), second);
    page = openPage<MenuNodeSaveLoadSteam>(kModeSlotLoad);
    EXPECT_EQ(page->summaries[4].keptAs, getSaveFileName(4) + ".bad2");
    EXPECT_EQ(files->folder.read(getSaveFileName(4) + ".bad"), first);
    EXPECT_EQ(files->folder.read(getSaveFileName(4) + ".bad2"), second);
    EXPECT_FALSE(page->summaries[7].damaged) << "told once: the slot is empty now";
}

TEST_F(SaveLoadPageTest, ResumeLoadsTheAutosaveAndSetsTheResumeFlag) {
    writeSlot(kAutoSaveSlot, 321, 20, 255);
    auto* page = openPage<MenuNodeSaveLoadSteam>(kModeResume);
    // Resume goes straight to the confirm for the autosave; there is no list to pick from, and the
    // status bar stays hidden.
    EXPECT_TRUE(page->confirmOpen);
    EXPECT_FALSE(page->statusBar->isVisible());
    tap(PadButton::kUp);
    tap(PadButton::kDecide);
    wait(1.1f);
    EXPECT_EQ(results, (std::vector<int>{kResultLoaded}));
    EXPECT_EQ(work->commonData.names.money(), 321);
    EXPECT_EQ(work->commonData.commonBlock[1] & 1, 1);
    // The current slot comes from the loaded record, which was written with 255.
    EXPECT_EQ(work->commonData.currentSlot, 255);
    EXPECT_EQ(work->commonData.configData.lastSavedSlot, 255);
}

TEST_F(SaveLoadPageTest, ResumeWithoutAnAutosaveRefusesTheFirstButton) {
    auto* page = openPage<MenuNodeSaveLoadSteam>(kModeResume);
    tap(PadButton::kUp);
    tap(PadButton::kDecide);
    wait(0.2f);
    // The absent busy dialog shows that no load was started. The page stays open, and Cancel is
    // still accepted.
    EXPECT_EQ(page->busyDialog, nullptr);
    EXPECT_TRUE(results.empty());
    tap(PadButton::kCancel);
    EXPECT_EQ(results, (std::vector<int>{kResultBack}));
}

// The classic confirm's windows slide up over the slot list: while it is
// open the list (rows and scroll bar) is hidden, and whichever way the
// confirm closes the list shows again, scrolled where it was.
TEST_F(SaveLoadPageTest, TheClassicListIsHiddenUnderTheConfirmAndShowsAgainAfterIt) {
    // One way of closing the confirm: way labels the failure trace, mode is the page mode to open,
    // and close performs the input.
    struct Case {
        const char* way;
        int mode;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"cancel", kModeSlotLoad, [this] { tap(PadButton::kCancel); }},
        {"the second button", kModeSlotLoad, [this] { tap(PadButton::kDecide); }},
        {"a save", kModeSlotSave,
         [this] {
             tap(PadButton::kUp);
             tap(PadButton::kDecide);
             wait(1.1f);
         }},
        {"a load of a slot gone meanwhile", kModeSlotLoad,
         [this] {
             deleteSaveFile(7);
             tap(PadButton::kUp);
             tap(PadButton::kDecide);
         }},
    };
    // The save case needs the save point bit and takes its cursor from currentSlot; the load cases
    // take theirs from lastSavedSlot. Both are 7, so every case starts on the same row.
    work->playData.vars[463] = kSavePointBit;
    work->commonData.currentSlot = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        // Written again for each case, since the save case replaces the slot's contents.
        writeSlot(7, 900, 80, 7);
        work->commonData.configData.lastSavedSlot = 7;
        auto* page = openPage<MenuNodeSaveLoadSteam>(c.mode);
        ASSERT_EQ(page->cursorSlot, 7);  // far enough down for the list to scroll
        ASSERT_NE(page->listView, nullptr);
        ASSERT_NE(page->listScrollBar, nullptr);
        // Taken before the confirm opens, so that the comparison after closing proves that the
        // list did not jump back to the top.
        const cocos2d::Vec2 scrolled = page->listView->getInnerContainerPosition();
        tap(PadButton::kDecide);
        wait(0.3f);
        ASSERT_TRUE(page->confirmOpen);
        EXPECT_FALSE(page->listView->isVisible());
        EXPECT_FALSE(page->listScrollBar->isVisible());
        c.close();
        // Gives the windows time to slide out; the list is checked after that.
        wait(0.3f);
        EXPECT_FALSE(page->confirmOpen);
        EXPECT_TRUE(page->listView->isVisible());
        EXPECT_TRUE(page->listScrollBar->isVisible());
        EXPECT_EQ(page->listView->getInnerContainerPosition(), scrolled);
        EXPECT_TRUE(results.empty());
        page->removeFromParent();
    }
}

TEST_F(SaveLoadPageTest, InputDuringTheClassicSlideIsDropped) {
    writeSlot(0, 1);
    auto* page = openPage<MenuNodeSaveLoadSteam>(kModeSlotLoad);
    tap(PadButton::kDecide);
    // One frame passes before the confirm opens and the next is in its slide, so stepping singly
    // stops the test in the middle of the animation.
    step();
    step();  // the confirm opens and starts sliding in
    ASSERT_TRUE(page->confirmOpen);
    ASSERT_TRUE(page->animating);
    tap(PadButton::kCancel);  // lost: both managers are paused
    wait(0.3f);
    EXPECT_TRUE(page->confirmOpen);
    EXPECT_FALSE(page->animating);
    tap(PadButton::kCancel);
    // With the slide over, the same press is taken and starts the slide out.
    EXPECT_TRUE(page->animating);
    wait(0.3f);
    EXPECT_FALSE(page->confirmOpen);
    EXPECT_TRUE(results.empty());
}

}  // namespace
