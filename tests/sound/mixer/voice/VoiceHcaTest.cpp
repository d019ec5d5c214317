/*
 * Encodes sine tones to HCA, plays them as voice materials and compares the captured centre lane
 * with the source samples. A material reaches the device in one of two ways: through a core voice
 * of its own, or as an input of the shared HCAMixerVoice when the material asks for it and that
 * mixer has been created. The tests follow voice states 1 (ready), 2 (playing) and 3 (ended) over
 * both ways, including start offsets, loops, refusals and running out of memory or slots. The HCA
 * library must be initialized before any voice is made and finalized after the last one is gone.
 */
#include "sound/hca/HcaMixer.h"
#include "sound/hca/HcaMixerVoice.h"
#include "sound/mixer/voice/VoiceHca.h"
#include "tests/support/HcaWriter.h"
#include "tests/support/VoiceFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace TAVO::Sd;
using namespace TAVO::Sd::Driver;
namespace Lib = TAVO::Sd::Hca;
namespace WASAPI = TAVO::Sd::Driver::WASAPI;
using Driver::Hca::HCAMixerVoice;
using Driver::Hca::HcaMixerSettings;

constexpr double kTwoPi = 6.283185307179586;

// A sine whose first sample is well away from 0, so that captured output
// can be lined up at its first non-zero sample.
std::vector<float> Tone(size_t length, double hz, double amplitude) {
    std::vector<float> out(length);
    for (size_t i = 0; i < length; ++i) {
        // The phase of 1 radian makes the first sample amplitude x sin(1), about 0.42 for an
        // amplitude of 0.5.
        out[i] = static_cast<float>(amplitude * std::sin(kTwoPi * hz * static_cast<double>(i) / 48000.0 + 1.0));
    }
    return out;
}

// Choices for HcaMaterial. The tests fill it by position, as in {{tone}, true} for a mixer
// material, so the order of the fields matters.
struct HcaMaterialSpec {
    std::vector<std::vector<float>> channels;
    bool mixer = false;
    int extraVersion = 0;
    bool scrambled = false;
    int cipherType = -1;  // a "ciph" chunk in the stream when 0 or more
    bool loop = false;    // a stream loop over blocks 1 and 2 and the same material loop
};

class VoiceHcaTest : public voicetest::VoiceFixture {
protected:
    void SetUp() override {
        VoiceFixture::SetUp();
        Lib::HCAMixer_Initialize();
    }
    void TearDown() override {
        // Voices can hold decoders and mixer inputs, so they go before the mixer voice, and both
        // go before the library is finalized. Clearing the list leaves the base fixture nothing to
        // delete a second time. The block count at the end then shows that category 5 memory was
        // all given back.
        for (Voice* voice : voices_) {
            DestroyObject(voice);
        }
        voices_.clear();
        HCAMixerVoice::Destroy();
        Lib::HCAMixer_Finalize();
        VoiceFixture::TearDown();
        EXPECT_EQ(Memory::GetBlockCount(5), 0);
    }

    // Encodes the channels at 48000 Hz and splits the stream: the header goes into the extra data,
    // the blocks into the material data. The encoder's own header is kept unless a loop or cipher
    // chunk is wanted; then a new one is written from the same stream figures.
    AudioBinaryFile::Material HcaMaterial(const HcaMaterialSpec& spec) {
        const hcafixture::HcaStream stream = hcafixture::EncodeHca(spec.channels, 48000);
        std::vector<uint8_t> header(stream.bytes.begin(), stream.bytes.begin() + stream.headerSize);
        soundfixture::MaterialSpec material;
        if (spec.loop || spec.cipherType >= 0) {
            hcafixture::HcaHeaderSpec h;
            h.channels = static_cast<int>(spec.channels.size());
            h.blockCount = static_cast<uint32_t>(stream.blockCount);
            h.insertedSamples = stream.insertedSamples;
            // Every block decodes to 1024 samples, so what the inserted samples and the tone leave
            // over is padding at the end. With 4 blocks, 128 inserted samples and a tone of 3200,
            // that is 4096 - 128 - 3200 = 768.
            h.appendedSamples = stream.blockCount * 1024 - stream.insertedSamples - static_cast<int>(spec.channels[0].size());
            h.blockSize = stream.blockSize;
            h.loop = spec.loop;
            h.loopStart = 1;
            h.loopEnd = 2;
            h.cipherType = spec.cipherType;
            header = hcafixture::HcaHeader(h);
            if (spec.loop) {
                // The same loop in material samples, which do not count the 128 inserted ones:
                // block 1 starts at 1024 - 128 = 896 and block 2 ends at 3072 - 128 - 1 = 2943.
                // The end is inclusive, so the loop is 2048 samples long, exactly two blocks.
                material.loopStart = 1024 - 128;
                material.loopEnd = 3 * 1024 - 128 - 1;
            }
        }
        // A 16-byte prefix comes before the HCA header: version, prefix size, then header size and
        // block size as little-endian 16-bit values, with the mixer and scrambled flags at 12 and
        // 13.
        std::vector<uint8_t> extra(16, 0);
        extra[0] = static_cast<uint8_t>(spec.extraVersion);
        extra[1] = 16;
        extra[2] = static_cast<uint8_t>(header.size() & 0xFF);
        extra[3] = static_cast<uint8_t>(header.size() >> 8);
        extra[4] = static_cast<uint8_t>(stream.blockSize & 0xFF);
        extra[5] = static_cast<uint8_t>(stream.blockSize >> 8);
        extra[12] = spec.mixer ? 1 : 0;
        extra[13] = spec.scrambled ? 1 : 0;
        extra.insert(extra.end(), header.begin(), header.end());
        material.codec = 7;
        material.channels = static_cast<int>(spec.channels.size());
        material.extra = extra;
        material.data.assign(stream.bytes.begin() + stream.headerSize, stream.bytes.end());
        return Material(material);
    }

