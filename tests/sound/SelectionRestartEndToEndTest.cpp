// An order sound and a random sound started again through the sound port
// while their first start still sounds, on the real engine: each start
// plays from its own copy of the file, so it picks as the first start did
// (the sounds keep what they picked last in their loaded bank, and a
// fresh copy holds the file's own byte). The test steps the engine once a
// game frame, so every start is played before the next is asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound/game/BankSlot.h"
#include "sound/game/SoundEngine.h"
#include "sound/game/SoundFile.h"
#include "sound/game/SoundPort.h"
#include "tests/sound/CursorSoundSupport.h"
#include "tests/sound/GameSoundRig.h"
#include "tests/sound/SoundEngineFixture.h"
#include "tests/support/SoundConfigWriter.h"

namespace selectionrestart {

using soundfixture::ByteVector;

// Sound record types of the selection sounds.
constexpr int kRandomSound = 2;
constexpr int kOrderSound = 3;
// The selection bytes of a sequence record: weight (or order marker) and group.
constexpr size_t kSelectionA = 16;
constexpr size_t kSelectionB = 17;
// One second of sine: every start still sounds when the next comes.
constexpr int kSineSamples = 48000;
// Output periods (256 samples at 48 kHz) rendered in a 1/60 s frame.
constexpr int kPeriodsPerFrame = 3;
// Starts of each sound, each one frame after the one before.
constexpr int kStarts = 4;

struct Entry {
    int weight;
    int group;
};

// Effect bank whose sound 0 is a selection sound of this type over one
// sequence per entry, each keying the sine's track.
ByteVector SelectionSineBank(int type, const std::vector<Entry>& entries) {
    soundfixture::SoundSpec sound;
    sound.kind = type;
    std::vector<ByteVector> sequences;
    for (size_t i = 0; i < entries.size(); ++i) {
        ByteVector sequence = soundfixture::SequenceRecord(
            static_cast<int>(i), soundfixture::Concat({soundtest::KeyOn(0), soundtest::End()}));
        sequence[kSelectionA] = static_cast<uint8_t>(entries[i].weight);
        sequence[kSelectionB] = static_cast<uint8_t>(entries[i].group);
        sequences.push_back(sequence);
        sound.sequences.push_back(static_cast<int>(i));
    }
    soundfixture::BankHeader header;
    header.bankNumber = 1;
    return soundfixture::BankFile(
        header, {{"snd ", soundfixture::TableChunk({soundfixture::SoundRecord(sound)})},
                 {"seq ", soundfixture::TableChunk(sequences)},
                 {"trk ", soundfixture::TableChunk({soundfixture::TrackRecord(1, 0, 1, soundtest::End())})},
                 {"mtrl", soundfixture::TableChunk({soundfixture::MaterialRecord(cursortest::SineMaterial(kSineSamples))})}});
}

struct Case {
    const char* name;
    int effect;
    int type;
    std::vector<Entry> entries;
    // What every start plays: the first run of the order sound; the random
    // sound's file remembers entry 0 as its last pick, so it plays entry 1.
    std::vector<int> picked;
};

class SelectionRestartEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override { rig_.sandbox.folder.write("Sound/vona.config", soundfixture::MinimalConfig({8})); }

    float frame() { return cursortest::stepGameFrame(rig_.factory, kPeriodsPerFrame); }

    soundtest::LogCapture log_;
    soundrig::GameSoundRig rig_;
};

TEST_F(SelectionRestartEndToEndTest, AStartWhileTheLastStillSoundsPicksAsAFreshStart) {
    const Case cases[] = {
        {"order", 0x9C, kOrderSound, {{0, 1}, {0, 2}}, {0}},
        {"random", 0x9D, kRandomSound, {{50, 1}, {50, 2}}, {1}},
    };
    for (const Case& c : cases) {
        rig_.sandbox.folder.write(SoundFile::bankPath(c.effect, SoundFile::kEffect), SelectionSineBank(c.type, c.entries));
    }
    rig_.start();
    ASSERT_TRUE(soundEngineReady);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TAVO::Sd::VonaHandle> sounds;
        for (int start = 0; start < kStarts; ++start) {
            SCOPED_TRACE(start);
            // Restarted on its channel, and once on the other effect channel.
            startPortSoundEffect(start == kStarts - 1 ? 1 : 2, c.effect);
            const float loudest = frame();
            if (start > 0) {
                EXPECT_GT(loudest, 0.05f);  // the starts before it sound on
            }
            const SoundFile* file = soundPort()->seSoundFiles[c.effect];
            ASSERT_NE(file, nullptr);
            sounds.push_back(file->soundHandle);
            EXPECT_EQ(soundtest::PlayingSequences(file->soundHandle), c.picked);
            // Every earlier start sounds on beside it.
            for (const TAVO::Sd::VonaHandle& sound : sounds) EXPECT_NE(soundEngine().getState(sound), 0);
        }
        EXPECT_EQ(usedBankSlotCount(), kStarts);
        stopPortChannel(1);
        stopPortChannel(2);
        for (int i = 0; i < 10 && usedBankSlotCount() > 0; ++i) frame();
        EXPECT_EQ(usedBankSlotCount(), 0);
    }
    for (const std::string& line : log_.Lines()) {
        EXPECT_EQ(line.find("[!!error!!]"), std::string::npos) << line;
        EXPECT_EQ(line.find("[!warn!]"), std::string::npos) << line;
    }
}

}  // namespace selectionrestart
