// Instruments of a music bank: made by the instrument manager when the
// engine asks for instruments, played and stopped by commands 45 and 46,
// their material chosen by their record's rule and their lead-in laid on
// the followed music's next sync point; ended, with their music, when their
// bank must go.
#include "sound/engine/ActionTable.h"
#include "sound/engine/managers/BankManager.h"
#include "sound/engine/music/Instrument.h"
#include "sound/engine/music/InstrumentManager.h"
#include "sound/engine/objects/Bank.h"
#include "tests/sound/MusicTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace musictest;
using Magi::Instrument;
using Magi::InstrumentManager;

constexpr int kBar = Magi::kGridOneBar;
constexpr int kBeat = Magi::kGridOneBeat;
constexpr uint32_t kLeadIn = 4800;  // samples of each material before its sync point
constexpr int kLoopingMaterial = 4;

// Says what it was told, in order.
class InstrumentNotes : public Magi::MusicListener {
public:
    int OnStarted(int userValue) override { return Note("started " + std::to_string(userValue)); }
    int OnReleased(int userValue) override { return Note("released " + std::to_string(userValue)); }
    int OnSectionChanged(int) override { return 0; }
    int OnTiming(const Timing&, int) override { return 0; }
    std::vector<std::string> heard;

private:
    int Note(const std::string& what) {
        heard.push_back(what);
        return 0;
    }
};

// The silent materials and one more that loops.
std::vector<ByteVector> MaterialsWithALoop() {
    std::vector<ByteVector> materials = SilentMaterials(kMaterials);
    sf::MaterialSpec looping;
    looping.number = kLoopingMaterial;
    looping.data = ByteVector(64, 0);
    looping.loopStart = 0;
    looping.loopEnd = 15;
    materials.push_back(sf::MaterialRecord(looping));
    return materials;
}

class InstrumentTest : public MusicEngineTest {
protected:
    void SetUp() override {
        MusicEngineTest::SetUp();
        ASSERT_EQ(InstrumentManager::Initialize(4), 0);
    }
    void TearDown() override {
        InstrumentManager::Finalize();
        MusicEngineTest::TearDown();
    }

    // The two-section music playing at samples, on a bank with these
    // instruments.
    Music* PlayMusic(const std::vector<ByteVector>& instruments, double position, VonaHandle* handle) {
        LoadMusic(twoSectionMusic(), instruments, MaterialsWithALoop());
        Music* music = NewMusic(handle);
        EXPECT_EQ(music->Play(0.0f, 0.0f), 0);
        Step(*music, position);
        return music;
    }
    VonaHandle NewInstrument(int index) {
        VonaHandle handle;
        EXPECT_EQ(InstrumentManager::CreateInstrument(&handle, bank_, index, 7, &listener_), 0);
        return handle;
    }

    static void Command(int type, const VonaHandle& target, const std::vector<uint32_t>& args) {
        Driver::ACTION action;
        action.type = type;
        action.SetTarget(target);
        for (size_t i = 0; i < args.size(); ++i) {
            action.args[i] = args[i];
        }
        Driver::ExecuteAction(action, 0.0f);
    }
    // Command 45: follow music, semitones, at sync type.
    static void PlayCommand(const VonaHandle& instrument, const VonaHandle& music, int semitones, int syncType) {
        Command(45, instrument,
                {music.w0, music.w1, 0, static_cast<uint32_t>(syncType) << 16 | static_cast<uint16_t>(semitones)});
    }

    InstrumentNotes listener_;
};

