// A music engine over fake voices, a music bank made from section specs,
// and a two-section music most music tests start from.
#pragma once

#include "sound/engine/music/Music.h"
#include "sound/engine/music/MusicManager.h"
#include "tests/sound/SoundEngineFixture.h"
#include "tests/support/MusicSectionWriter.h"

#include <memory>
#include <vector>

namespace musictest {

using namespace soundtest;
using Magi::Music;
using Magi::MusicManager;
using Magi::Timing;
namespace sf = soundfixture;

constexpr int kMusicBankNumber = 7;
constexpr uint32_t kRate = 48000;
// 120 bpm, 4 units a beat, 16 a bar: a bar is 2 s.
constexpr uint32_t kSamplesPerBar = 2 * kRate;
constexpr int kMaterials = 4;

inline sf::LayerSpec layerAt(int material, uint32_t startSample, int kind = 0, uint32_t length = 4 * kSamplesPerBar) {
    sf::LayerSpec layer;
    layer.material = material;
    layer.kind = kind;
    layer.startSample = startSample;
    layer.length = length;
    return layer;
}

// Section 0: three layers starting at 0, 0.5 s and 1.5 s, four bars long,
// moving on to section 1. Section 1 loops on itself over bars 1 to 3.
inline sf::MusicWithSectionsSpec twoSectionMusic() {
    sf::MusicWithSectionsSpec spec;
    sf::SectionSpec first;
    first.index = 0;
    first.nextSection = 1;
    first.endSample = 4 * kSamplesPerBar;
    first.endTiming = Timing{4, 0, 0}.ToWord();
    first.layers = {layerAt(0, 0), layerAt(1, kRate / 2), layerAt(2, 3 * kRate / 2)};
    first.meters = {sf::MeterSpec()};
    sf::SectionSpec looped = first;
    looped.index = 1;
    looped.nextSection = 1;
    looped.loopStart = kSamplesPerBar;
    looped.loopEnd = 3 * kSamplesPerBar;
    looped.layers = {layerAt(3, 0)};
    spec.sections = {first, looped};
    spec.modes = {sf::ModeSpec(), sf::ModeSpec()};
    spec.endMethods = {{1, 0.0f}};
    return spec;
}

// One section of four bars that loops on itself, its layer owning the
// position, leaving for other sections at the next bar.
inline sf::MusicWithSectionsSpec oneLoopingSectionMusic() {
    constexpr int kSyncBar = 7;
    sf::MusicWithSectionsSpec spec = twoSectionMusic();
    spec.sections.resize(1);
    sf::SectionSpec& section = spec.sections[0];
    section.nextSection = 0;
    section.loopEnd = section.endSample;
    section.layers = {layerAt(0, 0, 1, section.endSample)};
    section.syncType = kSyncBar;
    return spec;
}

class MusicEngineTest : public SoundEngineTest {
protected:
    void SetUp() override {
        StartEngine({8});
        ASSERT_EQ(MusicManager::Initialize(32, 8), 0);
    }
    void TearDown() override {
        MusicManager::Finalize();
        SoundEngineTest::TearDown();
    }

    // The bank of one music on silent materials (or those given), with the
    // instruments given.
    void LoadMusic(const sf::MusicWithSectionsSpec& spec, const std::vector<ByteVector>& instruments = {},
                   const std::vector<ByteVector>& materials = SilentMaterials(kMaterials)) {
        // Every loaded bank keeps its bytes until the test ends.
        bankBytes_.push_back(std::make_unique<ByteVector>(
            sf::MusicBankOf(kMusicBankNumber, {sf::MusicWithSections(spec)}, materials, instruments)));
        ByteVector& bytes = *bankBytes_.back();
        VonaHandle handle;
        ASSERT_EQ(Driver::BankManager::LoadMusicBank(&handle, bytes.data(), bytes.size(),
                                                     nullptr, nullptr),
                  0);
        platform::thread::ScopedCriticalSection guard(Driver::BankManager::GetLock());
        bank_ = Driver::BankManager::GetBank(handle);
    }

    Music* NewMusic(VonaHandle* handle) {
        EXPECT_EQ(MusicManager::CreateMusic(handle, bank_, 0, 0, 0), 0);
        return MusicManager::GetMusic(*handle);
    }

    FakeVoiceLayer::Voice& LayerVoice(const Music& music, int layer) {
        return *voices_.Find(music.currentVoices_[layer]);
    }

    // One update pass with layer 0's voice at this play position.
    void Step(Music& music, double position, float dt = 0.01f) {
        LayerVoice(music, 0).position = position;
        MusicManager::Update(dt);
    }

    // Loads the music, plays it and runs one pass with layer 0 here.
    Music* LoadAndPlay(const sf::MusicWithSectionsSpec& spec, double position) {
        LoadMusic(spec);
        VonaHandle handle;
        Music* music = NewMusic(&handle);
        EXPECT_EQ(music->Play(0.0f, 0.0f), 0);
        Step(*music, position);
        return music;
    }

    std::vector<std::unique_ptr<ByteVector>> bankBytes_;
    Driver::Bank* bank_ = nullptr;
};

}  // namespace musictest
