/*
 * Starts the whole engine from a configuration built in memory and checks that its mixer record
 * decides whether an HCA mixer voice exists. Tests pass a config to the fixture's Create, which
 * starts the engine, and then look at the HCAMixerVoice singleton. The allocation hooks and the
 * capture device factory must be in place before the engine starts, and the engine must be gone
 * before live allocations are counted.
 */
#include "sound/engine/Audio.h"
#include "sound/hca/HcaMixer.h"
#include "sound/hca/HcaMixerVoice.h"
#include "sound/output/OutputDriver.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/sound/SoundTestHooks.h"
#include "tests/support/SoundConfigWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace TAVO::Sd;
using Driver::Hca::HCAMixerVoice;
using soundtest::Hooks;

std::vector<uint8_t> ConfigWithMixer(int slots, uint32_t rate, bool enabled) {
    return soundfixture::ConfigFileBytes({
        {"ctgr", soundfixture::TableChunk({soundfixture::CategoryRecord(4)})},
        {"bus ", soundfixture::PackedChunk({})},
        {"hcam", soundfixture::HcaMixerRecord(slots, rate, enabled)},
    });
}

class HcaMixerEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Hooks::Reset();
        Driver::WASAPI::SetDeviceFactory(devices_.Make());
        settings_.mallocHook = Hooks::Malloc;
        settings_.freeHook = Hooks::Free;
        settings_.actionCount = 16;
        settings_.bankCount = 4;
        settings_.trackCount = 16;
        settings_.manualUpdate = true;
    }
    void TearDown() override {
        // Also reached after a failed ASSERT, so the engine may still be up here; it has to go
        // before the live count is compared with 0.
        Audio::Destroy();
        Driver::WASAPI::ResetDeviceFactory();
        EXPECT_EQ(HCAMixerVoice::GetInstance(), nullptr);
        EXPECT_EQ(Hooks::live.load(), 0);
        Hooks::Reset();
    }
    int Create(const std::vector<uint8_t>& config) {
        // The settings keep a raw pointer, so the bytes are copied into a member that outlives a
        // temporary passed by the test.
        config_ = config;
        settings_.configData = config_.data();
        settings_.configSize = config_.size();
        return Audio::Create(settings_);
    }

    std::vector<uint8_t> config_;
    mixtest::CaptureFactory devices_;
    AudioSettings settings_;
};

TEST_F(HcaMixerEngineTest, TheConfigurationSwitchesTheMixerOnWithItsSlots) {
    ASSERT_EQ(Create(ConfigWithMixer(12, 48000, true)), 0);
    HCAMixerVoice* mixer = HCAMixerVoice::GetInstance();
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->GetMixer()->slotCount, 12);
    EXPECT_EQ(mixer->GetMixer()->outputChannels, 8);
    EXPECT_EQ(mixer->GetMixer()->inputChannels, 8);
    EXPECT_NE(mixer->GetCoreVoice(), nullptr);
    EXPECT_EQ(Audio::Destroy(), 0);
    EXPECT_EQ(HCAMixerVoice::GetInstance(), nullptr);
}

TEST_F(HcaMixerEngineTest, AMixerThatIsOffOrCannotStartLeavesTheEngineRunning) {
    const struct {
        const char* name;
        std::vector<uint8_t> config;
    } cases[] = {
        {"switched off", ConfigWithMixer(12, 48000, false)},
        {"no slots", ConfigWithMixer(0, 48000, true)},
        {"rate 0", ConfigWithMixer(4, 0, true)},
        {"no chunk", soundfixture::MinimalConfig({4})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A mixer that cannot start is not an error for the engine: Create still returns 0 and
        // just the voice is absent. The Destroy below lets the next case start afresh.
        ASSERT_EQ(Create(c.config), 0);
        EXPECT_TRUE(Audio::IsCreated());
        EXPECT_EQ(HCAMixerVoice::GetInstance(), nullptr);
        EXPECT_EQ(Audio::Destroy(), 0);
    }
}

}  // namespace
