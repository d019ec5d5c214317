/*
 * Turns one subframe of a loaded block into 128 samples per channel. hcaDecodeSubframe drives the
 * steps: on a block's first call it reads the side information, then each call dequantises the
 * lines, mirrors them into the high bands, splits the intensity stereo pairs and runs the inverse
 * transform. The decoder carries the bit position, gains and state from call to call, and each
 * transform state carries an overlap, so subframes must be decoded in order.
 */
#include "sound/engine/hca/HcaSubframe.h"

#include "sound/engine/hca/HcaTables.h"

#include <cstring>

namespace TAVO::Sd::Hca {

int HcaBitReader::Peek(int count) const {
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const int p = position_ + i;
        int bit = 0;
        if (p >= 0 && p < bits_) {
            // Bit 0 is the top bit of byte 0. Peeking 4 bits at position 6 takes the last two bits
            // of byte 0 and then the first two of byte 1.
            bit = (data_[p >> 3] >> (7 - (p & 7))) & 1;
        }
        value = value << 1 | bit;
    }
    return value;
}

int hcaReadLine(HcaBitReader& reader, int resolution) {
    if (resolution <= 0 || resolution > 15) {
        return 0;
    }
    const int width = kHcaMaxBits[resolution];
    if (resolution < 8) {
        // The table is indexed by as many bits as the longest code needs, but only the matched
        // code's own length is consumed.
        const HcaPrefixCode& code = hcaPrefixCodes(resolution)[reader.Peek(width)];
        reader.Skip(code.length);
        return code.value;
    }
    const int c = reader.Peek(width);
    const int magnitude = c >> 1;
    // The lowest bit is the sign. With a width of 5, 01101 is 13, so magnitude 6 and a set sign
    // give -6. Zero carries no sign, so it takes only 4 bits and the fifth is left for the next
    // line.
    if (magnitude == 0) {
        reader.Skip(width - 1);
        return 0;
    }
    reader.Skip(width);
    return (c & 1) != 0 ? -magnitude : magnitude;
}

