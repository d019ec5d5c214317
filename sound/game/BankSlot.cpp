#include "sound/game/BankSlot.h"

#include <cstdlib>
#include <cstring>

#include "sound/game/DestroyBankCB.h"
#include "sound/game/SoundEngine.h"

BankSlot bankSlots[kBankSlotCount];
std::mutex bankSlotMutex;

namespace {

// The slot's buffer when it holds size bytes, else a new one of size bytes
// in its place; null when there is no memory for it.
uint8_t* slotBufferFor(BankSlot& slot, size_t size) {
    if (slot.buffer != nullptr && slot.bufferSize >= size) return slot.buffer;
    std::free(slot.buffer);
    slot.buffer = static_cast<uint8_t*>(std::malloc(size));
    slot.bufferSize = slot.buffer != nullptr ? size : 0;
    return slot.buffer;
}

// A free slot keeps a small buffer for its next copy and gives a large one
// back.
void trimFreeSlotBuffer(BankSlot& slot) {
    if (slot.bufferSize <= kKeptBankBufferSize) return;
    std::free(slot.buffer);
    slot.buffer = nullptr;
    slot.bufferSize = 0;
}

// Stops the slot's sounds and asks for its bank to go, without waiting.
void stopAndDestroyBank(SoundEngine& engine, BankSlot& slot) {
    engine.stopBankSounds(slot.bankHandle, 0.0f);
    engine.destroyBank(slot.bankHandle, true);
    slot.destroyRequested = true;
}

}  // namespace

BankSlotLoad loadBankSlot(TAVO::Sd::VonaHandle* soundHandle, const uint8_t* data, int size, int key) {
    // An empty or cut-off file has no header to read; it takes no slot.
    if (data == nullptr || size < kBankHeaderSize) return BankSlotLoad::kRefused;
    std::lock_guard<std::mutex> lock(bankSlotMutex);
    BankSlot* slot = nullptr;
    for (BankSlot& s : bankSlots) {
        if (s.copy == nullptr) {
            slot = &s;
            break;
        }
    }
    if (slot == nullptr) return BankSlotLoad::kBusy;
    uint8_t* copy = slotBufferFor(*slot, static_cast<size_t>(size));
    if (copy == nullptr) return BankSlotLoad::kBusy;
    std::memcpy(copy, data, static_cast<size_t>(size));
    SoundEngine& engine = soundEngine();
    // A free slot's handle names no loaded bank: the engine takes a bank off
    // its lists before the destroy callback frees the slot, and a refused
    // load clears the handle. So every copy is loaded as a bank of its own.
    if (engine.loadBank(&slot->bankHandle, copy, static_cast<size_t>(size), &destroyBankCallback, slot) != 0) {
        // No bank, so no callback will ever come for the copy: the slot
        // stays free.
        slot->bankHandle.Clear();
        trimFreeSlotBuffer(*slot);
        return BankSlotLoad::kRefused;
    }
    slot->copy = copy;
    slot->destroyRequested = false;
    engine.createSound(slot->bankHandle, soundHandle, 0);
    slot->key = key;
    return BankSlotLoad::kLoaded;
}

void unloadBankSlot(int key) {
    std::lock_guard<std::mutex> lock(bankSlotMutex);
    SoundEngine& engine = soundEngine();
    // A bank asked to go before has made no sound since: nothing to stop.
    for (BankSlot& slot : bankSlots) {
        if (slot.copy != nullptr && slot.key == key && !slot.destroyRequested) stopAndDestroyBank(engine, slot);
    }
}

void destroyUnusedBanks() {
    std::lock_guard<std::mutex> lock(bankSlotMutex);
    SoundEngine& engine = soundEngine();
    for (BankSlot& slot : bankSlots) {
        if (slot.copy != nullptr && !slot.destroyRequested && engine.getBankRefCount(slot.bankHandle) == 0) {
            engine.destroyBank(slot.bankHandle, true);
            slot.destroyRequested = true;
        }
    }
}

void destroyAllBankSlots() {
    std::lock_guard<std::mutex> lock(bankSlotMutex);
    SoundEngine& engine = soundEngine();
    for (BankSlot& slot : bankSlots) {
        if (slot.copy != nullptr) stopAndDestroyBank(engine, slot);
    }
}

void freeLeftoverBankCopies() {
    std::lock_guard<std::mutex> lock(bankSlotMutex);
    for (BankSlot& slot : bankSlots) {
        std::free(slot.buffer);
        slot.buffer = nullptr;
        slot.bufferSize = 0;
        slot.copy = nullptr;
        slot.bankHandle.Clear();
        slot.key = 0;
        slot.destroyRequested = false;
    }
}

void freeBankSlotLocked(BankSlot& slot) {
    slot.copy = nullptr;
    slot.destroyRequested = false;
    trimFreeSlotBuffer(slot);
}

int usedBankSlotCount() {
    std::lock_guard<std::mutex> lock(bankSlotMutex);
    int used = 0;
    for (const BankSlot& slot : bankSlots) used += slot.copy != nullptr;
    return used;
}
