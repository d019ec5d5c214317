// The seed corpus of the bank slot fuzz target (tests/fuzz/sound/
// BankSlotFuzz.cpp), built in code (tests/support/FuzzCorpus.h): with
// MERIDIAN_WRITE_CORPUS=1 the seeds are written, otherwise each stored seed
// must match what is built here.
#include "tests/sound/CursorSoundSupport.h"
#include "tests/support/FuzzSeeds.h"
#include "tests/support/HcaWriter.h"
#include "tests/support/SoundBankWriter.h"
#include "tools/demodata/sound/DemoSoundBank.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bankslotseeds {

using Bytes = std::vector<uint8_t>;

// The harness's operations.
uint8_t start(int file, int channel) { return static_cast<uint8_t>(file << 2 | (channel - 1) << 4); }
uint8_t stop(int channel) { return static_cast<uint8_t>(1 | (channel - 1) << 2); }
uint8_t frames(int count) { return static_cast<uint8_t>(2 | (count - 1) << 2); }
uint8_t stopFile(int file) { return static_cast<uint8_t>(3 | file << 2); }

// Flag bits of the harness's first byte.
uint8_t musicFile(int file) { return static_cast<uint8_t>(1 << (2 + file)); }
uint8_t paddedFile(int file) { return static_cast<uint8_t>(1 << (5 + file)); }

// The flags (with the file count), the operations, each file's length but
// the last's, then the files.
Bytes slotInput(uint8_t flags, const Bytes& operations, const std::vector<Bytes>& files) {
    Bytes input = {static_cast<uint8_t>(flags | (files.size() - 1)), static_cast<uint8_t>(operations.size())};
    input.insert(input.end(), operations.begin(), operations.end());
    for (size_t i = 0; i + 1 < files.size(); ++i) {
        const Bytes length = fuzzcorpus::words({static_cast<uint16_t>(files[i].size())});
        input.insert(input.end(), length.begin(), length.end());
    }
    for (const Bytes& file : files) input.insert(input.end(), file.begin(), file.end());
    return input;
}

// A music bank the engine plays, built as the demo's music is: one bar (a
// fifth of a second at 1,200 beats a minute) of a sine in whole periods,
// looping.
Bytes loopingMusic() {
    constexpr float kTempo = 1200.0f;
    constexpr int kBarsASecond = 5;
    constexpr size_t kBarSamples = demosound::kSampleRate / kBarsASecond;
    constexpr double kHz = 100.0;  // 20 whole periods in the bar
    constexpr double kAmplitude = 0.5;
    const std::vector<float> sine = hcafixture::Sine(kBarSamples, kHz, demosound::kSampleRate, kAmplitude);
    return demosound::loopingMusicBank(demosound::kMusicBankBase, demosound::kMusicCategory,
                                       std::vector<double>(sine.begin(), sine.end()), kTempo);
}

TEST(BankSlotFuzzSeedsTest, StartsStopsAndFramesOverBankFiles) {
    // An effect of 2,400 frames (about five game frames of sound).
    const Bytes effect = cursortest::SineEffectBank(2400);
    const Bytes music = loopingMusic();

    // Starts on the channel the effect still plays on, on the other
    // channel, a stop of the channel, the stop of every task of the file,
    // and frames enough for the sounds to end and their banks to go.
    const Bytes restarts = slotInput(
        0, {start(0, 1), frames(1), start(0, 1), start(0, 1), start(0, 2), frames(8), stop(1), frames(4),
            start(0, 1), stopFile(0), frames(8), start(0, 2), frames(8)},
        {effect});

    // An effect, a music bank the engine plays and the effect again, the
    // music and the second effect padded past the kept buffer size (a
    // music bank of the game is larger than it): the large copies' buffers
    // go with their slots.
    const Bytes mixed = slotInput(
        musicFile(1) | paddedFile(1) | paddedFile(2),
        {start(1, 1), start(0, 2), start(2, 2), frames(2), start(2, 2), stop(2), frames(8), start(2, 1),
         start(0, 1), frames(8), stopFile(1), frames(2), start(2, 2), frames(8), start(0, 2), frames(8)},
        {effect, music, effect});

    // More starts than there are slots: the late ones find every slot
    // taken until the sounds end.
    Bytes many;
    for (int i = 0; i < 40; ++i) many.push_back(start(0, 1 + i % 2));
    many.push_back(frames(8));
    many.push_back(frames(8));
    many.push_back(start(0, 1));
    many.push_back(frames(8));
    const Bytes everySlot = slotInput(0, many, {effect});

    // Bytes the engine refuses and a file too short to hold a header, each
    // started twice, beside an effect that loads.
    Bytes refused = {'s', 'a', 'b', 'f'};
    refused.resize(48, 0xA5);
    const Bytes cutShort = {'s', 'a', 'b', 'f', 1, 2, 3, 4};
    const Bytes refusals = slotInput(
        0, {start(0, 1), start(1, 2), start(2, 1), frames(2), start(0, 1), start(1, 2), start(2, 2), frames(8)},
        {refused, cutShort, effect});

    fuzzcorpus::expectSeeds("sound", "BankSlotFuzz", {
                                                         {"effect_restarted_on_its_channel", restarts},
                                                         {"music_effect_and_a_large_effect", mixed},
                                                         {"more_starts_than_slots", everySlot},
                                                         {"refused_and_cut_short_banks", refusals},
                                                     });
}

}  // namespace bankslotseeds
