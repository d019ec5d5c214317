// The bank slot harness's checks of the slots while the sound controller
// lives (tests/fuzz/sound/BankSlotFuzz.cpp), kept apart so that a test can
// run them on an engine that loses its destroy callbacks and see them fail.
// They must be made before the controller shuts down: its shutdown frees
// every slot whatever the engine did, so a check after it could not see a
// callback that never came. Header-only.
#pragma once

#include <mutex>
#include <vector>

#include "sound/engine/Audio.h"
#include "sound/game/BankSlot.h"
#include "sound/game/SoundController.h"
#include "sound/game/SoundEngine.h"

namespace bankslotcheck {

// The channels the harness starts sounds on.
constexpr int kChannels[] = {1, 2};
// Game frames after the channels are stopped: the stop reaches the engine
// in one pass and the banks go in the next; the rest is room.
constexpr int kSettleFrames = 8;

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
// stopped, every slot must be free kSettleFrames frames later. frame() runs
// one game frame. True when both hold.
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
    for (int n = 0; n < kSettleFrames; ++n) frame();
    return usedBankSlotCount() == 0;
}

}  // namespace bankslotcheck