namespace {

uint8_t clampScale(int value) { return static_cast<uint8_t>(value < 0 ? 0 : (value > 63 ? 63 : value)); }

void readScaleFactors(HcaBitReader& reader, HCAChannel& ch) {
    const int width = reader.Read(3);
    if (width == 0) {
        std::memset(ch.scaleFactors, 0, sizeof ch.scaleFactors);
        return;
    }
    const int n = ch.codedCount;
    int previous = reader.Read(6);
    ch.scaleFactors[0] = static_cast<uint8_t>(previous);
    // Widths 6 and 7 mean that each factor is stored whole in 6 bits, with no deltas.
    if (width >= 6) {
        for (int i = 1; i < n; ++i) {
            ch.scaleFactors[i] = static_cast<uint8_t>(reader.Read(6));
        }
        return;
    }
    // The all-ones delta announces a whole 6-bit value. With width 3 the escape is 7 and the bias
    // 3, so after a factor of 20 a delta of 5 gives 22, while 7 reads six more bits.
    const int escape = (1 << width) - 1;
    for (int i = 1; i < n; ++i) {
        const int d = reader.Read(width);
        // A delta that leaves 0..63 is clamped into the table's range.
        previous = d == escape ? reader.Read(6) : clampScale(previous + d - (escape >> 1));
        ch.scaleFactors[i] = static_cast<uint8_t>(previous);
    }
}

void readSideInformation(HCADecoder& d) {
    HcaBitReader reader(d.blockBuffer, d.blockBits, 16);
    d.noiseLevel = reader.Read(9);
    d.evaluationBoundary = reader.Read(7);
    const int hfrStart = d.baseBands + d.stereoBands;
    for (int c = 0; c < d.channels; ++c) {
        HCAChannel& ch = *d.channel[c];
        readScaleFactors(reader, ch);
        if (ch.type == 2) {
            const int v = reader.Peek(4);
            ch.intensity[0] = static_cast<uint8_t>(v);
            // A first value of 15 is stored but its bits are not consumed, and the remaining
            // entries keep their earlier contents.
            if (v < 15) {
                reader.Skip(4);
                for (int i = 1; i < kHcaSubframes; ++i) {
                    ch.intensity[i] = static_cast<uint8_t>(reader.Read(4));
                }
            }
        } else if (d.hfrGroups > 0) {
            for (int g = 0; g < d.hfrGroups && hfrStart + g < kHcaLines; ++g) {
                ch.scaleFactors[hfrStart + g] = static_cast<uint8_t>(reader.Read(6));
            }
        }
    }
    const HcaTables& t = hcaTables();
    for (int c = 0; c < d.channels; ++c) {
        HCAChannel& ch = *d.channel[c];
        // Lines past codedCount get resolution 0. Gains are worked out once here and serve every
        // subframe of the block.
        for (int i = 0; i < kHcaLines; ++i) {
            ch.resolution[i] =
                i < ch.codedCount
                    ? static_cast<uint8_t>(hcaResolution(d.noiseLevel, d.evaluationBoundary, i, ch.scaleFactors[i]))
                    : 0;
        }
        for (int i = 0; i < kHcaLines; ++i) {
            ch.gain[i] = t.scale[ch.scaleFactors[i] & 63] * t.range[ch.resolution[i] & 15];
        }
    }
    // The reader's position can run past the end on a short block, so it is capped before
    // dequantise starts from it.
    d.bitPosition = reader.Position() < d.blockBits ? reader.Position() : d.blockBits;
}

void dequantise(HCADecoder& d) {
    for (int c = 0; c < d.channels; ++c) {
        HCAChannel& ch = *d.channel[c];
        // The channels' lines follow one another in the block, so each channel starts where the
        // shared position was left by the one before.
        HcaBitReader reader(d.blockBuffer, d.blockBits, d.bitPosition);
        const int n = ch.codedCount;
        for (int i = 0; i < n; ++i) {
            ch.spectrum[i] = ch.gain[i] * static_cast<float>(hcaReadLine(reader, ch.resolution[i]));
        }
        for (int i = n; i < kHcaLines; ++i) {
            ch.spectrum[i] = 0.0f;
        }
        if (reader.Position() <= d.blockBits) {
            d.bitPosition = reader.Position();
        }
    }
}

void reconstructHighFrequencies(HCADecoder& d) {
    if (d.bandsPerHfrGroup <= 0) {
        return;
    }
    const HcaTables& t = hcaTables();
    const int start = d.baseBands + d.stereoBands;
    for (int c = 0; c < d.channels; ++c) {
        HCAChannel& ch = *d.channel[c];
        // A type 2 channel is skipped because applyIntensity overwrites its upper bands from the
        // channel before it.
        if (ch.type == 2) {
            continue;
        }
        int high = start;
        int low = start - 1;
        for (int g = 0; g < d.hfrGroups; ++g) {
            const int hfrScale = ch.scaleFactors[(start + g) & 127] & 63;
            // The mirrored line never goes below line 0.
            for (int step = 0; step < d.bandsPerHfrGroup && high < d.totalBands && high < kHcaLines && low >= 0;
                 ++step) {
                // Both factors lie in 0..63, so delta + 63 stays within 0..126. A group factor of
                // 10 over a source factor of 30 reads entry 43.
                const int delta = hfrScale - (ch.scaleFactors[low] & 63);
                ch.spectrum[high] = t.conv[delta + 63] * ch.spectrum[low];
                ++high;
                --low;
            }
        }
        ch.spectrum[kHcaLines - 1] = 0.0f;
    }
}

void applyIntensity(HCADecoder& d, int subframe) {
    if (d.stereoBands <= 0) {
        return;
    }
    const HcaTables& t = hcaTables();
    for (int c = 0; c + 1 < d.channels; ++c) {
        HCAChannel& primary = *d.channel[c];
        if (primary.type != 1) {
            continue;
        }
        HCAChannel& secondary = *d.channel[c + 1];
        const float ratio = t.intensity[secondary.intensity[subframe & 7] & 15];
        for (int b = d.baseBands; b < d.totalBands && b < kHcaLines; ++b) {
            // The secondary must be computed first, since the next line scales the primary in
            // place. The two weights add up to 2: a ratio of 1.5 leaves 0.5 for the secondary.
            secondary.spectrum[b] = primary.spectrum[b] * (2.0f - ratio);
            primary.spectrum[b] = primary.spectrum[b] * ratio;
        }
    }
}

}  // namespace

