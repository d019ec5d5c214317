// The desktop the start sizes its window by, measured on the display the
// window then opens on.
#include <gtest/gtest.h>

#include "engine/platform/DisplayLink.h"
#include "platform/input/Input.h"
#include "tests/support/FakeDisplayLink.h"

namespace {

using testsupport::FakeDisplayLink;

// The connection fails once under a busy display server, then answers: the
// measure is the desktop's, and the window opens on that same connection.
TEST(DesktopMeasureTest, AMeasureThatFailsOnceThenAnswersGivesTheDesktop) {
    FakeDisplayLink link;
    link.answersByTry = {false, true};
    link.desktop = cocos2d::Size(1080, 1920);
    const cocos2d::Size measured = platform::input::desktopSize(link);
    EXPECT_EQ(measured.width, 1080.0f);
    EXPECT_EQ(measured.height, 1920.0f);
    EXPECT_EQ(link.tries, 2u);
    EXPECT_EQ(link.references, 1) << "the display stays open for the window";

    ASSERT_TRUE(cocos2d::openDisplay(link)) << "the window's turn";
    EXPECT_EQ(link.connections, 1) << "no connection of its own for the measure";
}

// No size comes from a display that never answers, nor from a stand-in
// driver's made-up screen (offscreen: 1024 x 768), whether the measure
// starts video or finds it started.
TEST(DesktopMeasureTest, NoDesktopFromAFailedOrStandInDisplay) {
    struct Case {
        bool answers;
        const char* driver;
        bool startedBefore;
    };
    for (const Case c : {Case{false, "x11", false}, Case{true, "offscreen", false}, Case{true, "dummy", true}}) {
        FakeDisplayLink link;
        link.answersByTry = {c.answers};
        link.driver = c.driver;
        link.desktop = cocos2d::Size(1024, 768);
        if (c.startedBefore) link.references = 1;
        const cocos2d::Size measured = platform::input::desktopSize(link);
        EXPECT_EQ(measured.width, 0.0f) << c.driver;
        EXPECT_EQ(measured.height, 0.0f) << c.driver;
    }
}

}  // namespace
