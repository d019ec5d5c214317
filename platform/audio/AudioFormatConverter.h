// Turns the mixer's float samples into an output sample format, so that a
// device which is not 32-bit float never receives float bits.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::audio {

class AudioFormatConverter {
public:
    // Takes an SDL audio format (AUDIO_F32SYS, AUDIO_S16SYS, AUDIO_S32SYS,
    // AUDIO_U16SYS, AUDIO_S8, AUDIO_U8); false for any other.
    bool setFormat(uint16_t sdlFormat);
    uint16_t format() const { return format_; }
    bool isFloat() const { return kind_ == Kind::Float32; }
    size_t bytesPerSample() const { return bytesPerSample_; }

    // Writes `samples` converted samples to `out` (any alignment). Values are
    // clamped to [-1, 1]; NaN becomes silence.
    void convert(const float* in, size_t samples, void* out) const;

private:
    enum class Kind { None, Float32, Signed16, Signed32, Unsigned16, Signed8, Unsigned8 };

    Kind kind_ = Kind::None;
    uint16_t format_ = 0;
    size_t bytesPerSample_ = 0;
};

}  // namespace platform::audio
