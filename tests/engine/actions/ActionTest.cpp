/*
 * Steps actions frame by frame at 1/60 s and checks their values, callbacks and removal against
 * counted frames. The fixture enters a scene and then adds one node to it, so that actions started
 * on the node are live. An interval action's first step counts as time 0, so one that lasts n
 * frames ends on step n + 1; the frame counts in the tests rest on that. FrameProbe starts actions
 * from inside an update, where the order of work within a frame matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cocos2d.h"
#include "tests/engine/EngineFixture.h"

using namespace cocos2d;

namespace {

class ActionTest : public enginetest::EngineTest {
protected:
    // runScene steps the frame that enters the scene; a node outside a running scene would have
    // its actions paused.
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// Records the frame number at which it runs, from an update.
class FrameProbe : public Node {
public:
    static FrameProbe* create() {
        auto* n = new FrameProbe();
        n->autorelease();
        return n;
    }
    std::function<void()> onUpdate;
    // The callback runs on the first update only. It is cleared after the call because emptying a
    // std::function destroys the lambda it holds.
    void update(float) override {
        if (onUpdate) onUpdate();
        onUpdate = nullptr;
    }
};

}  // namespace

TEST_F(ActionTest, IntervalTimelines) {
    // Each step adds 1/60 s; the first step counts as time 0.
    struct Sample {
        int step;
        float x;
    };
    node->setPosition(0, 0);
    node->runAction(MoveTo::create(0.1f, Vec2(60, 0)));  // 6 frames
    // Step s stands at (s - 1) / 60 s: step 4 is at 0.05 s, half of the move, hence x = 30.
    const Sample samples[] = {{1, 0}, {2, 10}, {4, 30}, {7, 60}};
    int done = 0;
    for (const Sample& s : samples) {
        frame(s.step - done);
        done = s.step;
        EXPECT_NEAR(node->getPositionX(), s.x, 1e-3) << "step " << s.step;
    }
    EXPECT_EQ(node->getPositionX(), 60.0f);  // exact end value
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);

    struct Ease {
        int step;
        float x;
    };
    node->setPosition(0, 0);
    node->runAction(EaseQuarticActionOut::create(MoveTo::create(0.1f, Vec2(100, 0))));
    // Quartic ease-out is 1 - (1 - t)^4. Step 2 has t = 1/6, and (5/6)^4 = 0.48225; step 4 has t =
    // 1/2, which gives 1 - 1/16 = 0.9375.
    const Ease eases[] = {{1, 0}, {2, 100 * (1 - 0.4822531f)}, {4, 93.75f}, {7, 100}};
    done = 0;
    for (const Ease& e : eases) {
        frame(e.step - done);
        done = e.step;
        EXPECT_NEAR(node->getPositionX(), e.x, 1e-2) << "ease step " << e.step;
    }
}

TEST_F(ActionTest, PropertyActionsReachExactEnds) {
    node->setScale(1);
    node->setRotation(350);
    node->setColor(Color3B(0, 0, 0));
    node->setOpacity(255);
    node->runAction(Spawn::create(ScaleTo::create(0.05f, 2.0f, 0.5f), RotateTo::create(0.05f, 10),
                                  TintTo::create(0.05f, 255, 128, 3), FadeTo::create(0.05f, 7), nullptr));
    // The second step stands at 1/60 s, a third of 0.05 s, so the angle is 350 + 20 / 3 =
    // 356.6667.
    frame(2);
    // Half way: the rotation took the short way (350 -> 370 through 360).
    EXPECT_NEAR(node->getRotation(), 356.6667f, 1e-3);
    // Step 4 reaches the end and step 5 is spare. The angle stays at 370 and is not wrapped to 10,
    // so the later RotateBy ends at 370 + 450 = 820.
    frame(3);
    EXPECT_EQ(node->getScaleX(), 2.0f);
    EXPECT_EQ(node->getScaleY(), 0.5f);
    EXPECT_EQ(node->getRotation(), 370.0f);
    EXPECT_EQ(node->getColor(), Color3B(255, 128, 3));
    EXPECT_EQ(node->getOpacity(), 7);

    node->runAction(Sequence::create(FadeOut::create(0.0f), RotateBy::create(0.0f, 450), nullptr));
    frame();
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getRotation(), 820.0f);
    node->runAction(FadeIn::create(0.1f));
    frame(8);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionTest, RunNextFrameAndBareCallFuncTiming) {
    // Started during frame N's updates: Sequence(Delay 1/120, f) fires in frame
    // N+2's action step; a bare CallFunc in frame N+1's action step.
    FrameProbe* probe = FrameProbe::create();
    scene->addChild(probe);
    probe->scheduleUpdate();
    int delayed = -1;
    int bare = -1;
    int updatesSeen = -1;
    probe->onUpdate = [&] {
        // The inner lambdas run after FrameProbe has dropped the outer one. They still work
        // because their references lead to the test's own locals, which last through frame(3).
        node->runAction(Sequence::create(DelayTime::create(1.0f / 120), CallFunc::create([&] {
                                             delayed = static_cast<int>(director()->getTotalFrames());
                                         }),
                                         nullptr));
        node->runAction(CallFunc::create([&] { bare = static_cast<int>(director()->getTotalFrames()); }));
        updatesSeen = static_cast<int>(director()->getTotalFrames());
    };
    frame(3);
    ASSERT_GE(updatesSeen, 0);
    EXPECT_EQ(bare, updatesSeen + 1);
    EXPECT_EQ(delayed, updatesSeen + 2);
}

TEST_F(ActionTest, SequenceFiresEveryCrossedChildInOrder) {
    std::vector<int> fired;
    // i is captured by value since the parameter is gone once mark returns; fired outlives the
    // actions' steps.
    auto mark = [&](int i) { return CallFunc::create([&fired, i] { fired.push_back(i); }); };
    node->runAction(Sequence::create(mark(1), DelayTime::create(0.01f), mark(2), DelayTime::create(0.0f), mark(3),
                                     DelayTime::create(0.5f), mark(4), nullptr));
    frame();
    EXPECT_EQ(fired, (std::vector<int>{1}));
    frame();  // 1/60 crosses the 0.01 boundary and the zero delay
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 3}));
    // mark(4) is due at 0.51 s, which step 32 is the first to pass (31/60 = 0.517); 42 steps have
    // run by now.
    frame(40);
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(ActionTest, TagsAndRemovalWhileRunning) {
    Action* a = node->runAction(DelayTime::create(1));
    a->setTag(1234);
    Action* b = node->runAction(DelayTime::create(1));
    b->setTag(1234);
    Action* c = node->runAction(DelayTime::create(0.0f));
    c->setTag(7);
    EXPECT_EQ(node->getActionByTag(7), c);
    frame();
    EXPECT_EQ(node->getActionByTag(7), nullptr);  // finished and removed in its step
    // Two actions share the tag and the lookup gives the one added first. The null result after
    // stopActionsByTag therefore shows that both are gone.
    EXPECT_EQ(node->getActionByTag(1234), a);
    node->stopActionsByTag(1234);
    EXPECT_EQ(node->getActionByTag(1234), nullptr);

    // A sequence that stops every action of its own target mid-way.
    node->setPosition(0, 0);
    node->runAction(Sequence::create(CallFunc::create([&] { node->stopAllActions(); }),
                                     MoveTo::create(0.0f, Vec2(9, 9)), nullptr));
    frame();
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);

    // An action removing its own node.
    node->retain();
    node->runAction(Sequence::create(DelayTime::create(0.0f), RemoveSelf::create(), MoveTo::create(1, Vec2(5, 5)),
                                     nullptr));
    frame();
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    // The one reference left is the test's own retain, which keeps the node alive for these checks
    // after RemoveSelf has taken it out of the scene.
    EXPECT_EQ(node->getReferenceCount(), 1u);
    node->release();
}

TEST_F(ActionTest, RepeatForeverCarriesExcessTime) {
    int passes = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.03f), CallFunc::create([&] { ++passes; }), nullptr)));
    // If the excess were dropped, each pass would cost at least two whole frames, and 15 frames
    // could give no more than 7 passes.
    frame(16);  // 15 x 1/60 = 0.25 s of running time: 8 passes of 0.03 s
    EXPECT_EQ(passes, 8);
}

TEST_F(ActionTest, PausedWhileNotRunningAndTargetedAction) {
    Node* outside = Node::create();
    outside->runAction(MoveTo::create(0.0f, Vec2(3, 3)));
    frame(2);
    EXPECT_EQ(outside->getPosition(), Vec2::ZERO);  // not running: paused
    scene->addChild(outside);
    frame();
    EXPECT_EQ(outside->getPosition(), Vec2(3, 3));

    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(Spawn::create(TargetedAction::create(other, FadeTo::create(0.0f, 10)),
                                  FadeTo::create(0.0f, 20), nullptr));
    frame();
    EXPECT_EQ(other->getOpacity(), 10);
    EXPECT_EQ(node->getOpacity(), 20);

    Action* seq = Sequence::create(DelayTime::create(1), MoveTo::create(1, Vec2(1, 1)), nullptr);
    Action* copy = seq->clone();
    EXPECT_NE(copy, seq);
    EXPECT_FLOAT_EQ(static_cast<FiniteTimeAction*>(copy)->getDuration(), 2.0f);
}