TEST_F(InstrumentTest, TheManagerServesAnEngineThatAsksForInstruments) {
    VonaHandle music;
    PlayMusic({sf::InstrumentRecord(0, 0, {{0, 1}})}, 0.0, &music);
    const int references = bank_->GetRefCount();
    const VonaHandle first = NewInstrument(0);
    EXPECT_EQ(first.GetType(), kHandleInstrument);
    ASSERT_NE(InstrumentManager::GetInstrument(first), nullptr);
    EXPECT_EQ(bank_->GetRefCount(), references + 1);

    LogCapture log;
    VonaHandle none;
    EXPECT_EQ(InstrumentManager::CreateInstrument(&none, bank_, 1, 0), -1);
    EXPECT_TRUE(log.Contains("[vona][!!error!!]instrument number is out of range. number = 1, NumInstruments = 1"));
    EXPECT_TRUE(none.IsEmpty());
    for (int i = 1; i < InstrumentManager::kCapacity; ++i) {
        NewInstrument(0);
    }
    EXPECT_EQ(InstrumentManager::CreateInstrument(&none, bank_, 0, 0), -1) << "all 32 in use";
    EXPECT_EQ(InstrumentManager::GetInstrument(music), nullptr) << "a music handle names no instrument";

    // Stopped and released by the next update: the handle no longer resolves.
    Command(11, first, {Driver::FloatWord(0.0f), Driver::IntWord(-1)});
    InstrumentManager::Update(0.01f);
    EXPECT_EQ(InstrumentManager::GetInstrument(first), nullptr);
    EXPECT_EQ(InstrumentManager::GetUsedCount(), InstrumentManager::kCapacity - 1);
    EXPECT_EQ(listener_.heard, std::vector<std::string>{"released 7"});
    const VonaHandle reused = NewInstrument(0);
    EXPECT_EQ(reused.GetSlot(), first.GetSlot());
    EXPECT_EQ(InstrumentManager::GetInstrument(first), nullptr) << "a new serial in the old slot";

    InstrumentManager::Finalize();
    EXPECT_FALSE(InstrumentManager::IsInitialized());
    EXPECT_EQ(InstrumentManager::Initialize(0), -1) << "an engine that asks for no instruments has none";
    EXPECT_FALSE(InstrumentManager::IsInitialized());
    EXPECT_EQ(bank_->GetRefCount(), references);
}

