/*
 * Drives an AudioStream by hand over a 64-byte ring and a bank built in memory, with no thread or
 * decoder involved. The tests play both sides: the producer, which reports a stream prepared and
 * commits written bytes, and the consumer, which reads them and later discards what it held. A
 * stream is first prepared for a material, then marked prepared, and only then used or sought.
 * Read positions count on past the ring's size, while the pointer handed out wraps inside it.
 */
#include "sound/engine/objects/AudioStream.h"
#include "sound/engine/objects/Bank.h"
#include "tests/sound/SoundTestHooks.h"
#include "tests/support/SoundBankWriter.h"

#include <gtest/gtest.h>

namespace {

using namespace TAVO::Sd;
using namespace TAVO::Sd::Driver;
using namespace soundfixture;

// A bank whose streaming runs, so streams can be prepared.
class StreamingBank : public OnMemoryBank {
public:
    bool IsStreamingRunning() const override { return true; }
};

class AudioStreamTest : public ::testing::Test {
protected:
    void Load(const std::vector<MaterialSpec>& materials) {
        std::vector<ByteVector> records;
        for (const MaterialSpec& spec : materials) {
            records.push_back(MaterialRecord(spec));
        }
        file_ = BankFile({}, {{"mtrl", TableChunk(records)}});
        BankInitialization init;
        init.dataType = Bank::kSoundBank;
        init.file = file_.data();
        init.size = file_.size();
        ASSERT_EQ(bank_.Initialize(init), 0);
        // The last argument is the block size of 16 bytes, to which a loop realigns the read
        // position; the ring holds four such blocks.
        stream_.Setup(&bank_, ring_, sizeof ring_, 16);
    }
    // Prepares material i and has the producer report it filled.
    void Prepared(int material) {
        // Prepare only files the request. The state stays at kPrepareRequested until the
        // producer's side answers with MarkPrepared, which the test does itself here.
        ASSERT_EQ(stream_.Prepare(material, 0.0f), 0);
        EXPECT_EQ(stream_.GetState(), AudioStream::kPrepareRequested);
        stream_.MarkPrepared(false);
    }
    // Gives the offset in the bank's bytes where a material's samples begin, past its header and
    // its codec's extra data. The pointer difference works because the bank reads file_ in place.
    int64_t DataStart(int material) {
        const AudioBinaryFile file = bank_.GetAudioBinaryFile();
        const auto view = file.GetMaterialChunk().GetMaterial(material);
        return view.View().Data() - file_.data() + view.GetHeaderSize() + view.GetExtraDataSize();
    }

