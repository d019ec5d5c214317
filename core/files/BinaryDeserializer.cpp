/*
 * Reads a record's fields in order from a byte buffer: process picks a reader by kind, and each
 * reader advances position_.
 */
#include "core/files/BinaryDeserializer.h"

#include <cstring>

namespace nsSerialize {

void BinaryDeserializer::process(int kind, void* field) {
    if (!field) return;
    if (kind == kInt32) *static_cast<int32_t*>(field) = readInt32();
    else if (kind == kString) *static_cast<std::string*>(field) = readString();
}

int32_t BinaryDeserializer::readInt32() {
    // position_ never passes size_, so the subtraction cannot wrap. With 3 bytes left this yields
    // 0 and hasMore turns false.
    if (size_ - position_ < 4) {
        position_ = size_;
        return 0;
    }
    const uint8_t* b = data_ + position_;
    position_ += 4;
    return static_cast<int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24));
}

std::string BinaryDeserializer::readString() {
    if (size_ - position_ < kStringFieldSize) {
        position_ = size_;
        return {};
    }
    const char* text = reinterpret_cast<const char*>(data_ + position_);
    // Advances by the whole field, however short its text.
    position_ += kStringFieldSize;
    const void* nul = std::memchr(text, 0, kStringFieldSize);
    return std::string(text, nul ? static_cast<const char*>(nul) - text : kStringFieldSize);
}

}  // namespace nsSerialize
