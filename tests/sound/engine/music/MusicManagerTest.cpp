// The music manager: musics made from a music bank by position or by their
// own number, the track budget, release of ended musics and their handles,
// and update passes that meet musics still being built.
#include "sound/engine/music/Music.h"
#include "sound/engine/music/MusicManager.h"
#include "tests/sound/SoundEngineFixture.h"
#include "tests/support/MusicSectionWriter.h"

#include <atomic>
#include <thread>

namespace {

using namespace soundtest;
using Magi::Music;
using Magi::MusicManager;
namespace sf = soundfixture;

constexpr int kMusicBankNumber = 6;
constexpr int kCapacity = 8;
// LoadMusics compares its budget argument with this value to decide whether to initialize the
// manager again, so SetUp and the default argument must share this one constant.
constexpr int kTrackBudget = 32;

// The layers and the meter keep their default contents. What varies is the number of layers, which
// is what the track count is taken from.
sf::SectionSpec sectionOfLayers(int layers) {
    sf::SectionSpec section;
    section.layers.resize(static_cast<size_t>(layers));
    section.meters = {sf::MeterSpec()};
    return section;
}

// One section is made for each entry of layers, in that order; the order matters, since
// CountTracks gives {2, 3} and {3, 2} different totals. The number is the music's own number,
// which need not match its position in the bank.
sf::MusicWithSectionsSpec musicOfLayers(int number, const std::vector<int>& layers) {
    sf::MusicWithSectionsSpec spec;
    spec.number = number;
    for (int count : layers) {
        spec.sections.push_back(sectionOfLayers(count));
    }
    return spec;
}

class MusicManagerTest : public SoundEngineTest {
protected:
    void SetUp() override {
        StartEngine({8});
        ASSERT_EQ(MusicManager::Initialize(kTrackBudget, kCapacity), 0);
    }
    void TearDown() override {
        // The music manager goes down before the engine that the base class tears down, the
        // reverse of the order in SetUp.
        MusicManager::Finalize();
        SoundEngineTest::TearDown();
    }

