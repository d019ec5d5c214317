// The engine's bank callback for banks loaded into bank slots: when the
// engine destroys such a bank, the slot becomes free (keeping a small
// copy's buffer for its next copy). One instance serves every slot.
#pragma once

#include "sound/engine/objects/Bank.h"

class DestroyBankCB : public TAVO::Sd::Driver::BankCallback {
public:
    // userData is the slot. Runs on the engine's update thread.
    void OnDestroy(void* userData) override;
};

extern DestroyBankCB destroyBankCallback;
