// The output layer between the mixer core and its renderers: this game
// plays through one output, and a mixed buffer addressed to any other is
// dropped without reaching the one that plays.
#include "sound/output/AudioRenderer.h"
#include "sound/output/OutputDriver.h"
#include "tests/sound/MixTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace TAVO::Sd::Driver::WASAPI;

class OutputDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        mixtest::UseEngineMemory();
        SetDeviceFactory(factory_.Make());
    }
    void TearDown() override {
        FinalizeRenderers();
        ResetDeviceFactory();
    }

    mixtest::CaptureFactory factory_;
};

TEST_F(OutputDriverTest, BuffersForAnOutputThatDoesNotExistAreDropped) {
    OutputSettings settings;
    settings.channelCount = 2;
    ASSERT_EQ(InitializeRenderers(settings), 0);
    ASSERT_NE(GetRenderer(1), nullptr);
    EXPECT_EQ(GetRenderer(2), nullptr);  // no second output is asked for
    EXPECT_EQ(GetChannelCount(2), -1);

    float samples[2 * 16] = {};
    const uint32_t bytes = sizeof samples;
    const BufferEntry entries[] = {
        {samples, bytes, 2, 0},  // the second output
        {samples, bytes, 1, 0},  // the one that plays
        {samples, bytes, 0, 0},
        {samples, bytes, 3, 0},
        {samples, bytes, -1, 0},
    };
    EXPECT_EQ(SubmitBuffers(entries, 5), 0);
    EXPECT_EQ(GetRenderer(1)->GetQueuedBufferCount(), 1);
    EXPECT_EQ(SubmitBuffers(nullptr, 3), 0);
    EXPECT_EQ(GetRenderer(1)->GetQueuedBufferCount(), 1);
}

}  // namespace
