/*
 * Drives the menu host inside the running scene and checks which page it shows and what it asks of
 * the scene flow. The tests act for the player by calling a page's resultCallback with a command
 * or result; the host answers after a short delay, so a wait comes before the page is looked at
 * again. Page changes within the menu show up in currentPage, while leaving the menu shows up in
 * flowOps. Game state and message files are set before openMenu, because the pages it builds
 * depend on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/label/Label.h"
#include "menu/MenuScene.h"
#include "menu/MenuSteamScene.h"
#include "menu/pages/TopPageCommands.h"
#include "menu/pages/classic/ClassicMenuNodeEquip.h"
#include "menu/pages/classic/ClassicMenuNodeItem.h"
#include "menu/pages/classic/ClassicMenuNodeTop.h"
#include "menu/pages/standard/MenuNodeTop.h"
#include "menu/saveload/MenuNodeSaveLoad.h"
#include "menu/settings/MenuNodeConfig.h"
#include "menu/settings/MenuNodeConfigSteam.h"
#include "tests/menu/SaveLoadPageFixture.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/CustomButton.h"

namespace {

using namespace nsMenu;
using savetest::SaveLoadPageTest;

class MenuHostTest : public SaveLoadPageTest {
protected:
    void SetUp() override {
        SaveLoadPageTest::SetUp();
        // Puts the flow at a menu pushed over the field, so that closing the menu has something to
        // pop.
        flowAfterPush(kSceneField, kSceneMenu, 0);
    }
    // The host of a new menu scene, shown.
    MenuHost* openMenu(int classicUi) {
        // Written before createScene, which picks the host by this setting: 1 gives the classic
        // interface, 0 the standard one.
        work->optionData.classicUi = classicUi;
        cocos2d::Scene* built = MenuScene::createScene();
        if (built == nullptr || built->getChildrenCount() != 1) return nullptr;
        auto* host = dynamic_cast<MenuHost*>(built->getChildren().at(0));
        if (host == nullptr) return nullptr;
        // The host goes straight into the running scene.
        host->retain();
        // Leaving the built scene drops that scene's reference. The extra retain keeps the host
        // alive until addChild takes a reference of its own, and release then gives the extra one
        // back.
        host->removeFromParent();
        scene->addChild(host);
        host->release();
        wait(0.05f);
        return host;
    }
    // Null when the current page is of another kind, and also when there is none, so a test that
    // expects a different page checks currentPage for null as well.
    static TopPage* topOf(MenuHost* host) { return dynamic_cast<TopPage*>(host->currentPage); }
};

TEST_F(MenuHostTest, TheInterfaceSettingPicksTheHostAndTheMenuOpensOnCommandZero) {
    MenuHost* classic = openMenu(1);
    ASSERT_NE(dynamic_cast<MenuSteamScene*>(classic), nullptr);
    ASSERT_NE(dynamic_cast<ClassicMenuNodeTop*>(classic->currentPage), nullptr);
    EXPECT_EQ(topOf(classic)->commandManager->getFocus(), 0);
    MenuHost* standard = openMenu(0);
    ASSERT_NE(dynamic_cast<MenuScene*>(standard), nullptr);
    ASSERT_NE(dynamic_cast<MenuNodeTop*>(standard->currentPage), nullptr);
    EXPECT_EQ(topOf(standard)->commandManager->getFocus(), 0);
}

TEST_F(MenuHostTest, AResultIsHandledOneRelayDelayLater) {
    for (int classicUi : {0, 1}) {
        MenuHost* host = openMenu(classicUi);
        ASSERT_NE(host, nullptr);
        TopPage* top = topOf(host);
        // A mark the first top page carries: a page made anew has none.
        constexpr int kFirstTopPageTag = 0x70F;
        // A new page can be given the address of a freed one, so comparing pointers would not
        // prove that it is new; the tag does.
        top->setTag(kFirstTopPageTag);
        top->resultCallback(kCommandSettings);
        // Still the top page, still the host's child, until the delay ends.
        EXPECT_EQ(host->currentPage, top);
        EXPECT_EQ(top->getParent(), host);
        wait(0.05f);
        // Each interface opens its own settings screen.
        auto* settings = dynamic_cast<MenuNodeBase*>(host->currentPage);
        ASSERT_NE(settings, nullptr) << classicUi;
        if (classicUi == 1) {
            ASSERT_NE(dynamic_cast<MenuNodeConfigSteam*>(settings), nullptr);
            EXPECT_EQ(dynamic_cast<MenuNodeConfigSteam*>(settings)->getFromTitle(), 0);
        } else {
            EXPECT_NE(dynamic_cast<MenuNodeConfig*>(settings), nullptr);
        }
        // Back: the top page comes anew with the cursor on the command left.
        settings->resultCallback(kResultBack);
        wait(0.05f);
        ASSERT_NE(topOf(host), nullptr);
        EXPECT_NE(topOf(host)->getTag(), kFirstTopPageTag) << "the top page is made anew";
        EXPECT_EQ(topOf(host)->commandManager->getFocus(), kCommandSettings);
        // A value without a handler leaves the page where it is.
        topOf(host)->resultCallback(kCommandSettings);
        wait(0.05f);
        dynamic_cast<MenuNodeBase*>(host->currentPage)->resultCallback(2);
        wait(0.05f);
        // Still the settings screen, not the top page.
        EXPECT_NE(host->currentPage, nullptr);
        EXPECT_EQ(topOf(host), nullptr);
        // Going to settings and back swaps pages inside the host and records no scene operation.
        EXPECT_EQ(flowOps(), "");
        host->removeFromParent();
    }
}

TEST_F(MenuHostTest, ACommandWithoutAPageLeavesTheTopPage) {
    MenuHost* host = openMenu(1);
    TopPage* top = topOf(host);
    // Neither number has a page, so the same page object must still be there after the delay, and
    // top stays valid for the next command.
    for (int command : std::initializer_list<int>{9, -1}) {
        top->resultCallback(command);
        wait(0.05f);
        EXPECT_EQ(host->currentPage, top) << command;
    }
    EXPECT_EQ(flowOps(), "");
    // The equipment command opens the classic equipment page.
    top->resultCallback(kCommandEquipment);
    wait(0.05f);
    EXPECT_NE(dynamic_cast<nsMenu::ClassicMenuNodeEquip*>(host->currentPage), nullptr);
    dynamic_cast<MenuNodeBase*>(host->currentPage)->resultCallback(0);
    wait(0.05f);
    // The host replaced the earlier top page when equipment opened, so the old pointer is stale
    // and has to be fetched again after each return.
    top = topOf(host);
    ASSERT_NE(top, nullptr);
    // The item command opens the classic item page.
    top->resultCallback(kCommandItems);
    wait(0.05f);
    EXPECT_NE(dynamic_cast<nsMenu::ClassicMenuNodeItem*>(host->currentPage), nullptr);
    dynamic_cast<MenuNodeBase*>(host->currentPage)->resultCallback(0);
    wait(0.05f);
    top = topOf(host);
    ASSERT_NE(top, nullptr);
    top->resultCallback(kCommandClose);
    wait(0.05f);
    // The flow was still empty at the last check, so an operation recorded by opening or leaving
    // either page since then would appear here beside the pop.
    EXPECT_EQ(flowOps(), "pop 23");
}

TEST_F(MenuHostTest, OnlyTheSaveAndQuitPageReturnsToTheTitle) {
    work->commonData.saveEnabled = 1;
    work->playData.mapId = 10;
    // The page that reports decides what a result means: saved-and-quit pops the menu and replaces
    // the scene when it comes from the save-and-quit page, but leaves the flow alone when it comes
    // from the plain save page. The close result pops the menu from both.
    const struct {
        int command, result;
        const char* ops;
    } cases[] = {
        {kCommandSaveAndQuit, kResultSavedAndQuit, "pop 23, replace 3"},
        {kCommandSave, kResultSavedAndQuit, ""},
        {kCommandSave, kResultClose, "pop 23"},
        {kCommandSaveAndQuit, kResultClose, "pop 23"},
    };
    for (const auto& c : cases) {
        // A previous case may have popped the menu, so each one starts again from a menu pushed
        // over the field.
        flowAfterPush(kSceneField, kSceneMenu, 0);
        MenuHost* host = openMenu(0);
        // Goes straight to the host, past the top page's callback and its delay, so the new page
        // is expected at once without a wait.
        host->onTopCommand(c.command);
        auto* page = dynamic_cast<MenuNodeSaveLoad*>(host->currentPage);
        ASSERT_NE(page, nullptr) << c.command;
        EXPECT_EQ(page->mode, c.command == kCommandSave ? kModeSlotSave : kModeSaveAndQuit);
        page->resultCallback(c.result);
        wait(0.05f);
        EXPECT_EQ(flowOps(), c.ops) << c.command << " " << c.result;
    }
}

TEST_F(MenuHostTest, SaveCommandsFollowTheSavePointAndTheAutosaveRules) {
    // No row allows both commands. Plain save is on with the variable at 0x80 or on map 500;
    // elsewhere save-and-quit takes its place if saveEnabled is 1. Map 504 counts as an ordinary
    // map, and with saveEnabled 0 on map 10 both are off.
    const struct {
        int32_t savePointVar;
        int mapId;
        uint8_t saveEnabled;
        bool saveAndQuit, save;
    } cases[] = {
        {0x80, 10, 1, false, true},  {0, 10, 1, true, false},   {0, 10, 0, false, false},
        {0, 500, 1, false, true},    {0x80, 500, 1, false, true}, {0, 504, 1, true, false},
    };
    for (const auto& c : cases) {
        work->playData.vars[463] = c.savePointVar;
        work->playData.mapId = c.mapId;
        work->commonData.saveEnabled = c.saveEnabled;
        EXPECT_EQ(isTopCommandEnabled(kCommandSaveAndQuit), c.saveAndQuit) << c.mapId << " " << c.savePointVar;
        EXPECT_EQ(isTopCommandEnabled(kCommandSave), c.save) << c.mapId << " " << c.savePointVar;
        // This holds only while both save commands are numbered after the others: a plain save
        // below the limit would fail in the rows that switch it off.
        for (int command = 0; command < kCommandSaveAndQuit; ++command) EXPECT_TRUE(isTopCommandEnabled(command));
        // The page skips what is disabled: from settings, down goes to save
        // or wraps to equipment.
        for (int classicUi : {0, 1}) {
            MenuHost* host = openMenu(classicUi);
            TopPage* top = topOf(host);
            ASSERT_NE(top, nullptr);
            EXPECT_EQ(top->commandButtons[kCommandSave]->isEnabled(), c.save);
            EXPECT_EQ(top->commandButtons[kCommandSaveAndQuit]->isEnabled(), c.saveAndQuit);
            top->commandManager->setFocus(kCommandSettings);
            tap(PadButton::kDown);
            // The first row lands on save, the second on save-and-quit, and the third, with both
            // off, passes them and wraps round.
            EXPECT_EQ(top->commandManager->getFocus(),
                      c.saveAndQuit ? kCommandSaveAndQuit : (c.save ? kCommandSave : kCommandEquipment));
            // Taken out so that the next tap reaches one menu only.
            host->removeFromParent();
        }
    }
}

}  // namespace

namespace {

TEST_F(MenuHostTest, TopPagesShowTimeGoldPlaceAndEra) {
    auto hasLabel = [](cocos2d::Node* node, const std::string& text) { return countLabels(node, text) > 0; };
    // Map 0 is in the age of code 40 (era 2, "menu" line 43) at the place of
    // "map" line 3, whose text has two lines.
    work->commonData.menuTables.mapMessages.rows = {{40, 4}};
    writeMessages("map", {"m0", "m1", "m2", "3,Lamp\\Row"});
    loadMessages();
    // The low part, 3660 seconds, is 1 hour and 1 minute; counting the high bit as well would give
    // over a million hours.
    work->commonData.names.playTimeSeconds = (int64_t{1} << 32) + 3660;  // only the low 32 bits count
    work->commonData.names.money() = 1234;

    MenuHost* classic = openMenu(1);
    ASSERT_NE(classic, nullptr);
    EXPECT_TRUE(hasLabel(classic->currentPage, "TIME 01small 2301")) << "hours, separator, minutes";
    EXPECT_TRUE(hasLabel(classic->currentPage, "1234 small 24"));
    EXPECT_TRUE(hasLabel(classic->currentPage, "Lamp"));
    EXPECT_TRUE(hasLabel(classic->currentPage, "Row"));
    EXPECT_TRUE(hasLabel(classic->currentPage, "menu 43"));
    classic->removeFromParent();

    MenuHost* standard = openMenu(0);
    ASSERT_NE(standard, nullptr);
    EXPECT_TRUE(hasLabel(standard->currentPage, "TIME 01small 2301"));
    EXPECT_TRUE(hasLabel(standard->currentPage, "1234 small 24"));
    EXPECT_FALSE(hasLabel(standard->currentPage, "menu 43")) << "the standard page shows no era";
    // The two lines of the place are joined here with nothing between them.
    EXPECT_EQ(nsMenu::runningLocationText(), "LampRow");
    standard->removeFromParent();
}

}  // namespace

namespace {

// The command labels and the classic help lines are the text after a line's
// kind; the page title is the whole line.
TEST_F(MenuHostTest, TopPagesShowCommandTextsWithoutTheirKind) {
    writeNumberedMessages("menu", "menu", 160,
                          {{31, "Menu, the top"}, {32, "c,Equip"}, {134, "h,Change what they wear"}, {135, "h,Use an item"}});
    loadMessages();

    MenuHost* classic = openMenu(1);
    ASSERT_NE(classic, nullptr);
    TopPage* top = topOf(classic);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(top->statusBar, nullptr);
    ASSERT_NE(top->statusBar->titleLabel, nullptr);
    EXPECT_EQ(top->statusBar->titleLabel->getString(), "Menu, the top");
    EXPECT_EQ(countLabels(top, "Equip"), 1);
    ASSERT_FALSE(top->statusBar->lineTexts16.empty());
    EXPECT_EQ(top->statusBar->lineTexts16[0], u"Change what they wear");
    // Moves the cursor from the first command to the second, and the help line has to follow it.
    tap(PadButton::kDown);
    wait(0.05f);
    ASSERT_FALSE(top->statusBar->lineTexts16.empty());
    EXPECT_EQ(top->statusBar->lineTexts16[0], u"Use an item");
    classic->removeFromParent();

    MenuHost* standard = openMenu(0);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(countLabels(standard->currentPage, "Equip"), 1);
    standard->removeFromParent();
}

}  // namespace