void hcaInverseTransform(const float* lines, HCATransformState& state, float* out) {
    const HcaTables& t = hcaTables();
    float first[kHcaLines];
    std::memcpy(first, lines, sizeof first);
    float* src = first;
    float* dst = state.scratch;
    float* spare = state.result;
    // Each pass writes the sums of neighbouring pairs to the first half of a block and the
    // differences to the second, then halves the block size.
    for (int pass = 0; pass < 7; ++pass) {
        const int blocks = 1 << pass;
        const int k = 64 >> pass;
        for (int j = 0; j < blocks; ++j) {
            for (int i = 0; i < k; ++i) {
                const float a = src[2 * (j * k + i)];
                const float b = src[2 * (j * k + i) + 1];
                dst[2 * j * k + i] = a + b;
                dst[2 * j * k + k + i] = a - b;
            }
        }
        // The local copy is a source only once; after that the passes alternate between scratch
        // and result.
        float* next = src == first ? spare : src;
        src = dst;
        dst = next;
    }
    // Blocks now grow from 2 to 128 values. The second output is written backwards from the
    // block's end: with k 4 and i 1, the pair lands at 1 and 6. index covers all 64 table entries
    // in each pass.
    for (int pass = 0; pass < 7; ++pass) {
        const int blocks = 64 >> pass;
        const int k = 1 << pass;
        int index = 0;
        for (int j = 0; j < blocks; ++j) {
            for (int i = 0; i < k; ++i, ++index) {
                const float a = src[2 * j * k + i];
                const float b = src[2 * j * k + k + i];
                const float c = t.cosine[pass][index];
                const float s = t.sine[pass][index];
                dst[2 * j * k + i] = a * c - b * s;
                dst[2 * j * k + 2 * k - 1 - i] = a * s + b * c;
            }
        }
        float* next = src;
        src = dst;
        dst = next;
    }
    float d[kHcaLines];
    std::memcpy(d, src, sizeof d);
    std::memcpy(state.result, d, sizeof d);
    const float* w = t.window;
    float* p = state.overlap;
    // The upper half of d completes the tail kept from the previous call. The loop after this one
    // replaces that tail with the lower half, so the output must be formed first.
    for (int m = 0; m < 64; ++m) {
        out[m] = w[m] * d[64 + m] + p[m];
        out[64 + m] = w[64 + m] * d[127 - m] - p[64 + m];
    }
    for (int m = 0; m < 64; ++m) {
        p[m] = w[127 - m] * d[63 - m];
        p[64 + m] = w[63 - m] * d[m];
    }
}

void hcaDecodeSubframe(HCADecoder& d, float* const* outputs) {
    if (d.state == 1) {
        readSideInformation(d);
        d.state = 2;
    }
    const int subframe = d.state - 2;
    // Lines are dequantised even without outputs, so that the bit position stays in step for the
    // next subframe.
    dequantise(d);
    ++d.state;
    // This runs before the intensity step so that the mirrored bands of a primary channel reach
    // its secondary too.
    reconstructHighFrequencies(d);
    applyIntensity(d, subframe);
    if (outputs != nullptr) {
        for (int c = 0; c < d.channels; ++c) {
            if (outputs[c] == nullptr) {
                continue;
            }
            HCAChannel& ch = *d.channel[c];
            if (ch.transform == nullptr) {
                break;
            }
            hcaInverseTransform(ch.spectrum, *ch.transform, outputs[c]);
        }
    }
    // The eighth subframe moves the state from 9 to 10, and 11 then marks the block as used up.
    if (d.state >= 10) {
        d.state = 11;
    }
}

}  // namespace TAVO::Sd::Hca
