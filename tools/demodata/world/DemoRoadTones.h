// Tones for the sounds of the demo game's road: the world's music, Cinder
// Ford's music and the ford's bell. A tune is a row of notes, each a
// decaying tone of a few harmonics that starts and ends at zero, so a tune
// that fills whole bars loops without a click.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/demodata/sound/DemoSoundBank.h"

namespace demoroad {

struct Harmonic {
    double number;  // times the note's frequency (a bell's are not whole)
    double level;
};

// Adds a tone of `seconds` at `hz` from sample `start`: a 5 ms attack, an
// exponential decay of time constant `decay` seconds and a 10 ms release.
inline void addTone(std::vector<double>& out, size_t start, double seconds, double hz, double level, double decay,
                    const std::vector<Harmonic>& harmonics) {
    constexpr double kTwoPi = 2.0 * 3.14159265358979323846;
    const auto frames = static_cast<size_t>(seconds * demosound::kSampleRate);
    const double attack = 0.005 * demosound::kSampleRate;
    const double release = 0.010 * demosound::kSampleRate;
    if (out.size() < start + frames) out.resize(start + frames, 0.0);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / demosound::kSampleRate;
        const double edge = std::min({1.0, static_cast<double>(i) / attack, static_cast<double>(frames - 1 - i) / release});
        double wave = 0.0;
        for (const Harmonic& h : harmonics) wave += h.level * std::sin(kTwoPi * hz * h.number * t);
        out[start + i] += level * edge * std::exp(-t / decay) * wave;
    }
}

// The seconds of `frames` whole frames, as a tone or a step takes its
// length: counted back into frames (rounded down), they give that number
// again, however the division rounds.
inline double wholeFrameSeconds(size_t frames) {
    return (static_cast<double>(frames) + 0.5) / demosound::kSampleRate;
}

// The frequency of a MIDI note number.
inline double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A tune of equal steps: each note (MIDI number, 0 a rest) over the bass
// note of its bar.
inline std::vector<double> steppedTune(const std::vector<int>& notes, const std::vector<int>& bassPerBar, int stepsPerBar,
                                       double stepSeconds, const std::vector<Harmonic>& voice) {
    std::vector<double> out;
    const auto step = static_cast<size_t>(stepSeconds * demosound::kSampleRate);
    for (size_t bar = 0; bar < bassPerBar.size(); ++bar) {
        addTone(out, bar * step * static_cast<size_t>(stepsPerBar), stepSeconds * stepsPerBar,
                noteHz(bassPerBar[bar]), 0.15, 1.2, {{1, 1.0}, {2, 0.2}});
    }
    for (size_t n = 0; n < notes.size(); ++n) {
        if (notes[n] != 0) addTone(out, n * step, stepSeconds, noteHz(notes[n]), 0.18, 0.35, voice);
    }
    out.resize(step * notes.size(), 0.0);
    return out;
}

}  // namespace demoroad
