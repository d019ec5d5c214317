/*
 * Keeps the engine's live sounds in a fixed pool, a list whose node numbers become handle slots,
 * and a hash table searched by number. CreateSound enters a sound in these, and Update runs each
 * sound and destroys those that reached state 3. One lock guards all the shared state, and it must
 * be re-entrant because Initialize calls Finalize while holding it. The update thread releases the
 * lock while a sound runs, so no other thread may remove a sound during a pass. Initialize has to
 * succeed before sounds can be created.
 */
#include "sound/engine/SoundManager.h"

#include "sound/engine/BlockPool.h"
#include "sound/engine/FixedList.h"
#include "sound/engine/HashTable.h"
#include "sound/engine/Log.h"
#include "sound/engine/objects/Bank.h"
#include "sound/engine/objects/Sound.h"

#include <new>

namespace TAVO::Sd::Driver {
namespace {

struct SoundManagerState {
    platform::thread::CriticalSection lock;
    BlockPool pool;
    FixedList<0, Sound*> list;
    HashTable hash;
    // Raised for every handle made, including those of creations that then fail, so a reused slot
    // gets a handle with a new second word.
    uint32_t serial = 0;
    // Highest used count seen at the end of an update pass; sounds that came and went between two
    // such points are not counted.
    int peak = 0;
};

SoundManagerState& soundManagerState() {
    // Built on first use, which the language makes thread-safe, so the order of static
    // initialisation does not matter.
    static SoundManagerState instance;
    return instance;
}

// The record a creation names: by position, or by id with kSearchById added.
SabFile::Sound findRecord(const Bank& bank, int index) {
    const SabFile file = bank.GetSabFile();
    if (index >= SoundManager::kSearchById) {
        // Only 16 bits of the number are searched: an index of kSearchById + 70000 looks for 4464.
        index = file.FindSoundIndexByNumber((index - SoundManager::kSearchById) & 0xFFFF);
    }
    const SabFile::SoundChunk chunk = file.GetSoundChunk();
    // A negative or too large position gives a null record, which CreateSound turns into a
    // failure.
    if (index < 0 || index >= chunk.GetCount()) {
        return SabFile::Sound();
    }
    return chunk.Get(index);
}

// The group operations run on the update thread, the only one that deletes
// sounds: the lock is held to move along the list, not while a sound acts
// (a sound reaches its sequences, whose lock comes first).
template <class Act>
void forEach(Act act) {
    SoundManagerState& s = soundManagerState();
    int node;
    {
        platform::thread::ScopedCriticalSection guard(s.lock);
        node = s.list.Head();
    }
    // The node number stays usable while the lock is free, because a failed CreateSound takes back
    // its node within the same lock hold that added it, and other removals during a pass happen on
    // this thread.
    while (node >= 0) {
        Sound* sound;
        {
            platform::thread::ScopedCriticalSection guard(s.lock);
            sound = s.list.Get(node);
        }
        if (sound != nullptr) {
            act(*sound);
        }
        platform::thread::ScopedCriticalSection guard(s.lock);
        // The step is taken from the current node after act returns, so act must leave that node
        // in the list.
        node = s.list.Next(node);
    }
}

}  // namespace

// Starts from an empty manager, dropping any sounds of an earlier run. Returns 0, or -1 with
// nothing kept when the capacity is out of range or memory cannot be had.
int SoundManager::Initialize(int capacity) {
    SoundManagerState& s = soundManagerState();
    platform::thread::ScopedCriticalSection guard(s.lock);
    Finalize();
    // A handle has 16 bits for the slot, so 0x10000 sounds, slots 0 to 0xFFFF, are the most it can
    // tell apart.
    if (capacity <= 0 || capacity > 0x10000) {
        return -1;
    }
    constexpr int kAlignment = alignof(Sound) > 4 ? static_cast<int>(alignof(Sound)) : 4;
    if (s.pool.Initialize(static_cast<int>(sizeof(Sound)), capacity, 0, kAlignment) != 0) {
        return -1;
    }
    if (s.list.Initialize(capacity) != 0) {
        s.pool.Finalize();
        return -1;
    }
    s.hash.Clear();
    s.peak = 0;
    s.serial = 0;
    return 0;
}

// Must not run during an update pass or a group operation, since those hold a node number and a
// raw Sound pointer while the lock is free.
int SoundManager::Finalize() {
    SoundManagerState& s = soundManagerState();
    platform::thread::ScopedCriticalSection guard(s.lock);
    for (int node = s.list.Head(); node >= 0; node = s.list.Next(node)) {
        if (Sound* sound = s.list.Get(node)) {
            // The sounds were built by placement new in pool blocks, so their destructors have to
            // be run by hand before the pool gives up its memory.
            sound->~Sound();
        }
    }
    s.list.Free();
    s.pool.Finalize();
    s.hash.Clear();
    return 0;
}

// Reserves a block and a node, builds the sound in the block, then publishes it. Each failure
// undoes the steps before it and returns -1, with *out left empty.
int SoundManager::CreateSound(VonaHandle* out, const SoundCreateParams& params) {
    out->Clear();
    SoundManagerState& s = soundManagerState();
    if (params.bank == nullptr) {
        return -1;
    }
    // The whole creation runs under the lock, so the update pass and the
    // lookups never meet an entry whose object is not built yet.
    platform::thread::ScopedCriticalSection guard(s.lock);
    void* block = s.pool.Allocate();
    if (block == nullptr) {
        return -1;
    }
    // The node is reserved with a null value first, because its number is needed for the handle
    // that the Sound constructor takes.
    const int node = s.list.Add(nullptr);
    if (node < 0) {
        s.pool.Free(block);
        return -1;
    }
    const VonaHandle handle = VonaHandle::Make(kHandleSound, node, ++s.serial);

    Sound* sound = nullptr;
    int number = params.index;
    if (params.bank->IsLoaded()) {
        const SabFile::Sound record = findRecord(*params.bank, params.index);
        if (!record.IsNull()) {
            number = record.GetNumber();
            // Only a record of kind 1 becomes a sound. Kind 0 is logged and any other kind fails
            // silently; both end in the clean-up below.
            if (record.GetKind() == 1) {
                sound = ::new (block) Sound(handle);
            } else if (record.GetKind() == 0) {
                VONA_LOG_ERROR("Create empty sound [bank:%s][number:%d]", params.bank->GetName(), params.index);
            }
        }
        SoundCreation creation;
        creation.handle = handle;
        creation.bank = params.bank;
        creation.parentTrack = params.parentTrack;
        creation.data = record;
        creation.listener = params.listener;
        creation.userValue = params.userValue;
        creation.userValue2 = params.userValue2;
        creation.number = number;
        if (sound != nullptr && sound->Initialize(creation) != 0) {
            // Only the object ends here; its block and node are given back by the common failure
            // path.
            sound->~Sound();
            sound = nullptr;
        }
    }
    if (sound == nullptr) {
        s.list.Remove(node);
        s.pool.Free(block);
        return -1;
    }
    s.list.SetValue(node, sound);
    // A placeholder is reachable by handle but is not found by number.
    if (!sound->IsPlaceholder()) {
        s.hash.Insert(sound);
    }
    *out = handle;
    return 0;
}

platform::thread::CriticalSection& SoundManager::GetLock() {
    return soundManagerState().lock;
}

Sound* SoundManager::GetSound(const VonaHandle& handle) {
    if (handle.IsEmpty() || handle.GetType() != kHandleSound) {
        return nullptr;
    }
    SoundManagerState& s = soundManagerState();
    platform::thread::ScopedCriticalSection guard(s.lock);
    Sound* sound = s.list.Get(handle.GetSlot());
    // Slots are reused, so the whole handle must match: once the sound of slot 5 with serial 12 is
    // gone and serial 40 lives there, the old handle gives null.
    return sound != nullptr && sound->GetHandle() == handle ? sound : nullptr;
}

// Several sounds may share a number; the first in the bucket's chain is returned. The lock ends
// with the call, so a caller off the update thread must hold GetLock for as long as it uses the
// result.
Sound* SoundManager::FindByNumber(int number) {
    SoundManagerState& s = soundManagerState();
    platform::thread::ScopedCriticalSection guard(s.lock);
    const int bucket = HashTable::BucketOf(static_cast<uint32_t>(number));
    for (IHashObject* entry = s.hash.Head(bucket); entry != nullptr; entry = entry->GetHashLink().next) {
        Sound* sound = static_cast<Sound*>(entry);
        if (sound->GetId() == number) {
            // Reordering the chain during the walk is harmless because the walk ends here. The
            // sound found last is then met first by the next search.
            s.hash.MoveToFront(sound);
            return sound;
        }
    }
    return nullptr;
}

void SoundManager::StopAll() {
    forEach([](Sound& sound) { sound.Stop(0.0f, -1); });
}

// The bank serves only as an address to compare with.
void SoundManager::StopBankSounds(const Bank* bank, float fadeTime) {
    forEach([&](Sound& sound) {
        if (sound.GetBank() == bank) {
            sound.Stop(fadeTime, -1);
        }
    });
}

void SoundManager::PauseAll(float fadeTime) {
    forEach([&](Sound& sound) { sound.Pause(fadeTime, -1); });
}

void SoundManager::ResumeAll(float fadeTime) {
    forEach([&](Sound& sound) { sound.Resume(fadeTime, -1); });
}

void SoundManager::Update(float elapsed) {
    SoundManagerState& s = soundManagerState();
    int node;
    {
        platform::thread::ScopedCriticalSection guard(s.lock);
        node = s.list.Head();
    }
    // The lock is held only to move along the list and to change it, never
    // while a sound runs (sounds reach banks, whose lock comes first).
    while (node >= 0) {
        Sound* sound;
        {
            platform::thread::ScopedCriticalSection guard(s.lock);
            sound = s.list.Get(node);
        }
        if (sound != nullptr) {
            sound->Update(elapsed);
        }
        int next;
        // State 3 is tested after the sound's own Update, so a sound that ends in this pass is
        // destroyed in this pass.
        if (sound != nullptr && sound->GetState() == 3) {
            {
                platform::thread::ScopedCriticalSection guard(s.lock);
                // The successor must be read before Remove, which takes the node out of the list.
                next = s.list.Next(node);
                s.list.Remove(node);
                // Once out of both list and hash, no lookup can return the sound, so it can be
                // torn down without the lock.
                s.hash.Remove(sound);
            }
            // The pool needs the start of the block, which is the address of the complete object.
            // dynamic_cast to void* finds it whatever base Sound* points to, and has to be done
            // before the destructor runs.
            void* block = dynamic_cast<void*>(sound);
            sound->Finalize();
            sound->~Sound();
            // The block goes back only after the destructor, or a creation on another thread could
            // build a new sound over a living one.
            platform::thread::ScopedCriticalSection guard(s.lock);
            s.pool.Free(block);
        } else {
            platform::thread::ScopedCriticalSection guard(s.lock);
            next = s.list.Next(node);
        }
        node = next;
    }
    platform::thread::ScopedCriticalSection guard(s.lock);
    if (s.list.GetUsedCount() > s.peak) {
        s.peak = s.list.GetUsedCount();
    }
}

int SoundManager::GetUsedCount() {
    SoundManagerState& s = soundManagerState();
    platform::thread::ScopedCriticalSection guard(s.lock);
    return s.list.GetUsedCount();
}

int SoundManager::GetCapacity() {
    SoundManagerState& s = soundManagerState();
    platform::thread::ScopedCriticalSection guard(s.lock);
    return s.list.GetCapacity();
}

int SoundManager::GetPeak() {
    SoundManagerState& s = soundManagerState();
    platform::thread::ScopedCriticalSection guard(s.lock);
    return s.peak;
}

void SoundManager::Dump() {
    SoundManagerState& s = soundManagerState();
    platform::thread::ScopedCriticalSection guard(s.lock);
    VONA_LOG_INFO("[SoundManager] using %d/%d", s.list.GetUsedCount(), s.list.GetCapacity());
    for (int node = s.list.Head(); node >= 0; node = s.list.Next(node)) {
        if (const Sound* sound = s.list.Get(node)) {
            sound->Dump();
        }
    }
}

}  // namespace TAVO::Sd::Driver
