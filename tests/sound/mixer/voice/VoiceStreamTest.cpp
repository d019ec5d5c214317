// Voices of a streaming bank: the material comes through the bank's audio
// stream, which the voice owns while it lives.
#include "sound/engine/objects/AudioStream.h"
#include "sound/hca/HcaDecoder.h"
#include "tests/support/AdpcmFixture.h"
#include "tests/support/HcaWriter.h"
#include "tests/support/StreamingBankStandIn.h"
#include "tests/support/VoiceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using namespace TAVO::Sd;
using namespace TAVO::Sd::Driver;
using soundfixture::StreamingBankStandIn;
using voicetest::Le16;

// A ramp of mono 16-bit samples that starts away from 0.
std::vector<int16_t> Ramp(int count) {
    std::vector<int16_t> samples;
    for (int i = 0; i < count; ++i) {
        samples.push_back(static_cast<int16_t>(1000 + 37 * i));
    }
    return samples;
}

soundfixture::MaterialSpec PcmSpec(int samples) {
    soundfixture::MaterialSpec spec;
    spec.data = Le16(Ramp(samples));
    return spec;
}

soundfixture::MaterialSpec AdpcmSpec() {
    constexpr int kBlockAlign = 36;  // 60 samples a block
    soundfixture::MaterialSpec spec;
    spec.codec = 2;
    spec.extra = adpcmfixture::AdpcmExtra(kBlockAlign, 0, 0);
    for (int b = 0; b < 12; ++b) {
        const std::vector<uint8_t> block = adpcmfixture::AdpcmBlock(
            kBlockAlign, b % 7, 16 + 8 * b, static_cast<int16_t>(2000 + 300 * b), static_cast<int16_t>(1800 + 300 * b),
            static_cast<uint8_t>(0x13 * (b + 1)));
        spec.data.insert(spec.data.end(), block.begin(), block.end());
    }
    return spec;
}

struct HcaSpec {
    soundfixture::MaterialSpec material;
    int blockSize = 0;
};

HcaSpec ToneSpec() {
    std::vector<float> tone(3000);
    for (size_t i = 0; i < tone.size(); ++i) {
        tone[i] = static_cast<float>(0.4 * std::sin(6.283185307179586 * 700.0 * static_cast<double>(i) / 48000.0 + 1.0));
    }
    const hcafixture::HcaStream stream = hcafixture::EncodeHca({tone}, 48000);
    HcaSpec out;
    out.blockSize = stream.blockSize;
    std::vector<uint8_t> extra(16, 0);
    extra[1] = 16;  // the header follows the 16 bytes of the extra data
    extra[2] = static_cast<uint8_t>(stream.headerSize & 0xFF);
    extra[3] = static_cast<uint8_t>(stream.headerSize >> 8);
    extra[4] = static_cast<uint8_t>(stream.blockSize & 0xFF);
    extra[5] = static_cast<uint8_t>(stream.blockSize >> 8);
    extra.insert(extra.end(), stream.bytes.begin(), stream.bytes.begin() + stream.headerSize);
    out.material.codec = 7;
    out.material.extra = extra;
    out.material.data.assign(stream.bytes.begin() + stream.headerSize, stream.bytes.end());
    return out;
}

class VoiceStreamTest : public voicetest::VoiceFixture {
protected:
    void SetUp() override {
        VoiceFixture::SetUp();
        TAVO::Sd::Hca::HCADecoder_Initialize();
    }
    void TearDown() override {
        // Voices of the tests' own banks go before their banks.
        while (!streamed_.empty()) {
            Drop(streamed_.back());
        }
        banks_.clear();
        VoiceFixture::TearDown();
    }

