// Configuration events run over update passes, and sound macros filtering
// the live sounds and acting on them, on a started engine in manual update
// mode with a recording voice layer.
#include "sound/engine/ActionQueue.h"
#include "sound/engine/Audio.h"
#include "sound/engine/objects/EventManager.h"
#include "sound/engine/objects/MacroManager.h"
#include "sound/engine/support/NameBuffer.h"
#include "sound/output/OutputDriver.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/sound/SoundEngineFixture.h"

#include <string>

namespace {

using namespace soundtest;
using soundfixture::Bytes;
using soundfixture::Concat;

constexpr int kBankNumber = 3;
constexpr float kMacroPass = 0.016f;

uint32_t soundId(int number) {
    return static_cast<uint32_t>(kBankNumber) << 16 | static_cast<uint32_t>(number);
}

// An event command: +1 header size, +2 type, +4 data size, arguments from +6.
Bytes EventCommand(int type, size_t size = 16) {
    Bytes command(size);
    command.U8(0, 0).U8(1, 8).U16(2, static_cast<unsigned>(type)).U16(4, static_cast<unsigned>(size - 8));
    return command;
}
ByteVector EventWait(uint32_t ms) { return EventCommand(2).U32(8, ms); }
ByteVector EventPlay(int number) { return EventCommand(3, 24).U32(8, soundId(number)); }
ByteVector EventStop(int number) { return EventCommand(4).U32(8, soundId(number)); }
ByteVector EventEnd() { return EventCommand(1, 8); }

// A macro command: +1 header size, +2 type, +3 data size, +4 comparison,
// +5 mode or operand, +6 selector, +8 and +12 values.
Bytes MacroCommand(int type, int comparison = 0, int operand = 0, int selector = 0) {
    Bytes command(16);
    command.U8(1, 8).U8(2, static_cast<unsigned>(type)).U8(3, 8).U8(4, static_cast<unsigned>(comparison));
    command.U8(5, static_cast<unsigned>(operand)).U8(6, static_cast<unsigned>(selector));
    return command;
}
ByteVector MacroEnd() { return MacroCommand(1); }
ByteVector MacroRecord(const ByteVector& commands) {
    return Bytes(16).U16(2, 16).Raw(16, commands);
}

enum Comparison { kEqual = 0, kNotEqual = 1, kGreater = 2, kGreaterEqual = 3, kLess = 4, kLessEqual = 5 };

class EventMacroTest : public ::testing::Test {
protected:
    // Starts the engine with these events and macros (macro 0 means none,
    // so the list starts at number 1).
    void Start(const std::vector<ByteVector>& events, const std::vector<ByteVector>& macros, int startMacro = 0) {
        Hooks::Reset();
        std::vector<ByteVector> macroRecords = {MacroRecord(MacroEnd())};
        macroRecords.insert(macroRecords.end(), macros.begin(), macros.end());
        config_ = soundfixture::ConfigFileBytes({{"ctgr", soundfixture::TableChunk({soundfixture::CategoryRecord(16)})},
                                                 {"bus ", soundfixture::PackedChunk({})},
                                                 {"evt ", soundfixture::TableChunk(events)},
                                                 {"mcr ", soundfixture::TableChunk(macroRecords)}});
        settings_.mallocHook = Hooks::Malloc;
        settings_.freeHook = Hooks::Free;
        settings_.actionCount = 64;
        settings_.bankCount = 4;
        settings_.trackCount = 16;
        settings_.eventCount = 4;
        settings_.configData = config_.data();
        settings_.configSize = config_.size();
        settings_.manualUpdate = true;
        Driver::WASAPI::SetDeviceFactory(devices_.Make());
        ASSERT_EQ(Audio::Create(settings_), 0);
        started_ = true;
        Driver::VoiceLayer::Install(&voices_);
        BankSpec spec = HoldingBank({5, 5, 5});
        spec.bankNumber = kBankNumber;
        spec.tracks[0] = soundfixture::TrackRecord(1, 0, kBankNumber, End());
        spec.sounds[0].startMacro = startMacro;
        spec.sounds[1].startMacro = startMacro;
        bytes_ = spec.Build();
        ASSERT_EQ(Audio::LoadBank(&bank_, bytes_.data(), bytes_.size(), nullptr, nullptr), 0);
    }
    void TearDown() override {
        if (!started_) {
            return;
        }
        Audio::Destroy();
        Driver::WASAPI::ResetDeviceFactory();
        Driver::VoiceLayer::Install(nullptr);
        EXPECT_EQ(Hooks::live.load(), 0);
    }

    // Creates sound `number` and plays it through its handle; one pass.
    VonaHandle PlaySound(int number) {
        VonaHandle sound;
        EXPECT_EQ(bank_.CreateSound(&sound, number, nullptr, 0, 0), 0);
        sound.Play(0.0f, 0.0f, -1);
        Audio::UpdateOnce();
        return sound;
    }

    static int LiveSounds() { return Driver::SoundManager::GetUsedCount(); }

