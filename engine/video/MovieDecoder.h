#pragma once

// Opens a movie file with libav and decodes it: the best video stream into
// RGBA pictures (converted with libswscale) and the first audio stream into
// a MovieAudioOutput. Movie files are untrusted input: only local files are
// read, only plain container formats are probed, picture sizes are checked
// before anything is allocated, and every libav failure becomes a reason.

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace cocos2d {
namespace experimental {
namespace ui {

class MovieAudioOutput;
class MoviePictureQueue;

struct MovieStreamInfo {
    int width = 0;
    int height = 0;
    bool hasAudio = false;
    int audioRate = 0;
    int audioChannels = 0;  // 1 or 2, as the device plays it
    std::string audioProblem;  // why a present audio stream is not played
};

class MovieDecoder {
public:
    // Largest picture side and picture area accepted, in pixels.
    static constexpr int kMaxSide = 4096;
    static constexpr long kMaxArea = 4096L * 2304L;
    // Largest block libav may allocate once a movie has been opened: a
    // picture of the largest area at four bytes a pixel.
    static constexpr size_t kLargestAllocation = 4 * static_cast<size_t>(kMaxArea);

    // Decoder threads a stream gets unless the caller says otherwise: the
    // player's, so that a large picture decodes in time on a small machine.
    static constexpr int kDecoderThreads = 2;

    // Main thread. Null, with the reason, when the file cannot be played.
    // stop, when set, makes every file read return at once. threads: the
    // decoder threads of each stream (at least 1).
    static std::unique_ptr<MovieDecoder> open(const std::string& path, const std::atomic<bool>* stop,
                                              std::string* reason, int threads = kDecoderThreads);
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    const MovieStreamInfo& info() const { return info_; }

    // Decoding thread: decodes until the streams end (true) or stop is set
    // (true) or something fails (false, with the reason). audio may be null.
    bool run(MoviePictureQueue& pictures, MovieAudioOutput* audio, const std::atomic<bool>& stop,
             std::string* reason);
    // After run: the movie time at which the last picture or sound ends.
    double endTime() const { return endTime_; }

private:
    struct Streams;
    MovieDecoder();

    std::unique_ptr<Streams> streams_;
    MovieStreamInfo info_;
    double endTime_ = 0.0;
};

}  // namespace ui
}  // namespace experimental
}  // namespace cocos2d
