#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"
#include "tests/engine/TouchFixture.h"

using namespace cocos2d;
using Ev = ui::ScrollView::EventType;

namespace {

class ScrollViewTest : public enginetest::TouchTest {
protected:
    // A vertical 100 x 100 view over (100..200, 100..200) with a container of
    // 100 x innerHeight.
    ui::ScrollView* addView(float innerHeight) {
        ui::ScrollView* v = ui::ScrollView::create();
        v->setContentSize(Size(100, 100));
        v->setPosition(100, 100);
        v->setInnerContainerSize(Size(100, innerHeight));
        v->addEventListener([this](Ref*, Ev e) { events.push_back(e); });
        scene->addChild(v);
        events.clear();
        return v;
    }
    int count(Ev e) const {
        int n = 0;
        for (Ev x : events) n += x == e ? 1 : 0;
        return n;
    }
    static float y(ui::ScrollView* v) { return v->getInnerContainerPosition().y; }

    std::vector<Ev> events;
};

}  // namespace

TEST_F(ScrollViewTest, ContainerSizeAndPosition) {
    ui::ScrollView* v = ui::ScrollView::create();
    EXPECT_EQ(v->getDirection(), ui::ScrollView::Direction::VERTICAL);
    EXPECT_TRUE(v->isClippingEnabled());
    EXPECT_FALSE(v->isBounceEnabled());
    EXPECT_TRUE(v->isInertiaScrollEnabled());
    EXPECT_TRUE(v->isTouchEnabled());
    EXPECT_EQ(static_cast<int>(Ev::CONTAINER_MOVED), 9);
    EXPECT_EQ(static_cast<int>(Ev::AUTOSCROLL_ENDED), 12);
    v->setContentSize(Size(100, 100));
    // A smaller container is raised to the view.
    v->setInnerContainerSize(Size(50, 40));
    EXPECT_EQ(v->getInnerContainerSize(), Size(100, 100));
    // A taller one shows its top: y = view height - container height.
    v->setInnerContainerSize(Size(100, 300));
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, -200));
    v->setInnerContainerSize(Size(100, 400));
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, -300));

    std::vector<Ev> seen;
    v->addEventListener([&seen](Ref*, Ev e) { seen.push_back(e); });
    // Not clamped, reported every time.
    v->setInnerContainerPosition(Vec2(0, 50));
    v->setInnerContainerPosition(Vec2(0, 50));
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, 50));
    v->jumpToBottom();
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, 0));
    v->jumpToTop();
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, -300));
    EXPECT_EQ(seen, std::vector<Ev>(4, Ev::CONTAINER_MOVED));
}

TEST_F(ScrollViewTest, ChildrenLiveInTheContainer) {
    ui::ScrollView* v = addView(300);
    Node* a = Node::create();
    Node* b = Node::create();
    v->addChild(a);
    v->addChild(b, 0, 7);
    EXPECT_EQ(a->getParent(), v->getInnerContainer());
    EXPECT_EQ(v->getChildrenCount(), 2);
    EXPECT_EQ(v->getChildren().at(0), a);
    EXPECT_EQ(v->getChildren().at(1), b);
    EXPECT_EQ(v->getChildByTag(7), b);
    v->removeChild(a);
    EXPECT_EQ(v->getChildrenCount(), 1);
    v->removeAllChildren();
    EXPECT_EQ(v->getChildrenCount(), 0);
    EXPECT_EQ(v->getInnerContainer()->getParent(), v);
}

