/*
 * Creates, looks up, advances and retires sounds held in fixed blocks, with a list slot behind
 * each handle and a hash by number. CreateSound builds the class the bank record asks for, or a
 * placeholder while the bank is not loaded; Update later swaps that placeholder for the real sound
 * under the same handle, and removes sounds that have ended. One lock guards the pool, list, hash
 * and counters. Creation holds it throughout, while Update and the group operations release it
 * around calls into a sound and rely on no other thread removing entries meanwhile.
 */
#include "sound/engine/managers/SoundManager.h"

#include "sound/engine/Log.h"
#include "sound/engine/objects/Bank.h"
#include "sound/engine/objects/SelectionSounds.h"
#include "sound/engine/objects/Sound.h"
#include "sound/engine/support/BlockPool.h"
#include "sound/engine/support/FixedList.h"
#include "sound/engine/support/HashTable.h"

#include <new>

namespace TAVO::Sd::Driver {
namespace {

// The kind byte of a sound record: which class plays it.
enum SoundKind {
    // These values are matched against the kind read from the bank record, so they belong to the
    // data format and cannot be renumbered on their own.
    kSoundKindEmpty = 0,
    kSoundKindPlain = 1,
    kSoundKindRandom = 2,
    kSoundKindOrder = 3,
    kSoundKindCycle = 4,
    kSoundKindSwitch = 5,
};

// The members after the lock are read and changed only while it is held. The lock must be
// re-entrant, since Initialize holds it while calling Finalize, which takes it again.
struct SoundManagerState {
    platform::thread::CriticalSection lock;
    BlockPool pool;
    FixedList<0, Sound*> list;
    HashTable hash;
    uint32_t serial = 0;
    int peak = 0;
};

SoundManagerState& soundManagerState() {
    static SoundManagerState instance;
    return instance;
}

// The record a creation names: by position, or by id with kSearchById added.
SabFile::Sound findRecord(const Bank& bank, int index) {
    const SabFile file = bank.GetSabFile();
    // 0x40000005 searches for id 5, while a plain 5 means the sixth record. The range check below
    // applies to both, so the result of a search is checked like a position.
    if (index >= SoundManager::kSearchById) {
        index = file.FindSoundIndexByNumber((index - SoundManager::kSearchById) & 0xFFFF);
    }
    const SabFile::SoundChunk chunk = file.GetSoundChunk();
    if (index < 0 || index >= chunk.GetCount()) {
        return SabFile::Sound();
    }
    return chunk.Get(index);
}

// The number a creation asks for: the id of a search by id (without the
// search flag), else the position.
int requestedNumber(int index) {
    // Index 0x40000012 and index 18 both give 18, though the first is an id and the second a
    // position.
    return index >= SoundManager::kSearchById ? ((index - SoundManager::kSearchById) & 0xFFFF) : index;
}

// Builds the sound of a creation in a block: the class of the record's kind
// when the bank is loaded, a placeholder when it is not. Null when nothing
// can be built (no record, an empty or unknown kind, a failing start).
Sound* buildSound(void* block, const VonaHandle& handle, const SoundCreateParams& params) {
    Sound* sound = nullptr;
    SoundCreation creation;
    creation.index = params.index;
    creation.number = requestedNumber(params.index);
    if (params.bank->IsLoaded()) {
        creation.data = findRecord(*params.bank, params.index);
        if (creation.data.IsNull()) {
            return nullptr;
        }
        switch (creation.data.GetKind()) {
        case kSoundKindEmpty:
            VONA_LOG_ERROR("Create empty sound [bank:%s][number:%d]", params.bank->GetName(), creation.number);
            return nullptr;
        case kSoundKindPlain:
            sound = ::new (block) Sound(handle);
            break;
        case kSoundKindRandom:
            sound = ::new (block) RandomSound(handle);
            break;
        case kSoundKindOrder:
            sound = ::new (block) OrderSound(handle);
            break;
        case kSoundKindCycle:
            sound = ::new (block) CycleSound(handle);
            break;
        case kSoundKindSwitch:
            sound = ::new (block) SwitchSound(handle);
            break;
        default:
            return nullptr;
        }
        // The record's own number replaces the requested one, because a request by position
        // carried only the position.
        creation.number = creation.data.GetNumber();
    } else {
        // There is no record to read yet, so creation.data stays null and the number stays as
        // requested. replacePlaceholder reads the requested index back later.
        sound = ::new (block) VariationSound(handle);
    }
    creation.handle = handle;
    creation.bank = params.bank;
    creation.parentTrack = params.parentTrack;
    creation.listener = params.listener;
    creation.userValue = params.userValue;
    creation.userValue2 = params.userValue2;
    if (sound->Initialize(creation) != 0) {
        // Only the object is ended here. The block still belongs to the caller, and both callers
        // free it when they get null.
        sound->~Sound();
        return nullptr;
    }
    return sound;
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
    while (node >= 0) {
        Sound* sound;
        {
            platform::thread::ScopedCriticalSection guard(s.lock);
            sound = s.list.Get(node);
        }
        if (sound != nullptr) {
            act(*sound);
        }
        // The next node is read after act has returned, so the current node must still be listed
        // then.
        platform::thread::ScopedCriticalSection guard(s.lock);
        node = s.list.Next(node);
    }
}

// Once the bank of a placeholder has loaded, the real sound takes over its
// handle and play state; when it cannot be built the placeholder stops.
void replacePlaceholder(int node, Sound* placeholder) {
    SoundManagerState& s = soundManagerState();
    void* block;
    {
        platform::thread::ScopedCriticalSection guard(s.lock);
        // The placeholder keeps its own block until the swap is done, so the real sound needs a
        // second one. With every block in use there is none, and the placeholder is stopped
        // instead.
        block = s.pool.Allocate();
    }
    SoundCreateParams params;
    params.bank = placeholder->GetBank();
    // The index it was asked for: a search by id searches again.
    params.index = static_cast<const VariationSound*>(placeholder)->GetRequestedIndex();
    params.listener = placeholder->GetListener();
    params.userValue = placeholder->GetUserValue();
    params.userValue2 = placeholder->GetUserValue2();
    params.parentTrack = placeholder->GetParentTrack();
    Sound* sound = block != nullptr ? buildSound(block, placeholder->GetHandle(), params) : nullptr;
    if (sound == nullptr) {
        // The placeholder keeps its node and handle for now; Update retires it like other sounds
        // once it reaches state 3.
        placeholder->Stop(0.0f, -1);
        if (block != nullptr) {
            platform::thread::ScopedCriticalSection guard(s.lock);
            s.pool.Free(block);
        }
        return;
    }
    // Copied while the placeholder is still intact and before lookups can reach the new sound.
    sound->CopyPlayState(*placeholder);
    {
        platform::thread::ScopedCriticalSection guard(s.lock);
        // Node and handle stay the same, so handles given out earlier now resolve to the new
        // sound. CreateSound left the placeholder out of the hash, so the number is entered only
        // here.
        s.list.SetValue(node, sound);
        s.hash.Insert(sound);
    }
    // The cast gives the start of the complete object, which is the address of its block. It needs
    // a live object, so it comes before the destructor.
    void* old = dynamic_cast<void*>(placeholder);
    placeholder->Finalize();
    placeholder->~Sound();
    platform::thread::ScopedCriticalSection guard(s.lock);
    s.pool.Free(old);
}

}  // namespace

int SoundManager::Initialize(int capacity) {
    SoundManagerState& s = soundManagerState();
    platform::thread::ScopedCriticalSection guard(s.lock);
    // Ends whatever an earlier Initialize set up, so a repeated call starts from an empty manager.
    Finalize();
    // 0x10000 entries give nodes 0 to 0xFFFF, and the node is the slot stored in the handle.
    if (capacity <= 0 || capacity > 0x10000) {
        return -1;
    }
    // The sound classes share one pool, so a single block size and alignment has to serve them
    // all.
    constexpr int kAlignment = alignof(CycleSound) > 4 ? static_cast<int>(alignof(CycleSound)) : 4;
    if (s.pool.Initialize(static_cast<int>(kLargestSoundSize), capacity, 0, kAlignment) != 0) {
        return -1;
    }
    if (s.list.Initialize(capacity) != 0) {
        s.pool.Finalize();
        return -1;
    }
    s.hash.Clear();
    s.peak = 0;
    // CreateSound raises the counter before using it, so the first handle gets serial 1.
    s.serial = 0;
    return 0;
}

int SoundManager::Finalize() {
    SoundManagerState& s = soundManagerState();
    platform::thread::ScopedCriticalSection guard(s.lock);
    for (int node = s.list.Head(); node >= 0; node = s.list.Next(node)) {
        if (Sound* sound = s.list.Get(node)) {
            // The sounds were built in place, so their destructors are called by hand while the
            // pool still holds the memory.
            sound->~Sound();
        }
    }
    s.list.Free();
    s.pool.Finalize();
    s.hash.Clear();
    return 0;
}

int SoundManager::CreateSound(VonaHandle* out, const SoundCreateParams& params) {
    out->Clear();
    SoundManagerState& s = soundManagerState();
    if (params.bank == nullptr) {
        return -1;
    }
    // The whole creation runs under the lock, so the update pass and the
    // lookups never meet an entry whose object is not built yet.
    platform::thread::ScopedCriticalSection guard(s.lock);
    // Block, node and object are obtained in this order, and each failure gives back what came
    // before it. A failed call leaves the pool and list without the new entry; only the serial may
    // have moved on.
    void* block = s.pool.Allocate();
    if (block == nullptr) {
        return -1;
    }
    const int node = s.list.Add(nullptr);
    if (node < 0) {
        s.pool.Free(block);
        return -1;
    }
    // Slots are reused, and the serial tells their users apart. If slot 3 held serial 8 and now
    // holds serial 9, GetSound finds that the old handle differs from the new sound's and returns
    // null.
    const VonaHandle handle = VonaHandle::Make(kHandleSound, node, ++s.serial);
    Sound* sound = buildSound(block, handle, params);
    if (sound == nullptr) {
        s.list.Remove(node);
        s.pool.Free(block);
        return -1;
    }
    s.list.SetValue(node, sound);
    // FindByNumber does not meet a placeholder; the real sound is entered when it takes over.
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
    return sound != nullptr && sound->GetHandle() == handle ? sound : nullptr;
}

Sound* SoundManager::FindByNumber(int number) {
    SoundManagerState& s = soundManagerState();
    platform::thread::ScopedCriticalSection guard(s.lock);
    // Bank 2 and sound id 5 make the number 0x20005, or 131077. Different numbers can share a
    // bucket, so the walk compares the full number.
    const int bucket = HashTable::BucketOf(static_cast<uint32_t>(number));
    for (IHashObject* entry = s.hash.Head(bucket); entry != nullptr; entry = entry->GetHashLink().next) {
        Sound* sound = static_cast<Sound*>(entry);
        if (sound->GetId() == number) {
            // This relinks the chain, so even a lookup needs the lock. The walk ends here and does
            // not follow the link of the moved entry.
            s.hash.MoveToFront(sound);
            return sound;
        }
    }
    return nullptr;
}

void SoundManager::ForEachSound(void (*visit)(Sound& sound, void* context), void* context) {
    forEach([&](Sound& sound) { visit(sound, context); });
}

void SoundManager::StopAll() {
    forEach([](Sound& sound) { sound.Stop(0.0f, -1); });
}

void SoundManager::StopBankSounds(const Bank* bank, float fadeTime) {
    forEach([&](Sound& sound) {
        // Only the pointers are compared; the bank itself is not read here.
        if (sound.GetBank() == bank) {
            sound.Stop(fadeTime, -1);
        }
    });
}

void SoundManager::StopBankSoundsNow(const Bank* bank) {
    forEach([&](Sound& sound) {
        if (sound.GetBank() == bank) {
            sound.StopNow();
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
        if (sound != nullptr && sound->GetState() == 3) {
            {
                platform::thread::ScopedCriticalSection guard(s.lock);
                // The successor is read before Remove takes the node out of the list.
                next = s.list.Next(node);
                s.list.Remove(node);
                s.hash.Remove(sound);
            }
            void* block = dynamic_cast<void*>(sound);
            // Off the list and the hash, the sound can no longer be looked up, so it is ended
            // without the lock. Its block is freed last, because the object occupies it until the
            // destructor returns.
            sound->Finalize();
            sound->~Sound();
            platform::thread::ScopedCriticalSection guard(s.lock);
            s.pool.Free(block);
        } else {
            if (sound != nullptr && sound->IsPlaceholder() && sound->GetBank() != nullptr &&
                sound->GetBank()->IsLoaded()) {
                // The swap leaves the node listed, so its successor is read afterwards as usual.
                // The new sound gets its first Update on the next pass.
                replacePlaceholder(node, sound);
            }
            platform::thread::ScopedCriticalSection guard(s.lock);
            next = s.list.Next(node);
        }
        node = next;
    }
    platform::thread::ScopedCriticalSection guard(s.lock);
    // Measured after ended sounds have left: if 10 were listed, 3 ended in this pass and none were
    // added, the peak is compared with 7.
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
    // Held over the whole walk, so the count in the first line matches the sounds logged after it.
    platform::thread::ScopedCriticalSection guard(s.lock);
    VONA_LOG_INFO("[SoundManager] using %d/%d", s.list.GetUsedCount(), s.list.GetCapacity());
    for (int node = s.list.Head(); node >= 0; node = s.list.Next(node)) {
        if (const Sound* sound = s.list.Get(node)) {
            sound->Dump();
        }
    }
}

}  // namespace TAVO::Sd::Driver
