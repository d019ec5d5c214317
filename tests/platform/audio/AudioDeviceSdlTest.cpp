#include "engine/platform/PlaybackDeviceGate.h"
#include "platform/SyncEvent.h"
#include "platform/Thread.h"
#include "platform/audio/AudioDeviceLog.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/input/Input.h"
#include "tests/support/ShutPlaybackGate.h"

#include <SDL.h>
#include <SDL_audio.h>
#include <SDL_events.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::audio::AudioDevice;
using platform::audio::AudioDeviceLog;
using platform::audio::DeviceSettings;
using platform::audio::IAudioDeviceCallbackListener;
using platform::audio::kResultFail;
using platform::audio::kResultOk;
using platform::audio::SdlAudioDevice;
using platform::thread::Event;
using platform::thread::kWaitSignalled;
using platform::thread::kWaitTimeout;

constexpr int kSdlWatchdogMs = 10000;  // guards against a hang only
constexpr int kSdlDrainLimitSeconds = 60;  // so does this

std::vector<std::string>& logLines() {
    static std::vector<std::string> lines;
    return lines;
}

// SDL reads the driver name when its audio part starts, which every device
// does for itself (and stops again when it closes).
class AudioDeviceSdlTest : public ::testing::Test {
protected:
    void SetUp() override {
        logLines().clear();
        AudioDeviceLog::setSink([](int, const char* text) { logLines().emplace_back(text); });
    }
    void TearDown() override {
        AudioDeviceLog::setSink(nullptr);
        unsetenv("SDL_AUDIODRIVER");
    }
    static void useDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
};

uint32_t available(AudioDevice& device) {
    uint32_t frames = 0;
    EXPECT_EQ(device.GetAvailableFrames(&frames), kResultOk);
    return frames;
}

// Writes `frames` frames whose samples count up from `first`, and releases them.
void writeFrames(AudioDevice& device, uint32_t frames, float first, uint32_t flags = 0) {
    float* data = nullptr;
    ASSERT_EQ(device.GetBuffer(frames, &data), kResultOk);
    ASSERT_NE(data, nullptr);
    const auto samples = frames * static_cast<uint32_t>(device.GetChannelCount());
    for (uint32_t i = 0; i < samples; ++i) {
        data[i] = first + static_cast<float>(i);
    }
    ASSERT_EQ(device.ReleaseBuffer(frames, flags), kResultOk);
}

// Runs SDL's callback by hand for `frames` frames and returns the samples.
std::vector<float> play(SdlAudioDevice& device, uint32_t frames) {
    const size_t samples = frames * static_cast<size_t>(device.GetChannelCount());
    std::vector<unsigned char> stream(samples * sizeof(float), 0xCD);
    device.fillStream(stream.data(), static_cast<int>(stream.size()));
    std::vector<float> out(samples);
    std::memcpy(out.data(), stream.data(), stream.size());
    return out;
}

// Opens the device as SDL does, then reports `format` back as the one it
// runs in (with SDL's silence byte for it), as a device that is not float
// does.
SdlAudioDevice::DeviceOpener openingIn(uint16_t format) {
    return [format](const SDL_AudioSpec& want, SDL_AudioSpec& have) {
        const SDL_AudioDeviceID id = SdlAudioDevice::openDefaultDevice(want, have);
        have.format = format;
        have.silence = format == AUDIO_U8 || format == AUDIO_U16SYS ? 0x80 : 0x00;
        return id;
    };
}

TEST_F(AudioDeviceSdlTest, ChannelChoice) {
    const struct {
        int offered, chosen;
    } cases[] = {{0, 2}, {1, 2}, {2, 2}, {4, 2}, {6, 6}, {7, 2}, {8, 8}};
    for (const auto& c : cases) {
        EXPECT_EQ(SdlAudioDevice::chooseChannelCount(c.offered), c.chosen) << c.offered;
    }
}

