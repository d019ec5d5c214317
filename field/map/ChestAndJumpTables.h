// The two common tables of treasure chests and the two of map jumps: an
// offset table (a 32-bit count, then 16-bit values: entry m is the index of
// map m's first record, the map's records running to entry m + 1) and a
// data table (a 32-bit count, then fixed-size records).
//
// The reader takes only what a file holds: a count that announces more than
// the file's bytes keeps the records present (a last record cut short reads
// its missing bytes as 0), and a count with bit 31 set (a negative count)
// gives an empty table; both are logged with the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One treasure chest: its chip and what it holds.
struct TreasureRecord {
    uint8_t x = 0;  // chip column of layer 0
    uint8_t y = 0;  // chip row
    uint32_t contents = 0;  // bit 15: gold, (contents & 0x7FFF) * 2; else the item id
};

// One map jump: a strip of chips and where it leads.
struct MapJumpRecord {
    uint8_t x = 0;
    uint8_t y = 0;
    uint8_t extent = 0;  // bit 7 a vertical strip; low 7 bits the length - 1
    uint8_t kind = 0;    // low nibble the facing on arrival; whole byte kept for the arrival
    uint16_t destinationMap = 0;
    uint8_t destinationX = 0;
    uint8_t destinationY = 0;
};

// A map's record range [first, end) in the data table, clipped to the
// records the table holds; empty when the map has no entry.
struct RecordRange {
    int first = 0;
    int end = 0;
    bool empty() const { return end <= first; }
};

struct TreasureTables {
    std::vector<uint16_t> offsets;
    std::vector<TreasureRecord> records;
    bool loaded = false;
};

struct MapJumpTables {
    std::vector<uint16_t> offsets;
    std::vector<MapJumpRecord> records;
    bool loaded = false;
};

namespace chesttables {

constexpr const char* kTreasureOffsetPath = "Game/common/TakaraOffsetTbl.dat";
constexpr const char* kTreasureDataPath = "Game/common/TakaraDataTbl.dat";
constexpr const char* kMapJumpOffsetPath = "Game/common/MapJumpOffsetTbl.dat";
constexpr const char* kMapJumpDataPath = "Game/common/MapJumpDataTbl.dat";

// The records of a counted table from its bytes, recordSize bytes each.
// `what` names the file in the log lines.
std::vector<std::vector<uint8_t>> readCountedRecords(const uint8_t* bytes, size_t size, size_t recordSize,
                                                     const std::string& what);

std::vector<uint16_t> parseOffsets(const uint8_t* bytes, size_t size, const std::string& what);
std::vector<TreasureRecord> parseTreasureRecords(const uint8_t* bytes, size_t size, const std::string& what);
std::vector<MapJumpRecord> parseMapJumpRecords(const uint8_t* bytes, size_t size, const std::string& what);

// Reads both files (archive first, then disk).
void loadTreasureTables(TreasureTables& tables);
void loadMapJumpTables(MapJumpTables& tables);

// The range of map m (its id masked to the table's 10 bits): entries m and
// m + 1 of the offsets, clipped to recordCount; empty when map m + 1 is not
// below the number of offset entries.
RecordRange rangeOfMap(const std::vector<uint16_t>& offsets, int mapId, size_t recordCount);

}  // namespace chesttables
