// Reads of the battle's byte tables by an index that comes from data: an
// index outside the table reads 0 instead of running past it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

inline uint8_t tableByte(const std::vector<uint8_t>& table, int64_t index) {
    return index >= 0 && static_cast<uint64_t>(index) < table.size() ? table[static_cast<size_t>(index)] : 0;
}

// Little-endian 16-bit word at a byte offset; 0 unless both bytes are inside.
inline uint16_t tableWord(const std::vector<uint8_t>& table, int64_t offset) {
    if (offset < 0 || static_cast<uint64_t>(offset) + 1 >= table.size()) return 0;
    return static_cast<uint16_t>(table[static_cast<size_t>(offset)] | table[static_cast<size_t>(offset) + 1] << 8);
}
