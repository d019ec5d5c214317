/*
 * A queue of whole interleaved frames in one flat array: readFrame_ marks the oldest frame and
 * queuedFrames_ counts the frames held, so the write position is derived instead of stored. Both
 * write calls end in append, which adds at the tail, while read takes from the head. Each transfer
 * needs at most two runs, split where the array ends. After a failed reset the capacity is zero
 * and nothing is moved.
 */
#include "platform/AudioRingBuffer.h"

#include <algorithm>
#include <cstring>

namespace platform::audio {

bool AudioRingBuffer::reset(size_t capacityFrames, int channels) {
    if (capacityFrames == 0 || channels <= 0) {
        samples_.clear();
        capacityFrames_ = 0;
        channels_ = 0;
        clear();
        return false;
    }
    samples_.assign(capacityFrames * static_cast<size_t>(channels), 0.0f);
    capacityFrames_ = capacityFrames;
    channels_ = channels;
    clear();
    return true;
}

void AudioRingBuffer::clear() {
    readFrame_ = 0;
    queuedFrames_ = 0;
}

size_t AudioRingBuffer::write(const float* frames, size_t count) {
    return frames == nullptr ? 0 : append(frames, count);
}

size_t AudioRingBuffer::writeSilence(size_t count) {
    return append(nullptr, count);
}

size_t AudioRingBuffer::append(const float* frames, size_t count) {
    const size_t total = std::min(count, freeFrames());
    const size_t channels = static_cast<size_t>(channels_);
    size_t done = 0;
    while (done < total) {
        // With capacity 8, readFrame_ 2 and 4 queued, writing 4 frames starts at (2 + 4) % 8 = 6
        // and fills 6 and 7; the second pass starts at 0. A zero capacity makes total 0, so the
        // modulo is not reached.
        const size_t writeFrame = (readFrame_ + queuedFrames_) % capacityFrames_;
        const size_t run = std::min(total - done, capacityFrames_ - writeFrame);
        float* dst = samples_.data() + writeFrame * channels;
        if (frames != nullptr) {
            std::memcpy(dst, frames + done * channels, run * channels * sizeof(float));
        } else {
            std::fill(dst, dst + run * channels, 0.0f);
        }
        queuedFrames_ += run;
        done += run;
    }
    return total;
}

size_t AudioRingBuffer::read(void* out, size_t count) {
    auto* dst = static_cast<unsigned char*>(out);
    const size_t frameBytes = static_cast<size_t>(channels_) * sizeof(float);
    const size_t taken = std::min(count, queuedFrames_);
    size_t done = 0;
    while (done < taken) {
        const size_t run = std::min(taken - done, capacityFrames_ - readFrame_);
        std::memcpy(dst + done * frameBytes, samples_.data() + readFrame_ * static_cast<size_t>(channels_),
                    run * frameBytes);
        readFrame_ = (readFrame_ + run) % capacityFrames_;
        queuedFrames_ -= run;
        done += run;
    }
    // With no channels frameBytes is 0 and out stays untouched.
    if (count > taken && frameBytes > 0) {
        std::memset(dst + taken * frameBytes, 0, (count - taken) * frameBytes);
    }
    return taken;
}

}  // namespace platform::audio
