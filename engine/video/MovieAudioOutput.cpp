#include "engine/video/MovieAudioOutput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/PlaybackDeviceGate.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
}

namespace cocos2d {
namespace experimental {
namespace ui {

namespace {

constexpr int kMovieBytesPerSample = 2;  // signed 16-bit
// Samples per device period: about 20 ms at 48 kHz.
constexpr int kMovieDevicePeriod = 1024;
// One decoded frame never holds more samples than this per channel; a
// larger count is a corrupt frame.
constexpr int kMovieMaxFrameSamples = 1 << 20;
// The rates a device is opened at. A damaged header may declare any rate:
// at a few samples a second one device period would last minutes (and
// closing the device waits for it), so a rate outside these is played at
// the nearest of them, the sound converted to it like any other.
constexpr int kMovieLowestDeviceRate = 8000;
constexpr int kMovieHighestDeviceRate = 192000;

}  // namespace

MovieAudioOutput::~MovieAudioOutput() {
    close();
    swr_free(&resampler_);
}

bool MovieAudioOutput::open(int sampleRate, int channels, std::string* reason) {
    close();
    // No decoding runs while a device opens: the resampler made for the
    // last device's rate and channels goes, and the first frame makes one.
    swr_free(&resampler_);
    const int rate = std::clamp(sampleRate, kMovieLowestDeviceRate, kMovieHighestDeviceRate);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *reason = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = kMovieDevicePeriod;
    want.callback = nullptr;  // samples are queued
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to what the hardware takes.
    const SDL_AudioDeviceID device = cocos2d::PlaybackDeviceGate::shared().openDefault(want, have, 0);
    if (device == 0) {
        *reason = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    device_ = device;
    sdlStarted_ = true;
    rate_ = rate;
    channels_ = channels;
    startTime_ = -1.0;
    queuedTotal_ = 0;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void MovieAudioOutput::close() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (sdlStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlStarted_ = false;
    }
}

bool MovieAudioOutput::isOpen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return device_ != 0;
}

void MovieAudioOutput::setPaused(bool paused) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

bool MovieAudioOutput::convert(const AVFrame* frame, std::string* reason) {
    if (frame->nb_samples <= 0 || frame->nb_samples > kMovieMaxFrameSamples || frame->sample_rate <= 0 ||
        frame->ch_layout.nb_channels <= 0) {
        *reason = "corrupt sound frame";
        return false;
    }
    if (resampler_ == nullptr || resamplerFormat_ != frame->format || resamplerRate_ != frame->sample_rate ||
        resamplerChannels_ != frame->ch_layout.nb_channels) {
        swr_free(&resampler_);
        AVChannelLayout out{};
        av_channel_layout_default(&out, channels_);
        const int made = swr_alloc_set_opts2(&resampler_, &out, AV_SAMPLE_FMT_S16, rate_, const_cast<AVChannelLayout*>(&frame->ch_layout),
                                             static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0,
                                             nullptr);
        av_channel_layout_uninit(&out);
        if (made < 0 || swr_init(resampler_) < 0) {
            swr_free(&resampler_);
            *reason = "sound format not convertible";
            return false;
        }
        resamplerFormat_ = frame->format;
        resamplerRate_ = frame->sample_rate;
        resamplerChannels_ = frame->ch_layout.nb_channels;
    }
    const int room = swr_get_out_samples(resampler_, frame->nb_samples);
    if (room < 0 || room > 4 * kMovieMaxFrameSamples) {
        *reason = "sound frame too long";
        return false;
    }
    const size_t frameBytes = static_cast<size_t>(channels_) * kMovieBytesPerSample;
    if (samples_.size() < static_cast<size_t>(room) * frameBytes) samples_.resize(static_cast<size_t>(room) * frameBytes);
    uint8_t* out = samples_.data();
    const int converted = swr_convert(resampler_, &out, room, const_cast<const uint8_t**>(frame->extended_data),
                                      frame->nb_samples);
    if (converted < 0) {
        *reason = "sound conversion failed";
        return false;
    }
    sampleBytes_ = static_cast<size_t>(converted) * frameBytes;
    return true;
}

bool MovieAudioOutput::queueFrame(const AVFrame* frame, double time, std::string* reason) {
    if (!convert(frame, reason)) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    if (device_ == 0 || sampleBytes_ == 0) return true;
    if (startTime_ < 0.0) startTime_ = time;
    if (SDL_QueueAudio(device_, samples_.data(), static_cast<Uint32>(sampleBytes_)) != 0) {
        *reason = std::string("sound not queued: ") + SDL_GetError();
        return false;
    }
    queuedTotal_ += sampleBytes_;
    return true;
}

double MovieAudioOutput::queuedSeconds() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (device_ == 0) return 0.0;
    return static_cast<double>(SDL_GetQueuedAudioSize(device_)) / (rate_ * channels_ * kMovieBytesPerSample);
}

bool MovieAudioOutput::playingTime(double* time) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (device_ == 0 || startTime_ < 0.0) return false;
    const Uint32 waiting = SDL_GetQueuedAudioSize(device_);
    if (waiting == 0) return false;
    const double bytesPerSecond = static_cast<double>(rate_) * channels_ * kMovieBytesPerSample;
    *time = startTime_ + static_cast<double>(queuedTotal_ - waiting) / bytesPerSecond;
    return true;
}

uint64_t MovieAudioOutput::queuedBytesTotal() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queuedTotal_;
}

}  // namespace ui
}  // namespace experimental
}  // namespace cocos2d
