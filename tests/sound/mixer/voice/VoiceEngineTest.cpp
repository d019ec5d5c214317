/*
 * Plays a sound bank built in memory through the engine's managers, real voices and a bus graph,
 * then checks the captured output and the manager dump. The bank holds one chain: sound 0, its
 * sequence, one track and one 16-bit material. Each step updates the managers, then the voices,
 * then the bus graph, while audio moves only when a test pumps the capture device.
 */
#include "sound/engine/managers/ManagerDump.h"
#include "sound/mixer/BusGraph.h"
#include "sound/mixer/Core.h"
#include "sound/mixer/voice/VoiceManager.h"
#include "sound/output/OutputDriver.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/sound/SoundEngineFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace soundtest;
namespace WASAPI = TAVO::Sd::Driver::WASAPI;

// The engine's managers with real voices on a bus graph whose output is a
// capture device.
class VoiceEngineTest : public SoundEngineTest {
protected:
    void SetUp() override {
        // The factory is set before the engine and bus graph start, so whatever output they open
        // is a capture device.
        WASAPI::SetDeviceFactory(factory_.Make());
        StartEngine({8}, 4);
        ASSERT_EQ(Driver::BusGraph::CreateInstance(), 0);
        Driver::MixerSettings mixer;
        mixer.sourceVoiceCount = 4;
        ASSERT_EQ(Driver::BusGraph::GetInstance()->Initialize(mixer), 0);
        ASSERT_EQ(Driver::VoiceManager::Initialize(4), 0);
    }
    void TearDown() override {
        // Voices go while the bus graph they play on still exists; the device factory is reset
        // last, once nothing uses it.
        Driver::VoiceManager::Finalize();
        Driver::BusGraph::DestroyInstance();
        SoundEngineTest::TearDown();
        WASAPI::ResetDeviceFactory();
    }

    // Sound 0 keys material track 0 playing material 0: `frames` of a sine.
    VonaHandle LoadSineBank(int frames) {
        std::vector<int16_t> samples(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            // The peak is 8000 of 32768, about 0.24 of full scale, well above the 0.05 the
            // playback test asks for.
            samples[static_cast<size_t>(i)] = static_cast<int16_t>(8000.0 * std::sin(i * 0.1));
        }
        soundfixture::MaterialSpec material;
        material.data.resize(samples.size() * 2);
        std::memcpy(material.data.data(), samples.data(), material.data.size());
        soundfixture::SoundSpec sound;
        sound.sequences = {0};
        soundfixture::BankHeader header;
        header.bankNumber = 1;
        // The file's bytes stay in banks_ because LoadSoundBank is handed only a pointer to them.
        banks_.push_back(std::make_unique<ByteVector>(soundfixture::BankFile(
            header, {{"snd ", soundfixture::TableChunk({soundfixture::SoundRecord(sound)})},
                     {"seq ", soundfixture::TableChunk({soundfixture::SequenceRecord(0, soundfixture::Concat({KeyOn(0), End()}))})},
                     {"trk ", soundfixture::TableChunk({soundfixture::TrackRecord(1, 0, 1, End())})},
                     {"mtrl", soundfixture::TableChunk({soundfixture::MaterialRecord(material)})}})));
        VonaHandle handle;
        EXPECT_EQ(Driver::BankManager::LoadSoundBank(&handle, banks_.back()->data(), banks_.back()->size(), nullptr,
                                                     nullptr),
                  0);
        return handle;
    }

    // Pass runs first, so a voice that a track creates in it is updated in the same step.
    void PassWithVoices(float elapsed) {
        Pass(elapsed);
        Driver::VoiceManager::Update(elapsed);
        Driver::BusGraph::GetInstance()->Update(elapsed);
    }

    mixtest::CaptureFactory factory_;
};

TEST_F(VoiceEngineTest, AMaterialTrackPlaysItsMaterialToTheDeviceAndTheSoundEnds) {
    const VonaHandle bank = LoadSineBank(600);
    const VonaHandle sound = Play(bank, 0);
    ASSERT_NE(Get(sound), nullptr);
    for (int i = 0; i < 3; ++i) {
        PassWithVoices(0.01f);
    }
    ASSERT_EQ(Driver::VoiceManager::GetCount(), 1);

    // The renderer starts asynchronously: poll for at most 2000 sleeps of 1 ms before pumping.
    for (int i = 0; i < 2000 && WASAPI::GetRenderer(1)->GetState() != WASAPI::AudioRenderer::kRunning; ++i) {
        platform::thread::sleepMs(1);
    }
    platform::audio::CaptureDevice* device = factory_.Latest();
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->pump(6), 6);
    float peak = 0.0f;
    for (float v : device->captured()) {
        peak = std::fmax(peak, std::fabs(v));
    }
    EXPECT_GT(peak, 0.05f);

    // The voice has run out: it goes, then its track and sound follow.
    for (int i = 0; i < 20 && Get(sound) != nullptr; ++i) {
        PassWithVoices(0.01f);
    }
    EXPECT_EQ(Driver::VoiceManager::GetCount(), 0);
    EXPECT_EQ(Get(sound), nullptr);
}

TEST_F(VoiceEngineTest, TheManagerDumpGivesEachManagersUsageThenItsObjects) {
    // A long material on a device that is not pumped here, so the voice is still alive when the
    // dump is taken.
    const VonaHandle bank = LoadSineBank(48000);
    Play(bank, 0);
    PassWithVoices(0.01f);
    ASSERT_EQ(Driver::VoiceManager::GetCount(), 1);

    LogCapture log;
    Driver::DumpManagers();
    // Category capacity 8 plus 32 sounds; twice that many sequences and
    // tracks; four voices.
    const std::vector<std::string> usage = {
        "[vona][info][BankManager] using(strm) 1(0)/32", "[vona][info][SoundManager] using 1/40",
        "[vona][info][SequenceManager] using 1/80",      "[vona][info][TrackManager] using(void) 1(1)/80",
        "[vona][info][VoiceManager] using 1/4",
    };
    std::vector<std::string> usageLines;
    std::string afterVoiceUsage;
    const std::vector<std::string> lines = log.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        // Cuts trailing newlines. For a line of nothing else, find_last_not_of gives npos, and
        // npos + 1 wraps to 0, leaving an empty string.
        const std::string line = lines[i].substr(0, lines[i].find_last_not_of('\n') + 1);
        if (line.find("] using") == std::string::npos) {
            continue;
        }
        usageLines.push_back(line);
        if (line.find("[VoiceManager]") != std::string::npos && i + 1 < lines.size()) {
            afterVoiceUsage = lines[i + 1];
        }
    }
    EXPECT_EQ(usageLines, usage);
    // rfind from position 0 can match only at the start, so a result of 0 means the line has this
    // prefix.
    EXPECT_EQ(afterVoiceUsage.rfind("[vona][info][voice] h:", 0), 0u) << afterVoiceUsage;
}

}  // namespace
