// A looping tune of the demo data: a row of equal steps (MIDI notes, 0 a
// rest) over one bass note a bar, in whole 4/4 bars at a tempo, written as
// a music bank of its own under the music's number. The events' and the
// gallery's tunes are written with it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/demodata/world/DemoRoadTones.h"

namespace demosound {

struct LoopingTune {
    int music;
    float tempo;             // beats a minute
    int stepsPerBeat;        // notes a beat
    std::vector<int> notes;  // whole bars of four beats
    std::vector<int> bass;   // one a bar
    std::vector<demoroad::Harmonic> voice;
};

// Writes Sound/BGM's bank of t.music; false, with error set, when it
// cannot be written.
bool writeLoopingTune(const std::filesystem::path& root, const LoopingTune& t, std::string* error);

}  // namespace demosound
