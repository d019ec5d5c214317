// The counting operator new and its matching deletes, linked into every
// benchmark program (never into the game).
#include "bench/common/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Both allocation helpers add one here before they ask for memory, and every operator new below
// goes through one of them, so a request counts once however it ends. The deletes leave the count
// alone. Relaxed order is enough because the number guards no other data. The constant initial
// value makes the counter ready before any constructor that runs at start-up can allocate.
std::atomic<std::uint64_t> allocationCalls{0};

void* countedAllocation(std::size_t size) {
    allocationCalls.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the loop would take for a failure, while operator new must
    // give a non-null pointer even for zero bytes.
    if (size == 0) size = 1;
    for (;;) {
        if (void* p = std::malloc(size)) return p;
        // A failed try calls the installed handler and then tries again, as the standard asks of
        // operator new. The handler has to free memory, install another handler, throw or end the
        // program, or the loop goes on. With no handler set, bad_alloc ends it.
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}

void* countedAlignedAllocation(std::size_t size, std::align_val_t alignment) {
    allocationCalls.fetch_add(1, std::memory_order_relaxed);
    // A size of 20 at alignment 16 becomes (20 + 15) / 16 * 16 = 32, and a size of 0 becomes one
    // whole alignment.
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a whole number of alignments.
    const std::size_t rounded = size == 0 ? align : (size + align - 1) / align * align;
    for (;;) {
        if (void* p = std::aligned_alloc(align, rounded)) return p;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}

// The nothrow forms: null where the throwing form would throw.
template <class Allocate>
void* orNull(Allocate allocate) noexcept {
    // A new handler may throw something other than bad_alloc, so everything is caught: an
    // exception leaving this noexcept function would end the program.
    try {
        return allocate();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

namespace benchalloc {

std::uint64_t allocationsSoFar() { return allocationCalls.load(std::memory_order_relaxed); }

}  // namespace benchalloc

void* operator new(std::size_t size) { return countedAllocation(size); }
void* operator new[](std::size_t size) { return countedAllocation(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return orNull([&] { return countedAllocation(size); });
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return orNull([&] { return countedAllocation(size); });
}
void* operator new(std::size_t size, std::align_val_t alignment) { return countedAlignedAllocation(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return countedAlignedAllocation(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return orNull([&] { return countedAlignedAllocation(size, alignment); });
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return orNull([&] { return countedAlignedAllocation(size, alignment); });
}

// Memory from malloc and from aligned_alloc is both released with free, so the size and alignment
// arguments of the other forms can be ignored.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
