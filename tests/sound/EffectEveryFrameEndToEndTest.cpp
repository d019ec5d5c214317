// An effect started through the sound port on every frame, as the race
// sends its bump while the boats touch, on the real engine: the controller
// started from a configuration file in a scratch data folder, the effect's
// bank read from there, the mixer rendering into a capture device. The test
// steps the engine once a game frame and renders a frame's worth of
// output, so every start, update and destruction comes in a known order.
// However long the starts go on, the engine's command records stay far
// below its pool, nothing is logged, every start is heard, and once the
// starts stop the task goes and the bank's slot is freed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sound/engine/ActionQueue.h"
#include "sound/game/BankSlot.h"
#include "sound/game/SoundController.h"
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
// Frames the last sounds get to end and their bank to go.
constexpr int kSettleFrames = 120;

class EffectEveryFrameEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig_.sandbox.folder.write("Sound/vona.config", soundfixture::MinimalConfig({8}));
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
    float loudest = 0.0f;
    size_t mostTasks = 0;
    int mostSlots = 0;
    for (int i = 0; i < kTouchingFrames; ++i) {
        soundPort()->soundPortCommand = {kEffectOnChannel2, kBumpEffect, kCentred, 0};
        processSoundPortCommand();
        loudest = std::max(loudest, frame());
        mostTasks = std::max(mostTasks, controller().taskListSize());
        mostSlots = std::max(mostSlots, usedBankSlotCount());
    }
    EXPECT_GT(loudest, 0.05f);
    EXPECT_EQ(mostTasks, 1u);
    EXPECT_EQ(mostSlots, 1);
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
