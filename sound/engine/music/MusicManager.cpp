/*
 * Creates, finds, updates and frees musics, which live in pool blocks and are reached through list
 * entries whose node index goes into the handle. A single shared state holds the pool, the list
 * and the counters, and its lock guards them. CreateMusic reserves a block and an empty entry
 * under the lock, builds the music with the lock released, then stores the pointer in the entry.
 * Update runs each built music and, once one has ended, unlists it, destroys it and returns its
 * block; the stop functions only ask musics to stop. Until Initialize succeeds, creation fails,
 * lookups return null and walks visit nothing.
 */
#include "sound/engine/music/MusicManager.h"

#include "sound/engine/Log.h"
#include "sound/engine/music/Music.h"
#include "sound/engine/objects/Bank.h"
#include "sound/engine/support/BlockPool.h"
#include "sound/engine/support/FixedList.h"

#include <new>

namespace TAVO::Sd::Magi {
namespace {

constexpr int kTransitionInstrumentSectionVersion = 2;  // sections carry one from this version
// With at most 0x10000 entries the highest slot index is 0xFFFF, which fits in 16 bits.
constexpr int kMaxMusics = 0x10000;                     // slot indexes of a handle

struct MusicManagerState {
    platform::thread::CriticalSection lock;
    BlockPool pool;
    // A null value marks an entry whose music is still being built, so each reader of the list has
    // to check for it.
    FixedList<4, Music*> list;
    bool initialized = false;
    // Compared with trackSum for a warning only; going over it does not refuse a music.
    int trackBudget = 0;
    uint32_t trackSum = 0;
    // Goes up by one for each handle made, so a reused slot still yields a handle that differs
    // from the old one.
    uint32_t serial = 0;
    // Highest entry count seen at the end of an Update pass; a rise and fall between two passes is
    // not recorded.
    int peak = 0;
};

// The state is built on first use, so it does not depend on the order in which static objects of
// other source files are constructed.
MusicManagerState& musicState() {
    static MusicManagerState instance;
    return instance;
}

// The music record a creation names, or a null view (logged when the number
// is out of range).
MabFile::Music findRecord(const Driver::Bank& bank, int* number) {
    const MabFile file = bank.GetMabFile();
    if (!file.IsValid()) {
        return MabFile::Music();
    }
    const MabFile::MusicChunk chunk = file.GetMusicChunk();
    // Turns a music's own number into its index and writes that back for the caller. For
    // 0x40000007 the wanted number is 7; if the record at index 2 carries it, number becomes 2.
    // The first match wins, and with no match number stays -1 and fails the range check below.
    if ((*number & MusicManager::kSearchByNumber) != 0) {
        const int wanted = *number & ~MusicManager::kSearchByNumber;
        *number = -1;
        for (int i = 0; i < chunk.GetCount(); ++i) {
            if (chunk.Get(i).GetNumber() == wanted) {
                *number = i;
                break;
            }
        }
    }
    if (*number < 0 || *number >= chunk.GetCount()) {
        VONA_LOG_ERROR("music number is out of range. number = %d, NumMusics = %d", *number, chunk.GetCount());
        return MabFile::Music();
    }
    return chunk.Get(*number);
}

// Has to give the same count that CreateMusic added for this music, since Update subtracts it
// again; a music without a record counts as 0 in both places.
uint32_t reservedTracks(const Music& music) {
    return music.GetData().IsNull() ? 0u : static_cast<uint32_t>(MusicManager::CountTracks(music.GetData()));
}

// Walks the listed musics without holding the lock while one acts; entries
// whose music is still being built are passed over.
template <class Act>
void forEachMusic(Act act) {
    MusicManagerState& s = musicState();
    int node;
    {
        platform::thread::ScopedCriticalSection guard(s.lock);
        node = s.initialized ? s.list.Head() : -1;
    }
    while (node >= 0) {
        Music* music;
        {
            platform::thread::ScopedCriticalSection guard(s.lock);
            music = s.list.Get(node);
        }
        if (music != nullptr) {
            act(*music);
        }
        platform::thread::ScopedCriticalSection guard(s.lock);
        node = s.list.Next(node);
    }
}

}  // namespace

// Initializing again first destroys all listed musics and resets the counters. A failure leaves
// the manager uninitialized, because the flag is set only after both the pool and the list are
// ready.
int MusicManager::Initialize(int trackBudget, int capacity) {
    Finalize();
    MusicManagerState& s = musicState();
    platform::thread::ScopedCriticalSection guard(s.lock);
    if (capacity <= 0 || capacity > kMaxMusics) {
        return -1;
    }
    // One block holds one music object as this build lays it out.
    constexpr int kAlignment = alignof(Music) > 4 ? static_cast<int>(alignof(Music)) : 4;
    if (s.pool.Initialize(static_cast<int>(sizeof(Music)), capacity, Music::kMemoryCategory, kAlignment) != 0) {
        return -1;
    }
    // The pool has to be released here: Finalize returns early while the flag is false and would
    // leave it allocated.
    if (s.list.Initialize(capacity) != 0) {
        s.pool.Finalize();
        return -1;
    }
    s.trackBudget = trackBudget;
    s.trackSum = 0;
    s.serial = 0;
    s.peak = 0;
    s.initialized = true;
    return 0;
}

// The musics live inside the pool's blocks, so each is torn down and destructed before the list
// and the pool are freed. Calling it when nothing is initialized does nothing.
int MusicManager::Finalize() {
    MusicManagerState& s = musicState();
    platform::thread::ScopedCriticalSection guard(s.lock);
    if (!s.initialized) {
        return 0;
    }
    for (int node = s.list.Head(); node >= 0; node = s.list.Next(node)) {
        if (Music* music = s.list.Get(node)) {
            music->Teardown();
            music->~Music();
        }
    }
    s.list.Free();
    s.pool.Finalize();
    s.trackSum = 0;
    s.initialized = false;
    return 0;
}

bool MusicManager::IsInitialized() {
    MusicManagerState& s = musicState();
    platform::thread::ScopedCriticalSection guard(s.lock);
    return s.initialized;
}

// Layer counts of 2, 4 and 3 raise the maximum from 0 to 2 and then to 4, so the result is 4 + 2 =
// 6, plus up to 2 for transition instruments.
int MusicManager::CountTracks(const MabFile::Music& music) {
    int widest = 0;
    int beforeLastRaise = 0;
    int sectionInstrument = 0;
    for (int i = 0; i < music.GetSectionCount(); ++i) {
        const MabFile::Section section = music.GetSection(i);
        const int layers = section.GetLayerCount();
        // An equal width counts as a raise too: two sections of 4 layers reserve 4 + 4 = 8 tracks.
        if (layers >= widest) {
            beforeLastRaise = widest;
            widest = layers;
        }
        if (section.GetVersion() >= kTransitionInstrumentSectionVersion && section.GetTransitionInstrument() >= 0) {
            sectionInstrument = 1;
        }
    }
    int modeInstrument = 0;
    const int modes = music.GetModeCount();
    // One instrument on any change between two different modes is enough, so the search ends at
    // the first; more of them still add a single track.
    for (int from = 0; from < modes && modeInstrument == 0; ++from) {
        const MabFile::Mode mode = music.GetMode(from);
        for (int to = 0; to < modes; ++to) {
            if (to != from && !mode.GetTransitionParam(to).IsNull() && mode.GetTransitionParam(to).GetInstrument() >= 0) {
                modeInstrument = 1;
                break;
            }
        }
    }
    return widest + beforeLastRaise + sectionInstrument + modeInstrument;
}

int MusicManager::CreateMusic(VonaHandle* out, Driver::Bank* bank, int number, int userValue, int extraValue,
                              MusicListener* listener) {
    out->Clear();
    MusicManagerState& s = musicState();
    void* block;
    int node;
    uint32_t sumBefore;
    {
        platform::thread::ScopedCriticalSection guard(s.lock);
        if (!s.initialized || bank == nullptr) {
            return -1;
        }
        block = s.pool.Allocate();
        if (block == nullptr) {
            return -1;
        }
        // The entry stays empty until the music is built: the update pass
        // and the lookups pass it over meanwhile.
        node = s.list.Add(nullptr);
        // The block has no entry pointing to it yet, so it is given back here or it would be lost
        // to the pool.
        if (node < 0) {
            s.pool.Free(block);
            return -1;
        }
        *out = VonaHandle::Make(kHandleMusic, node, ++s.serial);
        sumBefore = s.trackSum;
    }
    MusicCreation creation;
    creation.handle = *out;
    creation.bank = bank;
    creation.number = number;
    creation.userValue = userValue;
    creation.userValue2 = extraValue;
    creation.listener = listener;
    int result = 0;
    // For a bank of any other kind the number is passed on unchanged and no record is looked up.
    if (bank->GetKind() == 1) {
        creation.data = findRecord(*bank, &creation.number);
        result = creation.data.IsNull() ? -1 : 0;
    }
    Music* music = nullptr;
    if (result == 0) {
        {
            platform::thread::ScopedCriticalSection guard(s.lock);
            s.trackSum += static_cast<uint32_t>(creation.data.IsNull() ? 0 : CountTracks(creation.data));
            // The sum is unsigned and the budget signed, so both are compared as 64-bit values.
            // With a budget of 32, a sum of 30 and a music of 6 tracks, 36 is logged and the
            // creation goes on.
            if (static_cast<int64_t>(s.trackSum) > s.trackBudget) {
                VONA_LOG_WARN("track count( = %d ) exceeded numMusicTracks( = %d )! Set enough number of "
                              "numMusicTracks is recommended.",
                              static_cast<int>(s.trackSum), s.trackBudget);
            }
        }
        // The object is built in place in the pool's block, so it must be ended by an explicit
        // destructor call and Free, never by delete. The lock is not held while Initialize runs.
        music = ::new (block) Music(*out);
        result = music->Initialize(creation);
    }
    platform::thread::ScopedCriticalSection guard(s.lock);
    if (result != 0) {
        // The pointer is null when the record lookup failed; the block then never held an object
        // and is only freed.
        if (music != nullptr) {
            music->~Music();
        }
        s.list.Remove(node);
        s.pool.Free(block);
        s.trackSum = sumBefore;
        return result;
    }
    // From here on Update, the stop functions and the lookups can see the music.
    s.list.SetValue(node, music);
    return 0;
}

platform::thread::CriticalSection& MusicManager::GetLock() {
    return musicState().lock;
}

// Comparing the whole handle rejects a stale one: if its slot now belongs to a newer music, the
// serials differ and the result is null. The lock has to be re-entrant, since a caller already
// holding it through GetLock() takes it again here.
Music* MusicManager::GetMusic(const VonaHandle& handle) {
    if (handle.IsEmpty() || handle.GetType() != kHandleMusic) {
        return nullptr;
    }
    MusicManagerState& s = musicState();
    platform::thread::ScopedCriticalSection guard(s.lock);
    if (!s.initialized || handle.GetSlot() >= s.list.GetCapacity()) {
        return nullptr;
    }
    Music* music = s.list.Get(handle.GetSlot());
    return music != nullptr && music->GetHandle() == handle ? music : nullptr;
}

// For bank 2 and music 5 the key is 2 * 65536 + 5 = 131077. When several musics match, the first
// in list order is returned; those without a record or a ready bank are skipped.
Music* MusicManager::FindMusic(int key) {
    MusicManagerState& s = musicState();
    platform::thread::ScopedCriticalSection guard(s.lock);
    if (!s.initialized) {
        return nullptr;
    }
    for (int node = s.list.Head(); node >= 0; node = s.list.Next(node)) {
        Music* music = s.list.Get(node);
        if (music == nullptr || music->GetBank() == nullptr || !music->GetBank()->IsReady()) {
            continue;
        }
        if (!music->GetData().IsNull() && music->GetData().GetNumber() == (key & 0xFFFF) &&
            music->GetBank()->GetBankNumber() == ((key >> 16) & 0xFFFF)) {
            return music;
        }
    }
    return nullptr;
}

// Stops with a fade time of 0. The entries stay listed until Update finds the musics ended.
void MusicManager::StopAll() {
    forEachMusic([](Music& music) { music.Stop(0.0f, -1); });
}

void MusicManager::StopBank(const Driver::Bank* bank, float fadeTime) {
    // A null bank would otherwise match any music whose own bank pointer is null.
    if (bank == nullptr) {
        return;
    }
    forEachMusic([&](Music& music) {
        if (music.GetBank() == bank) {
            music.Stop(fadeTime, -1);
        }
    });
}

void MusicManager::StopBankNow(const Driver::Bank* bank) {
    if (bank == nullptr) {
        return;
    }
    forEachMusic([&](Music& music) {
        if (music.GetBank() == bank) {
            music.StopNow();
        }
    });
}

// A music that reaches its end during its update is released in the same pass.
void MusicManager::Update(float elapsed) {
    MusicManagerState& s = musicState();
    int node;
    {
        platform::thread::ScopedCriticalSection guard(s.lock);
        node = s.initialized ? s.list.Head() : -1;
    }
    while (node >= 0) {
        Music* music;
        {
            platform::thread::ScopedCriticalSection guard(s.lock);
            music = s.list.Get(node);
        }
        // An entry whose music is still being built has no value yet.
        if (music != nullptr) {
            music->Update(elapsed);
        }
        int next;
        if (music != nullptr && music->GetPlayState() == Driver::SoundBase::kEnded) {
            {
                // Unlisting under the lock comes before the teardown: lookups stop finding the
                // music, and a caller that holds the lock while using a pointer from GetMusic
                // delays this step until it is done. The track count is read while the music still
                // exists, and the next node before Remove drops the entry.
                platform::thread::ScopedCriticalSection guard(s.lock);
                const uint32_t reserved = reservedTracks(*music);
                // Stops at 0, because an unsigned sum would otherwise wrap round to a huge value.
                s.trackSum = s.trackSum >= reserved ? s.trackSum - reserved : 0;
                next = s.list.Next(node);
                s.list.Remove(node);
            }
            // Gives the address of the complete object, which is the start of its block. It is
            // taken before the destructor runs, as the cast needs a living object.
            void* block = dynamic_cast<void*>(music);
            music->Teardown();
            music->~Music();
            platform::thread::ScopedCriticalSection guard(s.lock);
            // Freed only after the destructor has finished, because CreateMusic on another thread
            // may take the block at once.
            s.pool.Free(block);
        } else {
            platform::thread::ScopedCriticalSection guard(s.lock);
            next = s.list.Next(node);
        }
        node = next;
    }
    platform::thread::ScopedCriticalSection guard(s.lock);
    // Measured after the ended musics have been removed, so they do not count towards the peak.
    if (s.initialized && s.list.GetUsedCount() > s.peak) {
        s.peak = s.list.GetUsedCount();
    }
}

int MusicManager::GetUsedCount() {
    MusicManagerState& s = musicState();
    platform::thread::ScopedCriticalSection guard(s.lock);
    return s.initialized ? s.list.GetUsedCount() : 0;
}

// Still readable after Finalize, which leaves the peak alone; the next successful Initialize
// resets it.
int MusicManager::GetPeak() {
    MusicManagerState& s = musicState();
    platform::thread::ScopedCriticalSection guard(s.lock);
    return s.peak;
}

// Includes the tracks of musics still being built, as CreateMusic adds them before construction.
uint32_t MusicManager::GetTrackSum() {
    MusicManagerState& s = musicState();
    platform::thread::ScopedCriticalSection guard(s.lock);
    return s.trackSum;
}

}  // namespace TAVO::Sd::Magi