    // A streaming bank of one material whose stream (one ring of ringBytes,
    // read in blocks of blockBytes) is prepared for it.
    StreamingBankStandIn& MakeBank(const soundfixture::MaterialSpec& spec, size_t ringBytes, size_t blockBytes) {
        const std::vector<uint8_t> file = soundfixture::BankFile(
            {}, {{"mtrl", soundfixture::TableChunk({soundfixture::MaterialRecord(spec)})}});
        banks_.push_back(std::make_unique<StreamingBankStandIn>(file, TAVO::Sd::Driver::Bank::kSoundBank, 1,
                                                                ringBytes, blockBytes));
        StreamingBankStandIn& bank = *banks_.back();
        EXPECT_TRUE(bank.IsInitialized());
        bank.Run();
        EXPECT_EQ(bank.Stream(0).Prepare(0, 0.0f), 0);
        return bank;
    }
    Voice* Streamed(StreamingBankStandIn& bank, float startTime = 0.0f, int* result = nullptr) {
        Voice* voice = Make(bank.GetAudioBinaryFile().GetMaterialChunk().GetMaterial(0), startTime, result, &bank);
        streamed_.push_back(voice);
        return voice;
    }
    // Deletes the voice; its core voice goes at the mixer's next pass,
    // which plays what it still held.
    void Drop(Voice* voice) {
        DestroyObject(voice);
        voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
        streamed_.erase(std::remove(streamed_.begin(), streamed_.end(), voice), streamed_.end());
        if (outputStarted_) {
            factory_.Latest()->pump(1);
        }
    }

    // Plays the voice (unless it plays already) on the centre lane for
    // `periods` periods, running `beforeEach` (the bank's reader) before
    // each; the lane of these periods from the first sound on.
    std::vector<float> Play(Voice* voice, int periods, const std::function<void()>& beforeEach = {}) {
        if (voice->GetRawState() == Voice::kReady) {
            EXPECT_EQ(voice->SetPanning(0.0f, 1.0f, 0.0f, 1.0f, 0.0f), 0);
            EXPECT_EQ(voice->Play(), 0);
        }
        if (!outputStarted_) {
            EXPECT_EQ(Core::StartOutput(), 0);
            for (int i = 0; i < 2000 && WASAPI::GetRenderer(1)->GetState() != WASAPI::AudioRenderer::kRunning; ++i) {
                platform::thread::sleepMs(1);
            }
            outputStarted_ = true;
        }
        platform::audio::CaptureDevice* device = factory_.Latest();
        device->clearCaptured();
        for (int p = 0; p < periods; ++p) {
            if (beforeEach) {
                beforeEach();
            }
            EXPECT_EQ(device->pump(1), 1);
        }
        return CentreFromFirstSound(device->captured());
    }

    std::vector<Voice*> streamed_;
    std::vector<std::unique_ptr<StreamingBankStandIn>> banks_;
    bool outputStarted_ = false;
};

