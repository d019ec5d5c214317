#include <SDL.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/DisplayLink.h"
#include "platform/input/Input.h"

namespace {

// Needs a display (Xvfb in CI): the size is the desktop mode's, whether or
// not video was started before. A measure that had to start video leaves it
// up on the display's own driver, for the window to open on.
TEST(DesktopSizeTest, ReportsTheDesktopModeAndKeepsItsDisplayForTheWindow) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    const cocos2d::Size cold = platform::input::desktopSize();
    ASSERT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the measure's display stays open";
    const char* driver = SDL_GetCurrentVideoDriver();
    ASSERT_NE(driver, nullptr);
    EXPECT_FALSE(cocos2d::isStandInVideoDriver(driver)) << driver;
    SDL_DisplayMode mode;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
    EXPECT_EQ(cold.width, static_cast<float>(mode.w));
    EXPECT_EQ(cold.height, static_cast<float>(mode.h));

    const cocos2d::Size warm = platform::input::desktopSize();
    EXPECT_EQ(warm.width, cold.width);
    EXPECT_EQ(warm.height, cold.height);
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    SDL_Quit();  // also ends SDL's bus connection
}

}  // namespace
