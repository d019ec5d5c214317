// The hand-over of decoded pictures from the decoding thread to the main
// thread, driven here from one thread: pictures come out in the order of
// their times, the one due is the newest whose time has come, and the
// pictures passed over or given back are the ones filled next.
#include "engine/video/MoviePictureQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

using cocos2d::experimental::ui::MoviePictureQueue;
using cocos2d::experimental::ui::VideoPicture;

// A picture of the queue, marked by its width, queued with its time.
void queuePicture(MoviePictureQueue& queue, int mark, double time) {
    const std::atomic<bool> stop{false};
    std::unique_ptr<VideoPicture> picture = queue.acquire(stop);
    ASSERT_NE(picture, nullptr);
    picture->width = mark;
    picture->time = time;
    queue.push(std::move(picture));
}

TEST(MoviePictureQueueTest, TheNewestDuePictureIsShownAndTheOthersAreFilledAgain) {
    constexpr int kPictures = 3;
    MoviePictureQueue queue(kPictures);
    const std::atomic<bool> stop{false};
    // Many rounds, so the queue's order holds however often it has wrapped.
    int mark = 0;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        const double start = round * 1.0;
        queuePicture(queue, ++mark, start + 0.1);
        queuePicture(queue, ++mark, start + 0.2);
        queuePicture(queue, ++mark, start + 0.3);
        EXPECT_EQ(queue.takeDue(start), nullptr);  // none due yet
        std::unique_ptr<VideoPicture> shown = queue.takeDue(start + 0.25);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->width, mark - 1);  // the second: the first was passed over
        EXPECT_FALSE(queue.empty());
        // The picture passed over is free again; the one shown goes back too.
        std::unique_ptr<VideoPicture> refilled = queue.acquire(stop);
        ASSERT_NE(refilled, nullptr);
        EXPECT_EQ(refilled->width, mark - 2);
        queue.recycle(std::move(refilled));
        queue.recycle(std::move(shown));
        std::unique_ptr<VideoPicture> last = queue.takeDue(start + 0.9);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->width, mark);
        EXPECT_TRUE(queue.empty());
        queue.recycle(std::move(last));
    }
}

TEST(MoviePictureQueueTest, PicturesQueuedBeyondThoseHandedOutKeepTheirOrder) {
    MoviePictureQueue queue(2);
    queuePicture(queue, 1, 0.1);
    queuePicture(queue, 2, 0.2);
    // Pictures of the caller's own, more than the queue handed out.
    for (int extra = 3; extra <= 5; ++extra) {
        auto picture = std::make_unique<VideoPicture>();
        picture->width = extra;
        picture->time = 0.1 * extra;
        queue.push(std::move(picture));
    }
    for (int mark = 1; mark <= 5; ++mark) {
        std::unique_ptr<VideoPicture> shown = queue.takeDue(0.1 * mark + 0.01);
        ASSERT_NE(shown, nullptr) << mark;
        EXPECT_EQ(shown->width, mark);
    }
    EXPECT_TRUE(queue.empty());
}

}  // namespace
