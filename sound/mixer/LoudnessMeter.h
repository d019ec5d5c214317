// Integrated loudness of the eight-lane mix at 48 kHz: K-weighting per
// lane, channel weights, 400 ms blocks overlapping by 75 %, and running
// absolute (-70) and relative (-10) gates.
#pragma once

#include "platform/Locks.h"
#include "sound/engine/support/Memory.h"

#include <cstdint>

namespace TAVO::Sd::Driver::Core {

class LoudnessMeter final : public VonaObject<1, 16> {
public:
    static constexpr int kBlockFrames = 19200;
    static constexpr int kHopFrames = 4800;
    static constexpr double kSilence = -70.0;

    LoudnessMeter();

    // Clears filters, blocks, gates and the start time and starts measuring.
    void Start();
    // Measures nothing until the next Start.
    void Stop();
    bool IsStopped();
    // A block of eight-lane frames.
    void Process(const float* block, int frames);

    double GetIntegratedLoudness();
    float GetRelativeThreshold();
    // Seconds since Start (0 while stopped).
    float GetMeasuredSeconds();

private:
    struct Stage {
        double x1[8];
        double x2[8];
        double y1[8];
        double y2[8];
    };

    void ResetLocked();
    void AddBlock(double meanEnergy);

    platform::thread::CriticalSection lock_;
    Stage shelf_ = {};
    Stage highPass_ = {};
    double sums_[4] = {};
    int counters_[4] = {};
    double integrated_ = kSilence;
    float relativeThreshold_ = static_cast<float>(kSilence);
    int64_t absoluteCount_ = 0;
    double absoluteSum_ = 0.0;
    int64_t relativeCount_ = 0;
    double relativeSum_ = 0.0;
    int64_t startMicroseconds_ = 0;
    bool stopped_ = true;
};

}  // namespace TAVO::Sd::Driver::Core
