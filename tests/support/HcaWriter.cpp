/*
 * Builds HCA headers and whole streams for tests by running the decoder's steps backwards with its
 * own tables, resolution rule and inverse transform. Samples are folded by the window, turned into
 * spectral lines, scaled, quantised and packed into blocks of one fixed size. The header is built
 * first from the same figures and the blocks are appended to it. A header or block gets its CRC
 * last, because the CRC covers all the bytes before it.
 */
#include "tests/support/HcaWriter.h"

#include "sound/hca/HcaDecoder.h"
#include "sound/hca/HcaSubframe.h"
#include "sound/hca/HcaTables.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace hcafixture {

using namespace TAVO::Sd::Hca;

namespace {

// Appends the low bytes of value, highest first: 48000 in 3 bytes gives 00 BB 80.
void put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void tag(std::vector<uint8_t>& out, const char* text) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(text[i]));
    }
}

// Columns of the inverse transform without its window: spectrum -> D.
std::vector<double> transformMatrix() {
    // The transform is linear, so feeding it one unit line at a time yields the columns of its
    // matrix. Each run has a fresh state, so nothing carries over from the line before.
    std::vector<double> m(kHcaLines * kHcaLines);
    for (int i = 0; i < kHcaLines; ++i) {
        float lines[kHcaLines] = {};
        lines[i] = 1.0f;
        HCATransformState state{};
        float out[kHcaLines];
        hcaInverseTransform(lines, state, out);
        for (int r = 0; r < kHcaLines; ++r) {
            m[static_cast<size_t>(r) * kHcaLines + i] = state.result[r];
        }
    }
    return m;
}

}  // namespace

void HcaBitWriter::Write(uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        const size_t byte = position_ >> 3;
        // Bits past the end are dropped but still counted. Set bits are ORed in, which is why the
        // vector must start zeroed.
        if (byte < bytes_.size() && ((value >> i) & 1) != 0) {
            bytes_[byte] = static_cast<uint8_t>(bytes_[byte] | (0x80 >> (position_ & 7)));
        }
        ++position_;
    }
}

void SealCrc(uint8_t* data, size_t size) {
    if (size < 2) {
        return;
    }
    const uint16_t crc = hcaCrc16(data, size - 2);
    data[size - 2] = static_cast<uint8_t>(crc >> 8);
    data[size - 1] = static_cast<uint8_t>(crc);
}

std::vector<uint8_t> HcaHeader(const HcaHeaderSpec& s) {
    std::vector<uint8_t> out;
    tag(out, "HCA\0");
    put(out, s.version, 2);
    put(out, 0, 2);
    tag(out, "fmt\0");
    put(out, static_cast<uint32_t>(s.channels), 1);
    put(out, static_cast<uint32_t>(s.sampleRate), 3);
    put(out, s.blockCount, 4);
    put(out, static_cast<uint32_t>(s.insertedSamples), 2);
    put(out, static_cast<uint32_t>(s.appendedSamples), 2);
    if (s.decChunk) {
        tag(out, "dec\0");
        put(out, static_cast<uint32_t>(s.blockSize), 2);
        put(out, static_cast<uint32_t>(s.minResolution), 1);
        put(out, static_cast<uint32_t>(s.maxResolution), 1);
        // This chunk holds band counts less one: 128 bands are written as 127. Track count 1 and
        // channel configuration 0 share a byte as 0x10.
        put(out, static_cast<uint32_t>(s.totalBands - 1), 1);
        put(out, static_cast<uint32_t>(s.baseBands - 1), 1);
        put(out, static_cast<uint32_t>(s.trackCount << 4 | (s.channelConfig & 15)), 1);
        put(out, s.decStereo ? 1 : 0, 1);
    } else {
        tag(out, "comp");
        put(out, static_cast<uint32_t>(s.blockSize), 2);
        put(out, static_cast<uint32_t>(s.minResolution), 1);
        put(out, static_cast<uint32_t>(s.maxResolution), 1);
        put(out, static_cast<uint32_t>(s.trackCount), 1);
        put(out, static_cast<uint32_t>(s.channelConfig), 1);
        put(out, static_cast<uint32_t>(s.totalBands), 1);
        put(out, static_cast<uint32_t>(s.baseBands), 1);
        put(out, static_cast<uint32_t>(s.stereoBands), 1);
        put(out, static_cast<uint32_t>(s.bandsPerHfrGroup), 1);
        put(out, 0, 2);
    }
    if (s.ath) {
        tag(out, "ath\0");
        put(out, 0, 2);
    }
    if (s.loop) {
        tag(out, "loop");
        put(out, s.loopStart, 4);
        put(out, s.loopEnd, 4);
        put(out, static_cast<uint32_t>(s.loopStartOffset), 2);
        put(out, static_cast<uint32_t>(s.loopEndPadding), 2);
    }
    if (s.cipherType >= 0) {
        tag(out, "ciph");
        put(out, static_cast<uint32_t>(s.cipherType), 2);
    }
    if (s.rva) {
        tag(out, "rva\0");
        uint32_t bits;
        std::memcpy(&bits, &s.rvaVolume, sizeof bits);
        put(out, bits, 4);
    }
    out.insert(out.end(), static_cast<size_t>(s.extraBytes), 0);
    // The size counts the two CRC bytes and must be filled in before sealing, since the CRC covers
    // it. A default spec gives 8 + 16 + 16 + 2 = 42 bytes, so bytes 6 and 7 become 00 2A.
    out.resize(out.size() + 2);
    out[6] = static_cast<uint8_t>(out.size() >> 8);
    out[7] = static_cast<uint8_t>(out.size());
    SealCrc(out.data(), out.size());
    return out;
}

