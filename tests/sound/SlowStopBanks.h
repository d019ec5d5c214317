// Sound banks whose sounds take their time to stop, or never do: a stop
// that releases loops and finds none, a release tail of a chosen length,
// a child sound that never ends. A finishing bank and the engine's
// shutdown must still go in a bounded time. Header-only.
#pragma once

#include "tests/sound/SoundEngineFixture.h"

#include <cstdint>

namespace soundtest {

constexpr int kReleaseFlag = 0x80;  // the sound's stop releases its loops

// Track 0 plays material 0 of the bank, track 1 material 1.
inline void addMaterialTracks(BankSpec& spec) {
    spec.tracks.push_back(soundfixture::TrackRecord(1, 0, spec.bankNumber, End()));
    spec.tracks.push_back(soundfixture::TrackRecord(1, 1, spec.bankNumber, End()));
}

// A sound of one sequence, with these flags.
inline soundfixture::SoundSpec soundOfSequence(int sequence, int flags) {
    soundfixture::SoundSpec sound;
    sound.flags = flags;
    sound.sequences = {sequence};
    return sound;
}

// Sound 0 keys track 0 and ends its program: a release finds no loop,
// and the track plays on for ever.
inline BankSpec nothingToRelease(int bankNumber) {
    BankSpec spec;
    spec.bankNumber = bankNumber;
    spec.sequences.push_back(soundfixture::SequenceRecord(0, soundfixture::Concat({KeyOn(0), End()})));
    addMaterialTracks(spec);
    spec.sounds.push_back(soundOfSequence(0, kReleaseFlag));
    return spec;
}

// How long the loop of releaseTail keys track 0 each time round: a
// release ends the loop at most this long after it comes.
constexpr uint32_t kReleaseLoopMs = 100;

// Sound 0 loops track 0 until released, then keys track 1 for tailMs and
// ends.
inline BankSpec releaseTail(int bankNumber, uint32_t tailMs) {
    BankSpec spec;
    spec.bankNumber = bankNumber;
    spec.sequences.push_back(soundfixture::SequenceRecord(
        0, soundfixture::Concat({LoopStart(0, 0), KeyOn(0), Wait(kReleaseLoopMs), KeyOff(), LoopEnd(), KeyOn(1),
                                 Wait(tailMs), KeyOff(), End()})));
    addMaterialTracks(spec);
    spec.sounds.push_back(soundOfSequence(0, kReleaseFlag));
    return spec;
}

// Sound 0 keys a sound track (track 2) playing sound 1, which keys
// track 0 for ever; both stop by release.
inline BankSpec childThatNeverEnds(int bankNumber) {
    BankSpec spec = nothingToRelease(bankNumber);
    spec.sequences.push_back(soundfixture::SequenceRecord(1, soundfixture::Concat({KeyOn(2), End()})));
    spec.tracks.push_back(soundfixture::TrackRecord(2, 1, bankNumber, End()));
    spec.sounds = {soundOfSequence(1, kReleaseFlag), soundOfSequence(0, kReleaseFlag)};
    return spec;
}

}  // namespace soundtest
