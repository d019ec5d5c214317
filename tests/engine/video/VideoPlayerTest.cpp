/*
 * Checks when the video player reports its events, using files that do not exist so that no
 * decoding is involved. play() logs the failure at once but leaves COMPLETED to a later frame, and
 * the tests act in that gap: they stop the player, remove it or switch scenes. Events gather in
 * the fixture's list through the listener, and frame() moves time on. Stderr is captured around
 * play(), either to check the log line or to keep it out of the test output.
 */
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/EngineFixture.h"

namespace {

using cocos2d::experimental::ui::VideoPlayer;
using Type = VideoPlayer::EventType;

class VideoPlayerTest : public enginetest::EngineTest {
protected:
    // The player returned belongs to no scene yet; the test must add it to one before the next
    // pool drain, or it is destroyed.
    VideoPlayer* makePlayer() {
        VideoPlayer* player = VideoPlayer::create();
        player->setFileName("001.dat");
        player->addEventListener([this](cocos2d::Ref*, Type type) { events.push_back(type); });
        return player;
    }
    std::vector<Type> events;
};

TEST_F(VideoPlayerTest, CompletesInTheNextFrameOnce) {
    cocos2d::Scene* scene = runScene();
    VideoPlayer* player = makePlayer();
    scene->addChild(player);
    testing::internal::CaptureStderr();
    player->play();  // no such file
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "VideoPlayer: 001.dat: file not found\n");
    // The failure is known by now, yet the player counts as playing until COMPLETED is reported,
    // and the listener is not called from inside play().
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(events.empty());
    frame();
    EXPECT_EQ(events, std::vector<Type>{Type::COMPLETED});
    EXPECT_FALSE(player->isPlaying());
    frame(3);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(VideoPlayerTest, AFileTriedAgainIsReportedOnceAndStillCompletes) {
    // The title starts its movie each time it comes back to it.
    cocos2d::Scene* scene = runScene();
    VideoPlayer* player = makePlayer();
    scene->addChild(player);
    testing::internal::CaptureStderr();
    // The names repeat both back to back and after another file, so remembering only the last name
    // logged would not be enough to give two lines.
    for (const char* name : {"001.dat", "001.dat", "002.dat", "001.dat", "002.dat"}) {
        player->setFileName(name);
        player->play();
        frame();
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "VideoPlayer: 001.dat: file not found\nVideoPlayer: 002.dat: file not found\n");
    EXPECT_EQ(events, std::vector<Type>(5, Type::COMPLETED));
}

TEST_F(VideoPlayerTest, WaitsUntilItsSceneRuns) {
    runScene();
    cocos2d::Scene* next = cocos2d::Scene::create();
    VideoPlayer* player = makePlayer();
    next->addChild(player);
    testing::internal::CaptureStderr();
    player->play();  // built before the scene is shown, as a scene's init does
    testing::internal::GetCapturedStderr();
    director()->replaceScene(next);
    frame();  // the switch happens after this frame's updates
    EXPECT_TRUE(events.empty());
    frame();
    EXPECT_EQ(events, std::vector<Type>{Type::COMPLETED});
}

TEST_F(VideoPlayerTest, StopReportsStoppedInsteadOfCompleted) {
    cocos2d::Scene* scene = runScene();
    VideoPlayer* player = makePlayer();
    scene->addChild(player);
    player->stop();  // not playing: nothing
    EXPECT_TRUE(events.empty());
    testing::internal::CaptureStderr();
    player->play();
    testing::internal::GetCapturedStderr();
    // Called before any frame has run, so the pending COMPLETED must be dropped, not merely follow
    // STOPPED.
    player->stop();
    frame(2);
    EXPECT_EQ(events, std::vector<Type>{Type::STOPPED});
}

TEST_F(VideoPlayerTest, RemovedPlayerReportsNothing) {
    cocos2d::Scene* scene = runScene();
    VideoPlayer* player = makePlayer();
    scene->addChild(player);
    testing::internal::CaptureStderr();
    player->play();
    testing::internal::GetCapturedStderr();
    player->removeFromParent();  // destroyed with the pool drain
    frame(2);
    EXPECT_TRUE(events.empty());
}

TEST_F(VideoPlayerTest, ListenerMayRemoveThePlayer) {
    cocos2d::Scene* scene = runScene();
    VideoPlayer* player = VideoPlayer::create();
    int completed = 0;
    player->addEventListener([&completed](cocos2d::Ref* sender, Type type) {
        if (type != Type::COMPLETED) return;
        ++completed;
        // Takes the player out of the scene while it is still inside its own report, so it must
        // cope with losing the scene's reference during the call.
        static_cast<VideoPlayer*>(sender)->removeFromParent();
    });
    scene->addChild(player);
    testing::internal::CaptureStderr();
    player->play();
    testing::internal::GetCapturedStderr();
    frame(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0);
}

}  // namespace
