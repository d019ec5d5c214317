// A cursor sound through a master bus that carries a reverb: the real
// engine started by the sound controller from a configuration that names
// the reverb on the bus, rendering into a capture device the test pumps.
// After the sound itself has ended, the reverb's tail is still heard.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Thread.h"
#include "sound/engine/Audio.h"
#include "sound/engine/AudioSettings.h"
#include "sound/game/SoundController.h"
#include "sound/game/SoundFile.h"
#include "sound/game/SoundPort.h"
#include "sound/game/VonaSoundEngine.h"
#include "sound/mixer/BusGraph.h"
#include "sound/mixer/effects/Effect.h"
#include "sound/mixer/effects/reverb/BuildReverb.h"
#include "sound/mixer/effects/reverb/VelvetNoiseReverb.h"
#include "sound/output/AudioRenderer.h"
#include "sound/output/OutputDriver.h"
#include "tests/sound/CursorSoundSupport.h"
#include "tests/sound/GameSoundRig.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/sound/SoundEngineFixture.h"
#include "tests/support/SoundBankWriter.h"
#include "tests/support/SoundConfigWriter.h"

namespace {

namespace WASAPI = TAVO::Sd::Driver::WASAPI;
using TAVO::Sd::Driver::Effect;
using soundfixture::ByteVector;

using cursortest::PeakOf;

// The effect type on the master bus; 0 is the pass-through slot holder.
class ReverbBusEndToEndTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        rig_.sandbox.folder.write(
            "Sound/vona.config",
            soundfixture::ConfigFileBytes(
                {{"ctgr", soundfixture::TableChunk({soundfixture::CategoryRecord(8)})},
                 {"bus ", soundfixture::TableChunk({soundfixture::BusRecordWithEffects(0, -1, 1.0f, {}, {GetParam()})})}}));
        rig_.sandbox.folder.write(SoundFile::bankPath(0, SoundFile::kEffect), cursortest::SineEffectBank(4800));
        rig_.start();
    }

    soundrig::GameSoundRig rig_;
};

TEST_P(ReverbBusEndToEndTest, TheCursorSoundKeepsSoundingAfterItEndsOnlyWithAReverb) {
    ASSERT_TRUE(soundEngineReady);
    Effect* effect = TAVO::Sd::Driver::BusGraph::GetBusEffect(0, 0);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->GetType(), GetParam());
    effect->bypass = 0;
    if (GetParam() == Effect::kTypeBuildReverb) {
        effect->SetParameter(TAVO::Sd::Driver::BuildReverb::kParamSize, 1.0f, 0.0f);  // silent at size 0
    }
    if (GetParam() == Effect::kTypeVelvetNoiseReverb) {
        // Wet alone by default, and its loop answers a third of a second late.
        effect->SetParameter(TAVO::Sd::Driver::VelvetNoiseReverb::kParamDryGain, 1.0f, 0.0f);
        effect->SetParameter(TAVO::Sd::Driver::VelvetNoiseReverb::kParamReverbTime, 3000.0f, 0.0f);
    }

    soundPort()->soundPortCommand = {0x19, 0x00, 0x80, 0x00};
    processSoundPortCommand();
    runSoundLoopUpdate();
    for (int i = 0; i < 3; ++i) {
        TAVO::Sd::Audio::UpdateOnce();
    }
    for (int i = 0; i < 2000 && WASAPI::GetRenderer(1)->GetState() != WASAPI::AudioRenderer::kRunning; ++i) {
        platform::thread::sleepMs(1);
    }
    platform::audio::CaptureDevice* device = rig_.factory.Latest();
    ASSERT_NE(device, nullptr);

    float peak = 0.0f;
    for (int i = 0; i < 3000 && rig_.controller().taskCount > 0; ++i) {
        device->pump(1);
        peak = std::fmax(peak, PeakOf(device->captured()));
        device->clearCaptured();
        TAVO::Sd::Audio::UpdateOnce();
        runSoundLoopUpdate();
    }
    ASSERT_EQ(rig_.controller().taskCount, 0);
    EXPECT_GT(peak, 0.01f);

    // From a tenth of a second after the sound has gone, for a second.
    device->pump(20);
    device->clearCaptured();
    for (int i = 0; i < 200; ++i) {
        device->pump(1);
        TAVO::Sd::Audio::UpdateOnce();
    }
    const float tail = PeakOf(device->captured());
    if (GetParam() == Effect::kTypeEmpty) {
        EXPECT_EQ(tail, 0.0f);
    } else {
        EXPECT_GT(tail, 1e-4f) << "type " << GetParam();
    }
}

INSTANTIATE_TEST_SUITE_P(Reverbs, ReverbBusEndToEndTest,
                         ::testing::Values(Effect::kTypeEmpty, Effect::kTypeSurroundReverb, Effect::kTypeBuildReverb,
                                           Effect::kTypeFaithReverb, Effect::kTypeVelvetNoiseReverb),
                         [](const ::testing::TestParamInfo<int>& info) { return "Type" + std::to_string(info.param); });

}  // namespace