TEST_F(AudioDeviceSdlTest, InitializeFailsCleanlyWithoutAudio) {
    useDriver("no-such-driver");
    SdlAudioDevice device;
    EXPECT_LT(device.Initialize(DeviceSettings{}), 0);
    EXPECT_FALSE(logLines().empty());

    uint32_t frames = 77;
    EXPECT_LT(device.GetAvailableFrames(&frames), 0);
    EXPECT_EQ(frames, 0U);
    float* data = nullptr;
    EXPECT_LT(device.GetBuffer(1, &data), 0);
    EXPECT_EQ(data, nullptr);
    EXPECT_LT(device.Start(), 0);
    EXPECT_LT(device.Stop(), 0);

    DeviceSettings bad;
    bad.framesPerPeriod = 0;
    EXPECT_LT(device.Initialize(bad), 0);
}

TEST_F(AudioDeviceSdlTest, RingHandsFramesToTheCallbackInOrder) {
    useDriver("dummy");
    SdlAudioDevice device;
    ASSERT_EQ(device.Initialize(DeviceSettings{}), kResultOk);
    EXPECT_EQ(device.GetSampleRate(), 48000);
    const int channels = device.GetChannelCount();
    EXPECT_TRUE(channels == 2 || channels == 6 || channels == 8) << channels;
    Event buffer(true);
    device.SetEventHandle(&buffer);

    EXPECT_EQ(available(device), 1024U);  // four periods, all free
    float* data = nullptr;
    EXPECT_LT(device.GetBuffer(1025, &data), 0);
    writeFrames(device, 300, 1.0f);
    writeFrames(device, 100, 5000.0f, AudioDevice::SILENT);
    EXPECT_EQ(available(device), 624U);
    ASSERT_EQ(device.GetBuffer(10, &data), kResultOk);
    EXPECT_LT(device.ReleaseBuffer(11, 0), 0);  // more than was handed out
    ASSERT_EQ(device.ReleaseBuffer(0, 0), kResultOk);

    // One period played: the first 256 frames, bit for bit.
    const std::vector<float> first = play(device, 256);
    for (size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i], 1.0f + static_cast<float>(i)) << i;
    }
    EXPECT_EQ(available(device), 880U);
    EXPECT_EQ(buffer.wait(0), kWaitSignalled);

    // Then the rest of the written frames, the silent ones, and zeros where
    // the ring runs dry.
    const std::vector<float> second = play(device, 300);
    const size_t written = 44 * static_cast<size_t>(channels);
    for (size_t i = 0; i < second.size(); ++i) {
        const float expected = i < written ? 1.0f + static_cast<float>(first.size() + i) : 0.0f;
        ASSERT_EQ(std::bit_cast<uint32_t>(second[i]), std::bit_cast<uint32_t>(expected)) << i;
    }
    EXPECT_EQ(available(device), 1024U);
    EXPECT_EQ(device.underrunCount(), 1U);  // only the second callback ran dry
}

TEST_F(AudioDeviceSdlTest, CallbackSignalsOnlyWhenAPeriodIsFree) {
    useDriver("dummy");
    SdlAudioDevice device;
    ASSERT_EQ(device.Initialize(DeviceSettings{}), kResultOk);
    Event buffer(true);
    device.SetEventHandle(&buffer);
    writeFrames(device, 1024, 0.0f);
    EXPECT_EQ(available(device), 0U);

    play(device, 255);
    EXPECT_EQ(buffer.wait(0), kWaitTimeout);
    play(device, 1);
    EXPECT_EQ(buffer.wait(0), kWaitSignalled);

    // A length that is not whole frames: the tail is silence.
    std::vector<unsigned char> odd(static_cast<size_t>(device.GetChannelCount()) * 4 + 3, 0xCD);
    device.fillStream(odd.data(), static_cast<int>(odd.size()));
    EXPECT_EQ(odd.back(), 0);
    EXPECT_EQ(available(device), 257U);
}

