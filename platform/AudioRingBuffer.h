// A ring of interleaved float frames between the output renderer and the
// audio callback. Not locked: the owner serialises access.
#pragma once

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
    size_t queuedFrames() const { return queuedFrames_; }
    size_t freeFrames() const { return capacityFrames_ - queuedFrames_; }

    // Appends up to `frames` frames (as many as fit); returns how many.
    size_t write(const float* frames, size_t count);
    size_t writeSilence(size_t count);
    // Moves up to `count` queued frames to `out` (any alignment) and fills the
    // rest of the `count` frames with zeros; returns the frames taken.
    size_t read(void* out, size_t count);

private:
    size_t append(const float* frames, size_t count);  // null = zeros

    std::vector<float> samples_;
    size_t capacityFrames_ = 0;
    int channels_ = 0;
    size_t readFrame_ = 0;
    size_t queuedFrames_ = 0;
};

}  // namespace platform::audio
