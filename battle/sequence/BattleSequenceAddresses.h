// Memory-image bytes of the action-sequence engine: the slot records, the
// sequence variables, registers and point slots, the working registers of
// the running slot, the target point and the per-unit and per-object bytes
// a sequence start and end reset. Several of them are also used under
// another name elsewhere (see the aliases at the end): they stay image
// bytes so the overlap keeps working.
#pragma once

#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "core/map/Work23000.h"

namespace seqimage {

// Sequence variables 0-27, then registers A and B, the point register and
// the six point slots (x, then y).
constexpr int kVariableCount = 28;
constexpr int kPointSlotCount = 6;

// The sixteen slots: active flag, record (PC low, PC high, bank, mode) and
// wait byte of slot s.
constexpr uint32_t kSlotRecords = battleimage::kSequenceSlotBytes;  // + 4s
constexpr int kSlotCount = 16;
constexpr int kSlotRecordBytes = 4;

// The call table: 128 addresses in image bank 4.
constexpr uint32_t kCallTable = 0x40000;

// Aliases, listed here so both names are found (battleimage keeps the rest):
// kSlotRecords + 0..3 are the party pose countdowns of members 0-2 and
// kSlotRecords + 4..6 their pose frame indices; sequence variable 27 is the
// event busy count (battleimage::kEventBusyCount); point slots 6 and 7
// would be the slot active flags 0-3; the event hold byte is the palette
// animation's suspend byte.
constexpr uint32_t kVariable27 = battleimage::kSequenceVariable27;

}  // namespace seqimage
