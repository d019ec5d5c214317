#include "platform/Thread.h"
#include "platform/audio/MockDevice.h"
#include "sound/output/AudioRenderer.h"
#include "tests/sound/MixTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace TAVO::Sd::Driver::WASAPI;
using platform::audio::CaptureDevice;

std::atomic<int> gConsumed{0};
std::atomic<int> gResets{0};
std::function<void()> gOnConsumed;

void onConsumed(int) {
    gConsumed.fetch_add(1);
    if (gOnConsumed) {
        gOnConsumed();
    }
}
void onReset(int) {
    gResets.fetch_add(1);
}

// Waits for a condition the render thread brings about; the limit only
// keeps a broken build from hanging.
bool eventually(const std::function<bool()>& condition) {
    for (int i = 0; i < 20000; ++i) {
        if (condition()) {
            return true;
        }
        platform::thread::sleepMs(1);
    }
    return condition();
}

platform::audio::DeviceSettings settings() {
    platform::audio::DeviceSettings s;
    s.channelCount = 2;
    return s;
}

class OutputRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        mixtest::UseEngineMemory();
        gConsumed.store(0);
        gResets.store(0);
        gOnConsumed = nullptr;
    }
    void TearDown() override {
        renderer_.reset();
        gOnConsumed = nullptr;
    }

    void StartRenderer() {
        renderer_ = std::make_unique<AudioRenderer>(factory_.Make());
        ASSERT_EQ(renderer_->Initialize(settings(), &onConsumed, &onReset), 0);
        EXPECT_EQ(renderer_->GetState(), AudioRenderer::kInitialized);
        ASSERT_EQ(renderer_->PostCommand(AudioRenderer::kCommandStart), 0);
        ASSERT_TRUE(eventually([&] { return renderer_->GetState() == AudioRenderer::kRunning; }));
    }

    mixtest::CaptureFactory factory_;
    std::unique_ptr<AudioRenderer> renderer_;
};

TEST_F(OutputRendererTest, ConsumedPeriodsAskForTheNextAndReachTheDevice) {
    std::vector<std::vector<float>> periods;
    for (int p = 0; p < 4; ++p) {
        periods.emplace_back(512, static_cast<float>(p + 1) * 0.125f);
    }
    std::atomic<int> next{0};
    StartRenderer();
    gOnConsumed = [&] {
        const int p = next.fetch_add(1);
        if (p < 4) {
            renderer_->Submit(periods[static_cast<size_t>(p)].data(), 512 * 4);
        }
    };
    CaptureDevice* device = factory_.Latest();
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->pump(5), 5);
    const std::vector<float> out = device->captured();
    ASSERT_EQ(out.size(), 5u * 512u);
    EXPECT_EQ(out[0], 0.0f);  // nothing was queued for the first period
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(out[static_cast<size_t>(p + 1) * 512 + 7], periods[static_cast<size_t>(p)][7]) << p;
    }
    EXPECT_EQ(gConsumed.load(), 5);
}

TEST_F(OutputRendererTest, PartialFramesAreSkippedAndShortRingsEndInSilence) {
    StartRenderer();
    std::vector<float> a(2 * 10 + 2, 0.5f);  // 10 frames and a piece of one
    std::vector<float> b(2 * 200, -0.5f);
    ASSERT_TRUE(renderer_->Submit(a.data(), 10 * 8 + 5));
    ASSERT_TRUE(renderer_->Submit(b.data(), 200 * 8));
    CaptureDevice* device = factory_.Latest();
    ASSERT_EQ(device->pump(1), 1);
    const std::vector<float> out = device->captured();
    ASSERT_EQ(out.size(), 512u);
    EXPECT_EQ(out[2 * 9], 0.5f);
    EXPECT_EQ(out[2 * 10], -0.5f);    // straight after the whole frames of the first
    EXPECT_EQ(out[2 * 209], -0.5f);
    EXPECT_EQ(out[2 * 210], 0.0f);    // the ring ran dry
    EXPECT_EQ(gConsumed.load(), 2);
    EXPECT_EQ(renderer_->GetQueuedBufferCount(), 0);
}

TEST_F(OutputRendererTest, RingsHoldFourEntries) {
    AudioRenderer renderer(factory_.Make());
    float data[4] = {};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(renderer.Submit(data, 8));
    }
    EXPECT_FALSE(renderer.Submit(data, 8));
    // Commands posted before the thread runs: the fifth does not fit.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(renderer.PostCommand(AudioRenderer::kCommandSuspend), 0);
    }
    EXPECT_EQ(renderer.PostCommand(AudioRenderer::kCommandSuspend), platform::audio::kResultFail);
}

