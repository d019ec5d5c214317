/*
 * Drives the event dispatcher with simulated touches, keys, controller input and custom events,
 * and checks which listeners hear them and in what order. Touches enter through a headless view
 * and reach listeners attached to nodes of a running scene or given a fixed priority. The touch
 * callbacks append to one shared log, and taking the log empties it, so each check covers only
 * what happened since the one before. Several tests change the set of listeners from inside a
 * callback, while an event is still being delivered.
 */
#include "engine/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cocos2d.h"
#include "engine/platform/HeadlessGLView.h"
#include "tests/engine/EngineFixture.h"

using namespace cocos2d;

namespace {

class EventDispatcherTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        view = HeadlessGLView::create(Size(1136, 640));
        // The window is exactly twice the design size, so touches are scaled by a half with no
        // border, and y is turned to count from the bottom: window (200, 440) becomes (100, 320 -
        // 220) = (100, 100).
        view->setDesignResolutionSize(568, 320, ResolutionPolicy::SHOW_ALL);
        director()->setOpenGLView(view);
        scene = runScene();
    }
    EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // A touch listener on node that logs under name and claims when claim is set.
    EventListenerTouchOneByOne* touchListener(Node* node, const std::string& name, bool claim, bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The returned claim decides the rest of the touch: a listener that returns false here
        // gets no moved, ended or cancelled for it. Name and claim are captured by value because
        // the callback outlives this call.
        l->onTouchBegan = [this, name, claim](Touch* t, Event*) {
            log.push_back(name + " began " + std::to_string(t->getID()));
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch* t, Event*) {
            log.push_back(name + " ended");
            // Shared by all listeners of the fixture, so after a touch these hold what the last
            // claiming listener saw, in design coordinates.
            lastStart = t->getStartLocation();
            lastEnd = t->getLocation();
        };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + " cancelled"); };
        // With a null node the listener is returned unregistered, for the caller to add with a
        // fixed priority.
        if (node != nullptr) dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    // Joins the entries with "; " after each one, the last included, and clears the log so that
    // the next check starts empty.
    std::string takeLog() {
        std::string out;
        for (auto& s : log) out += s + "; ";
        log.clear();
        return out;
    }

    HeadlessGLView* view = nullptr;
    Scene* scene = nullptr;
    std::vector<std::string> log;
    Vec2 lastStart, lastEnd;
};

}  // namespace

TEST_F(EventDispatcherTest, TouchesGoTopmostFirstWithSwallow) {
    Node* bottom = Node::create();
    Node* top = Node::create();
    Node* hidden = Node::create();
    // The z orders (9, 5, 1) differ from the order in which the listeners are added below, so the
    // log shows that drawing order decides, not registration.
    scene->addChild(top, 5);
    scene->addChild(bottom, 1);
    scene->addChild(hidden, 9);
    hidden->setVisible(false);  // plain listeners are not filtered by visibility
    touchListener(bottom, "bottom", true, false);
    touchListener(top, "top", true, false);
    // Does not claim, so it hears the start of the touch but neither its move nor its end.
    touchListener(hidden, "hidden", false, false);

    view->handleTouchBegan(0, 200, 440);
    view->handleTouchMoved(0, 220, 400);
    view->handleTouchEnded(0, 240, 380);
    EXPECT_EQ(takeLog(), "hidden began 0; top began 0; bottom began 0; top moved; bottom moved; top ended; "
                         "bottom ended; ");
    // Start: 200 / 2 = 100 and 320 - 440 / 2 = 100. End: 240 / 2 = 120 and 320 - 380 / 2 = 130.
    EXPECT_NEAR(lastStart.x, 100, 1e-4);
    EXPECT_NEAR(lastStart.y, 100, 1e-4);
    EXPECT_NEAR(lastEnd.x, 120, 1e-4);
    EXPECT_NEAR(lastEnd.y, 130, 1e-4);

    // A swallowing listener that claims hides the touch from later ones.
    dispatcher()->removeEventListenersForTarget(top);
    // Only listeners below the swallowing one lose the touch: hidden sits above it and still hears
    // the start, while bottom hears nothing.
    touchListener(top, "top", true, true);
    view->handleTouchBegan(1, 0, 0);
    view->handleTouchCancelled(1, 0, 0);
    EXPECT_EQ(takeLog(), "hidden began 1; top began 1; top cancelled; ");

    // Fixed priorities: below 0 first, above 0 last.
    EventListenerTouchOneByOne* first = touchListener(nullptr, "first", false, false);
    EventListenerTouchOneByOne* last = touchListener(nullptr, "last", false, false);
    // Added in the reverse of the expected order, so the result can only come from the priorities.
    // Listeners on nodes count as priority 0 and run between -3 and 3.
    dispatcher()->addEventListenerWithFixedPriority(last, 3);
    dispatcher()->addEventListenerWithFixedPriority(first, -3);
    // Takes away the swallowing listener, so that the touch gets through to bottom and last again.
    dispatcher()->removeEventListenersForTarget(top);
    view->handleTouchBegan(0, 0, 0);
    view->handleTouchEnded(0, 0, 0);
    EXPECT_EQ(takeLog(), "first began 0; hidden began 0; bottom began 0; last began 0; bottom ended; ");
}

