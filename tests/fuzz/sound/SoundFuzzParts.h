// What the sound engine's fuzz harnesses share: little-endian writers,
// chunk and container builders for the files they wrap around the input,
// stand-in voices that play nothing and stop the run on a value that is
// not a number or on a voice that is gone, and the start and end of the
// engine's drivers on a configuration and those voices. Header-only.
#pragma once

#include "sound/engine/EngineConfig.h"
#include "sound/engine/Log.h"
#include "sound/engine/VonaHandle.h"
#include "sound/engine/formats/AudioBinaryFile.h"
#include "sound/engine/managers/BankManager.h"
#include "sound/engine/managers/SequenceManager.h"
#include "sound/engine/managers/SoundManager.h"
#include "sound/engine/managers/TrackManager.h"
#include "sound/engine/objects/VoiceLayer.h"
#include "sound/engine/support/Random.h"
#include "sound/mixer/Category.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace soundfuzz {

using Bytes = std::vector<uint8_t>;

inline void put16(Bytes& b, size_t at, unsigned v) {
    if (b.size() < at + 2) {
        b.resize(at + 2);
    }
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

inline void put32(Bytes& b, size_t at, uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

inline void align16(Bytes& b) { b.resize((b.size() + 15) / 16 * 16); }

// A chunk of records behind an offset table.
inline Bytes chunk(const std::vector<Bytes>& records) {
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
inline Bytes container(const char* magic, const std::vector<std::pair<const char*, Bytes>>& chunks) {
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

// A configuration of one category of `capacity` sounds and one bus.
inline Bytes oneCategoryConfig(unsigned capacity) {
    Bytes category(32);
    category[0] = 1;
    put16(category, 4, capacity);
    const Bytes bus(16);
    return container("scnf", {{"ctgr", chunk({category})}, {"bus ", bus}});
}

// Voices that play nothing: each keeps a play position in samples, which
// Advance moves on while the voice plays.
class FuzzVoices final : public TAVO::Sd::Driver::VoiceLayer {
public:
    using VonaHandle = TAVO::Sd::VonaHandle;
    static constexpr double kSampleRate = 48000.0;

    int CreateVoice(VonaHandle* out, const VonaHandle&, TAVO::Sd::Driver::Bank*,
                    const TAVO::Sd::AudioBinaryFile::Material& material, float startTime) override {
        out->Clear();
        if (material.IsNull() || !std::isfinite(startTime)) {
            return -1;
        }
        *out = VonaHandle::Make(TAVO::Sd::kHandleVoice, 0, ++serial_);
        voices_[serial_] = Voice();
        return 0;
    }
    bool Exists(const VonaHandle& v) override { return voices_.count(v.GetSerial()) != 0; }
    int Play(const VonaHandle& v) override { return Set(v, [](Voice& x) { x.playing = true; }); }
    int Stop(const VonaHandle& v) override {
        voices_.erase(v.GetSerial());
        return 0;
    }
    int Pause(const VonaHandle& v) override { return Set(v, [](Voice& x) { x.playing = false; }); }
    int Resume(const VonaHandle& v) override { return Set(v, [](Voice& x) { x.playing = true; }); }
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
    int SetLoop(const VonaHandle& v, bool) override { return Check(v, 1.0f); }
    int SetStartDelay(const VonaHandle& v, int32_t samples) override {
        return Set(v, [samples](Voice& x) { x.position = -static_cast<double>(samples); });
    }
    double GetPlayPosition(const VonaHandle& v) override { return Exists(v) ? voices_[v.GetSerial()].position : 0.0; }
    bool IsPlaying(const VonaHandle& v) override { return Exists(v) && voices_[v.GetSerial()].playing; }
    int SetGranularPitch(const VonaHandle& v, float pitch, float rate) override {
        Check(v, pitch);
        return Check(v, rate);
    }
    int SetPitchShiftEnabled(const VonaHandle& v, bool) override { return Check(v, 1.0f); }
    int SetSendLevel(const VonaHandle& v, int, float x, bool) override { return Check(v, x); }

    void Advance(float seconds) {
        for (auto& [serial, voice] : voices_) {
            if (voice.playing) voice.position += static_cast<double>(seconds) * kSampleRate;
        }
    }
    size_t Count() const { return voices_.size(); }

private:
    struct Voice {
        bool playing = false;
        double position = 0.0;
    };
    template <class F>
    int Set(const VonaHandle& v, F change) {
        if (!Exists(v)) std::abort();
        change(voices_[v.GetSerial()]);
        return 0;
    }
    // Nothing that is not a number may reach a voice, nor anything reach a
    // voice that is gone.
    int Check(const VonaHandle& v, float value) {
        if (!std::isfinite(value) || !Exists(v)) std::abort();
        return 0;
    }
    uint32_t serial_ = 0;
    std::map<uint32_t, Voice> voices_;
};

// The drivers on this configuration, with `sounds` sound objects (twice as
// many sequences and tracks) and the voices installed; false when any of
// them refuses to start (stopDrivers ends what did).
inline bool startDrivers(const Bytes& config, FuzzVoices& voices, int sounds) {
    TAVO::Sd::Driver::VoiceLayer::Install(&voices);
    TAVO::Sd::Random::Engine().Seed(7);
    namespace driver = TAVO::Sd::Driver;
    return driver::LoadConfig(config.data(), config.size()) == 0 &&
           driver::Category::InitializeAll(driver::GetConfigFile()) == 0 && driver::BankManager::Initialize(2, 1) == 0 &&
           driver::SoundManager::Initialize(sounds) == 0 && driver::SequenceManager::Initialize(2 * sounds) == 0 &&
           driver::TrackManager::Initialize(2 * sounds, 8) == 0;
}

// Ends the drivers as the engine's shutdown does, the log's counts of
// repeated lines written at the end of the input that caused them.
inline void stopDrivers() {
    namespace driver = TAVO::Sd::Driver;
    driver::TrackManager::Finalize();
    driver::SequenceManager::Finalize();
    driver::SoundManager::Finalize();
    driver::BankManager::Finalize();
    driver::Category::FinalizeAll();
    driver::UnloadConfig();
    driver::VoiceLayer::Install(nullptr);
    TAVO::Sd::Log::Flush();
}

}  // namespace soundfuzz
