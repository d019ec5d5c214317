/*
 * Drives ui::Widget with simulated touches and checks the press state, the callbacks, and which
 * widget hears a touch. Widgets append their events to a log in the fixture, and takeLog returns
 * that log as one string and empties it, so each check covers what happened since the last one.
 * ProbeWidget separately records the press-state hooks. Order matters throughout: the strings fix
 * the sequence of events, not just their presence.
 */
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/2d/ClippingRectangleNode.h"
#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/ui/Layout.h"
#include "tests/engine/TouchFixture.h"

using namespace cocos2d;
using TouchType = ui::Widget::TouchEventType;

namespace {

// A widget that logs its press-state hooks: N normal, P pressed, D disabled.
class ProbeWidget : public ui::Widget {
public:
    CREATE_FUNC(ProbeWidget)
    std::string hooks;

protected:
    // A letter is added on each call, even when the state stays the same, so the string also shows
    // repeated calls.
    void onPressStateChangedToNormal() override { hooks += "N"; }
    void onPressStateChangedToPressed() override { hooks += "P"; }
    void onPressStateChangedToDisabled() override { hooks += "D"; }
};

const char* typeName(TouchType t) {
    switch (t) {
        case TouchType::BEGAN: return "began";
        case TouchType::MOVED: return "moved";
        case TouchType::ENDED: return "ended";
        case TouchType::CANCELED: return "canceled";
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // when an enumerator is not handled.
    return "?";
}

class WidgetTest : public enginetest::TouchTest {
protected:
    // A 100 x 50 touch-enabled widget centred at (x, y), logging under name.
    ProbeWidget* addWidget(Node* parent, const std::string& name, float x = 200, float y = 100, int z = 0) {
        ProbeWidget* w = ProbeWidget::create();
        w->ignoreContentAdaptWithSize(false);
        w->setContentSize(Size(100, 50));
        w->setPosition(Vec2(x, y));
        w->setTouchEnabled(true);
        // The name is captured by value because the callback outlives this call. The fixture is
        // captured by pointer and must outlive the widget.
        w->addTouchEventListener([this, name](Ref*, TouchType t) { log.push_back(name + " " + typeName(t)); });
        w->addClickEventListener([this, name](Ref*) { log.push_back(name + " click"); });
        // The parent keeps the widget alive, so the returned pointer is good only until the widget
        // is removed.
        parent->addChild(w, z);
        return w;
    }
};

}  // namespace

TEST_F(WidgetTest, DefaultsAndCreation) {
    ui::Widget* w = ui::Widget::create();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(w->isTouchEnabled());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(w->isSwallowTouches());
    EXPECT_TRUE(w->isPropagateTouchEvents());
    EXPECT_FALSE(w->isHighlighted());
    EXPECT_EQ(static_cast<int>(TouchType::BEGAN), 0);
    EXPECT_EQ(static_cast<int>(TouchType::CANCELED), 3);
    // A widget whose touch is off takes nothing.
    w->setContentSize(Size(100, 100));
    w->setPosition(100, 100);
    scene->addChild(w);
    // The null touch works only because a widget with touch off refuses before it looks at the
    // touch.
    EXPECT_FALSE(w->onTouchBegan(nullptr, nullptr));
}

TEST_F(WidgetTest, PressStateTruthTable) {
    // Steps: h/e/b = highlighted/enabled/bright, then 1 or 0.
    struct Case {
        const char* steps;
        const char* hooks;
    };
    // A hook runs when a flag really changes. D wins while the widget is disabled or not bright,
    // otherwise the highlight picks P or N. In "h1 b0 h0 b1" the h0 reports D again because the
    // widget is still dark, and b1 then gives N. In "h1 e0 e1" the highlight survives being
    // disabled, hence the last P.
    const Case cases[] = {
        {"h1", "P"},          {"h1 h1", "P"},          {"h1 h0", "PN"},
        {"h0", ""},           {"e0", "D"},             {"e0 e1", "DN"},
        {"e1", ""},           {"e0 h1", "DD"},         {"h1 e0 e1", "PDP"},
        {"b0", "D"},          {"b0 b1", "DN"},         {"h1 b0 h0 b1", "PDDN"},
        {"e0 b0 e1", "DDD"},   {"e0 e0 h0", "D"},
    };
    for (const Case& c : cases) {
        // Flags persist from step to step, so each case needs a new widget.
        ProbeWidget* w = ProbeWidget::create();
        const std::string steps = c.steps;
        // A step is a letter, a digit and a space, so steps start 3 apart. The last one lacks the
        // space, which is fine as only i + 1 is read.
        for (size_t i = 0; i < steps.size(); i += 3) {
            const bool on = steps[i + 1] == '1';
            switch (steps[i]) {
                case 'h': w->setHighlighted(on); break;
                case 'e': w->setEnabled(on); break;
                case 'b': w->setBright(on); break;
            }
        }
        EXPECT_EQ(w->hooks, c.hooks) << c.steps;
    }
}

TEST_F(WidgetTest, ClickVersusDragOut) {
    ProbeWidget* w = addWidget(scene, "w");  // box (150..250, 75..125)

    tap(200, 100);
    EXPECT_EQ(takeLog(), "w began;w ended;w click;");
    EXPECT_EQ(w->hooks, "PN");
    EXPECT_EQ(w->getTouchBeganPosition(), Vec2(200, 100));

    // Out of the box: the highlight goes, the end is a cancel without click.
    w->hooks.clear();
    began(200, 100);
    moved(240, 110);
    EXPECT_TRUE(w->isHighlighted());
    moved(300, 110);
    EXPECT_FALSE(w->isHighlighted());
    ended(300, 110);
    EXPECT_EQ(takeLog(), "w began;w moved;w moved;w canceled;");
    // The N comes from leaving the box; the release outside adds no second one.
    EXPECT_EQ(w->hooks, "PN");

    // Out and back in: a click again.
    began(200, 100);
    moved(300, 100);
    // Coming back inside restores the highlight, so the release counts as a click.
    moved(210, 100);
    ended(210, 100);
    EXPECT_EQ(takeLog(), "w began;w moved;w moved;w ended;w click;");

    // The highlight switched off by someone else during the touch.
    began(200, 100);
    // The release is inside the box and still ends as a cancel: the highlight decides the outcome,
    // not the position.
    w->setHighlighted(false);
    ended(200, 100);
    EXPECT_EQ(takeLog(), "w began;w canceled;");

    // Cancelled touch.
    began(200, 100);
    cancelled(200, 100);
    EXPECT_EQ(takeLog(), "w began;w canceled;");
    EXPECT_FALSE(w->isHighlighted());
}

TEST_F(WidgetTest, TouchesThatAreRefused) {
    Node* holder = Node::create();
    scene->addChild(holder);
    ProbeWidget* w = addWidget(holder, "w");

    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; the widget and
        // its parent come in as arguments.
        void (*prepare)(ProbeWidget*, Node*);
        float x, y;
    };
    const Case cases[] = {
        {"outside", [](ProbeWidget*, Node*) {}, 260, 100},
        {"disabled", [](ProbeWidget* p, Node*) { p->setEnabled(false); }, 200, 100},
        {"touch off", [](ProbeWidget* p, Node*) { p->setTouchEnabled(false); }, 200, 100},
        {"invisible", [](ProbeWidget* p, Node*) { p->setVisible(false); }, 200, 100},
        {"invisible parent", [](ProbeWidget*, Node* h) { h->setVisible(false); }, 200, 100},
    };
    for (const Case& c : cases) {
        c.prepare(w, holder);
        tap(c.x, c.y);
        EXPECT_EQ(takeLog(), "") << c.name;
        // Resets all the flags a case might have changed, so the cases do not depend on each
        // other, and the tap below proves that the widget works again.
        w->setEnabled(true);
        w->setTouchEnabled(true);
        w->setVisible(true);
        holder->setVisible(true);
        tap(200, 100);
        EXPECT_EQ(takeLog(), "w began;w ended;w click;") << c.name << " restored";
    }
    // Touch switched off in the middle of a touch and on again: the rest of
    // that touch is not heard, the next one is.
    began(200, 100);
    w->setTouchEnabled(false);
    ended(200, 100);
    // Switching touch off in mid-touch sends no cancel either; the log simply stops after the
    // began.
    EXPECT_EQ(takeLog(), "w began;");
    w->setTouchEnabled(true);
    tap(200, 100);
    EXPECT_EQ(takeLog(), "w began;w ended;w click;");
    // The min and max edges of the box count as inside.
    tap(150, 75);
    // The two taps hit opposite corners of the box, (150, 75) and (250, 125).
    tap(250, 125);
    EXPECT_EQ(takeLog(), "w began;w ended;w click;w began;w ended;w click;");
}

