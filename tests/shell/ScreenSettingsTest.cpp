#include "shell/ScreenSettings.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HeadlessGLView.h"
#include "shell/DesignResolution.h"
#include "tests/support/ScratchFolder.h"

namespace {

using cocos2d::ResolutionPolicy;
using cocos2d::Size;
using cocos2d::UserDefault;

constexpr int kMissing = -1000;  // the key is not stored

class ScreenSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        cocos2d::FileUtils::getInstance()->setWritablePath(folder.path());
    }
    void TearDown() override {
        cocos2d::FileUtils::getInstance()->setWritablePath("");
        designSize = Size(568, 320);
        isWideScreen = 0;
        wideVisibleRect = cocos2d::Rect();
        cocos2d::AutoreleasePool::getInstance()->clear();
    }
    static void put(const char* key, int value) {
        if (value == kMissing) {
            UserDefault::getInstance()->deleteValueForKey(key);
        } else {
            UserDefault::getInstance()->setIntegerForKey(key, value);
        }
    }
    static int stored(const char* key) { return UserDefault::getInstance()->getIntegerForKey(key, kMissing); }

    testsupport::ScratchFolder folder;
};

TEST_F(ScreenSettingsTest, LaunchWindowFromStoredKeysAndDesktop) {
    struct Case {
        int mode, window, borderless;  // stored before the launch
        Size desktop;
        int runMode, runIndex;          // what this launch runs with
        Size size;                      // encoded window size
        int storedMode, storedWindow, storedBorderless;
    };
    const Case cases[] = {
        // First run on 1920 x 1080: full screen, both indices become 1600 x 900.
        {kMissing, kMissing, kMissing, {1920, 1080}, 0, 0, {0, 0}, 0, 2, 2},
        // First run on an ultra-wide desktop: borderless 3440 x 1440 for this run only.
        {kMissing, kMissing, kMissing, {3440, 1440}, 1, 15, {-3440, -1440}, 0, 13, 13},
        // First run on 1280 x 1024: borderless 1280 x 960 for this run only.
        {kMissing, kMissing, kMissing, {1280, 1024}, 1, 4, {-1280, -960}, 0, 6, 6},
        // Window index 5 without a borderless index in full-screen mode: window
        // mode from the next launch, full screen now.
        {0, 5, kMissing, {1920, 1080}, 0, 5, {0, 0}, 2, 5, 2},
        // A mode other than 0 with no index at all falls back to full screen.
        {2, kMissing, kMissing, {1920, 1080}, 2, 0, {0, 0}, 0, 2, 2},
        // A desktop smaller than 800 x 600: both missing indices become 7.
        {kMissing, kMissing, kMissing, {700, 500}, 0, 0, {0, 0}, 0, 7, 7},
        {2, 3, 4, {1920, 1080}, 2, 3, {1360, 768}, 2, 3, 4},
        {1, 3, 4, {1920, 1080}, 1, 4, {-1280, -960}, 1, 3, 4},
        // Out-of-range values read as not set.
        {7, 18, -1, {1920, 1080}, 0, 0, {0, 0}, 7, 2, 2},
        // A desktop that could not be measured stores no size.
        {kMissing, kMissing, kMissing, {0, 0}, 0, 0, {0, 0}, 0, kMissing, kMissing},
        {2, 17, kMissing, {0, 0}, 2, 17, {3840, 2160}, 2, 17, kMissing},
        // Stored sizes that do not fit the desktop run, this time only, at
        // the largest listed size of their shape that does: a framed window
        // strictly smaller than the desktop, a borderless one within it.
        {2, 17, 17, {1920, 1080}, 2, 2, {1600, 900}, 2, 17, 17},
        {2, 1, 1, {1920, 1080}, 2, 2, {1600, 900}, 2, 1, 1},
        {1, 16, 16, {1920, 1080}, 1, 10, {-1920, -864}, 1, 16, 16},
        {1, 1, 1, {1920, 1080}, 1, 1, {-1920, -1080}, 1, 1, 1},
        {2, 6, 6, {800, 1280}, 2, 7, {800, 600}, 2, 6, 6},
        // None of the shape fits: its smallest, scaled down to the desktop.
        {2, 17, 17, {800, 1280}, 2, 5, {800, 450}, 2, 17, 17},
        {1, 7, 7, {640, 480}, 1, 7, {-640, -480}, 1, 7, 7},
        // A borderless mode whose own key is missing opens its filled-in size.
        {1, 17, kMissing, {1366, 768}, 1, 0, {-1280, -720}, 1, 17, 5},
    };
    for (const Case& c : cases) {
        put("screen_mode", c.mode);
        put("resolution", c.window);
        put("borderless_resolution", c.borderless);
        const LaunchWindow launch = prepareLaunchWindow(getScreenMode(), getResolutionIndex(), c.desktop);
        const std::string what = "desktop " + std::to_string(int(c.desktop.width)) + " mode " + std::to_string(c.mode) +
                                 " index " + std::to_string(c.window) + "/" + std::to_string(c.borderless);
        EXPECT_EQ(launch.mode, c.runMode) << what;
        EXPECT_EQ(launch.index, c.runIndex) << what;
        EXPECT_EQ(launch.size.width, c.size.width) << what;
        EXPECT_EQ(launch.size.height, c.size.height) << what;
        EXPECT_EQ(stored("screen_mode"), c.storedMode == 0 && c.mode == kMissing ? kMissing : c.storedMode) << what;
        EXPECT_EQ(std::signbit(launch.size.width), c.size.width < 0.0f || launch.mode == 0) << what;
        EXPECT_EQ(stored("resolution"), c.storedWindow) << what;
        EXPECT_EQ(stored("borderless_resolution"), c.storedBorderless) << what;
        EXPECT_EQ(desktopSize.width, c.desktop.width);
    }
}

