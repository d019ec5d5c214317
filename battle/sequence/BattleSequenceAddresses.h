// Memory-image bytes of the action-sequence engine: the slot records, the
// sequence variables, registers and point slots, the working registers of
// the running slot, the target point and the per-unit and per-object bytes
// a sequence start and end reset. Several of them are also used under
// another name elsewhere (see the aliases at the end): they stay image
// bytes so the overlap keeps working.
#pragma once

#include <cstdint>

#include "battle/BattleImageAddresses.h"

namespace seqimage {

// Sequence variables 0-27, then registers A and B, the point register and
// the six point slots (x, then y).
constexpr uint32_t kVariables = 0x23D80;
constexpr int kVariableCount = 28;
constexpr uint32_t kRegisterA = 0x23D9C;
constexpr uint32_t kRegisterB = 0x23D9D;
constexpr uint32_t kPointRegisterX = 0x23D9E;
constexpr uint32_t kPointRegisterY = 0x23D9F;
constexpr uint32_t kPointSlots = 0x23DA0;  // + 2k x, + 2k + 1 y
constexpr int kPointSlotCount = 6;

// The sixteen slots: active flag, record (PC low, PC high, bank, mode) and
// wait byte of slot s.
constexpr uint32_t kSlotActive = 0x23DAC;         // + s
constexpr uint32_t kSlotRecords = battleimage::kSequenceSlotBytes;  // + 4s
constexpr uint32_t kSlotWait = 0x23DFD;           // + s
constexpr int kSlotCount = 16;
constexpr int kSlotRecordBytes = 4;
constexpr uint32_t kResetFirst = kVariables;      // variables through the wait bytes
constexpr uint32_t kResetLast = 0x23E0C;

// The running slot's working copy of its record.
constexpr uint32_t kPcLow = 0x2E0E6;  // word
constexpr uint32_t kBank = 0x2E0E8;
constexpr uint32_t kMode = 0x2E0E9;

constexpr uint32_t kOpLength = 0x2E08E;   // length of a multi-frame op
constexpr uint32_t kOpVariant = 0x2E08F;
constexpr uint32_t kSlotPendingLength = 0x283A9;  // + s

// The target point (each the low byte of a word) and the facing rules' result.
constexpr uint32_t kTargetX = 0x282B0;
constexpr uint32_t kTargetY = 0x282B2;
constexpr uint32_t kFacingResult = 0x282B4;

// Return records of the one-level call, four bytes per slot like the slot records.
constexpr uint32_t kReturnRecords = 0x28569;
// The call table: 128 addresses in image bank 4.
constexpr uint32_t kCallTable = 0x40000;

// Work bytes the target points and facing rules use.
constexpr uint32_t kWorkPointX = 0x2E080;  // reference point of the facing rules
constexpr uint32_t kWorkPointY = 0x2E081;
constexpr uint32_t kWorkUnit = 0x2E082;    // word: the unit an op acts for
constexpr uint32_t kWorkSumX = 0x2E084;    // word
constexpr uint32_t kWorkSumY = 0x2E086;    // word
constexpr uint32_t kWorkPartX = 0x2E088;   // word
constexpr uint32_t kWorkPartY = 0x2E08A;   // word

// Late objects: anchors (255 none) and direction bytes; units' direction bytes.
constexpr uint32_t kLateAnchors = 0x28437;  // + i
constexpr uint32_t kLateDirection = 0x28355;  // + i
constexpr uint32_t kUnitDirection = 0x2834A;  // + u
constexpr uint32_t kMonsterStoredX = 0x278AC;  // + u: position the motion code returns to
constexpr uint32_t kMonsterStoredY = 0x278B4;  // + u

// Bytes other routines own that the engine saves, restores or writes.
constexpr uint32_t kEventHold = 0x2AFFF;          // = battleimage::kPalAnimaSuspend
constexpr uint32_t kFlashRotation = 0x28B4E;
constexpr uint32_t kFlashRotationCount = 0x2808B;
constexpr uint32_t kDeadPoseRequest = 0x28118;
constexpr uint32_t kDeadPoseMembers = 0x28119;  // + m
constexpr uint32_t kDeadPoseCounts = 0x2E082;   // word at + m (the three overlap)
constexpr uint32_t kPoseMode = 0x2767C;          // + m: 3 = no pose change
constexpr uint32_t kStatusEffectUnit = 0x279D9;
constexpr uint32_t kStatusPassDone = 0x28102;
constexpr uint32_t kSequenceSoundPort = 0x2FE00;

// The ranges the sequence reset clears (or fills).
constexpr uint32_t kMoverFirst = 0x28337;  // movers: 114 bytes
constexpr uint32_t kMoverLast = 0x283A8;
constexpr uint32_t kFillF0First = 0x28B93;  // 88 bytes set to 0xF0
constexpr uint32_t kFillF0Last = 0x28BEA;
constexpr uint32_t kResetSingles[4] = {0x27931, 0x28AFB, 0x28AFC, 0x28AFD};
constexpr uint32_t kResetPerUnit[7] = {0x28145, 0x28171, 0x2817C, 0x28187, 0x2819D, 0x284A4, 0x284AF};
constexpr uint32_t kResetPerObject[3] = {0x281C0, 0x281D0, 0x281E0};

// Aliases, listed here so both names are found (battleimage keeps the rest):
// kSlotRecords + 0..3 are the party pose countdowns of members 0-2 and
// kSlotRecords + 4..6 their pose frame indices; sequence variable 27 is the
// event busy count (battleimage::kEventBusyCount); point slots 6 and 7
// would be the slot active flags 0-3; the event hold byte is the palette
// animation's suspend byte.
constexpr uint32_t kVariable27 = battleimage::kSequenceVariable27;

}  // namespace seqimage
