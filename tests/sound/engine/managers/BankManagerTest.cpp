/*
 * Checks bank lifetime at three levels: a bank on its own, the manager that hands out slots,
 * serials and lookups, and the audio engine above it. A bank can go once its finish has been
 * requested and its references are back; in the manager, an update pass then destroys it and a
 * callback hands the user data back. The fixtures install counting allocation hooks and expect no
 * live allocation after shutdown. Bank bytes belong to the test and must last until their bank is
 * gone. Looking up a bank pointer and using it happen under the manager's lock.
 */
#include "platform/SteadyClock.h"
#include "sound/engine/Audio.h"
#include "sound/engine/managers/BankManager.h"
#include "sound/engine/objects/Bank.h"
#include "sound/engine/support/HashTable.h"
#include "sound/output/OutputDriver.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/sound/SoundTestHooks.h"
#include "tests/support/SoundBankWriter.h"
#include "tests/support/SoundConfigWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <vector>

namespace {

using namespace TAVO::Sd;
using namespace TAVO::Sd::Driver;
using namespace soundfixture;
using soundtest::Hooks;

// Keeps the user data in the order the banks are destroyed. The log must outlive the banks that
// report to it, so a test that leaves banks to the tear-down uses the fixture's log instead of a
// local one.
struct DestroyLog : BankCallback {
    void OnDestroy(void* userData) override { destroyed.push_back(userData); }
    std::vector<void*> destroyed;
};

// Drives a bank without the manager, so the test makes the calls in their order itself: finish
// requested, references given back, destroyable, then OnDestroy, which reports the user data.
TEST(BankTest, FinishRequestAndReferencesDecideDestruction) {
    ByteVector bytes = SimpleSoundBank(3, {1});
    DestroyLog log;
    int user = 0;
    OnMemoryBank bank;
    BankInitialization init;
    init.handle = VonaHandle::Make(kHandleBank, 0, 1);
    init.callback = &log;
    init.userData = &user;
    init.dataType = Bank::kSoundBank;
    init.file = bytes.data();
    init.size = bytes.size();
    EXPECT_EQ(bank.GetBankNumber(), -1);  // no data yet
    ASSERT_EQ(bank.Initialize(init), 0);
    EXPECT_EQ(bank.GetBankNumber(), 3);
    EXPECT_STREQ(bank.GetName(), "bank");
    bank.AddRef();
    bank.AddRef();
    bank.RequestFinish();
    EXPECT_FALSE(bank.IsDestroyable());
    // Starts as a non-empty handle, so finding it empty afterwards proves that the refused
    // creation cleared it. The refusal comes from the finish request, although the bank still has
    // its data.
    VonaHandle out = VonaHandle::Make(kHandleSound, 1, 1);
    EXPECT_EQ(bank.CreateSound(&out, 0, nullptr, 0, 0), -1);
    EXPECT_TRUE(out.IsEmpty());
    // The two references added above are returned. Only with the count back at zero and the finish
    // requested does the bank become destroyable.
    bank.Release();
    bank.Release();
    EXPECT_TRUE(bank.IsDestroyable());
    bank.OnDestroy();
    ASSERT_EQ(log.destroyed.size(), 1u);
    EXPECT_EQ(log.destroyed[0], &user);

    soundtest::LogCapture capture;
    OnMemoryBank other;
    // Starting from the values that worked above, one field at a time is made wrong, so each
    // refusal has a single cause.
    init.dataType = 7;
    EXPECT_EQ(other.Initialize(init), -1);
    EXPECT_TRUE(capture.Contains("[vona][!!error!!]OnMemoryBank::Initialize unknown data type = 7"));
    init.dataType = Bank::kMusicBank;  // magic "sabf" does not match: refused quietly
    EXPECT_EQ(other.Initialize(init), -1);
    init.dataType = Bank::kSoundBank;
    init.size = bytes.size() - 1;  // the header claims more than was loaded
    EXPECT_EQ(other.Initialize(init), -1);
    EXPECT_TRUE(capture.Contains("bank file is malformed"));
}

TEST(HashTableTest, BucketsAndMoveToFront) {
    struct Entry : IHashObject {
        explicit Entry(int k) : key(k) {}
        int GetHashKey() const override { return key; }
        HashLink& GetHashLink() override { return link; }
        int key;
        HashLink link;
    };
    // The sum is 196615, which is 765 times 257 plus 10, so the expected bucket is the remainder
    // by 257.
    EXPECT_EQ(HashTable::BucketOf(3LL * 65536 + 7), 10);
    HashTable table;
    // 3 and 260 lie 257 apart and share bucket 3, while 5 gets a bucket of its own. Insertion is
    // at the front, so b, added later, comes before a.
    Entry a(3), b(260), c(5);
    table.Insert(&a);
    table.Insert(&b);
    table.Insert(&c);
    EXPECT_EQ(table.Head(3), &b);
    table.MoveToFront(&a);
    EXPECT_EQ(table.Head(3), &a);
    // Moving a to the front keeps b in the chain behind it, which is why removing a below makes b
    // the head again.
    EXPECT_EQ(a.link.next, &b);
    table.Remove(&a);
    EXPECT_EQ(table.Head(3), &b);
    EXPECT_EQ(a.link.bucket, -1);
    table.Remove(&a);  // twice: ignored
    EXPECT_EQ(table.Head(5), &c);
}

// Covers the manager without the engine. Tests call Initialize themselves, because capacity and
// list count differ from one to the next; the tear-down finishes whatever banks they leave.
class BankManagerTest : public ::testing::Test {
protected:
    // Bank bytes must outlive the banks, which the tear-down destroys.
    ByteVector& keep(ByteVector bytes) {
        files_.push_back(std::move(bytes));
        return files_.back();
    }
    // A deque keeps references to its elements valid while more are pushed at the end. A vector
    // could move them when it grows and leave the references from keep dangling.
    std::deque<ByteVector> files_;
    DestroyLog log_;

