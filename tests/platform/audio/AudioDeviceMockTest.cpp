#include "engine/platform/PlaybackDeviceGate.h"
#include "platform/SyncEvent.h"
#include "platform/audio/MockDevice.h"
#include "tests/platform/audio/SimulatedPeriodClock.h"
#include "tests/support/ShutPlaybackGate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace {

using platform::audio::DeviceSettings;
using platform::audio::IAudioDeviceCallbackListener;
using platform::audio::kResultOk;
using platform::audio::MockDevice;
using platform::thread::Event;
using platform::thread::kInfinite;
using platform::thread::kWaitSignalled;
using platform::thread::kWaitTimeout;
using platform::thread::waitAny;

// Only guards against a hung test; nothing here checks how long anything took.
constexpr int kWatchdogMs = 10000;

// Replaces the device's period wait: a wait ends only when the test ticks
// (a period passed) or the device's stop event is signalled.
class FakePeriodTimer {
public:
    MockDevice::PeriodWait waiter() {
        return [this](Event& stopEvent, int ms) { return wait(stopEvent, ms); };
    }
    void tick() { tick_.set(); }
    // Waits until the device thread has begun its n-th period wait.
    bool waitEntered(int n) {
        std::unique_lock<std::mutex> lock(mutex_);
        return entered_.wait_for(lock, std::chrono::milliseconds(kWatchdogMs), [&] { return entries_ >= n; });
    }
    std::atomic<int> lastMs{0};
    std::atomic<bool> stopSeen{false};
    std::function<void()> onTick;  // runs once on the device thread inside the next ticked wait

private:
    int wait(Event& stopEvent, int ms) {
        lastMs = ms;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++entries_;
        }
        entered_.notify_all();
        Event* events[] = {&stopEvent, &tick_};
        if (waitAny(events, 2, kInfinite) == 0) {
            stopSeen = true;
            return kWaitSignalled;
        }
        if (onTick) {
            auto action = std::move(onTick);
            onTick = nullptr;
            action();
        }
        return kWaitTimeout;
    }
    Event tick_{false};
    std::mutex mutex_;
    std::condition_variable entered_;
    int entries_ = 0;
};

DeviceSettings settingsFor(int framesPerPeriod, int sampleRate = 48000) {
    DeviceSettings settings;
    settings.framesPerPeriod = framesPerPeriod;
    settings.sampleRate = sampleRate;
    return settings;
}

// One period passes; returns once the device has signalled it.
void advance(FakePeriodTimer& timer, Event& buffer) {
    buffer.reset();
    timer.tick();
    ASSERT_EQ(buffer.wait(kWatchdogMs), kWaitSignalled);
}

uint32_t available(MockDevice& device) {
    uint32_t frames = 0;
    EXPECT_EQ(device.GetAvailableFrames(&frames), kResultOk);
    return frames;
}

TEST(AudioDeviceMockTest, PeriodIsWholeMilliseconds) {
    const struct {
        int frames, rate, ms;
    } cases[] = {
        {256, 48000, 5}, {480, 48000, 10}, {256, 44100, 5}, {1024, 48000, 21}, {16, 48000, 1}, {256, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MockDevice::periodMilliseconds(c.frames, c.rate), c.ms) << c.frames << " at " << c.rate;
    }
}

TEST(AudioDeviceMockTest, EachPeriodAddsSpaceAndSignals) {
    FakePeriodTimer timer;
    Event buffer(true);
    MockDevice device(timer.waiter());
    ASSERT_EQ(device.Initialize(settingsFor(256)), kResultOk);
    EXPECT_EQ(device.GetSampleRate(), 48000);
    EXPECT_EQ(device.GetChannelCount(), 8);
    device.SetEventHandle(&buffer);
    ASSERT_EQ(device.Start(), kResultOk);

    for (int i = 0; i < 3; ++i) {
        advance(timer, buffer);
    }
    EXPECT_EQ(timer.lastMs.load(), 5);
    EXPECT_EQ(available(device), 768U);

    float* data = reinterpret_cast<float*>(&device);
    EXPECT_EQ(device.GetBuffer(768, &data), kResultOk);
    EXPECT_EQ(data, nullptr);  // nothing to write into
    EXPECT_EQ(device.ReleaseBuffer(500, 0), kResultOk);
    EXPECT_EQ(available(device), 268U);
    EXPECT_EQ(device.ReleaseBuffer(1000, 0), kResultOk);  // never below zero
    EXPECT_EQ(available(device), 0U);
}

// Records when the device asked for the real one to be tried again.
struct RetryListener : IAudioDeviceCallbackListener {
    explicit RetryListener(audiotest::SimulatedPeriodClock& c) : clock(c) {}
    audiotest::SimulatedPeriodClock& clock;
    std::vector<int64_t> calledAtMs;  // the device thread's until the clock holds
    void OnDeviceChanged() override { calledAtMs.push_back(clock.now()); }
};

constexpr int64_t kMinuteMs = 60 * 1000;
constexpr int64_t kHourMs = 60 * kMinuteMs;