    FakeVoiceLayer voices_;
    mixtest::CaptureFactory devices_;
    ByteVector config_;
    ByteVector bytes_;
    AudioSettings settings_;
    VonaHandle bank_;
    bool started_ = false;
};

TEST_F(EventMacroTest, ZeroWaitThenPlaySoundsInThePassTheEventStarts) {
    Start({soundfixture::EventRecord("fanfare", Concat({EventWait(0), EventPlay(0), EventEnd()}))}, {});
    // What the engine does for a queued start by name.
    ASSERT_EQ(Driver::SubmitAction(52, [](Driver::ACTION& action) { action.name = NameBuffer::Acquire("fanfare"); }), 0);
    Audio::UpdateOnce();
    EXPECT_EQ(voices_.order.size(), 1u);
    EXPECT_EQ(Driver::EventManager::GetRunningCount(), 0);  // it ended in the same pass
}

TEST_F(EventMacroTest, WaitsCreditTheTimeOverdueFromEarlierPasses) {
    Start({soundfixture::EventRecord("steps", Concat({EventWait(10), EventWait(10), EventPlay(0), EventEnd()}))}, {});
    ASSERT_EQ(Driver::EventManager::StartEvent("steps"), 0);
    EXPECT_EQ(Driver::EventManager::GetRunningCount(), 1);
    Driver::EventManager::Update(kMacroPass);  // first wait over, 6 ms credited
    EXPECT_EQ(LiveSounds(), 0);
    Driver::EventManager::Update(0.003f);  // 4 ms of the second wait remain
    EXPECT_EQ(LiveSounds(), 0);
    Driver::EventManager::Update(0.0015f);
    EXPECT_EQ(LiveSounds(), 1);
    Driver::EventManager::Update(kMacroPass);  // finished: gone
    EXPECT_EQ(Driver::EventManager::GetRunningCount(), 0);
}

TEST_F(EventMacroTest, MalformedEventsEndWithoutHanging) {
    ByteVector zeroLength(8, 0);  // header and data size 0: read for ever
    // A play whose data runs past the command area: never read, never run.
    const ByteVector cutShort = EventCommand(3, 24).U32(8, soundId(0)).U16(4, 100);
    Start({soundfixture::EventRecord("stuck", Concat({zeroLength, EventPlay(0)})),
           soundfixture::EventRecord("endless", Concat({EventPlay(0)})),
           soundfixture::EventRecord("cut short", Concat({cutShort})),
           soundfixture::EventRecord("stop nothing", Concat({EventStop(1), EventPlay(0), EventEnd()}))},
          {});
    LogCapture log;
    struct Case {
        const char* name;
        int result;
        int sounds;
        const char* message;
    } cases[] = {
        {"stuck", -1, 0, "can't find CONFIG_EVENT_COMMAND_END"},
        {"endless", -1, 1, "can't find CONFIG_EVENT_COMMAND_END"},
        {"cut short", -1, 1, "commandReadPos_ = 108"},
        {"stop nothing", 0, 2, "Event command failed!"},  // a failed command is logged, the event goes on
        {"no such event", -1, 2, "Can't find event name : no such event"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Driver::EventManager::StartEvent(c.name), c.result) << c.name;
        EXPECT_EQ(LiveSounds(), c.sounds) << c.name;
        EXPECT_TRUE(log.Contains(c.message)) << c.name;
        EXPECT_EQ(Driver::EventManager::GetRunningCount(), 0) << c.name;
    }
}

TEST_F(EventMacroTest, NamesInOneBucketAreToldApartByTheirBytes) {
    EXPECT_EQ(Driver::EventNameHash("ab"), 97u * 138u + 98u);
    // Two names of one bucket.
    std::string first;
    std::string second;
    for (int i = 0; i < 2000 && second.empty(); ++i) {
        for (int j = 0; j < i && second.empty(); ++j) {
            const std::string a = "e" + std::to_string(i);
            const std::string b = "e" + std::to_string(j);
            if (HashTable::BucketOf(Driver::EventNameHash(a.c_str())) == HashTable::BucketOf(Driver::EventNameHash(b.c_str()))) {
                first = a;
                second = b;
            }
        }
    }
    ASSERT_FALSE(second.empty());
    Start({soundfixture::EventRecord(first, Concat({EventPlay(0), EventEnd()})),
           soundfixture::EventRecord(second, Concat({EventPlay(1), EventPlay(1), EventEnd()}))},
          {});
    ASSERT_EQ(Driver::EventManager::StartEvent(second.c_str()), 0);
    EXPECT_EQ(LiveSounds(), 2);
    ASSERT_EQ(Driver::EventManager::StartEvent(first.c_str()), 0);
    EXPECT_EQ(LiveSounds(), 3);
}

TEST_F(EventMacroTest, IdentityLimitRefusesTheFourthInstance) {
    // Keep the targets with the own identifier, refuse when 3 or more remain.
    const ByteVector macro = Concat({MacroCommand(18, kEqual, 1).U32(8, 0),
                                     MacroCommand(161, kGreaterEqual, 3), MacroEnd()});
    Start({}, {MacroRecord(macro)}, 1);
    const VonaHandle other = PlaySound(1);  // the same macro, another identifier
    std::vector<VonaHandle> sounds;
    for (int i = 0; i < 4; ++i) {
        sounds.push_back(PlaySound(0));
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sounds[i].GetState(), 2) << i;
    }
    Audio::UpdateOnce();
    EXPECT_EQ(sounds[3].GetState(), 0);  // refused, ended and gone
    EXPECT_EQ(other.GetState(), 2);
}

