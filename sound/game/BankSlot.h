// The 32 bank slots: each holds its own copy of a bank file's bytes while
// the engine has a bank loaded from it. Every start of a file copies the
// file into a slot of its own, so each start plays from the file's own
// bytes (a random or order sound keeps what it picked last in its loaded
// bank). A slot is free when its copy is null; only the engine's destroy
// callback frees a loaded slot, since the engine reads the bank from the
// copy until then. A freed slot keeps a buffer of up to
// kKeptBankBufferSize bytes for the next copy that fits, so restarting an
// effect costs no allocation; a larger buffer (a music bank's) is freed with
// its slot. Free slots so keep at most 32 x 256 KiB = 8 MiB. A bank is
// asked to go once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

#include "sound/engine/VonaHandle.h"

struct BankSlot {
    TAVO::Sd::VonaHandle bankHandle;
    // The bytes the loaded bank is read from (the start of buffer); null
    // while the slot is free.
    uint8_t* copy = nullptr;
    int key = 0;
    // The engine has been asked to destroy the bank: it is not asked again.
    // Cleared when the slot is freed.
    bool destroyRequested = false;
    // The slot's memory for copies, kept while the slot is free when it is
    // no larger than kKeptBankBufferSize; freed once the engine is gone.
    uint8_t* buffer = nullptr;
    size_t bufferSize = 0;
};

constexpr int kBankSlotCount = 32;
// The smallest bank file the engine can read a header from.
constexpr int kBankHeaderSize = 16;
// The largest buffer a free slot keeps for its next copy: room for any
// effect bank (the largest of the demo's is 108 KiB), while a music bank's
// copy (half a megabyte and more) is freed when its slot frees.
constexpr size_t kKeptBankBufferSize = 256 * 1024;

extern BankSlot bankSlots[kBankSlotCount];
// Guards bankSlots; taken after soundPortMutex and before the engine's locks.
extern std::mutex bankSlotMutex;

// What became of a bank file offered to a slot. Only a loaded bank holds a
// slot.
enum class BankSlotLoad {
    kLoaded,   // in a slot, its sound 0 created
    kBusy,     // every slot in use, or no memory for the copy: may load later
    kRefused,  // no file, too short to be a bank, or bytes the engine refuses
};

// Copies the file into the first free slot, loads the copy as an engine
// bank, creates its sound 0 into soundHandle and marks the slot with key.
BankSlotLoad loadBankSlot(TAVO::Sd::VonaHandle* soundHandle, const uint8_t* data, int size, int key);
// Stops the sounds of every slot loaded with key and asks the engine to
// destroy its bank (without waiting), unless that was asked before.
void unloadBankSlot(int key);
// Asks the engine to destroy the bank of every slot whose bank nothing
// plays from any more, unless that was asked before.
void destroyUnusedBanks();
// Shutdown: stops the sounds of every slot and asks for every bank to go.
void destroyAllBankSlots();
// After the engine is gone: frees copies no callback came for.
void freeLeftoverBankCopies();
// Number of slots in use.
int usedBankSlotCount();
// The engine has destroyed the slot's bank: the slot is free again, and
// its buffer is kept or freed as above. The caller holds bankSlotMutex.
void freeBankSlotLocked(BankSlot& slot);
