// The attract movie of the demo data: after the logo the demo movie scene
// shows the movie's pictures over the whole window, one after another as it
// plays, and the movie's end leads to the title by itself.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/AppDelegate.h"
#include "app/intro/DemoMovieScene.h"
#include "core/state/GameWork.h"
#include "engine/base/Director.h"
#include "engine/renderer/Image.h"
#include "engine/2d/Scene.h"
#include "engine/video/VideoPlayer.h"
#include "engine/base/Utils.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/PadWalk.h"
#include "ui/input/PadButton.h"

namespace {

// Most frames any one step may take: the logo alone lasts nine seconds.
constexpr int kMovieWalkLimit = 900;
// Movie time between the two pictures compared, in seconds: the bar crosses
// the three-second movie once, so it moves a sixth of the width in that time.
constexpr double kMovieAdvance = 0.5;
constexpr int kBarTravelShare = 10;  // the bar moves at least a tenth of the width

struct MovieRgb {
    int r, g, b;
};

// Pixel at a share of the frame's width and height from the top-left.
MovieRgb framePixel(float across, float down) {
    cocos2d::Image* frame = cocos2d::utils::readFrame();
    if (frame == nullptr) return {-1, -1, -1};
    const int x = static_cast<int>(across * static_cast<float>(frame->getWidth() - 1));
    const int y = static_cast<int>(down * static_cast<float>(frame->getHeight() - 1));
    const unsigned char* p = frame->getData() + (static_cast<size_t>(y) * frame->getWidth() + x) * 4;
    return {p[0], p[1], p[2]};
}

// The leftmost column of the movie's lamp-yellow bar across the middle row
// of the window (-1 when no pixel of it shows), and whether that row holds
// more than one colour.
struct MiddleRow {
    int barColumn = -1;
    bool manyColours = false;
    int width = 0;
};

MiddleRow middleRow() {
    MiddleRow row;
    cocos2d::Image* frame = cocos2d::utils::readFrame();
    if (frame == nullptr) return row;
    row.width = frame->getWidth();
    const unsigned char* line = frame->getData() + static_cast<size_t>(frame->getHeight() / 2) * frame->getWidth() * 4;
    for (int x = 0; x < frame->getWidth(); ++x) {
        const unsigned char* p = line + static_cast<size_t>(x) * 4;
        if (row.barColumn < 0 && p[0] > 200 && p[1] > 160 && p[2] < 120) row.barColumn = x;
        if (p[0] != line[0] || p[1] != line[1] || p[2] != line[2]) row.manyColours = true;
    }
    return row;
}

void expectNearRgb(MovieRgb got, MovieRgb want, int tolerance, const char* what) {
    EXPECT_LE(std::abs(got.r - want.r), tolerance) << what << " r=" << got.r;
    EXPECT_LE(std::abs(got.g - want.g), tolerance) << what << " g=" << got.g;
    EXPECT_LE(std::abs(got.b - want.b), tolerance) << what << " b=" << got.b;
}

TEST(DemoMovieGLTest, TheAttractMoviePlaysAndEndsIntoTheTitle) {
    apptest::playFreshDemoGame([&](AppDelegate& app, apptest::PadWalk& walk) {
        ASSERT_TRUE(walk.run({
            apptest::waitForScene(kSceneLogo, kMovieWalkLimit),
            apptest::tapUntilScene(PadButton::kDecide, kSceneDemoMovie, kMovieWalkLimit),
        })) << walk.failure();
        // Frames pass until the first picture has been decoded and shown.
        DemoMovieScene* movie = nullptr;
        for (cocos2d::Node* child : cocos2d::Director::getInstance()->getRunningScene()->getChildren()) {
            if (movie == nullptr) movie = dynamic_cast<DemoMovieScene*>(child);
        }
        ASSERT_NE(movie, nullptr);
        const auto shownBy = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (movie->getPlayer()->getShownTime() < 0.0 && std::chrono::steady_clock::now() < shownBy) {
            ASSERT_TRUE(app.runOnePass());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(app.runOnePass());

        // The 4:3 movie fills the 4:3 window: the dusk sky, darker above.
        expectNearRgb(framePixel(0.5f, 0.2f), {32, 46, 114}, 30, "sky above");
        expectNearRgb(framePixel(0.5f, 0.9f), {74, 102, 198}, 30, "sky below");

        // The lamp-yellow bar sweeps across it as the movie plays: a later
        // picture shows it further right.
        const MiddleRow early = middleRow();
        EXPECT_TRUE(early.manyColours) << "the picture is not one flat colour";
        ASSERT_GE(early.barColumn, 0) << "the bar shows";
        const double earlyTime = movie->getPlayer()->getShownTime();
        const auto laterBy = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (currentSceneId == kSceneDemoMovie &&
               movie->getPlayer()->getShownTime() < earlyTime + kMovieAdvance &&
               std::chrono::steady_clock::now() < laterBy) {
            ASSERT_TRUE(app.runOnePass());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(currentSceneId, kSceneDemoMovie) << "the movie ended before a later picture showed";
        ASSERT_TRUE(app.runOnePass());
        const MiddleRow later = middleRow();
        EXPECT_TRUE(later.manyColours);
        EXPECT_GT(later.barColumn, early.barColumn + later.width / kBarTravelShare)
            << "the later picture shows the bar further right";

        // Three seconds of movie, then the title.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (currentSceneId == kSceneDemoMovie && std::chrono::steady_clock::now() < deadline) {
            ASSERT_TRUE(app.runOnePass());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(currentSceneId, kSceneTitle);
    });
}

}  // namespace
