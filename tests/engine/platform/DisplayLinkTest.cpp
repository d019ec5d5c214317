#include "engine/platform/DisplayLink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "tests/support/FakeDisplayLink.h"

namespace {

using testsupport::FakeDisplayLink;

// A busy display server refuses a connection now and then: the display opens
// at the next try, a display that never answers gives up after a bounded
// number of short waits, and a driver that draws nowhere is never taken.
TEST(DisplayLinkTest, OpensTheDisplayThroughShortFailuresAndRefusesStandIns) {
    struct Case {
        std::vector<bool> answersByTry;
        const char* driver;
        bool opened;
        size_t tries;
        int references;  // held after the call
    };
    const size_t all = cocos2d::kDisplayConnectAttempts;
    const Case cases[] = {
        {{true}, "x11", true, 1, 1},
        {{false, true}, "x11", true, 2, 1},
        {{false, false, false, true}, "wayland", true, 4, 1},
        {{false}, "x11", false, all, 0},
        {{true}, "offscreen", false, 1, 0},
        {{false, true}, "dummy", false, 2, 0},
        {{}, "x11", false, all, 0},  // no answers listed: a display that never answers
    };
    for (const Case& c : cases) {
        FakeDisplayLink link;
        link.answersByTry = c.answersByTry;
        link.driver = c.driver;
        const std::string what = std::string(c.driver) + " after " + std::to_string(c.tries) + " tries";
        EXPECT_EQ(cocos2d::openDisplay(link), c.opened) << what;
        EXPECT_EQ(link.tries, c.tries) << what;
        EXPECT_EQ(link.references, c.references) << what;
        ASSERT_EQ(link.waits.size(), c.tries - 1) << what;
        for (const auto wait : link.waits) EXPECT_EQ(wait, cocos2d::kDisplayRetryWait) << what;
    }
}

// A display already open gains a reference: no second connection is made.
TEST(DisplayLinkTest, AnOpenDisplayIsSharedNotConnectedAgain) {
    FakeDisplayLink link;
    ASSERT_TRUE(cocos2d::openDisplay(link));
    ASSERT_TRUE(cocos2d::openDisplay(link));
    EXPECT_EQ(link.connections, 1);
    EXPECT_EQ(link.references, 2);
}

// With no display, the player reads what stood in the way and how to
// choose another video driver: the ones not yet tried, or unsetting the
// variable that named the display that did not answer.
TEST(DisplayLinkTest, NoDisplaySaysWhatDidNotAnswerAndHowToChooseAnotherDriver) {
    struct Case {
        std::map<std::string, std::string> variables;
        std::vector<std::string> says;
        std::vector<std::string> driversOffered;
        const char* driverNotOffered;  // the driver that was tried; null: all are offered
    };
    const Case cases[] = {
        {{{"DISPLAY", ":65000"}},
         {"DISPLAY=\":65000\" names a display that did not answer", "unset DISPLAY"},
         {"wayland", "kmsdrm"},
         "x11"},
        {{{"WAYLAND_DISPLAY", "wayland-9"}},
         {"WAYLAND_DISPLAY=\"wayland-9\" names a display that did not answer", "unset WAYLAND_DISPLAY"},
         {"x11", "kmsdrm"},
         "wayland"},
        {{{"DISPLAY", ":65000"}, {"WAYLAND_DISPLAY", "wayland-9"}},
         {"DISPLAY=\":65000\" and WAYLAND_DISPLAY=\"wayland-9\" name displays that did not answer",
          "unset DISPLAY and WAYLAND_DISPLAY"},
         {"kmsdrm"},
         "x11"},
        {{{"DISPLAY", ":0"}, {"SDL_VIDEODRIVER", "X11"}},
         {"SDL_VIDEODRIVER=\"X11\" chooses a video driver that found no display", "unset SDL_VIDEODRIVER"},
         {"wayland", "kmsdrm"},
         "x11"},
        {{}, {"neither DISPLAY nor WAYLAND_DISPLAY names a display", "start it on a desktop"}, {}, nullptr},
    };
    for (const Case& c : cases) {
        FakeDisplayLink link;
        link.variables = c.variables;
        const std::string advice = cocos2d::noDisplayAdvice(link);
        for (const std::string& part : c.says) EXPECT_NE(advice.find(part), std::string::npos) << advice;
        for (const std::string& driver : c.driversOffered) {
            EXPECT_NE(advice.find("SDL_VIDEODRIVER=" + driver), std::string::npos) << driver << ": " << advice;
        }
        if (c.driverNotOffered != nullptr) {
            EXPECT_EQ(advice.find(std::string("SDL_VIDEODRIVER=") + c.driverNotOffered), std::string::npos)
                << c.driverNotOffered << ": " << advice;
        }
    }
}

TEST(DisplayLinkTest, DriversFollowTheDisplaysTheEnvironmentNames) {
    struct Case {
        const char* x11;
        const char* wayland;
        const char* drivers;
    };
    const Case cases[] = {
        {":0", nullptr, "x11"},
        {nullptr, "wayland-0", "wayland"},
        {":1", "wayland-0", "x11,wayland"},
        {"", "", ""},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cocos2d::videoDriversForDisplays(c.x11, c.wayland), c.drivers)
            << (c.x11 ? c.x11 : "(none)") << " / " << (c.wayland ? c.wayland : "(none)");
    }
    for (const char* standIn : {"offscreen", "dummy", "OFFSCREEN", ""}) {
        EXPECT_TRUE(cocos2d::isStandInVideoDriver(standIn)) << standIn;
    }
    for (const char* real : {"x11", "wayland", "KMSDRM"}) EXPECT_FALSE(cocos2d::isStandInVideoDriver(real)) << real;
}

}  // namespace
