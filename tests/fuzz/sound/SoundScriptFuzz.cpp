// Plays one sound whose sequence commands and track automation come from
// the input: every walk must stay inside the bank and end each pass. An
// input that is itself a sound bank ("sabf") is loaded as it stands and its
// first sounds are played instead.
#include "sound/engine/EngineConfig.h"
#include "sound/engine/managers/BankManager.h"
#include "sound/engine/managers/SequenceManager.h"
#include "sound/engine/managers/SoundManager.h"
#include "sound/engine/managers/TrackManager.h"
#include "sound/engine/objects/Bank.h"
#include "sound/engine/objects/Sound.h"
#include "sound/engine/objects/VoiceLayer.h"
#include "sound/engine/support/Memory.h"
#include "sound/engine/support/Random.h"
#include "sound/mixer/Category.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

using namespace TAVO::Sd;

namespace {

using Bytes = std::vector<uint8_t>;

void put16(Bytes& b, size_t at, unsigned v) {
    if (b.size() < at + 2) {
        b.resize(at + 2);
    }
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void put32(Bytes& b, size_t at, uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

void align16(Bytes& b) {
    b.resize((b.size() + 15) / 16 * 16);
}

// A chunk of records behind an offset table.
Bytes chunk(const std::vector<Bytes>& records) {
    Bytes c(16 + 4 * records.size());
    c[0] = 1;  // a table chunk (version 0 would be packed records in a configuration)
    put16(c, 2, 16);
    put16(c, 4, static_cast<unsigned>(records.size()));
    align16(c);
    for (size_t i = 0; i < records.size(); ++i) {
        put32(c, 16 + 4 * i, static_cast<uint32_t>(c.size()));
        c.insert(c.end(), records[i].begin(), records[i].end());
        align16(c);
    }
    return c;
}

// A container ("sabf" or "scnf") of tagged chunks, version 0 (no name).
Bytes container(const char* magic, const std::vector<std::pair<const char*, Bytes>>& chunks) {
    Bytes file(16 + 16 * chunks.size());
    std::memcpy(file.data(), magic, 4);
    put16(file, 6, 16);
    file[8] = static_cast<uint8_t>(chunks.size());
    put16(file, 10, 1);  // bank number 1
    for (size_t i = 0; i < chunks.size(); ++i) {
        align16(file);
        std::memcpy(file.data() + 16 + 16 * i, chunks[i].first, 4);
        put32(file, 16 + 16 * i + 8, static_cast<uint32_t>(file.size()));
        file.insert(file.end(), chunks[i].second.begin(), chunks[i].second.end());
    }
    put32(file, 12, static_cast<uint32_t>(file.size()));
    return file;
}

class FuzzVoices final : public Driver::VoiceLayer {
public:
    int CreateVoice(VonaHandle* out, const VonaHandle&, Driver::Bank*, const AudioBinaryFile::Material& material,
                    float) override {
        *out = VonaHandle::Make(kHandleVoice, 0, ++serial_);
        if (material.IsNull()) {
            out->Clear();
            return -1;
        }
        alive_.insert(serial_);
        return 0;
    }
    bool Exists(const VonaHandle& v) override { return alive_.count(v.GetSerial()) != 0; }
    int Play(const VonaHandle& v) override { return Check(v, 1.0f); }
    int Stop(const VonaHandle& v) override {
        alive_.erase(v.GetSerial());
        return 0;
    }
    int Pause(const VonaHandle& v) override { return Check(v, 1.0f); }
    int Resume(const VonaHandle& v) override { return Check(v, 1.0f); }
    int SetVolume(const VonaHandle& v, float x) override { return Check(v, x); }
    int SetPitch(const VonaHandle& v, float x) override { return Check(v, x); }
    int SetPanning(const VonaHandle& v, const float (&x)[5]) override {
        for (float value : x) {
            Check(v, value);
        }
        return 0;
    }
    int SetLowpassEnabled(const VonaHandle& v, bool) override { return Check(v, 1.0f); }
    int SetLowpassValue(const VonaHandle& v, float x) override { return Check(v, x); }
    int SetMainOutputLevel(const VonaHandle& v, float x) override { return Check(v, x); }
    int SetAuxSendLevel(const VonaHandle& v, int, float x) override { return Check(v, x); }
    int SetEffectParameter(const VonaHandle& v, int, int, float x) override { return Check(v, x); }

private:
    // Nothing that is not a number may reach a voice.
    int Check(const VonaHandle& v, float value) {
        if (!std::isfinite(value) || !Exists(v)) {
            std::abort();
        }
        return 0;
    }
    uint32_t serial_ = 0;
    std::set<uint32_t> alive_;
};

void pass(float elapsed) {
    Driver::Category::UpdateAll(elapsed);
    Driver::BankManager::Update(elapsed);
    Driver::SoundManager::Update(elapsed);
    Driver::SequenceManager::Update(elapsed);
    Driver::TrackManager::Update(elapsed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    Memory::SetHooks(std::malloc, std::free);
    const size_t split = 1 + data[0] * (size - 1) / 256;
    const Bytes sequenceCommands(data + 1, data + split);
    const Bytes trackCommands(data + split, data + size);

    Bytes category(32);
    category[0] = 1;
    put16(category, 4, 4);
    Bytes bus(16);
    const Bytes config = container("scnf", {{"ctgr", chunk({category})}, {"bus ", bus}});

    Bytes sound(128);
    sound[0] = 14;
    sound[4] = 1;  // plain sound
    sound[5] = 2;  // two sequence entries, both on sequence 0
    put16(sound, 26, 96);
    Bytes sequence(32);
    sequence[0] = 3;
    put16(sequence, 6, 32);
    sequence.insert(sequence.end(), sequenceCommands.begin(), sequenceCommands.end());
    Bytes material(32);
    put16(material, 2, 32);
    material[4] = 1;
    material[5] = 1;
    std::vector<Bytes> tracks;
    for (int type = 1; type <= 2; ++type) {
        Bytes track(32);
        track[0] = 3;
        track[1] = static_cast<uint8_t>(type);
        put16(track, 4, type == 1 ? 0 : 0);  // material 0, or sound 0 itself
        put16(track, 6, 1);
        put16(track, 14, 32);
        track.insert(track.end(), trackCommands.begin(), trackCommands.end());
        tracks.push_back(track);
    }
    Bytes bank = container("sabf", {{"snd ", chunk({sound})},
                                    {"seq ", chunk({sequence})},
                                    {"trk ", chunk(tracks)},
                                    {"mtrl", chunk({material})}});

    const bool wholeBank = size >= 4 && std::memcmp(data, "sabf", 4) == 0;
    if (wholeBank) {
        bank.assign(data, data + size);
    }

    FuzzVoices voices;
    Driver::VoiceLayer::Install(&voices);
    Random::Engine().Seed(7);
    if (Driver::LoadConfig(config.data(), config.size()) == 0 &&
        Driver::Category::InitializeAll(Driver::GetConfigFile()) == 0 && Driver::BankManager::Initialize(2, 1) == 0 &&
        Driver::SoundManager::Initialize(36) == 0 && Driver::SequenceManager::Initialize(72) == 0 &&
        Driver::TrackManager::Initialize(72, 8) == 0) {
        VonaHandle bankHandle;
        if (Driver::BankManager::LoadSoundBank(&bankHandle, bank.data(), bank.size(), nullptr, nullptr) == 0) {
            Driver::Bank* b = Driver::BankManager::GetBank(bankHandle);
            VonaHandle soundHandle;
            const int sounds = wholeBank ? 4 : 1;
            for (int index = 0; index < sounds; ++index) {
                b->CreateSound(&soundHandle, index, nullptr, 0, 0);
                if (Driver::Sound* s = Driver::SoundManager::GetSound(soundHandle)) {
                    s->Play(0.0f, static_cast<float>(data[size - 1] % 4) * 0.1f, -1);
                }
            }
            for (int i = 0; i < 60; ++i) {
                if (Driver::Sound* s = Driver::SoundManager::GetSound(soundHandle)) {
                    s->SetZeroOneSlot(0, static_cast<float>(i % 7) / 6.0f, 0.0f);
                }
                pass(0.01f);
            }
            Driver::SoundManager::StopAll();
            for (int i = 0; i < 8; ++i) {
                Driver::SoundManager::StopAll();
                pass(0.01f);
            }
        }
    }
    Driver::TrackManager::Finalize();
    Driver::SequenceManager::Finalize();
    Driver::SoundManager::Finalize();
    Driver::BankManager::Finalize();
    Driver::Category::FinalizeAll();
    Driver::UnloadConfig();
    Driver::VoiceLayer::Install(nullptr);
    return 0;
}
