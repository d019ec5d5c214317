#include "sound/mixer/effects/FourierAnalysis.h"

#include "sound/mixer/effects/FastTrig.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace TAVO::Sd::Driver {
namespace {

constexpr int kAnalysedChannels = 2;
// Only an eight-channel stage is analysed.
constexpr int kAnalysedStageChannels = 8;
constexpr int kFourierLanes = 8;

// The largest power of two from kMinWindow to kMaxWindow not above the request.
int PowerOfTwoWindow(uint32_t requested) {
    int n = FourierAnalysis::kMaxWindow;
    while (n > FourierAnalysis::kMinWindow && static_cast<uint32_t>(n) > requested) {
        n /= 2;
    }
    return n;
}

// A float window length as an unsigned count, at most the largest window;
// negative and undefined values count as 0.
uint32_t WindowRequest(float value) {
    if (!(value > 0.0f)) {
        return 0;
    }
    return value >= static_cast<float>(FourierAnalysis::kMaxWindow) ? FourierAnalysis::kMaxWindow
                                                                     : static_cast<uint32_t>(value);
}

}  // namespace

FourierAnalysis::FourierAnalysis() {
    // The tables are built once here, so the mixing thread never builds any.
    for (int j = 0; j < kMaxWindow / 2; ++j) {
        const float angle = kTwoPi * static_cast<float>(j) / static_cast<float>(kMaxWindow);
        twiddleCos_[j] = FastCos(angle);
        twiddleSin_[j] = FastSin(angle);
    }
    Recalculate();
}

int FourierAnalysis::SetParameter(uint32_t id, float value, float /*fadeSeconds*/) {
    switch (id & 0xFFFF) {
    case kParamWindow:
        requestedWindow_ = WindowRequest(value);
        break;
    case kParamInterval:
        requestedInterval_ = TruncateParameter(value);
        break;
    default:
        return 0;
    }
    Recalculate();
    return 0;
}

int FourierAnalysis::GetParameter(float* out, uint32_t id) {
    float value = 0.0f;
    switch (id & 0xFFFF) {
    case kParamWindow:
        value = static_cast<float>(requestedWindow_);
        break;
    case kParamInterval:
        value = static_cast<float>(requestedInterval_);
        break;
    default:
        return -1;
    }
    if (out != nullptr) {
        *out = value;
    }
    return 0;
}

int FourierAnalysis::ApplyParamRecord(const RecordView& record, int /*recordVersion*/, float fadeSeconds) {
    if (record.IsNull()) {
        return -1;
    }
    SetParameter(kParamWindow, static_cast<float>(record.U32(0)), fadeSeconds);
    SetParameter(kParamInterval, static_cast<float>(record.U32(4)), fadeSeconds);
    Recalculate();
    return 0;
}

void FourierAnalysis::Recalculate() {
    // The transform works on powers of two only, and a window of 0 would
    // never fill.
    window_ = PowerOfTwoWindow(requestedWindow_);
    interval_ = requestedInterval_;
}

int FourierAnalysis::GetAnalysis(float* first, float* second) {
    float* out[kAnalysedChannels] = {first, second};
    const int n = window_;
    for (int ch = 0; ch < kAnalysedChannels; ++ch) {
        if (out[ch] == nullptr) {
            continue;
        }
        const float* r = results_[ch];
        out[ch][0] = r[0] * r[0];
        for (int k = 1; k < n / 2; ++k) {
            out[ch][k] = r[2 * k] * r[2 * k] + r[2 * k + 1] * r[2 * k + 1];
        }
    }
    return 0;
}

void FourierAnalysis::Process(const Core::ProcessBlock* block) {
    if (block == nullptr || block->samples == nullptr || block->channels != kAnalysedStageChannels) {
        return;
    }
    const float* frame = block->samples;
    for (int i = 0; i < block->frames; ++i, frame += kFourierLanes) {
        samples_[0][fill_] = frame[0];
        samples_[1][fill_] = frame[1];
        ++fill_;
        // The window may have shrunk below the fill since the last frame.
        if (fill_ < window_) {
            continue;
        }
        if (++windowCounter_ >= interval_) {
            for (int ch = 0; ch < kAnalysedChannels; ++ch) {
                Transform(samples_[ch], window_);
                std::memcpy(results_[ch], samples_[ch], sizeof(float) * static_cast<size_t>(window_));
            }
            windowCounter_ = 0;
        }
        fill_ = 0;
    }
}

void FourierAnalysis::Transform(float* samples, int n) {
    // A complex transform of the real samples, bit-reversed in, then
    // radix-2 butterflies with the table's twiddles.
    const int stride = kMaxWindow / n;
    int bits = 0;
    while ((1 << bits) < n) {
        ++bits;
    }
    for (int k = 0; k < n; ++k) {
        int reversed = 0;
        for (int b = 0; b < bits; ++b) {
            reversed |= ((k >> b) & 1) << (bits - 1 - b);
        }
        workRe_[reversed] = samples[k];
        workIm_[reversed] = 0.0f;
    }
    for (int size = 2; size <= n; size *= 2) {
        const int half = size / 2;
        const int step = stride * (n / size);
        for (int start = 0; start < n; start += size) {
            for (int k = 0; k < half; ++k) {
                const float c = twiddleCos_[k * step];
                const float s = twiddleSin_[k * step];
                float& ar = workRe_[start + k];
                float& ai = workIm_[start + k];
                float& br = workRe_[start + k + half];
                float& bi = workIm_[start + k + half];
                // b times exp(-i angle)
                const float tr = br * c + bi * s;
                const float ti = bi * c - br * s;
                br = ar - tr;
                bi = ai - ti;
                ar += tr;
                ai += ti;
            }
        }
    }
    samples[0] = workRe_[0];
    samples[1] = workRe_[n / 2];
    for (int k = 1; k < n / 2; ++k) {
        samples[2 * k] = workRe_[k];
        samples[2 * k + 1] = -workIm_[k];
    }
}

}  // namespace TAVO::Sd::Driver
