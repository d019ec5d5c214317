/*
 * Drives AppDelegate through launch, termination and the switches between background and
 * foreground without a real window, controller or sound device. A fake LaunchServices turns each
 * outside call into a short text in a log, and the tests compare that log, joined with commas, to
 * check which steps ran and in which order. The window it hands out is a headless view sized from
 * the request, so frame, design size and policy can be read back after launch. The Director,
 * gameWork and the design size variables outlive a test, so the fixture and the tests that change
 * them put them back.
 */
#include "app/AppDelegate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/LaunchServices.h"
#include "core/state/GameWork.h"
#include "engine/base/Director.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/platform/WindowPlacement.h"
#include "shell/DesignResolution.h"
#include "shell/ScreenSettings.h"
#include "sound/engine/Audio.h"
#include "tests/support/ScratchFolder.h"
#include "ui/input/VirtualController.h"

namespace {

using cocos2d::Size;

// Records every call in order.
class FakeServices : public LaunchServices {
public:
    Size desktopSize() override {
        log.push_back("desktop");
        return desktop;
    }
    cocos2d::GLView* createWindow(const Size& encoded) override {
        // The request is logged before the failure switch is looked at, so a window that could not
        // open still leaves its entry.
        log.push_back("window " + std::to_string(int(encoded.width)) + "x" + std::to_string(int(encoded.height)));
        if (!windowWorks) return nullptr;
        // The sign of the request carries the mode, so the view takes the absolute size: a
        // borderless -1280 x -960 makes a 1280 x 960 frame. A width of 0 asks for full screen, and
        // the frame is then the whole desktop.
        Size size(std::fabs(encoded.width), std::fabs(encoded.height));
        if (size.width == 0.0f) size = desktop;
        view = cocos2d::HeadlessGLView::create(size);
        return view;
    }
    void registerMainLoopCallback() override { log.push_back("callback"); }
    bool initStore() override {
        log.push_back("store");
        return true;
    }
    bool initController() override {
        log.push_back("controller");
        return controllerWorks;
    }
    void showMessageBox(const char* text, const char* title) override {
        log.push_back(std::string("box ") + title + ": " + text);
    }
    std::string startupInit() override {
        // The scale factor is read at the moment of the call. "startup scale 2" in the log
        // therefore proves that the launch had set the factor before it started loading the game.
        log.push_back("startup scale " + std::to_string(int(cocos2d::Director::getInstance()->getContentScaleFactor())));
        return unusableData;
    }
    // The number is the result handed to the scene flow; the launch test uses it to tell which
    // first step was chosen.
    void advanceSceneFlow(int result) override { log.push_back("advance " + std::to_string(result)); }
    int languageIndex() override { return language; }
    bool soundEngineReady() override { return soundReady; }
    void suspendSound() override { log.push_back("suspend"); }
    void resumeSound() override { log.push_back("resume"); }
    void shutdownSound() override { log.push_back("sound shutdown"); }

    std::string joined() const {
        std::string out;
        for (const std::string& s : log) out += (out.empty() ? "" : ", ") + s;
        return out;
    }