// Each codec that streams sounds through the stream as it sounds from memory;
// the voice owns the stream while it lives and ends at the region's end.
TEST_F(VoiceStreamTest, AStreamedMaterialSoundsAsTheSameMaterialInMemory) {
    const HcaSpec hca = ToneSpec();
    struct Case {
        const char* name;
        soundfixture::MaterialSpec spec;
        size_t blockBytes;
        int streamMode;
        float tolerance;  // float sources are interpolated: compare closely
    };
    const Case cases[] = {
        {"pcm", PcmSpec(700), 2, Voice::kModeStreamPcm, 0.0f},
        {"ms-adpcm", AdpcmSpec(), 36, Voice::kModeStreamAdpcm, 0.0f},
        {"hca", hca.material, static_cast<size_t>(hca.blockSize), Voice::kModeStreamHca, 1e-6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> memory = Play(Make(Material(c.spec)), 16);

        const size_t blocks = c.spec.data.size() / c.blockBytes + 2;
        StreamingBankStandIn& bank = MakeBank(c.spec, blocks * c.blockBytes, c.blockBytes);
        bank.Pump();
        Voice* voice = Streamed(bank);
        ASSERT_EQ(voice->GetState(), 1);
        EXPECT_EQ(voice->GetDecodeMode(), c.streamMode);
        AudioStream& stream = bank.Stream(0);
        EXPECT_EQ(stream.GetOwner(), voice);
        EXPECT_EQ(stream.GetState(), AudioStream::kInUse);
        const std::vector<float> streamed = Play(voice, 16);

        ASSERT_GT(memory.size(), 100u);
        ASSERT_EQ(streamed.size(), memory.size());
        for (size_t i = 0; i < memory.size(); ++i) {
            ASSERT_NEAR(streamed[i], memory[i], c.tolerance) << i;
        }
        EXPECT_EQ(voice->GetState(), 3);
        EXPECT_EQ(stream.GetHeldBytes(), 0) << "every played byte was given back";
        EXPECT_EQ(bank.GetRefCount(), 1);
        Drop(voice);
        EXPECT_EQ(stream.GetOwner(), nullptr);
        EXPECT_EQ(stream.GetState(), AudioStream::kUnused);
        EXPECT_EQ(bank.GetRefCount(), 0);
    }
}

TEST_F(VoiceStreamTest, AnEmptyStreamWaitsAndTheVoiceEndsOnlyAtTheRegionEnd) {
    const std::vector<int16_t> samples = Ramp(300);
    StreamingBankStandIn& bank = MakeBank(PcmSpec(300), 1024, 2);
    bank.Pump(0);  // prepared, nothing read yet
    ASSERT_EQ(bank.Stream(0).GetState(), AudioStream::kPrepared);
    Voice* voice = Streamed(bank);
    ASSERT_EQ(voice->GetState(), 1);

    EXPECT_TRUE(Play(voice, 3).empty()) << "silence while the stream is empty";
    EXPECT_EQ(voice->GetState(), 2);
    const std::vector<float> lane = Play(voice, 3, [&]() { bank.Pump(); });
    ASSERT_GE(lane.size(), samples.size());
    for (size_t i = 0; i < lane.size(); ++i) {
        ASSERT_FLOAT_EQ(lane[i], i < samples.size() ? S(samples[i]) : 0.0f) << i;
    }
    EXPECT_EQ(voice->GetState(), 3);
}

// The reader marks the loop end as seek point and region end and goes on
// from the loop start at the next block: a looping voice plays the loop
// again and again, one that does not loop ends at the loop end.
TEST_F(VoiceStreamTest, ALoopingVoiceGoesOnPastTheSeekPointAndAnotherEndsThere) {
    // 598 bytes: the loop start lands 2 bytes on, at the next 4-byte block.
    constexpr int kLoopFrames = 299;
    soundfixture::MaterialSpec spec = PcmSpec(kLoopFrames);
    spec.loopStart = 0;
    spec.loopEnd = kLoopFrames - 1;
    const std::vector<int16_t> samples = Ramp(kLoopFrames);
    for (bool loops : {true, false}) {
        SCOPED_TRACE(loops);
        StreamingBankStandIn& bank = MakeBank(spec, 4096, 4);
        bank.Pump(100);  // short of the loop end: the voice's loop flag still reaches the stream
        Voice* voice = Streamed(bank);
        ASSERT_EQ(voice->GetState(), 1);
        ASSERT_EQ(voice->SetLoop(loops), 0);
        // The ring holds more than the six periods played: no period waits
        // on the reader, however far ahead the output thread renders.
        bank.Pump();
        const std::vector<float> lane = Play(voice, 6, [&]() { bank.Pump(); });
        ASSERT_GE(lane.size(), 5u * 256u);
        for (size_t i = 0; i < lane.size(); ++i) {
            const float expected = loops || i < samples.size() ? S(samples[i % samples.size()]) : 0.0f;
            ASSERT_FLOAT_EQ(lane[i], expected) << i;
        }
        EXPECT_EQ(voice->GetState(), loops ? 2 : 3);
        Drop(voice);
    }
}

TEST_F(VoiceStreamTest, AVoiceNeedsAReadyStreamOfItsMaterial) {
    soundtest::LogCapture log;
    StreamingBankStandIn& bank = MakeBank(PcmSpec(300), 1024, 2);
    int result = 0;
    Voice* voice = Streamed(bank, 0.0f, &result);  // prepare requested, not filled yet
    EXPECT_EQ(result, -1);
    EXPECT_EQ(voice->GetState(), 3);
    EXPECT_TRUE(log.Contains("[vona][!!error!!]Voice::Initialize failed audioStream is not ready!!!"));

    bank.Pump();
    Voice* owner = Streamed(bank);
    ASSERT_EQ(owner->GetState(), 1);
    Streamed(bank, 0.0f, &result);  // the only stream has its owner
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(log.Contains(
        "[vona][!!error!!]Voice::Initialize failed couldn't find loading audioStream!!! material.GetNumber() = 0"));
    EXPECT_EQ(bank.Stream(0).GetOwner(), owner);
}

}  // namespace
