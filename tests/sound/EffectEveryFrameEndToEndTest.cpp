// An effect started through the sound port on every frame, as the race
// sends its bump while the boats touch, on the real engine: the controller
// started from a configuration file in a scratch data folder, the effect's
// bank read from there, the mixer rendering into a capture device. The test
// steps the engine once a game frame and renders a frame's worth of
// output, so every start, update and destruction comes in a known order.
// However long the starts go on: every start makes a sound of its own that
// has begun playing once its frame is rendered, the output of every frame
// from the second on is loud, one task makes the starts, each start's bank
// slot is freed soon after its sound ends, the engine's command records
// stay far below its pool and nothing is logged; once the starts stop the
// task goes and every slot is freed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sound/engine/ActionQueue.h"
#include "sound/game/BankSlot.h"
#include "sound/game/SoundController.h"
#include "sound/game/SoundEngine.h"
#include "sound/game/SoundFile.h"
#include "sound/game/SoundPort.h"
#include "tests/sound/CursorSoundSupport.h"
#include "tests/sound/GameSoundRig.h"
#include "tests/sound/SoundTestHooks.h"
#include "tests/support/SoundConfigWriter.h"

namespace {

// The race's bump: effect 0x98 on the second effect channel.
constexpr uint8_t kEffectOnChannel2 = 0x19;
constexpr uint8_t kBumpEffect = 0x98;
constexpr uint8_t kCentred = 0x80;
// 100 ms of sound (48 kHz): each start still sounds over the next five.
constexpr int kBumpSamples = 4800;
// Ten seconds of touching, longer than the task list could grow under the
// pool (a start set the volume of every task on its channel twice).
constexpr int kTouchingFrames = 600;
// Output periods (256 samples at 48 kHz) rendered in a 1/60 s frame.
constexpr int kPeriodsPerFrame = 3;
// The engine's pool of command records (the controller's setting), and the
// most a frame may leave pending here, far below it: a start's play and
// volume commands and the fades' few.
constexpr int kActionPool = 1024;
constexpr int kPendingLimit = kActionPool / 64;
// Sounds of the effects' category that may play at once, as in the game's
// configuration: more than the bumps sounding together, so none waits.
constexpr int kEffectMembers = 16;
// Frames a bump sounds, rounded up.
constexpr int kBumpFrames = (kBumpSamples * 60 + 47999) / 48000;
// Frames a start's bank outlives its sound: the engine lets the ended
// voice and then the sound go over its next passes, the controller's
// update asks for the bank to go and the engine's next pass destroys it.
constexpr int kBankLingerFrames = 4;
// Slots in use at most: a bank for every start sounding or lingering.
constexpr int kSlotLimit = kBumpFrames + kBankLingerFrames;
// Frames the last sounds get to end and their bank to go.
constexpr int kSettleFrames = 120;

class EffectEveryFrameEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig_.sandbox.folder.write("Sound/vona.config", soundfixture::MinimalConfig({kEffectMembers}));
        rig_.sandbox.folder.write(SoundFile::bankPath(kBumpEffect, SoundFile::kEffect),
                                  cursortest::SineEffectBank(kBumpSamples));
        rig_.start();
    }

    float frame() { return cursortest::stepGameFrame(rig_.factory, kPeriodsPerFrame); }

    SoundController& controller() { return rig_.controller(); }

    soundtest::LogCapture log_;
    soundrig::GameSoundRig rig_;
};

TEST_F(EffectEveryFrameEndToEndTest, StartsOnEveryFrameStayFarBelowThePoolAndTheirBankIsFreedAfter) {
    ASSERT_TRUE(soundEngineReady);
    int loudFrames = 0;
    int startsPlaying = 0;
    size_t mostTasks = 0;
    int mostSlots = 0;
    TAVO::Sd::VonaHandle last;
    for (int i = 0; i < kTouchingFrames; ++i) {
        soundPort()->soundPortCommand = {kEffectOnChannel2, kBumpEffect, kCentred, 0};
        processSoundPortCommand();
        loudFrames += frame() > 0.05f ? 1 : 0;
        const SoundFile* bump = soundPort()->seSoundFiles[kBumpEffect];
        ASSERT_NE(bump, nullptr);
        float played = 0.0f;
        if (bump->soundHandle != last && soundEngine().getPlayTime(bump->soundHandle, &played) == 0 && played > 0.0f) {
            ++startsPlaying;
        }
        last = bump->soundHandle;
        mostTasks = std::max(mostTasks, controller().taskListSize());
        mostSlots = std::max(mostSlots, usedBankSlotCount());
    }
    // A start is first heard in the frame after its own.
    EXPECT_EQ(loudFrames, kTouchingFrames - 1);
    EXPECT_EQ(startsPlaying, kTouchingFrames);
    EXPECT_EQ(mostTasks, 1u);
    EXPECT_LE(mostSlots, kSlotLimit);
    EXPECT_LE(TAVO::Sd::Driver::GetPendingActionPeak(), kPendingLimit);
    EXPECT_EQ(TAVO::Sd::Driver::GetHeapActionCount(), 0);

    // The boats part: the last sounds end, the task goes, the bank with it.
    for (int i = 0; i < kSettleFrames && (controller().taskListSize() > 0 || usedBankSlotCount() > 0); ++i) frame();
    EXPECT_EQ(controller().taskListSize(), 0u);
    EXPECT_EQ(usedBankSlotCount(), 0);
    for (const std::string& line : log_.Lines()) {
        EXPECT_EQ(line.find("[!!error!!]"), std::string::npos) << line;
        EXPECT_EQ(line.find("[!warn!]"), std::string::npos) << line;
    }
}

}  // namespace
