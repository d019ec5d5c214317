// An Ogg Vorbis material made by the system's encoder plays through a voice
// as the tone that was encoded.
#include "sound/mixer/voice/Voice.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/VoiceFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace TAVO::Sd;
using namespace TAVO::Sd::Driver;

class VoiceVorbisDecodeTest : public voicetest::VoiceFixture {};

constexpr int kVorbisRate = 48000;
constexpr double kFrequency = 750.0;  // 64 samples a cycle
constexpr double kAmplitude = 0.5;

double tone(size_t i) { return kAmplitude * std::cos(2.0 * M_PI * kFrequency * static_cast<double>(i) / kVorbisRate); }

// Encodes `frames` samples of the tone with oggenc and returns the stream.
std::vector<uint8_t> encodeTone(const testsupport::ScratchFolder& folder, size_t frames) {
    std::vector<uint8_t> raw;
    for (size_t i = 0; i < frames; ++i) {
        const int16_t s = static_cast<int16_t>(std::lround(tone(i) * 32767.0));
        raw.push_back(static_cast<uint8_t>(s & 0xFF));
        raw.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
    }
    folder.write("tone.raw", raw);
    const std::string command = "oggenc --quiet -r -B 16 -C 1 -R 48000 -q 6 -o '" + folder.path() +
                                "tone.ogg' '" + folder.path() + "tone.raw'";
    if (std::system(command.c_str()) != 0) {
        return {};
    }
    return folder.read("tone.ogg");
}

TEST_F(VoiceVorbisDecodeTest, AnEncodedToneDecodesToTheSameToneAndEnds) {
    testsupport::ScratchFolder folder;
    constexpr size_t kFrames = 9600;
    const std::vector<uint8_t> ogg = encodeTone(folder, kFrames);
    ASSERT_FALSE(ogg.empty()) << "oggenc (Debian vorbis-tools, installed by scripts/install-deps) failed";

    soundfixture::MaterialSpec spec;
    spec.codec = Voice::kCodecVorbis;
    spec.extra = std::vector<uint8_t>(32, 0);
    spec.data = ogg;
    Voice* voice = Make(Material(spec));
    ASSERT_EQ(voice->GetState(), 1);

    const std::vector<float> lane = Render(voice, 60);  // 15,360 frames: past the end
    ASSERT_GE(lane.size(), kFrames - 64);

    // Lossy coding: compare shape and level, not samples.
    double dot = 0.0, energyOut = 0.0, energyRef = 0.0;
    for (size_t i = 256; i < kFrames - 256; ++i) {
        dot += lane[i] * tone(i);
        energyOut += static_cast<double>(lane[i]) * lane[i];
        energyRef += tone(i) * tone(i);
    }
    EXPECT_GT(dot / std::sqrt(energyOut * energyRef), 0.98);
    EXPECT_NEAR(std::sqrt(energyOut / energyRef), 1.0, 0.1);

    // Nothing is played after the stream's last sample, and the voice ends.
    for (size_t i = kFrames + 64; i < lane.size(); ++i) {
        ASSERT_EQ(lane[i], 0.0f) << i;
    }
    EXPECT_TRUE(voice->IsDataFinished());
    EXPECT_EQ(voice->GetState(), 3);
}

}  // namespace
