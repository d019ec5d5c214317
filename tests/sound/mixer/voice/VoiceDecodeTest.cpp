#include "sound/mixer/voice/VoiceMsAdpcm.h"
#include "sound/mixer/voice/VoiceVorbis.h"
#include "tests/support/AdpcmFixture.h"
#include "tests/support/VoiceFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace TAVO::Sd;
using namespace TAVO::Sd::Driver;
using voicetest::Le16;
using voicetest::TestBank;
namespace WASAPI = TAVO::Sd::Driver::WASAPI;


using adpcmfixture::AdpcmBlock;
using adpcmfixture::AdpcmExtra;

TEST(MsAdpcmTest, BlocksDecodeWithTheStandardPredictorsAndAdaptation) {
    // Predictor 0 (256, 0): each nibble adds nibble x delta to the last sample;
    // delta adapts by the table and never drops below 16.
    const auto block = AdpcmBlock(9, 0, 100, 1000, 500, 0x1F);  // nibbles 1, -1, 1, -1
    std::vector<int16_t> out(6, 0);
    const MsAdpcmResult result = DecodeMsAdpcmBlocks(block.data(), block.size(), 9, 1, out.data(), 12);
    ASSERT_FALSE(result.failed);
    EXPECT_EQ(result.bytesConsumed, 9u);
    EXPECT_EQ(result.bytesProduced, 12u);  // 2 x 9 - 12 = 6 samples
    EXPECT_EQ(out, (std::vector<int16_t>{500, 1000, 1100, 1011, 1090, 1020}));
    // deltas: 100 -> 89 (230/256) -> 79 -> 70

    // Predictor 1 (512, -256) doubles the slope; output clamps to 16 bits.
    const auto steep = AdpcmBlock(8, 1, 16, 30000, 20000, 0x00);
    std::vector<int16_t> clamped(4, 0);
    ASSERT_FALSE(DecodeMsAdpcmBlocks(steep.data(), steep.size(), 8, 1, clamped.data(), 8).failed);
    EXPECT_EQ(clamped, (std::vector<int16_t>{20000, 30000, 32767, 32767}));

    // A block that does not fit the output or is incomplete is left alone;
    // a predictor past the table fails.
    std::vector<int16_t> small(2, 0);
    EXPECT_EQ(DecodeMsAdpcmBlocks(block.data(), block.size(), 9, 1, small.data(), 4).bytesConsumed, 0u);
    EXPECT_EQ(DecodeMsAdpcmBlocks(block.data(), 8, 9, 1, out.data(), 12).bytesConsumed, 0u);
    const auto bad = AdpcmBlock(9, 7, 100, 0, 0, 0);
    EXPECT_TRUE(DecodeMsAdpcmBlocks(bad.data(), bad.size(), 9, 1, out.data(), 12).failed);
}

TEST(MsAdpcmTest, RunsOfTheLargestNibblesFromAMaximalStepStayAtFullSwing) {
    // A step of 32767 grows by up to x3 per nibble; without a ceiling it
    // leaves the int range within a few samples and the wave collapses.
    const struct Case {
        uint8_t nibbles;
        int16_t first, second;  // the samples decoded from each byte's two nibbles
    } cases[] = {
        {0x77, 32767, 32767},
        {0x88, -32768, -32768},
        {0x78, 32767, -32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.nibbles));
        const int blockAlign = 256;
        const auto block = AdpcmBlock(blockAlign, 0, 0x7FFF, 0, 0, c.nibbles);
        const int samples = MsAdpcmSamplesPerBlock(blockAlign, 1);
        std::vector<int16_t> out(static_cast<size_t>(samples), 0);
        const MsAdpcmResult result =
            DecodeMsAdpcmBlocks(block.data(), block.size(), blockAlign, 1, out.data(), out.size() * 2);
        ASSERT_FALSE(result.failed);
        ASSERT_EQ(result.bytesProduced, out.size() * 2);
        for (size_t i = 2; i < out.size(); ++i) {
            ASSERT_EQ(out[i], i % 2 == 0 ? c.first : c.second) << i;
        }
    }
}

TEST(MsAdpcmTest, StereoNibblesAlternateChannels) {
    // Header: predictors, deltas, sample1s, sample2s per channel; then
    // one byte: high nibble channel 0, low nibble channel 1.
    std::vector<uint8_t> block = {0, 0, 16, 0, 16, 0, 100, 0, 200, 0, 10, 0, 20, 0, 0x12};
    std::vector<int16_t> out(6, 0);
    const MsAdpcmResult result = DecodeMsAdpcmBlocks(block.data(), block.size(), 15, 2, out.data(), 12);
    ASSERT_FALSE(result.failed);
    EXPECT_EQ(result.bytesProduced, 12u);  // 2 x 15 / 2 - 12 = 3 samples per channel
    EXPECT_EQ(out, (std::vector<int16_t>{10, 20, 100, 200, 116, 232}));
}

