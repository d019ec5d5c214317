/*
 * Checks the engine's allocator and the containers built on it, with test hooks in the place of
 * malloc and free. The hooks record the size last requested, and a budget of 0 makes allocations
 * fail, which is how the failure paths are reached. After a test the fixture demands that block
 * and byte counts are back at 0. Pools, lists and queues are locals, so their destructors have run
 * by then; raw blocks have to be freed by hand.
 */
#include "sound/engine/support/BlockPool.h"
#include "sound/engine/support/FixedList.h"
#include "sound/engine/support/FixedQueue.h"
#include "sound/engine/support/List.h"
#include "sound/engine/support/Memory.h"
#include "tests/sound/SoundTestHooks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

using namespace TAVO::Sd;
using soundtest::Hooks;

class EngineMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Hooks::Reset();
        Memory::SetHooks(Hooks::Malloc, Hooks::Free);
    }
    void TearDown() override {
        // Some tests leave the budget at 0, so the hooks are reset before the counts are checked
        // for leaks.
        Hooks::Reset();
        for (int c = 0; c < kMemoryCategoryCount; ++c) {
            EXPECT_EQ(Memory::GetBlockCount(c), 0) << "category " << c;
            EXPECT_EQ(Memory::GetByteCount(c), 0) << "category " << c;
        }
    }
};

TEST_F(EngineMemoryTest, AllocateCountsHeaderAndKeepsSixteenByteAlignment) {
    // The header takes 16 bytes, so 100 bytes become a request for 116, and the byte count
    // includes it.
    void* p = Memory::Allocate(100, 4);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Hooks::lastSize.load(), 100 + Memory::kHeaderSize);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    EXPECT_EQ(Memory::GetBlockCount(4), 1);
    EXPECT_EQ(Memory::GetByteCount(4), 116);
    Memory::Free(p);

    // 8 x 4 gives the 32 bytes checked below; the last argument is the category.
    void* z = Memory::AllocateZeroed(8, 4, 2);
    ASSERT_NE(z, nullptr);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(static_cast<unsigned char*>(z)[i], 0);
    }
    Memory::Free(z);
    EXPECT_EQ(Memory::Allocate(1, 8), nullptr);  // no such category
}

TEST_F(EngineMemoryTest, AlignedBlocksNeverOverlapTheHeader) {
    for (size_t alignment : {size_t{4}, size_t{8}, size_t{16}, size_t{64}}) {
        for (size_t size : {size_t{1}, size_t{12}, size_t{100}}) {
            auto* object = static_cast<unsigned char*>(Memory::AllocateAligned(alignment, size, 1));
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(object) % alignment, 0u);
            std::memset(object, 0xAB, size);  // the sanitizer sees any overrun
            // The object was filled first, so a header it overlapped would be damaged by the time
            // it is needed here.
            Memory::FreeAligned(object);
        }
    }
    EXPECT_EQ(Memory::AllocateAligned(12, 4, 0), nullptr);  // not a power of two
}

TEST_F(EngineMemoryTest, ReallocateCopiesAndKeepsOldBlockOnFailure) {
    auto* p = static_cast<char*>(Memory::Allocate(8, 0));
    // Eight bytes take the terminator along, which the string comparisons rely on.
    std::memcpy(p, "abcdefg", 8);
    auto* q = static_cast<char*>(Memory::Reallocate(p, 32, 3));
    ASSERT_NE(q, nullptr);
    EXPECT_STREQ(q, "abcdefg");
    EXPECT_EQ(Memory::GetBlockCount(0), 0);
    EXPECT_EQ(Memory::GetBlockCount(3), 1);
    // A failed reallocation returns null and leaves the old block with the caller, so q stays
    // readable and still has to be freed.
    Hooks::budget.store(0);
    EXPECT_EQ(Memory::Reallocate(q, 64, 3), nullptr);
    Hooks::Reset();
    EXPECT_STREQ(q, "abcdefg");
    Memory::Free(q);
}

// The template arguments are category 2 and alignment 16. The virtual destructor lets destruction
// through the base reach this one and bring the count down.
struct Counted : VonaObject<2, 16> {
    static inline int alive = 0;
    double payload[3] = {};
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};

struct Plain {
    static inline int alive = 0;
    void* pointer = nullptr;
    Plain() { ++alive; }
    ~Plain() { --alive; }
};

TEST_F(EngineMemoryTest, ObjectAndArrayHelpersConstructAndDestroy) {
    Counted* object = CreateObject<Counted>();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(object) % 16, 0u);
    EXPECT_EQ(Memory::GetBlockCount(2), 1);
    VonaObject<2, 16>* base = object;
    DestroyObject(base);  // through the base: the whole block is freed
    EXPECT_EQ(Counted::alive, 0);

    Plain* array = CreateArray<Plain>(5, 0);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(Plain::alive, 5);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(array) % alignof(Plain), 0u);
    DestroyArray(array, 5);
    EXPECT_EQ(Plain::alive, 0);
    EXPECT_EQ(CreateArray<Plain>(0, 0), nullptr);
}

