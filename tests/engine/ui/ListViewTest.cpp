/*
 * Fills a ui::ListView with plain sized widgets and checks where the rows end up, in what order,
 * and how the container behind them moves. Positions are read straight after a change, with no
 * frame in between, so the layout has to be current at once. Frames matter only for the animated
 * scroll, and touches only for the drag. Coordinates are in points with y growing upwards, so the
 * first row has the highest y.
 */
#include "engine/ui/ListView.h"

#include <gtest/gtest.h>

#include "tests/engine/TouchFixture.h"

using namespace cocos2d;
using Gravity = ui::ListView::Gravity;

namespace {

class ListViewTest : public enginetest::TouchTest {
protected:
    static ui::Widget* item(float w, float h, int tag = -1) {
        ui::Widget* it = ui::Widget::create();
        it->setContentSize(Size(w, h));
        it->setTag(tag);
        return it;
    }
    static ui::ListView* list(float w, float h) {
        ui::ListView* l = ui::ListView::create();
        l->setContentSize(Size(w, h));
        return l;
    }
};

}  // namespace

TEST_F(ListViewTest, ItemsStackFromTheTopWithMarginsAndGravity) {
    ui::ListView* l = list(100, 200);
    l->setItemsMargin(5);
    l->pushBackCustomItem(item(40, 30));
    l->pushBackCustomItem(item(60, 50));
    l->pushBackCustomItem(item(80, 20));
    // Rows and gaps add up to 30 + 5 + 50 + 5 + 20 = 110, so the container is raised to the view's
    // 200 and the rows hang from y 200.
    EXPECT_EQ(l->getInnerContainerSize(), Size(100, 200));  // content is shorter than the view

    // Widget anchors are in the middle.
    struct Case {
        Gravity gravity;
        float x[3];
    };
    const Case cases[] = {
        {Gravity::LEFT, {20, 30, 40}},
        {Gravity::CENTER_HORIZONTAL, {50, 50, 50}},
        {Gravity::RIGHT, {80, 70, 60}},
    };
    // A top is the previous top less height and margin, 200 - 30 - 5 = 165; the centre is half a
    // height lower, 165 - 25 = 140.
    const float ys[3] = {185, 140, 100};  // tops at 200, 165, 110
    for (const Case& c : cases) {
        // The rows are already in the list, so a new gravity has to place them again; only x may
        // change.
        l->setGravity(c.gravity);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(l->getItem(i)->getPosition(), Vec2(c.x[i], ys[i])) << static_cast<int>(c.gravity) << " " << i;
        }
    }
    EXPECT_EQ(l->getItem(3), nullptr);
    EXPECT_EQ(l->getItem(-1), nullptr);
}

