// The do-nothing effect (type 0).
#pragma once

#include "sound/mixer/effects/Effect.h"

namespace TAVO::Sd::Driver {

class EmptyEffect final : public Effect {
public:
    int GetType() const override { return kTypeEmpty; }
    int SetParameter(uint32_t /*id*/, float /*value*/, float /*fadeSeconds*/) override { return 0; }
    int GetParameter(float* /*out*/, uint32_t /*id*/) override { return 0; }
    int ApplyParamRecord(const RecordView& /*record*/, int /*recordVersion*/, float /*fadeSeconds*/) override {
        return 0;
    }
    bool HasTail() const override { return false; }
    void Process(const Core::ProcessBlock* /*block*/) override {}
};

}  // namespace TAVO::Sd::Driver
