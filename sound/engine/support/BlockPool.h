// A pool of equal blocks carved from one engine allocation; free blocks are
// chained through their first word.
#pragma once

#include "platform/Locks.h"

#include <cstddef>

namespace TAVO::Sd {

class BlockPool {
public:
    BlockPool() = default;
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // Blocks are at least one pointer long and a multiple of the alignment
    // (at least 4). 0, or -1 when the memory could not be had.
    int Initialize(int blockSize, int count, int category, int alignment);
    void Finalize();

    void* Allocate();
    void Free(void* block);
    int IndexOf(const void* block) const;
    bool Contains(const void* block) const;

    int GetBlockSize() const { return blockSize_; }
    int GetBlockCount() const { return blockCount_; }
    int GetUsedCount() const;

private:
    void FinalizeLocked();

    mutable platform::thread::CriticalSection lock_;
    void* memory_ = nullptr;
    unsigned char* freeHead_ = nullptr;
    unsigned char* base_ = nullptr;
    int blockSize_ = 0;
    int blockCount_ = 0;
    int usedCount_ = 0;
};

}  // namespace TAVO::Sd
