// The bank slot fuzz target's checks (tests/fuzz/sound/BankSlotChecks.h) on
// the real engine, stepped a game frame at a time: a short effect that ends
// within the drain frames and a long one still sounding at the check, on
// the two effect channels. With the engine's destroy callbacks the checks
// hold; with them lost (the engine still destroys the banks, the slots are
// never told) they fail, whether the lost callback is a bank whose sound
// ended by itself or one whose channel the check stops.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "sound/engine/AudioSettings.h"
#include "sound/game/SoundController.h"
#include "sound/game/SoundEngine.h"
#include "sound/game/SoundFile.h"
#include "sound/game/SoundPort.h"
#include "sound/game/VonaSoundEngine.h"
#include "tests/fuzz/sound/BankSlotChecks.h"
#include "tests/sound/CursorSoundSupport.h"
#include "tests/sound/GameSoundRig.h"
#include "tests/support/SoundConfigWriter.h"

namespace bankslotchecks {

// Effects of the test: one of 50 ms, one of two seconds (48 kHz).
constexpr int kShortEffect = 0x30;
constexpr int kLongEffect = 0x31;
constexpr int kShortSamples = 2400;
constexpr int kLongSamples = 96000;
// Output periods (256 samples at 48 kHz) rendered in a 1/60 s frame.
constexpr int kPeriodsPerFrame = 3;
// Frames before the check, as the fuzz target runs after its operations:
// the short effect ends and its bank goes, the long one sounds on.
constexpr int kDrainFrames = 16;
// Sounds of the effects' category that may play at once.
constexpr int kEffectMembers = 8;

// The real engine, stepped by the test, which may lose every bank's destroy
// callback.
class SteppedEngine final : public VonaSoundEngine {
public:
    explicit SteppedEngine(bool dropCallbacks) : dropCallbacks_(dropCallbacks) { previous_ = setSoundEngine(this); }
    ~SteppedEngine() override { setSoundEngine(previous_); }
    SteppedEngine(const SteppedEngine&) = delete;
    SteppedEngine& operator=(const SteppedEngine&) = delete;

    int create(const TAVO::Sd::AudioSettings& settings) override {
        TAVO::Sd::AudioSettings stepped = settings;
        stepped.manualUpdate = true;
        return VonaSoundEngine::create(stepped);
    }
    int loadBank(Handle* out, uint8_t* data, size_t size, TAVO::Sd::Driver::BankCallback* callback,
                 void* userData) override {
        return VonaSoundEngine::loadBank(out, data, size, dropCallbacks_ ? nullptr : callback, userData);
    }

private:
    bool dropCallbacks_;
    SoundEngine* previous_ = nullptr;
};

TEST(BankSlotChecksTest, TheChecksHoldWithTheDestroyCallbackAndFailWithoutIt) {
    const struct {
        const char* name;
        bool dropCallbacks;
        bool shortEffect;
        bool holds;
    } cases[] = {
        {"callbacks kept", false, true, true},
        {"a lost callback of a bank whose sound ended", true, true, false},
        {"a lost callback of a bank the stop lets go", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The engine's clock as the fuzz target's; it outlives the engine.
        bankslotcheck::LeadingClock clock;
        soundrig::GameSoundRig rig(/*manualUpdate=*/false);
        SteppedEngine engine(c.dropCallbacks);
        rig.sandbox.folder.write("Sound/vona.config", soundfixture::MinimalConfig({kEffectMembers}));
        rig.sandbox.folder.write(SoundFile::bankPath(kShortEffect, SoundFile::kEffect),
                                 cursortest::SineEffectBank(kShortSamples));
        rig.sandbox.folder.write(SoundFile::bankPath(kLongEffect, SoundFile::kEffect),
                                 cursortest::SineEffectBank(kLongSamples));
        rig.start();
        ASSERT_TRUE(soundEngineReady);
        const auto frame = [&rig] { cursortest::stepGameFrame(rig.factory, kPeriodsPerFrame); };
        if (c.shortEffect) startPortSoundEffect(1, kShortEffect);
        startPortSoundEffect(2, kLongEffect);
        for (int n = 0; n < kDrainFrames; ++n) frame();
        EXPECT_EQ(usedBankSlotCount(), c.dropCallbacks && c.shortEffect ? 2 : 1);
        EXPECT_EQ(bankslotcheck::slotsGoFreeOnceTheirSoundsEnd(rig.controller(), frame), c.holds);
        rig.stop();
    }
}

}  // namespace bankslotchecks