// A device format that is not float gets converted samples, and silence of
// its own kind where the ring runs dry; one it cannot convert to is refused.
TEST_F(AudioDeviceSdlTest, DeviceThatIsNotFloatGetsConvertedSamples) {
    useDriver("dummy");
    SdlAudioDevice foreign(openingIn(AUDIO_S16MSB == AUDIO_S16SYS ? AUDIO_S16LSB : AUDIO_S16MSB));
    EXPECT_EQ(foreign.Initialize(DeviceSettings{}), kResultFail);
    ASSERT_EQ(logLines().size(), 1U);
    EXPECT_NE(logLines()[0].find("format not usable"), std::string::npos) << logLines()[0];

    {
        SdlAudioDevice device(openingIn(AUDIO_S16SYS));
        ASSERT_EQ(device.Initialize(DeviceSettings{}), kResultOk);
        const auto channels = static_cast<size_t>(device.GetChannelCount());
        float* data = nullptr;
        ASSERT_EQ(device.GetBuffer(300, &data), kResultOk);
        for (size_t i = 0; i < 300 * channels; ++i) {
            data[i] = i % 2 == 0 ? 0.5f : -1.0f;
        }
        ASSERT_EQ(device.ReleaseBuffer(300, 0), kResultOk);
        // More than one scratch chunk (256 frames) in a single callback.
        std::vector<int16_t> out(400 * channels, 1234);
        device.fillStream(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(out.size() * sizeof(int16_t)));
        for (size_t i = 0; i < out.size(); ++i) {
            const int16_t expected = i >= 300 * channels ? 0 : (i % 2 == 0 ? 16384 : -32767);
            ASSERT_EQ(out[i], expected) << i;
        }
    }

    SdlAudioDevice bytes(openingIn(AUDIO_U8));
    ASSERT_EQ(bytes.Initialize(DeviceSettings{}), kResultOk) << (logLines().empty() ? "" : logLines().back());
    std::vector<unsigned char> dry(10 * static_cast<size_t>(bytes.GetChannelCount()) + 1, 0);
    bytes.fillStream(dry.data(), static_cast<int>(dry.size()));
    for (unsigned char byte : dry) {
        ASSERT_EQ(byte, 0x80);
    }
}

// The default opener goes through the program's gate: shut, as on a
// machine without a sound card, it opens nothing (the dummy driver would),
// and the device waits for an announced playback device, which opens it.
TEST_F(AudioDeviceSdlTest, DefaultOpenerWaitsBehindTheShutGate) {
    useDriver("dummy");
    SdlAudioDevice device;
    const testsupport::ShutPlaybackGate shut;
    EXPECT_EQ(device.Initialize(DeviceSettings{}), kResultFail);
    EXPECT_EQ(device.sdlDeviceId(), 0U);
    ASSERT_EQ(logLines().size(), 1U);
    EXPECT_NE(logLines()[0].find("no playback device is listed"), std::string::npos) << logLines()[0];

    SdlAudioDevice::notifyDeviceAdded();
    ASSERT_EQ(device.Initialize(DeviceSettings{}), kResultOk) << logLines().back();
    EXPECT_NE(device.sdlDeviceId(), 0U);
}

TEST_F(AudioDeviceSdlTest, RemovalEventReachesTheListener) {
    struct Listener : IAudioDeviceCallbackListener {
        int calls = 0;
        void OnDeviceChanged() override { ++calls; }
    } listener;
    useDriver("dummy");
    SdlAudioDevice device;
    ASSERT_EQ(device.Initialize(DeviceSettings{}), kResultOk);
    device.SetListener(&listener);
    ASSERT_NE(device.sdlDeviceId(), 0U);

    SdlAudioDevice::notifyDeviceRemoved(device.sdlDeviceId() + 1);
    SdlAudioDevice::notifyDeviceRemoved(0);
    EXPECT_EQ(listener.calls, 0);
    SdlAudioDevice::notifyDeviceRemoved(device.sdlDeviceId());
    EXPECT_EQ(listener.calls, 1);
}

