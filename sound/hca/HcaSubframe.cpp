/*
 * Turns a loaded HCA block into spectra and, on request, samples, one subframe of 128 lines per
 * call. The first call on a block reads the side information, which fixes each line's resolution
 * and gain; each call then dequantises, fills the high bands from lower ones, splits intensity
 * stereo pairs and transforms the channels that have an output. Bit position and state number live
 * in the decoder between calls, so subframes come out strictly in order. The inverse transform
 * also keeps the tail of one call for the next, so a transform state belongs to one continuous
 * signal.
 */
#include "sound/hca/HcaSubframe.h"

#include "sound/hca/HcaTables.h"

#include <cstring>

namespace TAVO::Sd::Hca {

// The slow path of Peek, one bit at a time. At position 14 of 16 bits, with both remaining bits
// set, Peek(4) gives 1100 in binary, 12.
int HcaBitReader::PeekNearEnd(int count) const {
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const int p = position_ + i;
        int bit = 0;
        if (p >= 0 && p < bits_) {
            // The highest bit of a byte comes first: p = 10 is bit 5 of byte 1.
            bit = (data_[p >> 3] >> (7 - (p & 7))) & 1;
        }
        value = value << 1 | bit;
    }
    return value;
}

namespace {

uint8_t clampScale(int value) { return static_cast<uint8_t>(value < 0 ? 0 : (value > 63 ? 63 : value)); }

// The 3-bit width picks one of three forms: 0 clears the whole array, 6 and 7 store plain 6-bit
// values, and 1 to 5 store differences from the line before. The last two leave entries from
// codedCount on untouched.
void readScaleFactors(HcaBitReader& reader, HCAChannel& ch) {
    const int width = reader.Read(3);
    if (width == 0) {
        std::memset(ch.scaleFactors, 0, sizeof ch.scaleFactors);
        return;
    }
    const int n = ch.codedCount;
    int previous = reader.Read(6);
    ch.scaleFactors[0] = static_cast<uint8_t>(previous);
    if (width >= 6) {
        for (int i = 1; i < n; ++i) {
            ch.scaleFactors[i] = static_cast<uint8_t>(reader.Read(6));
        }
        return;
    }
    // The all-ones code announces a plain 6-bit value; the others are differences centred on zero.
    // With width 3, codes 0 to 6 mean -3 to +3 and 7 is the escape.
    const int escape = (1 << width) - 1;
    for (int i = 1; i < n; ++i) {
        const int d = reader.Read(width);
        // A delta that leaves 0..63 is clamped into the table's range.
        previous = d == escape ? reader.Read(6) : clampScale(previous + d - (escape >> 1));
        ch.scaleFactors[i] = static_cast<uint8_t>(previous);
    }
}

void readSideInformation(HCADecoder& d) {
    // Starts behind the block's first two bytes; after the two fields below, the first channel
    // begins at bit 32.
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
            // A first value of 15 takes no bits from the stream and changes entry 0 only; entries
            // 1 to 7 keep their earlier values.
            if (v < 15) {
                reader.Skip(4);
                for (int i = 1; i < kHcaSubframes; ++i) {
                    ch.intensity[i] = static_cast<uint8_t>(reader.Read(4));
                }
            }
        } else if (d.hfrGroups > 0) {
            for (int g = 0; g < d.hfrGroups && hfrStart + g < kHcaLines; ++g) {
                // Group scales share the array with the line scales, from hfrStart on, where
                // reconstructHighFrequencies looks for them.
                ch.scaleFactors[hfrStart + g] = static_cast<uint8_t>(reader.Read(6));
            }
        }
    }
    const HcaTables& t = hcaTables();
    for (int c = 0; c < d.channels; ++c) {
        HCAChannel& ch = *d.channel[c];
        for (int i = 0; i < kHcaLines; ++i) {
            // Lines from codedCount on get resolution 0 and so gain 0, even where their entry
            // holds a group scale.
            ch.resolution[i] =
                i < ch.codedCount
                    ? static_cast<uint8_t>(hcaResolution(d.noiseLevel, d.evaluationBoundary, i, ch.scaleFactors[i]))
                    : 0;
        }
        for (int i = 0; i < kHcaLines; ++i) {
            ch.gain[i] = t.scale[ch.scaleFactors[i] & 63] * t.range[ch.resolution[i] & 15];
        }
    }
    // Reads past the end still advance the reader; the stored position stops at the block's end,
    // from where every bit reads as 0.
    d.bitPosition = reader.Position() < d.blockBits ? reader.Position() : d.blockBits;
}

