/*
 * Covers the helpers that work out and apply scroll offsets for list rows, and one that makes a
 * plain coloured layout. An offset is subtracted from the inner container's position, so a
 * negative y raises the container and brings lower rows into view. Most cases use a vertical list
 * whose rows have known places, so each expected offset can be worked out by hand. A horizontal
 * strip repeats the idea along x, and a view without a direction must stay still.
 */
#include "ui/menu/ScrollHelpers.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "tests/ui/UiFixtures.h"

namespace {

using cocos2d::Size;
using cocos2d::Vec2;
using cocos2d::ui::ScrollView;

// A list 100 points high over eight rows of 50 (container 400 high); row i
// lies at y = 350 - 50 i in the container.
class ScrollHelpersTest : public uitest::MenuToolkitTest {
protected:
    void SetUp() override {
        MenuToolkitTest::SetUp();
        view = ScrollView::create();
        view->setDirection(ScrollView::Direction::VERTICAL);
        view->setContentSize(Size(200, 100));
        view->setInnerContainerSize(Size(200, 400));
        scene->addChild(view);
        // Row 0 is the topmost, as y grows upwards: it spans 350 to 400 in the container and row 7
        // spans 0 to 50.
        for (int i = 0; i < 8; ++i) {
            cocos2d::Node* row = cocos2d::Node::create();
            row->setContentSize(Size(200, 50));
            row->setPosition(Vec2(0, 350.0f - 50.0f * i));
            view->addChild(row);
            rows.push_back(row);
        }
        view->jumpToTop();
    }

    ScrollView* view = nullptr;
    std::vector<cocos2d::Node*> rows;
};

TEST_F(ScrollHelpersTest, OffsetThatBringsARowIntoView) {
    // With the container at y, the view shows container heights from -y to -y + 100, so -300 shows
    // 300 to 400. Row 2 spans 250 to 300 and needs -50. The margin is a fraction of the row's
    // size: 0.5 adds 25 points on both sides, so row 1 needs room down to 275, hence -25.
    const struct {
        const char* what;
        float containerY;
        int row;
        float margin;
        float offset;
    } cases[] = {
        {"inside", -300, 0, 0, 0},
        {"inside, touching the bottom edge", -300, 1, 0, 0},
        {"margin keeps room below the box", -300, 1, 0.5f, -25},
        {"margin keeps room above the box too", -300, 0, 0.5f, 25},
        {"margin that fits inside the view", -275, 1, 0.2f, 0},
        {"below", -300, 2, 0, -50},
        {"far below", -300, 7, 0, -300},
        {"above", 0, 0, 0, 300},
        {"partly above", -250, 0, 0, 50},
    };
    for (const auto& c : cases) {
        view->setInnerContainerPosition(Vec2(0, c.containerY));
        const Vec2 offset = computeScrollIntoView(view, rows[static_cast<size_t>(c.row)], c.margin);
        EXPECT_FLOAT_EQ(offset.x, 0.0f) << c.what;
        EXPECT_FLOAT_EQ(offset.y, c.offset) << c.what;
    }
}

TEST_F(ScrollHelpersTest, DownwardOffsetStopsAtTheContainerEnd) {
    cocos2d::Node* beyond = cocos2d::Node::create();
    beyond->setContentSize(Size(200, 50));
    beyond->setPosition(Vec2(0, -50));  // under the container's bottom
    view->addChild(beyond);
    view->setInnerContainerPosition(Vec2(0, -300));
    // Showing the node fully would take -350, but the offset stops where the container's bottom
    // meets the view's bottom, at y 0.
    EXPECT_FLOAT_EQ(computeScrollIntoView(view, beyond, 0).y, -300.0f);
}

TEST_F(ScrollHelpersTest, ScrollIntoViewMovesOnlyWhenNeeded) {
    int moves = 0;
    view->addEventListener([&](cocos2d::Ref*, ScrollView::EventType) { ++moves; });
    scrollIntoView(view, rows[1], 0);
    // A row already in view must not cause even a move to the same place, which would reach the
    // listener as an event.
    EXPECT_EQ(moves, 0);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -300.0f);
    scrollIntoView(view, rows[3], 0);
    // Row 3 spans 200 to 250, so the offset is -100 and the container goes from -300 to -200.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -200.0f);
    EXPECT_EQ(moves, 1);
    EXPECT_FLOAT_EQ(computeScrollIntoView(view, rows[3], 0).y, 0.0f);
}

