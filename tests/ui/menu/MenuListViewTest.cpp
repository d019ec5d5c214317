/*
 * Checks a scrolling button list whose rows are also the focus states of its own input manager.
 * Control runs both ways: a pad move scrolls the focused row into view, and a drag moves the focus
 * to a row on screen. padNavigationActive decides whether a scroll event may move the focus, which
 * keeps the two from chasing each other. Tests pass scroll events straight to onListEvent and
 * collect the rows reported through onFocusChanged.
 */
#include "ui/menu/MenuListView.h"

#include <gtest/gtest.h>

#include "engine/ui/ListView.h"
#include "tests/ui/MenuFixture.h"

namespace {

using nsMenu::MenuListView;
using ScrollEvent = cocos2d::ui::ScrollView::EventType;
namespace PB = PadButton;

class MenuListViewTest : public menutest::MenuTest {
protected:
    MenuListView* addList(int count, int separator = 0) {
        MenuListView* list = MenuListView::create();
        // The separator height has to be set before the init call, which builds the spacers.
        // Compact rows are 18 high, so the 90-high view shows five of them.
        list->separatorHeight = separator;
        list->initCompactList(count, cocos2d::Rect(0, 300, 200, 90), nullptr);
        list->onFocusChanged = [this](int i) { reported.push_back(i); };
        scene->addChild(list);
        step();
        step();
        return list;
    }
    // The list with its container placed so that rows first..first+4 show.
    void showRowsFrom(MenuListView* list, int first) {
        // At y = 90 - inner the top row touches the view's top, and every 18 more scrolls one row
        // down. With 20 rows inner is 360, so first = 5 gives -180. This holds only for compact
        // rows without separators.
        const float inner = list->listView->getInnerContainerSize().height;
        list->listView->setInnerContainerPosition(cocos2d::Vec2(0, 90 + 18.0f * first - inner));
    }
    std::vector<int> reported;
};

TEST_F(MenuListViewTest, RowsSpacersAndButtons) {
    MenuListView* list = MenuListView::create();
    list->separatorHeight = 6;
    list->initList(3, cocos2d::Rect(10, 300, 200, 150), nullptr);
    ASSERT_NE(list->listView, nullptr);
    // Three rows with a spacer between neighbours make five children, so row i is child 2 * i.
    ASSERT_EQ(list->listView->getChildrenCount(), 5);
    EXPECT_EQ(list->getItem(2), list->listView->getChildren().at(4));
    EXPECT_EQ(list->listView->getChildren().at(1)->getContentSize().height, 6.0f);
    EXPECT_EQ(list->getItem(0)->getContentSize().height, 36.0f);
    nsMenu::CustomButton* button = list->getButton(2);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getParent(), list->getItem(2));
    EXPECT_EQ(button->getTag(), MenuListView::kButtonTag);
    EXPECT_EQ(button->getContentSize().height, 36.0f);
    EXPECT_EQ(list->getItem(3), nullptr);
    EXPECT_EQ(list->getButton(-1), nullptr);
    EXPECT_TRUE(list->manager->alwaysShowFocus);
    EXPECT_EQ(list->manager->focus, 0);
    EXPECT_EQ(list->listView->getPosition().x, 10.0f);
    // With the anchor at the top, the y of the rectangle passed in is the list's upper edge.
    EXPECT_EQ(list->listView->getAnchorPoint().y, 1.0f);
}

TEST_F(MenuListViewTest, CustomizeSeesTheLinkedStates) {
    MenuListView* list = MenuListView::create();
    size_t seen = 0;
    list->initListWithRowSize(4, cocos2d::Rect(0, 300, 100, 100), cocos2d::Rect(0, 0, 100, 25),
                              [&](nsStateMachine::StateContainer& states) {
                                  seen = states.size();
                                  // The callback gets the states themselves, after linking, so a
                                  // change made here is still there in the manager.
                                  states.at(3)->skip = true;
                              });
    EXPECT_EQ(seen, 4u);
    EXPECT_EQ(list->getItem(1)->getContentSize().height, 25.0f);
    EXPECT_TRUE(list->manager->getState(3)->skip);
}

