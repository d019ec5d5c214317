// A ring of interleaved float frames between the output renderer and the
// audio callback. Lock-free for one producer and one consumer: one thread
// writes (write, writeSilence), one other thread reads (read), and either
// may ask how full it is. reset() and clear() need both sides quiet.
#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace platform::audio {

class AudioRingBuffer {
public:
    // Sizes the ring and empties it; false (and an unusable ring) when either
    // value is not positive.
    bool reset(size_t capacityFrames, int channels);
    void clear();

    size_t capacityFrames() const { return capacityFrames_; }
    int channels() const { return channels_; }
    // Exact for the calling side's own end; the other side only adds to
    // what it sees (the producer sees more free, the consumer more queued).
    size_t queuedFrames() const;
    size_t freeFrames() const { return capacityFrames_ - queuedFrames(); }

    // Producer: appends up to `count` frames (as many as fit); returns how many.
    size_t write(const float* frames, size_t count);
    size_t writeSilence(size_t count);
    // Consumer: moves up to `count` queued frames to `out` (any alignment)
    // and fills the rest of the `count` frames with zeros; returns the
    // frames taken.
    size_t read(void* out, size_t count);

private:
    size_t append(const float* frames, size_t count);  // null = zeros

    std::vector<float> samples_;
    size_t capacityFrames_ = 0;
    int channels_ = 0;
    // Frames written and read since the last clear; each only moves forward,
    // and only on its own side. Apart so the two sides do not share a cache line.
    alignas(64) std::atomic<size_t> written_{0};
    alignas(64) std::atomic<size_t> read_{0};
};

}  // namespace platform::audio
