/*
 * Drives the item page through pad input and checks what it shows against the shared game data it
 * edits. A test sets up inventory slots and characters before it opens the page under test, then
 * sends presses and waits for slides or heal numbers to end. Decide on a usable item opens a
 * target window, and on a weapon its information; each closes back to the list, while leaving the
 * page itself reports 0 in results. One test calls the use-results display directly to check its
 * timing.
 */
#include "menu/pages/standard/MenuNodeItem.h"

#include <gtest/gtest.h>

#include "engine/label/Label.h"
#include "menu/pages/ItemUseResults.h"
#include "tests/menu/ItemPageFixture.h"
#include "ui/menu/MenuListView.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/ItemIconPager.h"

namespace {

using namespace itempagetest;
using nsMenu::MenuNodeItem;

class MenuNodeItemTest : public ItemPageTest {
protected:
    static std::string rowText(MenuNodeItem* page, int row, int tag) {
        nsMenu::CustomButton* button = page->listView->getButton(row);
        auto* label = button != nullptr ? dynamic_cast<cocos2d::Label*>(button->getChildByTag(tag)) : nullptr;
        return label != nullptr ? label->getString() : "<none>";
    }
    // The list's manager also focuses the tabs, so the result can be a tab id such as kTabArrange
    // instead of a row index.
    static int focusOf(MenuNodeItem* page) { return page->listView->manager->getFocus(); }
};

TEST_F(MenuNodeItemTest, ListRowsMirrorTheInventoryAndAnEmptyCategoryShowsItsMessage) {
    MenuNodeItem* empty = showPage<MenuNodeItem>();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->listView, nullptr);
    EXPECT_NE(empty->emptyManager, nullptr);
    empty->removeFromParent();

    hold(kItemsFirstSlot + 0, kHerb, 3);
    hold(kItemsFirstSlot + 2, 0x4006, 1);  // not usable from the menu
    work->commonData.itemTables.itemMenuData.rows[6][0] = 0;
    MenuNodeItem* page = showPage<MenuNodeItem>();
    ASSERT_NE(page->listView, nullptr);
    // Rows run up to the last held slot: slots 0 and 2 make three rows, and the gap at slot 1
    // stays as a blank row.
    ASSERT_EQ(page->listView->itemCount, 3);
    EXPECT_EQ(rowText(page, 0, MenuNodeItem::kRowNameTag), "item 260");
    EXPECT_EQ(rowText(page, 0, MenuNodeItem::kRowCountTag), "3");
    EXPECT_EQ(rowText(page, 1, MenuNodeItem::kRowNameTag), "");
    auto colour = [&](int row) {
        return page->listView->getButton(row)->getChildByTag(MenuNodeItem::kRowNameTag)->getColor();
    };
    // Yellow marks the item that can be used here and white the one that cannot; the blank row has
    // its button greyed instead.
    EXPECT_EQ(colour(0), cocos2d::Color3B(255, 255, 0));
    EXPECT_EQ(colour(2), cocos2d::Color3B(255, 255, 255));
    EXPECT_EQ(page->listView->getButton(1)->normalNode->getColor(), cocos2d::Color3B(128, 128, 128));
}

TEST_F(MenuNodeItemTest, ASortThatShortensTheListRebuildsItsRowsAndKeepsTheFocusInside) {
    hold(kItemsFirstSlot + 1, kTonic, 2);
    hold(kItemsFirstSlot + 6, kHerb, 4);
    MenuNodeItem* page = showPage<MenuNodeItem>();
    // The last held slot is 6, which gives seven rows, five of them blank.
    ASSERT_EQ(page->listView->itemCount, 7);
    for (int i = 0; i < 6; ++i) tap(PadButton::kDown);
    ASSERT_EQ(focusOf(page), 6);
    // Calling the handler directly leaves the focus on row 6, a row that the sort is about to
    // remove. Walking to the tab would move it first.
    page->onListInput(nsMenu::nsInput::EventType::Decide, MenuNodeItem::kTabSort);
    wait(0.05f);
    // Unlisted items keep their order and close up; the list view is new.
    EXPECT_EQ(work->commonData.inventory[kItemsFirstSlot].id, kTonic);
    EXPECT_EQ(work->commonData.inventory[kItemsFirstSlot + 1].id, kHerb);
    ASSERT_EQ(page->list.size(), 2u);
    ASSERT_EQ(page->listView->itemCount, 2);
    // Row 6 is gone from the two-row list, so the focus falls back to the last row, 1.
    EXPECT_EQ(focusOf(page), 1);
    EXPECT_EQ(page->getManagerStack().top(), page->listView->manager);
    // The rows still decide: the herb opens its target window.
    hit(PadButton::kDecide);
    EXPECT_NE(page->targetWindow, nullptr);
}

