/*
 * Checks the window and what passes through it: its size and creation modes, SDL events turned
 * into touches, key presses and quit requests, and image data uploaded as textures. Events are
 * built by hand and given straight to the view's handleEvent, so no test waits for real input. The
 * tests share the fixture's window and the Director, so one that opens other windows or runs a
 * scene puts that state back before it ends.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/renderer/Image.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/events/Touch.h"
#include "tests/engine/gl/GLFixture.h"
#include "tests/engine/PngFixture.h"

using namespace cocos2d;

namespace {

class WindowGLTest : public enginetest::GLTest {};

// Counts calls of the terminate hook, so the quit test can tell one call from two. The other
// overrides do nothing that the test depends on.
class QuitApp : public Application {
public:
    int terminations = 0;
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    void applicationWillTerminate() override { ++terminations; }
};

}  // namespace

TEST_F(WindowGLTest, FrameSizeAndContext) {
    EXPECT_TRUE(view->isOpenGLReady());
    EXPECT_EQ(view->getFrameSize(), Size(256, 256));
    // The 256-pixel frame holds 128 points, two pixels to the point; the touch positions further
    // down rely on this ratio.
    EXPECT_EQ(Director::getInstance()->getWinSize(), Size(128, 128));
}

TEST_F(WindowGLTest, BorderlessAndFullScreenConventions) {
    SDL_DisplayMode desktop{};
    // Stops the test before it opens a window if display 0 reports no desktop mode.
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    // A negative size: borderless.
    GLViewImpl* borderless = GLViewImpl::createWithRect("b", Rect(0, 0, -200, -100));
    ASSERT_NE(borderless, nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(borderless->getWindow()) & SDL_WINDOW_BORDERLESS);
    int w = 0, h = 0;
    SDL_GetWindowSize(borderless->getWindow(), &w, &h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 100);
    // -0 x -0: full screen at the desktop resolution.
    GLViewImpl* full = GLViewImpl::createWithRect("f", Rect(0, 0, -0.0f, -0.0f));
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(full->getWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Creating windows replaced the back end; give the suite's window its own back again.
    SDL_GL_MakeCurrent(view->getWindow(), SDL_GL_GetCurrentContext());
    // Objects waiting in the pool go first, while a context is still there, and only then does the
    // suite's window close and open again.
    AutoreleasePool::getInstance()->clear();
    GLTest::TearDownTestSuite();
    GLTest::SetUpTestSuite();
}

TEST_F(WindowGLTest, MouseKeysAndQuitEvents) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    // The first frame enters the scene; listeners tied to a scene hear events only while it is
    // running.
    Director::getInstance()->drawScene(1.0f / 60);
    std::vector<std::string> log;
    auto* touch = EventListenerTouchOneByOne::create();
    // The lambdas hold log by reference, so they must not be called once the test body has
    // returned. Returning true claims the touch, without which onTouchEnded would not follow.
    touch->onTouchBegan = [&](Touch* t, Event*) {
        log.push_back("began " + std::to_string(t->getID()) + " " + std::to_string(static_cast<int>(t->getLocation().x)) +
                      "," + std::to_string(static_cast<int>(t->getLocation().y)));
        return true;
    };
    touch->onTouchEnded = [&](Touch*, Event*) { log.push_back("ended"); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, scene);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](EventKeyboard::KeyCode k, Event*) { log.push_back("key " + std::to_string(static_cast<int>(k))); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // In points this is x = 20 / 2 = 10 and y = (256 - 236) / 2 = 10 once the axis is flipped,
    // which the log shows as "10,10".
    e.button.x = 20;   // window pixels, y down
    e.button.y = 236;
    view->handleEvent(e);
    // Only the type changes, so the release has the same button and position as the press.
    e.type = SDL_MOUSEBUTTONUP;
    view->handleEvent(e);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_KP_ENTER;
    view->handleEvent(k);
    k.key.repeat = 1;  // auto-repeat: not a new press
    view->handleEvent(k);
    k.key.repeat = 0;
    k.key.keysym.sym = SDLK_ESCAPE;
    view->handleEvent(k);
    // Comparing the whole log checks the order as well, and a third key entry from the auto-repeat
    // would fail it. Keypad Enter is the 164 and Escape the 6.
    EXPECT_EQ(log, (std::vector<std::string>{"began 0 10,10", "ended", "key 164", "key 6"}));

    // A quit request reaches the terminate hook once; a second one ends the loop.
    QuitApp app;
    SDL_Event q{};
    q.type = SDL_QUIT;
    view->handleEvent(q);
    // The return value says whether the loop goes on: the first request runs the hook and still
    // gives true, the second gives false and leaves the count at 1.
    EXPECT_TRUE(app.runOnePass());
    EXPECT_EQ(app.terminations, 1);
    view->handleEvent(q);
    EXPECT_FALSE(app.runOnePass());
    EXPECT_EQ(app.terminations, 1);
    Director::getInstance()->purgeDirector();
}

TEST_F(WindowGLTest, ImageTexturesArePremultipliedAndRgbUploads) {
    // Four RGBA pixels with every channel at 128, alpha too. PNG stores colour not multiplied by
    // alpha, so the upload has to turn 128 into 128 * 128 / 255 = 64.
    const auto png = enginetest::makePng(2, 2, PNG_COLOR_TYPE_RGBA, std::vector<unsigned char>(16, 128));
    Image img;
    ASSERT_TRUE(img.initWithImageData(png.data(), static_cast<ssize_t>(png.size())));
    auto* tex = new Texture2D();
    ASSERT_TRUE(tex->initWithImage(&img));
    tex->autorelease();
    // A row takes 9 bytes, which is not a multiple of 4, GL's default row alignment for uploads.
    const unsigned char rgb[9] = {10, 20, 30, 40, 50, 60, 70, 80, 90};  // 3 x 1, odd row length
    auto* rgbTex = new Texture2D();
    ASSERT_TRUE(rgbTex->initWithData(rgb, 9, Texture2D::PixelFormat::RGB888, 3, 1, Size(3, 1)));
    rgbTex->autorelease();
    rgbTex->setAliasTexParameters();

    RenderTexture* rt = RenderTexture::create(4, 4);
    // Over a fully transparent target the blend adds nothing to the source, so the pixels read
    // back are the stored texels themselves.
    rt->beginWithClear(0, 0, 0, 0);
    Sprite* a = Sprite::createWithTexture(tex);  // premultiplied over: stored (64, 64, 64, 128)
    a->setAnchorPoint(Vec2::ZERO);
    a->visit();
    Sprite* b = Sprite::createWithTexture(rgbTex);
    b->setAnchorPoint(Vec2::ZERO);
    b->setPosition(0, 2);
    // Each texel becomes one point wide, so texel 1 covers x 1 to 2 at y 2 to 3 and (1.5, 2.5) is
    // its middle. With the alias parameters no neighbour mixes in, hence the tolerance of 0.
    b->setContentSize(Size(3, 1));
    b->visit();
    rt->end();
    expectNear(targetAt(rt, 0.5f, 0.5f), {64, 64, 64, 128}, 2, "premultiplied image");
    expectNear(targetAt(rt, 1.5f, 2.5f), {40, 50, 60, 255}, 0, "RGB888 texel 1");
}
