/*
 * Drives the classic item page with simulated pad input and checks its focus, its cells and the
 * inventory behind it. A test fills inventory slots first, then builds the page with showPage,
 * sends keys with hit and reads the page's fields back. A value such as kCell0 + n serves both as
 * an index into page->buttons and as a focus id, so the same number finds a cell's widget and its
 * place in the focus graph. Picking, the equipment window and the target window are layers over
 * the grid, and Cancel takes them off before it leaves the page.
 */
#include "menu/pages/classic/ClassicMenuNodeItem.h"

#include <gtest/gtest.h>

#include "engine/label/Label.h"
#include "engine/ui/ScrollView.h"
#include "tests/menu/ItemPageFixture.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/CustomButton.h"

namespace {

using namespace itempagetest;
using nsMenu::ClassicMenuNodeItem;
using Page = ClassicMenuNodeItem;

constexpr int kCell0 = ClassicMenuNodeItem::kFirstCell;
constexpr int kIcon0 = ClassicMenuNodeItem::kFirstIcon;

class ClassicMenuNodeItemTest : public ItemPageTest {
protected:
    void SetUp() override {
        ItemPageTest::SetUp();
        pagertest::addFrame("menu/finger", 16, 16);
    }
    static std::string cellText(Page* page, int n, int tag) {
        nsMenu::CustomButton* cell = page->buttons[static_cast<size_t>(kCell0 + n)];
        auto* label = cell != nullptr ? dynamic_cast<cocos2d::Label*>(cell->getChildByTag(tag)) : nullptr;
        return label != nullptr ? label->getString() : "<none>";
    }
    // Dereferences the button and its name label without a check, so call it just for cells that
    // have been built with a name label.
    static cocos2d::Color3B cellColour(Page* page, int n) {
        return page->buttons[static_cast<size_t>(kCell0 + n)]->getChildByTag(Page::kCellNameTag)->getColor();
    }
    static int focusOf(Page* page) { return page->manager->getFocus(); }
    // Moves the focus from command 0 into the grid's first cell.
    void enterGrid(Page* page) {
        ASSERT_EQ(focusOf(page), Page::kCommandUse);
        hit(PadButton::kDecide);
        ASSERT_EQ(focusOf(page), kCell0 + page->currentRow);
    }
    // Leaves slots 1 and 3 empty on purpose. The page lists slots up to the last occupied one and
    // keeps the gaps, so slots 0, 2 and 4 give five entries, of which 1 and 3 are blank. Call it
    // before showPage, as the tests read the list right after the page is built.
    void holdThreeItems() {
        hold(kItemsFirstSlot + 0, kHerb, 3);
        hold(kItemsFirstSlot + 2, kTonic, 2);
        hold(kItemsFirstSlot + 4, 0x4006, 1);  // not usable from the menu
        work->commonData.itemTables.itemMenuData.rows[6][0] = 0;
    }
};

TEST_F(ClassicMenuNodeItemTest, TheGridHoldsAllCellsAndShowsNamesCountsAndTheUsableColour) {
    holdThreeItems();
    Page* page = showPage<Page>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->buttons.size(), static_cast<size_t>(Page::kButtonCount));
    ASSERT_EQ(page->list.size(), 5u);
    EXPECT_EQ(cellText(page, 0, Page::kCellNameTag), "item 260");
    EXPECT_EQ(cellText(page, 0, Page::kCellCountTag), ":3");
    EXPECT_EQ(cellText(page, 1, Page::kCellNameTag), "");
    EXPECT_EQ(cellText(page, 1, Page::kCellCountTag), "");
    EXPECT_EQ(cellColour(page, 0), cocos2d::Color3B::GREEN);
    EXPECT_EQ(cellColour(page, 4), cocos2d::Color3B(255, 255, 255));
    // Cells past the list are disabled; the columns alternate, 18 points a line.
    EXPECT_FALSE(page->buttons[kCell0 + 4]->disabled);
    EXPECT_TRUE(page->buttons[kCell0 + 5]->disabled);
    const cocos2d::Vec2 p0 = page->buttons[kCell0]->getPosition();
    const cocos2d::Vec2 p3 = page->buttons[kCell0 + 3]->getPosition();
    EXPECT_FLOAT_EQ(p3.x - p0.x, 230.0f);
    EXPECT_FLOAT_EQ(p0.y - p3.y, 18.0f);
    EXPECT_FLOAT_EQ(page->scrollView->getInnerContainerSize().height, 11 * 18.0f);
}

