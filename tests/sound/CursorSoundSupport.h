// Helpers of the tests that play the cursor sound through the real engine:
// its bank file, an engine the test steps itself, a game frame on it and
// the captured peak.
#pragma once

#include "sound/engine/Audio.h"
#include "sound/engine/AudioSettings.h"
#include "sound/game/SoundEngine.h"
#include "sound/game/SoundPort.h"
#include "sound/game/VonaSoundEngine.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/sound/SoundEngineFixture.h"
#include "tests/support/SoundBankWriter.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace cursortest {

// A mono 16-bit sine of `frames` frames, played once.
inline soundfixture::MaterialSpec SineMaterial(int frames) {
    soundfixture::MaterialSpec material;
    material.data.resize(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<int16_t>(12000.0 * std::sin(i * 0.1));
        std::memcpy(material.data.data() + static_cast<size_t>(i) * 2, &v, 2);
    }
    return material;
}

// Sound 0 keys one material track that plays a sine of `frames` frames once.
inline soundfixture::ByteVector SineEffectBank(int frames) {
    const soundfixture::MaterialSpec material = SineMaterial(frames);
    soundfixture::SoundSpec sound;
    sound.sequences = {0};
    soundfixture::BankHeader header;
    header.bankNumber = 1;
    return soundfixture::BankFile(
        header, {{"snd ", soundfixture::TableChunk({soundfixture::SoundRecord(sound)})},
                 {"seq ", soundfixture::TableChunk({soundfixture::SequenceRecord(
                              0, soundfixture::Concat({soundtest::KeyOn(0), soundtest::End()}))})},
                 {"trk ", soundfixture::TableChunk({soundfixture::TrackRecord(1, 0, 1, soundtest::End())})},
                 {"mtrl", soundfixture::TableChunk({soundfixture::MaterialRecord(material)})}});
}

// The largest magnitude among captured samples.
inline float PeakOf(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float v : samples) peak = std::fmax(peak, std::fabs(v));
    return peak;
}

// The real engine, started without its update thread.
class ManualUpdateEngine final : public VonaSoundEngine {
public:
    ManualUpdateEngine() { previous_ = setSoundEngine(this); }
    ~ManualUpdateEngine() override { setSoundEngine(previous_); }
    ManualUpdateEngine(const ManualUpdateEngine&) = delete;
    ManualUpdateEngine& operator=(const ManualUpdateEngine&) = delete;

    int create(const TAVO::Sd::AudioSettings& settings) override {
        TAVO::Sd::AudioSettings manual = settings;
        manual.manualUpdate = true;
        return VonaSoundEngine::create(manual);
    }

private:
    SoundEngine* previous_ = nullptr;
};

// One game frame on a ManualUpdateEngine: the engine's pass, `periods`
// output periods rendered into the latest capture device of factory, then
// the sound loop. Returns the loudest sample rendered.
inline float stepGameFrame(mixtest::CaptureFactory& factory, int periods) {
    TAVO::Sd::Audio::UpdateOnce();
    float peak = 0.0f;
    if (platform::audio::CaptureDevice* device = factory.Latest()) {
        device->pump(periods);
        peak = PeakOf(device->captured());
        device->clearCaptured();
    }
    runSoundLoopUpdate();
    return peak;
}

}  // namespace cursortest
