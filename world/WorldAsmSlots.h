// The register slots through which the translated world routines pass
// values: both world halves (objects and event scripts) meet on these.
#pragma once

#include "core/runtime/Asm.h"

namespace worldslot {
constexpr int kSlotArgA = 0;       // argument A; a routine's answer ("result")
constexpr int kSlotLength = 1;     // instruction length; animation number
constexpr int kSlotByteCount = 2;  // byte count of the event code
constexpr int kSlotArgX = 4;       // argument X; spawn key and new record
constexpr int kSlotArgY = 5;       // argument Y of the event code
constexpr int kSlotDirectPage = 9; // the direct-page register, always 0
}  // namespace worldslot

// Asm with the world's names for its slots.
struct WorldAsm : Asm {
    int32_t& argA() { return scratch[worldslot::kSlotArgA]; }
    int32_t& lengthReg() { return scratch[worldslot::kSlotLength]; }
    int32_t& argX() { return scratch[worldslot::kSlotArgX]; }
    int32_t& directPage() { return scratch[worldslot::kSlotDirectPage]; }
    bool carry() const { return (p & kCarry) != 0; }
    void setCarry(bool on) { p = static_cast<uint8_t>(on ? (p | kCarry) : (p & ~kCarry)); }
};
