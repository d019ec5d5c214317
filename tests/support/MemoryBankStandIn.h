// An on-memory bank without a file, for voices built outside a bank
// manager: voices only need its kind and its reference count. Header-only,
// so fuzz harnesses can use it too.
#pragma once

#include "sound/engine/objects/Bank.h"

namespace soundfixture {

class MemoryBankStandIn final : public TAVO::Sd::Driver::Bank {
public:
    explicit MemoryBankStandIn(int kind = 1) : kind_(kind) {}
    int GetKind() const override { return kind_; }
    bool IsLoaded() const override { return true; }
    bool IsReady() const override { return true; }
    TAVO::Sd::SabFile GetSabFile() const override { return TAVO::Sd::SabFile(); }
    TAVO::Sd::MabFile GetMabFile() const override { return TAVO::Sd::MabFile(); }
    TAVO::Sd::AudioBinaryFile GetAudioBinaryFile() const override { return TAVO::Sd::AudioBinaryFile(); }

private:
    int kind_;
};

}  // namespace soundfixture
