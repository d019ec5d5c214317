// A gliding tone for the demo's synthesised effects: a sine (with a third
// of its octave over it) whose pitch moves from one note to another, such
// as a sweep, a falling shimmer or a bubble's rise, or stays on one, such
// as a chime.
#pragma once

#include <cstddef>
#include <vector>

namespace demosound {

// Adds the tone to out from frame `start` for `frames` frames (those past
// out's end are left out): its pitch glides from MIDI note fromMidi to
// toMidi evenly, with a 4 ms attack, an exponential decay of time constant
// tau seconds and a release over its last 10 ms, so it starts and ends at
// zero.
void addGlide(std::vector<double>& out, size_t start, size_t frames, double fromMidi, double toMidi, double level,
              double tau);

}  // namespace demosound
