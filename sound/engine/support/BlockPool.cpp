/*
 * Carves one allocation into equal blocks and hands them out from a chain of free ones. Initialize
 * sizes, aligns and links the blocks; Allocate and Free then take and return the chain's head in
 * constant time. The link lies inside the free block itself, so it costs no extra memory but
 * overwrites the block's first bytes on Free. One lock guards the chain and the count.
 */
#include "sound/engine/support/BlockPool.h"

#include "sound/engine/support/Memory.h"

#include <cstdint>
#include <cstring>

namespace TAVO::Sd {
namespace {

unsigned char* nextOf(const unsigned char* block) {
    unsigned char* next;
    std::memcpy(&next, block, sizeof next);  // blocks may be only 4-aligned
    return next;
}

void setNext(unsigned char* block, unsigned char* next) {
    std::memcpy(block, &next, sizeof next);
}

}  // namespace

BlockPool::~BlockPool() {
    platform::thread::ScopedCriticalSection guard(lock_);
    FinalizeLocked();
}

int BlockPool::Initialize(int blockSize, int count, int category, int alignment) {
    platform::thread::ScopedCriticalSection guard(lock_);
    // Runs before the arguments are tested, so even a failed call leaves the pool empty and ends
    // the life of earlier blocks.
    FinalizeLocked();
    if (alignment < 4) {
        alignment = 4;
    }
    // The rounding masks below work only for a power of two.
    if (count <= 0 || blockSize < 0 || (alignment & (alignment - 1)) != 0) {
        return -1;
    }
    const int64_t minimum = alignment > static_cast<int>(sizeof(void*)) ? alignment : static_cast<int>(sizeof(void*));
    // With 8-byte pointers and alignment 4, a request of 5 becomes 8 and one of 10 becomes 12. The
    // sum is 64-bit so that large requests reach the limit test without overflowing.
    int64_t size = blockSize < minimum ? minimum : (static_cast<int64_t>(blockSize) + alignment - 1) / alignment * alignment;
    // The extra alignment - 1 bytes leave room to move the base up to an aligned address.
    const int64_t total = size * count + alignment - 1;
    if (total > INT32_MAX) {
        return -1;
    }
    memory_ = Memory::Allocate(static_cast<size_t>(total), category);
    if (memory_ == nullptr) {
        return -1;
    }
    const uintptr_t address = reinterpret_cast<uintptr_t>(memory_);
    // Rounds up: address 0x1006 with alignment 16 gives 0x1010, so the base starts 10 bytes in.
    const uintptr_t aligned = (address + alignment - 1) & ~static_cast<uintptr_t>(alignment - 1);
    base_ = static_cast<unsigned char*>(memory_) + (aligned - address);
    blockSize_ = static_cast<int>(size);
    blockCount_ = count;
    usedCount_ = 0;
    freeHead_ = nullptr;
    // Linked from last to first, so the head ends at block 0 and a fresh pool hands out blocks in
    // address order.
    for (int i = count; i > 0; --i) {
        unsigned char* block = base_ + static_cast<size_t>(i - 1) * blockSize_;
        setNext(block, freeHead_);
        freeHead_ = block;
    }
    return 0;
}

void BlockPool::Finalize() {
    platform::thread::ScopedCriticalSection guard(lock_);
    FinalizeLocked();
}

// The caller holds the lock. The allocation is released through memory_, since base_ may lie past
// its start.
void BlockPool::FinalizeLocked() {
    Memory::Free(memory_);
    memory_ = nullptr;
    freeHead_ = nullptr;
    base_ = nullptr;
    blockSize_ = 0;
    blockCount_ = 0;
    usedCount_ = 0;
}

void* BlockPool::Allocate() {
    platform::thread::ScopedCriticalSection guard(lock_);
    if (freeHead_ == nullptr) {
        return nullptr;
    }
    unsigned char* block = freeHead_;
    freeHead_ = nextOf(block);
    ++usedCount_;
    return block;
}

void BlockPool::Free(void* block) {
    if (block == nullptr) {
        return;
    }
    platform::thread::ScopedCriticalSection guard(lock_);
    if (!Contains(block)) {
        return;  // not one of ours: never chain foreign memory
    }
    auto* bytes = static_cast<unsigned char*>(block);
    setNext(bytes, freeHead_);
    freeHead_ = bytes;
    --usedCount_;
}

int BlockPool::IndexOf(const void* block) const {
    if (blockSize_ == 0) {
        return -1;
    }
    // The division drops the remainder, so an address inside a block gives that block's index:
    // offset 30 with size 12 gives 2. The range is not tested here.
    return static_cast<int>((static_cast<const unsigned char*>(block) - base_) / blockSize_);
}

bool BlockPool::Contains(const void* block) const {
    const auto* bytes = static_cast<const unsigned char*>(block);
    if (base_ == nullptr || bytes < base_) {
        return false;
    }
    const size_t offset = static_cast<size_t>(bytes - base_);
    // The remainder test turns down addresses that fall inside a block rather than at its start.
    return offset < static_cast<size_t>(blockSize_) * blockCount_ && offset % blockSize_ == 0;
}

int BlockPool::GetUsedCount() const {
    platform::thread::ScopedCriticalSection guard(lock_);
    return usedCount_;
}

}  // namespace TAVO::Sd
