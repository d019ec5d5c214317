#include "world/effects/WorldOverlayMath.h"

namespace worldoverlay {
namespace {

// The silhouette is dark for its first 240 frames, then dimly lit.
constexpr int kOmDarkFrames = 240;
constexpr int kOmRestBrightness = 16;
// A pulse lasts four frames at the start of each period.
constexpr int kOmPulseFrames = 4;
constexpr int kOmPulseBrightness[kOmPulseFrames] = {8, 32, 24, 16};
// Periods of the pulses, in frames, chosen by pulse number & 7.
constexpr int kOmPulsePeriods[8] = {240, 340, 390, 410, 460, 470, 476, 512};
constexpr int kOmPulseMask = 7;
constexpr int kOmBarWidths[5] = {10, 8, 6, 4, 2};
constexpr int kOmBarSteps = 5;
// The picture starts 24 steps left of and 16 steps below the line's start.
constexpr float kOmLeftSteps = 24.0f;
constexpr float kOmDownSteps = 16.0f;
constexpr float kOmUnit = 256.0f;

}  // namespace

int silhouetteBrightness(int counter, int pulse, bool* advance) {
    const int period = kOmPulsePeriods[pulse & kOmPulseMask];
    int h = counter <= kOmDarkFrames ? 0 : kOmRestBrightness;
    if (advance != nullptr) *advance = false;
    if (counter > period && counter % period < kOmPulseFrames) {
        h = kOmPulseBrightness[counter % period];
        if (advance != nullptr) *advance = counter % period == kOmPulseFrames - 1;
    }
    return h;
}

int barWidth(int step) { return step >= 0 && step < kOmBarSteps ? kOmBarWidths[step] : kOmBarWidths[kOmBarSteps - 1]; }

void samplePerspectiveLine(const int32_t record[6], const uint8_t* picture, int width, int height,
                           int bytesPerPixel, uint8_t* out, int outPixels) {
    const float xs = static_cast<float>(record[0]) / kOmUnit;
    const float ys = static_cast<float>(record[3]) / kOmUnit;
    float x = static_cast<float>(record[2]) / kOmUnit - kOmLeftSteps * xs;
    float y = static_cast<float>(record[5]) / kOmUnit + kOmDownSteps * ys;
    for (int i = 0; i < outPixels; ++i) {
        uint8_t* px = out + 4 * i;
        const int ix = static_cast<int>(x);
        const int iy = static_cast<int>(y);
        if (picture != nullptr && ix >= 0 && ix < width && iy >= 0 && iy < height) {
            const uint8_t* src = picture + (static_cast<long>(iy) * width + ix) * bytesPerPixel;
            px[0] = src[0];
            px[1] = src[1];
            px[2] = src[2];
            px[3] = bytesPerPixel == 4 ? src[3] : 255;
        } else {
            px[0] = px[1] = px[2] = px[3] = 0;
        }
        x += xs;
        y += ys;
    }
}

}  // namespace worldoverlay