TEST_F(EngineMemoryTest, BlockPoolSizesAndIndices) {
    struct Case {
        int size, count, alignment, blockSize;
        size_t requested;  // bytes asked of Memory::Allocate
    };
    // A block is the larger of the item and a pointer's 8 bytes, rounded up to the alignment, with
    // 0 treated as 4. The request adds alignment - 1 bytes so that the first block can be aligned.
    // So 2 bytes at 16 give 4 x 16 + 15 = 79, and 9 bytes at 0 give blocks of 12 and 3 x 12 + 3 =
    // 39.
    const Case cases[] = {
        {100, 10, 4, 100, 1003},
        {2, 4, 16, 16, 79},
        {2, 4, 4, 8, 35},  // a block must hold the free-list pointer
        {9, 3, 0, 12, 39},
    };
    for (const Case& c : cases) {
        BlockPool pool;
        ASSERT_EQ(pool.Initialize(c.size, c.count, 0, c.alignment), 0);
        EXPECT_EQ(Hooks::lastSize.load(), c.requested + Memory::kHeaderSize) << c.size;
        EXPECT_EQ(pool.GetBlockSize(), c.blockSize) << c.size;
        void* blocks[16] = {};
        for (int i = 0; i < c.count; ++i) {
            blocks[i] = pool.Allocate();
            ASSERT_NE(blocks[i], nullptr);
            EXPECT_EQ(pool.IndexOf(blocks[i]), i);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks[i]) % (c.alignment < 4 ? 4 : c.alignment), 0u);
            // Filling the whole block would overwrite a neighbour's free-list pointer if blocks
            // overlapped, and later allocations would go wrong.
            std::memset(blocks[i], 0x5A, static_cast<size_t>(c.blockSize));
        }
        EXPECT_EQ(pool.Allocate(), nullptr);
        EXPECT_EQ(pool.GetUsedCount(), c.count);
        int foreign = 0;
        pool.Free(&foreign);  // ignored
        pool.Free(nullptr);
        pool.Free(blocks[1]);
        EXPECT_EQ(pool.Allocate(), blocks[1]);
    }
    BlockPool pool;
    Hooks::budget.store(0);
    EXPECT_EQ(pool.Initialize(16, 4, 0, 4), -1);
}

TEST_F(EngineMemoryTest, FixedListKeepsIndicesAndReusesFreedNodes) {
    FixedList<0, int*> list;
    EXPECT_EQ(list.Initialize(0), -1);
    ASSERT_EQ(list.Initialize(3), 0);
    int a = 1, b = 2, c = 3;
    EXPECT_EQ(list.Add(&a), 0);
    EXPECT_EQ(list.Add(&b), 1);
    EXPECT_EQ(list.Add(&c), 2);
    EXPECT_EQ(list.Add(&a), -1);
    EXPECT_EQ(list.Remove(1), 0);
    EXPECT_EQ(list.Remove(1), -1);
    EXPECT_EQ(list.Remove(7), -1);
    EXPECT_EQ(list.SetValue(1, &b), -1);
    EXPECT_EQ(list.Get(1), nullptr);
    // Used list in order of addition, without the removed node.
    EXPECT_EQ(list.Head(), 0);
    EXPECT_EQ(list.Next(0), 2);
    EXPECT_EQ(list.Next(2), -1);
    // Null is a valid value, so a null from Get does not prove that a node is free. SetValue tells
    // the two apart: it failed on the removed node and now succeeds.
    EXPECT_EQ(list.Add(nullptr), 1);  // the freed node comes back
    EXPECT_EQ(list.SetValue(1, &b), 0);
    EXPECT_EQ(list.Get(1), &b);
    // The reused node keeps index 1 but joins the end of the used list.
    EXPECT_EQ(list.Next(2), 1);
    EXPECT_EQ(list.GetUsedCount(), 3);
}

TEST_F(EngineMemoryTest, FixedQueueAndListKeepOrder) {
    FixedQueue<0, int> queue;
    EXPECT_EQ(queue.Initialize(0), static_cast<int>(0xF0000000U));
    ASSERT_EQ(queue.Initialize(2), 0);
    EXPECT_TRUE(queue.Push(1));
    EXPECT_TRUE(queue.Push(2));
    EXPECT_FALSE(queue.Push(3));
    int v = 0;
    ASSERT_TRUE(queue.Pop(v));
    EXPECT_EQ(v, 1);
    // One pop makes room for one push, and 2 still comes out before 3.
    EXPECT_TRUE(queue.Push(3));
    ASSERT_TRUE(queue.Pop(v));
    EXPECT_EQ(v, 2);
    ASSERT_TRUE(queue.Pop(v));
    EXPECT_EQ(v, 3);
    EXPECT_FALSE(queue.Pop(v));

    List<0, int> list;
    // The queue still holds category 0 memory, so the list's nodes are counted from here.
    const int before = Memory::GetBlockCount(0);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(list.Append(i), 0);
    }
    EXPECT_EQ(Memory::GetBlockCount(0) - before, 3);  // one node each
    // Unlinks the middle node, value 1, leaving 0 and 2 in order.
    list.Remove(list.Head()->next);
    ASSERT_TRUE(list.PopFront(v));
    EXPECT_EQ(v, 0);
    ASSERT_TRUE(list.PopFront(v));
    EXPECT_EQ(v, 2);
    EXPECT_FALSE(list.PopFront(v));
    Hooks::budget.store(0);
    EXPECT_EQ(list.Append(9), -1);
}

}  // namespace
