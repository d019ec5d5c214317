// The bytes of a game table file for tests: the 32-bit little-endian row
// count, then the row bytes exactly as given (a test may announce more rows
// than it writes, to build a short file).
#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

inline std::vector<uint8_t> tableFileBytes(uint32_t count, const std::vector<uint8_t>& rows) {
    std::vector<uint8_t> file;
    file.reserve(sizeof(count) + rows.size());
    for (unsigned shift = 0; shift < 32; shift += 8) file.push_back(static_cast<uint8_t>(count >> shift));
    file.insert(file.end(), rows.begin(), rows.end());
    return file;
}

}  // namespace testsupport
