/*
 * Drives the director's main loop by hand and checks when scene changes, updates, frame times and
 * view sizes take effect. A scene change is only noted when it is asked for and is carried out
 * late in the next frame, after that frame's updates, which explains most of the counts below.
 * LogScene writes its lifecycle calls into a log shared with the fixture, and takeLog empties it,
 * so each comparison covers only what happened since the last one. UpdateLayer counts updates and
 * keeps the latest dt.
 */
#include "engine/base/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/platform/HeadlessGLView.h"
#include "tests/engine/EngineFixture.h"

using namespace cocos2d;

namespace {

class LogScene : public Scene {
public:
    static LogScene* create(std::vector<std::string>* log, const std::string& name) {
        auto* s = new LogScene();
        s->_log = log;
        s->setName(name);
        s->init();
        s->autorelease();
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        _log->push_back("enter " + getName());
    }
    void onExit() override {
        Scene::onExit();
        _log->push_back("exit " + getName());
    }
    void cleanup() override {
        Scene::cleanup();
        _log->push_back("cleanup " + getName());
    }

private:
    std::vector<std::string>* _log = nullptr;
};

class UpdateLayer : public Layer {
public:
    // scheduleUpdate comes before the layer has a parent; updates begin only once its scene is
    // running.
    static UpdateLayer* create(int* counter) {
        auto* l = new UpdateLayer();
        l->init();
        l->_counter = counter;
        l->scheduleUpdate();
        l->autorelease();
        return l;
    }
    void update(float dt) override {
        ++*_counter;
        lastDt = dt;
    }
    // Starts at a value that neither a real nor a zero frame time can match, so a check on it
    // fails if update never ran.
    float lastDt = -1;

private:
    int* _counter = nullptr;
};

class DirectorTest : public enginetest::EngineTest {
protected:
    // Scenes keep a pointer to this vector and may still log while TearDown destroys the director.
    // As a member it outlives TearDown, which a local in a test would not.
    std::vector<std::string> log;
    std::string takeLog() {
        std::string out;
        for (auto& s : log) out += s + "; ";
        log.clear();
        return out;
    }
};

}  // namespace

