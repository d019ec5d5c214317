#include "field/objects/CelData.h"

#include <algorithm>
#include <string>

#include "core/files/FileBuffer.h"
#include "engine/base/LogOnce.h"

namespace {

constexpr size_t kCelHeaderBytes = 7;

// Reads a little-endian value of `width` bytes at *at when that many bytes
// remain; otherwise 0 and the cursor stays.
uint32_t celReadValue(const uint8_t* bytes, size_t size, size_t* at, size_t width) {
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
    if (result == LoadResult::kRejected) cocos2d::logOnce("CelData: " + path + " is short or inconsistent");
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

    const size_t length = static_cast<size_t>(cellCount) + parts * static_cast<size_t>(partSize());
    partBytes.assign(length, 0);
    const size_t available = std::min(length, size - at);
    if (available != 0) std::copy(bytes + at, bytes + at + available, partBytes.begin());

    cellOffsets.resize(static_cast<size_t>(cellCount));
    size_t position = 0;
    bool overrun = false;
    for (int cel = 0; cel < cellCount; ++cel) {
        cellOffsets[static_cast<size_t>(cel)] = static_cast<int>(position);
        if (position >= length) {
            overrun = true;
            break;
        }
        const int count = partBytes[position];
        maxPartCount = std::max(maxPartCount, count);
        position += 1 + static_cast<size_t>(count) * static_cast<size_t>(partSize());
    }
    if (position > length) overrun = true;

    at = kCelHeaderBytes + length;
    pageCount = at < size ? bytes[at] : 0;

    if (cellCount == 0 || pageCount == 0 || overrun) {
        clear();
        return LoadResult::kRejected;
    }
    return LoadResult::kLoaded;
}

int CelData::partCount(int cel) const {
    if (cel < 0 || cel >= cellCount) return 0;
    return partBytes[static_cast<size_t>(cellOffsets[static_cast<size_t>(cel)])];
}

bool CelData::part(int cel, int index, bool unsignedXY, CelPart& out) const {
    if (index < 0 || index >= partCount(cel)) return false;
    const size_t at = static_cast<size_t>(cellOffsets[static_cast<size_t>(cel)]) + 1 +
                      static_cast<size_t>(index) * static_cast<size_t>(partSize());
    if (at + static_cast<size_t>(partSize()) > partBytes.size()) return false;
    const uint8_t* p = partBytes.data() + at;
    out.chip = p[0] | p[1] << 8;
    if (shortForm) {
        out.x = unsignedXY ? p[2] : static_cast<int8_t>(p[2]);
        out.y = unsignedXY ? p[3] : static_cast<int8_t>(p[3]);
        out.attribute = p[4];
    } else {
        out.x = static_cast<int16_t>(p[2] | p[3] << 8);
        out.y = static_cast<int16_t>(p[4] | p[5] << 8);
        out.attribute = p[6];
    }
    return true;
}