TEST_F(OutputRendererTest, ADeviceChangeWhileSuspendedWaitsForResume) {
    StartRenderer();
    CaptureDevice* first = factory_.Latest();
    ASSERT_EQ(renderer_->PostCommand(AudioRenderer::kCommandSuspend), 0);
    ASSERT_TRUE(eventually([&] { return renderer_->GetState() == AudioRenderer::kSuspended; }));
    EXPECT_EQ(first->pump(1, 50), 0);  // stopped

    first->notifyDeviceChanged();
    ASSERT_TRUE(eventually([&] { return gResets.load() == 1; }));
    EXPECT_EQ(factory_.DeviceCount(), 2);
    CaptureDevice* second = factory_.Latest();
    EXPECT_TRUE(renderer_->IsUsingDevice(second));
    EXPECT_EQ(second->pump(1, 50), 0);  // replaced but not started

    ASSERT_EQ(renderer_->PostCommand(AudioRenderer::kCommandResume), 0);
    ASSERT_TRUE(eventually([&] { return renderer_->GetState() == AudioRenderer::kRunning; }));
    EXPECT_EQ(second->pump(2), 2);
}

TEST_F(OutputRendererTest, ADeviceChangeWhileRunningRestartsTheNewDevice) {
    StartRenderer();
    std::vector<float> stale(512, 0.75f);
    renderer_->Submit(stale.data(), 512 * 4);
    factory_.Latest()->notifyDeviceChanged();
    ASSERT_TRUE(eventually([&] { return gResets.load() == 1; }));
    EXPECT_EQ(renderer_->GetQueuedBufferCount(), 0);  // periods mixed for the old device are dropped
    CaptureDevice* second = factory_.Latest();
    ASSERT_EQ(second->pump(1), 1);
    EXPECT_EQ(second->captured()[0], 0.0f);
}

TEST_F(OutputRendererTest, FallsBackToTheSoftwareDeviceAndFailsWithoutAny) {
    std::atomic<int> fallbacks{0};
    DeviceFactory factory;
    factory.createDevice = [] { return std::unique_ptr<platform::audio::AudioDevice>(); };
    factory.createFallback = [&] {
        fallbacks.fetch_add(1);
        return std::unique_ptr<platform::audio::AudioDevice>(new CaptureDevice());
    };
    {
        AudioRenderer renderer(factory);
        EXPECT_EQ(renderer.Initialize(settings(), &onConsumed, &onReset), 0);
        EXPECT_EQ(fallbacks.load(), 1);
        EXPECT_EQ(renderer.GetChannelCount(), 2);
        EXPECT_EQ(renderer.GetSampleRate(), 48000);
    }
    factory.createFallback = [] { return std::unique_ptr<platform::audio::AudioDevice>(); };
    AudioRenderer none(factory);
    EXPECT_LT(none.Initialize(settings(), &onConsumed, &onReset), 0);
}

TEST_F(OutputRendererTest, TheSoftwareDeviceAsksForTheRealOneEverySecondOfPeriods) {
    // No sound card at the start and at the first retry: the software device
    // plays on, untouched. At the second retry a card is there: the renderer
    // moves to it and starts it.
    std::atomic<int> primaryAttempts{0};
    constexpr int kPeriodsASecond = 200;  // the software device's 5 ms periods
    std::atomic<int> quickWaits{0};
    std::atomic<CaptureDevice*> card{nullptr};
    const platform::audio::AudioDevice* software = nullptr;
    DeviceFactory factory;
    factory.createDevice = [&] {
        if (primaryAttempts.fetch_add(1) < 2) {
            return std::unique_ptr<platform::audio::AudioDevice>();
        }
        auto* made = new CaptureDevice();
        card.store(made);
        return std::unique_ptr<platform::audio::AudioDevice>(made);
    };
    factory.createFallback = [&] {
        // Two counted seconds pass at once, then the waits block. The second
        // second starts only when the renderer has taken the first notice:
        // two notices given before it wakes would fold into one retry.
        auto wait = [&](platform::thread::Event& stop, int) {
            const int done = quickWaits.fetch_add(1);
            if (done == kPeriodsASecond) {
                while (primaryAttempts.load() < 2) {
                    if (stop.wait(1) == platform::thread::kWaitSignalled) {
                        return platform::thread::kWaitSignalled;
                    }
                }
            }
            if (done < 2 * kPeriodsASecond) {
                return platform::thread::kWaitTimeout;
            }
            return stop.wait(platform::thread::kInfinite);
        };
        auto* made = new platform::audio::MockDevice(wait);
        software = made;
        return std::unique_ptr<platform::audio::AudioDevice>(made);
    };
    AudioRenderer renderer(factory);
    ASSERT_EQ(renderer.Initialize(settings(), &onConsumed, &onReset), 0);
    EXPECT_EQ(primaryAttempts.load(), 1);
    ASSERT_EQ(renderer.PostCommand(AudioRenderer::kCommandStart), 0);
    ASSERT_TRUE(eventually([&] { return card.load() != nullptr && renderer.IsUsingDevice(card.load()); }));
    // The renderer starts the card a moment after it takes it.
    ASSERT_TRUE(eventually([&] { return card.load()->pump(1) == 1; })) << "the card was started";
    EXPECT_EQ(primaryAttempts.load(), 3);
    EXPECT_EQ(gResets.load(), 1) << "only the move to the card replaced the device";
    EXPECT_EQ(renderer.GetState(), AudioRenderer::kRunning);
    EXPECT_FALSE(renderer.IsUsingDevice(software));
}

}  // namespace