    // A 16:9 desktop lies between the 4:3 and 21:9 limits, so tests that leave it alone and have
    // no stored mode expect the full screen request "window 0x0".
    Size desktop{1920, 1080};
    bool windowWorks = true;
    bool controllerWorks = true;
    std::string unusableData;  // what startupInit reports
    bool soundReady = false;
    int language = 1;
    // Stays null until createWindow succeeds, also when the launch keeps a view that was already
    // there. Tests may read it only after a launch that made a window.
    cocos2d::HeadlessGLView* view = nullptr;
    std::vector<std::string> log;
};

// The real sound suspension of the engine, with the engine counted as started.
class CountingServices : public FakeServices {
public:
    // The qualified calls bypass the logging overrides of FakeServices, so the suspend count of
    // Audio really changes while the log stays empty. soundEngineReady still comes from the fake
    // and has to be set to true by the test.
    void suspendSound() override { LaunchServices::suspendSound(); }
    void resumeSound() override { LaunchServices::resumeSound(); }
};

// Gives each test a new Director, a scratch folder as writable path and no GameWork. A test that
// creates a GameWork may leave it in the global; TearDown deletes it.
class AppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A view left in the Director by an earlier test would be kept by the next launch, which
        // would then skip measuring the desktop and opening a window.
        cocos2d::Director::destroyInstance();
        cocos2d::FileUtils::getInstance()->setWritablePath(folder.path());
        savedGameWork = gameWork;
        gameWork = nullptr;
    }
    void TearDown() override {
        // Deletes what the test left in the global, which may be null, before the saved pointer
        // goes back. The other order would delete the object saved in SetUp and lose the test's
        // own.
        delete gameWork;
        gameWork = savedGameWork;
        cocos2d::Director::destroyInstance();
        cocos2d::FileUtils::getInstance()->setWritablePath("");
    }

    // As a member the folder exists before SetUp runs and is removed after TearDown, so the
    // writable path stays valid for the whole test.
    testsupport::ScratchFolder folder;
    GameWork* savedGameWork = nullptr;
};

// The language index decides the first result: index 0 sends 1 to the scene flow, while 1 and 5
// send 0. The steps before it are the same in all three cases.
TEST_F(AppDelegateTest, LaunchRunsItsStepsInOrder) {
    struct Case {
        int language;
        const char* firstResult;
    };
    for (const Case c : {Case{1, "advance 0"}, Case{0, "advance 1"}, Case{5, "advance 0"}}) {
        // SetUp covers just the first round. Without a new Director the second round would find
        // the first one's view and log neither "desktop" nor "window".
        cocos2d::Director::destroyInstance();
        FakeServices services;
        services.language = c.language;
        AppDelegate app(&services);
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        EXPECT_EQ(services.joined(), std::string("desktop, window 0x0, callback, store, controller, startup scale 2, ") +
                                         c.firstResult);
        cocos2d::Director* director = cocos2d::Director::getInstance();
        EXPECT_EQ(director->getOpenGLView(), services.view);
        // One sixtieth of a second per frame.
        EXPECT_FLOAT_EQ(director->getAnimationInterval(), 0.016666668f);
        // The Director reports the design size here, not the 1920 x 1080 of the frame.
        EXPECT_EQ(director->getWinSize().width, 568.0f);
        EXPECT_EQ(director->getWinSize().height, 320.0f);
        EXPECT_EQ(director->getClearColor().a, 0.0f);
    }
}

