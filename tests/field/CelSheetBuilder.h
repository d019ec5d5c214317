// Builds ".cel" sheets for the character tests: cells of parts in the short
// (5-byte) or long (7-byte) form, followed by the page count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fieldtest {

// Turns lists of parts into the bytes of a sheet: a seven-byte header with form, page width and
// the cell and part totals, then each cell's count and parts, then the page count. Nothing is
// checked, so values must fit their fields.
struct CelSheetPart {
    int chip;
    int x;
    int y;
    int attribute;
};

inline std::vector<uint8_t> makeCelSheet(bool shortForm, int pageWidth, const std::vector<std::vector<CelSheetPart>>& cells,
                                         int pageCount) {
    std::vector<uint8_t> out;
    // Low byte first: 0x1234 becomes 34 12.
    auto put16 = [&out](int v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    size_t parts = 0;
    for (const auto& cell : cells) parts += cell.size();
    out.push_back(shortForm ? 1 : 0);
    put16(pageWidth);
    put16(static_cast<int>(cells.size()));
    put16(static_cast<int>(parts));
    for (const auto& cell : cells) {
        // One byte holds the count, so a cell can have at most 255 parts.
        out.push_back(static_cast<uint8_t>(cell.size()));
        for (const CelSheetPart& p : cell) {
            put16(p.chip);
            if (shortForm) {
                // The short form keeps only the low byte, so -1 is written as 0xFF.
                out.push_back(static_cast<uint8_t>(p.x));
                out.push_back(static_cast<uint8_t>(p.y));
            } else {
                put16(p.x);
                put16(p.y);
            }
            out.push_back(static_cast<uint8_t>(p.attribute));
        }
    }
    out.push_back(static_cast<uint8_t>(pageCount));
    return out;
}

}  // namespace fieldtest
