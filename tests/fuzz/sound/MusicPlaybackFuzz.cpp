// Plays the musics of an arbitrary music bank through the music manager:
// the first 32 bytes are requests, the rest is the bank. Each of the first
// musics is made and played, then two seconds of update passes run while
// the requests (sections, timings, syncs, modes, layer volumes, tempo,
// start and end methods, stops) arrive every few passes. The voices are
// stand-ins whose play positions run with the passes. Every pass must end,
// nothing that is not a number may reach a voice, and once every music is
// stopped and the bank let go, a few long passes end every fade and leave
// no music or voice.
#include "sound/engine/EngineConfig.h"
#include "sound/engine/managers/BankManager.h"
#include "sound/engine/managers/SequenceManager.h"
#include "sound/engine/managers/SoundManager.h"
#include "sound/engine/managers/TrackManager.h"
#include "sound/engine/music/InstrumentManager.h"
#include "sound/engine/music/Music.h"
#include "sound/engine/music/MusicManager.h"
#include "sound/engine/objects/Bank.h"
#include "sound/engine/objects/VoiceLayer.h"
#include "sound/engine/support/Memory.h"
#include "sound/engine/support/Random.h"
#include "sound/mixer/Category.h"
#include "tests/fuzz/sound/SoundFuzzParts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace TAVO::Sd;

namespace {

using soundfuzz::Bytes;

constexpr size_t kRequestBytes = 32;
constexpr int kMusics = 3;        // musics made from the bank, at most
constexpr int kPasses = 120;      // two seconds at 60 passes a second
constexpr float kPassSeconds = 1.0f / 60.0f;
constexpr int kRequestEvery = 6;  // passes between requests
constexpr int kDrainPasses = 8;   // passes after the end for fades to finish and the bank to go
constexpr float kDrainSeconds = 60.0f;

float seconds(uint8_t b) { return static_cast<float>(b % 32) * 0.125f; }

// One request on the music: the byte's low bits name it, the next byte
// (and the one after) its values.
void request(Magi::Music& music, uint8_t what, uint8_t a, uint8_t b) {
    const int section = static_cast<int8_t>(a) % 6;
    Magi::Timing timing;
    timing.bar = static_cast<int16_t>(b % 8);
    timing.beat = static_cast<int8_t>(b >> 3 & 3);
    timing.unit = static_cast<int8_t>(b >> 5);
    switch (what % 14) {
    case 0: music.SetNextSection(section); break;
    case 1: music.JumpToTiming(section, timing); break;
    case 2: music.SetNextSectionAndTiming(section, timing, seconds(b), seconds(a), (b & 1) != 0); break;
    case 3: music.SyncTo(section, seconds(b)); break;
    case 4: music.SetMode(section); break;
    case 5: music.BlendToMode(section, static_cast<float>(b) / 255.0f, seconds(a)); break;
    case 6: music.SetLayerVolume(a % 10 - 1, static_cast<float>(b) / 128.0f, seconds(a)); break;
    case 7: music.SetTempoFactor(0.25f + static_cast<float>(b) / 64.0f, seconds(a)); break;
    case 8: music.Start(a % 4 - 1); break;
    case 9: music.End(a % 4 - 1); break;
    case 10: music.PlayFromSection(section, b % 4, seconds(a), seconds(b)); break;
    case 11: music.AddTimingCallback(a % 16, b); break;
    case 12: music.SetPitchShiftEnabled((b & 1) != 0); break;
    default: music.Stop(seconds(a), b % 3); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kRequestBytes) {
        return 0;
    }
    Memory::SetHooks(std::malloc, std::free);
    static const Bytes config = soundfuzz::oneCategoryConfig(8);
    const uint8_t* requests = data;
    Bytes bank(data + kRequestBytes, data + size);

    soundfuzz::FuzzVoices voices;
    if (soundfuzz::startDrivers(config, voices, 16) && Magi::InstrumentManager::Initialize(4) == 0 &&
        Magi::MusicManager::Initialize(16, kMusics) == 0) {
        VonaHandle bankHandle;
        if (Driver::BankManager::LoadMusicBank(&bankHandle, bank.data(), bank.size(), nullptr, nullptr) == 0) {
            Driver::Bank* b = nullptr;
            {
                platform::thread::ScopedCriticalSection guard(Driver::BankManager::GetLock());
                b = Driver::BankManager::GetBank(bankHandle);
            }
            VonaHandle musics[kMusics];
            for (int n = 0; n < kMusics && b != nullptr; ++n) {
                if (Magi::MusicManager::CreateMusic(&musics[n], b, n, 0, 0) != 0) {
                    continue;
                }
                platform::thread::ScopedCriticalSection guard(Magi::MusicManager::GetLock());
                if (Magi::Music* music = Magi::MusicManager::GetMusic(musics[n])) {
                    music->Play(seconds(requests[n]), seconds(requests[n + 1]));
                }
            }
            for (int pass = 0; pass < kPasses; ++pass) {
                if (pass % kRequestEvery == 0) {
                    const size_t at = static_cast<size_t>(pass / kRequestEvery) % (kRequestBytes - 3);
                    platform::thread::ScopedCriticalSection guard(Magi::MusicManager::GetLock());
                    if (Magi::Music* music = Magi::MusicManager::GetMusic(musics[requests[at] % kMusics])) {
                        request(*music, requests[at + 1], requests[at + 2], requests[at + 3]);
                    }
                }
                voices.Advance(kPassSeconds);
                Driver::Category::UpdateAll(kPassSeconds);
                Driver::BankManager::Update(kPassSeconds);
                Magi::MusicManager::Update(kPassSeconds);
                Driver::TrackManager::Update(kPassSeconds);
            }
            Magi::MusicManager::StopAll();
            Driver::BankManager::RequestFinishAll();
            for (int pass = 0; pass < kDrainPasses; ++pass) {
                Driver::BankManager::Update(kDrainSeconds);
                Magi::MusicManager::Update(kDrainSeconds);
            }
            if (Magi::MusicManager::GetUsedCount() != 0 || voices.Count() != 0) std::abort();
        }
    }
    Magi::MusicManager::Finalize();
    Magi::InstrumentManager::Finalize();
    soundfuzz::stopDrivers();
    return 0;
}