TEST_F(ScrollViewTest, DragMovesTheContainerWithinItsRange) {
    ui::ScrollView* v = addView(300);
    v->setInertiaScrollEnabled(false);
    began(150, 150);
    moved(150, 180);  // up 30: towards the bottom of the content
    EXPECT_FLOAT_EQ(y(v), -170);
    moved(155, 200);  // x is ignored by a vertical view
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, -150));
    EXPECT_EQ(count(Ev::SCROLLING_BEGAN), 1);
    EXPECT_EQ(count(Ev::CONTAINER_MOVED), 2);
    // Past the top end without bounce: held at the end.
    moved(150, 100);
    EXPECT_FLOAT_EQ(y(v), -200);
    ended(150, 100);
    EXPECT_EQ(count(Ev::SCROLLING_ENDED), 1);
    frame(40);
    EXPECT_FLOAT_EQ(y(v), -200);

    // Direction NONE and touch off never scroll.
    v->setDirection(ui::ScrollView::Direction::NONE);
    began(150, 150);
    moved(150, 190);
    ended(150, 190);
    EXPECT_FLOAT_EQ(y(v), -200);
    v->setDirection(ui::ScrollView::Direction::VERTICAL);
    v->setTouchEnabled(false);
    began(150, 150);
    moved(150, 190);
    ended(150, 190);
    EXPECT_FLOAT_EQ(y(v), -200);
}

TEST_F(ScrollViewTest, BounceOvershootSettlesBackInHalfASecond) {
    ui::ScrollView* v = addView(300);
    v->setBounceEnabled(true);
    v->setInertiaScrollEnabled(false);
    began(150, 150);
    frame();
    moved(150, 110);  // down 40 from the top end: half of it past the end
    EXPECT_FLOAT_EQ(y(v), -220);
    moved(150, 100);  // further out: half speed
    EXPECT_FLOAT_EQ(y(v), -225);
    events.clear();
    ended(150, 100);
    EXPECT_EQ(count(Ev::BOUNCE_TOP), 1);

    std::vector<float> path;
    for (int i = 0; i < 40; ++i) {
        frame();
        path.push_back(y(v));
    }
    for (size_t i = 1; i < path.size(); ++i) EXPECT_GE(path[i], path[i - 1]) << "frame " << i;
    EXPECT_GT(path[13], -225);
    EXPECT_LT(path[13], -200);
    EXPECT_FLOAT_EQ(path[29], -200);  // 30 frames of 1/60 s
    EXPECT_FLOAT_EQ(path[39], -200);
    EXPECT_EQ(count(Ev::AUTOSCROLL_ENDED), 1);
    EXPECT_GE(count(Ev::CONTAINER_MOVED), 29);

    // The bottom end bounces the other way.
    v->jumpToBottom();
    events.clear();
    began(150, 150);
    moved(150, 170);
    EXPECT_FLOAT_EQ(y(v), 10);
    ended(150, 170);
    EXPECT_EQ(count(Ev::BOUNCE_BOTTOM), 1);
    frame(31);
    EXPECT_FLOAT_EQ(y(v), 0);
}

TEST_F(ScrollViewTest, InertiaCarriesTheReleaseVelocityAndStops) {
    ui::ScrollView* v = addView(2000);
    const float start = y(v);
    began(150, 110);
    frame();
    for (int i = 1; i <= 3; ++i) {
        moved(150, 110 + 20.0f * i);
        frame();
    }
    moved(150, 190);
    const float atRelease = y(v);
    EXPECT_FLOAT_EQ(atRelease, start + 80);
    ended(150, 190);
    std::vector<float> path;
    for (int i = 0; i < 40; ++i) {
        frame();
        path.push_back(y(v));
    }
    EXPECT_GT(path[0], atRelease);
    for (size_t i = 1; i < path.size(); ++i) EXPECT_GE(path[i], path[i - 1]);
    // Decelerating, still after half a second.
    EXPECT_GT(path[1] - path[0], path[20] - path[19]);
    EXPECT_FLOAT_EQ(path[29], path[39]);
    EXPECT_GT(path[39] - atRelease, 100);

    // Without inertia the container stops at the release.
    v->setInertiaScrollEnabled(false);
    began(150, 110);
    frame();
    moved(150, 130);
    frame();
    moved(150, 150);
    ended(150, 150);
    const float stopped = y(v);
    frame(10);
    EXPECT_FLOAT_EQ(y(v), stopped);
}

