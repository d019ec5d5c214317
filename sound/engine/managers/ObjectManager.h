// The shape every engine object manager shares: objects live in blocks of a
// pool sized once, each in a fixed-list node whose index is the slot of its
// handle; the serial counter numbers handles (first object 1); a handle
// resolves only while its object lives and both words match. Objects are
// built in place with the handle as their first constructor argument and
// must answer GetHandle().
#pragma once

#include "platform/Locks.h"
#include "sound/engine/VonaHandle.h"
#include "sound/engine/support/BlockPool.h"
#include "sound/engine/support/FixedList.h"

#include <cstddef>
#include <new>
#include <utility>

namespace TAVO::Sd {

template <class T, int kType>
class ObjectManager {
public:
    // blockSize: the largest object class made; 0, or -1 for no capacity or memory.
    int Initialize(int capacity, size_t blockSize, size_t alignment) {
        platform::thread::ScopedCriticalSection guard(lock_);
        FinalizeLocked();
        if (capacity <= 0 || capacity > 0x10000) {
            return -1;
        }
        if (pool_.Initialize(static_cast<int>(blockSize), capacity, 0, static_cast<int>(alignment)) != 0) {
            return -1;
        }
        if (list_.Initialize(capacity) != 0) {
            pool_.Finalize();
            return -1;
        }
        return 0;
    }

    int Finalize() {
        platform::thread::ScopedCriticalSection guard(lock_);
        FinalizeLocked();
        return 0;
    }

    // Builds a U in a free block; null (and an empty handle) when full.
    template <class U, class... Args>
    U* Construct(VonaHandle* out, Args&&... args) {
        static_assert(sizeof(U) <= 0x7FFFFFFF);
        out->Clear();
        void* block;
        int node;
        VonaHandle handle;
        {
            platform::thread::ScopedCriticalSection guard(lock_);
            if (static_cast<size_t>(pool_.GetBlockSize()) < sizeof(U)) {
                return nullptr;
            }
            block = pool_.Allocate();
            if (block == nullptr) {
                return nullptr;
            }
            node = list_.Add(nullptr);
            if (node < 0) {
                pool_.Free(block);
                return nullptr;
            }
            handle = VonaHandle::Make(kType, node, ++serial_);
        }
        U* object = ::new (block) U(handle, std::forward<Args>(args)...);
        {
            platform::thread::ScopedCriticalSection guard(lock_);
            list_.SetValue(node, object);  // published only once built
        }
        *out = handle;
        return object;
    }

    // Unlists, destroys and frees an object (a failed creation, or one ended).
    void Destroy(T* object) {
        if (object == nullptr) {
            return;
        }
        void* block = dynamic_cast<void*>(object);
        {
            platform::thread::ScopedCriticalSection guard(lock_);
            list_.Remove(object->GetHandle().GetSlot());
        }
        object->~T();
        platform::thread::ScopedCriticalSection guard(lock_);
        pool_.Free(block);
    }

    // The caller holds GetLock() while it uses the object.
    T* Get(const VonaHandle& handle) const {
        if (handle.IsEmpty() || handle.GetType() != kType) {
            return nullptr;
        }
        T* object = list_.Get(handle.GetSlot());
        return object != nullptr && object->GetHandle() == handle ? object : nullptr;
    }

    platform::thread::CriticalSection& GetLock() const { return lock_; }

    // One update pass under the lock: step(object) returns true when the
    // object has finished, which then leaves the manager.
    template <class Step>
    void Update(Step step) {
        platform::thread::ScopedCriticalSection guard(lock_);
        for (int node = list_.Head(); node >= 0;) {
            const int next = list_.Next(node);
            T* object = list_.Get(node);
            if (object != nullptr && step(object)) {
                void* block = dynamic_cast<void*>(object);
                list_.Remove(node);
                object->~T();
                pool_.Free(block);
            }
            node = next;
        }
    }

    template <class Visit>
    void ForEach(Visit visit) const {
        platform::thread::ScopedCriticalSection guard(lock_);
        for (int node = list_.Head(); node >= 0; node = list_.Next(node)) {
            if (T* object = list_.Get(node)) {
                visit(object);
            }
        }
    }

    int GetUsedCount() const {
        platform::thread::ScopedCriticalSection guard(lock_);
        return list_.GetUsedCount();
    }
    int GetCapacity() const {
        platform::thread::ScopedCriticalSection guard(lock_);
        return list_.GetCapacity();
    }

private:
    void FinalizeLocked() {
        for (int node = list_.Head(); node >= 0; node = list_.Next(node)) {
            if (T* object = list_.Get(node)) {
                object->~T();
            }
        }
        list_.Free();
        pool_.Finalize();
    }

    mutable platform::thread::CriticalSection lock_;
    BlockPool pool_;
    FixedList<0, T*> list_;
    uint32_t serial_ = 0;
};

}  // namespace TAVO::Sd
