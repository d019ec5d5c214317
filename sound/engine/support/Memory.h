// Engine memory: every block comes from the host's allocation hooks behind a
// header that records its memory category, so per-category totals are kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

namespace TAVO::Sd {

using MallocHook = void* (*)(size_t size);
using FreeHook = void (*)(void* block);

constexpr int kMemoryCategoryCount = 8;

class Memory {
public:
    // The header in front of every block. Only the first 12 bytes carry
    // meaning; it is 16 bytes long so that every block stays 16-aligned.
    static constexpr uint32_t kMagic = 0xB10CB10C;
    static constexpr size_t kHeaderSize = 16;

    static void SetHooks(MallocHook mallocHook, FreeHook freeHook);
    static bool HasHooks();

    static void* Allocate(size_t size, int category);
    static void* AllocateZeroed(size_t count, size_t size, int category);
    static void* Reallocate(void* pointer, size_t size, int category);
    static void Free(void* pointer);

    // A block whose object address is a multiple of alignment (a power of two);
    // the word before the object holds the address the block was taken at.
    static void* AllocateAligned(size_t alignment, size_t size, int category);
    static void FreeAligned(void* object);

    static int GetBlockCount(int category);
    static int64_t GetByteCount(int category);
};

// Base of every engine object: N is its memory category, A its alignment.
template <int N, size_t A>
class VonaObject {
public:
    static constexpr int kMemoryCategory = N;
    static constexpr size_t kAlignment = A;
    virtual ~VonaObject() = default;
};

// Creates an object in engine memory of its category (placement new);
// null when the memory could not be had.
template <class T, class... Args>
T* CreateObject(Args&&... args) {
    constexpr size_t alignment = alignof(T) > T::kAlignment ? alignof(T) : T::kAlignment;
    void* memory = Memory::AllocateAligned(alignment, sizeof(T), T::kMemoryCategory);
    if (memory == nullptr) {
        return nullptr;
    }
    return ::new (memory) T(std::forward<Args>(args)...);
}

// Destroys an object made by CreateObject and gives its memory back.
template <class T>
void DestroyObject(T* object) {
    if (object == nullptr) {
        return;
    }
    void* memory;
    if constexpr (std::is_polymorphic_v<T>) {
        memory = dynamic_cast<void*>(object);
    } else {
        memory = object;
    }
    object->~T();
    Memory::FreeAligned(memory);
}

// An array of count default-constructed elements in the given category.
template <class T>
T* CreateArray(size_t count, int category) {
    if (count == 0 || count > SIZE_MAX / sizeof(T)) {
        return nullptr;
    }
    constexpr size_t alignment = alignof(T) > 4 ? alignof(T) : 4;
    void* memory = Memory::AllocateAligned(alignment, sizeof(T) * count, category);
    if (memory == nullptr) {
        return nullptr;
    }
    T* elements = static_cast<T*>(memory);
    for (size_t i = 0; i < count; ++i) {
        ::new (static_cast<void*>(elements + i)) T();
    }
    return elements;
}

template <class T>
void DestroyArray(T* elements, size_t count) {
    if (elements == nullptr) {
        return;
    }
    for (size_t i = count; i > 0; --i) {
        elements[i - 1].~T();
    }
    Memory::FreeAligned(elements);
}

}  // namespace TAVO::Sd
