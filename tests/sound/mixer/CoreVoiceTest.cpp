/*
 * Tests the source, submix and master voices directly, without a device, a mixer or its lock. A
 * source voice reads its submitted buffers, resamples them into its own block, applies matrix and
 * volume and mixes the result into the master, whose block the tests read. `RenderPass` runs that
 * chain once in the order it needs. `Owner` records the callbacks, which arrive on the rendering
 * thread in the middle of `Render`, so a test can queue buffers or start a competing commit from
 * there. Parameter changes are pending until they are committed, and a playing voice then ramps to
 * a new volume over one block.
 */
#include "sound/mixer/CoreMasterVoice.h"
#include "sound/mixer/CoreSourceVoice.h"
#include "sound/mixer/CoreSubmixVoice.h"
#include "sound/mixer/effects/Effect.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/support/BlockedThread.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace TAVO::Sd::Driver::Core;

// One block at 48 kHz. Many of the expected values below come from this length, such as ramps in
// steps of 1/256 and the split of a 384-frame delay.
constexpr int kFrames = 256;

// A block of eight-lane frames, 16-byte aligned.
struct Block {
    // Four spare floats are 16 bytes, enough to move the start up to the next 16-byte boundary and
    // still hold 2048 samples.
    Block() : samples(static_cast<size_t>(kFrames) * 8 + 4, 0.0f) {}
    float* data() {
        auto address = reinterpret_cast<uintptr_t>(samples.data());
        // Rounds the address up to a multiple of 16. An address ending in 4 moves by 12 bytes, or
        // three floats; an aligned one stays put. The result holds as long as `samples` is not
        // resized or copied elsewhere, which matters because the voices keep this pointer.
        return reinterpret_cast<float*>((address + 15) & ~uintptr_t{15});
    }
    float at(int frame, int lane) { return data()[frame * 8 + lane]; }
    std::vector<float> samples;
};

// Records what the voice tells its owner; can queue a buffer at each end.
class Owner final : public ICoreSourceVoiceCallback {
public:
    void OnBufferEnd(int32_t context) override {
        // The event is recorded before `onEnd` runs, so the log keeps the order of the ends even
        // when the hook queues another buffer.
        events.push_back("end " + std::to_string(context));
        if (onEnd) {
            onEnd();
        }
    }
    void OnMarker() override { events.push_back("marker"); }
    std::vector<std::string> events;
    std::function<void()> onEnd;
};

// Adds a constant to every sample: stands for an effect with or without a tail.
class ConstantEffect final : public ICoreEffect {
public:
    ConstantEffect(float value, bool tail) : value_(value), tail_(tail) {}
    bool IsBypassed() const override { return bypassed; }
    bool HasTail() const override { return tail_; }
    void Process(const ProcessBlock* block) override {
        ++processed;
        for (int i = 0; i < block->frames * 8; ++i) {
            block->samples[i] += value_;
        }
    }
    bool bypassed = false;
    int processed = 0;

private:
    float value_;
    bool tail_;
};

// A destination whose type the source voice does not handle. `GetType` is the part that counts;
// the rest merely satisfies the interface.
class StrangeVoice final : public ICoreSubmixVoice {
public:
    int32_t GetType() const override { return 3; }
    int GetInputCount() override { return 0; }
    int GetPeakLevels(float*) override { return 0; }
    int GetOutputCount() override { return 0; }
    int GetOutput(int, SendEntry*) override { return -1; }
    int SetOutputLevel(float, int) override { return -1; }
};

class CoreVoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        mixtest::UseEngineMemory();
        // The master has no effects and volume 1, so a test reads in `masterBlock_` exactly what
        // the voices mixed in.
        ASSERT_EQ(master_.Initialize(masterBlock_.data(), kFrames, nullptr, 0, 1.0f), 0);
    }

    // A voice playing into the master at level 1 with lane 0 = channel 0
    // (and lane 1 = channel 1 for stereo).
    std::unique_ptr<CoreSourceVoice> MakeVoice(int channels, int format, int rate = 48000) {
        auto voice = std::make_unique<CoreSourceVoice>();
        const SendEntry send{&master_, 1.0f};
        EXPECT_EQ(voice->Initialize(rate, channels, format, voiceBlock_.data(), &owner_, &send, 1, nullptr, 0), 0);
        std::vector<float> matrix(static_cast<size_t>(8 * channels), 0.0f);
        for (int c = 0; c < channels; ++c) {
            // The matrix has one row for each lane and one column for each source channel. For
            // stereo the ones land at index 0 (lane 0, left) and index 3 (lane 1, right).
            matrix[static_cast<size_t>(c) * channels + c] = 1.0f;
        }
        voice->SetOutputMatrix(matrix.data());
        voice->CommitChanges();
        return voice;
    }

    // The master has to be cleared first, since mixing adds to its block and raises its input
    // count, and rendered last, once the voice has delivered. After a pass `GetInputCount`
    // therefore tells whether the voice mixed anything in this pass.
    void RenderPass(CoreSourceVoice& voice) {
        master_.ClearInputs();
        voice.Render(kFrames, 48000);
        master_.Render();
    }

    Block voiceBlock_;
    Block masterBlock_;
    CoreMasterVoice master_;
    Owner owner_;
};

std::vector<float> ramp(int frames, float scale = 1.0f) {
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        // Starts at 1 rather than 0, so that even the first frame can be told from silence.
        samples[static_cast<size_t>(i)] = static_cast<float>(i + 1) * scale;
    }
    return samples;
}

TEST_F(CoreVoiceTest, StepOneReproducesFloatAndSixteenBitFrames) {
    // 300 frames outlast the 256-frame block, so the end of the buffer plays no part here.
    const std::vector<float> floats = ramp(300, 0.001f);
    auto voice = MakeVoice(1, ICoreSourceVoice::kFormatFloat);
    ASSERT_EQ(voice->SubmitSourceBuffer(floats.data(), 300 * 4, 7, 0), 0);
    voice->Start();
    RenderPass(*voice);
    for (int k = 0; k < kFrames; ++k) {
        // Exact equality is meant: at step one a float frame must pass through unchanged, without
        // interpolation or rounding. The 16-bit path divides by 32767 and is compared with a
        // tolerance.
        ASSERT_EQ(masterBlock_.at(k, 0), floats[static_cast<size_t>(k)]) << k;
        ASSERT_EQ(masterBlock_.at(k, 1), 0.0f);
    }
    EXPECT_EQ(master_.GetInputCount(), 1);

    std::vector<int16_t> shorts(300);
    for (int i = 0; i < 300; ++i) {
        // Covers both signs, from -15000 to 14900, without overflowing 16 bits.
        shorts[static_cast<size_t>(i)] = static_cast<int16_t>(i * 100 - 15000);
    }
    auto direct = MakeVoice(1, ICoreSourceVoice::kFormatInt16);
    ASSERT_EQ(direct->SubmitSourceBuffer(shorts.data(), 600, 0, 0), 0);
    direct->Start();
    RenderPass(*direct);
    for (int k = 0; k < kFrames; ++k) {
        ASSERT_FLOAT_EQ(masterBlock_.at(k, 0), static_cast<float>(shorts[static_cast<size_t>(k)]) / 32767.0f) << k;
    }
    EXPECT_DOUBLE_EQ(direct->GetPosition(), 256.0);
}

TEST_F(CoreVoiceTest, HalfRatioAddsOneInterpolatedFrameBetweenEachPair) {
    std::vector<float> source(200);
    for (int i = 0; i < 200; ++i) {
        // Source frame i holds 2 * i, so reading at position k / 2 must give k. Output frame 3
        // reads position 1.5, halfway between 2 and 4, and yields 3.
        source[static_cast<size_t>(i)] = static_cast<float>(2 * i);
    }
    auto voice = MakeVoice(1, ICoreSourceVoice::kFormatFloat);
    voice->SetFrequencyRatio(0.5f);
    voice->CommitChanges();
    voice->SubmitSourceBuffer(source.data(), 800, 0, 0);
    voice->Start();
    RenderPass(*voice);
    for (int k = 0; k < kFrames; ++k) {
        ASSERT_FLOAT_EQ(masterBlock_.at(k, 0), static_cast<float>(k)) << k;
    }
    // 256 output frames at half a step use up 128 source frames; the position counts source
    // frames, not output frames.
    EXPECT_DOUBLE_EQ(voice->GetPosition(), 128.0);

    // A source at half the mix rate steps the same way.
    auto slow = MakeVoice(1, ICoreSourceVoice::kFormatFloat, 24000);
    slow->SubmitSourceBuffer(source.data(), 800, 0, 0);
    slow->Start();
    RenderPass(*slow);
    EXPECT_FLOAT_EQ(masterBlock_.at(11, 0), 11.0f);
}

