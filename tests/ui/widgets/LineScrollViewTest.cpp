#include "ui/widgets/LineScrollView.h"

#include <gtest/gtest.h>

#include "tests/ui/EngineScene.h"

namespace {

using cocos2d::Rect;
using cocos2d::Size;

class LineScrollViewTest : public uitest::EngineScene {};

// The clip takes the lines wholly inside the view and leaves out a line its
// top or bottom edge would cut: with the text at its top, scrolled, with a
// line's edge on the view's, shorter than the view, in a view lower than a
// line; without lines it is the whole view.
TEST_F(LineScrollViewTest, TheClipTakesTheWholeLinesInView) {
    constexpr float kViewWidth = 50.0f;
    constexpr float kViewHeight = 100.0f;
    struct Case {
        const char* what;
        float viewHeight;
        float containerHeight;
        float containerY;  // the container's bottom edge in the view
        float lineHeight;
        float firstLineTop;  // in the container
        Rect shown;
    };
    const Case cases[] = {
        {"at the text's top: the ninth line cut by the bottom edge", kViewHeight, 240, -140, 12, 240,
         Rect(0, 4, kViewWidth, 96)},
        {"scrolled 5 points: the first line cut by the top edge", kViewHeight, 240, -135, 12, 240,
         Rect(0, 9, kViewWidth, 84)},
        {"scrolled a line less 4 points: both edges on lines' edges", kViewHeight, 240, -132, 12, 240,
         Rect(0, 0, kViewWidth, 96)},
        {"at the text's end, lines from below the label's top", kViewHeight, 241, 0, 12, 240,
         Rect(0, 0, kViewWidth, 96)},
        {"a text shorter than the view, at the container's bottom", kViewHeight, kViewHeight, 0, 12, 36,
         Rect(0, 0, kViewWidth, 36)},
        {"a view lower than a line", 10, 240, -230, 12, 240, Rect()},
        {"no lines", kViewHeight, 240, -140, 0, 240, Rect(0, 0, kViewWidth, kViewHeight)},
    };
    for (const Case& c : cases) {
        LineScrollView* view = LineScrollView::create();
        ASSERT_NE(view, nullptr);
        view->setContentSize(Size(kViewWidth, c.viewHeight));
        view->setInnerContainerSize(Size(kViewWidth, c.containerHeight));
        view->setInnerContainerPosition(cocos2d::Vec2(0, c.containerY));
        view->setLines(c.lineHeight, c.firstLineTop);
        const Rect shown = view->wholeLinesShown();
        EXPECT_FLOAT_EQ(shown.getMinX(), c.shown.getMinX()) << c.what;
        EXPECT_FLOAT_EQ(shown.getMinY(), c.shown.getMinY()) << c.what;
        EXPECT_FLOAT_EQ(shown.size.width, c.shown.size.width) << c.what;
        EXPECT_FLOAT_EQ(shown.size.height, c.shown.size.height) << c.what;
    }
}

}  // namespace