TEST_F(AudioDeviceSdlTest, RemovalEventFromSdlReachesTheListenerOfThatDeviceOnly) {
    struct Listener : IAudioDeviceCallbackListener {
        int calls = 0;
        void OnDeviceChanged() override { ++calls; }
    } listener;
    useDriver("dummy");
    SdlAudioDevice device;
    ASSERT_EQ(device.Initialize(DeviceSettings{}), kResultOk);
    device.SetListener(&listener);
    ASSERT_TRUE(platform::input::startEventWatch());

    auto removal = [](uint32_t which, bool capture) {
        SDL_Event event{};
        event.type = SDL_AUDIODEVICEREMOVED;
        event.adevice.which = which;
        event.adevice.iscapture = capture ? 1 : 0;
        SDL_PushEvent(&event);  // event watches see it at once
    };
    removal(device.sdlDeviceId(), true);
    removal(device.sdlDeviceId() + 1, false);
    EXPECT_EQ(listener.calls, 0);
    removal(device.sdlDeviceId(), false);
    EXPECT_EQ(listener.calls, 1);

    platform::input::stopEventWatch();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// SDL's "added" event of a playback device reaches the listener of a device
// that could not be opened (which keeps SDL's audio running so that SDL can
// send it), not an open one's; tried again, that device opens, and from
// then on the event passes it by. The event also lets the default device
// be tried again after the gate before it shut.
TEST_F(AudioDeviceSdlTest, AddedEventReachesTheDeviceThatCouldNotOpen) {
    struct Listener : IAudioDeviceCallbackListener {
        int calls = 0;
        void OnDeviceChanged() override { ++calls; }
    } waitingListener, openListener;
    useDriver("dummy");
    bool plugged = false;
    SdlAudioDevice waiting([&plugged](const SDL_AudioSpec& want, SDL_AudioSpec& have) {
        return plugged ? SdlAudioDevice::openDefaultDevice(want, have) : 0;
    });
    EXPECT_EQ(waiting.Initialize(DeviceSettings{}), kResultFail);
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0U);
    waiting.SetListener(&waitingListener);
    ASSERT_TRUE(platform::input::startEventWatch());
    auto added = [](bool capture) {
        SDL_Event event{};
        event.type = SDL_AUDIODEVICEADDED;
        event.adevice.which = 0;
        event.adevice.iscapture = capture ? 1 : 0;
        SDL_PushEvent(&event);  // event watches see it at once
    };
    {
        // The dummy driver opens its one device once at a time.
        SdlAudioDevice open;
        ASSERT_EQ(open.Initialize(DeviceSettings{}), kResultOk);
        EXPECT_EQ(open.Initialize(DeviceSettings{}), kResultFail);  // already open
        open.SetListener(&openListener);
        // As on a machine without a card: the default device is not tried
        // until a playback device is announced.
        const testsupport::ShutPlaybackGate shut;
        const cocos2d::PlaybackDeviceGate& gate = cocos2d::PlaybackDeviceGate::shared();
        added(true);
        EXPECT_EQ(waitingListener.calls, 0);
        EXPECT_FALSE(gate.mayOpen()) << "a capture device opens no way to the playback device";
        added(false);
        EXPECT_EQ(waitingListener.calls, 1);
        EXPECT_EQ(openListener.calls, 0);
        EXPECT_TRUE(gate.mayOpen()) << "an announced playback device is tried again";
    }

    plugged = true;
    ASSERT_EQ(waiting.Initialize(DeviceSettings{}), kResultOk);
    EXPECT_NE(waiting.sdlDeviceId(), 0U);
    added(false);
    EXPECT_EQ(waitingListener.calls, 1);
    SdlAudioDevice::notifyDeviceRemoved(waiting.sdlDeviceId());
    EXPECT_EQ(waitingListener.calls, 2);  // open now: its removal reaches it

    platform::input::stopEventWatch();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// The renderer writes on its own thread while the callback drains the ring
// on another, neither waiting for the other: every frame arrives once and
// in order, what is missing is silence, and each callback that ran dry is
// one underrun. Run under the thread sanitizer too.
TEST_F(AudioDeviceSdlTest, RenderingWhileTheCallbackDrainsKeepsEveryFrameInOrder) {
    constexpr uint32_t kTotalFrames = 200000;  // frame n carries the value n + 1; 0 is silence
    useDriver("dummy");
    SdlAudioDevice device;
    ASSERT_EQ(device.Initialize(DeviceSettings{}), kResultOk);  // paused: only this test calls back
    const auto channels = static_cast<size_t>(device.GetChannelCount());
    Event buffer(true);
    device.SetEventHandle(&buffer);

    struct Renderer {
        SdlAudioDevice* device;
        Event* buffer;
        size_t channels;
        std::atomic<bool> failed{false};
    } renderer{&device, &buffer, channels};
    platform::thread::Thread thread;
    platform::thread::ThreadParams params;
    params.arg = &renderer;
    params.proc = [](void* arg) {
        auto& r = *static_cast<Renderer*>(arg);
        uint32_t next = 0;
        while (next < kTotalFrames) {
            // Reset before looking at the ring: a signal after the look stays
            // set for the wait below.
            r.buffer->reset();
            uint32_t free = 0;
            if (r.device->GetAvailableFrames(&free) != kResultOk) {
                r.failed = true;
                return;
            }
            if (free == 0) {
                if (r.buffer->wait(kSdlWatchdogMs) != kWaitSignalled) {
                    r.failed = true;
                    return;
                }
                continue;
            }
            const uint32_t frames = std::min(free, kTotalFrames - next);
            float* data = nullptr;
            if (r.device->GetBuffer(frames, &data) != kResultOk || data == nullptr) {
                r.failed = true;
                return;
            }
            for (uint32_t f = 0; f < frames; ++f) {
                std::fill_n(data + f * r.channels, r.channels, static_cast<float>(next + f + 1));
            }
            if (r.device->ReleaseBuffer(frames, 0) != kResultOk) {
                r.failed = true;
                return;
            }
            next += frames;
        }
    };
    ASSERT_TRUE(thread.start(params));

    float expected = 1.0f;
    uint64_t dryCallbacks = 0;
    std::vector<float> stream;
    // Callback lengths that do not match the period, so reads wrap at odd places.
    const uint32_t lengths[] = {256, 37, 511, 100, 1, 300};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kSdlDrainLimitSeconds);
    for (size_t call = 0; expected <= static_cast<float>(kTotalFrames) && !renderer.failed; ++call) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the frames did not all come in " << kSdlDrainLimitSeconds << " s";
            break;
        }
        const uint32_t frames = lengths[call % 6];
        stream.assign(frames * channels, -1.0f);
        device.fillStream(reinterpret_cast<unsigned char*>(stream.data()),
                          static_cast<int>(stream.size() * sizeof(float)));
        bool dry = false;
        for (uint32_t f = 0; f < frames; ++f) {
            const float value = stream[f * channels];
            if (value == 0.0f) {
                dry = true;  // once dry, the rest of this callback is silence
                continue;
            }
            ASSERT_FALSE(dry) << "a frame after silence in one callback";
            ASSERT_EQ(value, expected);
            ASSERT_EQ(stream[f * channels + channels - 1], expected);
            expected += 1.0f;
        }
        dryCallbacks += dry ? 1 : 0;
        // A callback that ran dry lets the renderer write: on one core, or
        // when it has no processor, spinning on would starve it.
        if (dry) std::this_thread::yield();
    }
    thread.join();
    EXPECT_FALSE(renderer.failed.load());
    EXPECT_EQ(expected, static_cast<float>(kTotalFrames) + 1.0f);
    EXPECT_EQ(device.underrunCount(), dryCallbacks);
}

TEST_F(AudioDeviceSdlTest, StartedDeviceConsumesAndSignals) {
    useDriver("dummy");
    SdlAudioDevice device;
    ASSERT_EQ(device.Initialize(DeviceSettings{}), kResultOk);
    Event buffer(true);
    device.SetEventHandle(&buffer);
    writeFrames(device, 1024, 0.0f, AudioDevice::SILENT);
    ASSERT_EQ(device.Start(), kResultOk);
    ASSERT_EQ(buffer.wait(kSdlWatchdogMs), kWaitSignalled);
    EXPECT_GE(available(device), 256U);
    ASSERT_EQ(device.Stop(), kResultOk);
}

}  // namespace
