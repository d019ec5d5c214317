/*
 * Wraps the host's two hooks so that every block starts with a Header, which Free() and
 * Reallocate() read back to learn its size and category. Callers get the address just past the
 * header. The aligned pair adds a second layer on top, so a pointer from AllocateAligned() goes to
 * FreeAligned() and never to Free(). SetHooks() comes first, since without a malloc hook nothing
 * can be allocated.
 */
#include "sound/engine/support/Memory.h"

#include <atomic>
#include <climits>
#include <cstring>

namespace TAVO::Sd {
namespace {

struct Header {
    uint32_t magic;
    int32_t category;
    int32_t totalSize;
    uint32_t reserved;
};
static_assert(sizeof(Header) == Memory::kHeaderSize);

std::atomic<MallocHook> gMalloc{nullptr};
std::atomic<FreeHook> gFree{nullptr};
std::atomic<int> gBlockCount[kMemoryCategoryCount];
std::atomic<int64_t> gByteCount[kMemoryCategoryCount];

bool validCategory(int category) {
    return category >= 0 && category < kMemoryCategoryCount;
}

unsigned char* headerOf(void* pointer) {
    return static_cast<unsigned char*>(pointer) - Memory::kHeaderSize;
}

}  // namespace

void Memory::SetHooks(MallocHook mallocHook, FreeHook freeHook) {
    gMalloc.store(mallocHook);
    gFree.store(freeHook);
    // The totals start over with the new hooks, so call this while no blocks are held; freeing an
    // earlier block would subtract from counts that no longer include it.
    for (int i = 0; i < kMemoryCategoryCount; ++i) {
        gBlockCount[i].store(0);
        gByteCount[i].store(0);
    }
}

bool Memory::HasHooks() {
    return gMalloc.load() != nullptr && gFree.load() != nullptr;
}

void* Memory::Allocate(size_t size, int category) {
    MallocHook hook = gMalloc.load();
    // totalSize is an int32_t, so the size plus its header must fit in one; comparing against the
    // reduced limit keeps the sum from wrapping.
    if (hook == nullptr || !validCategory(category) || size > static_cast<size_t>(INT32_MAX) - kHeaderSize) {
        return nullptr;
    }
    const size_t total = size + kHeaderSize;
    auto* block = static_cast<unsigned char*>(hook(total));
    if (block == nullptr) {
        return nullptr;
    }
    const Header header{kMagic, category, static_cast<int32_t>(total), 0};
    std::memcpy(block, &header, sizeof header);
    gBlockCount[category].fetch_add(1);
    gByteCount[category].fetch_add(static_cast<int64_t>(total));
    return block + kHeaderSize;
}

void* Memory::AllocateZeroed(size_t count, size_t size, int category) {
    // Tested by division, because count * size could wrap and yield a block far too small.
    if (size != 0 && count > SIZE_MAX / size) {
        return nullptr;
    }
    void* pointer = Allocate(count * size, category);
    if (pointer != nullptr) {
        std::memset(pointer, 0, count * size);
    }
    return pointer;
}

void* Memory::Reallocate(void* pointer, size_t size, int category) {
    if (pointer == nullptr) {
        return Allocate(size, category);
    }
    void* fresh = Allocate(size, category);
    if (fresh == nullptr) {
        return nullptr;  // the old block is kept
    }
    Header old;
    std::memcpy(&old, headerOf(pointer), sizeof old);
    // totalSize includes the header: a request for 100 bytes records 116, and 116 - 16 gives back
    // 100. Copying the smaller of the two sizes stays within both blocks.
    const size_t oldSize = static_cast<size_t>(old.totalSize) - kHeaderSize;
    std::memcpy(fresh, pointer, oldSize < size ? oldSize : size);
    Free(pointer);
    return fresh;
}

void Memory::Free(void* pointer) {
    if (pointer == nullptr) {
        return;
    }
    unsigned char* block = headerOf(pointer);
    Header header;
    std::memcpy(&header, block, sizeof header);
    if (header.magic != kMagic || !validCategory(header.category)) {
        return;  // not an engine block: leave it alone rather than corrupt the heap
    }
    gBlockCount[header.category].fetch_sub(1);
    gByteCount[header.category].fetch_sub(header.totalSize);
    if (FreeHook hook = gFree.load()) {
        hook(block);
    }
}

void* Memory::AllocateAligned(size_t alignment, size_t size, int category) {
    if (alignment < 4) {
        alignment = 4;
    }
    if ((alignment & (alignment - 1)) != 0 || size > SIZE_MAX / 2) {
        return nullptr;
    }
    // Room for the back-pointer word and for moving up to the alignment.
    auto* start = static_cast<unsigned char*>(Allocate(size + sizeof(void*) + alignment - 1, category));
    if (start == nullptr) {
        return nullptr;
    }
    const uintptr_t first = reinterpret_cast<uintptr_t>(start) + sizeof(void*);
    // Rounds up to the next multiple of alignment. With 8-byte pointers, alignment 16 and start at
    // 0x1010, first is 0x1018 and object is 0x1020, which leaves the back-pointer at 0x1018.
    const uintptr_t object = (first + alignment - 1) & ~static_cast<uintptr_t>(alignment - 1);
    auto* result = start + (object - reinterpret_cast<uintptr_t>(start));
    // Written with memcpy because alignment may be only 4, and then this word need not be aligned
    // for a pointer.
    std::memcpy(result - sizeof(void*), &start, sizeof start);
    return result;
}

void Memory::FreeAligned(void* object) {
    if (object == nullptr) {
        return;
    }
    void* start;
    std::memcpy(&start, static_cast<unsigned char*>(object) - sizeof(void*), sizeof start);
    Free(start);
}

int Memory::GetBlockCount(int category) {
    return validCategory(category) ? gBlockCount[category].load() : 0;
}

int64_t Memory::GetByteCount(int category) {
    return validCategory(category) ? gByteCount[category].load() : 0;
}

}  // namespace TAVO::Sd
