// Voices on a running mixer core with a capture device: a bank stand-in,
// material records kept alive for the test, voices routed to the master.
#pragma once

#include "sound/engine/objects/Bank.h"
#include "sound/mixer/Core.h"
#include "sound/mixer/voice/Voice.h"
#include "sound/output/OutputDriver.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/support/MemoryBankStandIn.h"
#include "tests/support/SoundBankWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace voicetest {

using namespace TAVO::Sd;
using namespace TAVO::Sd::Driver;
namespace WASAPI = TAVO::Sd::Driver::WASAPI;

inline std::vector<uint8_t> Le16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

using TestBank = soundfixture::MemoryBankStandIn;

class VoiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mixtest::UseEngineMemory();
        WASAPI::SetDeviceFactory(factory_.Make());
        Core::CoreSettings settings;
        settings.sourceVoiceCount = 4;
        settings.submixVoiceCount = 1;
        ASSERT_EQ(Core::Initialize(settings), 0);
        ASSERT_EQ(Core::CreateMasterVoice(&master_, nullptr, 0, 1.0f, 1), 0);
    }
    void TearDown() override {
        for (Voice* voice : voices_) {
            DestroyObject(voice);
        }
        Core::Finalize();
        WASAPI::ResetDeviceFactory();
        EXPECT_EQ(bank_.GetRefCount(), 0);
    }

    // Keeps the record alive for the voice's life.
    AudioBinaryFile::Material Material(const soundfixture::MaterialSpec& spec) {
        records_.push_back(soundfixture::MaterialRecord(spec));
        std::vector<uint8_t>& bytes = records_.back();
        return AudioBinaryFile::Material(RecordView(bytes.data(), bytes.size()));
    }

    // A voice of material on bank (the stand-in when null).
    Voice* Make(const AudioBinaryFile::Material& material, float startTime = 0.0f, int* result = nullptr,
                Bank* bank = nullptr) {
        Voice* voice = CreateObject<Voice>();
        voices_.push_back(voice);
        VoiceInitParam param;
        param.voiceHandle = VonaHandle::Make(5, 0, 1);
        param.ownerHandle = VonaHandle::Make(4, 0, 1);
        param.material = material;
        param.startTime = startTime;
        param.bank = bank != nullptr ? bank : &bank_;
        const Core::SendEntry send{master_, 1.0f};
        param.sends = &send;
        param.sendCount = 1;
        const int code = voice->Initialize(param);
        if (result != nullptr) {
            *result = code;
        }
        return voice;
    }

    // Plays the voice on the centre lane and returns that lane of `periods`
    // periods, from the first sound on.
    std::vector<float> Render(Voice* voice, int periods) {
        EXPECT_EQ(voice->SetPanning(0.0f, 1.0f, 0.0f, 1.0f, 0.0f), 0);
        EXPECT_EQ(voice->Play(), 0);
        EXPECT_EQ(Core::StartOutput(), 0);
        platform::audio::CaptureDevice* device = factory_.Latest();
        for (int i = 0; i < 2000 && WASAPI::GetRenderer(1)->GetState() != WASAPI::AudioRenderer::kRunning; ++i) {
            platform::thread::sleepMs(1);
        }
        EXPECT_EQ(device->pump(periods), periods);
        return CentreFromFirstSound(device->captured());
    }

    // The centre lane of captured eight-lane frames, from its first sound on.
    static std::vector<float> CentreFromFirstSound(const std::vector<float>& all) {
        std::vector<float> lane;
        for (size_t f = 0; f * 8 < all.size(); ++f) {
            if (!lane.empty() || all[f * 8 + 2] != 0.0f) {
                lane.push_back(all[f * 8 + 2]);
            }
        }
        return lane;
    }

    // The core scales 16-bit samples by 1/32767.
    static float S(int value) { return static_cast<float>(value) / 32767.0f; }

    mixtest::CaptureFactory factory_;
    Core::ICoreSubmixVoice* master_ = nullptr;
    TestBank bank_;
    std::vector<std::vector<uint8_t>> records_;
    std::vector<Voice*> voices_;
};

}  // namespace voicetest
