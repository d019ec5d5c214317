// What opening a movie bounds before a byte of it is decoded: a stream
// whose own headers name a far larger picture than its container would
// otherwise make libav allocate hundreds of megabytes for a file of a few
// kilobytes.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

extern "C" {
#include <libavutil/mem.h>
}

#include "engine/video/MovieDecoder.h"
#include "tests/support/MovieFixture.h"
#include "tests/support/ScratchFolder.h"

namespace movielimits {

using cocos2d::experimental::ui::MovieDecoder;

TEST(MovieDecoderLimitsTest, AnOpenedMovieBoundsEveryBlockLibavAllocates) {
    testsupport::ScratchFolder folder;
    std::string error;
    ASSERT_TRUE(moviefixture::writeNumberedMovie(folder.path() + "small.mkv", {16, 12, 2, 12, 0, true}, &error)) << error;
    std::atomic<bool> stop{false};
    std::string reason;
    const std::unique_ptr<MovieDecoder> decoder = MovieDecoder::open(folder.path() + "small.mkv", &stop, &reason);
    ASSERT_NE(decoder, nullptr) << reason;

    // A picture of the largest allowed size still fits; a block past the
    // bound is refused.
    void* largestPicture = av_malloc(static_cast<size_t>(MovieDecoder::kMaxArea) * 4);
    void* pastTheBound = av_malloc(MovieDecoder::kLargestAllocation + 1);
    EXPECT_NE(largestPicture, nullptr);
    EXPECT_EQ(pastTheBound, nullptr);
    av_free(largestPicture);
    av_free(pastTheBound);
}

}  // namespace movielimits
