// The cursor sound from the game's sound port down to the output: the real
// engine started by the sound controller from a configuration file in a
// scratch data folder, effect 0 read from its bank file there, the mixer
// rendering into a capture device the test pumps. The engine's update
// passes run on the test thread between game frames, so every step comes in
// a known order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Thread.h"
#include "sound/engine/Audio.h"
#include "sound/engine/AudioSettings.h"
#include "sound/game/SoundController.h"
#include "sound/game/SoundEngine.h"
#include "sound/game/SoundFile.h"
#include "sound/game/SoundPort.h"
#include "sound/game/VonaSoundEngine.h"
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
using soundfixture::ByteVector;

using cursortest::PeakOf;

// Runs with the engine's own update thread (as the game does) or with the
// test stepping the engine itself.
class CursorSoundEndToEndTest : public ::testing::TestWithParam<bool> {
protected:
    bool threaded() const { return GetParam(); }

    void SetUp() override {
        rig_.sandbox.folder.write("Sound/vona.config", soundfixture::MinimalConfig({8}));
        rig_.sandbox.folder.write(SoundFile::bankPath(0, SoundFile::kEffect), cursortest::SineEffectBank(9600));
        rig_.start();  // its sound controller starts the engine
    }
    void TearDown() override {
        rig_.stop();  // stops the engine and frees the files and banks
        EXPECT_FALSE(soundEngineReady);
    }

    // One engine pass: stepped here, or left to the update thread.
    void stepEngine() {
        if (threaded()) {
            platform::thread::sleepMs(1);
        } else {
            TAVO::Sd::Audio::UpdateOnce();
        }
    }

    SoundController& controller() { return rig_.controller(); }

    soundrig::GameSoundRig rig_{!threaded()};
};

TEST_P(CursorSoundEndToEndTest, TheCursorSoundIsHeardThenEndsAndItsTaskIsRemoved) {
    ASSERT_TRUE(soundEngineReady);

    soundPort()->soundPortCommand = {0x19, 0x00, 0x80, 0x00};
    processSoundPortCommand();
    ASSERT_NE(soundPort()->seSoundFiles[0], nullptr);
    ASSERT_EQ(controller().taskCount, 1);
    ASSERT_EQ(soundPort()->soundPortState.channels[2].number, 0);
    // The effect starts at the channel's fade (0 after the reset); the next
    // frame brings it to full level.
    runSoundLoopUpdate();
    ASSERT_EQ(controller().taskCount, 1);
    // The play and volume commands reach the sound, which keys its track and
    // makes the voice.
    for (int i = 0; i < 3; ++i) {
        stepEngine();
    }

    for (int i = 0; i < 2000 && WASAPI::GetRenderer(1)->GetState() != WASAPI::AudioRenderer::kRunning; ++i) {
        platform::thread::sleepMs(1);
    }
    platform::audio::CaptureDevice* device = rig_.factory.Latest();
    ASSERT_NE(device, nullptr);

    // Pump the output while the game runs its frames, until the task has gone.
    float peak = 0.0f;
    const int frames = threaded() ? 30000 : 3000;
    for (int i = 0; i < frames && controller().taskCount > 0; ++i) {
        device->pump(1);
        peak = std::fmax(peak, PeakOf(device->captured()));
        device->clearCaptured();
        stepEngine();
        runSoundLoopUpdate();
    }
    EXPECT_GT(peak, 0.05f);
    EXPECT_EQ(controller().taskCount, 0);
    EXPECT_EQ(controller().taskListSize(), 0u);
    ASSERT_NE(soundPort()->seSoundFiles[0], nullptr);
    EXPECT_EQ(soundEngine().getState(soundPort()->seSoundFiles[0]->soundHandle), 0);
}

INSTANTIATE_TEST_SUITE_P(UpdateModes, CursorSoundEndToEndTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "UpdateThread" : "SteppedByTest";
                         });

}  // namespace
