// The movie's sound output on SDL's dummy driver, paused so that what is
// queued stays queued: decoded frames of any rate and channels reach the
// device converted to its rate and channels, a damaged header's rate is
// played at one a device plays, an output opened again converts to its
// new rate and channels, and a shut playback-device gate keeps it silent.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/samplefmt.h>
}

#include "engine/platform/PlaybackDeviceGate.h"
#include "engine/video/MovieAudioOutput.h"
#include "tests/support/DummyAudioDriver.h"
#include "tests/support/ShutPlaybackGate.h"

namespace movieaudiooutput {

using cocos2d::experimental::ui::MovieAudioOutput;

struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using Frame = std::unique_ptr<AVFrame, FrameFree>;

constexpr int kSampleBytes = 2;  // the output's signed 16-bit samples
constexpr double kToneSeconds = 0.1;
constexpr double kToneHertz = 440;
constexpr double kToneLevel = 8000;  // of 32767

// A tenth of a second of a tone, decoded as 16-bit samples.
Frame toneFrame(int rate, int channels) {
    Frame frame(av_frame_alloc());
    frame->format = AV_SAMPLE_FMT_S16;
    frame->sample_rate = rate;
    av_channel_layout_default(&frame->ch_layout, channels);
    frame->nb_samples = static_cast<int>(rate * kToneSeconds);
    if (av_frame_get_buffer(frame.get(), 0) < 0) return nullptr;
    auto* samples = reinterpret_cast<int16_t*>(frame->data[0]);
    for (int i = 0; i < frame->nb_samples; ++i) {
        const auto value = static_cast<int16_t>(kToneLevel * std::sin(2 * M_PI * kToneHertz * i / rate));
        for (int c = 0; c < channels; ++c) samples[i * channels + c] = value;
    }
    return frame;
}

class MovieAudioOutputTest : public ::testing::Test {
protected:
    testsupport::DummyAudioDriver driver;
};

TEST_F(MovieAudioOutputTest, FramesReachTheDeviceAtItsRate) {
    const struct {
        const char* what;
        int declaredRate;
        int frameRate;
        int channels;
        int deviceRate;
    } cases[] = {
        {"the rate declared", 22050, 22050, 2, 22050},
        {"mono", 44100, 44100, 1, 44100},
        {"a frame at another rate", 22050, 44100, 2, 22050},
        {"a damaged header's few samples a second", 13, 22050, 2, 8000},
        {"a damaged header's millions", 50000000, 22050, 2, 192000},
    };
    for (const auto& c : cases) {
        MovieAudioOutput output;
        std::string reason;
        ASSERT_TRUE(output.open(c.declaredRate, c.channels, &reason)) << c.what << ": " << reason;
        output.setPaused(true);
        const Frame frame = toneFrame(c.frameRate, c.channels);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(output.queueFrame(frame.get(), 0.5, &reason)) << c.what << ": " << reason;
        // A resampler holds back a few samples for its filter.
        const double bytesPerSecond = static_cast<double>(c.deviceRate) * c.channels * kSampleBytes;
        EXPECT_NEAR(static_cast<double>(output.queuedBytesTotal()) / bytesPerSecond, kToneSeconds, 0.005) << c.what;
        EXPECT_NEAR(output.queuedSeconds(), kToneSeconds, 0.005) << c.what;
        double playing = -1;
        EXPECT_TRUE(output.playingTime(&playing)) << c.what;
        EXPECT_EQ(playing, 0.5) << c.what << ": nothing played yet";
    }
}

// An output opened again for another rate and channels converts the same
// frames to them.
TEST_F(MovieAudioOutputTest, OpenedAgainItConvertsToTheNewRateAndChannels) {
    MovieAudioOutput output;
    std::string reason;
    const Frame stereo = toneFrame(22050, 2);
    ASSERT_NE(stereo, nullptr);
    ASSERT_TRUE(output.open(22050, 2, &reason)) << reason;
    output.setPaused(true);
    ASSERT_TRUE(output.queueFrame(stereo.get(), 0.0, &reason)) << reason;
    EXPECT_EQ(output.queuedBytesTotal(), static_cast<uint64_t>(stereo->nb_samples) * 2 * kSampleBytes);

    ASSERT_TRUE(output.open(44100, 1, &reason)) << reason;
    output.setPaused(true);
    ASSERT_TRUE(output.queueFrame(stereo.get(), 0.0, &reason)) << reason;
    EXPECT_NEAR(static_cast<double>(output.queuedBytesTotal()) / (44100 * kSampleBytes), kToneSeconds, 0.005);
    EXPECT_NEAR(output.queuedSeconds(), kToneSeconds, 0.005);
    output.close();
    EXPECT_FALSE(output.isOpen());
    EXPECT_TRUE(output.queueFrame(stereo.get(), 0.0, &reason)) << "a frame after closing is dropped";
    EXPECT_EQ(output.queuedSeconds(), 0.0);
}

// The movie's sound shares the program's gate before the default device:
// shut, as on a machine without a sound card, it opens nothing (the dummy
// driver would) and the movie plays silent; once a playback device is
// announced it opens.
TEST_F(MovieAudioOutputTest, ShutGateKeepsItOffTheDeviceUntilOneIsAnnounced) {
    MovieAudioOutput output;
    std::string reason;
    const testsupport::ShutPlaybackGate shut;
    EXPECT_FALSE(output.open(22050, 2, &reason));
    EXPECT_NE(reason.find("no playback device is listed"), std::string::npos) << reason;
    EXPECT_FALSE(output.isOpen());

    cocos2d::PlaybackDeviceGate::shared().deviceAnnounced();
    EXPECT_TRUE(output.open(22050, 2, &reason)) << reason;
    EXPECT_TRUE(output.isOpen());
}

}  // namespace movieaudiooutput
