/*
 * Converts mixed eight-lane blocks into device frames. Equal rates copy frame by frame; otherwise
 * Convert interpolates between neighbouring input frames, and both paths end in WriteFrame, which
 * downmixes and clamps. The interpolation phase, the last input frame and the overshoot survive
 * between calls, so consecutive blocks must go through the same object in order, with Reset before
 * an unrelated stream.
 */
#include "sound/mixer/OutputConverter.h"

#include <cstring>

namespace TAVO::Sd::Driver::Core {
namespace {

constexpr float kHalfRoot = 0.70710677f;

float clampUnit(float x) {
    if (x > 1.0f) {
        return 1.0f;
    }
    if (x < -1.0f) {
        return -1.0f;
    }
    return x == x ? x : 0.0f;  // NaN becomes silence
}

// Lanes: 0 FL, 1 FR, 2 C, 3 LFE, 4 BL, 5 BR, 6 SL, 7 SR.
constexpr float kMono[8] = {kHalfRoot, kHalfRoot, kHalfRoot, 0.0f, 0.35355339f, 0.35355339f, 0.5f, 0.5f};
// Each row is one output channel: its own front lane in full, the centre shared by both, and the
// back and side lanes of its side reduced.
constexpr float kStereo[2][8] = {{1.0f, 0.0f, kHalfRoot, 0.0f, 0.5f, 0.0f, kHalfRoot, 0.0f},
                                 {0.0f, 1.0f, kHalfRoot, 0.0f, 0.0f, 0.5f, 0.0f, kHalfRoot}};
// Six channels have no side pair, so each side lane goes half to the front and half to the back of
// its side.
constexpr float kSix[6][8] = {{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f},
                              {0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f},
                              {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
                              {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
                              {0.0f, 0.0f, 0.0f, 0.0f, kHalfRoot, 0.0f, 0.5f, 0.0f},
                              {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, kHalfRoot, 0.0f, 0.5f}};

}  // namespace

float OutputConverter::DownmixGain(int channels, int channel, int lane) {
    if (channel < 0 || channel >= channels || lane < 0 || lane >= 8) {
        return 0.0f;
    }
    switch (channels) {
    case 1:
        return kMono[lane];
    case 6:
        return kSix[channel][lane];
    case 8:
        return channel == lane ? 1.0f : 0.0f;
    default:
        // Stereo, and the front pair of any other layout.
        return channel < 2 ? kStereo[channel][lane] : 0.0f;
    }
}

void OutputConverter::Reset() {
    // A fraction of 1 makes the first output equal the first input frame, so the zeroed previous
    // frame is not heard.
    fraction_ = 1.0f;
    std::memset(previous_, 0, sizeof previous_);
    carry_ = 0;
}

void OutputConverter::WriteFrame(const float* lanes, float* out, int channels) const {
    // The eight-channel gains are an identity matrix, so the sums can be skipped.
    if (channels == 8) {
        for (int l = 0; l < 8; ++l) {
            out[l] = clampUnit(lanes[l]);
        }
        return;
    }
    for (int c = 0; c < channels; ++c) {
        float sum = 0.0f;
        for (int l = 0; l < 8; ++l) {
            sum += lanes[l] * DownmixGain(channels, c, l);
        }
        // Clamping follows the sum because several lanes together can exceed full scale even when
        // each is within it.
        out[c] = clampUnit(sum);
    }
}

int OutputConverter::Convert(const float* block, int frames, int mixRate, float* destination, int capacityFrames,
                             int deviceRate, int deviceChannels) {
    if (block == nullptr || destination == nullptr || frames <= 0 || capacityFrames <= 0 || deviceChannels <= 0 ||
        deviceRate <= 0 || mixRate <= 0) {
        return 0;
    }
    if (deviceRate == mixRate) {
        // Input beyond the destination's capacity is dropped, and the interpolation state is not
        // touched.
        const int count = frames < capacityFrames ? frames : capacityFrames;
        for (int f = 0; f < count; ++f) {
            WriteFrame(block + static_cast<size_t>(f) * 8, destination + static_cast<size_t>(f) * deviceChannels,
                       deviceChannels);
        }
        return count;
    }
    // Input frames advanced per output frame: above 1 when the device is slower than the mix,
    // below 1 when it is faster.
    const float step = static_cast<float>(mixRate) / static_cast<float>(deviceRate);
    int r = carry_;
    // r is the frame interpolated towards, and previous_ must hold the one before it. After an
    // overshoot that frame lies in this block and could not be saved by the last call.
    if (r > 0 && r - 1 < frames) {
        std::memcpy(previous_, block + static_cast<size_t>(r - 1) * 8, sizeof previous_);
    }
    int written = 0;
    float lanes[8];
    while (r < frames && written < capacityFrames) {
        const float* next = block + static_cast<size_t>(r) * 8;
        for (int l = 0; l < 8; ++l) {
            lanes[l] = previous_[l] + (next[l] - previous_[l]) * fraction_;
        }
        WriteFrame(lanes, destination + static_cast<size_t>(written) * deviceChannels, deviceChannels);
        ++written;
        fraction_ += step;
        // Whole steps move r and the remainder stays as the phase. With a step of 2 and four
        // frames, r goes 0, 3, 5 and frames 0 and 2 are written; the carry of 1 makes the next
        // block start on its frame 0.
        const int advance = static_cast<int>(fraction_);
        fraction_ -= static_cast<float>(advance);
        if (advance > 0) {
            r += advance;
            // The frame before r may lie past this block; the last frame is kept then, and the
            // next call replaces it.
            const int before = r - 1 < frames ? r - 1 : frames - 1;
            std::memcpy(previous_, block + static_cast<size_t>(before) * 8, sizeof previous_);
        }
    }
    carry_ = r > frames ? r - frames : 0;
    return written;
}

}  // namespace TAVO::Sd::Driver::Core
