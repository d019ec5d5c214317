/*
 * Checks HCA subframe decoding from the bits up to the samples: prefix codes, bit reader, tables
 * and inverse transform by themselves, then whole blocks written by hand. The transform is
 * compared with a double-precision reference. For whole blocks, Fixture creates a decoder from a
 * header, the test writes fields into the block, load seals and hands it over, and decode turns
 * one subframe into lines in the channels' spectrum. A block must be written completely before
 * load, as the checksum covers its contents.
 */
#include "sound/hca/HcaDecoder.h"
#include "sound/hca/HcaSubframe.h"
#include "sound/hca/HcaTables.h"
#include "tests/support/HcaWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace TAVO::Sd::Hca;
using hcafixture::HcaBitWriter;
using hcafixture::HcaHeaderSpec;

namespace {

// The transform's passes in double precision, angles computed directly.
void referenceTransform(const double* lines, double* overlap, double* out) {
    const double pi = std::acos(-1.0);
    std::vector<double> src(lines, lines + 128);
    std::vector<double> dst(128);
    // Seven passes, as 128 is 2 to the 7th. Pass 0 treats the array as one group: neighbouring
    // pairs give sums in 0 to 63 and differences in 64 to 127. Each later pass halves the groups,
    // down to 64 groups of one pair.
    for (int pass = 0; pass < 7; ++pass) {
        const int k = 64 >> pass;
        for (int j = 0; j < (1 << pass); ++j) {
            for (int i = 0; i < k; ++i) {
                const double a = src[2 * (j * k + i)];
                const double b = src[2 * (j * k + i) + 1];
                dst[2 * j * k + i] = a + b;
                dst[2 * j * k + k + i] = a - b;
            }
        }
        // The result becomes the input of the next pass; dst is overwritten completely each time,
        // so its old contents do not matter.
        src.swap(dst);
    }
    for (int pass = 0; pass < 7; ++pass) {
        const int k = 1 << pass;
        for (int j = 0; j < (64 >> pass); ++j) {
            // The sign depends on the number of one bits in the group index: even gives -1, odd
            // +1. Groups 0 and 3 get -1, groups 1 and 2 get +1.
            const double sigma = __builtin_popcount(static_cast<unsigned>(j)) % 2 == 0 ? -1.0 : 1.0;
            for (int i = 0; i < k; ++i) {
                // In pass 0 the one angle is pi/8; in pass 6 the angles run from pi/512 to 127
                // pi/512.
                const double theta = pi * (2 * i + 1) / (1 << (pass + 3));
                double c = std::cos(theta);
                double s = sigma * std::sin(theta);
                // Each sum and difference pass stretches the vector by the square root of 2, seven
                // of them by the square root of 128. The rotations keep its length, so dividing
                // once, in any one pass, makes the whole transform orthogonal.
                if (pass == 0) {
                    c /= std::sqrt(128.0);
                    s /= std::sqrt(128.0);
                }
                const double a = src[2 * j * k + i];
                const double b = src[2 * j * k + k + i];
                dst[2 * j * k + i] = a * c - b * s;
                // The second result is stored backwards from the end of the group: with k = 4 and
                // i = 0 the pair goes to places 0 and 7.
                dst[2 * j * k + 2 * k - 1 - i] = a * s + b * c;
            }
        }
        src.swap(dst);
    }
    // Taken from the decoder's own table, so a wrong window would not show up here; the table test
    // covers it.
    const float* w = hcaTables().window;
    // The upper half of the result goes out now, combined with what the previous call saved. The
    // lower half is windowed and saved below, which must come second because it overwrites the
    // overlap read here.
    for (int m = 0; m < 64; ++m) {
        out[m] = w[m] * src[64 + m] + overlap[m];
        out[64 + m] = w[64 + m] * src[127 - m] - overlap[64 + m];
    }
    for (int m = 0; m < 64; ++m) {
        overlap[m] = w[127 - m] * src[63 - m];
        overlap[64 + m] = w[63 - m] * src[m];
    }
}

struct Fixture {
    std::vector<uint64_t> work;
    HCADecoder* decoder = nullptr;
    std::vector<uint8_t> block;
    explicit Fixture(const HcaHeaderSpec& spec) {
        HCADecoder_Initialize();
        const size_t size = HCADecoder_GetWorkSize(spec.channels, 0) + 4096;
        work.resize(size / 8 + 1);
        EXPECT_EQ(HCADecoder_Create(spec.channels, 0, work.data(), size, &decoder), kHcaOk);
        const std::vector<uint8_t> header = hcafixture::HcaHeader(spec);
        EXPECT_EQ(HCADecoder_DecodeHeader(decoder, header.data(), header.size(), nullptr, 0, nullptr), kHcaOk);
        block.assign(static_cast<size_t>(spec.blockSize), 0);
    }
    // Loads the block written so far (sync word included by the caller).
    void load() {
        // Sealing comes last: a byte changed after it would no longer match the checksum.
        hcafixture::SealCrc(block.data(), block.size());
        ASSERT_EQ(HCADecoder_SetFrameData(decoder, block.data(), block.size(), nullptr, 0, nullptr), kHcaOk);
    }
    void decode() {
        int samples = 0;
        ASSERT_EQ(HCADecoder_DecodeBlockSpectrum(decoder, &samples), kHcaOk);
    }
};

}  // namespace

