/*
 * Manages one malloc'ed buffer through copying, moving, adopting and handing over. Copies get
 * their own memory, while moves pass the pointer on and leave the source empty, so two objects do
 * not free the same block. Clearing and destruction use free(), so an adopted buffer must come
 * from malloc.
 */
#include "engine/base/Data.h"

#include <cstdlib>
#include <cstring>

namespace cocos2d {

const Data Data::Null;

Data::Data(const Data& other) { copy(other._bytes, other._size); }

Data::Data(Data&& other) noexcept : _bytes(other._bytes), _size(other._size) {
    other._bytes = nullptr;
    other._size = 0;
}

Data::~Data() { clear(); }

Data& Data::operator=(const Data& other) {
    if (this != &other) copy(other._bytes, other._size);
    return *this;
}

Data& Data::operator=(Data&& other) noexcept {
    // Without this check a self-move would free the buffer and then lose it.
    if (this != &other) {
        clear();
        _bytes = other._bytes;
        _size = other._size;
        other._bytes = nullptr;
        other._size = 0;
    }
    return *this;
}

void Data::copy(const unsigned char* bytes, ssize_t size) {
    unsigned char* fresh = nullptr;
    if (bytes != nullptr && size > 0) {
        fresh = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(size)));
        if (fresh == nullptr) size = 0;
        else std::memcpy(fresh, bytes, static_cast<size_t>(size));
    } else {
        size = 0;
    }
    // The old buffer goes only after the new one is filled, so bytes may point into this object's
    // own memory. Null input, a size of 0 or less, or a failed allocation all leave it empty.
    clear();
    _bytes = fresh;
    _size = size;
}

void Data::fastSet(unsigned char* bytes, ssize_t size) {
    // Replacing the pointer never frees the old one: callers use
    // fastSet(nullptr, 0) to hand a borrowed buffer back before destruction.
    _bytes = bytes;
    // A null pointer or a negative size is stored as size 0.
    _size = bytes != nullptr && size > 0 ? size : 0;
}

void Data::clear() {
    std::free(_bytes);
    _bytes = nullptr;
    _size = 0;
}

unsigned char* Data::takeBuffer(ssize_t* size) {
    unsigned char* bytes = _bytes;
    if (size != nullptr) *size = _size;
    _bytes = nullptr;
    _size = 0;
    return bytes;
}

}  // namespace cocos2d
