/*
 * Maps an SDL sample format to a kind and a sample size, then scales float samples into that
 * format. convert() writes nothing until setFormat() has accepted a format, and the choice stays
 * until the next setFormat().
 */
#include "platform/audio/AudioFormatConverter.h"

#include <SDL_audio.h>

#include <cmath>
#include <cstring>

namespace platform::audio {
namespace {

float clampSample(float x) {
    // NaN fails both comparisons below and would reach lrint, whose result for it is unspecified.
    if (std::isnan(x)) {
        return 0.0f;
    }
    return x < -1.0f ? -1.0f : (x > 1.0f ? 1.0f : x);
}

template <typename T>
void store(unsigned char* out, size_t index, T value) {
    std::memcpy(out + index * sizeof(T), &value, sizeof(T));
}

}  // namespace

bool AudioFormatConverter::setFormat(uint16_t sdlFormat) {
    struct Entry {
        uint16_t format;
        Kind kind;
        size_t bytes;
    };
    static constexpr Entry kFormats[] = {
        {AUDIO_F32SYS, Kind::Float32, 4}, {AUDIO_S16SYS, Kind::Signed16, 2}, {AUDIO_S32SYS, Kind::Signed32, 4},
        {AUDIO_U16SYS, Kind::Unsigned16, 2}, {AUDIO_S8, Kind::Signed8, 1},   {AUDIO_U8, Kind::Unsigned8, 1},
    };
    for (const Entry& entry : kFormats) {
        if (entry.format == sdlFormat) {
            kind_ = entry.kind;
            format_ = sdlFormat;
            bytesPerSample_ = entry.bytes;
            return true;
        }
    }
    // A refused format also drops the earlier one, so convert() then writes nothing.
    kind_ = Kind::None;
    format_ = 0;
    bytesPerSample_ = 0;
    return false;
}

void AudioFormatConverter::convert(const float* in, size_t samples, void* out) const {
    auto* dst = static_cast<unsigned char*>(out);
    switch (kind_) {
    case Kind::None:
        return;
    case Kind::Float32:
        std::memcpy(dst, in, samples * sizeof(float));
        return;
    case Kind::Signed16:
        for (size_t i = 0; i < samples; ++i) {
            // One factor for both signs keeps the range symmetric: -1 gives -32767, and 0.5 gives
            // 16383.5, which the default rounding mode takes to 16384.
            store(dst, i, static_cast<int16_t>(std::lrint(clampSample(in[i]) * 32767.0f)));
        }
        return;
    case Kind::Signed32:
        for (size_t i = 0; i < samples; ++i) {
            // In double, because a float cannot hold 2147483647: it would round up to 2147483648,
            // and full scale would overflow int32_t.
            store(dst, i, static_cast<int32_t>(std::llrint(static_cast<double>(clampSample(in[i])) * 2147483647.0)));
        }
        return;
    case Kind::Unsigned16:
        for (size_t i = 0; i < samples; ++i) {
            // Silence sits at 32768: -1 becomes 1 and 1 becomes 65535.
            store(dst, i, static_cast<uint16_t>(std::lrint(clampSample(in[i]) * 32767.0f) + 32768));
        }
        return;
    case Kind::Signed8:
        for (size_t i = 0; i < samples; ++i) {
            store(dst, i, static_cast<int8_t>(std::lrint(clampSample(in[i]) * 127.0f)));
        }
        return;
    case Kind::Unsigned8:
        for (size_t i = 0; i < samples; ++i) {
            // The same shift around 128: -1 becomes 1 and 1 becomes 255.
            store(dst, i, static_cast<uint8_t>(std::lrint(clampSample(in[i]) * 127.0f) + 128));
        }
        return;
    }
}

}  // namespace platform::audio