// Checks the reader's position as well as the value, because codes of one resolution differ in
// length: at resolution 2, "00" takes 2 bits and "110" takes 3. A reader that looks ahead must not
// consume the surplus.
TEST(HcaSubframeTest, PrefixCodesDecodeEveryCodeOfEveryResolution) {
    struct Code {
        int resolution;
        const char* bits;
        int value;
    };
    const Code codes[] = {
        {1, "0", 0},     {1, "10", 1},    {1, "11", -1},  {2, "00", 0},    {2, "01", 1},    {2, "10", -1},
        {2, "110", 2},   {2, "111", -2},  {3, "00", 0},   {3, "010", 1},   {3, "011", -1},  {3, "101", -2},
        {3, "111", -3},  {4, "000", 0},   {4, "101", 3},  {4, "110", -3},  {4, "1110", 4},  {4, "1111", -4},
        {5, "011", 2},   {5, "100", -2},  {5, "1010", 3}, {5, "1101", -4}, {5, "1111", -5}, {6, "010", -1},
        {6, "0110", 2},  {6, "0111", -2}, {6, "1000", 3}, {6, "1110", 6},  {6, "1111", -6}, {7, "000", 0},
        {7, "0010", 1},  {7, "0101", -2}, {7, "1001", -4}, {7, "1110", 7}, {7, "1111", -7},
    };
    for (const Code& c : codes) {
        SCOPED_TRACE(std::to_string(c.resolution) + " " + c.bits);
        std::vector<uint8_t> bytes(4, 0);
        HcaBitWriter writer(bytes);
        int length = 0;
        for (const char* p = c.bits; *p != '\0'; ++p, ++length) {
            writer.Write(*p == '1' ? 1 : 0, 1);
        }
        writer.Write(0x5, 3);  // what follows must stay unread
        HcaBitReader reader(bytes.data(), 32, 0);
        EXPECT_EQ(hcaReadLine(reader, c.resolution), c.value);
        EXPECT_EQ(reader.Position(), length);
    }
    // Resolutions 8 to 15: magnitude and a sign bit; 0 takes one bit less.
    for (int r = 8; r <= 15; ++r) {
        const int width = kHcaMaxBits[r];
        std::vector<uint8_t> bytes(8, 0);
        HcaBitWriter writer(bytes);
        // The sign is the lowest bit: 3 << 1 | 1 is 7 and reads as -3, 5 << 1 is 10 and reads as
        // 5.
        writer.Write(3 << 1 | 1, width);
        writer.Write(5 << 1, width);
        writer.Write(0, width - 1);
        // This bit belongs to whatever follows the zero. At resolution 15, 12 bits wide, the three
        // values end at bit 35, not 36.
        writer.Write(1, 1);
        HcaBitReader reader(bytes.data(), 64, 0);
        EXPECT_EQ(hcaReadLine(reader, r), -3);
        EXPECT_EQ(hcaReadLine(reader, r), 5);
        EXPECT_EQ(hcaReadLine(reader, r), 0);
        EXPECT_EQ(reader.Position(), 3 * width - 1);
    }
    // Resolution 0 carries no bits, so the value is 0 without touching the buffer, which is null
    // here.
    HcaBitReader reader(nullptr, 0, 0);
    EXPECT_EQ(hcaReadLine(reader, 0), 0);
    EXPECT_EQ(reader.Position(), 0);
}