TEST_F(DirectorTest, SceneStackChangesShowAtStepSeven) {
    LogScene* a = LogScene::create(&log, "a");
    director()->runWithScene(a);
    EXPECT_TRUE(director()->isNextScenePending());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    frame();
    EXPECT_FALSE(director()->isNextScenePending());
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_EQ(takeLog(), "enter a; ");

    LogScene* b = LogScene::create(&log, "b");
    director()->pushScene(b);
    frame();
    EXPECT_EQ(takeLog(), "exit a; enter b; ");  // covered, no cleanup

    // "Back to title": pop every pushed scene, then replace, in one frame.
    LogScene* c = LogScene::create(&log, "c");
    // The pop takes b off the stack and uncovers a, and the replace then swaps a for c before any
    // frame runs. So a gets no second enter or exit, only its cleanup, having exited when b
    // covered it.
    director()->popScene();
    director()->replaceScene(c);
    EXPECT_TRUE(director()->isNextScenePending());
    EXPECT_EQ(director()->getRunningScene(), b);
    frame();
    EXPECT_EQ(takeLog(), "exit b; cleanup b; enter c; cleanup a; ");
    EXPECT_EQ(director()->getSceneStackSize(), 1);

    // Popping the only scene does nothing.
    director()->popScene();
    EXPECT_FALSE(director()->isNextScenePending());
    frame();
    EXPECT_EQ(director()->getRunningScene(), c);

    director()->purgeDirector();
    EXPECT_EQ(takeLog(), "exit c; cleanup c; ");
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

TEST_F(DirectorTest, NewSceneLayerUpdatesFromTheNextFrame) {
    int count = 0;
    Scene* s = Scene::create();
    UpdateLayer* layer = UpdateLayer::create(&count);
    s->addChild(layer);
    director()->runWithScene(s);
    frame();  // scene enters in step 7, after the update step
    EXPECT_EQ(count, 0);
    frame();
    EXPECT_EQ(count, 1);

    // A covered scene's updates pause until it is shown again.
    director()->pushScene(Scene::create());
    frame(2);
    EXPECT_EQ(count, 2);  // ran in the push frame (before step 7), not after
    director()->popScene();
    // The updates of this frame run while the layer is still paused; its scene comes back only
    // later in the same frame, so the count moves one frame on.
    frame();
    EXPECT_EQ(count, 2);
    frame();
    EXPECT_EQ(count, 3);
}

TEST_F(DirectorTest, DeltaTimeAndAnimation) {
    // The fixture turns the fixed step on, so it must be off here for dt to come from the clock.
    director()->setFixedFrameStep(false);
    int count = 0;
    Scene* s = runScene();
    UpdateLayer* layer = UpdateLayer::create(&count);
    s->addChild(layer);
    frame();
    EXPECT_GT(layer->lastDt, 0.0f);
    director()->stopAnimation();
    // While the animation is stopped, mainLoop runs no updates, so the count stays at 1.
    frame(3);
    EXPECT_EQ(count, 1);
    director()->startAnimation();
    // The update does run in this frame, but with dt 0, so the time spent stopped does not reach
    // the layer as one large step.
    frame();
    EXPECT_EQ(layer->lastDt, 0.0f);  // first frame after start
    EXPECT_EQ(count, 2);
}

// The engine knows no size of its own: the program names its design size at
// start-up, and a view's design resolution takes over once there is one.
TEST_F(DirectorTest, DesignSizeComesFromTheProgramUntilAViewSetsOne) {
    // Drops the director that SetUp gave a design size; the next director() call makes a new one
    // with none.
    cocos2d::Director::destroyInstance();
    EXPECT_EQ(director()->getWinSize(), Size::ZERO);
    director()->setDesignSize(Size(400, 240));
    EXPECT_EQ(director()->getWinSize(), Size(400, 240));
    EXPECT_EQ(director()->getVisibleSize(), Size(400, 240));
    HeadlessGLView* view = HeadlessGLView::create(Size(1280, 640));
    view->setDesignResolutionSize(568, 320, ResolutionPolicy::SHOW_ALL);
    director()->setOpenGLView(view);
    EXPECT_EQ(director()->getWinSize(), Size(568, 320));
    cocos2d::Director::destroyInstance();
    EXPECT_EQ(director()->getWinSize(), Size::ZERO);
}

TEST_F(DirectorTest, FixedFrameStepGivesEveryFrameOneSixtieth) {
    int count = 0;
    Scene* s = runScene();
    UpdateLayer* layer = UpdateLayer::create(&count);
    s->addChild(layer);
    director()->setFixedFrameStep(true);
    EXPECT_TRUE(director()->isFixedFrameStep());
    for (int i = 0; i < 3; ++i) {
        frame();
        EXPECT_FLOAT_EQ(layer->lastDt, 1.0f / 60.0f);
    }
}

TEST_F(DirectorTest, ViewPolicies) {
    struct Case {
        Size frame;
        ResolutionPolicy policy;
        Size visible;
        Vec2 origin;
        Rect viewport;
    };
    // SHOW_ALL takes the smaller of the two scales and centres the picture: 1280 x 640 gives
    // min(2.2535, 2) = 2, so the viewport is 1136 wide with (1280 - 1136) / 2 = 72 at each side.
    // NO_BORDER takes the larger and lets the picture overflow: 1136 x 800 gives max(2, 2.5) =
    // 2.5, a viewport 1420 wide from x = -142, of which 1136 / 2.5 = 454.4 points show, starting
    // at (568 - 454.4) / 2 = 56.8.
    const Case cases[] = {
        {{1136, 640}, ResolutionPolicy::SHOW_ALL, {568, 320}, {0, 0}, {0, 0, 1136, 640}},
        {{1280, 640}, ResolutionPolicy::SHOW_ALL, {568, 320}, {0, 0}, {72, 0, 1136, 640}},
        {{1280, 640}, ResolutionPolicy::NO_BORDER, {568, 284}, {0, 18}, {0, -40.56338f, 1280, 721.12676f}},
        {{1136, 800}, ResolutionPolicy::NO_BORDER, {454.4f, 320}, {56.8f, 0}, {-142, 0, 1420, 800}},
        {{1136, 720}, ResolutionPolicy::NO_BORDER, {504.88889f, 320}, {31.55556f, 0}, {-71, 0, 1278, 720}},
    };
    for (const Case& c : cases) {
        HeadlessGLView* view = HeadlessGLView::create(c.frame);
        view->setDesignResolutionSize(568, 320, c.policy);
        director()->setOpenGLView(view);
        EXPECT_NEAR(director()->getVisibleSize().width, c.visible.width, 1e-3);
        EXPECT_NEAR(director()->getVisibleSize().height, c.visible.height, 1e-3);
        EXPECT_NEAR(director()->getVisibleOrigin().x, c.origin.x, 1e-3);
        EXPECT_NEAR(director()->getVisibleOrigin().y, c.origin.y, 1e-3);
        const Rect vp = view->getViewPortRect();
        EXPECT_NEAR(vp.origin.x, c.viewport.origin.x, 1e-3);
        EXPECT_NEAR(vp.origin.y, c.viewport.origin.y, 1e-3);
        EXPECT_NEAR(vp.size.width, c.viewport.size.width, 1e-3);
        // The window size stays the full design size under both policies; only the visible part
        // shrinks.
        EXPECT_EQ(director()->getWinSize(), Size(568, 320));
    }
    // Window pixels (y down) to design points.
    HeadlessGLView* view = HeadlessGLView::create(Size(1280, 640));
    view->setDesignResolutionSize(568, 320, ResolutionPolicy::SHOW_ALL);
    // The pixel is (272, 540): x loses the 72 pixel bar, (272 - 72) / 2 = 100, and y is flipped,
    // (640 - 540) / 2 = 50.
    const Vec2 p = view->convertToDesign(72 + 2 * 100, 640 - 2 * 50);
    EXPECT_NEAR(p.x, 100, 1e-4);
    EXPECT_NEAR(p.y, 50, 1e-4);
}