std::vector<float> Sine(size_t length, double frequency, double sampleRate, double amplitude) {
    std::vector<float> out(length);
    const double step = 2.0 * std::acos(-1.0) * frequency / sampleRate;
    for (size_t i = 0; i < length; ++i) {
        out[i] = static_cast<float>(amplitude * std::sin(step * static_cast<double>(i)));
    }
    return out;
}

HcaStream EncodeHca(const std::vector<std::vector<float>>& input, int sampleRate) {
    HcaStream stream;
    const int channels = static_cast<int>(input.size());
    const size_t length = channels > 0 ? input[0].size() : 0;
    // A subframe is rebuilt from two neighbouring transforms and the first has no earlier one, so
    // a subframe of zeros goes in front. With 1024 samples to a block, 1000 samples make 1128,
    // hence 2 blocks and 920 appended samples.
    const size_t total = kHcaLines + length;
    const size_t blocks = (total + kHcaSamplesPerBlock - 1) / kHcaSamplesPerBlock;
    const size_t subframes = blocks * kHcaSubframes;
    const HcaTables& t = hcaTables();
    const float* w = t.window;
    const std::vector<double> m = transformMatrix();

    // spectra[c][subframe * 128 + line]
    std::vector<std::vector<double>> spectra(static_cast<size_t>(channels), std::vector<double>(subframes * kHcaLines));
    for (int c = 0; c < channels; ++c) {
        // One subframe more than is coded, so that next stays inside the vector for the last one.
        std::vector<double> x((subframes + 1) * kHcaLines, 0.0);
        for (size_t i = 0; i < length; ++i) {
            x[kHcaLines + i] = input[static_cast<size_t>(c)][i];
        }
        for (size_t sf = 0; sf < subframes; ++sf) {
            double d[kHcaLines];
            const double* now = &x[sf * kHcaLines];
            const double* next = &x[(sf + 1) * kHcaLines];
            // Solves the decoder's windowed overlap for its inputs. Samples x = n and y = 127 - n
            // of a subframe come from a, entry 64 + n of its own transform, and b, entry 63 - n of
            // the one before: x = wn * a + wm * b, y = wm * a - wn * b. So the lower half of d is
            // taken from the next subframe. Dividing by norm allows for squares that do not sum to
            // 1.
            for (int n = 0; n < 64; ++n) {
                const double wn = w[n];
                const double wm = w[127 - n];
                const double norm = wn * wn + wm * wm;
                d[64 + n] = (wn * now[n] + wm * now[127 - n]) / norm;
                d[63 - n] = (wm * next[n] - wn * next[127 - n]) / norm;
            }
            for (int i = 0; i < kHcaLines; ++i) {
                // Multiplies by the transposed matrix in place of the inverse, which relies on the
                // transform being orthonormal.
                double sum = 0.0;
                for (int r = 0; r < kHcaLines; ++r) {
                    sum += m[static_cast<size_t>(r) * kHcaLines + i] * d[r];
                }
                spectra[static_cast<size_t>(c)][sf * kHcaLines + static_cast<size_t>(i)] = sum;
            }
        }
    }

    constexpr int kNoiseLevel = 0;
    constexpr int kEvaluationBoundary = 127;
    const int sideBits = 32 + channels * (3 + 6 * kHcaLines);
    const int lineBits = kHcaSubframes * channels * kHcaLines * 12;
    // Sized for the worst case, every line taking 12 bits, plus 2 bytes of CRC. Mono with 8
    // subframes: 803 + 12288 = 13091 bits, rounded up to 1637 bytes, 1639 in all.
    const int blockSize = (sideBits + lineBits + 7) / 8 + 2;

    HcaHeaderSpec spec;
    spec.channels = channels;
    spec.sampleRate = sampleRate;
    spec.blockCount = static_cast<uint32_t>(blocks);
    spec.insertedSamples = kHcaLines;
    spec.appendedSamples = static_cast<int>(blocks * kHcaSamplesPerBlock - total);
    spec.blockSize = blockSize;
    stream.bytes = HcaHeader(spec);
    stream.headerSize = static_cast<int>(stream.bytes.size());
    stream.blockSize = blockSize;
    stream.blockCount = static_cast<int>(blocks);
    stream.insertedSamples = kHcaLines;

    for (size_t b = 0; b < blocks; ++b) {
        std::vector<uint8_t> block(static_cast<size_t>(blockSize), 0);
        HcaBitWriter bits(block);
        bits.Write(0xFFFF, 16);
        bits.Write(kNoiseLevel, 9);
        bits.Write(kEvaluationBoundary, 7);
        std::vector<std::vector<int>> scales(static_cast<size_t>(channels), std::vector<int>(kHcaLines));
        for (int c = 0; c < channels; ++c) {
            // The width 6 announces that each scale follows whole in 6 bits, not as a difference.
            bits.Write(6, 3);
            for (int i = 0; i < kHcaLines; ++i) {
                double peak = 0.0;
                for (int sf = 0; sf < kHcaSubframes; ++sf) {
                    const double v = spectra[static_cast<size_t>(c)][(b * kHcaSubframes + sf) * kHcaLines + i];
                    peak = std::fmax(peak, std::fabs(v));
                }
                // One scale serves a line for the whole block, so it is the smallest index from 1
                // whose scale reaches the block's peak. A silent line gets 1; a peak beyond the
                // last scale gets 63 and is clamped when quantised.
                int s = 1;
                while (s < 63 && t.scale[s] < peak) {
                    ++s;
                }
                scales[static_cast<size_t>(c)][static_cast<size_t>(i)] = s;
                bits.Write(static_cast<uint32_t>(s), 6);
            }
        }
        for (int sf = 0; sf < kHcaSubframes; ++sf) {
            for (int c = 0; c < channels; ++c) {
                for (int i = 0; i < kHcaLines; ++i) {
                    const int s = scales[static_cast<size_t>(c)][static_cast<size_t>(i)];
                    const int r = hcaResolution(kNoiseLevel, kEvaluationBoundary, i, s);
                    const double gain = static_cast<double>(t.scale[s]) * t.range[r];
                    const double v = spectra[static_cast<size_t>(c)][(b * kHcaSubframes + sf) * kHcaLines + i];
                    long q = std::lround(v / gain);
                    q = q > 2047 ? 2047 : (q < -2047 ? -2047 : q);
                    // Zero takes 11 bits, other values 12 with the sign lowest: -5 becomes 5 * 2 +
                    // 1 = 11. The first 11 bits are the magnitude, so a nonzero value cannot be
                    // mistaken for zero; 2047 is the largest that fits.
                    if (q == 0) {
                        bits.Write(0, 11);
                    } else {
                        bits.Write(static_cast<uint32_t>(std::labs(q) << 1 | (q < 0 ? 1 : 0)), 12);
                    }
                }
            }
        }
        SealCrc(block.data(), block.size());
        stream.bytes.insert(stream.bytes.end(), block.begin(), block.end());
    }
    return stream;
}

}  // namespace hcafixture
