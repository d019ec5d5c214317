// One engine update pass over full pools: every sound playing a sequence
// whose track holds a voice (a voice layer that only answers), a running
// event and eight playing musics; with the time the pass holds the mixer core lock.
#include "sound/engine/managers/BankManager.h"
#include "sound/engine/EngineConfig.h"
#include "sound/engine/support/Memory.h"
#include "sound/engine/managers/SequenceManager.h"
#include "sound/engine/managers/SoundManager.h"
#include "sound/engine/managers/TrackManager.h"
#include "sound/engine/music/Music.h"
#include "sound/engine/music/MusicManager.h"
#include "sound/engine/objects/Bank.h"
#include "sound/mixer/Category.h"
#include "sound/engine/objects/Sequence.h"
#include "sound/engine/objects/Sound.h"
#include "bench/sound/AcceptingVoices.h"
#include "tests/support/MusicSectionWriter.h"
#include "tests/support/SoundBankWriter.h"
#include "tests/support/SoundConfigWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

using namespace TAVO::Sd;
namespace sf = soundfixture;

// Measures one complete engine update with many sounds and eight musics alive at once. Config,
// categories and managers come up first, then the voice layer, then a sound bank and a music bank
// built in memory, from which the instances are created and started. Each iteration updates the
// categories, banks, sounds, musics, sequences and tracks in that order, and the track update is
// also timed by itself. Counters are read while the pools are still filled, and then everything is
// taken down in reverse order of setup.
constexpr int kMusics = 8;
constexpr float kPass = 0.01f;


