/*
 * Drives an Application through whole runs and single passes and checks the order in which its
 * hooks and main loop callbacks are called. TestApp logs its hooks and ends the director from a
 * callback after a set number of passes, so run() comes back. The tests that call runOnePass()
 * themselves stop the animation first, so callbacks run while the frame count stays at 0.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Scene.h"
#include "engine/platform/HeadlessGLView.h"
#include "tests/engine/EngineFixture.h"

using namespace cocos2d;

namespace {

class TestApp : public Application {
public:
    bool launchResult = true;
    int endAfterPasses = 3;
    std::vector<std::string> log;
    Scene* scene = nullptr;  // retained, once launched

    ~TestApp() override {
        if (scene != nullptr) scene->release();
    }
    void initGLContextAttrs() override { log.push_back("attrs"); }
    bool applicationDidFinishLaunching() override {
        log.push_back("launch");
        if (!launchResult) return false;
        Director* d = Director::getInstance();
        d->setOpenGLView(HeadlessGLView::create(Size(1136, 640)));
        scene = Scene::create();
        // Keeps the scene alive past the director's end, so that a test can still question it
        // after run(). The destructor gives this reference back.
        scene->retain();
        d->runWithScene(scene);
        addMainLoopCallback("count", [this] {
            // The frame count is read before this pass draws, so the first pass logs 0.
            log.push_back("pass " + std::to_string(Director::getInstance()->getTotalFrames()));
            if (--endAfterPasses == 0) Director::getInstance()->end();
        });
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class ApplicationTest : public enginetest::EngineTest {};

}  // namespace

TEST_F(ApplicationTest, RunsTheLoopUntilEndThenEndsTheDirector) {
    TestApp app;
    EXPECT_EQ(Application::getInstance(), &app);
    EXPECT_EQ(app.run(), 0);
    // The third pass ends before drawing its frame.
    EXPECT_EQ(app.log, (std::vector<std::string>{"attrs", "launch", "pass 0", "pass 1", "pass 2"}));
    ASSERT_NE(app.scene, nullptr);
    EXPECT_FALSE(app.scene->isRunning());  // the running scene got its onExit
    // Has to come before the director() calls below, which bring a director into being again.
    EXPECT_EQ(Director::getInstanceIfExists(), nullptr);
    EXPECT_EQ(director()->getRunningScene(), nullptr);  // a new director starts empty
    EXPECT_EQ(director()->getTotalFrames(), 0u);
}

TEST_F(ApplicationTest, FailedLaunchReturnsOne) {
    TestApp app;
    // The launch hook returns before it makes a scene or adds the callback, so no pass is logged
    // and the destructor has nothing to release.
    app.launchResult = false;
    EXPECT_EQ(app.run(), 1);
    EXPECT_EQ(app.log, (std::vector<std::string>{"attrs", "launch"}));
}

TEST_F(ApplicationTest, CallbacksRunWhileTheAnimationIsStopped) {
    TestApp app;
    int calls = 0;
    app.addMainLoopCallback("pump", [&] { ++calls; });
    app.addMainLoopCallback("pump", [&] { calls += 10; });  // replaces
    director()->stopAnimation();
    EXPECT_TRUE(app.runOnePass());
    EXPECT_TRUE(app.runOnePass());
    // Two passes of 10 each. Had both callbacks stayed under the name, the sum would be 22.
    EXPECT_EQ(calls, 20);
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    app.removeMainLoopCallback("pump");
    EXPECT_TRUE(app.runOnePass());
    EXPECT_EQ(calls, 20);
}

TEST_F(ApplicationTest, ACallbackChangingTheListTakesEffectFromTheNextPass) {
    TestApp app;
    std::vector<std::string> calls;
    director()->stopAnimation();
    // "first" removes itself and "second" and adds "third": this pass still
    // runs "second"; the next runs only "third".
    app.addMainLoopCallback("first", [&] {
        calls.push_back("first");
        // The callback goes on using its captures after removing itself, so its closure must live
        // until it returns.
        app.removeMainLoopCallback("first");
        app.removeMainLoopCallback("second");
        app.addMainLoopCallback("third", [&] { calls.push_back("third"); });
    });
    app.addMainLoopCallback("second", [&] { calls.push_back("second"); });
    EXPECT_TRUE(app.runOnePass());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(app.runOnePass());
    EXPECT_TRUE(app.runOnePass());
    // "third" runs once in each of the two later passes. It was added once, since "first" never
    // ran again.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third", "third"}));
}
