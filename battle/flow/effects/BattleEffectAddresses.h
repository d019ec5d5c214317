// Memory-image bytes and unit-record bytes of the action effects (effect
// resolution, damage, restoration, statuses, special effects, drain, steal),
// the defeat handling and the unit departures. Most 0x2E0xx places are work
// bytes of the emulated direct page that each handler uses its own way; the
// names say which use.
#pragma once

#include <cstdint>

namespace effimage {

// The 16-bit multiply and the division that shares its work words.
constexpr uint32_t kMultiplicand = 0x2E028;   // word
constexpr uint32_t kMultiplier = 0x2E02A;     // word
constexpr uint32_t kProductLow = 0x2E02C;     // word
constexpr uint32_t kProductHigh = 0x2E02E;    // word
constexpr uint32_t kQuotient = 0x2E02C;       // word, after the division

// Result record offsets (a byte, the high byte 0).
constexpr uint32_t kTargetRecordOffset = 0x2E00E;
constexpr uint32_t kActorRecordOffset = 0x2E010;
// The party preparation's technique member index.
constexpr uint32_t kMemberIndex = 0x2E000;
// The handlers' work words.
constexpr uint32_t kWorkA = 0x2E016;    // guard result / hit rating / formula / attack power / status mode / heal base
constexpr uint32_t kWorkB = 0x2E018;    // evade rating / roll / defence / status bits / heal multiplier
constexpr uint32_t kWorkC = 0x2E01A;    // miss code / restore flags / drain kind / chance result / lines to merge
constexpr uint32_t kWorkD = 0x2E01C;    // 1 when a guard blocked / special parameter 1
constexpr uint32_t kWorkE = 0x2E01E;    // special parameter 2 / drain bits
constexpr uint32_t kWorkF = 0x2E020;    // special routine number
constexpr uint32_t kMergeCount = kWorkC;
constexpr uint32_t kSideWord = 0x2E00A;       // cleared by the attack power; the added status mark
constexpr uint32_t kTargetStatusByte = kTargetRecordOffset;  // the target's status byte while a step reads it
constexpr uint32_t kDrainBase = 0x2E030;      // word
constexpr uint32_t kDrainAmount = 0x2E000;    // word
constexpr uint32_t kStolenItem = 0x2E006;     // word: the item a steal obtained

// The action descriptor: flag byte | acting unit, action id, technique byte
// 3, 0; and per unit the copy taken when the unit was handled.
constexpr uint32_t kActionDescriptor = 0x2918E;
constexpr uint32_t kActionElementByte = 0x29190;
constexpr uint32_t kUnitDescriptors = 0x29192;
constexpr int kDescriptorBytes = 4;

// Per unit and per monster slot.
constexpr uint32_t kUnitStatusDisplay = 0x23E0A;   // + unit: the status display byte
constexpr uint32_t kMonsterChosenTarget = 0x23E15;  // + monster slot: the unit the AI chose
constexpr uint32_t kVisualUnit = 0x2E094;           // word: the unit of the visual reset

// Unit departures.
constexpr uint32_t kDepartingUnit = 0x2AD00;
constexpr uint32_t kEffectStepSelector = 0x2AD01;
constexpr uint32_t kDepartureStyle = 0x279D2;
constexpr uint32_t kUnitDepartEvent = 0x2801D;      // + unit: bit 0 departs with an event
constexpr uint32_t kUnitDepartSpecial = 0x2808C;    // + unit: non-zero takes the special path
constexpr uint32_t kUnitPoseLock = 0x2767C;         // + unit
constexpr uint32_t kVanishEffectBlock = 0x4EFA5;    // nine bytes
constexpr uint32_t kScreenEffectParams = 0x2ACD9;   // nine bytes
constexpr uint32_t kScreenEffectPending = 0x2ACE5;  // bit 7
constexpr uint32_t kUploadLengths = 0x4F11A;        // word per pose lock
constexpr uint32_t kUploadSources = 0x4F12A;        // word per unit (console address)
constexpr uint32_t kUploadDestinations = 0x4F140;   // word per unit
constexpr uint32_t kVanishCounter = 0x2ACFE;
constexpr uint32_t kPendingPieces = 0x2AA26;        // the frame logic clears it when a piece is taken
constexpr uint32_t kUploadSource = 0x2AA27;         // word
constexpr uint32_t kUploadMode = 0x2AA29;
constexpr uint32_t kUploadDestination = 0x2AA2A;    // word
constexpr uint32_t kUploadPieceLength = 0x2AA2C;    // word
constexpr uint32_t kUploadRemaining = 0x2AA2E;      // word
constexpr uint32_t kUploadPieceCount = 0x2AA30;     // word
constexpr uint32_t kUploadInProgress = 0x2AE11;
constexpr uint32_t kUploadLength = 0x2E053;         // word: the length queueGraphicsTransfer takes
constexpr uint32_t kStoryByteA = 0x11520;
constexpr uint32_t kStoryByteB = 0x11521;
constexpr uint32_t kStorySourceA = 0x29E89;
constexpr uint32_t kStorySourceB = 0x29E8A;

}  // namespace effimage

// Offsets into the 128-byte unit record.
namespace effunit {

constexpr int kSelectorBits = 1;   // formula 8's selector
constexpr int kHp = 3;             // word
constexpr int kMaxHp = 5;          // word
constexpr int kMp = 7;             // word
constexpr int kMaxMp = 9;          // word
constexpr int kLevel = 18;
constexpr int kGuardBits = 25;     // party: what the equipment guards; bit 7 no instant death
constexpr int kTypeBits = 26;
constexpr int kStatus = 29;        // bit 7 absent or defeated, bit 6 down
constexpr int kStatusB = 30;
constexpr int kStatusC = 31;
constexpr int kStatusD = 32;
constexpr int kStatusE = 33;
constexpr int kImmunity = 34;      // 34-36: against bytes 29-31
constexpr int kStatusF = 37;
constexpr int kStatusG = 38;
constexpr int kStat54 = 54;
constexpr int kStat55 = 55;
constexpr int kStat57 = 57;
constexpr int kStat58 = 58;
constexpr int kDefence60 = 60;
constexpr int kStat61 = 61;
constexpr int kDefence62 = 62;
constexpr int kElements = 63;      // 63-66, also formula 8's offsets
constexpr int kStat67 = 67;
constexpr int kCriticalRate = 69;
constexpr int kWeaponEffect = 70;
constexpr int kWeaponEffectOn = 71;

}  // namespace effunit
