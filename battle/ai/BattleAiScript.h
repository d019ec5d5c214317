// What the monster AI routines share: the script bytes and terminators, the
// bounded reads and scans of the loaded scripts, the unit-record reads the
// ops make with script-supplied offsets, and the image places they use.
#pragma once

#include <cstddef>
#include <cstdint>

#include "battle/BattleUnitNumbers.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"

namespace battleai {

constexpr int kEndOfList = 0xFE;     // ends a block's conditions and its action list
constexpr int kEndOfSection = 0xFF;  // ends the action rules and the reaction rules
constexpr int kNoEntry = 0xFF;       // a free entry of a target list
constexpr int kNoId = 0xFFFF;        // unit or monster id of an empty place
constexpr int kNoneMatched = 255;    // aiMatchedOp and aiChosenBlock: nothing
constexpr int kPositionMask = 0xFFFF;  // script positions are 16 bits wide
constexpr int kPartyUnits = 3;       // units 0-2; monster slot k is unit k + 3
constexpr int kUnits = 11;
constexpr int kMonsterSlots = 8;
constexpr int kOpMask = 0x7F;        // the rule evaluation selects an op by these bits
constexpr int kLastCondOp = 0x28;
constexpr int kCondBytes = 4;        // op byte and three operands
constexpr int kResultHolds = 0;
constexpr int kResultFails = 1;
constexpr int kResultUnusable = 2;
constexpr int kSecondPending = 1;    // aiSecondCond: the block has two conditions
constexpr int kFirstMet = 0x80;      // aiSecondCond: the first of them was met
constexpr int kMark80 = 0x80;        // list-entry mark: meets the condition
constexpr int kMark40 = 0x40;        // list-entry mark: the candidate's own flag
constexpr int kUnitBits = 0x0F;      // a marked entry keeps its unit here
constexpr int kTimerKindTurn = 12;   // the unit's turn timer in the timer tables

// Unit record bytes the AI reads.
using bunitnum::kUnitHp;
using bunitnum::kUnitMaxHp;
constexpr int kUnitOwnAttack = 27;
constexpr int kUnitDefeat = 29;       // bit 7: defeated
constexpr int kUnitStatusA = 30;      // 0x04 confused, 0x80 and 0x02 disabled
constexpr int kUnitStatusB = 32;      // 0x20 and 0x10: the candidate marks
constexpr int kUnitStatusC = 33;      // bit 7: berserk
constexpr int kUnitStatusCopyA = 35;  // 0x04: guards against the confusion
constexpr int kUnitStatusCopyC = 38;  // bit 7: berserk

// Script byte at pos; every position outside the loaded scripts reads as
// the end of a section, so no reader runs past the buffer.
inline int scriptByte(const BattleWork& w, int pos) {
    return pos >= 0 && static_cast<size_t>(pos) < w.aiScriptBuffer.size() ? w.aiScriptBuffer[static_cast<size_t>(pos)]
                                                                          : kEndOfSection;
}

// Position of the first byte equal to value at or after from, or the end of
// the buffer when there is none.
inline int findScriptByte(const BattleWork& w, int from, int value) {
    const int size = static_cast<int>(w.aiScriptBuffer.size());
    for (int p = from < 0 ? 0 : from; p < size; ++p) {
        if (w.aiScriptBuffer[static_cast<size_t>(p)] == value) return p;
    }
    return size;
}

// Unit byte +offset with an offset a script supplies (any byte, or 29 plus a
// byte): as on the console, an offset past +127 reads on into the next
// unit's record; past the last unit the reads meet a zeroed guard tail.
inline int scriptUnitByte(const BattleWork& w, int unit, int offset) {
    if (unit < 0 || unit >= kUnits || offset < 0) return 0;
    const int flat = unit * BattleWork::kUnitBytes + offset;
    return flat < kUnits * BattleWork::kUnitBytes ? w.units[flat] : 0;
}

// The same with a write: an offset past +127 writes on into the next unit's
// record, and a write past the last unit's record is dropped.
inline void setScriptUnitByte(BattleWork& w, int unit, int offset, int value) {
    if (unit < 0 || unit >= kUnits || offset < 0) return;
    const int flat = unit * BattleWork::kUnitBytes + offset;
    if (flat < kUnits * BattleWork::kUnitBytes) w.units[flat] = static_cast<uint8_t>(value);
}

// A candidate's unit against an entry of the random monster order. The
// order holds slot numbers: a monster candidate is compared as its slot, a
// party candidate by its own number (the order then serves as a shuffle of
// 0-2 as well).
inline bool aiMatchesMonsterOrder(int unit, int orderSlot) {
    if (orderSlot < 0 || orderSlot >= kMonsterSlots) return false;
    return unit < kPartyUnits ? unit == orderSlot : unit == orderSlot + kPartyUnits;
}

inline int unitHp(const BattleWork& w, int unit) { return w.unitWord(unit, kUnitHp); }
inline int unitMaxHp(const BattleWork& w, int unit) { return w.unitWord(unit, kUnitMaxHp); }

// The entry of monster slot k in a per-slot table of the battle state; a
// slot outside 0-7 reaches the record's sink word, never a neighbour field.
inline int32_t& entry(BattleState& s, int table, int slot) {
    return slot >= 0 && slot < kMonsterSlots ? s.at(table + slot) : s.at(-1);
}

inline bool unitPresent(const BattleState& s, int unit) {
    return unit >= 0 && unit < kUnits && s.at(BattleState::kUnitIds + unit) != kNoId;
}

}  // namespace battleai