// A first start in full screen (no keys stored) on desktops of every shape:
// a desktop narrower than 4:3 or wider than 7:3 gets a borderless window of
// the 4:3 or the 21:9 shape, the whole picture shown in it, and every window
// lies within its desktop.
TEST_F(AppDelegateTest, TheFirstWindowFitsItsDesktop) {
    // These are the numbers the screen mode is stored as; a framed window, used further down, is
    // 2.
    constexpr int kFull = 0;
    constexpr int kBorderless = 1;
    using cocos2d::ResolutionPolicy;
    struct Case {
        Size desktop;
        int mode;             // the mode the window opens in
        Size window;          // its size (full screen: the desktop's)
        cocos2d::Vec2 at;     // its top-left corner on the desktop
        ResolutionPolicy policy;
        Size design;
        uint8_t wide;
        // Half of what the design is wider than 480: (568 - 480) / 2 = 44 for the normal design,
        // (768 - 480) / 2 = 144 for the 3840 x 1600 window.
        float contentOffset;  // contentOffsetX
    };
    // Positions are the halved remainder, rounded down: 1600 - 1333 = 267 leaves 133 at the left,
    // and 1920 - 768 = 1152 leaves 576 above. In the 700 x 500 case the design is 500 * 480 / 700
    // = 342.86 high. NO_BORDER scales by the larger ratio, 500 / 342.86 = 1.458, so 700 / 1.458 =
    // 480 units of the width remain visible.
    const Case cases[] = {
        // Tall and portrait desktops, and 5:4: the largest 4:3 size that fits.
        {{800, 1280}, kBorderless, {800, 600}, {0, 340}, ResolutionPolicy::SHOW_ALL, {568, 360}, 0, 44},
        {{1080, 1920}, kBorderless, {1024, 768}, {28, 576}, ResolutionPolicy::SHOW_ALL, {568, 360}, 0, 44},
        {{1280, 1024}, kBorderless, {1280, 960}, {0, 32}, ResolutionPolicy::SHOW_ALL, {568, 360}, 0, 44},
        // No listed 4:3 size fits: the 4:3 shape as wide as the desktop.
        {{600, 800}, kBorderless, {600, 450}, {0, 175}, ResolutionPolicy::SHOW_ALL, {568, 360}, 0, 44},
        {{1920, 1080}, kFull, {1920, 1080}, {0, 0}, ResolutionPolicy::NO_BORDER, {568, 320}, 0, 44},
        // Very wide desktops: the largest listed 21:9 size that fits.
        {{2560, 1080}, kBorderless, {2560, 1080}, {0, 0}, ResolutionPolicy::SHOW_ALL,
         {2560.0f / 1080.0f * 320.0f, 320}, 1, (2560.0f / 1080.0f * 320.0f - 480.0f) / 2.0f},
        {{3440, 1440}, kBorderless, {3440, 1440}, {0, 0}, ResolutionPolicy::SHOW_ALL,
         {3440.0f / 1440.0f * 320.0f, 320}, 1, (3440.0f / 1440.0f * 320.0f - 480.0f) / 2.0f},
        {{3840, 1600}, kBorderless, {3840, 1600}, {0, 0}, ResolutionPolicy::SHOW_ALL, {768, 320}, 1, 144},
        {{5120, 1440}, kBorderless, {3440, 1440}, {840, 0}, ResolutionPolicy::SHOW_ALL,
         {3440.0f / 1440.0f * 320.0f, 320}, 1, (3440.0f / 1440.0f * 320.0f - 480.0f) / 2.0f},
        // No listed 21:9 size fits: the smallest one as high as the desktop.
        {{1600, 600}, kBorderless, {1333, 600}, {133, 0}, ResolutionPolicy::SHOW_ALL,
         {1333.0f / 600.0f * 320.0f, 320}, 1, (1333.0f / 600.0f * 320.0f - 480.0f) / 2.0f},
        // Smaller than 800 x 600, between the two shapes: full screen.
        {{700, 500}, kFull, {700, 500}, {0, 0}, ResolutionPolicy::NO_BORDER, {568, 500.0f * 480.0f / 700.0f}, 0, 44},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(int(c.desktop.width)) + "x" + std::to_string(int(c.desktop.height));
        cocos2d::Director::destroyInstance();
        cocos2d::UserDefault* store = cocos2d::UserDefault::getInstance();
        // Without these keys each case counts as a first start. Otherwise a mode or size stored
        // during the case before could decide the window.
        for (const char* key : {"screen_mode", "resolution", "borderless_resolution"}) store->deleteValueForKey(key);
        // The launch changes these variables: a very wide case leaves isWideScreen at 1. Each case
        // has to begin from the normal design, or the result would depend on the order of the
        // table.
        designSize = Size(568, 320);
        isWideScreen = 0;
        FakeServices services;
        services.desktop = c.desktop;
        AppDelegate app(&services);
        ASSERT_TRUE(app.applicationDidFinishLaunching()) << what;

        // The window asked for: 0 x 0 full screen, a negative size borderless.
        ASSERT_EQ(services.log.at(1).rfind("window ", 0), 0u) << what;
        // Entry 0 is the desktop measurement, entry 1 the window. A borderless request shows its
        // minus signs, as in "window -1280x-960".
        const bool full = services.log[1] == "window 0x0";
        EXPECT_EQ(full ? kFull : kBorderless, c.mode) << what << ": " << services.log[1];
        const Size frame = services.view->getFrameSize();
        EXPECT_EQ(frame.width, c.window.width) << what;
        EXPECT_EQ(frame.height, c.window.height) << what;
        // The headless view is given a size but no position, so the corner is worked out with the
        // engine's own placement function from the frame actually made. Full screen starts at the
        // desktop's corner.
        const cocos2d::Vec2 at = full ? cocos2d::Vec2(0, 0) : cocos2d::borderlessWindowPlacement(frame, c.desktop);
        EXPECT_EQ(at.x, c.at.x) << what;
        EXPECT_EQ(at.y, c.at.y) << what;
        EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x + frame.width <= c.desktop.width &&
                    at.y + frame.height <= c.desktop.height)
            << what << ": the window runs off its desktop";

        // The design follows the window made.
        const Size design = services.view->getDesignResolutionSize();
        // The very wide designs come from a division, such as 2560 / 1080 * 320 = 758.52, so they
        // are compared with a small tolerance.
        EXPECT_NEAR(design.width, c.design.width, 0.01f) << what;
        EXPECT_NEAR(design.height, c.design.height, 0.01f) << what;
        EXPECT_EQ(services.view->getResolutionPolicy(), c.policy) << what;
        EXPECT_EQ(isWideScreen, c.wide) << what;
        EXPECT_NEAR(contentOffsetX, c.contentOffset, 0.01f) << what;
        // The stored mode stays full screen: the choice is for this run only.
        EXPECT_EQ(getScreenMode(), kFull) << what;
    }
    // Later tests expect the normal design, and the last case of a table must not decide what they
    // start with.
    designSize = Size(568, 320);
    isWideScreen = 0;
    wideVisibleRect = cocos2d::Rect();
}