TEST_F(WidgetTest, SwallowedAndPropagatedTouchesOnStackedWidgets) {
    addWidget(scene, "bottom", 200, 100, 1);
    // This box spans x 170..270 and the lower one 150..250, so 210 hits both, 160 only the lower
    // one and 400 neither.
    ProbeWidget* top = addWidget(scene, "top", 220, 100, 2);
    auto* plain = EventListenerTouchOneByOne::create();
    // This listener has no hit test and accepts whatever reaches it, so its silence means that a
    // widget swallowed the touch.
    plain->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("plain began");
        return true;
    };
    plain->onTouchEnded = [this](Touch*, Event*) { log.push_back("plain ended"); };
    Node* under = Node::create();
    scene->addChild(under, 0);
    // The priority follows the node's place in the scene. At z 0 it lies below both widgets and is
    // asked last.
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(plain, under);

    tap(210, 100);  // both boxes
    EXPECT_EQ(takeLog(), "top began;top ended;top click;");
    tap(160, 100);  // bottom only
    EXPECT_EQ(takeLog(), "bottom began;bottom ended;bottom click;");
    tap(400, 100);  // neither
    EXPECT_EQ(takeLog(), "plain began;plain ended;");

    top->setSwallowTouches(false);
    tap(210, 100);
    // The touch now passes on to the lower widget, which still swallows it, so the plain listener
    // hears nothing. One widget finishes its ended and click before the next gets its ended.
    EXPECT_EQ(takeLog(), "top began;bottom began;top ended;top click;bottom ended;bottom click;");
}

