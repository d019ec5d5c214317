// Helpers of the mixer, effect and output tests: engine memory hooks, sine
// blocks in the eight-lane layout, and device factories that hand out
// capture devices the test can pump.
#pragma once

#include "platform/audio/CaptureDevice.h"
#include "sound/engine/support/Memory.h"
#include "sound/output/AudioRenderer.h"
#include "tests/sound/SoundTestHooks.h"

#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

namespace mixtest {

constexpr double kPi = 3.14159265358979323846;

inline void UseEngineMemory() {
    soundtest::Hooks::Reset();
    TAVO::Sd::Memory::SetHooks(soundtest::Hooks::Malloc, soundtest::Hooks::Free);
}

// Frames of eight lanes holding a sine of `hz` (at 48 kHz) on every lane,
// starting at frame `first`.
inline std::vector<float> SineBlock(double hz, int frames, int first = 0, float amplitude = 1.0f) {
    std::vector<float> block(static_cast<size_t>(frames) * 8);
    for (int f = 0; f < frames; ++f) {
        const auto v = static_cast<float>(amplitude * std::sin(2.0 * kPi * hz * (first + f) / 48000.0));
        for (int l = 0; l < 8; ++l) {
            block[static_cast<size_t>(f) * 8 + l] = v;
        }
    }
    return block;
}

// Amplitude of the component at `hz` (at 48 kHz) in lane 0 of eight-lane frames.
inline double ToneAmplitude(const std::vector<float>& block, double hz) {
    double re = 0.0;
    double im = 0.0;
    const size_t frames = block.size() / 8;
    for (size_t f = 0; f < frames; ++f) {
        const double a = 2.0 * kPi * hz * static_cast<double>(f) / 48000.0;
        re += block[f * 8] * std::cos(a);
        im += block[f * 8] * std::sin(a);
    }
    return 2.0 * std::hypot(re, im) / static_cast<double>(frames);
}

// Passes a device's playing calls on to a capture device inside it, which
// the test pumps; a test device derives from it (Base: the device interface
// or a base of devices) and overrides what it changes.
template <class Base>
class CaptureForwarding : public Base {
public:
    explicit CaptureForwarding(int channels = 2) : inner_(channels) {}
    int32_t Initialize(const platform::audio::DeviceSettings& settings) override {
        return inner_.Initialize(settings);
    }
    int32_t Start() override { return inner_.Start(); }
    int32_t Stop() override { return inner_.Stop(); }
    int32_t SetEventHandle(platform::thread::Event* event) override { return inner_.SetEventHandle(event); }
    int32_t GetBuffer(uint32_t frames, float** data) override { return inner_.GetBuffer(frames, data); }
    int32_t ReleaseBuffer(uint32_t frames, uint32_t flags) override { return inner_.ReleaseBuffer(frames, flags); }
    int32_t GetAvailableFrames(uint32_t* frames) override { return inner_.GetAvailableFrames(frames); }
    int32_t GetSampleRate() override { return inner_.GetSampleRate(); }
    int32_t GetChannelCount() override { return inner_.GetChannelCount(); }
    platform::audio::CaptureDevice& Capture() { return inner_; }

protected:
    platform::audio::CaptureDevice inner_;
};

// A capture device that opens at another rate than the mixer asks for.
class RateCaptureDevice final : public CaptureForwarding<platform::audio::AudioDevice> {
public:
    RateCaptureDevice(int channels, int rate) : CaptureForwarding(channels), rate_(rate) {}
    int32_t Initialize(const platform::audio::DeviceSettings& settings) override {
        platform::audio::DeviceSettings changed = settings;
        changed.sampleRate = rate_;
        return inner_.Initialize(changed);
    }
    int32_t SetListener(platform::audio::IAudioDeviceCallbackListener* l) override { return inner_.SetListener(l); }

private:
    int rate_;
};

// Hands out capture devices (the first `failures` attempts fail) and keeps
// each one so the test can pump the one in use.
class CaptureFactory {
public:
    explicit CaptureFactory(int deviceChannels = 0) : channels_(deviceChannels) {}

    TAVO::Sd::Driver::WASAPI::DeviceFactory Make() {
        TAVO::Sd::Driver::WASAPI::DeviceFactory factory;
        factory.createDevice = [this]() -> std::unique_ptr<platform::audio::AudioDevice> {
            primaryAttempts.fetch_add(1);
            if (failPrimary.load()) {
                return nullptr;
            }
            std::lock_guard<std::mutex> guard(mutex_);
            if (rate_.load() != 0) {
                auto device = std::make_unique<RateCaptureDevice>(channels_.load(), rate_.load());
                devices_.push_back(&device->Capture());
                return device;
            }
            auto device = std::make_unique<platform::audio::CaptureDevice>(channels_.load());
            devices_.push_back(device.get());
            return device;
        };
        factory.createFallback = [this]() -> std::unique_ptr<platform::audio::AudioDevice> {
            fallbackAttempts.fetch_add(1);
            return nullptr;
        };
        return factory;
    }

    // The newest device handed out.
    platform::audio::CaptureDevice* Latest() {
        std::lock_guard<std::mutex> guard(mutex_);
        return devices_.empty() ? nullptr : devices_.back();
    }
    int DeviceCount() {
        std::lock_guard<std::mutex> guard(mutex_);
        return static_cast<int>(devices_.size());
    }
    void SetChannels(int channels) { channels_.store(channels); }
    // 0: the rate the mixer asks for.
    void SetRate(int rate) { rate_.store(rate); }

    std::atomic<bool> failPrimary{false};
    std::atomic<int> primaryAttempts{0};
    std::atomic<int> fallbackAttempts{0};

private:
    std::atomic<int> channels_;
    std::atomic<int> rate_{0};
    std::mutex mutex_;
    std::vector<platform::audio::CaptureDevice*> devices_;
};

}  // namespace mixtest