TEST_F(EventDispatcherTest, ListenersOfNodesNotRunningArePaused) {
    Node* outside = Node::create();
    touchListener(outside, "outside", true, false);
    view->handleTouchBegan(0, 10, 10);
    view->handleTouchEnded(0, 10, 10);
    EXPECT_EQ(takeLog(), "");
    // Entering the running scene wakes the listener registered earlier; it is not added a second
    // time.
    scene->addChild(outside);
    view->handleTouchBegan(0, 10, 10);
    view->handleTouchEnded(0, 10, 10);
    EXPECT_EQ(takeLog(), "outside began 0; outside ended; ");

    // Covered by a pushed scene: paused from step 7 on.
    director()->pushScene(Scene::create());
    // The pushed scene takes over when a frame runs, so the touch has to come after it.
    frame();
    view->handleTouchBegan(0, 10, 10);
    EXPECT_EQ(takeLog(), "");
    // Cleanup removes the node's listeners.
    outside->cleanup();
    director()->popScene();
    frame();
    view->handleTouchBegan(0, 10, 10);
    EXPECT_EQ(takeLog(), "");
}

TEST_F(EventDispatcherTest, RemovalAndAdditionDuringDispatch) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a, 2);
    scene->addChild(b, 1);
    EventListenerTouchOneByOne* lb = touchListener(b, "b", true, false);
    auto* la = EventListenerTouchOneByOne::create();
    // Captures by reference, so lb and the other locals must stay alive for as long as touches are
    // sent. It runs on each new touch, and so adds one more listener each time.
    la->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("a began");
        dispatcher()->removeEventListener(lb);                  // later listener: receives nothing more
        touchListener(scene, "added", true, false);              // not for this event
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(la, a);
    view->handleTouchBegan(0, 0, 0);
    // Adds nothing to the log: la has no ended callback, lb is gone, and the added listener never
    // claimed this touch because it did not hear it begin.
    view->handleTouchEnded(0, 0, 0);
    EXPECT_EQ(takeLog(), "a began; ");
    view->handleTouchBegan(1, 0, 0);
    // "added" appears once although two such listeners now exist: the one from touch 0 hears touch
    // 1, the one added during touch 1 does not.
    EXPECT_EQ(takeLog(), "a began; added began 1; ");
}

TEST_F(EventDispatcherTest, CustomEventsRemovingThemselves) {
    int value = 0;
    int calls = 0;
    dispatcher()->addCustomEventListener("saveLoadEvent", [&](EventCustom* e) {
        // User data is an untyped pointer, so this cast must match the int whose address is
        // dispatched below.
        value = *static_cast<int*>(e->getUserData());
        ++calls;
        // Removes every listener of this name, the running one included, so the dispatcher must
        // cope with a callback that drops its own registration.
        dispatcher()->removeCustomEventListeners("saveLoadEvent");
    });
    dispatcher()->addCustomEventListener("saveLoadEvent", [&](EventCustom*) { ++calls; });
    // Adds 100 rather than 1, so an event delivered under the wrong name would stand out in the
    // count.
    dispatcher()->addCustomEventListener("other", [&](EventCustom*) { calls += 100; });

    // Custom listeners are never paused by scenes.
    director()->pushScene(Scene::create());
    frame();
    int payload = 1;
    dispatcher()->dispatchCustomEvent("saveLoadEvent", &payload);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(calls, 1);  // the second one was removed by the first
    dispatcher()->dispatchCustomEvent("saveLoadEvent", &payload);
    EXPECT_EQ(calls, 1);
}

