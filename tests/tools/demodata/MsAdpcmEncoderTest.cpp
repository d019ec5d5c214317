// The demo data's MS-ADPCM encoder, read back through the sound engine's
// own block decoder: the blocks decode to the samples given, closely for a
// tune and exactly for silence; a sound that ends at zero is padded with
// silence to whole blocks; and the extra data names the block size and the
// loop.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "sound/mixer/voice/VoiceMsAdpcm.h"
#include "tools/demodata/sound/MsAdpcmEncoder.h"
#include "tools/demodata/world/DemoRoadTones.h"

namespace msadpcmencoder_test {

constexpr double kPi = 3.14159265358979323846;

std::vector<int16_t> decode(const std::vector<uint8_t>& blocks, size_t samples) {
    std::vector<int16_t> out(samples, 0);
    const TAVO::Sd::Driver::MsAdpcmResult result = TAVO::Sd::Driver::DecodeMsAdpcmBlocks(
        blocks.data(), blocks.size(), demosound::kAdpcmBlockAlign, 1, out.data(), out.size() * sizeof(int16_t));
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.bytesConsumed, blocks.size());
    EXPECT_EQ(result.bytesProduced, samples * sizeof(int16_t));
    return out;
}

// The ratio of the signal's power to that of the decoded samples' misses,
// in decibels.
double signalToNoise(const std::vector<double>& signal, const std::vector<int16_t>& decoded) {
    double power = 0.0;
    double noise = 0.0;
    for (size_t i = 0; i < signal.size(); ++i) {
        const double want = signal[i] * 32767.0;
        power += want * want;
        noise += (want - decoded[i]) * (want - decoded[i]);
    }
    return 10.0 * std::log10(power / std::max(noise, 1.0));
}

TEST(MsAdpcmEncoderTest, BlocksDecodeToTheSamplesGiven) {
    std::vector<double> sine(3000);
    for (size_t i = 0; i < sine.size(); ++i) sine[i] = 0.5 * std::sin(2.0 * kPi * 440.0 * i / 22050.0);
    const std::vector<double> tune =
        demoroad::steppedTune({72, 76, 79, 0, 77, 74, 71, 72}, {48, 43}, 4, 0.2, {{1, 1.0}, {2, 0.3}, {3, 0.1}});
    // A tone that starts and ends at zero, as every demo sound does.
    std::vector<double> tone;
    demoroad::addTone(tone, 0, 1.5 * demosound::kAdpcmSamplesPerBlock / 22050.0, 660.0, 0.6, 0.05, {{1, 1.0}});
    const struct {
        const char* name;
        std::vector<double> samples;
        double fewestDecibels;
    } cases[] = {
        {"a sine", sine, 30.0},
        {"a tune", tune, 30.0},
        {"a tone a block and a half long", tone, 30.0},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> blocks = demosound::encodeMsAdpcm(c.samples);
        const size_t count = (c.samples.size() + demosound::kAdpcmSamplesPerBlock - 1) / demosound::kAdpcmSamplesPerBlock;
        ASSERT_EQ(blocks.size(), count * demosound::kAdpcmBlockAlign) << c.name;
        const std::vector<int16_t> decoded = decode(blocks, count * demosound::kAdpcmSamplesPerBlock);
        EXPECT_GT(signalToNoise(c.samples, decoded), c.fewestDecibels) << c.name;
        for (size_t i = c.samples.size(); i < decoded.size(); ++i) {
            ASSERT_LE(std::abs(decoded[i]), 64) << c.name << ": the padding at " << i << " is not silent";
        }
    }
}

TEST(MsAdpcmEncoderTest, SilenceStaysSilentAndTheExtraNamesBlockAndLoop) {
    const std::vector<uint8_t> blocks = demosound::encodeMsAdpcm(std::vector<double>(1200, 0.0));
    for (int16_t s : decode(blocks, 3 * demosound::kAdpcmSamplesPerBlock)) ASSERT_EQ(s, 0);
    const std::vector<uint8_t> extra = demosound::msAdpcmExtra(7, 1499);
    ASSERT_EQ(extra.size(), 16u);
    EXPECT_EQ(extra[4] | extra[5] << 8, demosound::kAdpcmBlockAlign);
    EXPECT_EQ(extra[8] | extra[9] << 8, 7);
    EXPECT_EQ(extra[12] | extra[13] << 8, 1499);
}

}  // namespace msadpcmencoder_test