TEST_F(ScrollViewTest, DragOnARowIsTakenOverAfterFivePoints) {
    ui::ScrollView* v = addView(300);
    v->setInertiaScrollEnabled(false);
    ui::Widget* row = ui::Widget::create();
    row->setContentSize(Size(100, 50));
    row->setPosition(50, 275);  // the top row: world (100..200, 150..200)
    row->setTouchEnabled(true);
    row->addTouchEventListener([this](Ref*, ui::Widget::TouchEventType t) {
        log.push_back("row " + std::to_string(static_cast<int>(t)));
    });
    row->addClickEventListener([this](Ref*) { log.push_back("click"); });
    v->addChild(row);

    // A short wiggle stays a click.
    began(150, 180);
    moved(150, 184);
    EXPECT_FLOAT_EQ(y(v), -200);
    ended(150, 184);
    EXPECT_EQ(takeLog(), "row 0;row 1;row 2;click;");

    // Past 5 points the view takes over: the row is cancelled, the view drags.
    began(150, 180);
    moved(150, 184);
    moved(150, 190);
    EXPECT_EQ(takeLog(), "row 0;row 1;row 3;");
    EXPECT_FLOAT_EQ(y(v), -194);
    EXPECT_FALSE(row->isHighlighted());
    moved(150, 195);
    ended(150, 195);
    EXPECT_EQ(takeLog(), "");
    EXPECT_FLOAT_EQ(y(v), -189);

    // A horizontal view does not take a vertical move; without propagation
    // the view never sees the touch.
    v->jumpToTop();
    v->setDirection(ui::ScrollView::Direction::HORIZONTAL);
    began(150, 180);
    moved(150, 190);
    ended(150, 190);
    EXPECT_EQ(takeLog(), "row 0;row 1;row 2;click;");
    v->setDirection(ui::ScrollView::Direction::VERTICAL);
    row->setPropagateTouchEvents(false);
    began(150, 180);
    moved(150, 195);
    ended(150, 195);
    EXPECT_EQ(takeLog(), "row 0;row 1;row 2;click;");
    EXPECT_FLOAT_EQ(y(v), -200);

    // Rows scrolled out of the view take no touches there.
    row->setPropagateTouchEvents(true);
    v->jumpToBottom();  // the row is now at world y 350..400, outside the view
    began(150, 375);
    ended(150, 375);
    EXPECT_EQ(takeLog(), "");
}

TEST_F(ScrollViewTest, InertiaPastAnEndOvershootsThenSettles) {
    ui::ScrollView* v = addView(300);
    v->setBounceEnabled(true);
    v->setInnerContainerPosition(Vec2(0, -150));
    began(150, 110);
    frame();
    for (int i = 1; i <= 3; ++i) {
        moved(150, 110 + 20.0f * i);
        frame();
    }
    moved(150, 190);
    ended(150, 190);
    events.clear();
    float highest = y(v);
    for (int i = 0; i < 70; ++i) {
        frame();
        highest = std::max(highest, y(v));
    }
    // At most a tenth of the view past the bottom end, then back at the end.
    EXPECT_GT(highest, 0);
    EXPECT_LE(highest, 10.0f + 1e-4f);
    EXPECT_FLOAT_EQ(y(v), 0);
    EXPECT_EQ(count(Ev::BOUNCE_BOTTOM), 1);
    EXPECT_EQ(count(Ev::AUTOSCROLL_ENDED), 1);

    // Without bounce the same fling stops at the end.
    v->setBounceEnabled(false);
    v->setInnerContainerPosition(Vec2(0, -150));
    began(150, 110);
    frame();
    for (int i = 1; i <= 3; ++i) {
        moved(150, 110 + 20.0f * i);
        frame();
    }
    moved(150, 190);
    ended(150, 190);
    highest = y(v);
    for (int i = 0; i < 40; ++i) {
        frame();
        highest = std::max(highest, y(v));
    }
    EXPECT_FLOAT_EQ(highest, 0);
    EXPECT_FLOAT_EQ(y(v), 0);
}
