#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/files/DataTable.h"

// Technique and monster data from "Game/common/".
struct TechnicDataTables {
    static constexpr size_t kMemberRows = 256;

    struct MonsterRow {
        int32_t value = 0;  // the 16-bit value
        uint8_t bytes[21] = {};
    };
    struct MonsterGainRow {
        int32_t values[4] = {};
        uint8_t byte = 0;
    };

    ByteRows<15> technicBase;
    size_t technicCount = 0;
    ByteRows<12> technicData0;
    ByteRows<2> technicData1;
    std::vector<uint8_t> technicMp;  // one byte per technique
    std::array<std::array<uint8_t, 3>, kMemberRows> technicMembers = {};
    TableRows<MonsterRow> monsterData;
    TableRows<MonsterGainRow> monsterGain;
    std::vector<int32_t> slotAddresses;
    std::vector<int32_t> intervalAddresses;
    static constexpr uint8_t comboTechBits[20] = {98, 50, 28, 100, 88, 14, 22, 56, 24, 27,
                                                  52, 28, 37, 46, 10, 18, 46, 16, 29, 40};

    void load();
    // "SlotAddressTable.dat" and "IntervalAddressTable.dat".
    void loadAddressTables();
    void clear();

    // MP cost of technique t; 0 out of range.
    int32_t mpOf(size_t t) const { return t < technicMp.size() ? technicMp[t] : 0; }
};
