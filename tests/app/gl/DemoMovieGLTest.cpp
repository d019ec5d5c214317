// The attract movie of the demo data: after the logo the demo movie scene
// shows the movie's pictures over the whole window as it plays (the ford's
// lamps lit one by one as night falls), its end leads to the title by
// itself, and the decide key skips it halfway.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

#include "app/AppDelegate.h"
#include "app/intro/DemoMovieScene.h"
#include "core/state/GameWork.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Utils.h"
#include "engine/renderer/Image.h"
#include "engine/video/VideoPlayer.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/support/MovieLamps.h"
#include "tools/demodata/DemoCanvasScenery.h"
#include "ui/input/PadButton.h"

namespace {

// Most frames any one step may take: the logo alone lasts nine seconds.
constexpr int kMovieWalkLimit = 900;
// The movie's picture, which fills the 4:3 window.
constexpr int kMovieWidth = 320;
constexpr int kMovieHeight = 240;
// Movie time by which the picture has faded in, and after which the lamps
// are no longer watched: the last one is lit by then, and the movie fades
// out at its end, a second later.
constexpr double kFadedIn = 1.0;
constexpr double kLampsWatchedUntil = 10.0;
// Waits on the wall clock, far beyond the movie's own times.
constexpr auto kFirstPictureWait = std::chrono::seconds(10);
constexpr auto kMovieEndWait = std::chrono::seconds(60);
// Frames a skipped movie may take to hand over to the title.
constexpr int kSkipFrames = 120;

DemoMovieScene* runningMovie() {
    DemoMovieScene* movie = nullptr;
    for (cocos2d::Node* child : cocos2d::Director::getInstance()->getRunningScene()->getChildren()) {
        if (movie == nullptr) movie = dynamic_cast<DemoMovieScene*>(child);
    }
    return movie;
}

// From the start to the movie, until its first picture shows.
DemoMovieScene* walkToMovie(AppDelegate& app, apptest::PadWalk& walk) {
    EXPECT_TRUE(walk.run({
        apptest::waitForScene(kSceneLogo, kMovieWalkLimit),
        apptest::tapUntilScene(PadButton::kDecide, kSceneDemoMovie, kMovieWalkLimit),
    })) << walk.failure();
    DemoMovieScene* movie = runningMovie();
    if (movie == nullptr) return nullptr;
    const auto shownBy = std::chrono::steady_clock::now() + kFirstPictureWait;
    while (movie->getPlayer()->getShownTime() < 0.0 && std::chrono::steady_clock::now() < shownBy) {
        if (!app.runOnePass()) return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return movie;
}

// What the window shows of the movie: how many of the ford's lamps burn
// (their heads yellow, an unlit one grey) and whether the middle row holds
// more than one colour.
struct MovieLook {
    int litLamps = 0;
    bool manyColours = false;
};

MovieLook lookAtMovie() {
    MovieLook look;
    cocos2d::Image* frame = cocos2d::utils::readFrame();
    if (frame == nullptr) return look;
    const int w = frame->getWidth();
    const int h = frame->getHeight();
    const auto pixel = [&](int x, int y) { return frame->getData() + (static_cast<size_t>(y) * w + x) * 4; };
    look.litLamps = testsupport::movieLampsLit(kMovieWidth, kMovieHeight, w, h, pixel);
    const unsigned char* row = pixel(0, h / 2);
    for (int x = 1; x < w && !look.manyColours; ++x) look.manyColours = !std::equal(row, row + 3, pixel(x, h / 2));
    return look;
}

TEST(DemoMovieGLTest, TheAttractMovieLightsTheLampsOneByOneAndEndsIntoTheTitle) {
    apptest::playFreshDemoGame([&](AppDelegate& app, apptest::PadWalk& walk) {
        DemoMovieScene* movie = walkToMovie(app, walk);
        ASSERT_NE(movie, nullptr);
        ASSERT_GE(movie->getPlayer()->getShownTime(), 0.0) << "the first picture shows";

        // Every frame until the end: the lamps burning, in the order shown.
        std::vector<int> lit;
        bool drawn = false;
        const auto deadline = std::chrono::steady_clock::now() + kMovieEndWait;
        while (currentSceneId == kSceneDemoMovie && std::chrono::steady_clock::now() < deadline) {
            ASSERT_TRUE(app.runOnePass());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (currentSceneId != kSceneDemoMovie) break;
            const double shown = movie->getPlayer()->getShownTime();
            if (shown < kFadedIn || shown > kLampsWatchedUntil) continue;
            const MovieLook look = lookAtMovie();
            drawn = drawn || look.manyColours;
            if (lit.empty() || lit.back() != look.litLamps) lit.push_back(look.litLamps);
        }
        EXPECT_EQ(currentSceneId, kSceneTitle) << "the movie's end leads to the title";
        EXPECT_TRUE(drawn) << "the pictures are not one flat colour";
        // Dark at first, all five at the end, lit one after another (a busy
        // machine may pass over a few of the steps between).
        ASSERT_FALSE(lit.empty());
        EXPECT_EQ(lit.front(), 0);
        EXPECT_EQ(lit.back(), kSceneryLampPosts);
        EXPECT_TRUE(std::is_sorted(lit.begin(), lit.end())) << "a lit lamp stays lit";
        EXPECT_GE(lit.size(), 3u) << "the lamps are lit one by one";
    });
}

TEST(DemoMovieGLTest, DecideSkipsTheMovieHalfwayToTheTitle) {
    apptest::playFreshDemoGame([&](AppDelegate& app, apptest::PadWalk& walk) {
        DemoMovieScene* movie = walkToMovie(app, walk);
        ASSERT_NE(movie, nullptr);
        // Once the first lamp burns, a press of decide.
        const auto deadline = std::chrono::steady_clock::now() + kMovieEndWait;
        while (currentSceneId == kSceneDemoMovie && lookAtMovie().litLamps == 0 &&
               std::chrono::steady_clock::now() < deadline) {
            ASSERT_TRUE(app.runOnePass());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(currentSceneId, kSceneDemoMovie) << "the movie ended before a lamp was lit";
        const double pressedAt = movie->getPlayer()->getShownTime();
        ASSERT_TRUE(walk.run({apptest::tap(PadButton::kDecide), apptest::waitForScene(kSceneTitle, kSkipFrames)}))
            << walk.failure() << " (pressed at " << pressedAt << " s of the movie)";
    });
}

}  // namespace