TEST_F(EventDispatcherTest, KeyboardAndController) {
    std::vector<int> keys;
    auto* kl = EventListenerKeyboard::create();
    kl->onKeyPressed = [&](EventKeyboard::KeyCode k, Event*) { keys.push_back(static_cast<int>(k)); };
    // Releases are stored negated, so one list records both key and direction: escape pressed
    // gives 6, enter released gives -164.
    kl->onKeyReleased = [&](EventKeyboard::KeyCode k, Event*) { keys.push_back(-static_cast<int>(k)); };
    dispatcher()->addEventListenerWithSceneGraphPriority(kl, scene);
    EventKeyboard press(EventKeyboard::KeyCode::KEY_ESCAPE, true);
    EventKeyboard release(EventKeyboard::KeyCode::KEY_ENTER, false);
    dispatcher()->dispatchEvent(&press);
    dispatcher()->dispatchEvent(&release);
    EXPECT_EQ(keys, (std::vector<int>{6, -164}));

    std::vector<std::string> seen;
    auto* cl = EventListenerController::create();
    cl->onConnected = [&](Controller* c, Event*) { seen.push_back("connected " + c->getDeviceName()); };
    cl->onDisconnected = [&](Controller* c, Event*) { seen.push_back("disconnected " + std::to_string(c->getDeviceId())); };
    cl->onKeyDown = [&](Controller*, int k, Event*) { seen.push_back("down " + std::to_string(k)); };
    cl->onKeyUp = [&](Controller*, int k, Event*) { seen.push_back("up " + std::to_string(k)); };
    cl->onAxisEvent = [&](Controller* c, int k, Event*) {
        // Reads the value back from the controller instead of the event, so the controller's state
        // must be updated before listeners are called. to_string prints six decimals, hence
        // "0.500000".
        seen.push_back("axis " + std::to_string(k) + " " + std::to_string(c->getKeyStatus(k).value));
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(cl, scene);
    win32_nativeControllerButtonEvent("pad", 3, 1004, true, 1, false);  // not connected: ignored
    win32_nativeControllerConnected("pad", 3);
    win32_nativeControllerButtonEvent("pad", 3, Controller::BUTTON_A, true, 1, false);
    EXPECT_TRUE(Controller::getControllerByDeviceId(3)->getKeyStatus(1004).isPressed);
    win32_nativeControllerButtonEvent("pad", 3, Controller::BUTTON_A, false, 0, false);
    win32_nativeControllerAxisEvent("pad", 3, Controller::JOYSTICK_LEFT_X, 0.5f, true);
    win32_nativeControllerAxisEvent("pad", 3, Controller::JOYSTICK_LEFT_X, 0.5f, true);  // unchanged: sent again
    win32_nativeControllerDisconnected("pad", 3);
    // The lookup finds nothing once disconnection is done, yet the disconnect callback still reads
    // the device id, so the controller has to outlive that callback.
    EXPECT_EQ(Controller::getControllerByDeviceId(3), nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"connected pad", "down 1004", "up 1004", "axis 1000 0.500000",
                                              "axis 1000 0.500000", "disconnected 3"}));
}

