#include "sound/game/DestroyBankCB.h"

#include "sound/game/BankSlot.h"

DestroyBankCB destroyBankCallback;

void DestroyBankCB::OnDestroy(void* userData) {
    auto* slot = static_cast<BankSlot*>(userData);
    if (slot < bankSlots || slot >= bankSlots + kBankSlotCount) return;
    // The game threads read the slot under this mutex while loading.
    std::lock_guard<std::mutex> lock(bankSlotMutex);
    freeBankSlotLocked(*slot);
}
