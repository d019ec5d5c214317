// The movie reader on any bytes: the input is written as a movie file,
// opened as the player opens it and decoded on a thread of its own while
// this thread takes the pictures, as the player's main thread does. After
// a number of pictures the decoding is stopped, as a player that leaves
// does. Every picture taken keeps to the allowed size and holds all its
// pixels, every time stamp is a number, and the decoding ends.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/video/MovieDecoder.h"
#include "engine/video/MoviePictureQueue.h"
#include "tests/support/FuzzFileSet.h"

namespace {

using cocos2d::experimental::ui::MovieDecoder;
using cocos2d::experimental::ui::MoviePictureQueue;
using cocos2d::experimental::ui::VideoPicture;

constexpr size_t kPicturesInCirculation = 4;
// One decoder thread a stream: starting the player's threads for every
// input costs more than the decoding of most inputs.
constexpr int kDecoderThreads = 1;
// Pictures taken before the decoding is stopped: enough for the decoder to
// run through its steady state from a key picture, few enough that a movie
// of the largest pictures does not spend the run converting them.
constexpr int kPicturesBeforeStop = 12;
// While no picture is queued this thread waits this long between looks, so
// that on one core the decoding thread has the processor.
constexpr auto kLookAgainAfter = std::chrono::microseconds(100);

// The movie file of this process (in memory where the system allows),
// removed at exit.
class MovieFile {
public:
    MovieFile()
        : path_(fuzzfiles::inputFileRoot() /
                ("meridian-movie-fuzz-" + std::to_string(::getpid()) + ".mkv")) {}
    ~MovieFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    MovieFile(const MovieFile&) = delete;
    MovieFile& operator=(const MovieFile&) = delete;
    const std::string write(const uint8_t* data, size_t size) const {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return path_.string();
    }

private:
    std::filesystem::path path_;
};

void checkPicture(const VideoPicture& picture) {
    if (picture.width <= 0 || picture.height <= 0 || picture.width > MovieDecoder::kMaxSide ||
        picture.height > MovieDecoder::kMaxSide ||
        static_cast<long>(picture.width) * picture.height > MovieDecoder::kMaxArea) {
        std::abort();
    }
    if (picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4) std::abort();
    if (!std::isfinite(picture.time) || !std::isfinite(picture.aspectRatio)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const MovieFile file;
    const std::string path = file.write(data, size);
    std::atomic<bool> stop{false};
    std::string reason;
    const std::unique_ptr<MovieDecoder> decoder = MovieDecoder::open(path, &stop, &reason, kDecoderThreads);
    if (!decoder) {
        if (reason.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    if (decoder->info().width <= 0 || decoder->info().height <= 0) std::abort();
    MoviePictureQueue pictures(kPicturesInCirculation);
    std::atomic<bool> decoding{true};
    std::thread worker([&] {
        decoder->run(pictures, nullptr, stop, &reason);
        decoding.store(false);
        pictures.wake();
    });
    int taken = 0;
    while (decoding.load() || !pictures.empty()) {
        std::unique_ptr<VideoPicture> picture = pictures.takeDue(1e300);
        if (!picture) {
            std::this_thread::sleep_for(kLookAgainAfter);
            continue;
        }
        checkPicture(*picture);
        pictures.recycle(std::move(picture));
        if (++taken == kPicturesBeforeStop) {
            stop.store(true);
            pictures.wake();
        }
    }
    worker.join();
    if (!std::isfinite(decoder->endTime())) std::abort();
    return 0;
}
