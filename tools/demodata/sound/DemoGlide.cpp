/*
 * Mixes a decaying tone and its octave into a buffer, building the phase up frame by frame as the
 * pitch moves.
 */
#include "tools/demodata/sound/DemoGlide.h"

#include <algorithm>
#include <cmath>

#include "tools/demodata/sound/DemoSoundBank.h"

namespace demosound {

namespace {

constexpr double kGlidePi = 3.14159265358979323846;
constexpr double kAttackSeconds = 0.004;
constexpr double kReleaseSeconds = 0.01;
constexpr double kOctaveLevel = 0.3;  // the octave's level against the note's

// Fractions of a note are fine: 69 gives 440 Hz, 81 gives 880.
double glideHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

}  // namespace

void addGlide(std::vector<double>& out, size_t start, size_t frames, double fromMidi, double toMidi, double level,
              double tau) {
    const double attack = kAttackSeconds * kSampleRate;
    const double release = kReleaseSeconds * kSampleRate;
    double phase = 0.0;
    for (size_t i = 0; i < frames && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double along = static_cast<double>(i) / static_cast<double>(frames);
        // Summing each frame's advance keeps the wave unbroken while the frequency changes.
        phase += 2.0 * kGlidePi * glideHz(fromMidi + (toMidi - fromMidi) * along) / kSampleRate;
        double envelope = std::exp(-t / tau) * std::min(1.0, static_cast<double>(i) / attack);
        // Reckoned from frames, not from out's size, so a buffer that ends sooner cuts the tone
        // before its release.
        envelope *= std::min(1.0, static_cast<double>(frames - 1 - i) / release);
        out[start + i] += level * envelope * (std::sin(phase) + kOctaveLevel * std::sin(2.0 * phase));
    }
}

}  // namespace demosound