    // Members are destroyed in reverse order, so the stream goes before its ring and bank, and the
    // bank before the bytes it reads.
    ByteVector file_;
    StreamingBank bank_;
    uint8_t ring_[64] = {};
    AudioStream stream_;
};

TEST_F(AudioStreamTest, ReadableStopsAtTheRingEndRegionEndAndSeekPoint) {
    Load({MaterialSpec{}});
    // 100 bytes are committed to a ring of 64, yet no more than one ring's length is offered for
    // reading.
    stream_.CommitWrite(100);
    EXPECT_EQ(stream_.GetReadableSize(), 64);
    stream_.Consume(40);
    EXPECT_EQ(stream_.GetReadableSize(), 24);  // up to the wrap, not 60
    EXPECT_EQ(stream_.GetReadPointer(), ring_ + 40);
    EXPECT_EQ(stream_.GetHeldBytes(), 40);
    // The nearest limit wins: from position 40, the region end at 50 leaves 10 bytes, and the seek
    // point at 45 then leaves 5.
    stream_.SetRegionEnd(50);
    EXPECT_EQ(stream_.GetReadableSize(), 10);
    stream_.SetSeekPoint(45);
    EXPECT_EQ(stream_.GetReadableSize(), 5);
    // A consume larger than what is readable is cut short, so the position stops at the seek
    // point, 5 bytes before the region end.
    stream_.Consume(100);
    EXPECT_EQ(stream_.GetReadPosition(), 45);
    EXPECT_TRUE(stream_.IsAtSeekPoint());
    EXPECT_FALSE(stream_.IsAtRegionEnd());
    EXPECT_EQ(stream_.SetLoop(true), -1);  // refused while a seek point is set
    stream_.DiscardBuffered(100);
    EXPECT_EQ(stream_.GetHeldBytes(), 0);
}

TEST_F(AudioStreamTest, SeekOffsetsByCodec) {
    MaterialSpec pcm;
    pcm.channels = 2;
    pcm.sampleRate = 32000;
    MaterialSpec looping;
    looping.sampleRate = 1000;
    looping.loopStart = 1000;
    // The loop end is inclusive, so 1000 to 1999 is a loop of 1000 samples. 2.5 s is sample 2500,
    // which is 1500 past the loop start and wraps to sample 1500, or byte 3000 in 16-bit mono.
    looping.loopEnd = 1999;
    MaterialSpec adpcm;
    adpcm.codec = 2;
    adpcm.sampleRate = 1000;
    // Blocks are 256 bytes. 1.25 s is sample 1250: two whole blocks of 500 samples give offset
    // 512, and the other 250 samples have to be decoded and skipped.
    adpcm.extra = Bytes(16).U16(4, 256);
    MaterialSpec hca;
    hca.codec = 7;
    hca.sampleRate = 1000;
    // Frames are 400 bytes, and 128 samples are added before dividing: 2128 / 1024 gives 2 whole
    // frames. The remaining 80 samples are not reported as samples to skip.
    hca.extra = Bytes(16).U16(4, 400).U16(10, 128);
    MaterialSpec other;
    other.codec = 5;
    Load({pcm, looping, adpcm, hca, other});
    const struct {
        int material;
        float seconds;
        int64_t offset;
        int64_t skip;
    } cases[] = {
        {0, 1.5f, 192000, 0},            // 32 kHz stereo 16-bit
        {1, 2.5f, (1000 + 1500 % 1000) * 2, 0},  // past the loop end: wrapped
        {1, 1.2f, 2400, 0},
        {2, 1.25f, 512, 250},            // 500 samples per 256-byte block
        {3, 2.0f, 800, 0},               // (2000 + 128) / 1024 frames of 400 bytes
        {4, 1.0f, 0, 0},                 // no such codec: from the start
    };
    for (const auto& c : cases) {
        // Each case needs a stream of its own, as a seek left pending would make the next plain
        // one fail.
        AudioStream stream;
        stream.Setup(&bank_, ring_, sizeof ring_, 16);
        ASSERT_EQ(stream.Prepare(c.material, 0.0f), 0);
        stream.MarkPrepared(false);
        ASSERT_EQ(stream.Seek(c.seconds, false), 0) << c.material;
        EXPECT_EQ(stream.GetNextFilePosition() - DataStart(c.material), c.offset) << c.material << " " << c.seconds;
        EXPECT_EQ(stream.GetSamplesToSkip(), c.skip);
        EXPECT_EQ(stream.GetState(), AudioStream::kInUse);
        EXPECT_TRUE(stream.IsSeekPending());
        EXPECT_EQ(stream.Seek(c.seconds, false), -1);  // one pending seek at a time
        // Passing true replaces the pending seek, where false is refused.
        EXPECT_EQ(stream.Seek(c.seconds, true), 0);
    }
}

TEST_F(AudioStreamTest, StatesAndOwners) {
    soundtest::LogCapture capture;
    Load({MaterialSpec{}, MaterialSpec{}});
    EXPECT_EQ(stream_.Reset(), -1);  // never used
    EXPECT_EQ(stream_.Seek(0.5f, true), -1);
    EXPECT_EQ(stream_.MarkAsUnused(), -1);
    EXPECT_TRUE(capture.Contains("[vona][!!error!!]AudioStream::MarkAsUnused invalid readState_ = 0"));
    EXPECT_EQ(stream_.Prepare(2, 0.0f), -1);
    EXPECT_EQ(stream_.Prepare(-1, 0.0f), -1);
    Prepared(1);
    EXPECT_TRUE(stream_.IsReady());
    // Only the addresses of these two are passed, as the identities of two owners.
    int voiceA = 0, voiceB = 0;
    EXPECT_EQ(stream_.MarkAsUsed(&voiceA), 0);
    EXPECT_EQ(stream_.GetState(), AudioStream::kInUse);
    EXPECT_EQ(stream_.MarkAsUsed(&voiceB), -1);
    // Just the owner that took the stream can give it back; voiceB is refused and voiceA stays the
    // owner.
    EXPECT_EQ(stream_.MarkAsUnusedBy(&voiceB), -1);
    EXPECT_EQ(stream_.MarkAsUnusedBy(&voiceA), 0);
    EXPECT_EQ(stream_.GetState(), AudioStream::kUnused);
    EXPECT_FALSE(stream_.IsReady());
    // Reset is accepted now that the stream has been used and released, and it forgets the
    // material.
    EXPECT_EQ(stream_.Reset(), 0);
    EXPECT_EQ(stream_.GetState(), AudioStream::kReset);
    EXPECT_EQ(stream_.GetMaterialIndex(), -1);

    // A prepared stream of the same material starts at once (seeking when asked).
    Prepared(0);
    EXPECT_EQ(stream_.Prepare(0, 0.5f), 0);
    EXPECT_EQ(stream_.GetState(), AudioStream::kInUse);
    EXPECT_TRUE(stream_.IsSeekPending());
}

TEST_F(AudioStreamTest, LoopRealignsToTheBlockAndFillRatio) {
    MaterialSpec looping;
    looping.loopStart = 0;
    looping.loopEnd = 100;
    Load({looping});
    Prepared(0);
    EXPECT_EQ(stream_.GetFillRatio(), 0.0f);  // prepared, nothing written yet
    stream_.CommitWrite(48);
    EXPECT_FLOAT_EQ(stream_.GetFillRatio(), 48.0f / 64.0f);
    // Looping has to be switched on before the seek point is set, because SetLoop is refused while
    // there is one.
    ASSERT_EQ(stream_.SetLoop(true), 0);
    stream_.SetSeekPoint(40);
    stream_.Consume(64);
    EXPECT_EQ(stream_.GetReadPosition(), 40);
    // The read position moves from 40 to 48, and the 8 bytes jumped over are added to the held
    // count although no decoder read them.
    stream_.HandleLoop();
    EXPECT_EQ(stream_.GetReadPosition(), 48);  // next multiple of the 16-byte block
    EXPECT_EQ(stream_.GetHeldBytes(), 48);
    EXPECT_FALSE(stream_.IsAtSeekPoint());
    // The skipped bytes leave the held count once the decoder released what it held before.
    stream_.DiscardBuffered(30);
    EXPECT_EQ(stream_.GetHeldBytes(), 18);
    // With 30 already gone, these 10 complete the 40 bytes really consumed, and the 8 skipped ones
    // go with them: 18 drops to 0 and not to 8.
    stream_.DiscardBuffered(10);
    EXPECT_EQ(stream_.GetHeldBytes(), 0);
}

}  // namespace
