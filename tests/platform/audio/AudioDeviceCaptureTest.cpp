#include "platform/SyncEvent.h"
#include "platform/audio/CaptureDevice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using platform::audio::AudioDevice;
using platform::audio::CaptureDevice;
using platform::audio::DeviceSettings;
using platform::audio::IAudioDeviceCallbackListener;
using platform::audio::kResultOk;
using platform::thread::Event;
using platform::thread::kInfinite;
using platform::thread::waitAny;

// The sample the stand-in renderer writes at a running index: bit patterns
// that a lossy copy would change (negative zero, denormals, large values).
float patternSample(uint32_t index) {
    static constexpr uint32_t kBits[] = {0x80000000U, 0x00000001U, 0x7F7FFFFFU, 0x3F800000U, 0xBF000001U};
    return std::bit_cast<float>(kBits[index % 5] ^ ((index / 5) << 8));
}

// Stands in for the output renderer: on each buffer event it writes every
// available frame and releases it, silent for the periods the test chooses.
class StandInRenderer {
public:
    explicit StandInRenderer(AudioDevice& device) : device_(device) {
        device_.SetEventHandle(&buffer_);
        thread_ = std::thread([this] { run(); });
    }
    ~StandInRenderer() {
        quit_.set();
        thread_.join();
    }
    std::atomic<int> silentCall{-1};      // index of the render call released as silence
    std::atomic<uint32_t> partialFrames{0};  // when set: release only this many, then stop the device

private:
    void run() {
        Event* events[] = {&quit_, &buffer_};
        int call = 0;
        while (waitAny(events, 2, kInfinite) == 1) {
            buffer_.reset();
            uint32_t n = 0;
            ASSERT_EQ(device_.GetAvailableFrames(&n), kResultOk);
            if (n == 0) {
                continue;
            }
            float* dst = nullptr;
            ASSERT_EQ(device_.GetBuffer(n, &dst), kResultOk);
            ASSERT_NE(dst, nullptr);
            const auto channels = static_cast<uint32_t>(device_.GetChannelCount());
            for (uint32_t i = 0; i < n * channels; ++i) {
                dst[i] = patternSample(written_++);
            }
            const uint32_t partial = partialFrames.load();
            const uint32_t flags = call == silentCall.load() ? AudioDevice::SILENT : 0U;
            ASSERT_EQ(device_.ReleaseBuffer(partial != 0 ? partial : n, flags), kResultOk);
            if (partial != 0) {
                device_.Stop();
            }
            ++call;
        }
    }

    AudioDevice& device_;
    Event buffer_{true};
    Event quit_{true};
    uint32_t written_ = 0;
    std::thread thread_;
};

DeviceSettings settings() {
    return DeviceSettings{};
}

TEST(AudioDeviceCaptureTest, PumpCapturesReleasedFramesBitExact) {
    CaptureDevice device(2);
    ASSERT_EQ(device.Initialize(settings()), kResultOk);
    EXPECT_EQ(device.GetSampleRate(), 48000);
    EXPECT_EQ(device.GetChannelCount(), 2);
    StandInRenderer renderer(device);
    ASSERT_EQ(device.Start(), kResultOk);

    EXPECT_EQ(device.pump(3), 3);
    EXPECT_EQ(device.capturedFrames(), 3U * 256U);
    const std::vector<float> got = device.captured();
    ASSERT_EQ(got.size(), 3U * 256U * 2U);
    for (uint32_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(std::bit_cast<uint32_t>(got[i]), std::bit_cast<uint32_t>(patternSample(i))) << "sample " << i;
    }
    uint32_t available = 99;
    EXPECT_EQ(device.GetAvailableFrames(&available), kResultOk);
    EXPECT_EQ(available, 0U);

    device.clearCaptured();
    EXPECT_EQ(device.capturedFrames(), 0U);
}

TEST(AudioDeviceCaptureTest, SilentReleaseCapturesZeros) {
    CaptureDevice device;  // the settings' 8 channels
    ASSERT_EQ(device.Initialize(settings()), kResultOk);
    StandInRenderer renderer(device);
    renderer.silentCall = 1;
    ASSERT_EQ(device.Start(), kResultOk);
    ASSERT_EQ(device.pump(3), 3);

    const std::vector<float> got = device.captured();
    const size_t period = 256U * 8U;
    ASSERT_EQ(got.size(), 3 * period);
    for (size_t i = period; i < 2 * period; ++i) {
        ASSERT_EQ(std::bit_cast<uint32_t>(got[i]), 0U) << "sample " << i;
    }
    // The periods around it keep what was written (the pattern moves on
    // through the silent period, whose samples were written too).
    EXPECT_EQ(std::bit_cast<uint32_t>(got[0]), std::bit_cast<uint32_t>(patternSample(0)));
    EXPECT_EQ(std::bit_cast<uint32_t>(got[2 * period]),
              std::bit_cast<uint32_t>(patternSample(static_cast<uint32_t>(2 * period))));
}

TEST(AudioDeviceCaptureTest, AvailableFramesFollowPumpAndRelease) {
    CaptureDevice device(2);
    float* dst = nullptr;
    EXPECT_LT(device.Start(), 0);  // not initialised
    ASSERT_EQ(device.Initialize(settings()), kResultOk);
    EXPECT_LT(device.Initialize(settings()), 0);

    // Not started, or no event: no space is ever offered.
    EXPECT_EQ(device.pump(2), 0);
    ASSERT_EQ(device.Start(), kResultOk);
    EXPECT_EQ(device.pump(2), 0);
    uint32_t available = 0;
    device.GetAvailableFrames(&available);
    EXPECT_EQ(available, 0U);
    EXPECT_LT(device.GetBuffer(1, &dst), 0);  // more than available

    // A renderer that releases part of the period and stops the device: the
    // pump ends there and the rest stays available.
    StandInRenderer renderer(device);
    renderer.partialFrames = 100;
    EXPECT_EQ(device.pump(2), 0);
    device.GetAvailableFrames(&available);
    EXPECT_EQ(available, 156U);
    EXPECT_EQ(device.capturedFrames(), 100U);

    // Releasing more than was handed out fails and changes nothing.
    ASSERT_EQ(device.GetBuffer(10, &dst), kResultOk);
    EXPECT_LT(device.ReleaseBuffer(11, 0), 0);
    EXPECT_EQ(device.ReleaseBuffer(10, AudioDevice::SILENT), kResultOk);
    device.GetAvailableFrames(&available);
    EXPECT_EQ(available, 146U);
    EXPECT_EQ(device.capturedFrames(), 110U);
}

TEST(AudioDeviceCaptureTest, DeviceChangeReachesTheListener) {
    struct Listener : IAudioDeviceCallbackListener {
        int calls = 0;
        void OnDeviceChanged() override { ++calls; }
    } listener;
    CaptureDevice device;
    device.notifyDeviceChanged();  // no listener yet: nothing happens
    device.SetListener(&listener);
    device.notifyDeviceChanged();
    EXPECT_EQ(listener.calls, 1);
}

}  // namespace