TEST_F(MenuNodeItemTest, UsingTheLastHerbHealsTheMemberThenEmptiesTheRowAndClosesTheWindow) {
    work->commonData.characters[1].hp() = 40;
    hold(kItemsFirstSlot + 0, kHerb, 1);
    MenuNodeItem* page = showPage<MenuNodeItem>();
    hit(PadButton::kDecide);
    ASSERT_NE(page->targetWindow, nullptr);
    // A member at full HP: refused, nothing used.
    hit(PadButton::kDecide);
    EXPECT_EQ(lastEffect(), 1);
    EXPECT_EQ(work->commonData.inventory[kItemsFirstSlot].count, 1);
    wait(0.05f);
    hit(PadButton::kDown);
    hit(PadButton::kDecide);
    // The herb restores 30: 40 becomes 70.
    EXPECT_EQ(work->commonData.characters[1].hp(), 70);
    EXPECT_EQ(lastEffect(), 6);
    // The stock drops at once, but the row and the window keep their old state until the numbers
    // have finished, which is why they are checked after the wait.
    EXPECT_EQ(work->commonData.inventory[kItemsFirstSlot].count, 0);
    EXPECT_TRUE(page->pager->locked);
    // Cancel is ignored while the numbers show.
    hit(PadButton::kCancel);
    EXPECT_NE(page->targetWindow, nullptr);
    wait(1.0f);
    EXPECT_EQ(page->targetWindow, nullptr);
    EXPECT_FALSE(page->pager->locked);
    EXPECT_EQ(page->list[0].id, 0);
    EXPECT_EQ(rowText(page, 0, MenuNodeItem::kRowNameTag), "");
}

TEST_F(MenuNodeItemTest, AGapInTheFrontPartyHealsTheMemberInTheTargetedRow) {
    setParty(PlayData::kEmptySlot, 3, 4);
    work->commonData.characters[3].hp() = 10;
    work->commonData.characters[4].hp() = 10;
    hold(kItemsFirstSlot + 0, kHerb, 5);
    MenuNodeItem* page = showPage<MenuNodeItem>();
    hit(PadButton::kDecide);
    // One Down from where the window opens selects character 4, although the first party place is
    // empty. The heal has to go to the member drawn in that row and leave character 3 at 10.
    hit(PadButton::kDown);
    hit(PadButton::kDecide);
    EXPECT_EQ(work->commonData.characters[3].hp(), 10);
    EXPECT_EQ(work->commonData.characters[4].hp(), 40);
    wait(1.0f);
    // Stacks left: the window stays for another use.
    EXPECT_NE(page->targetWindow, nullptr);
}

TEST_F(MenuNodeItemTest, HpAndMpShowTwoPassesNineTenthsOfASecondApart) {
    int done = 0;
    std::vector<int> drawn;
    // Flags 0x03 ask for both HP and MP. The first pass gets the whole mask and sound 6, the
    // second only the MP bit 0x02 and sound 7.
    nsItemUse::showUseResults(
        scene, {{10, -1}, {10, -1}}, 0x03, [&](int flags, const std::vector<int>&) { drawn.push_back(flags); },
        [&]() { ++done; });
    EXPECT_EQ(drawn, std::vector<int>({0x03}));
    EXPECT_EQ(lastEffect(), 6);
    // Checking at 0.8 and again at 1.0 seconds brackets the change of pass at 0.9.
    wait(0.8f);
    EXPECT_EQ(drawn.size(), 1u);
    wait(0.2f);
    EXPECT_EQ(drawn, std::vector<int>({0x03, 0x02}));
    EXPECT_EQ(lastEffect(), 7);
    // The completion callback waits for the second pass to end; it does not run between the two.
    EXPECT_EQ(done, 0);
    wait(1.0f);
    EXPECT_EQ(done, 1);
    // An MP-only pass chimes 7 at once.
    nsItemUse::showUseResults(scene, {{5}}, 0x02, nullptr, nullptr);
    EXPECT_EQ(lastEffect(), 7);
}

