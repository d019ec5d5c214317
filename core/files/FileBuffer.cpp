/*
 * Holds a file in one malloc'ed block and reads it through a cursor that moves from data towards
 * end, with remaining() bounding each read.
 */
#include "core/files/FileBuffer.h"

#include <cstdlib>
#include <cstring>

#include "core/files/FileAccess.h"

FileBuffer::FileBuffer(const std::string& path) {
    size_t size = 0;
    data = readFile(path, &size);
    cursor = data;
    // After a failed read all three pointers are null, so remaining() is 0 and both readers yield
    // zeros.
    end = data ? data + size : nullptr;
}

FileBuffer::~FileBuffer() { std::free(data); }

uint32_t FileBuffer::readU32() {
    if (remaining() < 4) return 0;
    const uint32_t value = cursor[0] | (cursor[1] << 8) | (cursor[2] << 16) | (static_cast<uint32_t>(cursor[3]) << 24);
    cursor += 4;
    return value;
}

size_t FileBuffer::readBytes(void* out, size_t length) {
    const size_t count = length < remaining() ? length : remaining();
    if (count) std::memcpy(out, cursor, count);
    if (count < length) std::memset(static_cast<uint8_t*>(out) + count, 0, length - count);
    cursor += count;
    return count;
}
