// The demo's race heard through the real sound engine: rowed with no key,
// the boats bump along, and the race sends its bump on every frame they
// touch. The demo data has the bump's bank, so every touch loads and plays
// it; the race goes on without a word in either log (no missing bank, no
// engine command taken from the heap), the engine's pending commands stay
// far below its pool, and once the race is over the bump's bank leaves its
// slot. The engine is stepped once a game frame and renders a frame's worth
// of output into a capture device, so the run comes in a known order.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/state/GameWork.h"
#include "event/engine/SpecialEventTypes.h"
#include "sound/engine/ActionQueue.h"
#include "sound/game/BankSlot.h"
#include "sound/game/SoundFile.h"
#include "sound/game/SoundPort.h"
#include "sound/output/OutputDriver.h"
#include "tests/event/EventHostRun.h"
#include "tests/sound/CursorSoundSupport.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/sound/SoundTestHooks.h"
#include "tests/support/FreshLogOnce.h"
#include "tools/demodata/DemoData.h"
#include "tools/demodata/sound/DemoSoundBank.h"

namespace {

namespace WASAPI = TAVO::Sd::Driver::WASAPI;

// The race's start and a good stretch of rowing, with many touches.
constexpr int kRaceFrames = 900;
// Frames after the race for the last bump to end and its bank to go.
constexpr int kSettleFrames = 240;
// Output periods (256 samples at 48 kHz) rendered in a 1/60 s frame.
constexpr int kPeriodsPerFrame = 3;
// The engine's pool of command records; pending commands stay far below it.
constexpr int kActionPool = 1024;
constexpr int kPendingLimit = kActionPool / 16;

// The bank slots' key of the bump's file (kind << 16 | number).
constexpr int kBumpKey = SoundFile::kEffect << 16 | demosound::kRaceBumpSound;

bool bumpBankLoaded() {
    std::lock_guard<std::mutex> lock(bankSlotMutex);
    return std::any_of(std::begin(bankSlots), std::end(bankSlots),
                       [](const BankSlot& slot) { return slot.copy != nullptr && slot.key == kBumpKey; });
}

class DemoRaceBumpSoundTest : public eventtest::EventHostRun {
protected:
    void SetUp() override {
        EventHostRun::SetUp();
        engine.emplace();
        WASAPI::SetDeviceFactory(factory.Make());
        std::string error;
        ASSERT_TRUE(writeDemoData(state.sandbox.folder.path(), &error)) << error;
        // A game-work object made now finds the demo's sound configuration.
        state.work.reset();
        state.work = std::make_unique<GameWork>();
        gameWork = state.work.get();
    }
    void TearDown() override {
        EventHostRun::TearDown();
        state.work.reset();
        WASAPI::ResetDeviceFactory();
        engine.reset();
    }

    void soundFrame() { cursortest::stepGameFrame(factory, kPeriodsPerFrame); }

    soundtest::LogCapture engineLog;
    mixtest::CaptureFactory factory;
    std::optional<cursortest::ManualUpdateEngine> engine;
};

TEST_F(DemoRaceBumpSoundTest, TheBoatsBumpWithTheirSoundAndTheRaceLeavesNoLineAndNoBankBehind) {
    ASSERT_TRUE(soundEngineReady);
    testsupport::freshLogOnce();
    testing::internal::CaptureStderr();
    const bool shown = show(specialevent::kRaceType);
    int bumpFrames = 0;
    for (int i = 0; shown && i < kRaceFrames && !host->reported; ++i) {
        host->update(1.0f / 60.0f);
        soundFrame();
        bumpFrames += bumpBankLoaded();
    }
    host->removeFromParent();
    host = nullptr;
    for (int i = 0; i < kSettleFrames && bumpBankLoaded(); ++i) soundFrame();
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(shown);

    EXPECT_GT(bumpFrames, 0) << "the boats never touched";
    EXPECT_EQ(log.find("sound:"), std::string::npos) << log;
    for (const std::string& line : engineLog.Lines()) EXPECT_EQ(line.find("[!!error!!]"), std::string::npos) << line;
    EXPECT_LE(TAVO::Sd::Driver::GetPendingActionPeak(), kPendingLimit);
    EXPECT_EQ(TAVO::Sd::Driver::GetHeapActionCount(), 0);
    EXPECT_FALSE(bumpBankLoaded());
}

}  // namespace
