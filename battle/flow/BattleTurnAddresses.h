// Memory-image places of the monster turn, the monster action ops, the unit
// timer events and the unit presence. Several are work bytes of the
// emulated direct page (0x2E000-0x2E02A) that other routines use for other
// things; the names say which use these routines make of them.
#pragma once

#include <cstdint>

namespace turnimage {

// Per unit (monster units 3-10; slot k is unit k + 3).
constexpr uint32_t kWaitMode = 0x23E0A;      // + unit: a monster's wait mode
constexpr uint32_t kWatchedUnit = 0x23E12;   // + unit: the unit a monster watches
constexpr uint32_t kActNow = 0x27826;        // + unit: act at the next turn whatever the wait mode
constexpr uint32_t kLastHitRecords = 0x29192;  // 4 bytes per unit: the last action that hit it
constexpr uint32_t kActionRecord = 0x2918E;    // 4 bytes: kind bits | actor, number, flags, 0

// Direct-page work places.
constexpr uint32_t kWorkSlot = 0x2E00C;        // word: the slot an attack is prepared for
constexpr uint32_t kWorkKind = 0x2E00E;        // the mapped kind or number; the HP mode of a summon
constexpr uint32_t kRecordOffset = 0x2E00E;    // the current action's result record offset
constexpr uint32_t kActorRecord = 0x2E010;     // record offset of the unit a timer event handles
constexpr uint32_t kWorkTech = 0x2E012;        // word: the tech a summon or spawn shows
constexpr uint32_t kBranchDraw = 0x2E00A;      // the draw of a random branch
constexpr uint32_t kRepeatCount = 0x2E012;     // the passes left of a repeated choice
constexpr uint32_t kTurnDeltaCopy = 0x2E02C;   // word: a turn-speed op's delta without its sign
constexpr uint32_t kMemberNumber = 0x2E014;    // word: the member handed to the battle routines
constexpr uint32_t kRoutineMember = 0x2E0A1;   // the member of battle routines 1 and 2
constexpr uint32_t kReadyUnit = 0x2E022;       // word: the unit whose turn timer ran out
constexpr uint32_t kPartyGone = 0x2E024;       // 1 once no member is left (the flow's defeat ending)
constexpr uint32_t kStepCounter = 0x2E027;     // the battle's pass counter; timers run on odd passes
constexpr uint32_t kStatusVisualUnit = 0x2E094;  // word: the unit of the status-visual routines

// The special fight.
constexpr uint32_t kSpecialFightVariant = 0x209AC;

// Message bytes the revival's message wait leaves.
constexpr uint32_t kMessageLock = 0x2AD1D;     // word
constexpr uint32_t kMessageMarker = 0x2ACEC;
constexpr uint32_t kMessageTimerRunning = 0x2ACED;

}  // namespace turnimage
