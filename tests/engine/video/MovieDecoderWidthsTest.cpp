// Movies of the widths at which the picture converter's blocks run past a
// row's end (2 and 4 pixels, under 16; 424 and 426, 8 and 10 past a
// multiple of 16) decode as a 320-pixel one does: each picture whole, in
// its colour and in order, while the pictures are taken back and reused.
// Under the sanitizer build a conversion that wrote past its picture ends
// the run.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/video/MovieDecoder.h"
#include "engine/video/MoviePictureQueue.h"
#include "tests/support/MovieFixture.h"
#include "tests/support/ScratchFolder.h"

namespace moviewidths {

using cocos2d::experimental::ui::MovieDecoder;
using cocos2d::experimental::ui::MoviePictureQueue;
using cocos2d::experimental::ui::VideoPicture;

// Pictures in circulation: fewer than the movie has, so they are reused.
constexpr size_t kPicturesInCirculation = 3;

TEST(MovieDecoderWidthsTest, EveryPictureDecodesWholeInItsColour) {
    struct Case {
        int width, height;
    };
    const Case cases[] = {{2, 2}, {4, 4}, {2, 6}, {424, 240}, {426, 240}, {320, 240}};
    constexpr int kFrames = 5;
    constexpr int kRate = 12;
    testsupport::ScratchFolder folder;
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(name);
        std::string error;
        ASSERT_TRUE(moviefixture::writeNumberedMovie(folder.path() + name + ".mkv",
                                                     {c.width, c.height, kFrames, kRate, 0, true}, &error))
            << error;
        std::atomic<bool> stop{false};
        std::string reason;
        const std::unique_ptr<MovieDecoder> decoder = MovieDecoder::open(folder.path() + name + ".mkv", &stop, &reason);
        ASSERT_NE(decoder, nullptr) << reason;
        MoviePictureQueue queue(kPicturesInCirculation);
        std::atomic<bool> decoding{true};
        bool whole = false;
        std::thread worker([&] {
            whole = decoder->run(queue, nullptr, stop, &reason);
            decoding.store(false);
        });
        // Each picture taken at the middle of its time, so none is passed over.
        std::vector<int> numbers;
        int next = 0;
        while (decoding.load() || !queue.empty()) {
            std::unique_ptr<VideoPicture> picture = queue.takeDue((next + 0.5) / kRate);
            if (!picture) {
                // Once the decoder is done, a queued picture that is not due
                // yet means the one looked for never came: look for the next.
                if (!decoding.load() && !queue.empty()) ++next;
                std::this_thread::yield();
                continue;
            }
            ++next;
            EXPECT_EQ(picture->width, c.width);
            EXPECT_EQ(picture->height, c.height);
            ASSERT_EQ(picture->rgba.size(), static_cast<size_t>(c.width) * c.height * 4);
            // The first and the last pixel tell the same number.
            const uint8_t* first = picture->rgba.data();
            const uint8_t* last = picture->rgba.data() + picture->rgba.size() - 4;
            const int number = moviefixture::numberOfColour(first[0], first[1], first[2]);
            EXPECT_EQ(moviefixture::numberOfColour(last[0], last[1], last[2]), number);
            numbers.push_back(number);
            queue.recycle(std::move(picture));
        }
        worker.join();
        EXPECT_TRUE(whole) << reason;
        EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3, 4}));
    }
}

}  // namespace moviewidths