TEST_F(MenuNodeItemTest, ArrangeModeExchangesTwoSlotsAndAPickOnTheSameRowEnds) {
    hold(kItemsFirstSlot + 0, kHerb, 1);
    hold(kItemsFirstSlot + 2, kTonic, 2);
    MenuNodeItem* page = showPage<MenuNodeItem>();
    page->onListInput(nsMenu::nsInput::EventType::Decide, MenuNodeItem::kTabArrange);
    EXPECT_EQ(page->mode, MenuNodeItem::kModeArrange);
    hit(PadButton::kDecide);
    EXPECT_EQ(page->pickedRow, 0);
    // A second pick on the same row drops the pick without moving anything.
    hit(PadButton::kDecide);
    EXPECT_EQ(page->pickedRow, -1);
    hit(PadButton::kDecide);
    hit(PadButton::kDown);
    hit(PadButton::kDecide);  // the empty row
    // Exchanging with a blank row is a plain move: the herb goes from slot 0 to slot 1, and the
    // page's own list follows.
    EXPECT_EQ(work->commonData.inventory[kItemsFirstSlot + 0].id, 0);
    EXPECT_EQ(work->commonData.inventory[kItemsFirstSlot + 1].id, kHerb);
    EXPECT_EQ(page->list[1].id, kHerb);
    EXPECT_EQ(page->pickedRow, -1);
    // Up from row 0 goes to the tab of the current mode.
    hit(PadButton::kUp);
    // Two presses are needed because the exchange left the focus on row 1: the first reaches row
    // 0, the second the tab.
    hit(PadButton::kUp);
    EXPECT_EQ(focusOf(page), MenuNodeItem::kTabArrange);
}

TEST_F(MenuNodeItemTest, WeaponsOpenTheirInformationAndLChangesTheCategory) {
    hold(0, kSword, 2);
    work->commonData.characters[1].weapon() = kSword;
    MenuNodeItem* page = showPage<MenuNodeItem>();
    ASSERT_NE(page->pager, nullptr);
    hit(PadButton::kR);
    wait(0.8f);
    ASSERT_EQ(page->category, 1);
    ASSERT_NE(page->listView, nullptr);
    hit(PadButton::kDecide);
    ASSERT_NE(page->equipInfo, nullptr);
    EXPECT_FALSE(page->listView->isVisible());
    // This Cancel closes only the information and brings the list back; the later one, with
    // nothing open, leaves the page.
    hit(PadButton::kCancel);
    EXPECT_EQ(page->equipInfo, nullptr);
    EXPECT_TRUE(page->listView->isVisible());
    // Key items never act.
    hit(PadButton::kL);
    wait(0.8f);
    // The second L wraps around: category 1 goes to 0, then 0 to 5.
    hit(PadButton::kL);
    wait(0.8f);
    EXPECT_EQ(page->category, 5);
    hit(PadButton::kCancel);
    wait(0.05f);
    EXPECT_EQ(results, std::vector<int>({0}));
}

}  // namespace

namespace {

using namespace itempagetest;
using nsMenu::MenuNodeItem;

class ItemPagePreviewTest : public ItemPageTest {};

TEST_F(ItemPagePreviewTest, ACapsuleRowShowsTheStatItRaisesInPlaceOfHpAndMp) {
    hold(kItemsFirstSlot + 0, kHerb, 1);
    hold(kItemsFirstSlot + 1, kCapsule1, 1);
    work->commonData.characters[0].stats()[0] = 99;
    work->commonData.characters[1].stats()[0] = 12;
    MenuNodeItem* page = showPage<MenuNodeItem>();
    ASSERT_NE(page->statusColumn, nullptr);
    auto row = [&](int i) { return page->statusColumn->getChildren().at(i); };
    auto valueOf = [&](int i) {
        cocos2d::Node* capsule = row(i)->getChildByName("capsule");
        if (capsule == nullptr || capsule->getChildrenCount() != 3) return std::string("<none>");
        return dynamic_cast<cocos2d::Label*>(capsule->getChildren().at(2))->getString();
    };
    // The capsule node does not exist until a capsule row is focused. Afterwards it is kept and
    // only hidden, as the last check shows.
    EXPECT_EQ(row(0)->getChildByName("capsule"), nullptr);
    hit(PadButton::kDown);
    EXPECT_FALSE(row(0)->getChildByName("hp")->isVisible());
    // A stat of 99 is drawn as two stars, while 12 appears as digits.
    EXPECT_EQ(valueOf(0), "\u2605\u2605");
    EXPECT_EQ(valueOf(1), "12");
    hit(PadButton::kUp);
    EXPECT_TRUE(row(0)->getChildByName("hp")->isVisible());
    EXPECT_FALSE(row(0)->getChildByName("capsule")->isVisible());
}

TEST_F(ItemPagePreviewTest, ReturnClosesTheOpenWindowBeforeItLeavesThePage) {
    hold(kItemsFirstSlot + 0, kHerb, 1);
    MenuNodeItem* page = showPage<MenuNodeItem>();
    hit(PadButton::kDecide);
    ASSERT_NE(page->targetWindow, nullptr);
    page->onReturn();
    EXPECT_EQ(page->targetWindow, nullptr);
    // The first return is used up by the window, so nothing is reported until the second.
    EXPECT_TRUE(results.empty());
    page->onReturn();
    EXPECT_EQ(results, std::vector<int>({0}));
}

}  // namespace
