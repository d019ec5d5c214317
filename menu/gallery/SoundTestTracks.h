// The tracks of the gallery's sound test, in list order.
#pragma once

// One track: the number shown, the music started through the sound port and
// the line of its title in message file bgm.
struct SoundTestTrack {
    int number;
    int music;
    int titleLine;
};

inline constexpr int kSoundTestTrackCount = 65;
extern const SoundTestTrack soundTestTrackTable[kSoundTestTrackCount];