TEST_F(ClassicMenuNodeItemTest, TheFocusGraphFollowsItsTable) {
    // Enough items for two full grid lines and more.
    for (int i = 0; i < 6; ++i) hold(kItemsFirstSlot + i, kHerb, 1);
    Page* page = showPage<Page>();
    struct Case {
        int from;
        uint32_t key;
        int to;
    };
    // A step up or down in the grid changes the cell number by 2 and a step sideways by 1. Right
    // from cell 1 stays put because that cell is already in the right column. Six held items keep
    // cells 0 to 5 enabled, so no move here is turned back by a disabled cell.
    const Case cases[] = {
        {Page::kCommandUse, PadButton::kRight, Page::kCommandSort},
        {Page::kCommandSort, PadButton::kDown, Page::kCommandSort},  // down from sort does nothing
        {Page::kCommandSort, PadButton::kUp, Page::kCommandUse},
        {Page::kCommandSort, PadButton::kLeft, Page::kCommandUse},
        {Page::kCommandUse, PadButton::kDown, kIcon0},  // the current category's icon
        {kIcon0 + 3, PadButton::kUp, Page::kCommandUse},
        {kCell0 + 2, PadButton::kUp, kCell0},
        {kCell0, PadButton::kDown, kCell0 + 2},
        {kCell0, PadButton::kRight, kCell0 + 1},
        {kCell0 + 1, PadButton::kLeft, kCell0},
        {kCell0 + 1, PadButton::kRight, kCell0 + 1},
    };
    for (const Case& c : cases) {
        // Setting the focus directly makes a case independent of where the one before it ended. It
        // does not switch the category: after the case that starts on icon 3, the check below the
        // loop still expects icon 0 as the current one.
        page->manager->setFocus(c.from);
        hit(c.key);
        EXPECT_EQ(focusOf(page), c.to) << "from " << c.from << " key " << c.key;
    }
    // Up from the first grid line lands on the current category's icon.
    page->manager->setFocus(kCell0 + 1);
    hit(PadButton::kUp);
    EXPECT_EQ(focusOf(page), kIcon0);
}

// The category number equals the icon's offset from kIcon0, and both wrap over six values: left
// from 0 gives 5, right from 5 gives 0, and one more right gives 1. Category 1 lists the slots
// that start at kItemKindFirstSlot[0], which is why the sword is its first entry.
TEST_F(ClassicMenuNodeItemTest, IconsWrapAndMovingOntoOneSwitchesTheCategory) {
    hold(kItemKindFirstSlot[0], kSword, 1);
    Page* page = showPage<Page>();
    hit(PadButton::kDown);
    ASSERT_EQ(focusOf(page), kIcon0);
    hit(PadButton::kLeft);  // from the first icon to the last
    EXPECT_EQ(focusOf(page), kIcon0 + 5);
    EXPECT_EQ(page->category, 5);
    hit(PadButton::kRight);
    EXPECT_EQ(focusOf(page), kIcon0);
    hit(PadButton::kRight);
    EXPECT_EQ(page->category, 1);
    ASSERT_FALSE(page->list.empty());
    EXPECT_EQ(page->list[0].id, kSword);
    EXPECT_EQ(cellText(page, 0, Page::kCellCountTag), ":1");
}

TEST_F(ClassicMenuNodeItemTest, LAndRWrapTheCategoryAndTheIconFocusFollows) {
    Page* page = showPage<Page>();
    // The focus has to be on an icon before L and R are pressed, since the test checks that the
    // icon focus moves along with the category.
    hit(PadButton::kDown);
    hit(PadButton::kL);
    EXPECT_EQ(page->category, 5);
    EXPECT_EQ(focusOf(page), kIcon0 + 5);
    hit(PadButton::kR);
    EXPECT_EQ(page->category, 0);
    EXPECT_EQ(focusOf(page), kIcon0);
    // Only the current category shows its enlarged icon.
    EXPECT_TRUE(page->buttons[kIcon0]->getChildByName("focus")->isVisible());
    EXPECT_FALSE(page->buttons[kIcon0 + 1]->getChildByName("focus")->isVisible());
}