// The real device is tried again after 1 s of counted periods, then after
// twice as long each time up to a minute, and then every minute for as long
// as the device runs: a card that was busy at start is taken up once it is
// free, however long that takes.
TEST(AudioDeviceMockTest, ListenerAskedAtGrowingIntervalsThenEveryMinute) {
    const std::vector<int64_t> growing = {1000, 3000, 7000, 15000, 31000, 63000};
    for (const int frames : {256, 480}) {  // periods of 5 and 10 ms
        SCOPED_TRACE(frames);
        audiotest::SimulatedPeriodClock clock;
        RetryListener listener(clock);
        MockDevice device(clock.waiter(), [] { return true; });
        ASSERT_EQ(device.Initialize(settingsFor(frames)), kResultOk);
        device.SetListener(&listener);
        ASSERT_EQ(device.Start(), kResultOk);
        ASSERT_TRUE(clock.runTo(kHourMs));
        const std::vector<int64_t>& called = listener.calledAtMs;
        ASSERT_GT(called.size(), growing.size());
        EXPECT_EQ(std::vector<int64_t>(called.begin(), called.begin() + static_cast<std::ptrdiff_t>(growing.size())), growing);
        for (size_t i = growing.size(); i < called.size(); ++i) {
            ASSERT_EQ(called[i] - called[i - 1], kMinuteMs) << i;
        }
        EXPECT_GT(called.back(), kHourMs - kMinuteMs) << "asked up to the end of the hour";
        // Every period of the hour was counted and made room.
        const int64_t periods = kHourMs / MockDevice::periodMilliseconds(frames, 48000);
        EXPECT_EQ(available(device), static_cast<uint32_t>(periods * frames));
    }
}

// By default a retry that falls due while the program's playback-device
// gate is shut (no sound card listed) passes in silence: the listener hears
// nothing in an hour. Once a device is announced, the next retry comes
// within a minute.
TEST(AudioDeviceMockTest, NoRetryWhileThePlaybackGateIsShut) {
    constexpr int kOneSecondPeriod = 48000;  // frames at 48 kHz
    audiotest::SimulatedPeriodClock clock;
    RetryListener listener(clock);
    const testsupport::ShutPlaybackGate shut;
    MockDevice device(clock.waiter());
    ASSERT_EQ(device.Initialize(settingsFor(kOneSecondPeriod)), kResultOk);
    device.SetListener(&listener);
    ASSERT_EQ(device.Start(), kResultOk);
    ASSERT_TRUE(clock.runTo(kHourMs));
    EXPECT_TRUE(listener.calledAtMs.empty());

    cocos2d::PlaybackDeviceGate::shared().deviceAnnounced();
    ASSERT_TRUE(clock.runTo(kHourMs + kMinuteMs));
    ASSERT_EQ(listener.calledAtMs.size(), 1U);
    EXPECT_GT(listener.calledAtMs[0], kHourMs);
}

TEST(AudioDeviceMockTest, StopAndStartAroundAPeriod) {
    FakePeriodTimer timer;
    Event buffer(true);
    auto device = std::make_unique<MockDevice>(timer.waiter());
    EXPECT_LT(device->Start(), 0);  // not initialised
    EXPECT_LT(device->Initialize(settingsFor(0)), 0);
    ASSERT_EQ(device->Initialize(settingsFor(256)), kResultOk);
    EXPECT_LT(device->Initialize(settingsFor(256)), 0);
    device->SetEventHandle(&buffer);
    ASSERT_EQ(device->Start(), kResultOk);
    advance(timer, buffer);
    advance(timer, buffer);

    // Stopped and started again while the thread waits: the period counts.
    ASSERT_EQ(device->Stop(), kResultOk);
    ASSERT_EQ(device->Start(), kResultOk);
    advance(timer, buffer);
    EXPECT_EQ(available(*device), 768U);

    // Stopped during a wait: that period is never added nor signalled.
    Event stoppedInside(true);
    MockDevice* raw = device.get();
    timer.onTick = [raw, &stoppedInside] {
        raw->Stop();
        stoppedInside.set();
    };
    buffer.reset();
    timer.tick();
    ASSERT_EQ(stoppedInside.wait(kWatchdogMs), kWaitSignalled);
    EXPECT_EQ(available(*device), 768U);
    device.reset();  // joins the thread, which has seen the stop by now
    EXPECT_EQ(buffer.wait(0), kWaitTimeout);
}

TEST(AudioDeviceMockTest, DestructionEndsTheThreadInEveryState) {
    {
        MockDevice neverInitialised;
    }
    {
        FakePeriodTimer timer;
        {
            MockDevice notStarted(timer.waiter());
            ASSERT_EQ(notStarted.Initialize(settingsFor(256)), kResultOk);
        }
        EXPECT_FALSE(timer.stopSeen.load());  // it never began a period
    }
    {
        FakePeriodTimer timer;
        Event buffer(true);
        {
            MockDevice waiting(timer.waiter());
            ASSERT_EQ(waiting.Initialize(settingsFor(256)), kResultOk);
            waiting.SetEventHandle(&buffer);
            ASSERT_EQ(waiting.Start(), kResultOk);
            advance(timer, buffer);
            ASSERT_TRUE(timer.waitEntered(2));
        }
        EXPECT_TRUE(timer.stopSeen.load());  // woken inside its wait by the stop event
    }
}

// The real period wait: count signals, not time.
TEST(AudioDeviceMockTest, RealWaitSignalsPeriods) {
    Event buffer(true);
    MockDevice device;
    ASSERT_EQ(device.Initialize(settingsFor(256)), kResultOk);
    device.SetEventHandle(&buffer);
    ASSERT_EQ(device.Start(), kResultOk);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(buffer.wait(kWatchdogMs), kWaitSignalled);
        buffer.reset();
    }
    EXPECT_GE(available(device), 256U);
}

}  // namespace
