#include "core/tables/TechnicDataTables.h"

namespace {

// File bytes of a monster row (a 16-bit value, then its bytes) and of a
// monster gain row (four 16-bit values, a byte and a byte skipped).
constexpr size_t kMonsterRowBytes = 2 + sizeof(TechnicDataTables::MonsterRow::bytes);
constexpr size_t kMonsterGainRowBytes =
    2 * (sizeof(TechnicDataTables::MonsterGainRow::values) / sizeof(int32_t)) + 2;

template <size_t N>
void loadBytes(const char* path, ByteRows<N>& table) {
    TableReader reader(path);
    table.rows.assign(reader.readRowCount(N), {});
    for (auto& row : table.rows) {
        for (uint8_t& b : row) b = static_cast<uint8_t>(reader.u8());
    }
}

}  // namespace

void TechnicDataTables::load() {
    loadBytes("Game/common/TechnicBaseDataTable.dat", technicBase);
    technicCount = technicBase.count();
    loadBytes("Game/common/TechnicData0Table.dat", technicData0);
    loadBytes("Game/common/TechnicData1Table.dat", technicData1);
    {
        TableReader reader("Game/common/TechnicMpTable.dat");
        technicMp.assign(reader.readRowCount(1), 0);
        for (uint8_t& b : technicMp) b = static_cast<uint8_t>(reader.u8());
    }
    {
        // The count counts only when its top bit is clear and it is not 0;
        // the fixed array holds at most 256 rows.
        TableReader reader("Game/common/TechnicMemberTable.dat");
        const uint32_t count = reader.readCount();
        technicMembers = {};
        if (count != 0 && (count & 0x80000000u) == 0) {
            const size_t rows = count < kMemberRows ? count : kMemberRows;
            for (size_t i = 0; i < rows; ++i) {
                for (uint8_t& b : technicMembers[i]) b = static_cast<uint8_t>(reader.u8());
            }
        }
    }
    {
        TableReader reader("Game/common/MonsterDataTable.dat");
        monsterData.rows.assign(reader.readRowCount(kMonsterRowBytes), {});
        for (MonsterRow& row : monsterData.rows) {
            row.value = reader.u16();
            for (uint8_t& b : row.bytes) b = static_cast<uint8_t>(reader.u8());
        }
    }
    {
        TableReader reader("Game/common/MonsterGainTable.dat");
        monsterGain.rows.assign(reader.readRowCount(kMonsterGainRowBytes), {});
        for (MonsterGainRow& row : monsterGain.rows) {
            for (int32_t& v : row.values) v = reader.u16();
            row.byte = static_cast<uint8_t>(reader.u8());
            reader.skip(1);
        }
    }
}

void TechnicDataTables::loadAddressTables() {
    slotAddresses = loadU16List("Game/common/SlotAddressTable.dat");
    intervalAddresses = loadU16List("Game/common/IntervalAddressTable.dat");
}

void TechnicDataTables::clear() { *this = TechnicDataTables(); }