// The first Decide stores the row in pickedRow and creates the marker; the second, on a different
// row, exchanges the two inventory slots and clears both. With the herb in slot 0 and slot 1
// empty, slot 1 ends up with the three herbs and slot 0 with a count of 0. Cell 1 can be reached
// although it is blank, because the list runs on to slot 4.
TEST_F(ClassicMenuNodeItemTest, PickThenDecideOnAnotherCellSwapsTheInventoryIncludingAnEmptyCell) {
    holdThreeItems();
    Page* page = showPage<Page>();
    enterGrid(page);
    hit(PadButton::kDecide);  // pick the herb
    EXPECT_EQ(page->pickedRow, 0);
    ASSERT_NE(page->pickMarker, nullptr);
    // The marker blinks between white and grey.
    const cocos2d::Color3B before = page->pickMarker->getColor();
    step();
    EXPECT_NE(page->pickMarker->getColor(), before);
    hit(PadButton::kRight);  // onto the empty cell 1
    hit(PadButton::kDecide);
    EXPECT_EQ(page->pickedRow, -1);
    EXPECT_EQ(page->pickMarker, nullptr);
    EXPECT_EQ(work->commonData.inventory[kItemsFirstSlot + 0].count, 0);
    EXPECT_EQ(work->commonData.inventory[kItemsFirstSlot + 1].id, kHerb);
    EXPECT_EQ(cellText(page, 1, Page::kCellCountTag), ":3");
    EXPECT_EQ(cellText(page, 0, Page::kCellNameTag), "");
}

TEST_F(ClassicMenuNodeItemTest, ASecondDecideOnAnUnusableOrEmptyCellIsRefusedAndKeepsThePick) {
    holdThreeItems();
    Page* page = showPage<Page>();
    enterGrid(page);
    // Row 4 holds the item that cannot be used from the menu and row 1 is a gap. Either may be
    // picked, since a pick can still end in a swap; it is the second Decide on the same row, which
    // would use the item, that is refused.
    for (int row : {4, 1}) {
        page->manager->setFocus(kCell0 + row);
        hit(PadButton::kDecide);
        ASSERT_EQ(page->pickedRow, row);
        hit(PadButton::kDecide);
        EXPECT_EQ(lastEffect(), 1) << "row " << row;  // the error sound
        EXPECT_EQ(page->pickedRow, row);
        hit(PadButton::kCancel);  // cancel drops the pick, the focus stays
        EXPECT_EQ(page->pickedRow, -1);
        EXPECT_EQ(focusOf(page), kCell0 + row);
    }
    // With no pick left, Cancel goes back one level at a time: from the grid to the use command,
    // then out of the page with result 0.
    hit(PadButton::kCancel);
    EXPECT_EQ(focusOf(page), Page::kCommandUse);
    hit(PadButton::kCancel);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], 0);
}

TEST_F(ClassicMenuNodeItemTest, MovingRightOntoADisabledCellPutsTheFocusBackOnTheLastEntry) {
    hold(kItemsFirstSlot + 0, kHerb, 1);
    hold(kItemsFirstSlot + 2, kTonic, 1);
    Page* page = showPage<Page>();
    // Slots 0 and 2 give three entries, so cell 3, to the right of cell 2, is the first disabled
    // one. The move onto it is undone by returning to entry 3 - 1 = 2, and currentRow has to agree
    // with the focus.
    ASSERT_EQ(page->list.size(), 3u);
    page->manager->setFocus(kCell0 + 2);
    hit(PadButton::kRight);
    EXPECT_EQ(focusOf(page), kCell0 + 2);
    EXPECT_EQ(page->currentRow, 2);
}

