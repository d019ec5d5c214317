#include <SDL.h>

#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace {

// Needs a display (Xvfb in CI): the size is the desktop mode's, whether or
// not video was started before, and asking leaves video as it was.
TEST(DesktopSizeTest, ReportsTheDesktopMode) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    const cocos2d::Size cold = platform::input::desktopSize();
    EXPECT_GT(cold.width, 0.0f);
    EXPECT_GT(cold.height, 0.0f);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "video is shut down again";

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_DisplayMode mode;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
    const cocos2d::Size warm = platform::input::desktopSize();
    EXPECT_EQ(warm.width, static_cast<float>(mode.w));
    EXPECT_EQ(warm.height, static_cast<float>(mode.h));
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "video stays up for its owner";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();  // also ends SDL's bus connection
}

}  // namespace
