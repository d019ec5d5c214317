/*
 * Decodes a cel sheet into one flat byte array plus the offset of each cell's count byte, and
 * looks parts up in it on demand. load reads a file and hands its bytes to parse, which resets the
 * object, reads the header, copies the part bytes and walks the cells. The walk calls partCount,
 * so the form flag, partBytes and the cell's offset have to be in place first; part in turn relies
 * on partCount for its range check.
 */
#include "field/objects/CelData.h"

#include <algorithm>
#include <string>

#include "core/files/FileBuffer.h"
#include "engine/base/LogOnce.h"

namespace {

// Flag 1 + page width 2 + cell count 2 + part count 2.
constexpr size_t kCelHeaderBytes = 7;

// Reads a little-endian value of `width` bytes at *at when that many bytes
// remain; otherwise 0 and the cursor stays.
uint32_t celReadValue(const uint8_t* bytes, size_t size, size_t* at, size_t width) {
    // The cursor never passes size, so this unsigned subtraction cannot wrap.
    if (size - *at < width) return 0;
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i) value |= static_cast<uint32_t>(bytes[*at + i]) << (8 * i);
    *at += width;
    return value;
}

}  // namespace

void CelData::clear() { *this = CelData(); }

CelData::LoadResult CelData::load(const std::string& path) {
    FileBuffer file(path);
    if (!file.found()) {
        clear();
        return LoadResult::kMissing;
    }
    const LoadResult result = parse(file.data, file.size());
    if (result == LoadResult::kDamaged) {
        cocos2d::logOnce("CelData: " + path + " is short or its cells claim more parts than it holds; " +
                         "what is missing reads as 0");
    }
    return result;
}

CelData::LoadResult CelData::parse(const uint8_t* bytes, size_t size) {
    clear();
    if (bytes == nullptr) size = 0;
    size_t at = 0;
    shortForm = celReadValue(bytes, size, &at, 1) != 0;
    pageWidth = static_cast<int>(celReadValue(bytes, size, &at, 2));
    cellCount = static_cast<int>(celReadValue(bytes, size, &at, 2));
    const size_t parts = celReadValue(bytes, size, &at, 2);

    // The part bytes follow the header; those the file does not hold are 0.
    const size_t length = static_cast<size_t>(cellCount) + parts * static_cast<size_t>(partSize());
    partBytes.assign(length, 0);
    const size_t available = size > kCelHeaderBytes ? std::min(length, size - kCelHeaderBytes) : 0;
    if (available != 0) std::copy(bytes + kCelHeaderBytes, bytes + kCelHeaderBytes + available, partBytes.begin());
    // With 2 cells and 3 short parts, length is 2 + 3 * 5 = 17, so the page count is byte 24 and a
    // file of 24 bytes or fewer is damaged.
    const size_t pageCountAt = kCelHeaderBytes + length;
    pageCount = pageCountAt < size ? bytes[pageCountAt] : 0;

    // The cell walk: a cell whose count byte claims more parts than the part
    // bytes hold keeps its whole parts and ends the walk; the cells after it
    // (and any cell left without a count byte) have none.
    cellOffsets.assign(static_cast<size_t>(cellCount), static_cast<int>(length));
    size_t position = 0;
    bool overrun = false;
    for (int cel = 0; cel < cellCount; ++cel) {
        if (position >= length) {
            overrun = true;
            break;
        }
        // Stored before partCount is called, which finds the count byte through it.
        cellOffsets[static_cast<size_t>(cel)] = static_cast<int>(position);
        const int count = partCount(cel);
        maxPartCount = std::max(maxPartCount, count);
        // partCount has cut the byte to the whole parts that fit, so a smaller result means the
        // cell claims too many.
        if (count < partBytes[position]) {
            overrun = true;
            break;
        }
        position += 1 + static_cast<size_t>(count) * static_cast<size_t>(partSize());
    }
    return size <= pageCountAt || overrun ? LoadResult::kDamaged : LoadResult::kLoaded;
}

int CelData::partCount(int cel) const {
    if (cel < 0 || cel >= cellCount || static_cast<size_t>(cel) >= cellOffsets.size()) return 0;
    const size_t at = static_cast<size_t>(cellOffsets[static_cast<size_t>(cel)]);
    if (at >= partBytes.size()) return 0;
    // With 17 bytes and the cell at 0, 16 / 5 leaves room for 3 short parts.
    const size_t whole = (partBytes.size() - at - 1) / static_cast<size_t>(partSize());
    return static_cast<int>(std::min(static_cast<size_t>(partBytes[at]), whole));
}

bool CelData::part(int cel, int index, bool unsignedXY, CelPart& out) const {
    // partCount gives 0 for a cel out of range, so this also guards the cellOffsets access below.
    if (index < 0 || index >= partCount(cel)) return false;
    const size_t at = static_cast<size_t>(cellOffsets[static_cast<size_t>(cel)]) + 1 +
                      static_cast<size_t>(index) * static_cast<size_t>(partSize());
    if (at + static_cast<size_t>(partSize()) > partBytes.size()) return false;
    const uint8_t* p = partBytes.data() + at;
    out.chip = p[0] | p[1] << 8;
    if (shortForm) {
        // Byte 0xF0 is 240 unsigned and -16 signed.
        out.x = unsignedXY ? p[2] : static_cast<int8_t>(p[2]);
        out.y = unsignedXY ? p[3] : static_cast<int8_t>(p[3]);
        out.attribute = p[4];
    } else {
        // The long form is signed whatever unsignedXY says: 0xFFF0 becomes -16.
        out.x = static_cast<int16_t>(p[2] | p[3] << 8);
        out.y = static_cast<int16_t>(p[4] | p[5] << 8);
        out.attribute = p[6];
    }
    return true;
}