void BM_UpdatePassFullPools(benchmark::State& state) {
    // Set before any engine call, so that the managers' allocations go through malloc and free.
    Memory::SetHooks(std::malloc, std::free);
    const int sounds = static_cast<int>(state.range(0));
    // Category 0 holds the sounds, category 1 the musics.
    const sf::ByteVector config = sf::MinimalConfig({sounds, kMusics});
    Driver::LoadConfig(config.data(), config.size());
    Driver::Category::InitializeAll(Driver::GetConfigFile());
    Driver::BankManager::Initialize(4, 1);
    // The 32 is headroom above what the categories admit. With 128 sounds and 8 musics n is 168,
    // and the sequence and track pools are sized at 336.
    const int n = Driver::GetConfigFile().GetTotalCategoryCapacity() + 32;
    Driver::SoundManager::Initialize(n);
    Driver::SequenceManager::Initialize(2 * n);
    Driver::TrackManager::Initialize(2 * n, 2 * n);
    Magi::MusicManager::Initialize(32, kMusics);
    soundbench::AcceptingVoices voices;
    // Installed before any sound or music is created, so their voices come from this layer from
    // the start.
    Driver::VoiceLayer::Install(&voices);

    // One sound whose sequence keys a material track for ever.
    sf::SoundSpec sound;
    sound.sequences = {0};
    sf::BankHeader header;
    header.bankNumber = 1;
    sf::MaterialSpec material;
    material.data = sf::ByteVector(64, 0);
    sf::ByteVector keyOn = sf::Command(Driver::Sequence::kKeyOn, 16).U32(4, 0);
    // Used twice below: it closes the sequence after the key-on, and it is the command data given
    // to the track record.
    sf::ByteVector end = sf::Command(Driver::Sequence::kEnd, 4);
    // The bank bytes, like the config and the music bank, are locals of this function and so
    // outlive the Finalize calls at its end. Moving them into a shorter scope would be wrong if
    // the engine keeps pointers into them.
    sf::ByteVector bank = sf::BankFile(
        header, {{"snd ", sf::TableChunk({sf::SoundRecord(sound)})},
                 {"seq ", sf::TableChunk({sf::SequenceRecord(0, sf::Concat({keyOn, end}))})},
                 {"trk ", sf::TableChunk({sf::TrackRecord(1, 0, 1, end)})},
                 {"mtrl", sf::TableChunk({sf::MaterialRecord(material)})}});
    VonaHandle bankHandle;
    Driver::BankManager::LoadSoundBank(&bankHandle, bank.data(), bank.size(), nullptr, nullptr);
    sf::MusicWithSectionsSpec musicSpec;
    sf::SectionSpec section;
    section.layers.resize(2);
    section.endTiming = Magi::Timing{1, 0, 0}.ToWord();  // one bar of 120 bpm
    section.meters = {sf::MeterSpec()};
    musicSpec.sections = {section};
    // Puts the musics in the category with room for kMusics, so they do not use up the sounds'
    // places.
    musicSpec.category = 1;
    sf::ByteVector musicBank = sf::MusicBankOf(2, {sf::MusicWithSections(musicSpec)});
    VonaHandle musicBankHandle;
    Driver::BankManager::LoadMusicBank(&musicBankHandle, musicBank.data(), musicBank.size(), nullptr, nullptr);
    {
        // The bank pointers are looked up and used while this lock is held. The block ends before
        // the timed loop, so the lock is not held across the passes.
        platform::thread::ScopedCriticalSection guard(Driver::BankManager::GetLock());
        Driver::Bank* soundBank = Driver::BankManager::GetBank(bankHandle);
        for (int i = 0; i < sounds; ++i) {
            VonaHandle handle;
            soundBank->CreateSound(&handle, 0, nullptr, 0, 0);
            // A sound that could not be created is skipped without an error; the "sounds" counter
            // then shows fewer than the argument asked for.
            if (Driver::Sound* s = Driver::SoundManager::GetSound(handle)) {
                s->Play(0.0f, 0.0f, -1);
            }
        }
        Driver::Bank* musics = Driver::BankManager::GetBank(musicBankHandle);
        for (int i = 0; i < kMusics; ++i) {
            VonaHandle handle;
            Magi::MusicManager::CreateMusic(&handle, musics, 0, 0, 0);
            if (Magi::Music* music = Magi::MusicManager::GetMusic(handle)) {
                music->Play(0.0f, 0.0f);
            }
        }
    }
    // The track pass holds the mixer core lock from start to end: the time
    // a render pass may find the lock taken.
    double coreLockSeconds = 0.0;
    for (auto _ : state) {
        Driver::Category::UpdateAll(kPass);
        Driver::BankManager::Update(kPass);
        Driver::SoundManager::Update(kPass);
        Magi::MusicManager::Update(kPass);
        Driver::SequenceManager::Update(kPass);
        // Both clock reads fall inside the iteration, so their small cost is part of the reported
        // pass time as well.
        const auto lockStart = std::chrono::steady_clock::now();
        Driver::TrackManager::Update(kPass);
        coreLockSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - lockStart).count();
    }
    // The sum is turned into microseconds and divided by the iterations: 0.002 s over 1000 passes
    // reports 2.
    state.counters["coreLockHold_us"] =
        benchmark::Counter(coreLockSeconds * 1e6, benchmark::Counter::kAvgIterations);
    // Both used counts must be read before the Finalize calls below, which take the pools down.
    state.counters["sounds"] = Driver::SoundManager::GetUsedCount();
    state.counters["musics"] = Magi::MusicManager::GetUsedCount();  // all still playing
    // Uninstalled first, because voices is a local and the engine must not keep its address after
    // the function returns.
    Driver::VoiceLayer::Install(nullptr);
    // Exactly the reverse of the setup order: musics came up last and go first, and the config,
    // loaded first, is unloaded last.
    Magi::MusicManager::Finalize();
    Driver::TrackManager::Finalize();
    Driver::SequenceManager::Finalize();
    Driver::SoundManager::Finalize();
    Driver::BankManager::Finalize();
    Driver::Category::FinalizeAll();
    Driver::UnloadConfig();
}
// The argument sets the sound count only. The musics stay at eight, so the difference between the
// two runs comes from the sounds and the pools sized for them.
BENCHMARK(BM_UpdatePassFullPools)->ArgName("sounds")->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

}  // namespace