TEST(HcaSubframeTest, BitReaderReadsZerosPastTheBlock) {
    const uint8_t bytes[2] = {0xFF, 0xFF};
    // Starting at bit 8 of a 12-bit block, four ones are left. The other four bits must read as
    // zeros although the memory behind them holds ones.
    HcaBitReader reader(bytes, 12, 8);
    EXPECT_EQ(reader.Read(8), 0xF0);
    EXPECT_EQ(reader.Read(16), 0);

    // Whole-word reads away from the end and bit-by-bit ones near it give
    // the same bits, up to a block length that is no whole number of bytes.
    std::vector<uint8_t> block(20);
    for (size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<uint8_t>(0x9D * (i + 1) ^ 0x5A);
    }
    // 18 whole bytes and 5 bits. The last 3 bits of byte 18 and the whole of byte 19 exist in
    // memory but must read as zeros.
    constexpr int kBits = 149;
    // Bits count from the top of each byte: position 0 is the highest bit of byte 0, position 8
    // the highest of byte 1.
    auto bitAt = [&](int p) { return p < kBits ? (block[static_cast<size_t>(p) >> 3] >> (7 - (p & 7))) & 1 : 0; };
    for (int position = 0; position <= kBits + 4; ++position) {
        for (int count = 0; count <= 24; ++count) {
            int expected = 0;
            for (int i = 0; i < count; ++i) {
                expected = expected << 1 | bitAt(position + i);
            }
            ASSERT_EQ(HcaBitReader(block.data(), kBits, position).Peek(count), expected) << position << " " << count;
        }
    }
}

TEST(HcaSubframeTest, TablesMatchTheirDefinitions) {
    const HcaTables& t = hcaTables();
    // Entry i is sqrt(128) times 2 to the power 53(i - 63)/128, so entry 63 is the square root of
    // 128 itself.
    EXPECT_FLOAT_EQ(t.scale[0], 1.5883833e-7f);
    EXPECT_FLOAT_EQ(t.scale[63], 11.313708f);
    // A step size that keeps the largest magnitude below 1: resolution 1 reaches 1 x 2/3, and
    // resolution 15, with 11 magnitude bits, 2047 x 2/4095.
    EXPECT_FLOAT_EQ(t.range[1], 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(t.range[8], 2.0f / 31.0f);
    EXPECT_FLOAT_EQ(t.range[15], 2.0f / 4095.0f);
    EXPECT_EQ(t.range[0], 0.0f);
    // Entry 63 stands for equal scales and is exactly 1; both end entries are 0 instead of a very
    // small or large power.
    EXPECT_EQ(t.conv[0], 0.0f);
    EXPECT_EQ(t.conv[126], 0.0f);
    EXPECT_EQ(t.conv[63], 1.0f);
    // The ratio is (14 - i)/7: 2 at index 0, 11/7 at index 3 and 0 at 14. Index 15 is no ratio but
    // the mark for keeping earlier values, and its entry is 0.
    EXPECT_FLOAT_EQ(t.intensity[0], 2.0f);
    EXPECT_EQ(t.intensity[14], 0.0f);
    EXPECT_EQ(t.intensity[15], 0.0f);
    EXPECT_EQ(t.window[0], 0.0006905338f);
    EXPECT_EQ(t.window[64], -0.7152804f);
    EXPECT_EQ(t.window[127], -0.99999976f);
    EXPECT_EQ(t.window[71], -0.817542f);
    // The squares of mirrored window entries must add up to 1, or overlapping two subframes would
    // change the level of the signal.
    for (int m = 0; m < 64; ++m) {
        const double sum = static_cast<double>(t.window[m]) * t.window[m] +
                           static_cast<double>(t.window[127 - m]) * t.window[127 - m];
        EXPECT_NEAR(sum, 1.0, 1e-6) << m;
    }
    struct Resolution {
        int noise, boundary, line, scale, expected;
    };
    // Scale factor 0 gives resolution 0. With scale factor 1, more noise means fewer bits: level 3
    // gives 14, 10 gives 13, 44 gives 7 and 60 gives 1. The line number acts more slowly: 200
    // still gives 15, 300 gives 14.
    const Resolution resolutions[] = {
        {0, 0, 0, 0, 0}, {0, 127, 0, 1, 15}, {10, 0, 0, 1, 13}, {3, 0, 0, 1, 14}, {44, 0, 0, 1, 7},
        {60, 0, 0, 1, 1}, {30, 0, 0, 2, 10}, {46, 0, 0, 1, 6}, {0, 0, 200, 1, 15}, {0, 0, 300, 1, 14},
    };
    for (const Resolution& r : resolutions) {
        EXPECT_EQ(hcaResolution(r.noise, r.boundary, r.line, r.scale), r.expected)
            << r.noise << " " << r.boundary << " " << r.line << " " << r.scale;
    }
}

// The state and the reference overlap live across four frames, so from the second frame on the
// saved half is tested too. The fixed seed makes the input the same in each run.
TEST(HcaSubframeTest, InverseTransformMatchesTheDoubleReference) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-4.0f, 4.0f);
    HCATransformState state{};
    double overlap[128] = {};
    for (int frame = 0; frame < 4; ++frame) {
        float lines[128];
        double reference[128];
        for (int i = 0; i < 128; ++i) {
            lines[i] = value(random);
            reference[i] = lines[i];
        }
        float out[128];
        double expected[128];
        hcaInverseTransform(lines, state, out);
        referenceTransform(reference, overlap, expected);
        for (int i = 0; i < 128; ++i) {
            EXPECT_NEAR(out[i], expected[i], 2e-5) << frame << " " << i;
        }
    }
}

