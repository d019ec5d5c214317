// Builders of small field map files for the map readers' tests: layer
// tables with an attribute stream, chip tables and 4-bit graphics sheets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace fieldfiles {

using Bytes = std::vector<uint8_t>;

inline void putU16(Bytes& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
inline void putU32(Bytes& out, uint32_t value) {
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
}

// One (A, B, C) attribute record: a single cell, or a run of `count` cells
// (count 256 is written as the count byte 0).
struct AttributeRecord {
    uint8_t a, b, c;
    int count;  // 1 without the run bit
    bool run;
};

// A layer table of 16 x 16-chip layers 0 and 1 (no layer 2): layer-0 chip
// of cell i is i & 0xFF, layer-1 chip is 255 - (i & 0xFF); the attribute
// stream holds the records given.
inline Bytes mapTable16(std::initializer_list<AttributeRecord> records, uint8_t speeds1 = 0, uint8_t speeds2 = 0) {
    Bytes out{0x00, 0x00, speeds1, speeds2, 0xFE, 0x21};
    for (int i = 0; i < 256; ++i) out.push_back(static_cast<uint8_t>(i));
    for (int i = 0; i < 256; ++i) out.push_back(static_cast<uint8_t>(255 - i));
    for (const AttributeRecord& r : records) {
        if (r.run) {
            out.insert(out.end(), {static_cast<uint8_t>(0x80 | r.a), r.b, r.c, static_cast<uint8_t>(r.count & 0xFF)});
        } else {
            out.insert(out.end(), {r.a, r.b, r.c});
        }
    }
    return out;
}

// The usual 16 x 16 table: a run of 20 cells (1, 2, 3), one single cell
// (0, 5, 6) and a 256-cell run (2, 7, 8) written with count byte 0 that
// crosses rows 1 to 17 and so ends at the grid's last cell.
inline Bytes mapTable16ThreeRuns() {
    return mapTable16({{1, 2, 3, 20, true}, {0, 5, 6, 1, false}, {2, 7, 8, 256, true}});
}

// A chip table (512 chips x 4 tiles x (u16 word, flag byte)) whose first
// four chips hold the given tile words; flags marks high-priority tiles per
// chip (bit q = quadrant q). Every other chip is zero.
inline Bytes chipTable(const std::vector<std::vector<uint16_t>>& chipWords, const std::vector<uint8_t>& flags,
                       int chips = 512) {
    Bytes out;
    for (int chip = 0; chip < chips; ++chip) {
        for (int q = 0; q < 4; ++q) {
            const bool given = static_cast<size_t>(chip) < chipWords.size();
            putU16(out, given ? chipWords[static_cast<size_t>(chip)][static_cast<size_t>(q)] : 0);
            const bool high = static_cast<size_t>(chip) < flags.size() && ((flags[static_cast<size_t>(chip)] >> q) & 1);
            out.push_back(high ? 1 : 0);
        }
    }
    return out;
}

// A 4-bit sheet of width x height pixels with the cg header. Pixel (x, y)
// is 1 + (x + y) % 15 on the diagonal bands x == y (mod 8), 0 elsewhere, so
// flips and nibble order show.
inline uint8_t diagonalPixel(int x, int y) { return (x % 8) == (y % 8) ? static_cast<uint8_t>(1 + (x + y) % 15) : 0; }
inline Bytes diagonalCg(int width, int height, uint32_t widthFlags = 0) {
    Bytes out;
    putU16(out, static_cast<uint32_t>(width) | widthFlags);
    putU16(out, static_cast<uint32_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; x += 2) {
            out.push_back(static_cast<uint8_t>(diagonalPixel(x, y) << 4 | diagonalPixel(x + 1, y)));
        }
    }
    return out;
}

}  // namespace fieldfiles