    void SetUp() override {
        // The count is reset before the hooks go in, so the check at the end of the test starts
        // from zero.
        Hooks::Reset();
        Memory::SetHooks(Hooks::Malloc, Hooks::Free);
    }
    void TearDown() override {
        BankManager::RequestFinishAll();
        // One pass serves one list, so several lists need several passes. The bound of 8 turns a
        // bank that never goes into a failed test instead of an endless loop.
        for (int i = 0; i < 8 && BankManager::GetUsedCount() > 0; ++i) {
            BankManager::Update(0.0f);
        }
        BankManager::Finalize();
        EXPECT_EQ(Hooks::live.load(), 0);
    }
    // The handle must name a loaded bank, as the looked-up pointer is used unchecked. It is
    // dropped together with the lock before the pass that destroys the bank.
    void finishAndUpdate(const VonaHandle& handle) {
        {
            platform::thread::ScopedCriticalSection guard(BankManager::GetLock());
            BankManager::GetBank(handle)->RequestFinish();
        }
        BankManager::Update(0.0f);
    }
};

TEST_F(BankManagerTest, CapacitySerialsAndSlotReuse) {
    ASSERT_EQ(BankManager::Initialize(2, 1), 0);
    ByteVector* files[] = {&keep(SimpleSoundBank(1, {1})), &keep(SimpleSoundBank(2, {1})), &keep(SimpleSoundBank(3, {1}))};
    DestroyLog& log = log_;
    VonaHandle first, second, third;
    ASSERT_EQ(BankManager::LoadSoundBank(&first, files[0]->data(), files[0]->size(), &log, nullptr), 0);
    EXPECT_EQ(first.GetType(), kHandleBank);
    EXPECT_EQ(first.GetSlot(), 0);
    // Serials run on across re-initialisations (a handle from an earlier run
    // never matches), so only their steps are fixed: one per load.
    const uint32_t firstSerial = first.GetSerial();
    EXPECT_NE(firstSerial, 0u);
    ASSERT_EQ(BankManager::LoadSoundBank(&second, files[1]->data(), files[1]->size(), &log, nullptr), 0);
    // Non-empty before the call, so the check below shows that a load refused for lack of room
    // clears the handle.
    third = VonaHandle::Make(kHandleBank, 5, 5);
    EXPECT_EQ(BankManager::LoadSoundBank(&third, files[2]->data(), files[2]->size(), &log, nullptr), -1);
    EXPECT_TRUE(third.IsEmpty());
    EXPECT_EQ(BankManager::GetBankCount(), 2);
    EXPECT_EQ(BankManager::GetByteTotal(), static_cast<int64_t>(files[0]->size() + files[1]->size()));

    // With no references on the bank, a single pass is enough to destroy it, and slot 0 is free
    // for the next load.
    finishAndUpdate(first);
    EXPECT_EQ(log.destroyed.size(), 1u);
    ASSERT_EQ(BankManager::LoadSoundBank(&third, files[2]->data(), files[2]->size(), &log, nullptr), 0);
    EXPECT_EQ(third.GetSlot(), 0);
    // If the first load got serial 10, the second got 11 and this one gets 12: the refused load in
    // between used up none.
    EXPECT_EQ(third.GetSerial(), firstSerial + 2);
    // Held to the end of the body and released before the tear-down runs its update passes.
    platform::thread::ScopedCriticalSection guard(BankManager::GetLock());
    EXPECT_EQ(BankManager::GetBank(first), nullptr);  // stale serial
    EXPECT_NE(BankManager::GetBank(third), nullptr);
    // A handle of another type and a handle whose slot lies beyond the two available both resolve
    // to null.
    EXPECT_EQ(BankManager::GetBank(VonaHandle::Make(kHandleSound, 0, 3)), nullptr);
    EXPECT_EQ(BankManager::GetBank(VonaHandle::Make(kHandleBank, 40, 3)), nullptr);
}

// The capacity of 64 is a total over the three lists, so the 65th load fails whichever list it
// would join.
TEST_F(BankManagerTest, ListsShareCapacityAndAreServedInTurn) {
    ASSERT_EQ(BankManager::Initialize(64, 3), 0);
    EXPECT_EQ(BankManager::GetListCount(), 3);
    std::vector<ByteVector*> files;
    for (int i = 0; i < 64; ++i) {
        files.push_back(&keep(SimpleSoundBank(i, {1})));
    }
    std::vector<VonaHandle> handles(64);
    for (int i = 0; i < 64; ++i) {
        ASSERT_EQ(BankManager::LoadSoundBank(&handles[static_cast<size_t>(i)], files[static_cast<size_t>(i)]->data(),
                                             files[static_cast<size_t>(i)]->size(), nullptr, nullptr), 0) << i;
    }
    ByteVector& extra = keep(SimpleSoundBank(99, {1}));
    VonaHandle none;
    EXPECT_EQ(BankManager::LoadSoundBank(&none, extra.data(), extra.size(), nullptr, nullptr), -1);
    BankManager::RequestFinishAll();
    const int expectedLeft[] = {64 - 22, 64 - 43, 0};  // lists of 22, 21 and 21
    // Each pass destroys the finished banks of one list only: 42 are left after the first, 21
    // after the second and none after the third.
    for (int left : expectedLeft) {
        BankManager::Update(0.0f);
        EXPECT_EQ(BankManager::GetUsedCount(), left);
    }
}

// An id carries the bank number in its upper 16 bits and an item number in the lower 16. For some
// banks the item must be the first one in the file; for the others the bank number alone decides.
TEST_F(BankManagerTest, FindsBanksByNumberAndFirstItem) {
    ASSERT_EQ(BankManager::Initialize(8, 1), 0);
    // The trailing 1 makes this bank compare the item too: id 4:7 finds it, but 4:8 does not,
    // although item 8 is in the file. The plain bank 5 answers even to item 123, which it lacks.
    ByteVector& flagged = keep(SimpleSoundBank(4, {7, 8}, 1));
    ByteVector& plain = keep(SimpleSoundBank(5, {7}));
    // Number 262 shares a bucket with 5, so the lookup has to compare the numbers within the
    // chain.
    ByteVector& sameBucket = keep(SimpleSoundBank(5 + 257, {1}));
    // The two music banks differ in their last argument: with 2 the first item must match, with 1
    // any item number finds the bank.
    ByteVector& music = keep(SimpleMusicBank(6, {3}, 1, 2));
    ByteVector& oldMusic = keep(SimpleMusicBank(9, {3}, 1, 1));
    VonaHandle h[5];
    ByteVector* files[] = {&flagged, &plain, &sameBucket, &music, &oldMusic};
    for (int i = 0; i < 5; ++i) {
        // LoadSoundBank accepts the music files as well; the type check further down shows that
        // the bank takes its data type from the file.
        ASSERT_EQ(BankManager::LoadSoundBank(&h[i], files[i]->data(), files[i]->size(), nullptr, nullptr), 0) << i;
    }
    platform::thread::ScopedCriticalSection guard(BankManager::GetLock());
    const struct {
        uint32_t id;
        int bank;  // index into h, -1 none
    } cases[] = {
        {(4u << 16) + 7, 0}, {(4u << 16) + 8, -1}, {(5u << 16) + 123, 1}, {(262u << 16), 2},
        {(6u << 16) + 3, 3}, {(6u << 16) + 4, -1}, {(9u << 16) + 77, 4}, {(11u << 16), -1},
    };
    for (const auto& c : cases) {
        Bank* found = BankManager::FindBankByNumber(c.id);
        if (c.bank < 0) {
            EXPECT_EQ(found, nullptr) << std::hex << c.id;
        } else {
            ASSERT_NE(found, nullptr) << std::hex << c.id;
            EXPECT_EQ(found->GetHandle(), h[c.bank]) << std::hex << c.id;
        }
    }
    EXPECT_EQ(BankManager::GetBank(h[3])->GetDataType(), Bank::kMusicBank);
    // A bank that is finishing is skipped.
    BankManager::GetBank(h[1])->RequestFinish();
    // The finishing bank has not been destroyed yet, as no pass has run. Its bucket neighbour 262
    // must not be returned in its place.
    EXPECT_EQ(BankManager::FindBankByNumber((5u << 16) + 1), nullptr);
}

TEST_F(BankManagerTest, RefusesMalformedFiles) {
    ASSERT_EQ(BankManager::Initialize(4, 1), 0);
    soundtest::LogCapture capture;
    ByteVector good = SimpleSoundBank(1, {1});
    ByteVector wrongMagic = good;
    wrongMagic[0] = 'x';
    VonaHandle out;
    EXPECT_EQ(BankManager::LoadSoundBank(&out, wrongMagic.data(), wrongMagic.size(), nullptr, nullptr), -1);
    EXPECT_TRUE(capture.Contains("[vona][!!error!!]not a sound or music bank"));
    EXPECT_EQ(BankManager::LoadSoundBank(&out, good.data(), 12, nullptr, nullptr), -1);
    EXPECT_EQ(BankManager::LoadSoundBank(&out, good.data(), good.size() - 1, nullptr, nullptr), -1);
    EXPECT_EQ(BankManager::LoadSoundBank(&out, nullptr, 0, nullptr, nullptr), -1);
    // The reverse of the mixed loading above does not work: the music loader refuses a sound bank.
    EXPECT_EQ(BankManager::LoadMusicBank(&out, good.data(), good.size(), nullptr, nullptr), -1);
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(BankManager::GetUsedCount(), 0);
    EXPECT_EQ(BankManager::Initialize(0, 1), -1);
}

// Prepares the settings but leaves Audio::Create to the tests, so they can change a setting first.
// The settings point into config_, which therefore has to stay in place while they are used.
class AudioBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        config_ = MinimalConfig({10, 20, -1});
        TAVO::Sd::Driver::WASAPI::SetDeviceFactory(devices_.Make());  // no real output in tests
        settings_.mallocHook = Hooks::Malloc;
        settings_.freeHook = Hooks::Free;
        settings_.actionCount = 32;
        settings_.bankCount = 4;
        settings_.bankListCount = 1;
        settings_.configData = config_.data();
        settings_.configSize = config_.size();
        // Passes run only when a test calls UpdateOnce, which lets it check the state between a
        // request and its effect.
        settings_.manualUpdate = true;
    }
    void TearDown() override {
        // Some tests have already destroyed the engine, so this may be a second call. The device
        // factory is reset only after the engine is gone.
        Audio::Destroy();
        TAVO::Sd::Driver::WASAPI::ResetDeviceFactory();
        EXPECT_EQ(Hooks::live.load(), 0);
    }
    mixtest::CaptureFactory devices_;
    ByteVector config_;
    AudioSettings settings_;
};