TEST_F(EventDispatcherTest, ListenersRemovedAndAddedAgainDuringDispatch) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    scene->addChild(a, 3);
    scene->addChild(b, 2);
    scene->addChild(c, 1);
    EventListenerTouchOneByOne* lb = touchListener(b, "b", false, false);
    EventListenerTouchOneByOne* lc = touchListener(c, "c", false, false);
    auto* la = EventListenerTouchOneByOne::create();
    // Limits the removal and re-adding to the first touch; later touches then show the settled
    // result.
    bool readd = true;
    la->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("a began");
        if (readd) {
            // Taken out and put back at once: nothing more of this touch,
            // every later touch once.
            dispatcher()->removeEventListener(lb);
            dispatcher()->addEventListenerWithSceneGraphPriority(lb, b);
            // Put back on another node: it now sits where that node does.
            dispatcher()->removeEventListener(lc);
            // The listener keeps the name "c" in the log, since its callback captured it, though
            // it now belongs to the scene.
            dispatcher()->addEventListenerWithSceneGraphPriority(lc, scene);
            readd = false;
        }
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(la, a);
    view->handleTouchBegan(0, 0, 0);
    EXPECT_EQ(takeLog(), "a began; ");
    view->handleTouchBegan(1, 0, 0);
    // b stands above the scene that holds it, so it comes before the moved listener. Each is heard
    // once, and the count of 3 confirms that adding again left no duplicate behind.
    EXPECT_EQ(takeLog(), "a began; b began 1; c began 1; ");
    EXPECT_EQ(dispatcher()->getListenerCount(), 3u);

    // Removing the node's listener takes the one on the scene no further.
    dispatcher()->removeEventListenersForTarget(c);
    // Clearing c found nothing to remove, as its listener had moved to the scene; "c began"
    // therefore still appears until the scene's own listeners are cleared.
    view->handleTouchBegan(2, 0, 0);
    EXPECT_EQ(takeLog(), "a began; b began 2; c began 2; ");
    dispatcher()->removeEventListenersForTarget(scene);
    view->handleTouchBegan(3, 0, 0);
    EXPECT_EQ(takeLog(), "a began; b began 3; ");
}

TEST_F(EventDispatcherTest, ListenersOfOnePriorityKeepTheOrderTheyWereAddedIn) {
    // Custom listeners (one fixed priority) and two on one node: removing
    // one of them leaves the others in the order they were added.
    std::string heard;
    std::vector<EventListenerCustom*> ticks;
    // Makes a callback that appends its own mark to heard. The name is held as a pointer, which is
    // fine for the string literals passed here.
    const auto hear = [&heard](const char* name) { return [&heard, name](EventCustom*) { heard += name; }; };
    for (const char* name : {"1", "2", "3", "4"}) ticks.push_back(dispatcher()->addCustomEventListener("tick", hear(name)));
    dispatcher()->removeEventListener(ticks[0]);
    dispatcher()->dispatchCustomEvent("tick");
    EXPECT_EQ(heard, "234");
    heard.clear();
    dispatcher()->addCustomEventListener("tick", hear("5"));
    // ticks is not changed by removals, so index 2 is still the listener "3". Of 2, 3, 4, 5 that
    // leaves "245", with the new one last.
    dispatcher()->removeEventListener(ticks[2]);
    dispatcher()->dispatchCustomEvent("tick");
    EXPECT_EQ(heard, "245");

    Node* node = Node::create();
    scene->addChild(node);
    EventListenerTouchOneByOne* first = touchListener(node, "first", false, false);
    touchListener(node, "second", false, false);
    touchListener(node, "third", false, false);
    // Removes the earliest of three on one node, the case where filling the gap with the last
    // entry would give third before second.
    dispatcher()->removeEventListener(first);
    view->handleTouchBegan(0, 0, 0);
    EXPECT_EQ(takeLog(), "second began 0; third began 0; ");
    // Paused and resumed with its node, every one of them.
    node->pause();
    view->handleTouchBegan(1, 0, 0);
    EXPECT_EQ(takeLog(), "");
    node->resume();
    view->handleTouchBegan(2, 0, 0);
    EXPECT_EQ(takeLog(), "second began 2; third began 2; ");
    // Leaving the scene with cleanup drops both remaining listeners, so the next touch is heard by
    // nobody.
    node->removeFromParentAndCleanup(true);
    view->handleTouchBegan(3, 0, 0);
    EXPECT_EQ(takeLog(), "");
}