TEST_F(EventMacroTest, PanningArcWrapsPastTheEnd) {
    // Arc from 0.8, 0.5 long (to 1, then -1 to -0.7): its targets get a
    // macro volume of 0.5 when sound 0 starts.
    const ByteVector macro = Concat({MacroCommand(24, kEqual, 0).F32(8, 0.8f).F32(12, 0.5f),
                                     MacroCommand(163, kGreaterEqual, 0).F32(8, 0.5f).F32(12, 0.0f), MacroEnd()});
    Start({}, {MacroRecord(macro)}, 1);
    const float pans[] = {0.9f, -0.9f, 0.0f};
    std::vector<VonaHandle> targets;
    for (float pan : pans) {
        VonaHandle sound = PlaySound(2);  // no macro of its own
        platform::thread::ScopedCriticalSection guard(Driver::SoundManager::GetLock());
        Driver::SoundManager::GetSound(sound)->SetPanning(pan, 1.0f, 0.0f, 0.0f);
        targets.push_back(sound);
    }
    PlaySound(0);
    platform::thread::ScopedCriticalSection guard(Driver::SoundManager::GetLock());
    const float outside = Driver::SoundManager::GetSound(targets[2])->GetVolume();
    ASSERT_GT(outside, 0.0f);
    EXPECT_FLOAT_EQ(Driver::SoundManager::GetSound(targets[0])->GetVolume(), 0.5f * outside);
    EXPECT_FLOAT_EQ(Driver::SoundManager::GetSound(targets[1])->GetVolume(), 0.5f * outside);
}

// The start-value action sets the delay the own sound's sequences start
// with: k x the first value, plus the second with the command's flag byte
// set; k follows the comparison, the target count and the operand.
TEST_F(EventMacroTest, StartValueSetsTheOwnSequenceDelay) {
    const struct {
        int comparison, operand, flag, others;
        float delay;
    } cases[] = {
        {kGreaterEqual, 0, 1, 0, 1 * 0.5f + 0.25f},  // k = count + 1 - operand
        {kGreaterEqual, 1, 0, 2, 2 * 0.5f},          // no flag: no second value
        {kGreater, 0, 1, 2, 2 * 0.5f + 0.25f},       // k = count - operand
        {kEqual, 0, 1, 0, 1 * 0.5f + 0.25f},         // k = 1
        {kLess, 5, 0, 2, 2 * 0.5f},                  // any other: k = count
    };
    for (const auto& c : cases) {
        ByteVector command = MacroCommand(165, c.comparison, c.operand).F32(8, 0.5f).F32(12, 0.25f);
        command[0] = static_cast<uint8_t>(c.flag);
        Start({}, {MacroRecord(Concat({command, MacroEnd()}))}, 1);
        for (int i = 0; i < c.others; ++i) PlaySound(2);  // targets without a macro
        const VonaHandle sound = PlaySound(0);
        {
            platform::thread::ScopedCriticalSection guard(Driver::SoundManager::GetLock());
            const Driver::SoundBase* own = Driver::SoundManager::GetSound(sound);
            ASSERT_NE(own, nullptr);
            EXPECT_FLOAT_EQ(own->GetSequenceDelay(), c.delay) << c.comparison << " " << c.others;
        }
        TearDown();
        started_ = false;
    }
}

TEST_F(EventMacroTest, QuietestStopOnAnEmptySetRefusesTheOwnSound) {
    const ByteVector macro = Concat({MacroCommand(160, kGreaterEqual, 0, 2).F32(8, 0.0f), MacroEnd()});
    Start({}, {MacroRecord(macro)}, 1);
    const VonaHandle sound = PlaySound(0);
    Audio::UpdateOnce();
    EXPECT_EQ(sound.GetState(), 0);
    EXPECT_TRUE(voices_.order.empty());
}

TEST_F(EventMacroTest, MacroWalkStopsAtAZeroLengthCommand) {
    const ByteVector macro = Concat({ByteVector(16, 0), MacroCommand(161, kGreaterEqual, 0), MacroEnd()});
    Start({}, {MacroRecord(macro)}, 1);
    const VonaHandle sound = PlaySound(0);
    EXPECT_EQ(sound.GetState(), 2);  // the refusal behind it is never read
}

TEST_F(EventMacroTest, MacroNumberBeyondTheMacrosFails) {
    Start({}, {}, 9);
    VonaHandle sound;
    ASSERT_EQ(bank_.CreateSound(&sound, 0, nullptr, 0, 0), 0);
    platform::thread::ScopedCriticalSection guard(Driver::SoundManager::GetLock());
    EXPECT_EQ(Driver::MacroManager::ExecuteMacro(*Driver::SoundManager::GetSound(sound), 0), -1);
}

}  // namespace