// Command 45 plays the chosen material a number of semitones away, started
// so that its lead-in ends on the followed music's next sync point.
TEST_F(InstrumentTest, PlayLaysTheLeadInOnTheMusicsNextSyncPoint) {
    struct Case {
        const char* what;
        int selectionType;
        float value;  // command 25 before the play
        int syncType;
        int semitones;
        int material;
        float pitch;
        int32_t startDelay;
    };
    const Case cases[] = {
        // At sample 30,000: the next bar at 96,000 starts a bar (entry 0);
        // an octave up the lead-in is 2,400 music samples, the delay
        // 96,000 - 30,000 - 2,400 = 63,600, twice that in the voice's samples.
        {"on the bar", 4, 0.0f, kBar, 12, 2, 2.0f, 127200},
        // The next beat at 48,000 is not on a bar (entry 1); an octave down
        // the lead-in is 9,600 music samples: 48,000 - 39,600 = 8,400.
        {"off the bar", 4, 0.0f, kBeat, -12, 3, 0.5f, 4200},
        // By value: 0.5 weighs 50, past the first entry's 30.
        {"by value", 3, 0.5f, kBar, 0, 3, 1.0f, 96000 - 30000 - 4800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VonaHandle music;
        Music* followed =
            PlayMusic({sf::InstrumentRecord(0, c.selectionType, {{30, 2, kLeadIn}, {70, 3, kLeadIn}})}, 30000, &music);
        listener_.heard.clear();
        const VonaHandle handle = NewInstrument(0);
        Command(25, handle, {Driver::FloatWord(c.value)});
        PlayCommand(handle, music, c.semitones, c.syncType);
        Instrument* instrument = InstrumentManager::GetInstrument(handle);
        ASSERT_NE(instrument, nullptr);
        EXPECT_EQ(instrument->GetPlayState(), Driver::SoundBase::kPlaying);
        EXPECT_EQ(listener_.heard, std::vector<std::string>{"started 7"});
        FakeVoiceLayer::Voice* voice = voices_.Find(instrument->GetVoice());
        ASSERT_NE(voice, nullptr);
        EXPECT_EQ(voice->material, c.material);
        EXPECT_EQ(voice->track, handle) << "the voice belongs to the instrument";
        EXPECT_FLOAT_EQ(voice->pitch, c.pitch);
        EXPECT_EQ(voice->startDelay, c.startDelay);
        EXPECT_TRUE(voice->playing);
        // A second play of a playing instrument changes nothing.
        PlayCommand(handle, music, 0, kBeat);
        EXPECT_EQ(instrument->GetVoice(), voices_.order.back());
        Command(11, handle, {Driver::FloatWord(0.0f), Driver::IntWord(-1)});
        InstrumentManager::Update(0.01f);
        followed->Stop(0.0f, -1);
        MusicManager::Update(0.01f);
    }
}

// Command 46 lets a looping voice play out; the instrument ends when its
// voice has.
TEST_F(InstrumentTest, StopLetsALoopingVoicePlayOutAndTheInstrumentEndsWithIt) {
    VonaHandle music;
    PlayMusic({sf::InstrumentRecord(0, 0, {{0, kLoopingMaterial}}), sf::InstrumentRecord(1, 0, {{0, 1}})}, 30000,
              &music);
    const VonaHandle looping = NewInstrument(0);
    const VonaHandle plain = NewInstrument(1);
    PlayCommand(looping, music, 0, kBar);
    PlayCommand(plain, music, 0, kBar);
    Instrument* loopingInstrument = InstrumentManager::GetInstrument(looping);
    Instrument* plainInstrument = InstrumentManager::GetInstrument(plain);
    ASSERT_NE(loopingInstrument, nullptr);
    ASSERT_NE(plainInstrument, nullptr);
    EXPECT_EQ(loopingInstrument->Stop(), 0);  // through the command below as well
    Command(46, looping, {});
    Command(46, plain, {});
    EXPECT_EQ(voices_.Find(loopingInstrument->GetVoice())->loop, 0);
    EXPECT_EQ(voices_.Find(plainInstrument->GetVoice())->loop, -1) << "a voice that does not loop is left alone";
    EXPECT_EQ(plainInstrument->Stop(), -1);
    Command(46, VonaHandle::Make(kHandleInstrument, 30, 99), {});  // names nothing: nothing happens

    InstrumentManager::Update(0.01f);
    EXPECT_NE(InstrumentManager::GetInstrument(looping), nullptr) << "still playing out";
    voices_.Find(loopingInstrument->GetVoice())->alive = false;
    InstrumentManager::Update(0.01f);
    EXPECT_EQ(InstrumentManager::GetInstrument(looping), nullptr);
    EXPECT_NE(InstrumentManager::GetInstrument(plain), nullptr);
}

// A music bank asked to go lets its music and instrument fade as they
// were told, and ends them when its grace is up if the fades would outlast it.
TEST_F(InstrumentTest, ABankAskedToGoCutsFadesThatOutlastItsGrace) {
    constexpr float kHour = 3600.0f;
    constexpr float kStep = 0.25f;
    constexpr int kGracePasses = static_cast<int>(Driver::Bank::kFinishGraceSeconds / kStep);
    const auto pass = [] {
        Driver::BankManager::Update(kStep);
        MusicManager::Update(kStep);
        InstrumentManager::Update(kStep);
    };
    VonaHandle music;
    Music* followed = PlayMusic({sf::InstrumentRecord(0, 0, {{0, 1}})}, 30000, &music);
    const VonaHandle handle = NewInstrument(0);
    PlayCommand(handle, music, 0, kBar);
    Instrument* instrument = InstrumentManager::GetInstrument(handle);
    ASSERT_NE(instrument, nullptr);
    ASSERT_EQ(instrument->GetPlayState(), Driver::SoundBase::kPlaying);
    followed->Stop(kHour, -1);
    instrument->Stop(kHour, -1);
    const int voices = voices_.AliveCount();
    bank_->RequestFinish();
    for (int n = 0; n + 1 < kGracePasses; ++n) pass();
    EXPECT_NE(MusicManager::GetMusic(music), nullptr);
    EXPECT_NE(InstrumentManager::GetInstrument(handle), nullptr);
    EXPECT_EQ(voices_.AliveCount(), voices);
    pass();
    EXPECT_EQ(MusicManager::GetMusic(music), nullptr);
    EXPECT_EQ(InstrumentManager::GetInstrument(handle), nullptr);
    EXPECT_EQ(voices_.AliveCount(), 0);
    pass();
    EXPECT_EQ(Driver::BankManager::GetUsedCount(), 0);
}

}  // namespace
