// Leaves the audio unchanged and, on an eight-channel bus, collects the
// front pair in windows of N frames and transforms them with a real fast
// Fourier transform; GetAnalysis hands out the two power spectra.
#pragma once

#include "sound/mixer/effects/Effect.h"

namespace TAVO::Sd::Driver {

class FourierAnalysis final : public Effect {
public:
    static constexpr uint32_t kParamWindow = 0x0800;    // frames per window
    static constexpr uint32_t kParamInterval = 0x0801;  // transform every K-th window
    static constexpr int kMaxWindow = 2048;
    static constexpr int kMinWindow = 4;

    FourierAnalysis();

    int GetType() const override { return kTypeFourierAnalysis; }
    // Both parameters act at once; the fade is ignored.
    int SetParameter(uint32_t id, float value, float fadeSeconds) override;
    int GetParameter(float* out, uint32_t id) override;
    int ApplyParamRecord(const RecordView& record, int recordVersion, float fadeSeconds) override;
    // Each array takes N / 2 power values (bin 0 up to below half the window rate).
    int GetAnalysis(float* first, float* second) override;
    bool HasTail() const override { return true; }
    void Process(const Core::ProcessBlock* block) override;
    virtual void Recalculate();

    // The window the analysis runs with: the request rounded down to a
    // power of two from kMinWindow to kMaxWindow.
    int GetWindow() const { return window_; }

    // The forward real transform of n samples (a power of two, 4 to 2048)
    // in place: [0] the sum, [1] the value at half the rate, [2k] and
    // [2k + 1] the cosine and sine sums of bin k.
    void Transform(float* samples, int n);

private:
    uint32_t requestedWindow_ = 256;
    int32_t requestedInterval_ = 0;
    int window_ = 256;
    int32_t interval_ = 0;
    int32_t windowCounter_ = 0;
    int fill_ = 0;
    alignas(16) float samples_[2][kMaxWindow] = {};
    alignas(16) float results_[2][kMaxWindow] = {};
    // exp(-2 pi i j / kMaxWindow) for j below half the largest window.
    float twiddleCos_[kMaxWindow / 2] = {};
    float twiddleSin_[kMaxWindow / 2] = {};
    float workRe_[kMaxWindow] = {};
    float workIm_[kMaxWindow] = {};
};

}  // namespace TAVO::Sd::Driver
