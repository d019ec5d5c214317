// The logo and a message box drawn in a real window from the demo data.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/intro/TavoLogoScene.h"
#include "core/files/FileAccess.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/Utils.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLViewImpl.h"
#include "engine/renderer/Image.h"
#include "shell/MessageBox.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/DemoDataCopy.h"

namespace {

// Draws two front-end screens in a real 480 x 320 window and checks them by single pixels read
// back from the last frame. The fixture gives each test its own copy of the demo data, a new
// Director and a new view. A test then builds a scene, hands it to the Director and steps the main
// loop by hand, so with the fixed frame step a count of loops stands for a span of time.
struct Rgb {
    int r, g, b;
};

class FrontEndGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(testsupport::copyDemoData(data.path(), &error)) << error;
        // The search paths are shared by the whole process, so they are kept here for TearDown to
        // put back.
        savedSearchPaths = cocos2d::FileUtils::getInstance()->getSearchPaths();
        cocos2d::FileUtils::getInstance()->setSearchPaths({data.path()});
        // The next director() call makes a new instance, so the frame step, view and clear colour
        // must be set after this.
        cocos2d::Director::destroyInstance();
        director()->setFixedFrameStep(true);
        view = cocos2d::GLViewImpl::createWithRect("front end gl test", cocos2d::Rect(0, 0, 480, 320));
        ASSERT_NE(view, nullptr) << "no display: run under xvfb-run";
        view->setDesignResolutionSize(480, 320, cocos2d::ResolutionPolicy::SHOW_ALL);
        director()->setOpenGLView(view);
        director()->setClearColor(cocos2d::Color4F(0, 0, 0, 1));
        cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
    }
    void TearDown() override {
        SceneFlow::reset();
        cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
        cocos2d::Director::destroyInstance();
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
        cocos2d::AutoreleasePool::getInstance()->clear();
    }
    static cocos2d::Director* director() { return cocos2d::Director::getInstance(); }
    // Pixel at (x, y) in points from the bottom-left of the last frame.
    static Rgb pixel(float x, float y) {
        cocos2d::Image* frame = cocos2d::utils::readFrame();
        EXPECT_NE(frame, nullptr);
        // EXPECT_NE has already failed the test but does not stop it, so a colour no pixel can
        // have is returned instead of reading through null.
        if (frame == nullptr) return {-1, -1, -1};
        const int px = static_cast<int>(x);
        // Rows run from the top while y counts from the bottom: in a 320-high frame y = 5 is row
        // 314. Points serve as pixels unscaled because window and design size are equal.
        const int py = frame->getHeight() - 1 - static_cast<int>(y);
        const unsigned char* p = frame->getData() + (static_cast<size_t>(py) * frame->getWidth() + px) * 4;
        return {p[0], p[1], p[2]};
    }
    // Each channel may differ by up to and including the tolerance; 0 asks for an exact match.
    static void expectNear(Rgb got, Rgb want, int tolerance, const char* what) {
        EXPECT_LE(std::abs(got.r - want.r), tolerance) << what << " r=" << got.r;
        EXPECT_LE(std::abs(got.g - want.g), tolerance) << what << " g=" << got.g;
        EXPECT_LE(std::abs(got.b - want.b), tolerance) << what << " b=" << got.b;
    }

    testsupport::ScratchFolder data;
    std::vector<std::string> savedSearchPaths;
    cocos2d::GLViewImpl* view = nullptr;
};

TEST_F(FrontEndGLTest, TheLogoFadesFromBlackToWhiteAndBack) {
    cocos2d::Scene* scene = cocos2d::Scene::create();
    TavoLogoScene* logo = TavoLogoScene::create();
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(logo->getLogo(), nullptr) << "tvlogo.png of the demo data";
    scene->addChild(logo);
    director()->runWithScene(scene);
    director()->mainLoop();
    expectNear(pixel(5, 5), {0, 0, 0}, 8, "black at the start");
    for (int i = 0; i < 240; ++i) director()->mainLoop();  // 4 s: fully in
    apptest::sceneShot("logo", "MERIDIAN_SHOTS");
    expectNear(pixel(5, 5), {255, 255, 255}, 0, "white background");
    const Rgb centre = pixel(240, 160);
    EXPECT_FALSE(centre.r == 255 && centre.g == 255 && centre.b == 255) << "the logo over the background";
    // 1 + 240 + 290 loops at 60 a second make 8.85 s.
    for (int i = 0; i < 290; ++i) director()->mainLoop();  // 8.85 s: nearly out
    const Rgb late = pixel(5, 5);
    EXPECT_LT(late.r, 40);
}

TEST_F(FrontEndGLTest, AMessageBoxShowsItsFrameAndBody) {
    registerWindowFrameSprites();
    cocos2d::Scene* scene = cocos2d::Scene::create();
    cocos2d::Node* top = cocos2d::Node::create();
    // A child at y = -60 thus lands at 260, the window's top edge.
    top->setPosition(0, 320);  // y negative downwards, as the pages place it
    scene->addChild(top);
    // The escaped pair is one backslash in the string, which breaks the text into the two lines
    // counted below.
    cocos2d::Node* box = createMessageBox(top, "First line\\Second line");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->getChildrenCount(), 5);  // band, body, frame, two lines
    director()->runWithScene(scene);
    director()->mainLoop();
    // The body colour well inside the window, clear of text and frame:
    // the window spans x 40-440 and y 125-260 from the bottom.
    expectNear(pixel(100, 150), {57, 65, 74}, 6, "body");
    // Tolerance 0 holds because this is the clear colour from SetUp, with nothing drawn over it.
    expectNear(pixel(20, 20), {0, 0, 0}, 0, "outside");
}

}  // namespace