    // A budget other than the default initializes the manager a second time with the new limit, so
    // this has to come before any music is created. The returned bank is looked up under the bank
    // lock, but the tests then use the pointer after the lock is released.
    Driver::Bank* LoadMusics(const std::vector<ByteVector>& musics, int budget = kTrackBudget) {
        if (budget != kTrackBudget) {
            EXPECT_EQ(MusicManager::Initialize(budget, kCapacity), 0);
        }
        // The bytes are held by the fixture and so outlive this call. Each vector sits behind its
        // own pointer, so its address stays the same when banks_ grows.
        banks_.push_back(std::make_unique<ByteVector>(sf::MusicBankOf(kMusicBankNumber, musics)));
        VonaHandle handle;
        EXPECT_EQ(Driver::BankManager::LoadMusicBank(&handle, banks_.back()->data(), banks_.back()->size(), nullptr,
                                                     nullptr),
                  0);
        platform::thread::ScopedCriticalSection guard(Driver::BankManager::GetLock());
        return Driver::BankManager::GetBank(handle);
    }
};

// The total is the widest section plus the width that was widest before the last raise, as two
// sections can sound at once during a transition. For {2, 3} that is 3 + 2 = 5; for {3, 2} nothing
// is raised after the first section, so it stays 3. A transition instrument adds one track.
// Instrument 0 is a valid one, and -1 means none.
TEST_F(MusicManagerTest, CountsTheTracksAMusicReserves) {
    struct Case {
        std::vector<int> layers;
        int sectionInstrument;
        int modeInstrument;
        int modes;
        int tracks;
    } cases[] = {
        {{2, 3}, -1, -1, 1, 5},  // widest 3, 2 before the last raise
        {{3, 3}, -1, -1, 1, 6},  // a match counts as a raise
        {{3, 2}, -1, -1, 1, 3},
        {{1}, 0, -1, 1, 2},      // a section transition instrument
        {{1}, -1, 4, 2, 2},      // a mode transition instrument
        {{1}, -1, 4, 1, 1},      // one mode has no transitions
    };
    for (const Case& c : cases) {
        sf::MusicWithSectionsSpec spec = musicOfLayers(0, c.layers);
        spec.transitionInstrument = c.sectionInstrument;
        sf::ModeSpec mode;
        mode.transitionInstrument = c.modeInstrument;
        // Every mode gets the same instrument, so the last two rows differ only in the number of
        // modes: 2 tracks with two modes, 1 with a single mode.
        spec.modes.assign(static_cast<size_t>(c.modes), mode);
        ByteVector bytes = sf::MusicWithSections(spec);
        const MabFile::Music music(RecordView(bytes.data(), bytes.size()));
        EXPECT_EQ(MusicManager::CountTracks(music), c.tracks) << c.layers.size() << " sections";
    }
}

TEST_F(MusicManagerTest, CreatesByPositionAndByOwnNumberUpToItsCapacity) {
    Driver::Bank* bank = LoadMusics({sf::MusicWithSections(musicOfLayers(11, {1})),
                                     sf::MusicWithSections(musicOfLayers(12, {1}))});
    ASSERT_NE(bank, nullptr);
    VonaHandle byNumber;
    // Adding kSearchByNumber makes the argument an own number instead of a position. Own number 12
    // belongs to the second record, so the music reports position 1.
    ASSERT_EQ(MusicManager::CreateMusic(&byNumber, bank, MusicManager::kSearchByNumber + 12, 0, 0), 0);
    EXPECT_EQ(byNumber.GetType(), kHandleMusic);
    {
        platform::thread::ScopedCriticalSection guard(MusicManager::GetLock());
        Music* music = MusicManager::GetMusic(byNumber);
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music->GetNumber(), 1);  // the record's position
        EXPECT_EQ(music->GetPlayState(), Driver::SoundBase::kInitialized);
        EXPECT_EQ(music->GetType(), 2);
        // The id holds the bank number in the upper half and the music's own number in the lower
        // 16 bits. Number 11 is in the bank too, but no music has been created from it yet, so
        // that search finds nothing.
        EXPECT_EQ(MusicManager::FindMusic(kMusicBankNumber << 16 | 12), music);
        EXPECT_EQ(MusicManager::FindMusic(kMusicBankNumber << 16 | 11), nullptr);
    }
    // One slot is already taken, so seven more fill all eight. They all come from position 0: one
    // record can back several musics at the same time.
    std::vector<VonaHandle> more(kCapacity - 1);
    for (VonaHandle& handle : more) {
        ASSERT_EQ(MusicManager::CreateMusic(&handle, bank, 0, 0, 0), 0);
    }
    VonaHandle ninth;
    EXPECT_EQ(MusicManager::CreateMusic(&ninth, bank, 0, 0, 0), -1);
    EXPECT_EQ(MusicManager::GetUsedCount(), kCapacity);
}

TEST_F(MusicManagerTest, RefusedCreationsGiveEverythingBack) {
    sf::MusicWithSectionsSpec old = musicOfLayers(3, {2});
    old.sectionVersion = 6;  // not readable
    Driver::Bank* bank = LoadMusics({sf::MusicWithSections(musicOfLayers(1, {2})), sf::MusicWithSections(old)});
    LogCapture log;
    // The first three rows fail the range check; an own number that is not in the bank turns into
    // position -1 and is reported as such. The last row names an existing record and fails later,
    // on its section version, with a result code of its own. The log is shared by all rows, so
    // each message has to be distinct.
    struct Case {
        int number;
        int result;
        const char* message;
    } cases[] = {
        {5, -1, "music number is out of range. number = 5, NumMusics = 2"},
        {2, -1, "music number is out of range. number = 2, NumMusics = 2"},
        {MusicManager::kSearchByNumber + 9, -1, "music number is out of range. number = -1, NumMusics = 2"},
        {1, Music::kVersionRefused, "section header is not readable version! version = 6, readable = 7"},
    };
    for (const Case& c : cases) {
        VonaHandle handle;
        EXPECT_EQ(MusicManager::CreateMusic(&handle, bank, c.number, 0, 0), c.result) << c.number;
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
        EXPECT_EQ(MusicManager::GetMusic(handle), nullptr);
        EXPECT_EQ(MusicManager::GetUsedCount(), 0);
        EXPECT_EQ(MusicManager::GetTrackSum(), 0u);
    }
    EXPECT_EQ(bank->GetRefCount(), 0);
}

