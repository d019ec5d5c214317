// The demo's race heard through the real sound engine: rowed with no key,
// the boats bump along, and the race sends its bump on every frame they
// touch. The demo data has the bump's bank, so every touch loads and plays
// it: the output is silent until the boats first touch, and each touch is
// heard within a few frames. The race goes on without a word in either log
// (no missing bank, no engine command taken from the heap), the engine's
// pending commands stay far below its pool, and once the race is over the
// bump's bank leaves its slot. The engine is stepped once a game frame and
// renders a frame's worth of output into a capture device, so the run comes
// in a known order.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "event/engine/SpecialEventRaceAddresses.h"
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
#include "tests/support/DemoDataCopy.h"
#include "tests/support/FreshLogOnce.h"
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

// The output's peak: at most kSilent while nothing sounds, above kHeard
// while the knock sounds (the demo's knock peaks at half the full scale).
constexpr float kSilent = 1e-4f;
constexpr float kHeard = 0.05f;
// A touch is heard within this many frames from its own: the race sends
// the bump in its step and the engine renders it in that frame's output,
// or (while the bank is first read) in the next.
constexpr int kHeardWithin = 3;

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
        ASSERT_TRUE(testsupport::copyDemoData(state.sandbox.folder.path(), &error)) << error;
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

    float soundFrame() { return cursortest::stepGameFrame(factory, kPeriodsPerFrame); }

    soundtest::LogCapture engineLog;
    mixtest::CaptureFactory factory;
    std::optional<cursortest::ManualUpdateEngine> engine;
};

TEST_F(DemoRaceBumpSoundTest, TheBoatsBumpWithTheirSoundAndTheRaceLeavesNoLineAndNoBankBehind) {
    ASSERT_TRUE(soundEngineReady);
    testsupport::freshLogOnce();
    testing::internal::CaptureStderr();
    // The race keeps the sound around it (none here) rather than starting
    // its music, so the output holds the race's own sounds alone.
    const bool shown = show(specialevent::kRaceType | static_cast<int>(specialevent::kKeepSoundBit));
    int bumpFrames = 0;
    // Each frame's output peak, and the frames in which the boats touched
    // (the race's contact code is 0 while they do; it is 0 too before the
    // race first places them apart on the line).
    std::vector<float> peaks;
    std::vector<int> touches;
    bool apartSeen = false;
    for (int i = 0; shown && i < kRaceFrames && !host->reported; ++i) {
        host->update(1.0f / 60.0f);
        const bool running = memoryImage->read16(raceaddr::kWinner) == 0;
        const bool touching = memoryImage->read16(raceaddr::kContactCode) == 0;
        if (running && touching && apartSeen) touches.push_back(i);
        apartSeen = apartSeen || !touching;
        peaks.push_back(soundFrame());
        bumpFrames += bumpBankLoaded();
    }
    host->removeFromParent();
    host = nullptr;
    for (int i = 0; i < kSettleFrames && bumpBankLoaded(); ++i) soundFrame();
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(shown);

    ASSERT_FALSE(touches.empty()) << "the boats never touched";
    EXPECT_GT(bumpFrames, 0) << "no touch loaded the bump's bank";
    // The loudest frame of frames [from, from + count).
    const auto loudest = [&](int from, int count) {
        return *std::max_element(peaks.begin() + from, peaks.begin() + from + count);
    };
    EXPECT_LE(loudest(0, touches.front()), kSilent) << "the race sounds before the boats first touch";
    for (const int touch : touches) {
        if (touch + kHeardWithin > static_cast<int>(peaks.size())) break;
        EXPECT_GT(loudest(touch, kHeardWithin), kHeard) << "the touch of frame " << touch << " is not heard";
    }
    EXPECT_EQ(log.find("sound:"), std::string::npos) << log;
    for (const std::string& line : engineLog.Lines()) EXPECT_EQ(line.find("[!!error!!]"), std::string::npos) << line;
    EXPECT_LE(TAVO::Sd::Driver::GetPendingActionPeak(), kPendingLimit);
    EXPECT_EQ(TAVO::Sd::Driver::GetHeapActionCount(), 0);
    EXPECT_FALSE(bumpBankLoaded());
}

}  // namespace