TEST_F(ScrollHelpersTest, ScrollByRowsIsNotClamped) {
    // The given row only supplies the step of 50 points. From -300 the calls add 100, then -50,
    // then 350, ending at 100, well past the bottom position of 0.
    scrollByRows(view, rows[0], 2);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -200.0f);
    scrollByRows(view, rows[0], -1);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -250.0f);
    scrollByRows(view, rows[0], 7);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 100.0f);
}

TEST_F(ScrollHelpersTest, HorizontalViewsMoveAlongX) {
    ScrollView* strip = ScrollView::create();
    strip->setDirection(ScrollView::Direction::HORIZONTAL);
    strip->setContentSize(Size(100, 50));
    strip->setInnerContainerSize(Size(400, 50));
    scene->addChild(strip);
    std::vector<cocos2d::Node*> columns;
    for (int i = 0; i < 8; ++i) {
        cocos2d::Node* column = cocos2d::Node::create();
        column->setContentSize(Size(50, 50));
        column->setPosition(Vec2(50.0f * i, 0));
        strip->addChild(column);
        columns.push_back(column);
    }
    strip->setInnerContainerPosition(Vec2::ZERO);
    EXPECT_FLOAT_EQ(computeScrollIntoView(strip, columns[1], 0).x, 0.0f);
    // Column 1 ends at 100, the view's right edge; half its width as margin asks for 25 more
    // points.
    EXPECT_FLOAT_EQ(computeScrollIntoView(strip, columns[1], 0.5f).x, 25.0f);  // room on the right too
    const Vec2 right = computeScrollIntoView(strip, columns[3], 0);
    EXPECT_FLOAT_EQ(right.x, 100.0f);
    EXPECT_FLOAT_EQ(right.y, 0.0f);
    scrollIntoView(strip, columns[3], 0);
    EXPECT_FLOAT_EQ(strip->getInnerContainerPosition().x, -100.0f);
    // The view now shows 100 to 200, so column 0 lies 100 points to the left and the offset turns
    // negative.
    EXPECT_FLOAT_EQ(computeScrollIntoView(strip, columns[0], 0).x, -100.0f);

    scrollByRows(strip, columns[0], 1);  // one column further on
    // Going forward lowers x, from -100 to -150, whereas in a vertical list it raises y.
    EXPECT_FLOAT_EQ(strip->getInnerContainerPosition().x, -150.0f);

    // Without a direction there is no axis to scroll along: the offset is zero and the container
    // keeps its place, though column 7 is out of view.
    strip->setDirection(ScrollView::Direction::NONE);
    EXPECT_FLOAT_EQ(computeScrollIntoView(strip, columns[7], 0).x, 0.0f);
    scrollByRows(strip, columns[0], 1);
    EXPECT_FLOAT_EQ(strip->getInnerContainerPosition().x, -150.0f);
}

TEST_F(ScrollHelpersTest, ColourLayout) {
    cocos2d::ui::Layout* layout = createColorLayout(cocos2d::Color4B(24, 36, 48, 128));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getBackGroundColorType(), cocos2d::ui::Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(layout->getBackGroundColor().r, 24);
    EXPECT_EQ(layout->getBackGroundColor().g, 36);
    EXPECT_EQ(layout->getBackGroundColor().b, 48);
    // The colour's alpha is kept apart from its RGB parts, as the background's opacity.
    EXPECT_EQ(layout->getBackGroundColorOpacity(), 128);
}

}  // namespace