TEST_F(CoreVoiceTest, StereoSpreadsEachChannelByTheMatrix) {
    // Two stereo frames, left before right. The first one, 0.5 and -0.25, gives the values checked
    // below.
    const std::vector<float> frames = {0.5f, -0.25f, 0.75f, 0.125f};
    auto voice = MakeVoice(2, ICoreSourceVoice::kFormatFloat);
    std::vector<float> matrix(16, 0.0f);
    matrix[0 * 2 + 0] = 1.0f;  // left into front left
    matrix[2 * 2 + 0] = 0.5f;  // left into centre
    matrix[2 * 2 + 1] = 0.5f;  // right into centre
    matrix[7 * 2 + 1] = 2.0f;  // right into side right
    voice->SetOutputMatrix(matrix.data());
    voice->CommitChanges();
    voice->SubmitSourceBuffer(frames.data(), 16, 0, 0);
    voice->Start();
    RenderPass(*voice);
    EXPECT_FLOAT_EQ(masterBlock_.at(0, 0), 0.5f);
    // The centre sums both channels: 0.5 * 0.5 + 0.5 * -0.25 = 0.125. Side right gets 2 * -0.25 =
    // -0.5, which shows that gains above 1 are not limited here.
    EXPECT_FLOAT_EQ(masterBlock_.at(0, 2), 0.125f);
    EXPECT_FLOAT_EQ(masterBlock_.at(0, 7), -0.5f);
    EXPECT_FLOAT_EQ(masterBlock_.at(0, 1), 0.0f);
    float read[16];
    EXPECT_EQ(voice->GetOutputMatrix(read), 0);
    // Index 15 is row 7, column 1: the matrix is read back in the layout in which it was set.
    EXPECT_EQ(read[15], 2.0f);
}

TEST_F(CoreVoiceTest, StartDelaySkipsAWholeBlockThenPlaysMidBlock) {
    const std::vector<float> source = ramp(1000);
    auto voice = MakeVoice(1, ICoreSourceVoice::kFormatFloat);
    // 384 frames are one whole block and 128 frames of the next. The delay counts output frames,
    // and no source frame is lost to it: the first is heard at frame 128 of the second block.
    voice->SetStartDelay(384);
    voice->SubmitSourceBuffer(source.data(), 4000, 0, 0);
    voice->Start();
    RenderPass(*voice);
    EXPECT_EQ(master_.GetInputCount(), 0);  // neither processed nor mixed
    RenderPass(*voice);
    EXPECT_EQ(master_.GetInputCount(), 1);
    for (int k = 0; k < 128; ++k) {
        ASSERT_EQ(masterBlock_.at(k, 0), 0.0f) << k;
    }
    for (int k = 128; k < kFrames; ++k) {
        ASSERT_EQ(masterBlock_.at(k, 0), source[static_cast<size_t>(k - 128)]) << k;
    }
}

