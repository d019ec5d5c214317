// The movie reader on any bytes: the input is written as a movie file,
// opened as the player opens it and decoded on a thread of its own while
// this thread takes the pictures, as the player's main thread does. A movie
// with sound gets a sound output as in the player, on SDL's dummy driver
// (which plays nothing, at a device's pace; outputs are kept open from one
// input to the next): the decoder converts and queues its sound there
// while this thread reads the sound's clock, and pauses and resumes it
// once, as a game going to the background and back does. After
// a number of pictures, or of seconds of sound, the decoding is stopped, as
// a player that leaves does. Every picture taken keeps to the allowed size
// and holds all its pixels, every time stamp is a number, the sound's clock
// never runs back and the sound queued is whole samples, and the decoding
// ends.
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
#include <vector>

#include "engine/video/MovieAudioOutput.h"
#include "engine/video/MovieDecoder.h"
#include "engine/video/MoviePictureQueue.h"
#include "tests/fuzz/SystemLibraryLeaks.h"
#include "tests/support/FuzzFileSet.h"

namespace {

using cocos2d::experimental::ui::MovieAudioOutput;
using cocos2d::experimental::ui::MovieDecoder;
using cocos2d::experimental::ui::MovieStreamInfo;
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
// Seconds of sound waiting to be played at which the decoding is stopped:
// less than the half second the decoder queues ahead, so that it seldom
// waits for the dummy device to play its sound out at a device's pace.
constexpr double kSoundBeforeStop = 0.4;
// The sound output's samples: signed 16-bit.
constexpr int kSoundSampleBytes = 2;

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

// Sound outputs kept open from one input to the next: a movie takes one of
// its rate and channels whose sound has all been played, else a new one.
// Closing a device on the dummy driver waits for two of its periods (0.1 s
// at 22 kHz, ten times what decoding a small movie takes), so one is closed
// only when more than kOutputsKept are busy or of other formats, and once
// a process after its movie, as the player closes every movie's.
class SoundOutputs {
public:
    // An open output of this rate and channels with nothing queued, or
    // null, with the reason, when no device opens.
    MovieAudioOutput* take(int rate, int channels, std::string* problem) {
        for (const Kept& kept : kept_) {
            if (kept.rate == rate && kept.channels == channels && kept.output->isOpen() &&
                kept.output->queuedSeconds() == 0.0) {
                return kept.output.get();
            }
        }
        size_t slot = kept_.size();
        if (slot < kOutputsKept) {
            kept_.emplace_back();
        } else {
            slot = replacedNext_;
            replacedNext_ = (replacedNext_ + 1) % kOutputsKept;
        }
        Kept& kept = kept_[slot];
        kept.output.reset();  // closes its device before the next opens
        kept = Kept{std::make_unique<MovieAudioOutput>(), rate, channels};
        if (!kept.output->open(rate, channels, problem)) return nullptr;
        return kept.output.get();
    }
    // After the movie that took it: the first output taken is closed and
    // destroyed.
    void giveBack(const MovieAudioOutput* output) {
        if (closedOne_) return;
        for (auto it = kept_.begin(); it != kept_.end(); ++it) {
            if (it->output.get() != output) continue;
            kept_.erase(it);
            closedOne_ = true;
            return;
        }
    }

private:
    static constexpr size_t kOutputsKept = 16;
    struct Kept {
        std::unique_ptr<MovieAudioOutput> output;
        int rate = 0;
        int channels = 0;
    };
    std::vector<Kept> kept_;
    size_t replacedNext_ = 0;
    bool closedOne_ = false;
};

SoundOutputs& soundOutputs() {
    static SoundOutputs outputs;
    return outputs;
}

// One movie's sound, on an output of the dummy driver, when it has sound.
class MovieSound {
public:
    explicit MovieSound(const MovieStreamInfo& info) {
        if (!info.hasAudio) return;
        if (info.audioRate <= 0 || (info.audioChannels != 1 && info.audioChannels != 2)) std::abort();
        static const bool silent = ::setenv("SDL_AUDIODRIVER", "dummy", 1) == 0;
        if (!silent) std::abort();
        std::string problem;
        output_ = soundOutputs().take(info.audioRate, info.audioChannels, &problem);
        if (output_ == nullptr) {
            if (problem.empty()) std::abort();  // a refusal always says why
            return;
        }
        frameBytes_ = info.audioChannels * kSoundSampleBytes;
        queuedBefore_ = output_->queuedBytesTotal();
    }
    // The output the decoder feeds; null without sound.
    MovieAudioOutput* output() const { return output_; }

    // The clock and the queue read as the player's main thread reads them:
    // the clock never runs back. True once the decoder has queued as much
    // sound as this harness lets it.
    bool check() {
        if (output_ == nullptr) return false;
        const double waiting = output_->queuedSeconds();
        if (!std::isfinite(waiting) || waiting < 0.0) std::abort();
        double time = 0.0;
        if (output_->playingTime(&time)) {
            if (!std::isfinite(time) || time < lastTime_) std::abort();
            lastTime_ = time;
        }
        return waiting >= kSoundBeforeStop;
    }
    // As the player does when the game goes to the background and back.
    void pauseAndResume() const {
        if (output_ == nullptr) return;
        output_->setPaused(true);
        output_->setPaused(false);
    }
    // Once the decoding has ended: whole samples were queued.
    void finish() {
        if (output_ == nullptr) return;
        check();
        if ((output_->queuedBytesTotal() - queuedBefore_) % static_cast<uint64_t>(frameBytes_) != 0) std::abort();
        soundOutputs().giveBack(output_);
        output_ = nullptr;
    }

private:
    MovieAudioOutput* output_ = nullptr;
    int frameBytes_ = 0;
    uint64_t queuedBefore_ = 0;
    double lastTime_ = 0.0;  // a sound starts at movie time 0 or later
};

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
    MovieSound sound(decoder->info());
    MoviePictureQueue pictures(kPicturesInCirculation);
    std::atomic<bool> decoding{true};
    std::thread worker([&] {
        decoder->run(pictures, sound.output(), stop, &reason);
        decoding.store(false);
        pictures.wake();
    });
    auto stopDecoding = [&] {
        stop.store(true);
        pictures.wake();
    };
    int taken = 0;
    while (decoding.load() || !pictures.empty()) {
        if (sound.check()) stopDecoding();
        std::unique_ptr<VideoPicture> picture = pictures.takeDue(1e300);
        if (!picture) {
            std::this_thread::sleep_for(kLookAgainAfter);
            continue;
        }
        checkPicture(*picture);
        pictures.recycle(std::move(picture));
        ++taken;
        if (taken == 1) sound.pauseAndResume();
        if (taken == kPicturesBeforeStop) stopDecoding();
    }
    worker.join();
    sound.finish();
    if (!std::isfinite(decoder->endTime())) std::abort();
    return 0;
}