// Sorting moves the tonic from slot 1 to slot 0 and the herb from slot 6 to slot 1, keeping their
// relative order. The list shrinks from seven entries to two, which disables cell 2. When the
// inventory is hidden the list still has one blank entry, although both items are still held.
TEST_F(ClassicMenuNodeItemTest, SortClosesUpTheCategoryAndAHiddenInventoryShowsOneEmptyCell) {
    hold(kItemsFirstSlot + 1, kTonic, 2);
    hold(kItemsFirstSlot + 6, kHerb, 4);
    Page* page = showPage<Page>();
    hit(PadButton::kRight);
    ASSERT_EQ(focusOf(page), Page::kCommandSort);
    hit(PadButton::kDecide);
    EXPECT_EQ(work->commonData.inventory[kItemsFirstSlot].id, kTonic);
    EXPECT_EQ(work->commonData.inventory[kItemsFirstSlot + 1].id, kHerb);
    ASSERT_EQ(page->list.size(), 2u);
    EXPECT_EQ(cellText(page, 1, Page::kCellCountTag), ":4");
    EXPECT_TRUE(page->buttons[kCell0 + 2]->disabled);
    page->removeFromParent();

    work->playData.vars[186] = 1;  // the story hides the inventory
    Page* hidden = showPage<Page>();
    ASSERT_EQ(hidden->list.size(), 1u);
    EXPECT_EQ(cellText(hidden, 0, Page::kCellNameTag), "");
    EXPECT_TRUE(hidden->buttons[kCell0 + 1]->disabled);
}

TEST_F(ClassicMenuNodeItemTest, ASecondDecideOnEquipmentOpensItsWindowOverTheOtherColumn) {
    hold(kItemKindFirstSlot[0] + 0, kSword, 1);
    hold(kItemKindFirstSlot[0] + 1, kGreatSword, 2);
    work->commonData.itemTables.weaponMenuData.rows[2][2] = 0x40;  // only character 1 may wield it
    Page* page = showPage<Page>();
    hit(PadButton::kR);  // weapons
    ASSERT_EQ(page->category, 1);
    enterGrid(page);
    struct Case {
        int row;
        float windowX;  // over the other column
        int names;      // joined characters who may equip it
        std::string power;
    };
    // Row 0 is in the left column, so its window stands at x 240; row 1 is in the right column and
    // gets x 0. The sword lists three names, while the great sword, limited by the mask set above,
    // lists one.
    const Case cases[] = {{0, 240.0f, 3, "12"}, {1, 0.0f, 1, "30"}};
    for (const Case& c : cases) {
        page->manager->setFocus(kCell0 + c.row);
        hit(PadButton::kDecide);
        hit(PadButton::kDecide);
        ASSERT_NE(page->equipInfo, nullptr) << "row " << c.row;
        EXPECT_FLOAT_EQ(page->equipInfo->getPositionX(), c.windowX);
        int names = 0;
        bool power = false;
        // The labels in the window are told apart by their x position: those at 94 are counted as
        // names and the one at 152 is compared as the power. Moving either column in the window
        // layout breaks these checks.
        for (cocos2d::Node* child : page->equipInfo->getChildren()) {
            auto* label = dynamic_cast<cocos2d::Label*>(child);
            if (label == nullptr) continue;
            if (label->getPositionX() == 94.0f) ++names;
            if (label->getPositionX() == 152.0f) power = label->getString() == c.power;
        }
        EXPECT_EQ(names, c.names) << "row " << c.row;
        EXPECT_TRUE(power) << "row " << c.row;
        // Grid keys do not reach the page while the window is open.
        hit(PadButton::kRight);
        EXPECT_EQ(focusOf(page), kCell0 + c.row);
        // Cancel closes the window and drops the pick in one go, and the page's own manager is on
        // top of the stack again. The next case depends on this, as its first Decide must pick and
        // not act on an old pick.
        hit(PadButton::kCancel);
        EXPECT_EQ(page->equipInfo, nullptr);
        EXPECT_EQ(page->pickedRow, -1);
        EXPECT_EQ(page->getManagerStack().top(), page->manager);
    }
    EXPECT_TRUE(results.empty());
}