class VoiceDecodeTest : public voicetest::VoiceFixture {};

TEST_F(VoiceDecodeTest, PcmPlaysInPlaceAndEnds) {
    std::vector<int16_t> samples(300);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>((i + 1) * 64);
    }
    soundfixture::MaterialSpec spec;
    spec.data = Le16(samples);
    Voice* voice = Make(Material(spec));
    ASSERT_EQ(voice->GetState(), 1);
    EXPECT_EQ(voice->GetDecodeMode(), Voice::kModeMemoryPcm);
    const std::vector<float> lane = Render(voice, 4);
    ASSERT_GE(lane.size(), 300u);
    for (size_t i = 0; i < 300; ++i) {
        ASSERT_NEAR(lane[i], S(samples[i]), 1e-5f) << i;
    }
    EXPECT_EQ(lane[300], 0.0f);
    EXPECT_TRUE(voice->IsDataFinished());
    EXPECT_EQ(voice->GetState(), 3);
    EXPECT_EQ(voice->Play(), -1);
    EXPECT_EQ(voice->SetVolume(0.5f), -1);
}

TEST_F(VoiceDecodeTest, PcmLoopRepeatsTheRegionFromLoopStart) {
    std::vector<int16_t> samples(300);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>((i + 1) * 64);
    }
    soundfixture::MaterialSpec spec;
    spec.data = Le16(samples);
    spec.loopStart = 100;
    spec.loopEnd = 199;
    Voice* voice = Make(Material(spec), 250.0f / 48000.0f);  // past the loop end: wraps to 150
    ASSERT_EQ(voice->GetState(), 1);
    EXPECT_EQ(voice->GetSamplePosition(), 150u);
    const std::vector<float> lane = Render(voice, 4);
    ASSERT_GE(lane.size(), 500u);
    for (size_t i = 0; i < 500; ++i) {
        const size_t source = 150 + i < 200 ? 150 + i : 100 + (150 + i - 100) % 100;
        ASSERT_NEAR(lane[i], S(samples[source]), 1e-5f) << i;
    }
    EXPECT_FALSE(voice->IsDataFinished());
    EXPECT_EQ(voice->GetState(), 2);
    EXPECT_LE(voice->GetSamplePosition(), 199u);
}