// Later starts: a stored window or borderless size kept from a larger
// desktop opens, this time only, at the largest size of its shape that fits
// this one, whole on it; the stored keys stay as the player chose them.
TEST_F(AppDelegateTest, AStoredSizeOpensWholeOnASmallerDesktop) {
    constexpr int kBorderless = 1;
    constexpr int kWindow = 2;
    struct Case {
        Size desktop;
        int mode;
        int index;     // stored for the mode
        Size window;   // the window made
    };
    // The shape is a class of sizes, not an exact ratio: 3840 x 1600 is 2.4 times as wide as high,
    // the 1920 x 864 opened in its place about 2.22 times. A framed 16:9 window on a 1920 x 1080
    // desktop becomes 1600 x 900, not a window as large as the desktop.
    const Case cases[] = {
        {{800, 1280}, kWindow, 6, {800, 600}},      // 1024 x 768
        {{800, 1280}, kWindow, 17, {800, 450}},     // 3840 x 2160
        {{1920, 1080}, kWindow, 17, {1600, 900}},
        {{1920, 1080}, kBorderless, 16, {1920, 864}},  // 3840 x 1600
        {{640, 480}, kBorderless, 7, {640, 480}},      // 800 x 600
        {{1920, 1080}, kWindow, 5, {1280, 720}},       // fits: as stored
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(int(c.desktop.width)) + "x" + std::to_string(int(c.desktop.height)) +
                                 " mode " + std::to_string(c.mode) + " index " + std::to_string(c.index);
        cocos2d::Director::destroyInstance();
        setScreenMode(c.mode);
        // Both sizes get the same index, so getResolutionIndex has to give it back at the end
        // whichever mode is stored.
        setWindowResolutionIndex(c.index);
        setBorderlessResolutionIndex(c.index);
        FakeServices services;
        services.desktop = c.desktop;
        AppDelegate app(&services);
        ASSERT_TRUE(app.applicationDidFinishLaunching()) << what;

        const Size frame = services.view->getFrameSize();
        EXPECT_EQ(frame.width, c.window.width) << what;
        EXPECT_EQ(frame.height, c.window.height) << what;
        // Only a borderless request has negative sizes, so a minus sign in the window entry is
        // enough to tell the two modes apart.
        const bool borderless = services.log.at(1).find('-') != std::string::npos;
        EXPECT_EQ(borderless, c.mode == kBorderless) << what << ": " << services.log[1];
        // A framed window opens centred; a borderless one as placed.
        const cocos2d::Vec2 at = borderless ? cocos2d::borderlessWindowPlacement(frame, c.desktop)
                                            : cocos2d::Vec2(std::floor((c.desktop.width - frame.width) / 2),
                                                            std::floor((c.desktop.height - frame.height) / 2));
        EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x + frame.width <= c.desktop.width &&
                    at.y + frame.height <= c.desktop.height)
            << what << ": the window at (" << at.x << ", " << at.y << ") runs off its desktop";
        EXPECT_EQ(getScreenMode(), c.mode) << what;
        EXPECT_EQ(getResolutionIndex(), c.index) << what;
    }
    designSize = Size(568, 320);
    isWideScreen = 0;
    wideVisibleRect = cocos2d::Rect();
}

