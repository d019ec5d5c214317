// One engine update pass over full pools: every sound playing a sequence
// whose track holds a voice (a voice layer that only answers), a running
// event and eight musics.
#include "sound/engine/BankManager.h"
#include "sound/engine/EngineConfig.h"
#include "sound/engine/Memory.h"
#include "sound/engine/SequenceManager.h"
#include "sound/engine/SoundManager.h"
#include "sound/engine/TrackManager.h"
#include "sound/engine/music/MusicManager.h"
#include "sound/engine/objects/Bank.h"
#include "sound/engine/objects/Category.h"
#include "sound/engine/objects/Sequence.h"
#include "sound/engine/objects/Sound.h"
#include "sound/engine/objects/VoiceLayer.h"
#include "tests/support/MusicSectionWriter.h"
#include "tests/support/SoundBankWriter.h"
#include "tests/support/SoundConfigWriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace TAVO::Sd;
namespace sf = soundfixture;

constexpr int kMusics = 8;
constexpr float kPass = 0.01f;

// Voices that exist and accept everything.
class AnsweringVoices final : public Driver::VoiceLayer {
public:
    int CreateVoice(VonaHandle* out, const VonaHandle&, Driver::Bank*, const AudioBinaryFile::Material&,
                    float) override {
        *out = VonaHandle::Make(kHandleVoice, next_++ & 0xFFFF, 1);
        return 0;
    }
    bool Exists(const VonaHandle&) override { return true; }
    int Play(const VonaHandle&) override { return 0; }
    int Stop(const VonaHandle&) override { return 0; }
    int Pause(const VonaHandle&) override { return 0; }
    int Resume(const VonaHandle&) override { return 0; }
    int SetVolume(const VonaHandle&, float) override { return 0; }
    int SetPitch(const VonaHandle&, float) override { return 0; }
    int SetPanning(const VonaHandle&, const float (&)[5]) override { return 0; }
    int SetLowpassEnabled(const VonaHandle&, bool) override { return 0; }
    int SetLowpassValue(const VonaHandle&, float) override { return 0; }
    int SetMainOutputLevel(const VonaHandle&, float) override { return 0; }
    int SetAuxSendLevel(const VonaHandle&, int, float) override { return 0; }
    int SetEffectParameter(const VonaHandle&, int, int, float) override { return 0; }

private:
    int next_ = 0;
};

void BM_UpdatePassFullPools(benchmark::State& state) {
    Memory::SetHooks(std::malloc, std::free);
    const int sounds = static_cast<int>(state.range(0));
    const sf::ByteVector config = sf::MinimalConfig({sounds});
    Driver::LoadConfig(config.data(), config.size());
    Driver::Category::InitializeAll(Driver::GetConfigFile());
    Driver::BankManager::Initialize(4, 1);
    const int n = Driver::GetConfigFile().GetTotalCategoryCapacity() + 32;
    Driver::SoundManager::Initialize(n);
    Driver::SequenceManager::Initialize(2 * n);
    Driver::TrackManager::Initialize(2 * n, 2 * n);
    Magi::MusicManager::Initialize(32, kMusics);
    AnsweringVoices voices;
    Driver::VoiceLayer::Install(&voices);

    // One sound whose sequence keys a material track for ever.
    sf::SoundSpec sound;
    sound.sequences = {0};
    sf::BankHeader header;
    header.bankNumber = 1;
    sf::MaterialSpec material;
    material.data = sf::ByteVector(64, 0);
    sf::ByteVector keyOn = sf::Command(Driver::Sequence::kKeyOn, 16).U32(4, 0);
    sf::ByteVector end = sf::Command(Driver::Sequence::kEnd, 4);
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
    musicSpec.sections = {section};
    sf::ByteVector musicBank = sf::MusicBankOf(2, {sf::MusicWithSections(musicSpec)});
    VonaHandle musicBankHandle;
    Driver::BankManager::LoadMusicBank(&musicBankHandle, musicBank.data(), musicBank.size(), nullptr, nullptr);
    {
        platform::thread::ScopedCriticalSection guard(Driver::BankManager::GetLock());
        Driver::Bank* soundBank = Driver::BankManager::GetBank(bankHandle);
        for (int i = 0; i < sounds; ++i) {
            VonaHandle handle;
            soundBank->CreateSound(&handle, 0, nullptr, 0, 0);
            if (Driver::Sound* s = Driver::SoundManager::GetSound(handle)) {
                s->Play(0.0f, 0.0f, -1);
            }
        }
        Driver::Bank* musics = Driver::BankManager::GetBank(musicBankHandle);
        for (int i = 0; i < kMusics; ++i) {
            VonaHandle handle;
            Magi::MusicManager::CreateMusic(&handle, musics, 0, 0, 0);
        }
    }
    for (auto _ : state) {
        Driver::Category::UpdateAll(kPass);
        Driver::BankManager::Update(kPass);
        Driver::SoundManager::Update(kPass);
        Magi::MusicManager::Update(kPass);
        Driver::SequenceManager::Update(kPass);
        Driver::TrackManager::Update(kPass);
    }
    state.counters["sounds"] = Driver::SoundManager::GetUsedCount();
    state.counters["musics"] = Magi::MusicManager::GetUsedCount();
    Driver::VoiceLayer::Install(nullptr);
    Magi::MusicManager::Finalize();
    Driver::TrackManager::Finalize();
    Driver::SequenceManager::Finalize();
    Driver::SoundManager::Finalize();
    Driver::BankManager::Finalize();
    Driver::Category::FinalizeAll();
    Driver::UnloadConfig();
}
BENCHMARK(BM_UpdatePassFullPools)->ArgName("sounds")->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

}  // namespace