TEST_F(ListViewTest, ContainerGrowsAndKeepsTheTopInView) {
    ui::ListView* l = list(100, 200);
    for (int i = 0; i < 10; ++i) l->pushBackCustomItem(item(100, 50, i));
    EXPECT_EQ(l->getInnerContainerSize(), Size(100, 500));
    // Ten rows of 50 need 500, and 200 - 500 = -300 lines up the container's top with the view's.
    EXPECT_EQ(l->getInnerContainerPosition(), Vec2(0, -300));
    // Item boxes are valid at once.
    EXPECT_EQ(l->getItem(0)->getBoundingBox(), Rect(0, 450, 100, 50));
    EXPECT_EQ(l->getItem(9)->getBoundingBox(), Rect(0, 0, 100, 50));
    // The view's children are the items in order.
    ASSERT_EQ(l->getChildrenCount(), 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(l->getChildren().at(i)->getTag(), i);
}

TEST_F(ListViewTest, InsertAndRemoveKeepOrderAndLayout) {
    ui::ListView* l = list(100, 100);
    l->pushBackCustomItem(item(100, 40, 0));
    l->pushBackCustomItem(item(100, 40, 2));
    // Tags are the expected final indexes. This row is added third but must stand second, among
    // the items and among the children.
    l->insertCustomItem(item(100, 40, 1), 1);
    l->insertCustomItem(item(100, 40, 3), 99);  // past the end appends
    ASSERT_EQ(l->getItems().size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(l->getItem(i)->getTag(), i);
        EXPECT_EQ(l->getChildren().at(i)->getTag(), i);
        EXPECT_EQ(l->getItem(i)->getBoundingBox().getMaxY(), 160 - 40 * i);
    }
    l->removeItem(0);
    // Three rows of 40 are left, so the container shrinks with its content, though not below the
    // view's 100, as the emptied list shows further down.
    EXPECT_EQ(l->getInnerContainerSize().height, 120);
    EXPECT_EQ(l->getItem(0)->getTag(), 1);
    EXPECT_EQ(l->getItem(0)->getBoundingBox().getMaxY(), 120);
    EXPECT_EQ(l->getChildrenCount(), 3);
    l->removeItem(7);  // out of range: nothing
    EXPECT_EQ(l->getChildrenCount(), 3);
    l->removeAllItems();
    EXPECT_EQ(l->getItems().size(), 0);
    EXPECT_EQ(l->getChildrenCount(), 0);
    EXPECT_EQ(l->getInnerContainerSize(), Size(100, 100));
}

TEST_F(ListViewTest, JumpAndScrollToItem) {
    ui::ListView* l = list(100, 200);
    for (int i = 0; i < 10; ++i) l->pushBackCustomItem(item(100, 50));
    struct Case {
        int index;
        Vec2 ratio, anchor;
        float y;
    };
    const Case cases[] = {
        {5, {0.5f, 0.5f}, {0.5f, 0.5f}, -125},  // centre of item 5 (container y 225) at 100
        {0, {0, 1}, {0, 1}, -300},              // top of item 0 at the top of the view
        {9, {0.5f, 0.5f}, {0.5f, 0.5f}, 0},     // limited to the scroll range
        {3, {0, 0}, {0, 0}, -300},              // bottom of item 3 (300) at 0: limited
        {4, {0, 1}, {0, 1}, -100},              // top of item 4 (300) at 200
    };
    for (const Case& c : cases) {
        // The expected y is ratio.y * 200 minus the anchor point's height in the container, held
        // within -300..0. Item 9 has its centre at 25, so 100 - 25 = 75 becomes 0.
        l->jumpToItem(c.index, c.ratio, c.anchor);
        EXPECT_FLOAT_EQ(l->getInnerContainerPosition().y, c.y) << c.index;
        EXPECT_FLOAT_EQ(l->getInnerContainerPosition().x, 0) << c.index;
    }

    scene->addChild(l);
    l->jumpToItem(0, Vec2(0, 1), Vec2(0, 1));
    l->scrollToItem(5, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(l->getInnerContainerPosition().y, -300);
    // 15 frames of 1/60 s are half of the 0.5 s scroll. Only bounds are checked here, so the test
    // does not depend on the easing curve.
    frame(15);
    EXPECT_GT(l->getInnerContainerPosition().y, -300);
    EXPECT_LT(l->getInnerContainerPosition().y, -125);
    frame(15);
    EXPECT_FLOAT_EQ(l->getInnerContainerPosition().y, -125);
}

TEST_F(ListViewTest, ListDraggedByItsRows) {
    ui::ListView* l = list(100, 100);
    l->setPosition(100, 100);
    // Without inertia the container rests where the release leaves it, so the final y can be
    // checked exactly.
    l->setInertiaScrollEnabled(false);
    int clicks = 0;
    for (int i = 0; i < 5; ++i) {
        ui::Widget* row = item(100, 40);
        row->setTouchEnabled(true);
        row->addClickEventListener([&clicks](Ref*) { ++clicks; });
        l->pushBackCustomItem(row);
    }
    scene->addChild(l);
    EXPECT_FLOAT_EQ(l->getInnerContainerPosition().y, -100);
    began(150, 150);
    moved(150, 160);
    moved(150, 190);
    ended(150, 190);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(l->getInnerContainerPosition().y, -60);  // taken over at 160: +10, then +30
    // The container now sits at -60, so this point falls on the third row; a tap after a drag
    // still has to click.
    tap(150, 150);
    EXPECT_EQ(clicks, 1);
}