// Feeds one unit line at a time and collects the transform's result from before windowing as a
// column. Orthogonal columns of length 1 mean that the transform neither loses nor amplifies
// anything.
TEST(HcaSubframeTest, TransformWithoutWindowIsOrthogonal) {
    std::vector<std::vector<double>> columns;
    for (int i = 0; i < 128; ++i) {
        float lines[128] = {};
        lines[i] = 1.0f;
        // A fresh state for each line, so that no column depends on the one before.
        HCATransformState state{};
        float out[128];
        hcaInverseTransform(lines, state, out);
        columns.emplace_back(state.result, state.result + 128);
    }
    // Steps of 5 and 3 sample the pairs to save time; they still meet on the diagonal at multiples
    // of 15, nine times.
    for (int a = 0; a < 128; a += 5) {
        for (int b = 0; b < 128; b += 3) {
            double dot = 0.0;
            for (int r = 0; r < 128; ++r) {
                dot += columns[a][r] * columns[b][r];
            }
            EXPECT_NEAR(dot, a == b ? 1.0 : 0.0, 1e-5) << a << " " << b;
        }
    }
}

TEST(HcaSubframeTest, SideInformationEdgeCases) {
    HcaHeaderSpec spec;
    spec.channels = 2;
    spec.blockSize = 512;
    spec.baseBands = 8;
    spec.stereoBands = 4;
    spec.totalBands = 16;
    spec.bandsPerHfrGroup = 2;
    Fixture f(spec);
    ASSERT_EQ(f.decoder->channel[1]->type, 2);
    // 16 bands less the 8 base and 4 stereo bands leave 4, which make two groups of 2.
    ASSERT_EQ(f.decoder->hfrGroups, 2);
    {
        HcaBitWriter w(f.block);
        w.Write(0xFFFF, 16);
        w.Write(0, 9);
        w.Write(0, 7);
        // Channel 0: width 0 (all scale factors 0), then two HFR scales.
        w.Write(0, 3);
        w.Write(5, 6);
        w.Write(6, 6);
        // Channel 1 (stereo secondary): width 1, every delta 0 keeps the value.
        w.Write(1, 3);
        w.Write(0, 6);
        for (int i = 1; i < 8; ++i) {
            w.Write(0, 1);
        }
        // Intensity values 3, 4, ...
        for (int i = 0; i < 8; ++i) {
            w.Write(static_cast<uint32_t>(3 + i), 4);
        }
    }
    f.load();
    f.decode();
    const HCAChannel& c0 = *f.decoder->channel[0];
    const HCAChannel& c1 = *f.decoder->channel[1];
    EXPECT_EQ(c0.scaleFactors[0], 0);
    // The group scales are stored behind the 12 coded bands, so groups 0 and 1 are at 12 and 13.
    EXPECT_EQ(c0.scaleFactors[12], 5);
    EXPECT_EQ(c0.scaleFactors[13], 6);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(c1.scaleFactors[i], 0) << i;
        EXPECT_EQ(c1.intensity[i], 3 + i) << i;
        // A zero scale factor gives resolution 0, so no line takes any bits and the spectrum stays
        // zero.
        EXPECT_EQ(c1.resolution[i], 0);
    }
    for (int i = 0; i < 128; ++i) {
        EXPECT_EQ(c0.spectrum[i], 0.0f);
    }
    EXPECT_EQ(f.decoder->state, 3);

    // A new block whose intensity starts with 15 keeps the earlier values.
    std::fill(f.block.begin(), f.block.end(), 0);
    {
        // Both channels use width 0 this time; the 12 zero bits between them are channel 0's two
        // group scales.
        HcaBitWriter w(f.block);
        w.Write(0xFFFF, 16);
        w.Write(0, 16);
        w.Write(0, 3);
        w.Write(0, 12);
        w.Write(0, 3);
        w.Write(15, 4);
    }
    f.load();
    f.decode();
    // Only the first entry changes to 15; entries 1 to 7 still hold 4 to 10 from the block before.
    EXPECT_EQ(c1.intensity[0], 15);
    EXPECT_EQ(c1.intensity[1], 4);
    EXPECT_EQ(c1.intensity[7], 10);
    // The sum is 50 and leaves out the 4 bits of the value 15: the decoder looks at them without
    // consuming them.
    EXPECT_EQ(f.decoder->bitPosition, 16 + 16 + 3 + 12 + 3);
}

