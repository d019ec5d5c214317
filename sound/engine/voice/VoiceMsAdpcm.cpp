/*
 * Decodes Microsoft ADPCM in whole blocks to interleaved 16-bit samples. DecodeMsAdpcmBlocks()
 * sizes a block with MsAdpcmSamplesPerBlock() and calls DecodeBlock() while input and output space
 * last; that reads the header into one ChannelState per channel and feeds the remaining nibbles to
 * DecodeNibble(). Every block starts from its own header, so no decoder state passes from one call
 * to the next.
 */
#include "sound/engine/voice/VoiceMsAdpcm.h"

namespace TAVO::Sd::Driver {

namespace {

constexpr int kMaxChannels = 8;
// Fixed-point pairs in which 256 stands for 1.0; a channel's first header byte picks the row,
// hence the limit of 6 in DecodeBlock().
constexpr int kCoefficients[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
constexpr int kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};

// sample1 is the latest decoded sample and sample2 the one before it.
struct ChannelState {
    int coefficient1 = 0;
    int coefficient2 = 0;
    int delta = 0;
    int sample1 = 0;
    int sample2 = 0;
};

int16_t Clamp16(int value) {
    return static_cast<int16_t>(value < -32768 ? -32768 : (value > 32767 ? 32767 : value));
}

int16_t ReadI16(const uint8_t* p) {
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8));
}

// With coefficients 512 and -256, samples 100 and 80, delta 16 and nibble 15, the predictor is
// (51200 - 20480) / 256 = 120, the nibble counts as -1 and the sample is 104. The new delta, 230 *
// 16 / 256 = 14, is then raised to the minimum of 16.
int16_t DecodeNibble(ChannelState& state, int nibble) {
    const int predictor = (state.sample1 * state.coefficient1 + state.sample2 * state.coefficient2) / 256;
    const int signedNibble = nibble >= 8 ? nibble - 16 : nibble;
    const int16_t sample = Clamp16(predictor + signedNibble * state.delta);
    state.sample2 = state.sample1;
    state.sample1 = sample;
    state.delta = kAdaptation[nibble] * state.delta / 256;
    if (state.delta < 16) {
        state.delta = 16;
    }
    return sample;
}

// One block into out (samplesPerBlock x channels samples); false for a bad header.
bool DecodeBlock(const uint8_t* block, int blockAlign, int channels, int samplesPerBlock, int16_t* out) {
    ChannelState states[kMaxChannels];
    const uint8_t* p = block;
    for (int c = 0; c < channels; ++c) {
        const int index = p[c];
        if (index > 6) {
            return false;
        }
        states[c].coefficient1 = kCoefficients[index][0];
        states[c].coefficient2 = kCoefficients[index][1];
    }
    p += channels;
    for (int c = 0; c < channels; ++c, p += 2) {
        states[c].delta = ReadI16(p);
    }
    for (int c = 0; c < channels; ++c, p += 2) {
        states[c].sample1 = ReadI16(p);
    }
    for (int c = 0; c < channels; ++c, p += 2) {
        states[c].sample2 = ReadI16(p);
    }
    // The two header samples are the block's first output, the older one first.
    for (int c = 0; c < channels; ++c) {
        out[c] = static_cast<int16_t>(states[c].sample2);
        out[channels + c] = static_cast<int16_t>(states[c].sample1);
    }
    const uint8_t* end = block + blockAlign;
    const size_t total = static_cast<size_t>(samplesPerBlock) * static_cast<size_t>(channels);
    size_t written = 2 * static_cast<size_t>(channels);
    int channel = 0;
    while (p < end && written < total) {
        const int nibbles[2] = {*p >> 4, *p & 0x0F};
        ++p;
        // The high nibble comes first and the channels take turns, so a stereo byte holds one
        // sample for each side.
        for (int nibble : nibbles) {
            if (written >= total) {
                break;
            }
            out[written++] = DecodeNibble(states[channel], nibble);
            channel = channel + 1 == channels ? 0 : channel + 1;
        }
    }
    return true;
}

}  // namespace

int MsAdpcmSamplesPerBlock(int blockAlign, int channels) {
    if (channels <= 0 || channels > kMaxChannels || blockAlign < 7 * channels) {
        return 0;
    }
    // Each channel spends 7 bytes on the header, which itself yields two samples, so the count is
    // 2 * (blockAlign - 7 * channels) / channels + 2. A mono block of 70 bytes gives 126 + 2 =
    // 128.
    return 2 * blockAlign / channels - 12;
}

MsAdpcmResult DecodeMsAdpcmBlocks(const uint8_t* input, size_t inputBytes, int blockAlign, int channels,
                                  int16_t* output, size_t outputCapacity) {
    MsAdpcmResult result;
    const int samplesPerBlock = MsAdpcmSamplesPerBlock(blockAlign, channels);
    if (input == nullptr || output == nullptr || samplesPerBlock <= 0) {
        result.failed = input != nullptr && inputBytes >= static_cast<size_t>(blockAlign > 0 ? blockAlign : 1);
        return result;
    }
    const size_t blockBytesOut = static_cast<size_t>(samplesPerBlock) * static_cast<size_t>(channels) * 2;
    const size_t align = static_cast<size_t>(blockAlign);
    // Both limits are in bytes. With blocks that decode to 256 bytes, a capacity of 600 takes two
    // blocks and leaves 88 bytes unused.
    while (inputBytes - result.bytesConsumed >= align && outputCapacity - result.bytesProduced >= blockBytesOut) {
        int16_t* out = output + result.bytesProduced / 2;
        if (!DecodeBlock(input + result.bytesConsumed, blockAlign, channels, samplesPerBlock, out)) {
            // The bad block is not counted, so both totals end at the last good one.
            result.failed = true;
            break;
        }
        result.bytesConsumed += align;
        result.bytesProduced += blockBytesOut;
    }
    return result;
}

}  // namespace TAVO::Sd::Driver