TEST_F(ScreenSettingsTest, WindowSizeEncodingAndLists) {
    EXPECT_TRUE(std::signbit(getWindowSizeForMode(0, 5).width));
    EXPECT_EQ(getWindowSizeForMode(0, 5).width, 0.0f);
    EXPECT_EQ(getWindowSizeForMode(1, 5).width, -1280.0f);
    EXPECT_EQ(getWindowSizeForMode(2, 5).height, 720.0f);
    EXPECT_EQ(getWindowSizeForMode(2, 99).width, 0.0f);

    put("screen_mode", 1);
    put("borderless_resolution", 2);
    EXPECT_EQ(getStartupWindowSize().width, 1600.0f);
    setResolutionIndex(6);
    EXPECT_EQ(stored("borderless_resolution"), 6);
    EXPECT_EQ(stored("resolution"), kMissing);

    const auto sorted = getSortedResolutionList();
    ASSERT_EQ(sorted.size(), 17u);
    EXPECT_EQ(sorted.front().id, 7);   // 800 x 600
    EXPECT_EQ(sorted.back().id, 17);   // 3840 x 2160
    EXPECT_EQ(sorted[2].id, 5);        // 1280 x 720 before 1280 x 960
    EXPECT_EQ(sorted[3].id, 4);

    desktopSize = Size(1366, 768);
    const auto fitting = getFittingResolutionList();
    std::vector<int> ids;
    for (const auto& e : fitting) ids.push_back(e.id);
    EXPECT_EQ(ids, (std::vector<int>{3, 5, 6, 7, 8}));
    desktopSize = Size(640, 480);
    ASSERT_EQ(getFittingResolutionList().size(), 1u);
    EXPECT_EQ(getFittingResolutionList()[0].id, 7);
    EXPECT_EQ(getResolutionAspect(10).width, 21.0f);
}

TEST_F(ScreenSettingsTest, DesignResolutionAndLayout) {
    struct Case {
        Size frame;
        int mode, index;
        Size design;
        ResolutionPolicy policy;
        uint8_t wide;
        float designWidth;  // of the designSize global, which wide scenes read
    };
    const Case cases[] = {
        {{1920, 1080}, 0, 0, {568, 320}, ResolutionPolicy::NO_BORDER, 0, 568},
        {{3840, 1600}, 1, 16, {768, 320}, ResolutionPolicy::SHOW_ALL, 1, 768},
        {{2048, 1536}, 1, 12, {568, 360}, ResolutionPolicy::SHOW_ALL, 0, 568},
        {{2560, 1080}, 0, 0, {568, 320}, ResolutionPolicy::NO_BORDER, 1, 568},
        {{2560, 1080}, 2, 13, {2560.0f / 1080.0f * 320.0f, 320}, ResolutionPolicy::NO_BORDER, 1,
         2560.0f / 1080.0f * 320.0f},
        {{1280, 720}, 2, 5, {568, 320}, ResolutionPolicy::NO_BORDER, 0, 568},
        {{800, 600}, 2, 7, {568, 360}, ResolutionPolicy::NO_BORDER, 0, 568},
    };
    // One start after another, as the display tests start the program: a
    // narrower frame after a wide one is not taken for wide.
    for (const Case& c : cases) {
        cocos2d::HeadlessGLView* view = cocos2d::HeadlessGLView::create(c.frame);
        applyDesignResolution(view, {c.mode, c.index, getWindowSizeForMode(c.mode, c.index)});
        const Size design = view->getDesignResolutionSize();
        EXPECT_NEAR(design.width, c.design.width, 0.01f) << c.frame.width << "x" << c.frame.height;
        EXPECT_NEAR(design.height, c.design.height, 0.01f) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(view->getResolutionPolicy(), c.policy);
        EXPECT_EQ(isWideScreen, c.wide);
        EXPECT_NEAR(designSize.width, c.designWidth, 0.01f) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(designSize.height, 320.0f);
        // Zero but in the wide case: the field menu's button stands by it.
        EXPECT_EQ(wideVisibleRect.origin.x, c.wide ? 22.0f : 0.0f) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(wideVisibleRect.size.width > 0.0f, c.wide == 1) << c.frame.width << "x" << c.frame.height;
    }
    // A 16:9 frame: the content area is centred in 568 points.
    cocos2d::HeadlessGLView* view = cocos2d::HeadlessGLView::create(Size(1136, 640));
    applyDesignResolution(view, {2, 5, getWindowSizeForMode(2, 5)});
    EXPECT_EQ(contentOffsetX, 44.0f);
    EXPECT_EQ(centerShiftX, 112);
    EXPECT_EQ(layoutRect.size.width, 568.0f);
}

}  // namespace
