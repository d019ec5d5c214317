// The chest and map-jump table readers on any bytes: the input is read as an
// offset table, a chest data table and a jump data table, and every map's
// range must stay inside the records read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "field/map/ChestAndJumpTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string what = "fuzz input";
    const auto offsets = chesttables::parseOffsets(data, size, what);
    const auto chests = chesttables::parseTreasureRecords(data, size, what);
    const auto jumps = chesttables::parseMapJumpRecords(data, size, what);
    // No record may come from past the end of the input: the last record may
    // be cut short (its missing bytes read as zero) but starts inside it.
    const auto startsPastEnd = [size](size_t records, size_t bytes) {
        return records != 0 && 4 + (records - 1) * bytes >= size;
    };
    if (startsPastEnd(offsets.size(), 2) || startsPastEnd(chests.size(), 6) || startsPastEnd(jumps.size(), 8)) std::abort();
    for (int map = 0; map < 0x400; ++map) {
        for (size_t records : {chests.size(), jumps.size()}) {
            const RecordRange r = chesttables::rangeOfMap(offsets, map, records);
            if (!r.empty() && (r.first < 0 || static_cast<size_t>(r.end) > records)) std::abort();
        }
    }
    return 0;
}
