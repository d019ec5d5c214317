// The gallery's tune box in the demo data: the tracks it gives an air follow
// from the data alone, so writing into a folder that already holds files
// (an older demo folder, another group's tune) writes the same airs; and
// each air, read back through the sound engine's MS-ADPCM decoder the way
// its voice loops it, plays every note to its loop's end with no silence
// at the seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "menu/gallery/SoundTestTracks.h"
#include "sound/engine/formats/SabFile.h"
#include "sound/game/SoundFile.h"
#include "sound/mixer/voice/VoiceMsAdpcm.h"
#include "tests/support/DemoDataCopy.h"
#include "tests/support/ScratchFolder.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/sound/DemoOwnTunes.h"

namespace demotuneboxtest {

// The airs' tempos take turns by track number.
constexpr unsigned kAirTempos = 5;
// A sample this close to zero is silence (a thirtieth of a percent of full
// scale), and the seam may hold this much of it: the last note's release
// comes down to zero over its last samples, but no padding follows it.
constexpr int kSilentSample = 10;
constexpr size_t kMostSilentAtSeam = 22;  // 1 ms

// The demo data as writeDemoData writes it into an empty folder, once for
// the suite.
class DemoDataTuneBoxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        demo = new testsupport::ScratchFolder;
        std::string error;
        written = testsupport::copyDemoData(demo->path(), &error);
        if (!written) std::fprintf(stderr, "the demo data could not be written: %s\n", error.c_str());
    }
    static void TearDownTestSuite() {
        delete demo;
        demo = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(written); }

    static testsupport::ScratchFolder* demo;
    static bool written;
};

testsupport::ScratchFolder* DemoDataTuneBoxTest::demo = nullptr;
bool DemoDataTuneBoxTest::written = false;

TEST_F(DemoDataTuneBoxTest, AFolderThatHoldsOtherFilesGetsTheSameAirs) {
    // An older folder: a stale air on a track the box fills, a tune of the
    // demo's own on its track, and a file of no track at all.
    const SoundTestTrack* airTrack = nullptr;
    const SoundTestTrack* ownTrack = nullptr;
    for (const SoundTestTrack& track : soundTestTrackTable) {
        if (demosound::ownTune(track.music) == nullptr && airTrack == nullptr) airTrack = &track;
        if (demosound::ownTune(track.music) != nullptr && ownTrack == nullptr) ownTrack = &track;
    }
    ASSERT_NE(airTrack, nullptr);
    ASSERT_NE(ownTrack, nullptr);
    const std::string stalePath = SoundFile::bankPath(airTrack->music, SoundFile::kMusic);
    const std::string ownPath = SoundFile::bankPath(ownTrack->music, SoundFile::kMusic);
    const std::vector<uint8_t> stale(64, 0x5A);
    const std::vector<uint8_t> own(32, 0xA5);
    testsupport::ScratchFolder older;
    older.write(stalePath, stale);
    older.write(ownPath, own);
    older.write("Sound/BGM/notes.txt", std::string("kept"));
    std::string error;
    ASSERT_TRUE(writeTuneBoxDemoData(older.path(), &error)) << error;

    // Every track's air is the one a write into an empty folder gives; the
    // own tune and the other file are left as they were.
    size_t airs = 0;
    for (const SoundTestTrack& track : soundTestTrackTable) {
        const std::string path = SoundFile::bankPath(track.music, SoundFile::kMusic);
        if (demosound::ownTune(track.music) != nullptr) continue;
        EXPECT_TRUE(older.read(path) == demo->read(path)) << path << " differs from a fresh write";
        ++airs;
    }
    EXPECT_GT(airs, 0u);
    EXPECT_TRUE(older.read(ownPath) == own) << "the box wrote over a tune of the demo's own";
    EXPECT_EQ(older.read("Sound/BGM/notes.txt"), std::vector<uint8_t>({'k', 'e', 'p', 't'}));
}

// The samples of an air's bank as its voice decodes them, and its loop's
// last sample.
struct DecodedAir {
    std::vector<int16_t> samples;
    uint32_t loopEnd = 0;
    int samplesPerBlock = 0;
};

DecodedAir decodeAir(std::vector<uint8_t> bytes) {
    DecodedAir air;
    const TAVO::Sd::SabFile bank(bytes.data(), bytes.size());
    EXPECT_TRUE(bank.IsWellFormed("sabf"));
    const auto material = bank.GetMaterialChunk().GetMaterial(0);
    if (material.IsNull()) return air;
    EXPECT_EQ(material.GetCodec(), TAVO::Sd::AudioBinaryFile::kCodecMsAdpcm);
    const auto extra = material.GetMSAdpcmExtraData();
    const int blockAlign = extra.GetBlockSize();
    air.loopEnd = extra.GetLoopEnd();
    air.samplesPerBlock = TAVO::Sd::Driver::MsAdpcmSamplesPerBlock(blockAlign, 1);
    const TAVO::Sd::RecordView data = material.GetData();
    const size_t size = std::min<size_t>(material.GetDataSize(), data.Size());
    if (blockAlign <= 0 || air.samplesPerBlock <= 0 || data.IsNull()) return air;
    air.samples.resize(size / static_cast<size_t>(blockAlign) * static_cast<size_t>(air.samplesPerBlock));
    const auto result = TAVO::Sd::Driver::DecodeMsAdpcmBlocks(data.Data(), size, blockAlign, 1, air.samples.data(),
                                                              air.samples.size() * sizeof(int16_t));
    EXPECT_FALSE(result.failed);
    return air;
}

TEST_F(DemoDataTuneBoxTest, EveryTemposLoopPlaysToItsLastNoteWithoutSilenceAtTheSeam) {
    std::map<unsigned, const SoundTestTrack*> trackOfTempo;
    for (const SoundTestTrack& track : soundTestTrackTable) {
        if (demosound::ownTune(track.music) != nullptr) continue;
        trackOfTempo.emplace(static_cast<unsigned>(track.number) % kAirTempos, &track);
    }
    ASSERT_EQ(trackOfTempo.size(), kAirTempos);
    for (const auto& [tempo, track] : trackOfTempo) {
        SCOPED_TRACE("tempo " + std::to_string(tempo) + ", track " + std::to_string(track->number));
        const DecodedAir air = decodeAir(demo->read(SoundFile::bankPath(track->music, SoundFile::kMusic)));
        ASSERT_GT(air.samplesPerBlock, 0);
        ASSERT_FALSE(air.samples.empty());
        // The voice loops at a block's end: the blocks its loop plays hold
        // every sample up to the loop's end, and the loop ends on the air's
        // last sample.
        const size_t loopSamples = air.loopEnd + size_t{1};
        const size_t played = loopSamples / static_cast<size_t>(air.samplesPerBlock) * static_cast<size_t>(air.samplesPerBlock);
        EXPECT_EQ(played, loopSamples) << "the loop ends inside a block: its voice cuts the air short";
        EXPECT_EQ(played, air.samples.size()) << "the loop does not end on the air's last sample";
        size_t silent = 0;
        while (silent < played && std::abs(air.samples[played - 1 - silent]) <= kSilentSample) ++silent;
        EXPECT_LE(silent, kMostSilentAtSeam) << "samples of silence before the loop starts again";
    }
}

}  // namespace demotuneboxtest
