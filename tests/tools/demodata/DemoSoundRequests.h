// The sounds the demo can make the game ask for, read where the game finds
// them: the numbers its own code plays (the menu sound kinds, the title's,
// the gallery's, the battle flow's, the race's and the endings' music and
// effects), the tune box's tracks, each field map's music and the sound
// opcodes of its event script, the world's event scripts, and the battle's
// action sequences, the battle events they start and its message sounds.
// Each source gives its requests as the sound port takes them (a music, an
// effect of the field's set or of the battle's) and what its walk could
// not read, so that a check can name both.
#pragma once

#include <string>
#include <vector>

namespace demosoundrequests {

enum class SoundSet { kMusic, kEffect, kBattleEffect };

struct SoundRequest {
    SoundSet set;
    int number;
};

struct Source {
    std::string name;
    std::vector<SoundRequest> requests;
    std::vector<std::string> faults;  // what the walk could not read, and where

    void add(SoundSet set, int number) { requests.push_back({set, number}); }
    // What the sound port plays for command `command` with first parameter
    // p1: a music, an effect of effectSet, or nothing.
    void addPortCommand(int command, int p1, SoundSet effectSet);
    bool asks(SoundSet set, int number) const;
};

// The bank file the sound port loads for a request; empty when it plays
// nothing for it (music 0 stops the music, effects 16 to 63 are only
// recorded, 0xFF stops a channel, numbers past the port's tables).
std::string bankPathOf(const SoundRequest& request);

// The sources. Those that read data read it as the game does, through the
// engine's search paths, which must lead to the demo folder `root`; the
// folder itself is only listed for the maps and world scripts it holds.
Source menuSounds();
Source sceneSounds();
Source tuneBoxTracks();
Source fieldSounds(const std::string& root);
Source worldSounds(const std::string& root);
Source battleSounds();

}  // namespace demosoundrequests
