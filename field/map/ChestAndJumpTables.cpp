/*
 * Turns the counted table files into records and finds which records belong to a map. Both loaders
 * go through loadTablePair, which parses an offset file and its data file. The parsers leave the
 * count checks and the cutting into blocks to readCountedRecords, then decode each block by fixed
 * byte positions. Offsets are stored as read; only rangeOfMap clips them, so a raw offset may
 * point past the records.
 */
#include "field/map/ChestAndJumpTables.h"

#include <algorithm>
#include <string>

#include "core/files/FileBuffer.h"
#include "engine/base/LogOnce.h"
#include "engine/base/StringUtils.h"

namespace chesttables {

namespace {

constexpr size_t kCountBytes = 4;
constexpr uint32_t kNegativeCountBit = 0x80000000u;
constexpr size_t kTreasureRecordBytes = 6;
constexpr size_t kMapJumpRecordBytes = 8;
// Map ids index the offset tables with their low ten bits.
constexpr int kMapIdMask = 0x3FF;

// Builds the value low byte first from single bytes, so p needs no alignment and the host's byte
// order does not matter.
uint32_t u32At(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

std::vector<std::vector<uint8_t>> readCountedRecords(const uint8_t* bytes, size_t size, size_t recordSize,
                                                     const std::string& what) {
    std::vector<std::vector<uint8_t>> out;
    // Null bytes give an empty result without a log line; refusing recordSize 0 also protects the
    // division below.
    if (bytes == nullptr || size < kCountBytes || recordSize == 0) {
        if (bytes != nullptr) cocos2d::logOnce("field: " + what + " is too short for its record count");
        return out;
    }
    const uint32_t count = u32At(bytes);
    if ((count & kNegativeCountBit) != 0) {
        cocos2d::logOnce("field: " + what + " has a negative record count; the table is left empty");
        return out;
    }
    // Records with at least one byte in the file; the bytes a cut last
    // record misses read as 0. Records wholly past the end are not read.
    const size_t body = size - kCountBytes;
    // Rounds up so a cut last record counts: 15 body bytes in 6-byte records give (15 + 5) / 6 =
    // 3, the third with 3 real bytes.
    const size_t held = (body + recordSize - 1) / recordSize;
    size_t n = count;
    // Clipping comes before the reserve, so a huge count cannot ask for more memory than the
    // file's bytes justify.
    if (n > held) {
        cocos2d::logOnce(cocos2d::StringUtils::format(
            "field: %s announces %u records but holds %zu; only those are read", what.c_str(), count, held));
        n = held;
    }
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t at = i * recordSize;
        // Cannot wrap below zero: i < held keeps at below body.
        const size_t present = std::min(recordSize, body - at);
        const uint8_t* record = bytes + kCountBytes + at;
        std::vector<uint8_t>& r = out.emplace_back(recordSize, 0);
        std::copy(record, record + present, r.begin());
    }
    return out;
}

std::vector<uint16_t> parseOffsets(const uint8_t* bytes, size_t size, const std::string& what) {
    std::vector<uint16_t> offsets;
    for (const std::vector<uint8_t>& r : readCountedRecords(bytes, size, 2, what)) {
        offsets.push_back(static_cast<uint16_t>(r[0] | r[1] << 8));
    }
    return offsets;
}

std::vector<TreasureRecord> parseTreasureRecords(const uint8_t* bytes, size_t size, const std::string& what) {
    std::vector<TreasureRecord> records;
    for (const std::vector<uint8_t>& r : readCountedRecords(bytes, size, kTreasureRecordBytes, what)) {
        TreasureRecord t;
        // Every block has its full size, even from a cut file, so these fixed indexes stay in
        // range.
        t.x = r[0];
        t.y = r[1];
        t.contents = u32At(&r[2]);
        records.push_back(t);
    }
    return records;
}

std::vector<MapJumpRecord> parseMapJumpRecords(const uint8_t* bytes, size_t size, const std::string& what) {
    std::vector<MapJumpRecord> records;
    for (const std::vector<uint8_t>& r : readCountedRecords(bytes, size, kMapJumpRecordBytes, what)) {
        MapJumpRecord j;
        j.x = r[0];
        j.y = r[1];
        j.extent = r[2];
        j.kind = r[3];
        j.destinationMap = static_cast<uint16_t>(r[4] | r[5] << 8);
        j.destinationX = r[6];
        j.destinationY = r[7];
        records.push_back(j);
    }
    return records;
}

namespace {

// Reads an offset file and a data file into tables; `what` names the pair.
template <typename Tables, typename Parse>
void loadTablePair(Tables& tables, const char* offsetPath, const char* dataPath, const char* what, Parse parse) {
    FileBuffer offsets(offsetPath);
    FileBuffer data(dataPath);
    if (!offsets.found() || !data.found()) cocos2d::logOnce(std::string("field: ") + what + " tables missing; there are none");
    tables.offsets = parseOffsets(offsets.data, offsets.size(), offsetPath);
    tables.records = parse(data.data, data.size(), dataPath);
    // Set even when a file was missing, so it tells that loading ran, not that there are records.
    tables.loaded = true;
}

}  // namespace

void loadTreasureTables(TreasureTables& tables) {
    loadTablePair(tables, kTreasureOffsetPath, kTreasureDataPath, "treasure", parseTreasureRecords);
}

void loadMapJumpTables(MapJumpTables& tables) {
    loadTablePair(tables, kMapJumpOffsetPath, kMapJumpDataPath, "map-jump", parseMapJumpRecords);
}

RecordRange rangeOfMap(const std::vector<uint16_t>& offsets, int mapId, size_t recordCount) {
    RecordRange range;
    // Id 1027 becomes 3. The end comes from the next entry, so the last offset only closes a
    // range: 10 offsets serve maps 0 to 8.
    const size_t m = static_cast<size_t>(mapId & kMapIdMask);
    if (m + 1 >= offsets.size()) return range;
    const int limit = static_cast<int>(recordCount);
    // Offsets 4 and 9 with 7 records give [4, 7); a falling pair counts as empty through
    // RecordRange::empty.
    range.first = offsets[m] < limit ? offsets[m] : limit;
    range.end = offsets[m + 1] < limit ? offsets[m + 1] : limit;
    return range;
}

}  // namespace chesttables
