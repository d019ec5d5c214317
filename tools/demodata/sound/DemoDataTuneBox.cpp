// The gallery's tune box in the demo data: every track it lists plays. The
// tracks whose music is one of the demo's own tunes (DemoOwnTunes.h: the
// title's, the cottage's, the road's and the others, written by their
// groups) play those; every other track gets an air of its own, made here
// from its number: two bars of eighth notes on a major pentatonic scale in
// one of six keys, at one of five tempos and in one of three voices, over
// a bass of the key's first and fifth, which loops. The airs are kept as
// MS-ADPCM, a quarter of their 16-bit size, in a bank of their own each.
// Which tracks get an air follows from the track list and the own tunes
// alone: a folder written before, whatever it holds, is written the same.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "menu/gallery/SoundTestTracks.h"
#include "sound/engine/formats/AudioBinaryFile.h"
#include "sound/game/SoundFile.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/sound/DemoOwnTunes.h"
#include "tools/demodata/sound/DemoSoundBank.h"
#include "tools/demodata/sound/MsAdpcmEncoder.h"
#include "tools/demodata/world/DemoRoadTones.h"

namespace fs = std::filesystem;

namespace demotunebox {
namespace {

// The airs' keys (MIDI numbers of their first note), tempos and voices.
constexpr int kAirKeys[] = {60, 62, 64, 65, 67, 69};
constexpr float kAirTempos[] = {112.0f, 120.0f, 132.0f, 144.0f, 160.0f};
const std::vector<demoroad::Harmonic> kAirVoices[] = {
    {{1, 1.0}, {2, 0.3}, {3, 0.1}},    // a flute's round tone
    {{1, 1.0}, {3, 0.25}, {5, 0.08}},  // a reed's hollow one
    {{1, 1.0}, {2, 0.5}, {4, 0.12}},   // a bright pipe
};
// The major pentatonic scale over an octave and a half, in semitones.
constexpr int kPentatonic[] = {0, 2, 4, 7, 9, 12, 14, 16};
constexpr int kScaleNotes = 8;
constexpr int kStepsPerBar = 8;  // eighth notes
constexpr int kBars = 2;
// The bass sits two octaves under the key; the second bar on its fifth.
constexpr int kBassDrop = 24;
constexpr int kFifth = 7;
// Every so many steps of an air one rests.
constexpr int kRestEvery = 7;
constexpr int kAirSteps = kStepsPerBar * kBars;
// An air's step lasts a whole number of frames, so many that its steps
// fill whole MS-ADPCM blocks: the voices loop an MS-ADPCM material at a
// block's end, so an air that ended inside its last block would loop over
// that block's padding, a moment of silence at every seam.
constexpr int kStepFrameMultiple = demosound::kAdpcmSamplesPerBlock / std::gcd(demosound::kAdpcmSamplesPerBlock, kAirSteps);

// A small hash of the track's number and the step: each air's own walk.
unsigned airChoice(int number, int step) {
    unsigned h = static_cast<unsigned>(number) * 2654435761u + static_cast<unsigned>(step) * 40503u;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return h;
}

// The notes of track `number`'s air: a walk up and down the scale by one or
// two notes a step, from the key's note back home to it on the last beat.
std::vector<int> airNotes(int number) {
    const int key = kAirKeys[static_cast<unsigned>(number) % std::size(kAirKeys)];
    std::vector<int> notes;
    int place = static_cast<int>(airChoice(number, -1) % 3);
    for (int step = 0; step < kAirSteps; ++step) {
        const bool last = step >= kAirSteps - 2;
        if (last) place = 0;
        const bool rest = !last && step % kRestEvery == kRestEvery - 1 && airChoice(number, step) % 2 == 0;
        notes.push_back(rest ? 0 : key + kPentatonic[place]);
        const int move = static_cast<int>(airChoice(number, step) % 4);  // -2, -1, +1, +2
        place = std::clamp(place + (move < 2 ? move - 2 : move - 1), 0, kScaleNotes - 1);
    }
    return notes;
}

// The frames of an eighth note at `tempo`, to the nearest that fills whole
// blocks (a tempo a little off, too little to hear).
size_t stepFrames(float tempo) {
    const double frames = 60.0 / tempo / 2.0 * demosound::kSampleRate;
    const long multiples = std::max(1L, std::lround(frames / kStepFrameMultiple));
    return static_cast<size_t>(multiples) * kStepFrameMultiple;
}

bool writeAir(const fs::path& root, int music, int number, std::string* error) {
    const int key = kAirKeys[static_cast<unsigned>(number) % std::size(kAirKeys)];
    const float tempo = kAirTempos[static_cast<unsigned>(number) % std::size(kAirTempos)];
    const auto& voice = kAirVoices[static_cast<unsigned>(number) % std::size(kAirVoices)];
    const std::vector<double> samples = demoroad::steppedTune(airNotes(number), {key - kBassDrop, key - kBassDrop + kFifth},
                                                              kStepsPerBar, demoroad::wholeFrameSeconds(stepFrames(tempo)),
                                                              voice);
    soundwriter::MaterialSpec material;
    material.codec = TAVO::Sd::AudioBinaryFile::kCodecMsAdpcm;
    material.sampleRate = demosound::kSampleRate;
    material.data = demosound::encodeMsAdpcm(samples);
    // The loop ends on the air's last sample, which ends its last block.
    material.loopEnd = static_cast<uint32_t>(samples.size() - 1);
    material.extra = demosound::msAdpcmExtra(material.loopStart, material.loopEnd);
    return writeDemoBytes(root / SoundFile::bankPath(music, SoundFile::kMusic),
                          demosound::soundBankOf(demosound::kMusicBankBase + music, demosound::kMusicCategory,
                                                 "tune box air", material),
                          error);
}

}  // namespace
}  // namespace demotunebox

bool writeTuneBoxDemoData(const fs::path& root, std::string* error) {
    for (const SoundTestTrack& track : soundTestTrackTable) {
        if (demosound::ownTune(track.music) != nullptr) continue;  // written by its group
        if (!demotunebox::writeAir(root, track.music, track.number, error)) return false;
    }
    return true;
}
