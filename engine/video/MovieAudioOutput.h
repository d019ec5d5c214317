#pragma once

// A movie's sound: an SDL audio device of its own (apart from the sound
// engine's), fed in 16-bit samples by the decoding thread, and the clock the
// pictures are timed by: the movie time of the sample playing now.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct AVFrame;
struct SwrContext;

namespace cocos2d {
namespace experimental {
namespace ui {

class MovieAudioOutput {
public:
    MovieAudioOutput() = default;
    MovieAudioOutput(const MovieAudioOutput&) = delete;
    MovieAudioOutput& operator=(const MovieAudioOutput&) = delete;
    ~MovieAudioOutput();

    // Main thread. False, with the reason, when no device can be opened.
    // A rate outside 8 to 192 kHz (a damaged header's) is played at the
    // nearest of them.
    bool open(int sampleRate, int channels, std::string* reason);
    // Main thread: closes the device; later frames are dropped.
    void close();
    bool isOpen() const;
    void setPaused(bool paused);

    // Decoding thread: converts one decoded frame (any layout, rate and
    // sample format) and queues it. time is the movie time at which the
    // sound starts (kept from the first frame).
    bool queueFrame(const AVFrame* frame, double time, std::string* reason);
    // Seconds of sound queued and not yet played.
    double queuedSeconds() const;
    // The movie time of the sample playing now. False when nothing is queued
    // (not started yet, starved or finished).
    bool playingTime(double* time) const;
    // Bytes handed to the device since it opened.
    uint64_t queuedBytesTotal() const;

private:
    bool convert(const AVFrame* frame, std::string* reason);

    mutable std::mutex mutex_;
    uint32_t device_ = 0;
    bool sdlStarted_ = false;
    int rate_ = 0;
    int channels_ = 0;
    double startTime_ = -1.0;
    uint64_t queuedTotal_ = 0;
    // Owned by the decoding thread.
    SwrContext* resampler_ = nullptr;
    int resamplerFormat_ = -1;
    int resamplerRate_ = 0;
    int resamplerChannels_ = 0;
    std::vector<uint8_t> samples_;
    size_t sampleBytes_ = 0;
};

}  // namespace ui
}  // namespace experimental
}  // namespace cocos2d