TEST_F(VoiceDecodeTest, StartPastTheEndOfAMaterialThatDoesNotLoopPlaysNothing) {
    soundfixture::MaterialSpec spec;
    spec.data = Le16(std::vector<int16_t>(100, 1000));
    int result = -1;
    Voice* voice = Make(Material(spec), 1.0f, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(voice->GetState(), 3);
    EXPECT_EQ(voice->GetCoreVoice(), nullptr);
}

TEST_F(VoiceDecodeTest, AdpcmDecodesBlocksAndWrapsStartsIntoTheLoop) {
    // Blocks of 9 bytes give 6 samples; each block restarts at its header.
    std::vector<uint8_t> data;
    for (int b = 0; b < 20; ++b) {
        const auto block = AdpcmBlock(9, 0, 16, static_cast<int16_t>(1000 * (b + 1)), static_cast<int16_t>(1000 * b + 500), 0x00);
        data.insert(data.end(), block.begin(), block.end());
    }
    soundfixture::MaterialSpec spec;
    spec.codec = Voice::kCodecMsAdpcm;
    spec.data = data;
    spec.extra = AdpcmExtra(9, 12, 35);  // blocks 2 to 5
    spec.loopStart = 12;
    spec.loopEnd = 35;
    // Sample 40 wraps with (extra loop end - extra loop start + 1) = 24 to 16:
    // decoding starts at block 2, the block holding sample 16.
    Voice* voice = Make(Material(spec), 40.0f / 48000.0f);
    ASSERT_EQ(voice->GetState(), 1);
    EXPECT_EQ(voice->GetSamplePosition(), 16u);
    const std::vector<float> lane = Render(voice, 2);
    ASSERT_GE(lane.size(), 60u);
    // Block b plays sample2, sample1, then holds sample1 (nibbles 0).
    auto expected = [](int b, int k) { return k == 0 ? 1000 * b + 500 : 1000 * (b + 1); };
    for (size_t i = 0; i < 60; ++i) {
        const int block = 2 + static_cast<int>(i / 6) % 4;
        ASSERT_NEAR(lane[i], S(expected(block, static_cast<int>(i % 6))), 1e-5f) << i;
    }
    EXPECT_EQ(voice->GetState(), 2);
}

TEST_F(VoiceDecodeTest, AdpcmFaultsEndOrRefuseTheVoiceInsteadOfStalling) {
    soundfixture::MaterialSpec spec;
    spec.codec = Voice::kCodecMsAdpcm;
    // 600-byte blocks would hold 1188 samples: more than a decode buffer.
    spec.extra = AdpcmExtra(600, 0, 0);
    spec.data = std::vector<uint8_t>(1200, 0);
    soundtest::LogCapture log;
    int result = 0;
    Voice* big = Make(Material(spec), 0.0f, &result);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(big->GetState(), 3);
    EXPECT_TRUE(log.Contains("MS-ADPCM block too large"));

    // A block with a predictor outside the table ends the voice.
    soundfixture::MaterialSpec broken;
    broken.codec = Voice::kCodecMsAdpcm;
    broken.extra = AdpcmExtra(9, 0, 0);
    broken.data = AdpcmBlock(9, 9, 16, 0, 0, 0);
    Voice* voice = Make(Material(broken));
    ASSERT_EQ(voice->GetState(), 1);
    ASSERT_EQ(voice->Play(), 0);
    EXPECT_TRUE(voice->IsDataFinished());
    ASSERT_EQ(Core::StartOutput(), 0);
    for (int i = 0; i < 2000 && WASAPI::GetRenderer(1)->GetState() != WASAPI::AudioRenderer::kRunning; ++i) {
        platform::thread::sleepMs(1);
    }
    factory_.Latest()->pump(2);
    EXPECT_EQ(voice->GetState(), 3);
    EXPECT_TRUE(log.Contains("MS-ADPCM decode error"));
}

TEST_F(VoiceDecodeTest, UnplayableMaterialsFailInitialize) {
    soundtest::LogCapture log;
    struct Case {
        const char* what;
        int codec;
        int channels;
        const char* message;
    };
    const Case cases[] = {
        {"not an Ogg stream", Voice::kCodecVorbis, 1, nullptr},
        {"HCA without a header", Voice::kCodecHca, 1, "HCADecoder_"},
        {"unknown codec", 9, 1, "no support format!!! 9"},
        {"nine channels", Voice::kCodecPcm, 9, "broken material"},
    };
    for (const Case& c : cases) {
        soundfixture::MaterialSpec spec;
        spec.codec = c.codec;
        spec.channels = c.channels;
        spec.extra = std::vector<uint8_t>(32, 0);
        spec.data = std::vector<uint8_t>(4096, 0x5A);
        int result = 0;
        Voice* voice = Make(Material(spec), 0.0f, &result);
        EXPECT_EQ(result, -1) << c.what;
        EXPECT_EQ(voice->GetState(), 3) << c.what;
        if (c.message != nullptr) {
            EXPECT_TRUE(log.Contains(c.message)) << c.what;
        }
    }
    TestBank streaming(2);
    soundfixture::MaterialSpec spec;
    spec.data = Le16(std::vector<int16_t>(16, 1));
    Voice* voice = CreateObject<Voice>();
    voices_.push_back(voice);
    VoiceInitParam param;
    param.material = Material(spec);
    param.bank = &streaming;
    EXPECT_EQ(voice->Initialize(param), -1);
    EXPECT_TRUE(log.Contains("couldn't find loading audioStream"));
    DestroyObject(voice);
    voices_.pop_back();
    EXPECT_EQ(streaming.GetRefCount(), 0);
}

}  // namespace

namespace {

TEST_F(VoiceDecodeTest, VorbisMemoryCallbacksStayInsideTheMaterial) {
    // The decoder refuses the bytes, but the voice keeps its data view for
    // the callbacks to read.
    soundfixture::MaterialSpec spec;
    spec.codec = Voice::kCodecVorbis;
    spec.extra = std::vector<uint8_t>(32, 0);
    for (int i = 0; i < 10; ++i) {
        spec.data.push_back(static_cast<uint8_t>(i));
    }
    Voice* voice = Make(Material(spec));
    ASSERT_EQ(voice->GetDataSize(), 10u);
    voice->ReadOffset() = 0;
    uint8_t out[16] = {};
    EXPECT_EQ(VoiceVorbis::ReadMemory(out, 4, 2, voice), 2u);  // 8 bytes as two items of 4
    EXPECT_EQ(out[7], 7);
    EXPECT_EQ(VoiceVorbis::TellMemory(voice), 8);
    EXPECT_EQ(VoiceVorbis::ReadMemory(out, 4, 2, voice), 0u);  // 2 bytes left: no whole item
    EXPECT_EQ(VoiceVorbis::ReadMemory(out, 1, 16, voice), 2u);
    EXPECT_EQ(VoiceVorbis::SeekMemory(voice, -3, 2), 0);
    EXPECT_EQ(VoiceVorbis::TellMemory(voice), 7);
    EXPECT_EQ(VoiceVorbis::SeekMemory(voice, 1, 1), 0);
    EXPECT_EQ(VoiceVorbis::TellMemory(voice), 8);
    EXPECT_EQ(VoiceVorbis::SeekMemory(voice, 100, 0), 0);  // held at the end
    EXPECT_EQ(VoiceVorbis::TellMemory(voice), 10);
    EXPECT_EQ(VoiceVorbis::SeekMemory(voice, 0, 3), -1);
}

}  // namespace
