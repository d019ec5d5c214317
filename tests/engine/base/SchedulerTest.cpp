/*
 * Checks when and in what order the scheduler calls per-frame updates and timed callbacks. Updater
 * nodes put their names into a log owned by the fixture, and frameLog runs one frame and returns
 * the names in the order of the calls. An updater's onUpdate hook lets a test change the schedule
 * in the middle of a pass.
 */
#include "engine/base/Scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/actions/CallFunc.h"
#include "tests/engine/EngineFixture.h"

using namespace cocos2d;

namespace {

class Updater : public Node {
public:
    static Updater* create(std::vector<std::string>* log, const std::string& name) {
        auto* n = new Updater();
        n->_log = log;
        n->setName(name);
        // The caller gets no reference of its own: the node has to be added to a parent or
        // retained before the pool is drained.
        n->autorelease();
        return n;
    }
    std::function<void()> onUpdate;
    void update(float) override {
        _log->push_back(getName());
        // Runs after the name is logged, so a node that removes itself here still shows in that
        // frame.
        if (onUpdate) onUpdate();
    }

private:
    std::vector<std::string>* _log = nullptr;
};

class SchedulerTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }
    Updater* add(const std::string& name) {
        Updater* u = Updater::create(&log, name);
        scene->addChild(u);
        return u;
    }
    std::string frameLog() {
        // Names from earlier frames are dropped, so the result covers this one frame.
        log.clear();
        frame();
        std::string out;
        for (auto& s : log) out += s + " ";
        return out;
    }
    Scene* scene = nullptr;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(SchedulerTest, OrderOfSchedulingNotOfTree) {
    Updater* a = add("a");
    Updater* b = add("b");
    Updater* c = add("c");
    c->scheduleUpdate();
    a->scheduleUpdate();
    b->scheduleUpdate();
    EXPECT_EQ(frameLog(), "c a b ");
    a->unscheduleUpdate();
    a->scheduleUpdate();  // back in at the end
    EXPECT_EQ(frameLog(), "c b a ");
    // A lower priority runs first: c at -1, a still at the default, b at 1. Both calls move nodes
    // that were already scheduled.
    c->scheduleUpdateWithPriority(-1);
    b->scheduleUpdateWithPriority(1);
    EXPECT_EQ(frameLog(), "c a b ");
}

TEST_F(SchedulerTest, RemovalAndAdditionDuringThePass) {
    Updater* a = add("a");
    Updater* b = add("b");
    Updater* c = add("c");
    Updater* d = add("d");
    a->scheduleUpdate();
    b->scheduleUpdate();
    c->scheduleUpdate();
    // b removes itself and c; a schedules d, which first runs next frame.
    b->onUpdate = [&] {
        b->unscheduleUpdate();
        c->removeFromParent();
    };
    a->onUpdate = [&] {
        if (!d->getScheduler()->isUpdateScheduled(d)) d->scheduleUpdate();
    };
    EXPECT_EQ(frameLog(), "a b ");
    EXPECT_EQ(frameLog(), "a d ");

    // A node destroyed by another node's update is skipped safely.
    Updater* e = add("e");
    // e joins behind a and d, so a's update takes it out before its turn comes.
    e->scheduleUpdate();
    a->onUpdate = [&] { e->removeFromParent(); };
    EXPECT_EQ(frameLog(), "a d ");
}

TEST_F(SchedulerTest, ScheduledFromActionStepRunsSameFrame) {
    Updater* a = add("a");
    // Actions step before updates within a frame; the other way round, a would first be logged one
    // frame later.
    a->runAction(CallFunc::create([&] { a->scheduleUpdate(); }));
    EXPECT_EQ(frameLog(), "a ");
}

TEST_F(SchedulerTest, PausedUpdateKeepsItsPlace) {
    Updater* a = add("a");
    Updater* b = add("b");
    a->scheduleUpdate();
    b->scheduleUpdate();
    // Keeps a alive through the frame it spends without a parent; the release follows once the
    // scene holds it again.
    a->retain();
    // Without cleanup the update is paused and not dropped, which is why a later runs ahead of b
    // again.
    a->removeFromParentAndCleanup(false);
    EXPECT_EQ(frameLog(), "b ");
    scene->addChild(a);
    a->release();
    EXPECT_EQ(frameLog(), "a b ");
}

TEST_F(SchedulerTest, TimedCallbacks) {
    Scheduler* s = director()->getScheduler();
    int every = 0, once = 0, interval = 0;
    // Only its address is used, as the key that groups the callbacks.
    int target = 0;
    s->schedule([&](float) { ++every; }, &target, 0.0f, false, "every");
    s->scheduleOnce([&](float) { ++once; }, &target, 0.04f, "once");
    s->schedule([&](float) { ++interval; }, &target, 0.1f, false, "interval");
    // The one-shot of 0.04 s comes due in the third frame, at 3/60 = 0.05 s, and then leaves the
    // schedule by itself.
    frame(9);
    EXPECT_EQ(every, 9);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(s->isScheduled("once", &target));
    EXPECT_EQ(interval, 1);  // 9/60 s: one full 0.1 s interval
    s->pauseTarget(&target);
    frame(3);
    EXPECT_EQ(every, 9);
    s->resumeTarget(&target);
    s->unschedule("every", &target);
    frame();
    EXPECT_EQ(every, 9);
    // The callbacks hold references to locals of this test, so none may stay scheduled after it
    // returns.
    s->unscheduleAllForTarget(&target);
    EXPECT_FALSE(s->isScheduled("interval", &target));
}
