#pragma once

// A byte buffer that owns malloc'ed memory. Safe to use off the main thread.

#include <sys/types.h>

#include <cstddef>

namespace cocos2d {

class Data {
public:
    Data() = default;
    Data(const Data& other);
    Data(Data&& other) noexcept;
    ~Data();
    Data& operator=(const Data& other);
    Data& operator=(Data&& other) noexcept;

    unsigned char* getBytes() const { return _bytes; }
    ssize_t getSize() const { return _size; }
    bool isNull() const { return _bytes == nullptr || _size == 0; }

    // Copies size bytes into a new buffer (the old one is freed).
    void copy(const unsigned char* bytes, ssize_t size);
    // Takes the pointer as it is, without copying; it is freed with free()
    // unless taken back with takeBuffer() or replaced by fastSet(nullptr, 0).
    void fastSet(unsigned char* bytes, ssize_t size);
    // Frees the buffer.
    void clear();
    // Hands the buffer (malloc'ed; the caller frees it) over and empties this.
    unsigned char* takeBuffer(ssize_t* size = nullptr);

    static const Data Null;

private:
    unsigned char* _bytes = nullptr;
    ssize_t _size = 0;
};

}  // namespace cocos2d
