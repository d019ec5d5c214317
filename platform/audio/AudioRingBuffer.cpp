/*
 * Moves interleaved float frames from one producer to one consumer through a fixed vector. Two
 * running frame counts take the place of wrapped positions: their difference is the fill level,
 * and each count modulo the capacity is a place in the ring. Each side copies its samples first
 * and then publishes its own count with release order, which the other side loads with acquire.
 */
#include "platform/audio/AudioRingBuffer.h"

#include <algorithm>
#include <cstring>

namespace platform::audio {

bool AudioRingBuffer::reset(size_t capacityFrames, int channels) {
    // An unusable ring has capacity 0 and equal counts, so append() and read() move nothing and
    // never reach their modulo by zero.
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
    written_.store(0, std::memory_order_relaxed);
    read_.store(0, std::memory_order_relaxed);
}

size_t AudioRingBuffer::queuedFrames() const {
    // Read first: it only grows towards `written`, so the difference never
    // goes below zero.
    const size_t read = read_.load(std::memory_order_acquire);
    const size_t written = written_.load(std::memory_order_acquire);
    return written - read;
}

size_t AudioRingBuffer::write(const float* frames, size_t count) {
    return frames == nullptr ? 0 : append(frames, count);
}

size_t AudioRingBuffer::writeSilence(size_t count) {
    return append(nullptr, count);
}

size_t AudioRingBuffer::append(const float* frames, size_t count) {
    const size_t written = written_.load(std::memory_order_relaxed);  // our own end
    // Acquire: the consumer has finished copying out whatever it released.
    const size_t queued = written - read_.load(std::memory_order_acquire);
    // Frames that do not fit are left out at the end of the request; queued ones are not
    // overwritten.
    const size_t total = std::min(count, capacityFrames_ - queued);
    const size_t channels = static_cast<size_t>(channels_);
    size_t done = 0;
    while (done < total) {
        // A run ends at the end of the vector. With capacity 8, written 6 and read 2, a request
        // for 5 frames is cut to 4: two go to frames 6 and 7, two to frames 0 and 1, and
        // `written_` becomes 10.
        const size_t writeFrame = (written + done) % capacityFrames_;
        const size_t run = std::min(total - done, capacityFrames_ - writeFrame);
        float* dst = samples_.data() + writeFrame * channels;
        if (frames != nullptr) {
            std::memcpy(dst, frames + done * channels, run * channels * sizeof(float));
        } else {
            std::fill(dst, dst + run * channels, 0.0f);
        }
        done += run;
    }
    // Release: the samples are in place before the consumer can see them.
    written_.store(written + total, std::memory_order_release);
    return total;
}

size_t AudioRingBuffer::read(void* out, size_t count) {
    auto* dst = static_cast<unsigned char*>(out);
    const size_t frameBytes = static_cast<size_t>(channels_) * sizeof(float);
    const size_t read = read_.load(std::memory_order_relaxed);  // our own end
    const size_t taken = std::min(count, written_.load(std::memory_order_acquire) - read);
    size_t done = 0;
    while (done < taken) {
        const size_t readFrame = (read + done) % capacityFrames_;
        const size_t run = std::min(taken - done, capacityFrames_ - readFrame);
        std::memcpy(dst + done * frameBytes, samples_.data() + readFrame * static_cast<size_t>(channels_),
                    run * frameBytes);
        done += run;
    }
    // Release: the frames are copied out before the producer may reuse them.
    read_.store(read + taken, std::memory_order_release);
    // A ring that runs dry gives silence: with 100 frames queued and 256 asked for, the last 156
    // are zeroed.
    if (count > taken && frameBytes > 0) {
        std::memset(dst + taken * frameBytes, 0, (count - taken) * frameBytes);
    }
    return taken;
}

}  // namespace platform::audio