// The channels' lines follow each other in the stream, so each reader starts where the one before
// stopped. A spectrum value is the coded integer times the line's gain.
void dequantise(HCADecoder& d) {
    const HcaTables& t = hcaTables();
    for (int c = 0; c < d.channels; ++c) {
        HCAChannel& ch = *d.channel[c];
        HcaBitReader reader(d.blockBuffer, d.blockBits, d.bitPosition);
        const int n = ch.codedCount;
        for (int i = 0; i < n; ++i) {
            ch.spectrum[i] = ch.gain[i] * static_cast<float>(hcaReadLine(reader, ch.resolution[i], t));
        }
        // Clears what the previous subframe's high-band and stereo steps wrote above the coded
        // lines.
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
        // A type 2 channel gets these lines from its primary in applyIntensity.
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
                // conv holds the ratio of two scale steps, so the copied line moves from its own
                // scale to the group's. Group scale 20 over line scale 30 gives -10, entry 53, a
                // factor of about 0.057. Adding 63 maps -63..63 to 0..126.
                const int delta = hfrScale - (ch.scaleFactors[low] & 63);
                ch.spectrum[high] = t.conv[delta + 63] * ch.spectrum[low];
                ++high;
                --low;
            }
        }
        ch.spectrum[kHcaLines - 1] = 0.0f;
    }
}

// Runs after the high-band step because the range up to totalBands includes the lines rebuilt
// there.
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
            // The secondary must be written first, as the next line overwrites the primary it is
            // made from. Intensity 7 gives ratio 1 and equal channels; 0 gives ratio 2 and a
            // silent secondary.
            secondary.spectrum[b] = primary.spectrum[b] * (2.0f - ratio);
            primary.spectrum[b] = primary.spectrum[b] * ratio;
        }
    }
}

}  // namespace

namespace {

// The transform's passes with their block size fixed, so that the compiler
// can unroll and vectorise them. First stage: every block of 2K values
// becomes the sums of its neighbouring pairs followed by their differences.
template <int K>
void sumsAndDifferences(const float* __restrict src, float* __restrict dst) {
    // With K = 2 the values a, b, c, d become a + b, c + d, a - b, c - d. K = 64 is a single
    // block, K = 1 is 64 blocks of two.
    for (int j = 0; j < kHcaLines / 2 / K; ++j) {
        for (int i = 0; i < K; ++i) {
            const float a = src[2 * (j * K + i)];
            const float b = src[2 * (j * K + i) + 1];
            dst[2 * j * K + i] = a + b;
            dst[2 * j * K + K + i] = a - b;
        }
    }
}

// Second stage: the two halves of every block of 2K values are rotated
// pair by pair, the second result written from the block's end backwards.
template <int K>
void rotations(const float* __restrict src, float* __restrict dst, const float* __restrict cosine,
               const float* __restrict sine) {
    // With K = 2 a block's differences land at 0 and 1, the sum of pair 0 at 3 and that of pair 1
    // at 2. Each pass walks its 64 table entries in order.
    for (int j = 0; j < kHcaLines / 2 / K; ++j) {
        for (int i = 0; i < K; ++i) {
            const float a = src[2 * j * K + i];
            const float b = src[2 * j * K + K + i];
            const float c = cosine[j * K + i];
            const float s = sine[j * K + i];
            dst[2 * j * K + i] = a * c - b * s;
            dst[2 * j * K + 2 * K - 1 - i] = a * s + b * c;
        }
    }
}

}  // namespace

// out must not overlap the state's buffers, which are accessed through restrict pointers. The
// overlap has to be zero when a new signal starts, or the old one's tail is added to it.
void hcaInverseTransform(const float* lines, HCATransformState& state, float* out) {
    const HcaTables& t = hcaTables();
    alignas(16) float x[kHcaLines];
    alignas(16) float y[kHcaLines];
    // The passes swap between x and y because source and target may not overlap; the last rotation
    // writes to state.result for the windowing.
    sumsAndDifferences<64>(lines, x);
    sumsAndDifferences<32>(x, y);
    sumsAndDifferences<16>(y, x);
    sumsAndDifferences<8>(x, y);
    sumsAndDifferences<4>(y, x);
    sumsAndDifferences<2>(x, y);
    sumsAndDifferences<1>(y, x);
    rotations<1>(x, y, t.cosine[0], t.sine[0]);
    rotations<2>(y, x, t.cosine[1], t.sine[1]);
    rotations<4>(x, y, t.cosine[2], t.sine[2]);
    rotations<8>(y, x, t.cosine[3], t.sine[3]);
    rotations<16>(x, y, t.cosine[4], t.sine[4]);
    rotations<32>(y, x, t.cosine[5], t.sine[5]);
    rotations<64>(x, state.result, t.cosine[6], t.sine[6]);

    const float* __restrict d = state.result;
    const float* __restrict w = t.window;
    float* __restrict p = state.overlap;
    float* __restrict o = out;
    for (int m = 0; m < 64; ++m) {
        o[m] = w[m] * d[64 + m] + p[m];
        o[64 + m] = w[64 + m] * d[127 - m] - p[64 + m];
    }
    // A separate loop, since the old overlap must be used up before the new one replaces it.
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
    // State 2 + n means that subframe n is next, so state 5 decodes subframe 3.
    const int subframe = d.state - 2;
    dequantise(d);
    ++d.state;
    reconstructHighFrequencies(d);
    applyIntensity(d, subframe);
    // Without outputs the call stops at the spectra, for a caller that works on lines. A skipped
    // channel's overlap does not move on either.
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
    // The eighth subframe raises the state from 9 to 10, and it moves straight on to 11.
    if (d.state >= 10) {
        d.state = 11;
    }
}

}  // namespace TAVO::Sd::Hca
