/*
 * Puts a map's event script and the shared routines into the image, then answers lookups from
 * there. The raw file is judged by holdsItsTables before copyScript places it, while objectCount
 * and functionEntry read the image and so describe whichever script was copied last. Check and
 * count clamp the leading byte to the same limit, so they agree on the number of tables.
 */
#include "field/script/AtelScript.h"

#include <algorithm>

#include "core/map/Work12000.h"
#include "core/map/Work14000.h"
#include "core/runtime/MemoryImage.h"

namespace atelscript {

size_t copyScript(MemoryImage& image, const uint8_t* bytes, size_t size) {
    const size_t copied = std::min<size_t>(size, kMaxScriptBytes);
    for (size_t i = 0; i < copied; ++i) image.write8(kScriptStart + static_cast<uint32_t>(i), bytes[i]);
    for (size_t i = copied; i < kMaxScriptBytes; ++i) image.write8(kScriptStart + static_cast<uint32_t>(i), 0);
    return copied;
}

bool holdsItsTables(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr || size == 0) return false;
    const size_t objects = std::min<size_t>(bytes[0], kMaxObjects);
    // The extra 1 is the count byte: a count of 2 needs 65 bytes.
    return size >= 1 + objects * kTableBytesPerObject;
}

void installSharedRoutines(MemoryImage& image) {
    const auto copy = [&image](uint32_t from, uint32_t to, uint32_t length) {
        for (uint32_t i = 0; i < length; ++i) image.write8(to + i, image.read8(from + i));
    };
    copy(kCommonRoutines, kSharedRoutines, kCommonRoutineBlock);
    for (uint32_t k = 1; k <= 3; ++k) {
        copy(kCommonRoutines + kCommonRoutineBlock, kSharedRoutines + k * kCommonRoutineBlock, kCommonRoutineBlock);
    }
    copy(kCommonRoutines + 2 * kCommonRoutineBlock, kSharedRoutines + 4 * kCommonRoutineBlock, kCommonRoutineTail);
}

int objectCount(const MemoryImage& image) { return std::min<int>(image.read8(kScriptStart), kMaxObjects); }

uint16_t functionEntry(const MemoryImage& image, int operand, int function) {
    // Operand times 16 equals object index times 32: operand 4, function 3 reads 64 + 6 = 70 bytes
    // past the base.
    const uint32_t at = kPositionBase + static_cast<uint32_t>(operand & 0x7E) * kFunctions +
                        2 * static_cast<uint32_t>(function & (kFunctions - 1));
    return static_cast<uint16_t>(image.read16(at));
}

}  // namespace atelscript
