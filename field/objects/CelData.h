// A character's cel sheet (".cel"): every animation cel cut into parts, each
// part a chip of a texture page placed relative to the cel's origin.
//
// File layout (little-endian): short-form flag (1 byte; non-zero: 5-byte
// parts, zero: 7-byte parts), page width in pixels (u16), cell count N (u16),
// part count P (u16), the part bytes (per cell a count byte n and n parts;
// N + 5P or N + 7P bytes), then the texture page count (1 byte).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One part as read from the sheet.
struct CelPart {
    int chip = 0;
    int x = 0;
    int y = 0;
    int attribute = 0;  // bit 0 flip x, bit 1 flip y, bits 2-5 the size code
};

class CelData {
public:
    // What a load found.
    enum class LoadResult {
        kLoaded,
        kMissing,  // the file is neither in the archive nor on disk; the sheet is empty
        // The file ends before the sheet does, or a cell's count byte claims
        // more parts than the part bytes hold: what the file holds is read,
        // the missing bytes as 0, and that cell keeps its whole parts only.
        kDamaged,
    };

    static constexpr int kShortPartBytes = 5;
    static constexpr int kLongPartBytes = 7;

    // Reads the sheet through the archive, else from disk.
    LoadResult load(const std::string& path);
    // Parses a whole file. Values the file does not hold read as 0: a sheet
    // cut in its header has the counts it holds, one cut in its part bytes
    // has cells of no parts past the cut, and one without its page count
    // has no pages. The cell walk stops at the last whole part the part
    // bytes hold; cells after it have no parts.
    LoadResult parse(const uint8_t* bytes, size_t size);
    void clear();

    // Parts of cell `cel`: its count byte, cut to the whole parts the part
    // bytes hold after it; 0 for a cell outside the sheet or past the walk.
    int partCount(int cel) const;
    // Part `index` of cell `cel`; false (and out untouched) when it lies
    // outside the sheet. Short-form x and y are unsigned when unsignedXY.
    bool part(int cel, int index, bool unsignedXY, CelPart& out) const;
    int partSize() const { return shortForm ? kShortPartBytes : kLongPartBytes; }

    int pageCount = 0;
    int cellCount = 0;
    bool shortForm = false;
    std::vector<int> cellOffsets;  // offset of each cell's count byte in partBytes (its size past the walk)
    int maxPartCount = 0;
    int pageWidth = 0;  // pixels
    std::vector<uint8_t> partBytes;
};
