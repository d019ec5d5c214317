// Starts on a tall desktop: the program opens its window in full screen's
// stead, or in a stored size's that does not fit, and the title's menu and
// footer lie on the desktop, where the player can read and choose them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/AppDelegate.h"
#include "app/LaunchServices.h"
#include "app/title/TitleScene.h"
#include "engine/base/Director.h"
#include "engine/base/UserDefault.h"
#include "engine/label/Label.h"
#include "engine/platform/GLView.h"
#include "engine/platform/WindowPlacement.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DesktopOfSize.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/LabelInPicture.h"
#include "tests/app/gl/TitleMenuShown.h"

namespace {

// A portrait screen, taller than it is wide.
const cocos2d::Size kTallDesktop(800, 1280);

// The label's box on the desktop, in pixels from its top-left corner (a
// framed window smaller than the desktop is centred as a borderless one is).
cocos2d::Rect onDesktop(const cocos2d::Label* label, const cocos2d::Size& desktop) {
    const cocos2d::GLView* view = cocos2d::Director::getInstance()->getOpenGLView();
    const cocos2d::Size frame = view->getFrameSize();
    const cocos2d::Vec2 window = cocos2d::borderlessWindowPlacement(frame, desktop);
    const cocos2d::Rect& port = view->getViewPortRect();
    const cocos2d::Size size = label->getContentSize();
    const cocos2d::Vec2 a = label->convertToWorldSpace(cocos2d::Vec2(0, 0));
    const cocos2d::Vec2 b = label->convertToWorldSpace(cocos2d::Vec2(size.width, size.height));
    const float left = std::min(a.x, b.x) * view->getScaleX() + port.origin.x;
    const float right = std::max(a.x, b.x) * view->getScaleX() + port.origin.x;
    const float top = frame.height - (std::max(a.y, b.y) * view->getScaleY() + port.origin.y);
    const float bottom = frame.height - (std::min(a.y, b.y) * view->getScaleY() + port.origin.y);
    return cocos2d::Rect(window.x + left, window.y + top, right - left, bottom - top);
}

// Each start opens a window that lies whole on the desktop, and the title's
// menu and footer lie on it: the first start (nothing stored, so full
// screen is asked for) and a start with a framed window of 3840 x 2160
// stored, a size the display settings list on every desktop.
TEST(TallDesktopGLTest, TheTitleMenuLiesOnATallDesktop) {
    struct Case {
        const char* what;
        int mode;   // stored; -1: nothing stored
        int index;  // stored for both window modes
    };
    for (const Case c : {Case{"first start", -1, 0}, Case{"window 3840 x 2160 stored", 2, 17}}) {
        SCOPED_TRACE(c.what);
        apptest::DemoLaunch launch;
        std::string error;
        ASSERT_TRUE(launch.prepare(&error)) << error;
        cocos2d::UserDefault* store = cocos2d::UserDefault::getInstance();
        for (const char* key : {"screen_mode", "resolution", "borderless_resolution"}) store->deleteValueForKey(key);
        if (c.mode >= 0) {
            store->setIntegerForKey("screen_mode", c.mode);
            store->setIntegerForKey("resolution", c.index);
            store->setIntegerForKey("borderless_resolution", c.index);
        }
        store->flush();
        apptest::DesktopOfSize services(kTallDesktop);
        {
            AppDelegate app(&services);
            ASSERT_TRUE(app.applicationDidFinishLaunching()) << "no display: run under xvfb-run";
            const cocos2d::Size frame = cocos2d::Director::getInstance()->getOpenGLView()->getFrameSize();
            EXPECT_LE(frame.width, kTallDesktop.width);
            EXPECT_LE(frame.height, kTallDesktop.height);
            TitleScene* title = nullptr;
            ASSERT_NO_FATAL_FAILURE(apptest::showTitleMenu(app, &title));

            const cocos2d::Rect desktop(0, 0, kTallDesktop.width, kTallDesktop.height);
            for (const char* text : {"New Game", "Quit", "Press a key to choose"}) {
                cocos2d::Label* label = apptest::labelWithText(text);
                ASSERT_NE(label, nullptr) << text;
                EXPECT_TRUE(apptest::textInPicture(text, "tall-desktop-title")) << text;
                const cocos2d::Rect box = onDesktop(label, kTallDesktop);
                EXPECT_TRUE(desktop.containsPoint(box.origin) &&
                            desktop.containsPoint(cocos2d::Vec2(box.getMaxX(), box.getMaxY())))
                    << "\"" << text << "\" at x " << box.getMinX() << "-" << box.getMaxX() << ", y "
                    << box.getMinY() << "-" << box.getMaxY() << " of an " << kTallDesktop.width << " x "
                    << kTallDesktop.height << " desktop";
            }
            apptest::quitDemoGame(app, apptest::DemoGameEnd::kQuit);
        }
        // The stored choice stays.
        EXPECT_EQ(cocos2d::UserDefault::getInstance()->getIntegerForKey("resolution", 0), c.mode >= 0 ? c.index : 7);
        apptest::DemoLaunch::finish();
    }
}

}  // namespace
