/*
 * Checks how sounds are created from a bank, found again, stopped and removed on a running engine.
 * Creation takes a slot and a bank reference; an update pass ends stopped sounds, returns both and
 * drops them from the number lookup. Handles carry a serial, so those of ended sounds stop
 * resolving even when their slot is reused. The last test creates sounds on a second thread while
 * the main thread stops and updates them.
 */
#include "sound/engine/support/HashTable.h"
#include "tests/sound/SoundEngineFixture.h"

#include <atomic>
#include <thread>

namespace {

using namespace soundtest;
using Driver::Sound;
using Driver::SoundManager;

class SoundManagerTest : public SoundEngineTest {};

// Sounds of ids 1, 5 and 9 in bank 3.
BankSpec idBank() {
    // Three sounds at positions 0, 1 and 2 receive the ids 1, 5 and 9, so a position is never
    // equal to the id stored there and the two ways of searching cannot be confused.
    BankSpec spec = HoldingBank({5, 5, 5});
    spec.bankNumber = 3;
    spec.tracks[0] = soundfixture::TrackRecord(1, 0, 3, End());
    const int ids[] = {1, 5, 9};
    for (size_t i = 0; i < 3; ++i) {
        spec.sounds[i].number = ids[i];
    }
    return spec;
}

TEST_F(SoundManagerTest, CreationIsRefusedBeyondTheCapacity) {
    StartEngine({1});  // capacity 1 + 32
    const VonaHandle bank = LoadBank(idBank());
    const int capacity = SoundManager::GetCapacity();
    ASSERT_EQ(capacity, 33);
    for (int i = 0; i < capacity; ++i) {
        ASSERT_FALSE(Create(bank, 0).IsEmpty()) << i;
    }
    EXPECT_TRUE(Create(bank, 0).IsEmpty());
    EXPECT_EQ(SoundManager::GetUsedCount(), capacity);
    platform::thread::ScopedCriticalSection guard(Driver::BankManager::GetLock());
    // One reference per live sound: 33 in all, so the refused creation left none behind.
    EXPECT_EQ(Driver::BankManager::GetBank(bank)->GetRefCount(), capacity);
}

TEST_F(SoundManagerTest, RecordsAreFoundByPositionOrById) {
    StartEngine();
    LogCapture capture;
    BankSpec spec = idBank();
    soundfixture::SoundSpec empty;
    // A record of kind 0 counts as empty. It sits at position 3 with id 12, and creation must
    // refuse it by either route.
    empty.kind = 0;
    empty.number = 12;
    spec.sounds.push_back(empty);
    const VonaHandle bank = LoadBank(spec);
    struct Case {
        int index;
        int number;  // -1: refused
    };
    // Position 3 is the empty record, 4 lies past the end and -1 before the start. Adding
    // kSearchById switches to ids: 5 finds the sound at position 1, 7 matches no record and 12
    // leads to the empty one.
    const Case cases[] = {
        {0, 1}, {2, 9}, {3, -1}, {4, -1}, {-1, -1},
        {SoundManager::kSearchById + 5, 5}, {SoundManager::kSearchById + 7, -1},
        {SoundManager::kSearchById + 12, -1},
    };
    for (const Case& c : cases) {
        const VonaHandle handle = Create(bank, c.index);
        if (c.number < 0) {
            EXPECT_TRUE(handle.IsEmpty()) << c.index;
        } else {
            ASSERT_NE(Get(handle), nullptr) << c.index;
            EXPECT_EQ(Get(handle)->GetNumber(), c.number) << c.index;
        }
    }
    // The line names the number asked for: the position, or the id searched.
    EXPECT_TRUE(capture.Contains("[vona][!!error!!]Create empty sound [bank:bank][number:3]"));
    EXPECT_TRUE(capture.Contains("[vona][!!error!!]Create empty sound [bank:bank][number:12]"));
    // Positions 0 and 2 and id 5 succeeded; the refused cases hold no slot.
    EXPECT_EQ(SoundManager::GetUsedCount(), 3);
}

TEST_F(SoundManagerTest, HandlesOfEndedSoundsStopResolving) {
    StartEngine();
    const VonaHandle bank = LoadBank(idBank());
    const VonaHandle first = Create(bank, 0);
    EXPECT_EQ(first.GetSlot(), 0);
    EXPECT_EQ(first.GetSerial(), 1u);
    Get(first)->Stop(0.0f, -1);  // never started: ends at the next update
    Pass(0.01f);
    EXPECT_EQ(Get(first), nullptr);
    const VonaHandle second = Create(bank, 0);
    EXPECT_EQ(second.GetSlot(), 0);
    EXPECT_EQ(second.GetSerial(), 2u);
    EXPECT_EQ(Get(first), nullptr);
    // A handle that no longer resolves reports state 0, while a sound created but not yet started
    // reports 1.
    EXPECT_EQ(first.GetState(), 0);
    EXPECT_EQ(second.GetState(), 1);
    platform::thread::ScopedCriticalSection guard(Driver::BankManager::GetLock());
    EXPECT_EQ(Driver::BankManager::GetBank(bank)->GetRefCount(), 1);  // the first gave its reference back
}

TEST_F(SoundManagerTest, SoundsAreFoundByBankAndSoundNumber) {
    StartEngine();
    const VonaHandle bank = LoadBank(idBank());
    // 65536 leaves 1 when divided by 257, so for small numbers the bucket is bank plus sound: 3 +
    // 7 = 10. Bank 4 with sound 6 would land there too, so a bucket does not identify a sound.
    EXPECT_EQ(HashTable::BucketOf(3 * 65536 + 7), 10);
    const VonaHandle five = Create(bank, 1);
    const VonaHandle nine = Create(bank, 2);
    ASSERT_NE(SoundManager::FindByNumber(3 * 65536 + 5), nullptr);
    EXPECT_EQ(SoundManager::FindByNumber(3 * 65536 + 5)->GetHandle(), five);
    EXPECT_EQ(SoundManager::FindByNumber(3 * 65536 + 9)->GetHandle(), nine);
    // Sound 1 is in the loaded bank, but the search covers live sounds and none was created from
    // it.
    EXPECT_EQ(SoundManager::FindByNumber(3 * 65536 + 1), nullptr);
    EXPECT_EQ(SoundManager::FindByNumber(4 * 65536 + 5), nullptr);
    Get(nine)->Stop(0.0f, -1);
    Pass(0.01f);
    EXPECT_EQ(SoundManager::FindByNumber(3 * 65536 + 9), nullptr);
}

TEST_F(SoundManagerTest, GroupOperationsReachEverySound) {
    StartEngine();
    const VonaHandle bank = LoadBank(idBank());
    const VonaHandle other = LoadBank(HoldingBank({5}));
    const VonaHandle a = Play(bank, 0);
    const VonaHandle b = Play(other, 0);
    Pass(0.01f);
    SoundManager::PauseAll(0.0f);
    EXPECT_EQ(a.GetState(), 3);
    EXPECT_EQ(b.GetState(), 3);
    SoundManager::ResumeAll(0.0f);
    EXPECT_EQ(Get(a)->GetPauseCount(), 0);
    {
        platform::thread::ScopedCriticalSection guard(Driver::BankManager::GetLock());
        // Stopping through a bank reaches only the sounds made from it, so b, from the other bank,
        // keeps playing.
        Driver::BankManager::GetBank(bank)->StopAll(0.0f);
    }
    EXPECT_EQ(StateOf(a), Driver::SoundBase::kStopping);
    EXPECT_EQ(StateOf(b), Driver::SoundBase::kPlaying);
    SoundManager::StopAll();
    EXPECT_EQ(StateOf(b), Driver::SoundBase::kStopping);
    // Even with a fade of zero a started sound is first marked as stopping; the passes then remove
    // it.
    Passes(3, 0.01f);
    EXPECT_EQ(SoundManager::GetUsedCount(), 0);
}

TEST_F(SoundManagerTest, CreationFromOtherThreadsMeetsTheUpdatePass) {
    StartEngine({64});
    const VonaHandle bank = LoadBank(idBank());
    std::atomic<bool> done{false};
    std::atomic<int> made{0};
    std::thread creator([&] {
        for (int i = 0; i < 400; ++i) {
            const VonaHandle handle = Create(bank, i % 3);
            // Creation may fail while the slots are full, so only the successes are counted. How
            // many there are depends on how the threads interleave, hence the loose check at the
            // end.
            if (!handle.IsEmpty()) {
                made.fetch_add(1);
                handle.Stop(0.0f, -1);  // no command queue here: nothing happens
            }
        }
        done.store(true);
    });
    while (!done.load()) {
        SoundManager::StopAll();  // whatever exists ends in this pass
        Pass(0.001f);
    }
    creator.join();
    // The creator may have added sounds after the loop's last StopAll. Once it has joined nothing
    // new can appear, so this stop and the passes after it must empty the manager.
    SoundManager::StopAll();
    Passes(3, 0.001f);
    EXPECT_GT(made.load(), 0);
    EXPECT_EQ(SoundManager::GetUsedCount(), 0);
}

}  // namespace
