/*
 * Checks the frame ring and the sample converter separately, without opening a device. The ring
 * tests fill it with counting samples, so a lost, repeated or misplaced sample changes the
 * comparison. They also cover partial writes, reads past the queued data and refused sizes. The
 * converter tests compare exact integers for each device format, and exact bits for float.
 */
#include "platform/audio/AudioFormatConverter.h"
#include "platform/audio/AudioRingBuffer.h"

#include <SDL_audio.h>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

namespace {

using platform::audio::AudioFormatConverter;
using platform::audio::AudioRingBuffer;

// Builds interleaved samples that count up from the first value, so each one tells its position: 6
// frames of 2 channels from 100 give 100 to 111.
std::vector<float> frames(size_t count, int channels, float first) {
    std::vector<float> out(count * static_cast<size_t>(channels));
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = first + static_cast<float>(i);
    }
    return out;
}

TEST(AudioDeviceRingTest, WrapsAroundAndKeepsFrameOrder) {
    AudioRingBuffer ring;
    ASSERT_TRUE(ring.reset(8, 2));
    EXPECT_EQ(ring.freeFrames(), 8U);

    const auto first = frames(6, 2, 100.0f);
    EXPECT_EQ(ring.write(first.data(), 6), 6U);
    std::vector<float> out(8, -1.0f);
    // Takes samples 100 to 107 and leaves two frames, 108 to 111, queued for the wrapped read
    // below.
    EXPECT_EQ(ring.read(out.data(), 4), 4U);
    EXPECT_EQ(std::vector<float>(out.begin(), out.end()), std::vector<float>(first.begin(), first.begin() + 8));

    // Six more frames: only six fit (2 queued + 6 = 8) and they wrap past the end.
    const auto second = frames(7, 2, 200.0f);
    // The return value reports the short write: the seventh frame, samples 212 and 213, is not
    // taken.
    EXPECT_EQ(ring.write(second.data(), 7), 6U);
    EXPECT_EQ(ring.freeFrames(), 0U);

    std::vector<float> all(16, -1.0f);
    EXPECT_EQ(ring.read(all.data(), 8), 8U);
    // The older frames come out first: 4 samples from 108, then 12 from 200, which makes the 16
    // samples of 8 frames.
    std::vector<float> expected(first.begin() + 8, first.end());
    expected.insert(expected.end(), second.begin(), second.begin() + 12);
    EXPECT_EQ(all, expected);
    EXPECT_EQ(ring.queuedFrames(), 0U);
}

TEST(AudioDeviceRingTest, ReadFillsWhatRunsDryWithZerosAndSilenceIsZero) {
    AudioRingBuffer ring;
    ASSERT_TRUE(ring.reset(4, 3));
    const auto data = frames(1, 3, 7.0f);
    ring.write(data.data(), 1);
    EXPECT_EQ(ring.writeSilence(9), 3U);  // clipped to the free space

    // Read into an odd address: the ring copies bytes, alignment does not matter.
    std::vector<unsigned char> raw(1 + 6 * 3 * sizeof(float), 0xAB);
    // The count covers queued frames only, 1 of data and 3 of silence. The other 2 requested
    // frames are still filled with zeros.
    EXPECT_EQ(ring.read(raw.data() + 1, 6), 4U);
    std::vector<float> got(18);
    std::memcpy(got.data(), raw.data() + 1, got.size() * sizeof(float));
    std::vector<float> expected(18, 0.0f);
    std::copy(data.begin(), data.end(), expected.begin());
    EXPECT_EQ(got, expected);
    EXPECT_EQ(raw[0], 0xAB);  // nothing written before the area
}

TEST(AudioDeviceRingTest, InvalidSizesLeaveAnEmptyRing) {
    AudioRingBuffer ring;
    EXPECT_FALSE(ring.reset(0, 2));
    EXPECT_FALSE(ring.reset(16, 0));
    const float sample = 1.0f;
    EXPECT_EQ(ring.write(&sample, 1), 0U);
    EXPECT_EQ(ring.writeSilence(1), 0U);
    EXPECT_EQ(ring.freeFrames(), 0U);
    // A null target is accepted when no frames are requested.
    EXPECT_EQ(ring.read(nullptr, 0), 0U);
}