    static HcaMixerSettings MixerSettings(int slots) {
        HcaMixerSettings settings;
        settings.slotCount = slots;
        return settings;
    }

    void StartOutput() {
        ASSERT_EQ(Core::StartOutput(), 0);
        // The renderer changes state asynchronously, so this polls for up to 2000 sleeps of 1 ms.
        // Pumping before it runs could capture nothing of the voices.
        for (int i = 0; i < 2000 && !Running(); ++i) {
            platform::thread::sleepMs(1);
        }
        ASSERT_TRUE(Running());
    }
    static bool Running() { return WASAPI::GetRenderer(1)->GetState() == WASAPI::AudioRenderer::kRunning; }

    // The centre lane of every period played so far, from the first sound on.
    std::vector<float> Lane(int periods) {
        platform::audio::CaptureDevice* device = factory_.Latest();
        EXPECT_EQ(device->pump(periods), periods);
        // The capture is cut at its first non-zero sample, which drops any silence played before
        // the voice and lines index 0 up with the tone's first sample.
        return CentreFromFirstSound(device->captured());
    }

    // Float sources are interpolated: the core voice holds each frame until
    // the next arrives, so the very last frame of a voice is not heard.
    static void ExpectClose(const std::vector<float>& lane, const std::vector<float>& expected, size_t count,
                            size_t first = 0, float tolerance = 3e-3f) {
        // Both sizes are checked before any indexing. Frames before `first` are not compared,
        // though they still count towards `count`.
        ASSERT_GE(lane.size(), count);
        ASSERT_GE(expected.size(), count);
        for (size_t i = first; i < count; ++i) {
            ASSERT_NEAR(lane[i], expected[i], tolerance) << i;
        }
    }
};

TEST_F(VoiceHcaTest, OwnVoicePlaysTheMaterialAndEnds) {
    const std::vector<float> tone = Tone(1000, 375.0, 0.5);
    Voice* voice = Make(HcaMaterial({{tone}}));
    ASSERT_EQ(voice->GetState(), 1);
    EXPECT_EQ(voice->GetDecodeMode(), Voice::kModeMemoryHca);
    EXPECT_FALSE(voice->UsesHcaMixer());
    ASSERT_NE(voice->GetCoreVoice(), nullptr);
    EXPECT_EQ(voice->GetCoreVoice()->GetFormat(), Core::ICoreSourceVoice::kFormatFloat);
    EXPECT_NE(voice->GetDecoder(), nullptr);
    const std::vector<float> lane = Render(voice, 8);
    // Compares 999 of the 1000 frames, leaving out the last one, which is not heard. From index
    // 1000 on the lane must be exactly silent.
    ExpectClose(lane, tone, tone.size() - 1);
    for (size_t i = tone.size(); i < lane.size(); ++i) {
        ASSERT_EQ(lane[i], 0.0f) << i;
    }
    EXPECT_TRUE(voice->IsDataFinished());
    EXPECT_EQ(voice->GetState(), 3);
    // The position ends one past the last sample, so it counts the final frame even though that
    // frame is not heard.
    EXPECT_EQ(voice->GetSamplePosition(), 1000u);
}

