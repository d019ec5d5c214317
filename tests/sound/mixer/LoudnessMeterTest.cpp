#include "platform/SteadyClock.h"
#include "sound/engine/Timer.h"
#include "sound/mixer/LoudnessMeter.h"
#include "tests/sound/MixTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <vector>

namespace {

using TAVO::Sd::Driver::Core::LoudnessMeter;

std::atomic<int64_t> gMeterTicks{0};
int64_t fakeTicks() {
    return gMeterTicks.load();
}

// Feeds `seconds` of a 997 Hz sine of the given amplitude on the chosen lanes.
void feedTone(LoudnessMeter& meter, double seconds, const std::vector<int>& lanes, double amplitude = 1.0,
              int* firstFrame = nullptr) {
    static int frame = 0;
    int& at = firstFrame != nullptr ? *firstFrame : frame;
    const int blocks = static_cast<int>(seconds * 48000.0 / 256.0);
    std::vector<float> block(256 * 8);
    for (int b = 0; b < blocks; ++b) {
        std::fill(block.begin(), block.end(), 0.0f);
        for (int f = 0; f < 256; ++f, ++at) {
            const auto v = static_cast<float>(amplitude * std::sin(2.0 * mixtest::kPi * 997.0 * at / 48000.0));
            for (int lane : lanes) {
                block[static_cast<size_t>(f) * 8 + lane] = v;
            }
        }
        meter.Process(block.data(), 256);
    }
}

class LoudnessMeterTest : public ::testing::Test {
protected:
    void SetUp() override { mixtest::UseEngineMemory(); }
};

TEST_F(LoudnessMeterTest, ReferenceTonesReadTheirLoudness) {
    struct Case {
        std::vector<int> lanes;
        double amplitude;
        double expected;
    };
    const Case cases[] = {
        {{0}, 1.0, -3.01},                          // the reference: full-scale tone on one front channel
        {{0, 1}, 1.0, 0.0},                         // two channels add their energies
        {{0}, 0.1, -23.01},                         // 20 dB lower
        {{4}, 1.0, -3.01 + 10.0 * std::log10(1.41)},  // surround lanes weigh 1.41
        {{3}, 1.0, -70.0},                          // the LFE lane does not count
    };
    for (const Case& c : cases) {
        LoudnessMeter meter;
        meter.Start();
        int frame = 0;
        feedTone(meter, 2.0, c.lanes, c.amplitude, &frame);
        EXPECT_NEAR(meter.GetIntegratedLoudness(), c.expected, 0.05) << c.lanes[0] << " " << c.amplitude;
    }
}

TEST_F(LoudnessMeterTest, ReportsSilenceUntilTheFirstGatedBlock) {
    LoudnessMeter meter;
    int frame = 0;
    feedTone(meter, 1.0, {0}, 1.0, &frame);  // stopped after construction: nothing measured
    EXPECT_EQ(meter.GetIntegratedLoudness(), -70.0);
    EXPECT_TRUE(meter.IsStopped());

    meter.Start();
    feedTone(meter, 0.375, {0}, 1.0, &frame);  // 18000 frames: short of one 400 ms block
    EXPECT_EQ(meter.GetIntegratedLoudness(), -70.0);
    feedTone(meter, 0.05, {0}, 1.0, &frame);
    EXPECT_NEAR(meter.GetIntegratedLoudness(), -3.01, 0.1);
    EXPECT_NEAR(meter.GetRelativeThreshold(), -13.01, 0.1);

    // Quiet blocks (-43) fall below the relative gate and are left out;
    // only the few blocks that straddle the change count.
    feedTone(meter, 2.0, {0}, 0.01, &frame);
    const double gated = meter.GetIntegratedLoudness();
    EXPECT_GT(gated, -6.0);
    EXPECT_LT(gated, -3.01);

    meter.Stop();
    feedTone(meter, 1.0, {0, 1, 2}, 1.0, &frame);
    EXPECT_EQ(meter.GetIntegratedLoudness(), gated);
}

TEST_F(LoudnessMeterTest, MeasuredTimeFollowsTheClock) {
    platform::thread::Clock::setTickSource(&fakeTicks);
    gMeterTicks.store(5'000'000'000);
    ASSERT_EQ(TAVO::Sd::Timer::Initialize(), 0);
    LoudnessMeter meter;
    EXPECT_EQ(meter.GetMeasuredSeconds(), 0.0f);
    meter.Start();
    gMeterTicks.store(7'500'000'000);
    EXPECT_FLOAT_EQ(meter.GetMeasuredSeconds(), 2.5f);
    meter.Stop();
    EXPECT_EQ(meter.GetMeasuredSeconds(), 0.0f);
    platform::thread::Clock::setTickSource(nullptr);
    TAVO::Sd::Timer::Initialize();
}

}  // namespace