TEST_F(WidgetTest, ClippingAncestorsLimitTheHitArea) {
    // A clipping layout over (100..200, 50..150) and a widget (150..250, 75..125).
    ui::Layout* clip = ui::Layout::create();
    clip->setContentSize(Size(100, 100));
    clip->setPosition(100, 50);
    clip->setClippingEnabled(true);
    scene->addChild(clip);
    // The position is relative to the layout at (100, 50), so the widget's centre is at (200, 100)
    // in the world.
    addWidget(clip, "w", 100, 50);

    tap(180, 100);
    EXPECT_EQ(takeLog(), "w began;w ended;w click;");
    // Inside the widget's box but past the clip's right edge at 200.
    tap(230, 100);
    EXPECT_EQ(takeLog(), "");
    // Dragged out of the clip: no click.
    began(180, 100);
    moved(230, 100);
    ended(230, 100);
    EXPECT_EQ(takeLog(), "w began;w moved;w canceled;");

    clip->setClippingEnabled(false);
    tap(230, 100);
    EXPECT_EQ(takeLog(), "w began;w ended;w click;");

    // A clipping rectangle node does the same.
    ClippingRectangleNode* rect = ClippingRectangleNode::create(Rect(0, 0, 30, 30));
    rect->setPosition(300, 200);
    scene->addChild(rect);
    ProbeWidget* inner = addWidget(rect, "r", 25, 25);  // box (-25..75, 0..50) in the node
    (void)inner;
    tap(310, 210);
    EXPECT_EQ(takeLog(), "r began;r ended;r click;");
    // The node's visible area is 300..330 by 200..230 in the world; 340 is still within the
    // widget's box, which reaches 375.
    tap(340, 210);
    EXPECT_EQ(takeLog(), "");
}

TEST_F(WidgetTest, CallbacksAreReplacedAndMayRemoveTheWidget) {
    ProbeWidget* w = addWidget(scene, "w");
    // Replaces the click listener set by addWidget, so "w click" must not show up in the log.
    w->addClickEventListener([this](Ref* sender) {
        log.push_back("second click");
        // This can drop the last reference while the widget is still handling its own touch, so
        // the widget has to stay valid until that handling returns. The test does not use w after
        // the tap.
        static_cast<Node*>(sender)->removeFromParent();
    });
    tap(200, 100);
    EXPECT_EQ(takeLog(), "w began;w ended;second click;");
    EXPECT_EQ(scene->getChildrenCount(), 0);
    tap(200, 100);
    EXPECT_EQ(takeLog(), "");
}

TEST_F(WidgetTest, WidgetRemovedWithCleanupTakesTouchesWhenAddedAgain) {
    ProbeWidget* w = addWidget(scene, "w");
    // Holds the widget while it has no parent. The matching release comes after addChild, once the
    // scene has its own reference.
    w->retain();
    w->removeFromParent();
    tap(200, 100);
    EXPECT_EQ(takeLog(), "");
    scene->addChild(w);
    w->release();
    tap(200, 100);
    // Removal with cleanup takes the touch listener away, so adding the widget again has to
    // register it anew; the test does not call setTouchEnabled a second time.
    EXPECT_EQ(takeLog(), "w began;w ended;w click;");
    EXPECT_TRUE(w->isTouchEnabled());
}

TEST_F(WidgetTest, SubclassRefusingOtherTouchIds) {
    // As the game's button does: only touch 0 presses it.
    class FirstFingerOnly : public ProbeWidget {
    public:
        bool onTouchBegan(Touch* touch, Event* event) override {
            // Refuses before the base class runs, so a second finger changes no press state, which
            // the empty hooks below confirm.
            if (touch->getID() != 0) return false;
            return ProbeWidget::onTouchBegan(touch, event);
        }
    };
    // Built by hand because the inherited create() would make a plain ProbeWidget. init and
    // autorelease do what create() would have done.
    auto* w = new FirstFingerOnly();
    w->init();
    w->autorelease();
    w->setContentSize(Size(100, 50));
    w->setPosition(200, 100);
    w->setTouchEnabled(true);
    w->addClickEventListener([this](Ref*) { log.push_back("click"); });
    scene->addChild(w);

    began(200, 100, 1);
    ended(200, 100, 1);
    EXPECT_EQ(takeLog(), "");
    EXPECT_EQ(w->hooks, "");
    began(200, 100, 0);
    ended(200, 100, 0);
    // Only the click is logged, since this widget has no touch event listener.
    EXPECT_EQ(takeLog(), "click;");
}
