// Pool of 256-byte name buffers that carry names (external parameters,
// events) from a caller's thread to the update thread.
#pragma once

#include <cstddef>

namespace TAVO::Sd {

class NameBuffer {
public:
    static constexpr size_t kSize = 256;  // 255 characters and the terminator

    // A buffer holding a copy of text; null for a null text, a text longer
    // than 255 characters (refused, never cut or overrun) or no memory.
    static char* Acquire(const char* text);
    // Returns a buffer to the free list, zeroed; unknown buffers are ignored.
    static void Release(const char* buffer);
    // Deletes every node of both lists.
    static void Finalize();

    static int GetUsedCount();
    static int GetFreeCount();

    struct NODE;
};

}  // namespace TAVO::Sd
