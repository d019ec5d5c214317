// What a capture device in place of the sound card plays, for the display
// tests that listen to the program: the loudest sample of the next period,
// and pumping periods until the output is heard or falls silent. The
// engine's update thread runs between the periods.
#pragma once

#include <cmath>

#include "platform/Thread.h"
#include "platform/audio/CaptureDevice.h"

namespace apptest {

// Louder than this is heard; quieter than kCapturedQuiet is silence.
constexpr float kCapturedAudible = 0.05f;
constexpr float kCapturedQuiet = 0.001f;
// Periods pumped at most while waiting for a sound to start or to end (a
// guard against a hung test, several seconds of output).
constexpr int kCapturedPumpLimit = 2000;

// The loudest sample of the next period the device plays.
inline float pumpPeak(platform::audio::CaptureDevice* device) {
    device->clearCaptured();
    device->pump(1);
    float peak = 0.0f;
    for (float v : device->captured()) peak = std::fmax(peak, std::fabs(v));
    return peak;
}

// Pumps periods until one is louder than kCapturedAudible; its peak, or the
// last one's.
inline float pumpUntilHeard(platform::audio::CaptureDevice* device) {
    float peak = 0.0f;
    for (int i = 0; i < kCapturedPumpLimit && peak <= kCapturedAudible; ++i) {
        peak = pumpPeak(device);
        platform::thread::sleepMs(1);
    }
    return peak;
}

// Pumps periods until one is quieter than kCapturedQuiet; that period's
// peak, or the last one's.
inline float pumpUntilQuiet(platform::audio::CaptureDevice* device) {
    float peak = 1.0f;
    for (int i = 0; i < kCapturedPumpLimit && peak >= kCapturedQuiet; ++i) {
        peak = pumpPeak(device);
        platform::thread::sleepMs(1);
    }
    return peak;
}

}  // namespace apptest