// Lines above the coded ones are mirrored from below with the group's
// scale, then the stereo bands of the primary are shared with the secondary
// by the subframe's intensity.
TEST(HcaSubframeTest, HighFrequenciesAndIntensityStereoRebuildTheLines) {
    HcaHeaderSpec spec;
    spec.channels = 2;
    spec.blockSize = 64;
    spec.baseBands = 4;
    spec.stereoBands = 2;
    spec.totalBands = 10;
    spec.bandsPerHfrGroup = 2;
    Fixture f(spec);
    ASSERT_EQ(f.decoder->channel[0]->type, 1);
    ASSERT_EQ(f.decoder->channel[1]->type, 2);
    ASSERT_EQ(f.decoder->hfrGroups, 2);
    // The primary codes 4 base and 2 stereo lines, the secondary only its 4 base lines; its stereo
    // lines come from the primary.
    const int primary[6] = {100, -200, 300, -400, 500, -600};
    const int secondary[4] = {50, -60, 70, -80};
    {
        HcaBitWriter w(f.block);
        w.Write(0xFFFF, 16);
        w.Write(0, 9);
        w.Write(0, 7);
        w.Write(6, 3);  // every scale factor 6 bits wide
        for (int i = 0; i < 6; ++i) {
            w.Write(40, 6);
        }
        w.Write(45, 6);  // high-frequency scales of groups 0 and 1
        w.Write(30, 6);
        w.Write(6, 3);
        for (int i = 0; i < 4; ++i) {
            w.Write(40, 6);
        }
        for (int i = 0; i < 8; ++i) {
            w.Write(3, 4);  // intensity 3: ratio 11/7
        }
        // Scale factor 40 with noise level 0 gives resolution 15: 12 bits.
        auto line = [&w](int value) {
            // For example, -200 is written as 200 << 1 | 1 = 401.
            const int magnitude = value < 0 ? -value : value;
            w.Write(static_cast<uint32_t>(magnitude << 1 | (value < 0 ? 1 : 0)), 12);
        };
        for (const int v : primary) {
            line(v);
        }
        for (const int v : secondary) {
            line(v);
        }
    }
    f.load();
    f.decode();
    ASSERT_EQ(f.decoder->channel[0]->resolution[0], 15);
    // Scale table entry 40 times the step size of resolution 15, about 7.5e-6 per unit.
    const double gain = std::sqrt(128.0) * std::pow(2.0, 53.0 * (40 - 63) / 128.0) * 2.0 / 4095.0;
    auto conv = [](int d) { return std::pow(2.0, 53.0 * d / 128.0); };
    double left[128] = {};
    double right[128] = {};
    for (int i = 0; i < 6; ++i) {
        left[i] = gain * primary[i];
    }
    for (int i = 0; i < 4; ++i) {
        right[i] = gain * secondary[i];
    }
    // The sources run downwards from the last coded line: 6 and 7 copy 5 and 4, 8 and 9 copy 3 and
    // 2. The factor depends on the group scale less the source's 40: +5 multiplies by about 4.2,
    // -10 by about 0.057.
    left[6] = conv(45 - 40) * left[5];
    left[7] = conv(45 - 40) * left[4];
    left[8] = conv(30 - 40) * left[3];
    left[9] = conv(30 - 40) * left[2];
    const double ratio = 11.0 / 7.0;
    // Starts at the first stereo band and includes the mirrored lines. The secondary gets 2 - 11/7
    // = 3/7 and is computed first, because the next line overwrites the primary's value.
    for (int b = 4; b < 10; ++b) {
        right[b] = left[b] * (2.0 - ratio);
        left[b] *= ratio;
    }
    for (int i = 0; i < 128; ++i) {
        // The tolerance is relative to the line, with a small absolute part for lines expected to
        // be zero.
        EXPECT_NEAR(f.decoder->channel[0]->spectrum[i], left[i], 1e-5 * std::fabs(left[i]) + 1e-9) << i;
        EXPECT_NEAR(f.decoder->channel[1]->spectrum[i], right[i], 1e-5 * std::fabs(right[i]) + 1e-9) << i;
    }
}

