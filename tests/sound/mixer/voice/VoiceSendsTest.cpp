// The send list a voice builds from its owner's record: the main send to the
// record's bus, then one send per aux bus the record names. A bus byte that
// reads negative as a signed byte (0xFE) is no send at all, and a music
// record from before aux sends existed has none.
#include "sound/engine/music/Music.h"
#include "sound/engine/music/MusicManager.h"
#include "sound/mixer/BusGraph.h"
#include "sound/mixer/Core.h"
#include "sound/mixer/voice/Voice.h"
#include "sound/output/OutputDriver.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/sound/MusicTestFixture.h"
#include "tests/support/MemoryBankStandIn.h"

#include <memory>
#include <ostream>
#include <vector>

namespace voicesendstest {

using namespace soundtest;
using namespace TAVO::Sd::Driver;
namespace sf = soundfixture;
namespace WASAPI = TAVO::Sd::Driver::WASAPI;

constexpr int kMusicBankNumber = 7;
constexpr float kAuxLevel = 0.25f;
// No send on aux 0, bus 1 on aux 1.
const std::vector<sf::AuxSendSpec> kNoneThenBus1 = {{0xFE, 0.5f}, {1, kAuxLevel}};

// The sound, sequence, track and music managers over a bus graph of two
// buses (bus 1 feeding the master bus 0) on a capture device.
class VoiceSendsTest : public SoundEngineTest {
protected:
    void SetUp() override {
        WASAPI::SetDeviceFactory(factory_.Make());
        extraConfigChunks_ = {{"bus ", sf::TableChunk({sf::BusRecordWithEffects(0, -1, 1.0f, {}, {}),
                                                       sf::BusRecordWithEffects(1, 0, 1.0f, {}, {})})}};
        StartEngine({8}, 4);
        ASSERT_EQ(Magi::MusicManager::Initialize(8, 8), 0);
        ASSERT_EQ(BusGraph::CreateInstance(), 0);
        MixerSettings mixer;
        mixer.sourceVoiceCount = 4;
        ASSERT_EQ(BusGraph::GetInstance()->Initialize(mixer), 0);
        ASSERT_EQ(BusGraph::GetInstance()->GetBusCount(), 2);
        sf::MaterialSpec material;
        material.data = ByteVector(64, 0);
        material_ = sf::MaterialRecord(material);
    }
    void TearDown() override {
        for (Voice* voice : voices) {
            DestroyObject(voice);
        }
        BusGraph::DestroyInstance();
        Magi::MusicManager::Finalize();
        SoundEngineTest::TearDown();
        WASAPI::ResetDeviceFactory();
    }

    // The track a sound with these aux sends keys when it plays.
    VonaHandle SoundTrack(const std::vector<sf::AuxSendSpec>& sends) {
        BankSpec spec = HoldingBank({64});
        spec.sounds[0].auxSends = sends;
        Play(LoadBank(spec), 0);
        Pass(0.01f);
        EXPECT_EQ(voices_.order.size(), 1u);
        return voices_.order.empty() ? VonaHandle() : voices_.Nth(0).track;
    }

    // A music of this record version with these aux sends.
    VonaHandle MusicOf(int version, const std::vector<sf::AuxSendSpec>& sends) {
        sf::MusicWithSectionsSpec spec = musictest::twoSectionMusic();
        spec.version = version;
        spec.auxSends = sends;
        musicBanks_.push_back(std::make_unique<ByteVector>(
            sf::MusicBankOf(kMusicBankNumber, {sf::MusicWithSections(spec)}, SilentMaterials(musictest::kMaterials))));
        ByteVector& bytes = *musicBanks_.back();
        VonaHandle bank;
        EXPECT_EQ(BankManager::LoadMusicBank(&bank, bytes.data(), bytes.size(), nullptr, nullptr), 0);
        platform::thread::ScopedCriticalSection guard(BankManager::GetLock());
        VonaHandle music;
        EXPECT_EQ(Magi::MusicManager::CreateMusic(&music, BankManager::GetBank(bank), 0, 0, 0), 0);
        return music;
    }

    // A voice for owner, routed by the owner's record.
    Voice* VoiceOf(const VonaHandle& owner) {
        Voice* voice = CreateObject<Voice>();
        voices.push_back(voice);
        VoiceInitParam param;
        param.voiceHandle = VonaHandle::Make(kHandleVoice, 0, 1);
        param.ownerHandle = owner;
        param.material = AudioBinaryFile::Material(RecordView(material_.data(), material_.size()));
        param.bank = &bank_;
        EXPECT_EQ(voice->Initialize(param), 0);
        return voice;
    }

    struct Send {
        int bus;  // -1: not a bus of the graph
        float level;
        bool operator==(const Send& other) const { return bus == other.bus && level == other.level; }
        friend std::ostream& operator<<(std::ostream& out, const Send& send) {
            return out << "bus " << send.bus << " at " << send.level;
        }
    };
    // The voice's sends in order, each by the bus it goes to.
    static std::vector<Send> SendsOf(Voice* voice) {
        std::vector<Send> sends;
        Core::ICoreSourceVoice* core = voice->GetCoreVoice();
        if (core == nullptr) {
            return sends;
        }
        for (int i = 0; i < core->GetOutputCount(); ++i) {
            Core::SendEntry entry;
            EXPECT_EQ(core->GetOutput(i, &entry), 0);
            int bus = -1;
            for (int b = 0; b < BusGraph::GetInstance()->GetBusCount(); ++b) {
                if (BusGraph::GetBusVoice(b) == entry.voice) {
                    bus = b;
                }
            }
            sends.push_back({bus, entry.level});
        }
        return sends;
    }

    mixtest::CaptureFactory factory_;
    sf::MemoryBankStandIn bank_;
    ByteVector material_;
    std::vector<std::unique_ptr<ByteVector>> musicBanks_;
    std::vector<Voice*> voices;
};

TEST_F(VoiceSendsTest, ANegativeAuxBusIsNoSendAndAnOldMusicHasNoAuxSends) {
    LogCapture log;
    const std::vector<Send> mainAndBus1 = {{0, 1.0f}, {1, kAuxLevel}};
    const std::vector<Send> mainOnly = {{0, 1.0f}};
    struct Case {
        const char* owner;
        VonaHandle handle;
        std::vector<Send> sends;
    } cases[] = {
        {"sound", SoundTrack(kNoneThenBus1), mainAndBus1},
        {"music", MusicOf(13, kNoneThenBus1), mainAndBus1},
        {"music of version 3", MusicOf(3, kNoneThenBus1), mainOnly},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.handle.IsEmpty()) << c.owner;
        EXPECT_EQ(SendsOf(VoiceOf(c.handle)), c.sends) << c.owner;
    }
    EXPECT_FALSE(log.Contains("bus access overrun"));
}

}  // namespace voicesendstest
