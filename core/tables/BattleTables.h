// The battle's sequence, animation, colour, targeting and timing tables and
// the monsters' technique and attack records, loaded afresh from
// "Game/battle/tblb/" at the start of every battle and released at its end.
// A row index beyond a loaded table reads as a row of zeros.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/files/DataTable.h"

// A combination-technique index entry: three bytes and a 16-bit value.
struct TechComboIndexEntry {
    int32_t bytes[3];
    int32_t value;
};

// A monster technique or attack base record: five bytes, six 16-bit
// values, one byte.
struct MonsterActionBase {
    int32_t bytes[5];
    int32_t values[6];
    int32_t last;
};

// The players' tables, in load order (no counts are kept: the arrays are
// their own length).
struct PlayerBattleTables {
    static constexpr int kTables = 13;
    std::vector<int32_t> attackSequence;    // "PlyAtkSeqTbl.dat"
    std::vector<int32_t> attackAnimation;   // "PlyAtkAnimTbl.dat"
    std::vector<int32_t> attackColour;      // "PlyAtkColTbl.dat"
    std::vector<int32_t> techSequence;      // "PlyTecSeqTbl.dat"
    std::vector<int32_t> techAnimation;     // "PlyTecAnimTbl.dat"
    std::vector<int32_t> techColour;        // "PlyTecColTbl.dat"
    std::vector<int32_t> itemSequence;      // "ItemSeqTbl.dat"
    std::vector<int32_t> itemColour;        // "ItemColTbl.dat"
    TableRows<TechComboIndexEntry> comboIndex;        // "TechConbiIndexTbl.dat"
    TableRows<std::array<uint8_t, 3>> comboObtain;    // "TechConbiObtainTbl.dat"
    std::vector<int32_t> techTargetOffsets;  // "TechTargetOftTbl.dat"
    std::vector<uint8_t> techTargetSets;     // "TechTargetSetTbl.dat"
    std::vector<uint8_t> waitData;           // "WaitDataTbl.dat"

    void release() { *this = PlayerBattleTables(); }
};

// The monsters' tables, in load order; the record tables keep their counts.
struct MonsterBattleTables {
    static constexpr int kTables = 10;
    TableRows<MonsterActionBase> techBase;              // "MonsTeckBaseDataTable.dat"
    TableRows<std::array<uint8_t, 12>> techData0;       // "MonsTeckData0Table.dat"
    TableRows<std::array<uint8_t, 2>> techData1;        // "MonsTeckData1Table.dat"
    TableRows<MonsterActionBase> attackBase;            // "MonsAtkBaseDataTable.dat"
    TableRows<std::array<uint8_t, 12>> attackData0;     // "MonsAtkData0Table.dat"
    TableRows<std::array<uint8_t, 2>> attackData1;      // "MonsAtkData1Table.dat"
    std::vector<int32_t> attackSequence;   // "MonAtkSeqTbl.dat"
    std::vector<int32_t> attackAnimation;  // "MonAtkAnimTbl.dat"
    std::vector<int32_t> attackColour;     // "MonAtkColTbl.dat"
    std::vector<int32_t> techSequence;     // "MonTecSeqTbl.dat"

    void release() { *this = MonsterBattleTables(); }
};

// Entry i of a table vector; 0 beyond its end (the battle data keeps its
// indexes in range, a damaged file must not reach past the array).
template <typename T>
T tableEntry(const std::vector<T>& table, int i) {
    return i >= 0 && static_cast<size_t>(i) < table.size() ? table[static_cast<size_t>(i)] : T{};
}