TEST_F(MenuListViewTest, EmptyListReportsNothing) {
    MenuListView* list = addList(0);
    EXPECT_EQ(list->itemCount, 0);
    EXPECT_EQ(list->manager->getState(0), nullptr);
    press(PB::kDown);
    release(PB::kDecide);
    // With no rows, neither scrolling nor a drag event has a row to work on, and both must return
    // without a report.
    list->scrollByItems(2);
    list->onListEvent(nullptr, ScrollEvent::CONTAINER_MOVED);
    EXPECT_TRUE(reported.empty());
}

TEST_F(MenuListViewTest, PadMovesScrollTheFocusedRowIntoView) {
    MenuListView* list = addList(20);
    const cocos2d::Vec2 top = list->listView->getInnerContainerPosition();
    EXPECT_FALSE(list->scrollToItem(20));
    EXPECT_FALSE(list->scrollToItem(-1));
    EXPECT_EQ(list->listView->getInnerContainerPosition().y, top.y);
    // Rows 0 to 4 are visible at the start, so only the fifth press scrolls: row 5 ends at 6 * 18
    // = 108, which is 18 below the view.
    for (int i = 0; i < 5; ++i) press(PB::kDown);
    EXPECT_EQ(list->manager->focus, 5);
    const std::vector<int> want = {1, 2, 3, 4, 5};
    EXPECT_EQ(reported, want);
    // Row 5 now ends at the view's bottom edge.
    EXPECT_EQ(list->listView->getInnerContainerPosition().y, top.y + 18.0f);
    // Scrolls on from the current position: 18 + 2 * 18 = 54.
    list->scrollByItems(2);
    EXPECT_EQ(list->listView->getInnerContainerPosition().y, top.y + 54.0f);
}

TEST_F(MenuListViewTest, DragWalksTheFocusToARowOnScreen) {
    MenuListView* list = addList(20);
    padNavigationActive = 1;
    showRowsFrom(list, 5);
    // While the pad is in use, a moving container does not touch the focus; otherwise scrolling to
    // a focused row could change the focus again.
    list->onListEvent(nullptr, ScrollEvent::CONTAINER_MOVED);
    EXPECT_EQ(list->manager->focus, 0);

    padNavigationActive = 0;
    list->onListEvent(nullptr, ScrollEvent::SCROLLING);
    EXPECT_EQ(list->manager->focus, 0);
    // The walk goes down from 0 and stops at the first row fully on screen. Only that end row is
    // reported, not the rows passed.
    list->onListEvent(nullptr, ScrollEvent::CONTAINER_MOVED);
    EXPECT_EQ(list->manager->focus, 5);
    // Back up the list: the focus walks up to the last row on screen.
    showRowsFrom(list, 1);
    // Rows 1 to 5 show now, so the focused row 5 is still visible and stays.
    list->onListEvent(nullptr, ScrollEvent::CONTAINER_MOVED);
    EXPECT_EQ(list->manager->focus, 5);
    showRowsFrom(list, 0);
    // Set directly, so it is not reported; the walk up from 15 then ends at 4, the last visible
    // row.
    list->manager->setFocus(15);
    list->onListEvent(nullptr, ScrollEvent::CONTAINER_MOVED);
    EXPECT_EQ(list->manager->focus, 4);
    const std::vector<int> want = {5, 4};
    EXPECT_EQ(reported, want);
}

TEST_F(MenuListViewTest, DragWalkEndsWhenNoRowFitsTheView) {
    // Rows of 100 points in a view of 60: between two rows neither fits, and
    // the walk would swing between them.
    MenuListView* list = MenuListView::create();
    list->initListWithRowSize(6, cocos2d::Rect(0, 300, 100, 60), cocos2d::Rect(0, 0, 100, 100), nullptr);
    scene->addChild(list);
    const float inner = list->listView->getInnerContainerSize().height;
    // The view shows the lower 30 points of row 1 and the upper 30 of row 2.
    list->listView->setInnerContainerPosition(cocos2d::Vec2(0, 60 + 170 - inner));
    padNavigationActive = 0;
    list->manager->setFocus(1);
    // What counts is that this call returns at all. Either row is accepted, as both are half
    // visible.
    list->onListEvent(nullptr, ScrollEvent::CONTAINER_MOVED);
    EXPECT_GE(list->manager->focus, 1);
    EXPECT_LE(list->manager->focus, 2);
}

}  // namespace
