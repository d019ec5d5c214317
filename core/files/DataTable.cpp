/*
 * Loads raw bytes into a caller's fixed buffer, or a counted list through TableReader.
 */
#include "core/files/DataTable.h"

#include <cstdlib>
#include <cstring>

#include "core/files/FileAccess.h"

size_t loadFixedTable(const std::string& path, uint8_t* table, size_t size) {
    size_t length = 0;
    uint8_t* bytes = readFile(path, &length);
    if (!bytes) return 0;
    const size_t count = length < size ? length : size;
    if (count) std::memcpy(table, bytes, count);
    std::free(bytes);
    return count;
}

std::vector<int32_t> loadU16List(const std::string& path) {
    TableReader reader(path);
    // A count of 10 with 7 bytes left is held to (7 + 1) / 2 = 4 values.
    std::vector<int32_t> values(reader.readRowCount(2));
    for (int32_t& v : values) v = reader.u16();
    return values;
}