TEST_F(AudioBankTest, LoadQueryDestroyAndDrainAtShutdown) {
    ASSERT_EQ(Audio::Create(settings_), 0);
    // The configured 10 and 20 plus 32 make 62; the -1 entry adds nothing.
    EXPECT_EQ(Audio::GetSoundCapacity(), 62);
    ByteVector a = SimpleSoundBank(3, {1, 5, 9});
    ByteVector b = SimpleMusicBank(4, {2});
    DestroyLog log;
    VonaHandle bankA, bankB;
    ASSERT_EQ(Audio::LoadBank(&bankA, a.data(), a.size(), &log, &a), 0);
    ASSERT_EQ(Audio::LoadBank(&bankB, b.data(), b.size(), &log, &b), 0);
    EXPECT_TRUE(bankA.IsBankLoaded());
    EXPECT_TRUE(bankB.IsBankLoaded());
    EXPECT_EQ(bankA.GetBankRefCount(), 0);
    EXPECT_FALSE(VonaHandle().IsBankLoaded());
    EXPECT_EQ(bankA.StopBankSounds(0.5f), 0);

    VonaHandle found = VonaHandle::Make(kHandleSound, 9, 9);
    // Two outcomes to keep apart: a known bank without a live sound returns 0 and leaves the
    // handle as it was, while an unknown bank returns -1 and empties it.
    EXPECT_EQ(Audio::FindSoundByNumber(&found, (3 << 16) + 5), 0);  // bank known, nothing alive
    EXPECT_EQ(found, VonaHandle::Make(kHandleSound, 9, 9));
    EXPECT_EQ(Audio::FindSoundByNumber(&found, (8 << 16) + 5), -1);
    EXPECT_TRUE(found.IsEmpty());
    VonaHandle created;
    EXPECT_EQ(Audio::CreateSoundByBankNumber(&created, (8 << 16) + 1, nullptr, 0, 0), -1);

    // With true the call only requests the end and returns without waiting for it.
    EXPECT_EQ(bankA.DestroyBank(true), 0);
    EXPECT_TRUE(bankA.IsBankLoaded());  // gone at the next pass
    Audio::UpdateOnce();
    EXPECT_FALSE(bankA.IsBankLoaded());
    ASSERT_EQ(log.destroyed.size(), 1u);
    EXPECT_EQ(log.destroyed[0], &a);
    EXPECT_EQ(bankA.DestroyBank(false), 0);  // unknown: at once

    // Called here and not left to the tear-down, because the callback writes to log and the bank
    // reads b, both locals of this body.
    EXPECT_EQ(Audio::Destroy(), 0);  // drains the music bank
    ASSERT_EQ(log.destroyed.size(), 2u);
    EXPECT_EQ(log.destroyed[1], &b);
}