// A desktop that could not be measured stores no size: the first start
// that measures it picks the sizes then.
TEST_F(AppDelegateTest, AFailedDesktopMeasureStoresNoSize) {
    cocos2d::UserDefault* store = cocos2d::UserDefault::getInstance();
    for (const char* key : {"screen_mode", "resolution", "borderless_resolution"}) store->deleteValueForKey(key);
    FakeServices services;
    services.desktop = Size(0, 0);
    services.windowWorks = false;  // no display answered
    {
        // The inner block destroys the delegate before the keys are read, so the check also covers
        // anything its destructor might store.
        AppDelegate app(&services);
        EXPECT_FALSE(app.applicationDidFinishLaunching());
    }
    for (const char* key : {"screen_mode", "resolution", "borderless_resolution"}) {
        // The default of -1 comes back when the key is absent, so this shows that nothing was
        // written, not even a 0.
        EXPECT_EQ(store->getIntegerForKey(key, -1), -1) << key;
    }
    designSize = Size(568, 320);
    isWideScreen = 0;
    wideVisibleRect = cocos2d::Rect();
}

// The launch stops at the controller, so neither "startup" nor "advance" may appear after the box.
TEST_F(AppDelegateTest, ControllerFailureStopsBeforeTheGame) {
    FakeServices services;
    services.controllerWorks = false;
    AppDelegate app(&services);
    EXPECT_FALSE(app.applicationDidFinishLaunching());
    EXPECT_EQ(services.joined(),
              "desktop, window 0x0, callback, store, controller, box Error: SteamController()->Init failed");
    // Nothing of the game was made, so terminating and tearing down find nothing.
    app.applicationWillTerminate();
    // Termination without a GameWork adds no entry: the error box is still the last one and the
    // window is not asked to close.
    EXPECT_EQ(services.log.back(), "box Error: SteamController()->Init failed");
    EXPECT_FALSE(services.view->windowShouldClose());
    // Two calls in a row must both cope with a null gameWork.
    shutdownGame();
    shutdownGame();
    EXPECT_EQ(gameWork, nullptr);
}

// The data is judged after the scale factor is set and before the scene flow moves on. The
// reported text reaches the player unchanged, and no "advance" follows.
TEST_F(AppDelegateTest, UnusableGameDataStopsWithAnErrorBox) {
    FakeServices services;
    services.unusableData = "The game data in '/data/' cannot be used: resources.bin is damaged";
    AppDelegate app(&services);
    EXPECT_FALSE(app.applicationDidFinishLaunching());
    EXPECT_EQ(services.joined(), "desktop, window 0x0, callback, store, controller, startup scale 2, box Error: " +
                                     services.unusableData);
}