// Each music reserves 3 + 2 = 5 tracks. The first stays within the budget of 8; the second brings
// the sum to 10, which logs the warning but still returns 0. The budget therefore does not limit
// creation, while the number of slots does.
TEST_F(MusicManagerTest, OverTheTrackBudgetWarnsAndStillCreates) {
    Driver::Bank* bank = LoadMusics({sf::MusicWithSections(musicOfLayers(0, {2, 3}))}, 8);
    LogCapture log;
    VonaHandle first;
    VonaHandle second;
    ASSERT_EQ(MusicManager::CreateMusic(&first, bank, 0, 0, 0), 0);
    EXPECT_FALSE(log.Contains("exceeded"));
    ASSERT_EQ(MusicManager::CreateMusic(&second, bank, 0, 0, 0), 0);
    EXPECT_TRUE(log.Contains("track count( = 10 ) exceeded numMusicTracks( = 8 )!"));
    EXPECT_EQ(MusicManager::GetTrackSum(), 10u);
    EXPECT_NE(MusicManager::GetMusic(second), nullptr);
}

TEST_F(MusicManagerTest, EndedMusicsAreReleasedAndTheirHandlesStopResolving) {
    Driver::Bank* bank = LoadMusics({sf::MusicWithSections(musicOfLayers(0, {2}))});
    VonaHandle old;
    ASSERT_EQ(MusicManager::CreateMusic(&old, bank, 0, 0, 0), 0);
    EXPECT_EQ(bank->GetRefCount(), 1);
    EXPECT_EQ(MusicManager::GetTrackSum(), 2u);
    {
        platform::thread::ScopedCriticalSection guard(MusicManager::GetLock());
        // Stop without a fade ends the music, but its slot, its tracks and its bank reference are
        // given back only by the next Update.
        MusicManager::GetMusic(old)->Stop(0.0f, -1);
    }
    MusicManager::Update(0.01f);
    EXPECT_EQ(MusicManager::GetMusic(old), nullptr);
    EXPECT_EQ(MusicManager::GetTrackSum(), 0u);
    EXPECT_EQ(bank->GetRefCount(), 0);
    VonaHandle reused;
    ASSERT_EQ(MusicManager::CreateMusic(&reused, bank, 0, 0, 0), 0);
    // The new music gets the same slot, so the old handle can fail to resolve only if more than
    // the slot number is compared. Without that, a stale handle would reach the wrong music.
    EXPECT_EQ(reused.GetSlot(), old.GetSlot());
    EXPECT_EQ(MusicManager::GetMusic(old), nullptr);
    EXPECT_NE(MusicManager::GetMusic(reused), nullptr);
}

TEST_F(MusicManagerTest, AStopWithAFadeEndsOnceSilent) {
    Driver::Bank* bank = LoadMusics({sf::MusicWithSections(musicOfLayers(0, {1}))});
    VonaHandle handle;
    ASSERT_EQ(MusicManager::CreateMusic(&handle, bank, 0, 0, 0), 0);
    Music* music = MusicManager::GetMusic(handle);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->Pause(0.0f, -1), 0);
    EXPECT_EQ(music->GetPauseState(), Driver::SoundBase::kPaused);
    EXPECT_EQ(music->Resume(0.0f, -1), 0);
    EXPECT_EQ(music->Stop(0.05f, -1), 0);
    EXPECT_EQ(music->GetPlayState(), Driver::SoundBase::kStopping);
    // The zero fade does not cut the running stop short: the state stays kStopping and is not
    // moved to kEnded.
    EXPECT_EQ(music->Stop(0.0f, -1), 0);  // a second stop changes nothing
    EXPECT_EQ(music->GetPlayState(), Driver::SoundBase::kStopping);
    // Never played, its play fade is already at 0: the next pass ends it.
    MusicManager::Update(0.01f);
    EXPECT_EQ(MusicManager::GetMusic(handle), nullptr);
}