TEST_F(VoiceHcaTest, StartTimeSkipsIntoTheMaterialOrPastItsEnd) {
    const std::vector<float> tone = Tone(2500, 250.0, 0.5);
    const AudioBinaryFile::Material material = HcaMaterial({{tone}});
    // 1300 samples in: the second block, 1300 + 128 - 1024 samples into it.
    Voice* voice = Make(material, 1300.5f / 48000.0f);
    ASSERT_EQ(voice->GetState(), 1);
    EXPECT_EQ(voice->GetSamplePosition(), 1300u);
    const std::vector<float> lane = Render(voice, 8);
    // From sample 1300 on, 1200 samples remain, and all but the last can be compared.
    ExpectClose(lane, std::vector<float>(tone.begin() + 1300, tone.end()), 1199);
    EXPECT_EQ(voice->GetState(), 3);

    int result = -1;
    // Sample 2500 is one past the last index, 2499. Initialize still succeeds, but the voice is
    // already ended and has no core voice.
    Voice* late = Make(material, 2500.5f / 48000.0f, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(late->GetState(), 3);
    EXPECT_EQ(late->GetCoreVoice(), nullptr);
}

TEST_F(VoiceHcaTest, LoopingMaterialRepeatsTheStreamLoopAndStartsWrapIntoIt) {
    // A period of 256 samples divides the 2048-sample loop, so the looped
    // output stays one continuous tone.
    const std::vector<float> tone = Tone(3200, 187.5, 0.5);
    HcaMaterialSpec spec{{tone}};
    spec.loop = true;
    const AudioBinaryFile::Material material = HcaMaterial(spec);
    Voice* voice = Make(material);
    ASSERT_EQ(voice->GetState(), 1);
    EXPECT_TRUE(voice->IsLooping());
    const std::vector<float> lane = Render(voice, 40);
    // Where the looped output jumps from sample 2943 back to 896, the phase moves by 2048 samples,
    // or 8 whole periods, so an unbroken tone is the right expectation. In the 9000 samples
    // compared, the jumps come at 2944, 4992 and 7040.
    const std::vector<float> endless = Tone(10240, 187.5, 0.5);
    ExpectClose(lane, endless, 9000);  // past the data's end three times over
    EXPECT_EQ(voice->GetState(), 2);
    EXPECT_FALSE(voice->IsDataFinished());
    EXPECT_LE(voice->GetSamplePosition(), material.GetLoopEnd());

    // A start past the loop end wraps into the loop: 3000 -> 896 + 56.
    Voice* wrapped = Make(material, 3000.5f / 48000.0f);
    // Sample 3000 lies 2104 past the loop start; taking off one loop of 2048 leaves 56.
    EXPECT_EQ(wrapped->GetState(), 1);
    EXPECT_EQ(wrapped->GetSamplePosition(), 952u);
}

TEST_F(VoiceHcaTest, UnplayableMaterialsAreRefusedCleanly) {
    const std::vector<float> tone = Tone(600, 300.0, 0.5);
    struct Case {
        const char* name;
        HcaMaterialSpec spec;
    };
    // Scrambling is declared in two places: the flag in the extra data, which counts from version
    // 1, and the cipher type inside the stream header. Either one gets the material refused.
    // Sixteen channels are refused as well, although the work area test below creates a decoder
    // that wide.
    std::vector<Case> cases = {
        {"scrambled bank data", {{tone}, false, 1, true, -1, false}},
        {"scrambled stream, cipher 1", {{tone}, false, 0, false, 1, false}},
        {"scrambled stream, cipher 56", {{tone}, true, 0, false, 56, false}},
        {"sixteen channels", {std::vector<std::vector<float>>(16, tone), false, 0, false, -1, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int result = 0;
        Voice* voice = Make(HcaMaterial(c.spec), 0.0f, &result);
        EXPECT_EQ(result, -1);
        EXPECT_EQ(voice->GetState(), 3);
        EXPECT_EQ(voice->GetCoreVoice(), nullptr);
    }
    // Version 0 extra data ignores the scrambled byte.
    int result = -1;
    Make(HcaMaterial({{tone}, false, 0, true, -1, false}), 0.0f, &result);
    EXPECT_EQ(result, 0);

    // A header that claims more than the extra data holds.
    AudioBinaryFile::Material broken = HcaMaterial({{tone}});
    // The newest record is the one `broken` was just made from, and patching it here works because
    // the material reads its extra data from that record. Bytes 2 and 3 of the extra data, which
    // starts at 32, hold the header size: 0xFF and 0x7F make it 32767.
    std::vector<uint8_t>& record = records_.back();
    record[32 + 2] = 0xFF;
    record[32 + 3] = 0x7F;
    Make(broken, 0.0f, &result);
    EXPECT_EQ(result, -1);
}

TEST_F(VoiceHcaTest, WorkAreaHoldsTheDecoderAndItsBlockAtEveryChannelCount) {
    for (const int channels : {1, 2, 8, 16}) {
        for (const bool spectrumOnly : {false, true}) {
            // The trace number packs both loop values: 81 means 8 channels with spectrumOnly set.
            SCOPED_TRACE(channels * 10 + (spectrumOnly ? 1 : 0));
            for (const int blockSize : {256, 20000}) {
                const size_t size = VoiceHca::GetWorkSize(channels, blockSize, spectrumOnly);
                // An array of uint64_t gives 8-byte alignment, and size / 8 + 1 elements cover the
                // size even when it is not a multiple of 8.
                std::vector<uint64_t> work(size / 8 + 1);
                Lib::HCADecoder* decoder = nullptr;
                ASSERT_EQ(Lib::HCADecoder_Create(channels, spectrumOnly, work.data(), size, &decoder), Lib::kHcaOk);
                // The block buffer must satisfy both bounds. For 16 channels the second is 512 x
                // 16 + 96 = 8288, which outweighs a block of 256 but not one of 20000.
                EXPECT_GE(decoder->blockBufferSize, blockSize);
                EXPECT_GE(decoder->blockBufferSize, 512 * channels + 96);
            }
            // With a block size of 0 only the decoder's own minimum is left. One byte less must
            // fail, which shows that GetWorkSize asks for no more than HCADecoder_Create needs.
            const size_t smallest = VoiceHca::GetWorkSize(channels, 0, spectrumOnly);
            std::vector<uint64_t> work(smallest / 8 + 1);
            Lib::HCADecoder* decoder = nullptr;
            EXPECT_EQ(Lib::HCADecoder_Create(channels, spectrumOnly, work.data(), smallest - 1, &decoder),
                      Lib::kHcaWorkAreaTooSmall);
        }
    }
    // One channel past the largest count tried above gives a size of 0 instead of a usable one.
    EXPECT_EQ(VoiceHca::GetWorkSize(17, 256, false), 0u);
}

TEST_F(VoiceHcaTest, MixerVoiceFailuresLeaveTheMixerOffWithNothingHeld) {
    // Each row breaks one setting and keeps the other two at values that work.
    const struct {
        const char* name;
        int slots, outputs, rate;
    } refused[] = {{"no slots", 0, 8, 48000}, {"nine outputs", 4, 9, 48000}, {"rate 0", 4, 8, 0}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        HcaMixerSettings settings = MixerSettings(r.slots);
        settings.outputChannels = r.outputs;
        settings.sampleRate = r.rate;
        EXPECT_EQ(HCAMixerVoice::Create(settings), -1);
        EXPECT_EQ(HCAMixerVoice::GetInstance(), nullptr);
        EXPECT_EQ(Memory::GetBlockCount(5), 0);
    }
    // Memory running out at each allocation in turn.
    for (long budget = 0;; ++budget) {
        soundtest::Hooks::budget.store(budget);
        const int result = HCAMixerVoice::Create(MixerSettings(4));
        // The limit is lifted before anything is checked, so that only Create runs short of
        // memory.
        soundtest::Hooks::budget.store(-1);
        if (result == 0) {
            // Success must take a budget of at least 5; an earlier one would mean the sweep had
            // hardly tested any failing allocation.
            EXPECT_GT(budget, 4);
            break;
        }
        EXPECT_EQ(HCAMixerVoice::GetInstance(), nullptr);
        EXPECT_EQ(Memory::GetBlockCount(5), 0) << budget;
        // Stops the test if Create goes on failing for a reason other than memory, since the loop
        // has no other bound.
        ASSERT_LT(budget, 100);
    }
    HCAMixerVoice* made = HCAMixerVoice::GetInstance();
    ASSERT_NE(made, nullptr);
    // A second Create succeeds without applying its settings: the existing instance stays, still
    // made for 4 slots and not 9.
    EXPECT_EQ(HCAMixerVoice::Create(MixerSettings(9)), 0);
    EXPECT_EQ(HCAMixerVoice::GetInstance(), made);
    ASSERT_NE(made->GetCoreVoice(), nullptr);
    EXPECT_EQ(made->GetCoreVoice()->GetQueuedBufferCount(), 1);  // the first silence
}

TEST_F(VoiceHcaTest, MixerInputPlaysThroughTheMixerVoiceAndLeavesItAtTheEnd) {
    ASSERT_EQ(HCAMixerVoice::Create(MixerSettings(2)), 0);
    HCAMixerVoice* mixer = HCAMixerVoice::GetInstance();
    const std::vector<float> tone = Tone(1500, 375.0, 0.5);
    Voice* voice = Make(HcaMaterial({{tone}, true}));
    ASSERT_EQ(voice->GetState(), 1);
    EXPECT_TRUE(voice->UsesHcaMixer());
    // An input has no core voice of its own; its sound leaves through the mixer's single core
    // voice.
    EXPECT_EQ(voice->GetCoreVoice(), nullptr);
    EXPECT_EQ(mixer->GetInputCount(), 1);
    EXPECT_EQ(voice->FillBuffers(), -1);  // nothing of its own to fill
    ASSERT_EQ(voice->SetPanning(0.0f, 1.0f, 0.0f, 1.0f, 0.0f), 0);
    ASSERT_EQ(voice->Play(), 0);
    EXPECT_EQ(voice->GetState(), 2);
    StartOutput();
    const std::vector<float> lane = Lane(16);
    // The mixer keeps one overlap for all its inputs, so an input's first
    // step lacks the overlap of the subframe before it.
    ExpectClose(lane, tone, tone.size(), 128);
    EXPECT_EQ(voice->GetState(), 3);
    EXPECT_EQ(mixer->GetInputCount(), 0);
    // Its slot is free again.
    Voice* next = Make(HcaMaterial({{tone}, true}));
    EXPECT_EQ(next->GetState(), 1);
}

TEST_F(VoiceHcaTest, LoopingMixerInputStartsItsLoopAgainWheneverTheRegionEnds) {
    ASSERT_EQ(HCAMixerVoice::Create(MixerSettings(2)), 0);
    const std::vector<float> tone = Tone(3200, 187.5, 0.5);
    HcaMaterialSpec spec{{tone}, true};
    spec.loop = true;
    Voice* voice = Make(HcaMaterial(spec));
    ASSERT_EQ(voice->GetState(), 1);
    ASSERT_TRUE(voice->UsesHcaMixer());
    ASSERT_EQ(voice->SetPanning(0.0f, 1.0f, 0.0f, 1.0f, 0.0f), 0);
    ASSERT_EQ(voice->Play(), 0);
    StartOutput();
    const std::vector<float> lane = Lane(40);
    // Needs the same phase match as the test with its own voice: the loop is 8 periods of 256
    // samples, so the tone runs on without a break.
    ExpectClose(lane, Tone(10240, 187.5, 0.5), 9000, 128);  // past the data's end three times over
    EXPECT_EQ(voice->GetState(), 2);
    EXPECT_FALSE(voice->IsDataFinished());
    // A looping input keeps its place in the mixer, where one that had run out would have been
    // taken off.
    EXPECT_EQ(HCAMixerVoice::GetInstance()->GetInputCount(), 1);
}

TEST_F(VoiceHcaTest, MixedInputsSoundLikeTheirSumAndHalfVolumeHalvesThem) {
    ASSERT_EQ(HCAMixerVoice::Create(MixerSettings(4)), 0);
    const std::vector<float> a = Tone(2000, 375.0, 0.4);
    const std::vector<float> b = Tone(2000, 937.5, 0.3);
    Voice* first = Make(HcaMaterial({{a}, true}));
    Voice* second = Make(HcaMaterial({{b}, true}));
    for (Voice* voice : {first, second}) {
        ASSERT_EQ(voice->SetPanning(0.0f, 1.0f, 0.0f, 1.0f, 0.0f), 0);
    }
    // Set before Play, so the half volume holds from the first sample and the expected sum needs
    // no ramp.
    ASSERT_EQ(second->SetVolume(0.5f), 0);
    // Both inputs are started before the output, so the mixer takes them up together. If the
    // output were already running, one could begin earlier and the sum would no longer line up.
    ASSERT_EQ(first->Play(), 0);
    ASSERT_EQ(second->Play(), 0);
    StartOutput();
    const std::vector<float> lane = Lane(16);
    std::vector<float> sum(a.size());
    for (size_t i = 0; i < a.size(); ++i) {
        sum[i] = a[i] + 0.5f * b[i];
    }
    ExpectClose(lane, sum, sum.size(), 128);
    EXPECT_EQ(first->GetState(), 3);
    EXPECT_EQ(second->GetState(), 3);
}

TEST_F(VoiceHcaTest, StopEndsAMixerInputAtOnceOnlyWhenTheMixerIsNotRunning) {
    ASSERT_EQ(HCAMixerVoice::Create(MixerSettings(4)), 0);
    // A long tone, so that an input reaching state 3 got there through Stop and not by running
    // out.
    const std::vector<float> tone = Tone(48000, 375.0, 0.5);
    const AudioBinaryFile::Material material = HcaMaterial({{tone}, true});

    // The output never started: nothing would ever feed the input.
    Voice* idle = Make(material);
    ASSERT_EQ(idle->Play(), 0);
    EXPECT_FALSE(HCAMixerVoice::IsRunning());
    EXPECT_EQ(idle->Stop(), 0);
    EXPECT_EQ(idle->GetState(), 3);
    EXPECT_EQ(idle->FeedDecoder(0), true);

    // Running: the input plays out the block in hand, then leaves.
    Voice* playing = Make(material);
    ASSERT_EQ(playing->SetPanning(0.0f, 1.0f, 0.0f, 1.0f, 0.0f), 0);
    ASSERT_EQ(playing->Play(), 0);
    StartOutput();
    EXPECT_TRUE(HCAMixerVoice::IsRunning());
    // Gets the input under way, so that Stop meets it in the middle of its data; the 8 periods
    // after Stop give it time to finish its block.
    factory_.Latest()->pump(4);
    EXPECT_EQ(playing->Stop(), 0);
    factory_.Latest()->pump(8);
    EXPECT_EQ(playing->GetState(), 3);

    // Suspended output: a stop ends the input at once again.
    Voice* suspended = Make(material);
    ASSERT_EQ(suspended->Play(), 0);
    ASSERT_EQ(Core::SuspendOutput(), 0);
    // Suspending is asynchronous too. Stop must not be called until the renderer reports it, or
    // the mixer could still count as running.
    for (int i = 0; i < 2000 && WASAPI::GetRenderer(1)->GetState() != WASAPI::AudioRenderer::kSuspended; ++i) {
        platform::thread::sleepMs(1);
    }
    EXPECT_EQ(suspended->Stop(), 0);
    EXPECT_EQ(suspended->GetState(), 3);
}

TEST_F(VoiceHcaTest, NoFreeSlotFailsInitializeUntilOneIsFreed) {
    ASSERT_EQ(HCAMixerVoice::Create(MixerSettings(1)), 0);
    const std::vector<float> tone = Tone(600, 300.0, 0.5);
    const AudioBinaryFile::Material material = HcaMaterial({{tone}, true});
    Voice* first = Make(material);
    ASSERT_EQ(first->GetState(), 1);
    int result = 0;
    Voice* second = Make(material, 0.0f, &result);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(second->GetState(), 3);
    // The refused voice holds no slot, so only the first one is counted.
    EXPECT_EQ(HCAMixerVoice::GetInstance()->GetInputCount(), 1);
    // Deleting a voice takes it off the mixer whatever its state.
    DestroyObject(first);
    // The deleted voice must also leave the list, or TearDown would destroy it again. It is at the
    // front because it was made first.
    voices_.erase(voices_.begin());
    EXPECT_EQ(HCAMixerVoice::GetInstance()->GetInputCount(), 0);
    Make(material, 0.0f, &result);
    EXPECT_EQ(result, 0);
}

// No test step creates the mixer here, so the mixer flag in the material is only a preference: the
// voice falls back to its own core voice and plays the same samples.
TEST_F(VoiceHcaTest, MixerMaterialPlaysOnItsOwnVoiceWhileTheMixerIsOff) {
    const std::vector<float> tone = Tone(800, 375.0, 0.5);
    Voice* voice = Make(HcaMaterial({{tone}, true}));
    ASSERT_EQ(voice->GetState(), 1);
    EXPECT_FALSE(voice->UsesHcaMixer());
    ASSERT_NE(voice->GetCoreVoice(), nullptr);
    const std::vector<float> lane = Render(voice, 6);
    ExpectClose(lane, tone, tone.size() - 1);
    EXPECT_EQ(voice->GetState(), 3);
}

}  // namespace
