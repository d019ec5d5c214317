// The counted tables of the demo data (a row count, then the rows) and
// bytes laid into an image at an offset.
#include "tools/demodata/DemoDataGroups.h"

#include <algorithm>
#include <cstddef>

std::vector<uint8_t> demoCountedRows(size_t count, size_t rowBytes,
                                     const std::vector<std::pair<size_t, std::vector<uint8_t>>>& rows) {
    constexpr size_t kCountBytes = 4;
    std::vector<uint8_t> bytes(kCountBytes + count * rowBytes, 0);
    for (size_t b = 0; b < kCountBytes; ++b) bytes[b] = static_cast<uint8_t>(count >> (8 * b));
    for (const auto& [index, row] : rows) {
        if (index >= count) continue;
        for (size_t b = 0; b < row.size() && b < rowBytes; ++b) bytes[kCountBytes + index * rowBytes + b] = row[b];
    }
    return bytes;
}

void demoPutBytes(std::vector<uint8_t>& image, size_t at, const std::vector<uint8_t>& bytes) {
    if (image.size() < at + bytes.size()) image.resize(at + bytes.size(), 0);
    std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
}
