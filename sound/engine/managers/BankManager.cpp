/*
 * Owns the loaded banks from load to teardown. Each bank lives in a pool block, is listed in one
 * of several lists and is hashed for lookup by number. A load reserves a list node, initialises
 * the bank without the lock and then publishes it; Update serves one list per call and tears down
 * banks that have become destroyable. One lock guards the shared state and is released around slow
 * or outward calls. GetBank and FindBankByNumber do not take it, so their callers must hold it for
 * the lookup and while they use the result.
 */
#include "sound/engine/managers/BankManager.h"

#include "sound/engine/Log.h"
#include "sound/engine/objects/Bank.h"
#include "sound/engine/support/BlockPool.h"
#include "sound/engine/support/FixedList.h"
#include "sound/engine/support/HashTable.h"

#include <cstring>
#include <new>
#include <vector>

namespace TAVO::Sd::Driver {
namespace {

using BankList = FixedList<0, Bank*>;

struct BankManagerState {
    BlockPool pool;
    BankList* lists = nullptr;
    // Per list, the seconds of passes since its banks were last updated:
    // one list is served a pass, and its banks are told all the time gone
    // by since their last turn.
    float* listWaits = nullptr;
    int listCount = 0;
    // The list that the next Update call serves.
    int nextList = 0;
    HashTable hash;
    // Goes up with each load and is not reset by Initialize, so a reused node gets a new handle.
    uint32_t serial = 0;
    // Counts published banks only; a bank still being initialised holds a list node but is not
    // counted here.
    int bankCount = 0;
    int bankPeak = 0;
    int64_t bytes = 0;
    int64_t bytesPeak = 0;
    // Banks already unlisted whose owner callback has not returned yet: a
    // waiting destroy must not return (and let the owner free its callback)
    // before the callback ran.
    int destroysInFlight = 0;
};

BankManagerState& bankManagerState() {
    static BankManagerState instance;
    return instance;
}

// DestroyArray needs the count the arrays were created with, so listCount is cleared last.
void freeLists(BankManagerState& s) {
    DestroyArray(s.lists, static_cast<size_t>(s.listCount));
    DestroyArray(s.listWaits, static_cast<size_t>(s.listCount));
    s.lists = nullptr;
    s.listWaits = nullptr;
    s.listCount = 0;
}

// Works in three steps: reserve a block and a node under the lock, initialise the bank without it,
// then take the lock again to publish the bank or undo the reservation.
int load(VonaHandle* out, uint8_t* file, size_t size, BankCallback* callback, void* userData, int dataType) {
    BankManagerState& s = bankManagerState();
    Bank* bank = nullptr;
    int list = 0;
    int node = -1;
    void* block = nullptr;
    {
        platform::thread::ScopedCriticalSection guard(BankManager::GetLock());
        if (s.lists == nullptr) {
            return -1;
        }
        block = s.pool.Allocate();
        if (block == nullptr) {
            return -1;
        }
        // Picks the list with the fewest nodes in use, which spreads the work of Update. On a tie
        // the first one wins: counts of 3, 1, 1 choose list 1.
        for (int i = 1; i < s.listCount; ++i) {
            if (s.lists[i].GetUsedCount() < s.lists[list].GetUsedCount()) {
                list = i;
            }
        }
        // The null value reserves the node. Code that walks the lists must take null as a bank
        // still loading and skip it.
        node = s.lists[list].Add(nullptr);
        if (node < 0) {
            s.pool.Free(block);
            return -1;
        }
        ++s.serial;
        *out = VonaHandle::Make(kHandleBank, node, s.serial);
    }
    bank = ::new (block) OnMemoryBank();
    BankInitialization init;
    init.handle = *out;
    init.callback = callback;
    init.userData = userData;
    init.dataType = dataType;
    init.file = file;
    init.size = size;
    const int result = bank->Initialize(init);

    platform::thread::ScopedCriticalSection guard(BankManager::GetLock());
    // The bank was never published, so no lookup could have returned it. It was built by placement
    // new, so its destructor has to be called by hand before the block goes back to the pool.
    if (result != 0) {
        s.lists[list].Remove(node);
        bank->~Bank();
        s.pool.Free(block);
        out->Clear();
        return -1;
    }
    // From here on the walks and lookups can reach the bank, which is why this waits until
    // Initialize has succeeded.
    s.lists[list].SetValue(node, bank);
    s.hash.Insert(bank);
    if (++s.bankCount > s.bankPeak) {
        s.bankPeak = s.bankCount;
    }
    s.bytes += bank->GetFileSize();
    if (s.bytes > s.bytesPeak) {
        s.bytesPeak = s.bytes;
    }
    return 0;
}

// The upper 16 bits of an id are the bank number and the lower 16 the item number: 0x00120034 asks
// for item 0x34 in bank 0x12. Banks that are not ready or are about to go never match.
bool matchesId(Bank* bank, uint32_t id) {
    if (!bank->IsReady() || bank->IsDestroyable()) {
        return false;
    }
    if (bank->GetBankNumber() != static_cast<int>(id >> 16)) {
        return false;
    }
    const AudioBinaryFile file = bank->GetAudioBinaryFile();
    const int item = static_cast<int>(id & 0xFFFF);
    // With this flag set, the bank number alone is not enough: the bank's first item must carry
    // the requested number, so banks sharing a number can be told apart. Music banks below file
    // version 2 skip this check and match on the bank number.
    if ((file.GetFlags() & 1) != 0) {
        if (bank->GetDataType() == Bank::kSoundBank) {
            return bank->GetSabFile().GetSoundChunk().Get(0).GetNumber() == item;
        }
        if (bank->GetDataType() == Bank::kMusicBank && file.GetFileVersion() >= 2) {
            return bank->GetMabFile().GetMusicChunk().Get(0).GetNumber() == item;
        }
    }
    return true;
}

}  // namespace

platform::thread::CriticalSection& BankManager::GetLock() {
    static platform::thread::CriticalSection lock;
    return lock;
}

int BankManager::Initialize(int bankCount, int listCount) {
    platform::thread::ScopedCriticalSection guard(GetLock());
    BankManagerState& s = bankManagerState();
    // Any earlier setup is dropped first, so even a failed call leaves the manager empty. This
    // does not destroy banks that are still listed; Finalize does that.
    freeLists(s);
    s.pool.Finalize();
    if (bankCount <= 0) {
        return -1;
    }
    if (listCount < 1) {
        listCount = 1;
    }
    // At most one list per bank, so that every list has room for at least one.
    if (listCount > bankCount) {
        listCount = bankCount;
    }
    if (s.pool.Initialize(static_cast<int>(sizeof(OnMemoryBank)), bankCount, 0, static_cast<int>(alignof(OnMemoryBank))) != 0) {
        return -1;
    }
    s.lists = CreateArray<BankList>(static_cast<size_t>(listCount), 0);
    s.listWaits = CreateArray<float>(static_cast<size_t>(listCount), 0);
    // Set before the null check because freeLists passes it on as the size of whichever array was
    // created.
    s.listCount = listCount;
    if (s.lists == nullptr || s.listWaits == nullptr) {
        freeLists(s);
        s.pool.Finalize();
        return -1;
    }
    const int each = bankCount / listCount;
    for (int i = 0; i < listCount; ++i) {
        // The first list takes the remainder: 10 banks over 3 lists give capacities of 4, 3 and 3.
        const int capacity = each + (i == 0 ? bankCount % listCount : 0);
        if (s.lists[i].Initialize(capacity) != 0) {
            freeLists(s);
            s.pool.Finalize();
            return -1;
        }
    }
    s.hash.Clear();
    s.nextList = 0;
    s.bankCount = s.bankPeak = 0;
    s.bytes = s.bytesPeak = 0;
    return 0;
}

int BankManager::Finalize() {
    BankManagerState& s = bankManagerState();
    // Banks still alive here (a shutdown that stopped waiting) are torn
    // down with their callbacks, so their owners can free the bytes. The
    // callbacks run outside the lock: they take their owners' locks, which
    // are held while banks are loaded.
    std::vector<Bank*> leftovers;
    {
        platform::thread::ScopedCriticalSection guard(GetLock());
        for (int l = 0; l < s.listCount; ++l) {
            for (int i = s.lists[l].Head(); i >= 0; i = s.lists[l].Next(i)) {
                if (Bank* bank = s.lists[l].Get(i)) leftovers.push_back(bank);
            }
        }
    }
    for (Bank* bank : leftovers) {
        // The callback runs while the bank object still exists; the destructor follows.
        bank->OnDestroy();
        bank->~Bank();
    }
    platform::thread::ScopedCriticalSection guard(GetLock());
    freeLists(s);
    // Releases the storage of all banks at once, so the loop above does not hand back single
    // blocks. It has to come after their destructors.
    s.pool.Finalize();
    s.hash.Clear();
    s.bankCount = 0;
    s.bytes = 0;
    return 0;
}

int BankManager::LoadSoundBank(VonaHandle* out, uint8_t* file, size_t size, BankCallback* callback, void* userData) {
    if (out == nullptr) {
        return -1;
    }
    out->Clear();
    const RecordView view(file, size);
    if (!view.TagIs(0, "sabf")) {
        // A music bank is accepted here and passed on, but LoadMusicBank does not accept a sound
        // bank in return.
        if (view.TagIs(0, "mabf")) {
            return LoadMusicBank(out, file, size, callback, userData);
        }
        VONA_LOG_ERROR("not a sound or music bank [size:%zu]", size);
        return -1;
    }
    return load(out, file, size, callback, userData, Bank::kSoundBank);
}

int BankManager::LoadMusicBank(VonaHandle* out, uint8_t* file, size_t size, BankCallback* callback, void* userData) {
    if (out == nullptr) {
        return -1;
    }
    out->Clear();
    if (!RecordView(file, size).TagIs(0, "mabf")) {
        return -1;
    }
    return load(out, file, size, callback, userData, Bank::kMusicBank);
}

Bank* BankManager::GetBank(const VonaHandle& handle) {
    BankManagerState& s = bankManagerState();
    if (handle.IsEmpty() || handle.GetType() != kHandleBank) {
        return nullptr;
    }
    // A handle names a slot but not a list, so the same slot is tried in each one. Comparing the
    // whole handle, serial included, rejects other banks in that slot and handles to a bank that
    // is gone.
    for (int l = 0; l < s.listCount; ++l) {
        Bank* bank = s.lists[l].Get(handle.GetSlot());
        if (bank != nullptr && bank->GetHandle() == handle) {
            return bank;
        }
    }
    return nullptr;
}

Bank* BankManager::FindBankByNumber(uint32_t id) {
    BankManagerState& s = bankManagerState();
    if (s.lists == nullptr) {
        return nullptr;
    }
    // Different bank numbers can share a bucket, so matchesId checks each entry in the chain.
    for (IHashObject* entry = s.hash.Head(HashTable::BucketOf(id >> 16)); entry != nullptr;
         entry = entry->GetHashLink().next) {
        Bank* bank = static_cast<Bank*>(entry);
        if (matchesId(bank, id)) {
            // A hit moves to the front so that repeated lookups find it sooner. The lookup
            // therefore changes the chain and is not a plain read.
            s.hash.MoveToFront(bank);
            return bank;
        }
    }
    return nullptr;
}

// Unlike StopAllNow, this keeps the lock throughout, so a bank's RequestFinish must not wait for a
// thread that needs the lock.
void BankManager::RequestFinishAll() {
    platform::thread::ScopedCriticalSection guard(GetLock());
    BankManagerState& s = bankManagerState();
    for (int l = 0; l < s.listCount; ++l) {
        for (int i = s.lists[l].Head(); i >= 0; i = s.lists[l].Next(i)) {
            if (Bank* bank = s.lists[l].Get(i)) {
                bank->RequestFinish();
            }
        }
    }
}

void BankManager::StopAllNow() {
    BankManagerState& s = bankManagerState();
    platform::thread::CriticalSection& lock = GetLock();
    // As in Update: the lock is held to move along a list, not while a bank
    // acts.
    lock.lock();
    for (int l = 0; l < s.listCount; ++l) {
        for (int node = s.lists[l].Head(); node >= 0; node = s.lists[l].Next(node)) {
            Bank* bank = s.lists[l].Get(node);
            if (bank == nullptr) {
                continue;  // still being loaded on another thread
            }
            lock.unlock();
            bank->StopAllNow();
            lock.lock();
        }
    }
    lock.unlock();
}

// Includes nodes reserved for banks still loading, so it can exceed GetBankCount.
int BankManager::GetUsedCount() {
    platform::thread::ScopedCriticalSection guard(GetLock());
    BankManagerState& s = bankManagerState();
    int used = 0;
    for (int l = 0; l < s.listCount; ++l) {
        used += s.lists[l].GetUsedCount();
    }
    return used;
}

int BankManager::GetBankCount() {
    platform::thread::ScopedCriticalSection guard(GetLock());
    return bankManagerState().bankCount;
}

int BankManager::GetBankPeak() {
    platform::thread::ScopedCriticalSection guard(GetLock());
    return bankManagerState().bankPeak;
}

// A bank leaves GetBankCount before its callback runs, so a caller waiting for complete teardown
// needs both figures at zero.
int BankManager::GetDestroysInFlight() {
    platform::thread::ScopedCriticalSection guard(GetLock());
    return bankManagerState().destroysInFlight;
}

int64_t BankManager::GetByteTotal() {
    platform::thread::ScopedCriticalSection guard(GetLock());
    return bankManagerState().bytes;
}

int BankManager::GetListCount() {
    platform::thread::ScopedCriticalSection guard(GetLock());
    return bankManagerState().listCount;
}

void BankManager::Update(float elapsed) {
    BankManagerState& s = bankManagerState();
    platform::thread::CriticalSection& lock = GetLock();
    lock.lock();
    if (s.lists == nullptr) {
        lock.unlock();
        return;
    }
    // Time builds up for all lists, though only one is served. With 3 lists and calls 0.02 s
    // apart, a list is served on every third call and its banks are told 0.06 s.
    for (int l = 0; l < s.listCount; ++l) {
        s.listWaits[l] += elapsed;
    }
    const float waited = s.listWaits[s.nextList];
    s.listWaits[s.nextList] = 0.0f;
    BankList& list = s.lists[s.nextList];
    s.nextList = (s.nextList + 1) % s.listCount;
    int node = list.Head();
    while (node >= 0) {
        Bank* bank = list.Get(node);
        const int next = list.Next(node);
        if (bank == nullptr) {
            node = next;  // still being loaded on another thread
            continue;
        }
        lock.unlock();
        bank->Update(waited);
        const bool destroyable = bank->IsDestroyable();
        lock.lock();
        if (!destroyable) {
            // The link is read again rather than taken from next, because loads may have changed
            // the list while the lock was released.
            node = list.Next(node);
            continue;
        }
        // Taken before Remove, after which the node's own link can no longer be followed.
        const int following = list.Next(node);
        --s.bankCount;
        // The size must be read while the bank still exists. Count, list and hash are all updated
        // before the lock is released, so no lookup can return a bank that is being torn down.
        s.bytes -= bank->GetFileSize();
        list.Remove(node);
        s.hash.Remove(bank);
        // Casting to void gives the start of the complete object, which is the address the pool
        // handed out even if Bank is not its first base. It works only before the destructor runs.
        void* block = dynamic_cast<void*>(bank);
        ++s.destroysInFlight;
        lock.unlock();
        // The callback may take an owner's lock that another thread holds while loading, and that
        // load needs this lock; calling it with the lock held could deadlock.
        bank->OnDestroy();
        bank->~Bank();
        lock.lock();
        --s.destroysInFlight;
        // The pool is shared with load, so the block is returned under the lock, and only once the
        // destructor has finished with it.
        s.pool.Free(block);
        node = following;
    }
    lock.unlock();
}

void BankManager::Dump() {
    platform::thread::ScopedCriticalSection guard(GetLock());
    BankManagerState& s = bankManagerState();
    for (int l = 0; l < s.listCount; ++l) {
        // The used figure includes nodes still loading, for which no bank line follows. The figure
        // in brackets is a constant 0.
        VONA_LOG_INFO("[BankManager] using(strm) %d(%d)/%d", s.lists[l].GetUsedCount(), 0, s.lists[l].GetCapacity());
        for (int i = s.lists[l].Head(); i >= 0; i = s.lists[l].Next(i)) {
            if (Bank* bank = s.lists[l].Get(i)) {
                bank->Dump();
            }
        }
    }
}

}  // namespace TAVO::Sd::Driver