TEST(HcaSubframeTest, HostileBlocksStayInsideTheirTables) {
    // Scale-factor deltas that run above 63, HFR groups with no line below
    // them, and lines read past the end of a short block.
    HcaHeaderSpec spec;
    spec.channels = 1;
    spec.blockSize = 32;
    spec.baseBands = 0;
    spec.stereoBands = 0;
    spec.totalBands = 128;
    spec.bandsPerHfrGroup = 1;
    Fixture f(spec);
    ASSERT_EQ(f.decoder->hfrGroups, 128);
    // The ones also supply the sync word; load then replaces the checksum.
    std::fill(f.block.begin(), f.block.end(), 0xFF);
    f.load();
    // Decodes all 8 subframes of the block, so later ones start where the bits may already have
    // run out.
    for (int i = 0; i < 8; ++i) {
        f.decode();
    }
    EXPECT_EQ(f.decoder->state, 11);

    HcaHeaderSpec wide;
    wide.blockSize = 40;
    Fixture g(wide);
    {
        HcaBitWriter w(g.block);
        w.Write(0xFFFF, 16);
        w.Write(0, 16);
        w.Write(2, 3);  // width 2: delta 2 means +1
        w.Write(62, 6);
        // Starting from 62, the first +1 reaches 63 and the next would give 64; the value has to
        // stay at 63, the last entry of the scale table.
        for (int i = 0; i < 5; ++i) {
            w.Write(2, 2);
        }
    }
    g.load();
    g.decode();
    EXPECT_EQ(g.decoder->channel[0]->scaleFactors[0], 62);
    EXPECT_EQ(g.decoder->channel[0]->scaleFactors[1], 63);
    EXPECT_EQ(g.decoder->channel[0]->scaleFactors[2], 63);
    // Running out of bits must not move the position past the end of the block, and the lines must
    // still be finite numbers.
    EXPECT_LE(g.decoder->bitPosition, g.decoder->blockBits);
    for (int i = 0; i < 128; ++i) {
        EXPECT_TRUE(std::isfinite(g.decoder->channel[0]->spectrum[i]));
    }
}