TEST_F(ClassicMenuNodeItemTest, UsingTheLastHerbHealsThenTheWindowClosesByItselfAndTheStatusLineClears) {
    work->commonData.characters[1].hp() = 40;
    hold(kItemsFirstSlot + 0, kHerb, 1);
    Page* page = showPage<Page>();
    enterGrid(page);
    hit(PadButton::kDecide);
    hit(PadButton::kDecide);
    ASSERT_NE(page->targetWindow, nullptr);
    EXPECT_FLOAT_EQ(page->targetWindow->getPositionX(), 240.0f);  // over the right column
    EXPECT_EQ(page->getManagerStack().top(), page->targetManager);
    // A member at full HP: refused, nothing used.
    hit(PadButton::kDecide);
    EXPECT_EQ(lastEffect(), 1);
    EXPECT_EQ(work->commonData.inventory[kItemsFirstSlot].count, 1);
    wait(0.05f);
    hit(PadButton::kDown);
    EXPECT_EQ(page->lastTarget, 1);
    // The herb restores 30 points, from 40 to 70. The count and the cell text change at once, but
    // the window stays open until the numbers have been shown and then closes, because no herb is
    // left.
    hit(PadButton::kDecide);
    EXPECT_EQ(work->commonData.characters[1].hp(), 70);
    EXPECT_EQ(work->commonData.inventory[kItemsFirstSlot].count, 0);
    EXPECT_EQ(cellText(page, 0, Page::kCellNameTag), "");
    // Cancel is ignored while the numbers show.
    hit(PadButton::kCancel);
    EXPECT_NE(page->targetWindow, nullptr);
    wait(1.0f);
    EXPECT_EQ(page->targetWindow, nullptr);
    EXPECT_EQ(page->list[0].id, 0);
    EXPECT_FALSE(page->descriptionShown);
    EXPECT_EQ(page->pickedRow, -1);
    EXPECT_EQ(page->getManagerStack().top(), page->manager);
    EXPECT_TRUE(results.empty());
}

TEST_F(ClassicMenuNodeItemTest, TheTargetWindowReopensOnTheLastTargetAndCancelClosesIt) {
    work->commonData.characters[2].hp() = 10;
    hold(kItemsFirstSlot + 1, kHerb, 5);
    Page* page = showPage<Page>();
    enterGrid(page);
    page->manager->setFocus(kCell0 + 1);
    hit(PadButton::kDecide);
    hit(PadButton::kDecide);
    ASSERT_NE(page->targetWindow, nullptr);
    EXPECT_FLOAT_EQ(page->targetWindow->getPositionX(), 0.0f);  // over the left column
    hit(PadButton::kDown);
    hit(PadButton::kDown);
    hit(PadButton::kDecide);
    EXPECT_EQ(work->commonData.characters[2].hp(), 40);
    // The numbers must be gone before Cancel is sent, as it is ignored while they show. Four of
    // the five herbs remain, so the window does not close by itself here.
    wait(1.0f);
    ASSERT_NE(page->targetWindow, nullptr);  // herbs remain
    hit(PadButton::kCancel);
    EXPECT_EQ(page->targetWindow, nullptr);
    hit(PadButton::kDecide);
    hit(PadButton::kDecide);
    ASSERT_NE(page->targetWindow, nullptr);
    EXPECT_EQ(page->targetManager->getFocus(), 2);
}

TEST_F(ClassicMenuNodeItemTest, DraggingTheFocusedCellOutOfViewMovesTheFocusALineAtATime) {
    for (int i = 0; i < 40; ++i) hold(kItemsFirstSlot + i, kHerb, 1);
    Page* page = showPage<Page>();
    ASSERT_EQ(page->list.size(), 40u);
    page->manager->setFocus(kCell0 + 1);
    // Row and focus are set together so that both name cell 1 before the drag.
    page->currentRow = 1;
    padNavigationActive = 0;  // the last input was a touch
    // Drag the grid up by five lines and a half: cell 1 (line 0) leaves the view above.
    cocos2d::ui::ScrollView* view = page->scrollView;
    const float bottom = view->getContentSize().height - view->getInnerContainerSize().height;
    view->setInnerContainerPosition(cocos2d::Vec2(0, bottom + 5.5f * 18.0f));
    page->onScrollEvent(static_cast<int>(cocos2d::ui::ScrollView::EventType::CONTAINER_MOVED));
    EXPECT_EQ(focusOf(page), kCell0 + 13);  // the first whole line in view, same column
    EXPECT_EQ(page->currentRow, 13);
    // With pad navigation on, a drag leaves the focus alone.
    padNavigationActive = 1;
    view->setInnerContainerPosition(cocos2d::Vec2(0, bottom));
    page->onScrollEvent(static_cast<int>(cocos2d::ui::ScrollView::EventType::CONTAINER_MOVED));
    EXPECT_EQ(focusOf(page), kCell0 + 13);
}

}  // namespace