// A device that is not float gets converted samples, never float bits.
TEST(AudioDeviceRingTest, ConverterWritesTheDeviceFormat) {
    // The last two inputs lie outside -1 to 1 and must be clamped, not wrapped.
    const float in[] = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f};
    struct Case {
        uint16_t format;
        size_t bytes;
        std::vector<int64_t> expected;
    };
    // Samples scale by the largest positive value and round: 0.5 * 32767 = 16383.5 becomes 16384,
    // and -1 becomes -32767, not -32768. Unsigned formats add the midpoint, so 16-bit 0.5 gives
    // 16384 + 32768 = 49152.
    const Case cases[] = {
        {AUDIO_S16SYS, 2, {0, 32767, -32767, 16384, 32767, -32767}},
        {AUDIO_S32SYS, 4, {0, 2147483647, -2147483647, 1073741824, 2147483647, -2147483647}},
        {AUDIO_U16SYS, 2, {32768, 65535, 1, 49152, 65535, 1}},
        {AUDIO_S8, 1, {0, 127, -127, 64, 127, -127}},
        {AUDIO_U8, 1, {128, 255, 1, 192, 255, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        AudioFormatConverter converter;
        ASSERT_TRUE(converter.setFormat(c.format));
        EXPECT_FALSE(converter.isFloat());
        ASSERT_EQ(converter.bytesPerSample(), c.bytes);
        // The spare byte puts the samples at an odd offset, so the converter must cope with
        // unaligned output. The checks below copy each value out for the same reason.
        std::vector<unsigned char> out(6 * c.bytes + 1);
        converter.convert(in, 6, out.data() + 1);
        for (size_t i = 0; i < 6; ++i) {
            const unsigned char* p = out.data() + 1 + i * c.bytes;
            int64_t value = 0;
            switch (c.format) {
            case AUDIO_S16SYS: { int16_t v; std::memcpy(&v, p, 2); value = v; break; }
            case AUDIO_S32SYS: { int32_t v; std::memcpy(&v, p, 4); value = v; break; }
            case AUDIO_U16SYS: { uint16_t v; std::memcpy(&v, p, 2); value = v; break; }
            case AUDIO_S8: { int8_t v; std::memcpy(&v, p, 1); value = v; break; }
            default: value = *p; break;
            }
            EXPECT_EQ(value, c.expected[i]) << "sample " << i;
        }
    }
}

TEST(AudioDeviceRingTest, ConverterKeepsFloatBitsAndRefusesUnknownFormats) {
    AudioFormatConverter converter;
    ASSERT_TRUE(converter.setFormat(AUDIO_F32SYS));
    EXPECT_TRUE(converter.isFloat());
    const float in[] = {-0.0f, 1.5f, 1e-40f};
    float out[3];
    converter.convert(in, 3, out);
    // Compares bytes, because -0.0 equals 0.0 as a float and a lost sign would go unnoticed.
    EXPECT_EQ(std::memcmp(in, out, sizeof in), 0);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    ASSERT_TRUE(converter.setFormat(AUDIO_S16SYS));
    // Starts non-zero, so the check proves that NaN was written as silence and not skipped.
    int16_t silent = 99;
    converter.convert(&nan, 1, &silent);
    EXPECT_EQ(silent, 0);

    // Picks the 16-bit format of the opposite byte order, whichever order the host has.
    const uint16_t otherEndian = AUDIO_S16SYS == AUDIO_S16LSB ? AUDIO_S16MSB : AUDIO_S16LSB;
    EXPECT_FALSE(converter.setFormat(otherEndian));
    // The refusal also clears the 16-bit format set before, whose sample size was 2.
    EXPECT_EQ(converter.bytesPerSample(), 0U);
}

}  // namespace
