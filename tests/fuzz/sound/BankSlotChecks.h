// The bank slot harness's checks of the slots while the sound controller
// lives (tests/fuzz/sound/BankSlotFuzz.cpp), kept apart so that a test can
// run them on an engine that loses its destroy callbacks and see them fail.
// They must be made before the controller shuts down: its shutdown frees
// every slot whatever the engine did, so a check after it could not see a
// callback that never came. The engine runs on the checks' clock
// (LeadingClock), which the settle frames move on by seconds. Header-only.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/SteadyClock.h"
#include "sound/engine/Audio.h"
#include "sound/engine/objects/Bank.h"
#include "sound/game/BankSlot.h"
#include "sound/game/SoundController.h"
#include "sound/game/SoundEngine.h"

namespace bankslotcheck {

// The channels the harness starts sounds on.
constexpr int kChannels[] = {1, 2};
// Game frames after the channels are stopped: the stop reaches the engine
// in one pass and the banks go in the next; the rest is room.
constexpr int kSettleFrames = 8;
// How far the clock moves on before each settle frame: two frames take a
// bank asked to go past the time it grants its sounds to end by themselves
// (a damaged bank's may never end), and the rest of the frames are room
// for the sounds it then stops at once, and the bank, to go. The frames
// themselves take microseconds, so without it no bank would ever reach it.
constexpr int64_t kSettleLeadNs =
    static_cast<int64_t>(TAVO::Sd::Driver::Bank::kFinishGraceSeconds * 1e9) / 2 + 1'000'000;

// The steady clock plus a lead that only the settle frames add to, in
// place of the engine's clock for as long as it lives. It never runs
// back while installed; the engine must be gone before it is removed.
class LeadingClock {
public:
    LeadingClock() {
        lead().store(0);
        platform::thread::Clock::setTickSource(&ticks);
    }
    ~LeadingClock() { platform::thread::Clock::setTickSource(nullptr); }
    LeadingClock(const LeadingClock&) = delete;
    LeadingClock& operator=(const LeadingClock&) = delete;

    static void moveOn(int64_t ns) { lead().fetch_add(ns); }

private:
    static std::atomic<int64_t>& lead() {
        static std::atomic<int64_t> value{0};
        return value;
    }
    static int64_t ticks() {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() + lead().load();
    }
};

// No free slot keeps a buffer larger than the kept size.
inline bool freeSlotsKeepAtMostTheKeptSize() {
    std::lock_guard<std::mutex> lock(bankSlotMutex);
    for (const BankSlot& slot : bankSlots) {
        if (slot.copy == nullptr && slot.bufferSize > kKeptBankBufferSize) return false;
    }
    return true;
}

// The slots in use whose banks nothing plays from. Right after the
// controller's update every such bank has been asked to go, so the engine's
// next pass destroys it and its destroy callback frees the slot.
inline std::vector<const BankSlot*> slotsNothingPlaysFrom() {
    std::lock_guard<std::mutex> lock(bankSlotMutex);
    std::vector<const BankSlot*> ended;
    for (const BankSlot& slot : bankSlots) {
        if (slot.copy != nullptr && soundEngine().getBankRefCount(slot.bankHandle) == 0) ended.push_back(&slot);
    }
    return ended;
}

// Made right after a game frame (whose last step is the controller's
// update) on an engine the caller steps: every slot whose sounds have all
// ended must be free after the engine's next pass; then, with every channel
// stopped, every slot must be free kSettleFrames frames later, the clock
// moved on by kSettleLeadNs before each. frame() runs one game frame. True
// when both hold.
template <typename Frame>
bool slotsGoFreeOnceTheirSoundsEnd(SoundController& controller, Frame&& frame) {
    const std::vector<const BankSlot*> ended = slotsNothingPlaysFrom();
    TAVO::Sd::Audio::UpdateOnce();
    {
        std::lock_guard<std::mutex> lock(bankSlotMutex);
        for (const BankSlot* slot : ended) {
            if (slot->copy != nullptr) return false;
        }
    }
    for (int channel : kChannels) controller.stopChannelTasks(channel);
    for (int n = 0; n < kSettleFrames; ++n) {
        LeadingClock::moveOn(kSettleLeadNs);
        frame();
    }
    return usedBankSlotCount() == 0;
}

}  // namespace bankslotcheck