TEST_F(CoreVoiceTest, VolumeRampsOnlyWhilePlaying) {
    const std::vector<float> ones(2000, 1.0f);
    auto voice = MakeVoice(1, ICoreSourceVoice::kFormatFloat);
    voice->SetVolume(0.5f);
    voice->CommitChanges();  // not playing: the new volume at once
    voice->SubmitSourceBuffer(ones.data(), 4000, 0, 0);
    voice->Start();
    RenderPass(*voice);
    EXPECT_FLOAT_EQ(masterBlock_.at(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(masterBlock_.at(255, 0), 0.5f);

    voice->SetVolume(1.0f);
    // Before the commit `GetVolume` already returns the requested value, not the one still being
    // heard.
    EXPECT_FLOAT_EQ(voice->GetVolume(), 1.0f);
    voice->CommitChanges();
    RenderPass(*voice);
    for (int k : {0, 1, 128, 255}) {
        // The ramp starts at the old volume and climbs by 0.5 / 256 a frame: 0.75 at frame 128 and
        // about 0.998 at frame 255. The full 1.0 arrives with the first frame of the next block.
        EXPECT_FLOAT_EQ(masterBlock_.at(k, 0), 0.5f + static_cast<float>(k) * (0.5f / 256.0f)) << k;
    }
    RenderPass(*voice);
    EXPECT_FLOAT_EQ(masterBlock_.at(0, 0), 1.0f);
}

// The engine's update thread commits while the audio thread renders: the
// commit waits for the block in progress, which plays on at the values it
// began with; the next block takes the new ones.
TEST_F(CoreVoiceTest, ACommitFromAnotherThreadWaitsForTheBlockInProgress) {
    const std::vector<float> ones(2000, 1.0f);
    auto voice = MakeVoice(1, ICoreSourceVoice::kFormatFloat);
    // 400 bytes are 100 frames, so the end callback comes at frame 100, in the middle of the first
    // block, with 156 frames still to render.
    voice->SubmitSourceBuffer(ones.data(), 400, 1, 0);  // ends in the first block
    voice->SubmitSourceBuffer(ones.data(), 4000, 2, 100);
    voice->Start();
    std::atomic<pid_t> committerTid{0};
    std::atomic<bool> committed{false};
    // Starts as true, so the check fails unless the callback really ran and saw the commit still
    // waiting.
    bool committedInsideTheBlock = true;
    std::thread committer;
    owner_.onEnd = [&] {
        // Only the first end may start the thread: assigning to a `std::thread` that is still
        // joinable terminates the program.
        if (committer.joinable()) return;
        committer = std::thread([&] {
            committerTid = ::gettid();
            voice->SetVolume(0.25f);
            voice->CommitChanges();
            committed = true;
        });
        // Holds the render inside the block until the committing thread is stuck. The `committed`
        // check is the way out if the commit goes straight through, so the test then fails instead
        // of hanging.
        testsupport::waitUntilThreadBlocks(committerTid, [&] { return committed.load(); });
        committedInsideTheBlock = committed.load();
    };
    RenderPass(*voice);
    // The commit can finish now that the block is over, and joining makes sure the new volume is
    // in place before the second pass.
    committer.join();
    EXPECT_FALSE(committedInsideTheBlock);
    // Frames 99 and 100 lie on either side of the callback. A commit that slipped in would change
    // the level from frame 100 on.
    for (int k : {0, 99, 100, 255}) {
        EXPECT_FLOAT_EQ(masterBlock_.at(k, 0), 1.0f) << k;
    }
    // Playing: the next block ramps down to the committed volume.
    RenderPass(*voice);
    EXPECT_FLOAT_EQ(masterBlock_.at(0, 0), 1.0f);
    // One block takes the gain from 1 to 0.25, so frame 255 stands at about 0.253, one step above
    // the target.
    EXPECT_FLOAT_EQ(masterBlock_.at(255, 0), 1.0f - 255.0f * (0.75f / 256.0f));
}

TEST_F(CoreVoiceTest, BuffersEndingInOneBlockAreReportedInOrderThenSilence) {
    const std::vector<float> a = ramp(100);
    const std::vector<float> b = ramp(50, -1.0f);
    auto voice = MakeVoice(1, ICoreSourceVoice::kFormatFloat);
    ASSERT_EQ(voice->SubmitSourceBuffer(a.data(), 400, 11, 0), 0);
    ASSERT_EQ(voice->SubmitSourceBuffer(b.data(), 200, 22, 100), 0);
    // Two buffers fill the queue. The third is refused rather than replacing one, and the two
    // already queued stay as they were.
    EXPECT_EQ(voice->SubmitSourceBuffer(a.data(), 400, 33, 150), -1);  // a third one
    EXPECT_EQ(voice->GetQueuedBufferCount(), 2);
    voice->Start();
    RenderPass(*voice);
    EXPECT_EQ(owner_.events, (std::vector<std::string>{"end 11", "end 22"}));
    // Running dry does not stop the voice. It stays in the playing state, so a buffer submitted
    // later can be heard without another `Start`.
    EXPECT_EQ(voice->GetState(), CoreSourceVoice::kPlaying);
    EXPECT_EQ(voice->GetQueuedBufferCount(), 0);
    EXPECT_EQ(masterBlock_.at(0, 0), 1.0f);
    EXPECT_EQ(masterBlock_.at(100, 0), -1.0f);  // the second buffer follows without a gap
    for (int k = 150; k < kFrames; ++k) {
        ASSERT_EQ(masterBlock_.at(k, 0), 0.0f) << k;
    }
    // With nothing queued the voice renders silence and mixes nothing.
    RenderPass(*voice);
    EXPECT_EQ(master_.GetInputCount(), 0);
}

TEST_F(CoreVoiceTest, OwnersQueueTheNextBufferFromTheEndCallback) {
    const std::vector<float> a = ramp(100);
    auto voice = MakeVoice(1, ICoreSourceVoice::kFormatFloat);
    int queued = 0;
    owner_.onEnd = [&] {
        ++queued;
        // Queues the next 100 frames from inside `Render`, and the same block must go on with
        // them.
        voice->SubmitSourceBuffer(a.data(), 400, queued, queued * 100);
    };
    voice->SubmitSourceBuffer(a.data(), 400, 0, 0);
    voice->Start();
    RenderPass(*voice);
    EXPECT_EQ(owner_.events.size(), 2u);
    // Buffers end at frames 100 and 200, hence two events. Frame 255 then is frame 55 of the third
    // buffer.
    EXPECT_EQ(masterBlock_.at(255, 0), a[55]);

    // An owner that only ever queues empty buffers cannot keep the pass busy.
    owner_.events.clear();
    auto empty = MakeVoice(1, ICoreSourceVoice::kFormatFloat);
    // An empty buffer ends without advancing a single frame, so refilling from the callback could
    // go on for ever within one pass. The voice must handle more than one such end, but stop after
    // a bounded number, here at most 16.
    owner_.onEnd = [&] { empty->SubmitSourceBuffer(nullptr, 0, 0, 0); };
    empty->SubmitSourceBuffer(nullptr, 0, 0, 0);
    empty->Start();
    RenderPass(*empty);
    EXPECT_GT(owner_.events.size(), 1u);
    EXPECT_LE(owner_.events.size(), 16u);
}

TEST_F(CoreVoiceTest, InterpolatedSourcesPlayTheirLastFrameIntoSilence) {
    // Four frames 1, 2, 3, 4 (16-bit: 1000 to 4000, read back in thousands);
    // past the last frame the window meets silence.
    struct Case {
        const char* what;
        int format;
        float ratio;
        int blockFrames;  // the tail may run on into the next block
        std::vector<float> expected;
    };
    // A position past the last frame is interpolated against zero. At step 3/4 output frame 5
    // reads position 3.75, a quarter of 4 and the rest silence, which gives 1; position 4.5 is
    // already silent. At step 2 the positions are 0, 2 and 4, so frames 2 and 4 of the source are
    // skipped and no tail is left.
    const Case cases[] = {
        {"float, step 1", ICoreSourceVoice::kFormatFloat, 1.0f, 16, {1, 2, 3, 4, 0}},
        {"float, step 1/2, tail across blocks", ICoreSourceVoice::kFormatFloat, 0.5f, 7,
         {1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 2, 0}},
        {"float, step 3/4", ICoreSourceVoice::kFormatFloat, 0.75f, 16, {1, 1.75f, 2.5f, 3.25f, 4, 1, 0}},
        {"float, step 2 passes the end", ICoreSourceVoice::kFormatFloat, 2.0f, 16, {1, 3, 0}},
        {"16-bit, step 1/2", ICoreSourceVoice::kFormatInt16, 0.5f, 16, {1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 2, 0}},
    };
    const std::vector<float> floats = {1.0f, 2.0f, 3.0f, 4.0f};
    const std::vector<int16_t> shorts = {1000, 2000, 3000, 4000};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto voice = MakeVoice(1, c.format);
        voice->SetFrequencyRatio(c.ratio);
        voice->CommitChanges();
        const bool isFloat = c.format == ICoreSourceVoice::kFormatFloat;
        // Scales what was heard back to the units of the table: a 16-bit 1000 plays as 1000 /
        // 32767, about 0.0305, and counts as 1.
        const float unit = isFloat ? 1.0f : 1000.0f / 32767.0f;
        // The cast gives both branches of the conditional a common pointer type. The sizes are in
        // bytes: four frames take 16 as floats and 8 as 16-bit samples.
        ASSERT_EQ(voice->SubmitSourceBuffer(isFloat ? static_cast<const void*>(floats.data()) : shorts.data(),
                                            isFloat ? 16 : 8, 0, 0),
                  0);
        voice->Start();
        std::vector<float> heard;
        // Three passes go past the end in all the cases, so the last one checks that a voice with
        // nothing left writes silence over its old block.
        for (int pass = 0; pass < 3; ++pass) {
            master_.ClearInputs();
            voice->Render(c.blockFrames, 48000);
            for (int k = 0; k < c.blockFrames; ++k) {
                // Reads the voice's own block, since the master works on 256 frames and these
                // passes are shorter.
                heard.push_back(voiceBlock_.at(k, 0) / unit);
            }
        }
        for (size_t k = 0; k < heard.size(); ++k) {
            const float expected = k < c.expected.size() ? c.expected[k] : 0.0f;
            ASSERT_NEAR(heard[k], expected, 1e-5) << k;
        }
    }
}

TEST_F(CoreVoiceTest, MarkersFireOnceInsideTheBlockAndNeverBehind) {
    const std::vector<float> source = ramp(2000);
    auto voice = MakeVoice(1, ICoreSourceVoice::kFormatFloat);
    voice->SubmitSourceBuffer(source.data(), 8000, 0, 0);
    // The marker is a source position. At step one the second pass covers 256 to 511 and so is the
    // one that reaches 300.
    voice->SetMarkerPosition(300);
    voice->Start();
    RenderPass(*voice);  // 0..256: not yet
    EXPECT_TRUE(owner_.events.empty());
    RenderPass(*voice);  // 256..512
    EXPECT_EQ(owner_.events, std::vector<std::string>{"marker"});
    RenderPass(*voice);
    EXPECT_EQ(owner_.events.size(), 1u);

    // The voice has passed 768 frames by now. A marker it has already gone by must stay silent
    // instead of firing late.
    voice->SetMarkerPosition(10);  // behind the position
    RenderPass(*voice);
    EXPECT_EQ(owner_.events.size(), 1u);
}

TEST_F(CoreVoiceTest, StatesRefuseWhatTheyCannotDo) {
    // A voice that was never initialised refuses these calls with -1. So does `Initialize` itself
    // for nine channels or for no format.
    CoreSourceVoice fresh;
    EXPECT_EQ(fresh.Start(), -1);
    EXPECT_EQ(fresh.SetVolume(0.5f), -1);
    EXPECT_EQ(fresh.SetStartDelay(10), -1);
    EXPECT_EQ(fresh.SubmitSourceBuffer(nullptr, 0, 0, 0), -1);
    EXPECT_EQ(fresh.Initialize(48000, 9, ICoreSourceVoice::kFormatFloat, voiceBlock_.data(), nullptr, nullptr, 0,
                               nullptr, 0),
              -1);
    EXPECT_EQ(fresh.Initialize(48000, 2, ICoreSourceVoice::kFormatNone, voiceBlock_.data(), nullptr, nullptr, 0,
                               nullptr, 0),
              -1);

    const std::vector<int16_t> shorts(64, 1000);
    auto voice = MakeVoice(2, ICoreSourceVoice::kFormatInt16);
    // A stereo 16-bit frame takes four bytes, so six bytes would cut the second frame in half.
    EXPECT_EQ(voice->SubmitSourceBuffer(shorts.data(), 6, 0, 0), -1);  // not whole frames
    EXPECT_EQ(voice->SubmitSourceBuffer(shorts.data(), 0, 0, 0), 0);   // empty is fine
    EXPECT_EQ(voice->SubmitSourceBuffer(shorts.data(), 128, 5, 0), 0);
    voice->Start();
    EXPECT_EQ(voice->Stop(), 0);
    RenderPass(*voice);
    EXPECT_EQ(master_.GetInputCount(), 0);  // stopped: nothing mixed, queue kept
    // The empty buffer counts as queued like the other one, and a stopped voice gives neither
    // back.
    EXPECT_EQ(voice->GetQueuedBufferCount(), 2);
    EXPECT_EQ(voice->Start(), 0);
    RenderPass(*voice);
    EXPECT_EQ(master_.GetInputCount(), 1);

    voice->SubmitSourceBuffer(shorts.data(), 128, 6, 0);
    EXPECT_EQ(voice->Release(), 0);
    EXPECT_EQ(voice->GetState(), CoreSourceVoice::kReleased);
    EXPECT_EQ(voice->Start(), -1);
    EXPECT_EQ(voice->SetFrequencyRatio(2.0f), -1);
    EXPECT_EQ(voice->CommitChanges(), -1);
    // A buffer is still queued at the release. Comparing the count shows that its end is not
    // reported, so an owner hears nothing more once it has released its voice.
    const size_t before = owner_.events.size();
    RenderPass(*voice);
    EXPECT_EQ(owner_.events.size(), before);  // no callback after Release
}

TEST_F(CoreVoiceTest, OutputsCanBeReadChangedAndReplaced) {
    auto voice = MakeVoice(1, ICoreSourceVoice::kFormatFloat);
    SendEntry entry;
    EXPECT_EQ(voice->GetOutputCount(), 1);
    EXPECT_EQ(voice->GetOutput(0, &entry), 0);
    EXPECT_EQ(entry.voice, &master_);
    EXPECT_EQ(voice->GetOutput(1, &entry), -1);
    // The level is set without a commit and before the voice plays, and the first block below
    // already has it in full, at 0.25.
    EXPECT_EQ(voice->SetOutputLevel(0.25f, 0), 0);
    EXPECT_EQ(voice->SetOutputLevel(0.25f, 3), -1);
    const std::vector<float> ones(512, 1.0f);
    voice->SubmitSourceBuffer(ones.data(), 2048, 0, 0);
    voice->Start();
    RenderPass(*voice);
    EXPECT_FLOAT_EQ(masterBlock_.at(3, 0), 0.25f);

    StrangeVoice strange;
    soundtest::LogCapture log;
    // The unknown destination comes first on purpose: the voice must log it and go on to the next
    // entry instead of giving up on the whole list.
    const SendEntry sends[2] = {{&strange, 1.0f}, {&master_, 0.5f}};
    voice->SetOutputs(sends, 2);
    RenderPass(*voice);
    EXPECT_TRUE(log.Contains("[vona][!!error!!]CoreSourceVoice::Render unknown type rendermix!!! 3"));
    EXPECT_FLOAT_EQ(masterBlock_.at(3, 0), 0.5f);  // the other destination still receives
}

TEST_F(CoreVoiceTest, SubmixWithoutInputSoundsOnlyThroughTailEffects) {
    Block busBlock;
    CoreSubmixVoice bus;
    // With two different amounts the output shows which effect ran: 0.25 means the tail effect
    // alone, 0.75 would mean both.
    ConstantEffect plain(0.5f, false);
    ConstantEffect tail(0.25f, true);
    ICoreEffect* plainOnly[1] = {&plain};
    const SendEntry toMaster{&master_, 1.0f};
    ASSERT_EQ(bus.Initialize(busBlock.data(), kFrames, &toMaster, 1, plainOnly, 1), 0);
    master_.ClearInputs();
    bus.ClearInputs();
    // The bus renders before the master, because its `Render` is what sends the block on.
    bus.Render();
    master_.Render();
    EXPECT_EQ(plain.processed, 0);
    EXPECT_EQ(master_.GetInputCount(), 0);

    Block tailBlock;
    CoreSubmixVoice reverb;
    ICoreEffect* withTail[2] = {&plain, &tail};
    ASSERT_EQ(reverb.Initialize(tailBlock.data(), kFrames, &toMaster, 1, withTail, 2), 0);
    master_.ClearInputs();
    reverb.ClearInputs();
    reverb.Render();
    master_.Render();
    // The plain effect stays idle even in a chain that runs for the sake of its tail effect:
    // without input it has nothing to work on.
    EXPECT_EQ(plain.processed, 0);
    EXPECT_EQ(tail.processed, 1);
    EXPECT_EQ(master_.GetInputCount(), 1);
    EXPECT_FLOAT_EQ(masterBlock_.at(9, 4), 0.25f);

    // A bypassed effect is never processed, tail or not.
    tail.bypassed = true;
    master_.ClearInputs();
    reverb.ClearInputs();
    reverb.Render();
    master_.Render();
    EXPECT_EQ(tail.processed, 1);
    // With its one tail effect bypassed, the bus has no reason left to sound and sends nothing at
    // all to the master.
    EXPECT_EQ(master_.GetInputCount(), 0);
}

TEST_F(CoreVoiceTest, HeldPeaksRestartAfterEachRead) {
    Block busBlock;
    CoreSubmixVoice bus;
    ASSERT_EQ(bus.Initialize(busBlock.data(), kFrames, nullptr, 0, nullptr, 0), 0);
    std::vector<float> loud = mixtest::SineBlock(1000.0, kFrames, 0, 0.8f);
    std::vector<float> quiet = mixtest::SineBlock(1000.0, kFrames, 0, 0.2f);
    // One complete pass of the bus with a single input. Without the clearing, the blocks would add
    // up and the peaks with them.
    auto pass = [&](const std::vector<float>& input) {
        bus.ClearInputs();
        bus.MixInput(input.data(), 1.0f);
        bus.Render();
    };
    float first[8];
    float second[8];
    pass(loud);
    pass(quiet);
    EXPECT_EQ(bus.GetPeakLevels(first), 0);
    EXPECT_NEAR(first[0], 0.8f, 1e-3f);  // held over both blocks
    EXPECT_EQ(bus.GetPeakLevels(second), 0);
    // The second read gives the same values, so reading does not clear the peaks at once; the hold
    // starts anew with the next block rendered.
    EXPECT_EQ(std::memcmp(first, second, sizeof first), 0);  // no render in between
    pass(quiet);
    bus.GetPeakLevels(first);
    EXPECT_NEAR(first[0], 0.2f, 1e-3f);  // the hold restarted
    EXPECT_EQ(bus.GetInputCount(), 1);

    // A master voice applies its volume (its only output) before the peaks.
    SendEntry out;
    EXPECT_EQ(master_.SetOutputLevel(0.5f, 0), 0);
    EXPECT_EQ(master_.SetOutputLevel(0.5f, 1), -1);
    EXPECT_EQ(master_.GetOutput(0, &out), 0);
    // The master's output leads to no other voice, so the entry carries a null voice next to the
    // level, and index 1 does not exist.
    EXPECT_EQ(out.voice, nullptr);
    EXPECT_EQ(out.level, 0.5f);
    master_.ClearInputs();
    master_.MixInput(loud.data(), 1.0f);
    // Mixed twice, the tone reaches 1.6, and the volume of 0.5 brings it back to 0.8. A peak taken
    // before the volume would read 1.6.
    master_.MixInput(loud.data(), 1.0f);
    master_.Render();
    master_.GetPeakLevels(first);
    EXPECT_NEAR(first[3], 0.8f, 1e-3f);
    // Index 80 is frame 10, lane 0. Twice the input at half volume gives the input again, without
    // a ramp.
    EXPECT_FLOAT_EQ(masterBlock_.at(10, 0), loud[80]);
}

}  // namespace
