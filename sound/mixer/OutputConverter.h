// Turns a master block (eight lanes at the mix rate) into a device buffer:
// clamped copy for eight channels, downmix for 1, 2 and 6 channels (and the
// front pair for any other count), and linear-interpolation rate
// conversion whose phase carries from block to block.
#pragma once

namespace TAVO::Sd::Driver::Core {

class OutputConverter {
public:
    // Gain of lane `lane` in device channel `channel` of a c-channel device.
    static float DownmixGain(int channels, int channel, int lane);

    // Writes at most capacityFrames frames; returns the frames written.
    int Convert(const float* block, int frames, int mixRate, float* destination, int capacityFrames, int deviceRate,
                int deviceChannels);
    void Reset();

private:
    void WriteFrame(const float* lanes, float* out, int channels) const;

    float fraction_ = 1.0f;
    float previous_[8] = {};
    int carry_ = 0;  // frames of the next block already stepped over
};

}  // namespace TAVO::Sd::Driver::Core