// Atomic, so that readings from several threads each advance it. Ten readings amount to one
// second, so a timeout passes by being polled and not by real waiting.
std::atomic<int64_t> gFakeTicks{0};
int64_t advancingTicks() {
    return gFakeTicks.fetch_add(100000000);  // 100 ms per reading
}

TEST_F(AudioBankTest, ShutdownStopsWaitingForABankThatIsNeverReleased) {
    ASSERT_EQ(Audio::Create(settings_), 0);
    ByteVector a = SimpleSoundBank(3, {1});
    DestroyLog log;
    VonaHandle bank;
    ASSERT_EQ(Audio::LoadBank(&bank, a.data(), a.size(), &log, &a), 0);
    {
        platform::thread::ScopedCriticalSection guard(BankManager::GetLock());
        // The count can no longer reach zero, so the bank never becomes destroyable and the drain
        // at shutdown has to run into its time limit.
        BankManager::GetBank(bank)->AddRef();  // a reference nobody gives back
    }
    soundtest::LogCapture capture;
    // Installed only around Destroy, so creation and loading run on the usual clock.
    platform::thread::Clock::setTickSource(advancingTicks);
    EXPECT_EQ(Audio::Destroy(), 0);
    platform::thread::Clock::setTickSource(nullptr);
    EXPECT_TRUE(capture.Contains("[vona][!!error!!]shutdown gave up waiting for 1 banks"));
    ASSERT_EQ(log.destroyed.size(), 1u);  // the owner still gets its bytes back
    EXPECT_EQ(log.destroyed[0], &a);
}

TEST_F(AudioBankTest, WaitingDestroyReturnsOnceTheUpdateThreadFreedTheBank) {
    // Without manual updates the engine's own thread runs the passes, which the waiting call below
    // depends on.
    settings_.manualUpdate = false;
    ASSERT_EQ(Audio::Create(settings_), 0);
    ByteVector a = SimpleSoundBank(3, {1});
    DestroyLog log;
    VonaHandle bank;
    ASSERT_EQ(Audio::LoadBank(&bank, a.data(), a.size(), &log, nullptr), 0);
    // With false the call returns after the bank has been destroyed, so the checks that follow
    // need no pass of their own.
    EXPECT_EQ(bank.DestroyBank(false), 0);
    EXPECT_FALSE(bank.IsBankLoaded());
    EXPECT_EQ(log.destroyed.size(), 1u);
}

}  // namespace
