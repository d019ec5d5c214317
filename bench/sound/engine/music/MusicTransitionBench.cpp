// The music update pass with eight musics in the middle of a section
// change: each has its next section's voices sounding before the entry
// (the crossfade state), so every pass reads both sections' positions,
// keeps the exit's loops in check and sets every layer's volume.
#include "sound/engine/managers/BankManager.h"
#include "sound/engine/EngineConfig.h"
#include "sound/engine/support/Memory.h"
#include "sound/engine/music/Music.h"
#include "sound/engine/music/MusicManager.h"
#include "sound/engine/objects/Bank.h"
#include "sound/mixer/Category.h"
#include "bench/sound/AcceptingVoices.h"
#include "tests/support/MusicSectionWriter.h"
#include "tests/support/SoundBankWriter.h"
#include "tests/support/SoundConfigWriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace TAVO::Sd;
namespace sf = soundfixture;

constexpr int kTransitionMusics = 8;
constexpr int kTransitionLayers = 4;
constexpr float kTransitionPass = 0.01f;
constexpr uint32_t kTransitionBar = 96000;  // 120 bpm at 48 kHz
// Every voice reads this far into its section: past the new section's
// seek, before its entry, so the crossfade state holds.
constexpr double kTransitionPosition = 1000.0;


sf::MusicWithSectionsSpec transitioningMusic() {
    sf::SectionSpec first;
    first.index = 0;
    first.nextSection = 0;
    first.endSample = 4 * kTransitionBar;
    first.loopEnd = first.endSample;
    first.endTiming = Magi::Timing{4, 0, 0}.ToWord();
    for (int i = 0; i < kTransitionLayers; ++i) {
        first.layers.push_back({0, 1, 0, first.endSample});
    }
    first.meters = {sf::MeterSpec()};
    first.syncType = 7;  // the next bar
    sf::SectionSpec second = first;
    second.index = 1;
    second.nextSection = 1;
    second.entrySample = kTransitionBar;  // a bar of pickup
    second.fadeInTime = 1.0f;
    second.fadeOutTime = 1.0f;
    sf::MusicWithSectionsSpec spec;
    spec.sectionVersion = 9;
    spec.sections = {first, second};
    spec.category = 0;
    return spec;
}

void BM_MusicPassInTransition(benchmark::State& state) {
    Memory::SetHooks(std::malloc, std::free);
    const sf::ByteVector config = sf::MinimalConfig({kTransitionMusics});
    Driver::LoadConfig(config.data(), config.size());
    Driver::Category::InitializeAll(Driver::GetConfigFile());
    Driver::BankManager::Initialize(4, 1);
    Magi::MusicManager::Initialize(64, kTransitionMusics);
    soundbench::AcceptingVoices voices(kTransitionPosition);
    Driver::VoiceLayer::Install(&voices);
    sf::MaterialSpec material;
    material.data = sf::ByteVector(64, 0);
    sf::ByteVector bank =
        sf::MusicBankOf(2, {sf::MusicWithSections(transitioningMusic())}, {sf::MaterialRecord(material)});
    VonaHandle bankHandle;
    Driver::BankManager::LoadMusicBank(&bankHandle, bank.data(), bank.size(), nullptr, nullptr);
    Magi::Music* musics[kTransitionMusics] = {};
    {
        platform::thread::ScopedCriticalSection guard(Driver::BankManager::GetLock());
        Driver::Bank* musicBank = Driver::BankManager::GetBank(bankHandle);
        for (Magi::Music*& music : musics) {
            VonaHandle handle;
            Magi::MusicManager::CreateMusic(&handle, musicBank, 0, 0, 0);
            music = Magi::MusicManager::GetMusic(handle);
            if (music != nullptr) {
                music->Play(0.0f, 0.0f);
            }
        }
    }
    // Two passes find the first meter; then every music is sent on.
    Magi::MusicManager::Update(kTransitionPass);
    Magi::MusicManager::Update(kTransitionPass);
    for (Magi::Music* music : musics) {
        if (music != nullptr) {
            music->SetNextSection(1);
        }
    }
    Magi::MusicManager::Update(kTransitionPass);
    for (auto _ : state) {
        Magi::MusicManager::Update(kTransitionPass);
    }
    int crossfading = 0;
    for (Magi::Music* music : musics) {
        crossfading += music != nullptr && music->transitionState_ == 6 ? 1 : 0;
    }
    state.counters["crossfading"] = crossfading;  // all eight
    Driver::VoiceLayer::Install(nullptr);
    Magi::MusicManager::Finalize();
    Driver::BankManager::Finalize();
    Driver::Category::FinalizeAll();
    Driver::UnloadConfig();
}
BENCHMARK(BM_MusicPassInTransition)->Unit(benchmark::kMicrosecond);

}  // namespace