// A result of -1 does not tell whether the music goes on. An unknown method type returns -1 yet
// stops the music, while an index outside the list returns -1 and leaves it as it was.
TEST_F(MusicManagerTest, EndMethods) {
    sf::MusicWithSectionsSpec spec = musicOfLayers(0, {1});
    spec.endMethods = {{1, 0.0f}, {1, 0.5f}, {9, 0.0f}};
    sf::MusicWithSectionsSpec without = musicOfLayers(1, {1});
    Driver::Bank* bank = LoadMusics({sf::MusicWithSections(spec), sf::MusicWithSections(without)});
    LogCapture log;
    struct Case {
        int music;
        int method;
        int result;
        int state;
        const char* message;
    } cases[] = {
        {0, 0, 0, Driver::SoundBase::kEnded, nullptr},      // fade 0: ended within the call
        {0, 1, 0, Driver::SoundBase::kStopping, nullptr},   // fades out, the update ends it
        {0, 2, -1, Driver::SoundBase::kEnded, "Music::End unknown method type = 9, try stop."},
        {0, 3, -1, Driver::SoundBase::kInitialized, "Invalid method index = 3"},
        {1, 0, -1, Driver::SoundBase::kInitialized, "Invalid method index = 0"},  // a music without end methods
    };
    for (const Case& c : cases) {
        VonaHandle handle;
        ASSERT_EQ(MusicManager::CreateMusic(&handle, bank, c.music, 0, 0), 0);
        Music* music = MusicManager::GetMusic(handle);
        EXPECT_EQ(music->End(c.method), c.result) << c.method;
        EXPECT_EQ(music->GetPlayState(), c.state) << c.method;
        if (c.message != nullptr) {
            EXPECT_TRUE(log.Contains(c.message)) << c.message;
        }
        // This ends the musics that an invalid index left untouched. For the one already stopping
        // it changes nothing, but that music never played, so its fade is at 0 and the Update
        // below releases it. Each row thus starts with no music in use.
        music->Stop(0.0f, -1);
        MusicManager::Update(0.01f);
    }
    EXPECT_EQ(MusicManager::GetUsedCount(), 0);
}

TEST_F(MusicManagerTest, UpdatePassesMeetCreationsOnAnotherThread) {
    Driver::Bank* bank = LoadMusics({sf::MusicWithSections(musicOfLayers(0, {4, 4, 4}))});
    std::atomic<bool> done{false};
    std::thread updates([&] {
        while (!done.load()) {
            MusicManager::Update(0.001f);
        }
    });
    for (int round = 0; round < 300; ++round) {
        VonaHandle handle;
        // A failed creation is tolerated: stopped musics keep their slots until the other thread's
        // next pass, so all eight can be taken for a moment.
        if (MusicManager::CreateMusic(&handle, bank, 0, 0, 0) == 0) {
            // The lock is held from the lookup until Stop returns, because the updating thread
            // releases a music once it has ended and the pointer would no longer be valid.
            platform::thread::ScopedCriticalSection guard(MusicManager::GetLock());
            if (Music* music = MusicManager::GetMusic(handle)) {
                music->Stop(0.0f, -1);
            }
        }
    }
    // The flag has to be set before the join, or the loop would never finish. The last music may
    // have been stopped after the thread's final pass, so one more Update is needed before the
    // counts can be expected to be 0.
    done.store(true);
    updates.join();
    MusicManager::Update(0.001f);
    EXPECT_EQ(MusicManager::GetUsedCount(), 0);
    EXPECT_EQ(MusicManager::GetTrackSum(), 0u);
}

}  // namespace