TEST_F(AppDelegateTest, AWindowThatCannotOpenFailsTheLaunch) {
    FakeServices services;
    services.windowWorks = false;
    AppDelegate app(&services);
    EXPECT_FALSE(app.applicationDidFinishLaunching());
    // Desktop, window attempt and error box. Neither the main loop callback nor the store and
    // controller are touched without a window.
    ASSERT_EQ(services.log.size(), 3u);
    EXPECT_EQ(services.log[2].rfind("box Error: ", 0), 0u);
}

TEST_F(AppDelegateTest, AnExistingViewIsKept) {
    cocos2d::HeadlessGLView* view = cocos2d::HeadlessGLView::create(Size(1280, 960));
    cocos2d::Director::getInstance()->setOpenGLView(view);
    FakeServices services;
    AppDelegate app(&services);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // With a view already in the Director, the desktop measurement, the window and the callback
    // registration all drop out; the remaining steps keep their order.
    EXPECT_EQ(services.joined(), "store, controller, startup scale 2, advance 0");
    EXPECT_EQ(cocos2d::Director::getInstance()->getOpenGLView(), view);
    // 4:3 frame: the design is 568 wide and 360 high.
    EXPECT_NEAR(view->getDesignResolutionSize().height, 360.0f, 0.01f);
}

TEST_F(AppDelegateTest, TerminateShutsSoundDownOnlyWithAGameWorkObject) {
    FakeServices services;
    AppDelegate app(&services);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    services.log.clear();
    app.applicationWillTerminate();
    // A successful launch with the fake services creates no GameWork, so this first termination
    // has nothing to shut down and leaves the window open.
    EXPECT_TRUE(services.log.empty());
    EXPECT_FALSE(services.view->windowShouldClose());

    gameWork = new GameWork();
    app.applicationWillTerminate();
    EXPECT_EQ(services.joined(), "sound shutdown");
    EXPECT_TRUE(services.view->windowShouldClose());
    // The entry's teardown and the application's destructor both run it.
    shutdownGame();
    // The first call clears the pointer as well as ending the object; the second call and TearDown
    // then meet null and cannot delete it twice.
    EXPECT_EQ(gameWork, nullptr);
    shutdownGame();
}

TEST_F(AppDelegateTest, BackgroundAndForeground) {
    FakeServices services;
    AppDelegate app(&services);
    // No launch is needed here: the two handlers work on the Director's animation and, if the
    // engine is ready, on the sound.
    cocos2d::Director* director = cocos2d::Director::getInstance();
    app.applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_TRUE(services.log.empty());  // no sound engine: left alone

    services.soundReady = true;
    gameWork = new GameWork();
    // Any value other than 0 would do; it makes visible that going to the background and back
    // clears the fraction.
    gameWork->commonData.playTimeFraction = 0.5f;
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_EQ(services.joined(), "suspend, resume");
    EXPECT_EQ(gameWork->commonData.playTimeFraction, 0.0f);
}

TEST_F(AppDelegateTest, NestedSuspensionsAreCounted) {
    CountingServices services;
    services.soundReady = true;
    AppDelegate app(&services);
    // The count belongs to the sound engine and not to this test, so the numbers below hold only
    // if earlier tests left it at 0.
    ASSERT_EQ(TAVO::Sd::Audio::GetSuspendCount(), 0);
    app.applicationDidEnterBackground();
    app.applicationDidEnterBackground();
    EXPECT_EQ(TAVO::Sd::Audio::GetSuspendCount(), 2);
    app.applicationWillEnterForeground();
    EXPECT_EQ(TAVO::Sd::Audio::GetSuspendCount(), 1);
    app.applicationWillEnterForeground();
    EXPECT_EQ(TAVO::Sd::Audio::GetSuspendCount(), 0);
    // A foreground call without a background call leaves the count at 0.
    app.applicationWillEnterForeground();
    EXPECT_EQ(TAVO::Sd::Audio::GetSuspendCount(), 0);
}

}  // namespace
